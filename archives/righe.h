#pragma once

#include "core/archivio.h"
#include "core/record.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <unordered_set>
#include <vector>

namespace platform
{
class LinePlan;
class TextLines;
} // namespace platform

// The lines of the archive of calculations (ici.dat) as the totals and the archive window read them:
// one core::RecordArchivio per line, its fields named by core::CampoArchivio and read by the record
// readers of core/record.h.
namespace archives
{

// An amount field as the archive writer stored it, in the Italian form (1.234,56, or whole lire
// grouped by "."). A field left blank (a short line) holds no amount and reads 0. None for a text that
// is no number (a line damaged or edited by hand): the caller tells it rather than count it as 0.
std::optional<double> ImportoLetto(QStringView campo);
// The same, a text that is no number counting as 0.
double ImportoCampo(QStringView campo);
// The year of a year field, as the calculation window reads its year box.
int AnnoCampo(QStringView campo);

// Which lines pass: each of taxpayer, municipality and year either any (none) or exactly this text,
// compared case-sensitively on the whole field.
struct Filtro {
    std::optional<QString> contribuente;
    std::optional<QString> comune;
    std::optional<QString> anno;

    bool accetta(QStringView riga) const;
};

// Field n of the lines that pass, each value once, in the order of its first line. The lines come
// one at a time, so that a window can read them from its hidden list without copying them all.
class ValoriDistinti
{
public:
    explicit ValoriDistinti(int n, const Filtro &filtro = {}) : m_campo(n), m_filtro(filtro) {}
    ValoriDistinti(const ValoriDistinti &) = delete;
    ValoriDistinti &operator=(const ValoriDistinti &) = delete;
    void aggiungi(QStringView riga);
    const QStringList &valori() const { return m_valori; }

private:
    struct Hash {
        size_t operator()(QStringView testo) const { return qHash(testo); }
    };
    int m_campo;
    Filtro m_filtro;
    QStringList m_valori;
    // Views of the texts in m_valori, whose characters stay where they are while the list grows: a
    // line whose value is known already costs no copy.
    std::unordered_set<QStringView, Hash> m_visti;
};
QStringList Distinti(const QStringList &righe, int n, const Filtro &filtro = {});
// The values of each field of campi over every line, each once in the order of its first line, as
// Distinti gives them, found in one pass over the lines' own bytes: a byte string stands for one text
// only, so the values are compared undecoded and only the ones kept are decoded.
std::vector<QStringList> Distinti(const platform::TextLines &righe, std::initializer_list<int> campi);

// What the archive window and the cadastral register leave in their files when they rewrite them: the
// lines in the order of their sorted lists, every line of the file but the one at tolta (-1 for none),
// and nuova when given. Lines are ordered by what a read keeps of them; each one is copied whole.
void PianoOrdinato(const platform::TextLines &righe, qsizetype tolta, const std::optional<QString> &nuova,
                   platform::LinePlan &piano);

} // namespace archives
