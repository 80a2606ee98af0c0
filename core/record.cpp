#include "core/record.h"

#include "core/helpers.h"
#include "platform/textfile.h"

#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core
{

QString SenzaSeparatori(QString testo, const Pulizia &pulizia)
{
    if (!pulizia.crlfUnico && pulizia.aCapo.size() == 1) {
        const QChar aCapo = pulizia.aCapo.front();
        for (QChar &c : testo) {
            if (c == SeparatoreRecord)
                c = u' ';
            else if (c == u'\r' || c == u'\n')
                c = aCapo;
        }
        return testo;
    }
    if (pulizia.crlfUnico)
        testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    testo.replace(u'\r', u'\n');
    testo.replace(SeparatoreRecord, u' ');
    return testo.replace(QStringLiteral("\n"), pulizia.aCapo.toString());
}

QString ComponiRiga(QStringList campi, const Pulizia &pulizia)
{
    for (QString &campo : campi)
        campo = SenzaSeparatori(campo, pulizia);
    return campi.join(SeparatoreRecord);
}

QString RigaArchivio(const QStringList &campi)
{
    return platform::asWindows1252(campi.join(SeparatoreRecord));
}

QStringView CampoDi(QStringView riga, int n)
{
    return CampoRiga(riga, SeparatoreRecord, n);
}

namespace
{

#if defined(__SSE2__)
// Where the ";" lie among the 16 bytes at d: a bit for each byte of one.
unsigned separatori(const char *d)
{
    const __m128i blocco = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d));
    return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(blocco, _mm_set1_epi8(';'))));
}
unsigned separatori(const char16_t *d)
{
    const __m128i blocco = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d));
    return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(blocco, _mm_set1_epi16(';'))));
}
// The same for the 16 characters at d.
unsigned separatori16(const char16_t *d)
{
    const __m128i separatore = _mm_set1_epi16(';');
    const __m128i primi = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(d)), separatore);
    const __m128i altri =
        _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(d + 8)), separatore);
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(primi, altri)));
}
#endif
// Calls campo(j, inizio, fine) for each field numeri[j] (ascending, each once) that the line d[0, size)
// holds. Field n lies between separator n - 1 (or the start) and separator n (or the end); blocks with
// none of the separators wanted are passed over whole, their separators only counted.
template <typename F>
void perCampoScelto(const char16_t *d, qsizetype size, const int *numeri, int quanti, F &&campo)
{
    if (quanti == 0)
        return;
    int j = 0, k = 0; // the field wanted next; the separators passed
    qsizetype inizio = 0;
    const auto prossimo = [&] { return k < numeri[j] - 1 ? numeri[j] - 1 : numeri[j]; };
    // Separator k + 1, at at; true once every field is found.
    const auto separatore = [&](qsizetype at) {
        ++k;
        if (k == numeri[j] - 1) {
            inizio = at + 1;
            return false;
        }
        campo(j, inizio, at);
        if (++j == quanti)
            return true;
        inizio = at + 1; // of the next field, when it follows at once
        return false;
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= size; i += 16) {
        unsigned trovati = separatori16(d + i);
        int dentro = std::popcount(trovati);
        while (dentro > 0 && k + dentro >= prossimo()) {
            for (int prima = prossimo() - k - 1; prima > 0; --prima) {
                trovati &= trovati - 1;
                ++k;
                --dentro;
            }
            const qsizetype at = i + std::countr_zero(trovati);
            trovati &= trovati - 1;
            --dentro;
            if (separatore(at))
                return;
        }
        k += dentro;
    }
#endif
    for (; i < size; ++i) {
        if (d[i] != u';')
            continue;
        if (k + 1 < prossimo())
            ++k;
        else if (separatore(i))
            return;
    }
    if (k == numeri[j] - 1)
        campo(j, inizio, size); // the line's last field
}

