#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// The lines of the archive of calculations (ici.dat) as the totals and the archive window read them:
// one RecordArchivio per line, fields joined by ";" and counted from 1.
namespace archives
{

// The fields these windows read.
enum CampoArchivio : int {
    CampoContribuente = 1,
    CampoIndirizzo = 2,
    CampoComune = 3,
    CampoAnno = 4,
    CampoTipologia = 14,
    CampoAbitazionePrincipale = 15,
    CampoTotaleContribuente = 17,
    CampoDetrazioneTotale = 18,
    CampoImportoAcconto = 19,
    CampoDetrazioneAcconto = 20,
    CampoImportoSaldo = 21,
    CampoDetrazioneSaldo = 22,
    CampoNumeroProprietari = 23,
};

// Field n of a line; "" beyond its last field.
QStringView Campo(QStringView riga, int n);

// An amount field as the archive writer stored it, in the Italian form (1.234,56, or whole lire
// grouped by "."). A field that is no such number (a line edited by hand, a short line) counts as 0.
double ImportoCampo(QStringView campo);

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
    void aggiungi(QStringView riga);
    const QStringList &valori() const { return m_valori; }

private:
    int m_campo;
    Filtro m_filtro;
    QStringList m_valori;
    QSet<QString> m_visti;
};
QStringList Distinti(const QStringList &righe, int n, const Filtro &filtro = {});

} // namespace archives
