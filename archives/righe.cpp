#include "archives/righe.h"

#include "core/calcolo.h"
#include "core/helpers.h"
#include "platform/byteset.h"
#include "platform/collation.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "platform/textlines.h"

#include <algorithm>

namespace archives
{

namespace
{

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
    // Most lines fail at the taxpayer: the fields after it are looked for only when it passes.
    const auto passa = [&](const std::optional<QString> &valore, int n) {
        return !valore || core::CampoDi(riga, n) == *valore;
    };
    return passa(contribuente, core::CampoContribuente) && passa(comune, core::CampoComune) &&
           passa(anno, core::CampoAnno);
}

void ValoriDistinti::aggiungi(QStringView riga)
{
    if (!m_filtro.accetta(riga))
        return;
    const QStringView valore = core::CampoDi(riga, m_campo);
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
        core::CampiDi(riga, campo.data() + 1, ultimo);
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

void PianoOrdinato(const platform::TextLines &righe, qsizetype tolta, const std::optional<QString> &nuova,
                   platform::LinePlan &piano)
{
    QStringList testi;
    std::vector<qsizetype> indici; // in the file; -1 for nuova
    for (qsizetype i = 0; i < righe.size(); ++i) {
        if (i != tolta) {
            testi.append(righe.text(i));
            indici.push_back(i);
        }
    }
    if (nuova) {
        testi.append(*nuova);
        indici.push_back(-1);
    }
    const std::vector<quint32> ordine = platform::collatedOrder(size_t(testi.size()), [&](size_t k) {
        const QString &testo = testi[qsizetype(k)];
        return platform::TextRef{testo.utf16(), testo.size(), true};
    });
    for (const quint32 k : ordine) {
        if (indici[k] >= 0)
            piano.keep(indici[k]);
        else
            piano.add(*nuova);
    }
}

} // namespace archives