// Calls campo(inizio, fine) for fields 1 to n of the line d[0, size), as many as it holds. A pass over
// a large archive splits every line: the separators are looked for a block of characters at a time.
template <typename C, typename F> void perCampo(const C *d, qsizetype size, int n, F &&campo)
{
    qsizetype inizio = 0, i = 0;
    int k = 0;
#if defined(__SSE2__)
    constexpr qsizetype Passo = 16 / qsizetype(sizeof(C));
    for (; i + Passo <= size; i += Passo) {
        for (unsigned trovati = separatori(d + i); trovati != 0;) {
            const qsizetype at = i + std::countr_zero(trovati) / qsizetype(sizeof(C));
            campo(inizio, at);
            inizio = at + 1;
            if (++k == n)
                return;
            trovati &= trovati - 1;
            if constexpr (sizeof(C) == 2)
                trovati &= trovati - 1; // a character's two bits
        }
    }
#endif
    for (; i < size; ++i) {
        if (d[i] == C(';')) {
            campo(inizio, i);
            inizio = i + 1;
            if (++k == n)
                return;
        }
    }
    campo(inizio, size);
}

} // namespace

void CampiDi(QStringView riga, QStringView *campi, int n)
{
    int k = 0;
    perCampo(riga.utf16(), riga.size(), n,
             [&](qsizetype inizio, qsizetype fine) { campi[k++] = riga.sliced(inizio, fine - inizio); });
}

void CampiDi(QByteArrayView riga, QByteArrayView *campi, int n)
{
    int k = 0;
    perCampo(riga.data(), riga.size(), n,
             [&](qsizetype inizio, qsizetype fine) { campi[k++] = riga.sliced(inizio, fine - inizio); });
}

void CampiDi(QStringView riga, std::initializer_list<int> numeri, QStringView *campi)
{
    perCampoScelto(
        riga.utf16(), riga.size(), numeri.begin(), int(numeri.size()),
        [&](int j, qsizetype inizio, qsizetype fine) { campi[j] = riga.sliced(inizio, fine - inizio); });
}

CampiRecord::CampiRecord(const QString &riga) : m_riga(riga)
{
    m_campi.resize(size_t(m_riga.count(SeparatoreRecord)) + 1);
    CampiDi(m_riga, m_campi.data(), int(m_campi.size()));
}

QString CampiRecord::operator[](int n) const
{
    return n >= 1 && size_t(n) <= m_campi.size() ? m_campi[size_t(n - 1)].toString() : QString();
}

qsizetype FineChiave(QStringView riga, int n)
{
    // The end of field n, found a block at a time: the report's index finds it in every line.
    qsizetype fine = -1;
    if (n >= 1)
        perCampoScelto(riga.utf16(), riga.size(), &n, 1, [&](int, qsizetype, qsizetype at) { fine = at; });
    return fine < riga.size() ? fine : -1; // a field that ends the line ends at no separator
}

QString ChiaveRiga(QStringView riga, int n)
{
    if (const qsizetype fine = FineChiave(riga, n); fine >= 0)
        return riga.left(fine).toString();
    return riga.toString() + QString(n - 1 - riga.count(SeparatoreRecord), SeparatoreRecord);
}

bool HaChiave(QStringView riga, QStringView chiave, int n)
{
    // Either text begins with the other: most lines differ early, and go at the first difference.
    const qsizetype comune = std::min(riga.size(), chiave.size());
    if (riga.first(comune) != chiave.first(comune))
        return false;
    if (const qsizetype fine = FineChiave(riga, n); fine >= 0)
        return fine == chiave.size();
    const qsizetype mancanti = n - 1 - riga.count(SeparatoreRecord);
    return chiave.size() == riga.size() + mancanti &&
           chiave.sliced(riga.size()).count(SeparatoreRecord) == mancanti;
}

QString ChiaveRiga(QStringView riga, std::span<const int> campi)
{
    QString chiave;
    for (std::size_t i = 0; i < campi.size(); ++i) {
        if (i > 0)
            chiave += SeparatoreRecord;
        chiave += CampoDi(riga, campi[i]);
    }
    return chiave;
}

} // namespace core
