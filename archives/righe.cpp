#include "archives/righe.h"

#include "core/calcolo.h"
#include "core/helpers.h"
#include "platform/byteset.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace archives
{

QStringView Campo(QStringView riga, int n)
{
    return core::CampoRiga(riga, u';', n);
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

bool cifra(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The amounts as the archive writer stores them, digits grouped by "." with "," before the decimals,
// read straight from their digits: the general reading costs most of a pass over a large archive.
// With at most 15 digits the digits and the power of ten are exact doubles, so one division gives the
// nearest double to the decimal value, as the general reading does. Anything else (a sign, blanks,
// more digits, no digit before the decimals) is left to it.
std::optional<double> importoSemplice(QStringView campo)
{
    static constexpr double Potenze[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char16_t *c = campo.utf16();
    const qsizetype n = campo.size();
    if (n == 0 || !cifra(c[0]))
        return std::nullopt;
    quint64 cifre = 0;
    int contate = 0, decimali = 0;
    qsizetype i = 0;
    for (; i < n; ++i) {
        if (cifra(c[i])) {
            cifre = cifre * 10 + (c[i] - u'0');
            ++contate;
        } else if (c[i] != u'.' || i + 1 == n || !cifra(c[i + 1])) {
            break; // "." only between digits
        }
    }
    if (i < n && c[i] == u',') {
        for (++i; i < n && cifra(c[i]); ++i) {
            cifre = cifre * 10 + (c[i] - u'0');
            ++contate;
            ++decimali;
        }
    }
    if (i != n || contate > 15)
        return std::nullopt;
    return double(cifre) / Potenze[decimali];
}

} // namespace

void CampiDi(QStringView riga, QStringView *campi, int n)
{
    int k = 0;
    perCampo(riga.utf16(), riga.size(), n,
             [&](qsizetype inizio, qsizetype fine) { campi[k++] = riga.sliced(inizio, fine - inizio); });
}

void CampiDi(QStringView riga, std::initializer_list<int> numeri, QStringView *campi)
{
    perCampoScelto(
        riga.utf16(), riga.size(), numeri.begin(), int(numeri.size()),
        [&](int j, qsizetype inizio, qsizetype fine) { campi[j] = riga.sliced(inizio, fine - inizio); });
}

std::optional<double> ImportoLetto(QStringView campo)
{
    if (const std::optional<double> importo = importoSemplice(campo))
        return importo;
    if (campo.trimmed().isEmpty())
        return 0.0;
    return platform::numberOfText(campo);
}

double ImportoCampo(QStringView campo)
{
    return ImportoLetto(campo).value_or(0);
}

int AnnoCampo(QStringView campo)
{
    // A year as the writer stores it: its digits are its value (six at most stay within the clamp).
    if (campo.size() >= 1 && campo.size() <= 6) {
        int anno = 0;
        for (const QChar c : campo) {
            if (!cifra(c.unicode()))
                return core::anno::daTesto(campo.toString());
            anno = anno * 10 + (c.unicode() - u'0');
        }
        return anno;
    }
    return core::anno::daTesto(campo.toString());
}

bool Filtro::accetta(QStringView riga) const
{
    const auto passa = [&](const std::optional<QString> &valore, int n) {
        return !valore || Campo(riga, n) == *valore;
    };
    return passa(contribuente, CampoContribuente) && passa(comune, CampoComune) && passa(anno, CampoAnno);
}

void ValoriDistinti::aggiungi(QStringView riga)
{
    if (!m_filtro.accetta(riga))
        return;
    const QStringView valore = Campo(riga, m_campo);
    if (m_visti.count(valore))
        return;
    m_valori.append(valore.toString());
    m_visti.insert(QStringView(m_valori.constLast()));
}

QStringList Distinti(const QStringList &righe, int n, const Filtro &filtro)
{
    ValoriDistinti distinti(n, filtro);
    for (const QString &riga : righe)
        distinti.aggiungi(riga);
    return distinti.valori();
}

std::vector<QStringList> Distinti(const platform::TextLines &righe, std::initializer_list<int> campi)
{
    struct Valori {
        int campo;
        platform::ByteSet visti;
        std::vector<QByteArrayView> primi;
        QByteArrayView ultimo; // the previous line's
    };
    std::vector<Valori> valori;
    int ultimo = 0;
    for (const int n : campi) {
        valori.push_back({n, {}, {}, {}});
        ultimo = std::max(ultimo, n);
    }
    std::vector<QByteArrayView> campo(size_t(ultimo) + 1);
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QByteArrayView riga = righe.bytes(i);
        // Fields beyond the line's last are empty.
        std::fill(campo.begin(), campo.end(), QByteArrayView());
        size_t n = 1;
        perCampo(riga.data(), riga.size(), ultimo,
                 [&](qsizetype inizio, qsizetype fine) { campo[n++] = riga.sliced(inizio, fine - inizio); });
        for (Valori &v : valori) {
            const QByteArrayView valore = campo[size_t(v.campo)];
            // The lines of one taxpayer or one year often follow each other: the last value is known.
            if (i > 0 && valore == v.ultimo)
                continue;
            v.ultimo = valore;
            if (v.visti.insert(valore))
                v.primi.push_back(valore);
        }
    }
    std::vector<QStringList> testi;
    for (const Valori &v : valori) {
        QStringList &lista = testi.emplace_back();
        lista.reserve(qsizetype(v.primi.size()));
        for (const QByteArrayView valore : v.primi)
            lista.append(platform::fromWindows1252(valore));
    }
    return testi;
}

} // namespace archives
