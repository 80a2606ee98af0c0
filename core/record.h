#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

// The records of the program's archives (ici.dat, icicat.dat, icibol.dat, icif24.dat): one record a
// line, its fields joined by ";" with no quoting and counted from 1. Each archive names its fields in
// one enum and lists them in one table; composing, cleaning, reading and keying a line are written
// here once for all of them.
namespace core
{

inline constexpr QChar SeparatoreRecord = u';';

// What a record keeps of a field's ";" and line breaks, which would split it: a ";" always becomes
// a blank, a line break becomes aCapo. With crlfUnico a CR LF is one line break (a lone CR or LF too),
// otherwise CR and LF each count as one.
struct Pulizia {
    QStringView aCapo;
    bool crlfUnico;
};
// Each ";", CR and LF becomes a blank: the calculations and the payment forms.
inline constexpr Pulizia InSpazi{u" ", false};
// A line break of a text box (CR LF, or a lone CR or LF) becomes one blank: the cadastral fields.
inline constexpr Pulizia RigheInSpazi{u" ", true};

// The field as a record may hold it.
QString SenzaSeparatori(QString testo, const Pulizia &pulizia = InSpazi);

// The fields, each cleaned, joined by ";".
QString ComponiRiga(QStringList campi, const Pulizia &pulizia = InSpazi);

// One field of a record struct: its number, its member, how it is cleaned, and its label where the
// archive shows one.
template <class R> struct CampoTabella {
    int numero;
    QString R::*membro;
    Pulizia pulizia = InSpazi;
    const char16_t *etichetta = nullptr;
};

// Whether a table lists fields 1 to N in order: each archive checks its own at compile time.
template <class R, std::size_t N> constexpr bool InOrdine(const std::array<CampoTabella<R>, N> &tabella)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (tabella[i].numero != int(i) + 1)
            return false;
    }
    return true;
}

// Field n of a line; "" beyond its last field.
QStringView CampoDi(QStringView riga, int n);

// Fields 1 to n of a line into campi[0] to campi[n - 1], found in one pass; those beyond the line's
// last are left as they are. The byte form reads a line as a file holds it.
void CampiDi(QStringView riga, QStringView *campi, int n);
void CampiDi(QByteArrayView riga, QByteArrayView *campi, int n);
// Fields numeri (ascending, each at most once) of a line into campi, in their order, found in one pass
// that counts the separators of the fields between them a block at a time; those beyond the line's
// last are left as they are.
void CampiDi(QStringView riga, std::initializer_list<int> numeri, QStringView *campi);

// Fields 1 to N of a line, found in one pass: a reader of several fields far along the line does not
// walk it again for each. Field n is campo(n), "" beyond the line's last.
template <int N> class CampiRiga
{
public:
    explicit CampiRiga(QStringView riga) { CampiDi(riga, m_campi.data() + 1, N); }
    QStringView campo(int n) const { return m_campi[std::size_t(n)]; }
    QStringView operator()(int n) const { return campo(n); }

private:
    std::array<QStringView, N + 1> m_campi{};
};

// A line kept with the views of all its fields, found in one pass, read by field number; a field the
// line lacks is "". The views point into the line's own shared copy, which stays unchanged.
class CampiRecord
{
public:
    CampiRecord() = default;
    explicit CampiRecord(const QString &riga);

    QString operator[](int n) const;
    // The fields the line holds: one more than its separators.
    qsizetype size() const { return qsizetype(m_campi.size()); }

private:
    QString m_riga;
    std::vector<QStringView> m_campi;
};

// The record of a line: missing fields are "", fields beyond the table's are ignored.
template <class R, std::size_t N>
R LeggiRecord(QStringView riga, const std::array<CampoTabella<R>, N> &tabella)
{
    std::array<QStringView, N> campi{};
    CampiDi(riga, campi.data(), int(N));
    R record;
    for (std::size_t i = 0; i < N; ++i)
        record.*tabella[i].membro = campi[i].toString();
    return record;
}

// The line of a record as the file keeps it: each field cleaned by its own rule, the text what
// Windows-1252 holds of it, so that keys compare with lines read back.
QString RigaArchivio(const QStringList &campi);
template <class R, std::size_t N>
QString ComponiRecord(const R &record, const std::array<CampoTabella<R>, N> &tabella)
{
    QStringList campi;
    campi.reserve(qsizetype(N));
    for (const CampoTabella<R> &campo : tabella)
        campi.append(SenzaSeparatori(record.*campo.membro, campo.pulizia));
    return RigaArchivio(campi);
}

// The key of fields 1 to n: their texts joined by ";", as long as the line has them, then the ";" of
// the empty fields it lacks.
QString ChiaveRiga(QStringView riga, int n);
// Where the key of fields 1 to n ends in the line (at the n-th ";"), or -1 when the line holds no n-th
// separator: its key is then the whole line padded.
qsizetype FineChiave(QStringView riga, int n);
// ChiaveRiga(riga, n) == chiave, without building the key.
bool HaChiave(QStringView riga, QStringView chiave, int n);
// The key of the fields given, in their order, joined by ";".
QString ChiaveRiga(QStringView riga, std::span<const int> campi);

} // namespace core
