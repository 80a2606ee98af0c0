#include "payments/caselle.h"

#include "platform/numbers.h"

#include <cmath>

namespace payments
{

namespace
{

// Writes a text into consecutive slots from `prima`, one character each; slots past the end of the
// text become "", characters past the last slot are dropped.
void aSinistra(CaselleBollettino &c, int prima, int quante, const QString &testo)
{
    for (int i = 0; i < quante; ++i)
        c.Caselle[size_t(prima - 1 + i)] = i < testo.size() ? QString(testo[i]) : QString();
}

// Blanks in front of the text so that it ends in the last slot.
void aDestra(CaselleBollettino &c, int prima, int quante, const QString &testo)
{
    aSinistra(c, prima, quante, testo.rightJustified(quante));
}

// The whole part of an amount as the slip reads it: the leading number (only "." is a decimal
// point, so "1234,56" reads as 1234), rounded down, in plain digits.
QString parteIntera(const QString &importo)
{
    return QString::number(std::floor(platform::leadingNumber(importo)), 'f', 0);
}

// An amount split over its euro boxes and its two cents boxes. The blanks in front assume a tail
// of separator and two decimals, so an amount of the expected form ends in the last euro box; an
// empty one leaves every box empty.
void importo(CaselleBollettino &c, int prima, int cifre, const QString &testo)
{
    const qsizetype spazi = qMax<qsizetype>(0, cifre + 3 - testo.size());
    aSinistra(c, prima, cifre, QString(spazi, u' ') + parteIntera(testo));
    aSinistra(c, prima + cifre, 2, testo.right(2));
}

struct Limite {
    int campo;
    int caratteri;
    const char *nome;
};

// The right-aligned fields and the most characters their boxes can show.
constexpr Limite Limiti[] = {
    {RecordBollettino::ContoCorrente, 8, "Il numero di conto corrente"},
    {RecordBollettino::Totale, 11, "L'importo totale"},
    {RecordBollettino::TerreniAgricoli, 10, "L'importo dei terreni agricoli"},
    {RecordBollettino::AreeFabbricabili, 10, "L'importo delle aree fabbricabili"},
    {RecordBollettino::AbitazionePrincipale, 10, "L'importo dell'abitazione principale"},
    {RecordBollettino::AltriFabbricati, 10, "L'importo degli altri fabbricati"},
    {RecordBollettino::Detrazione, 9, "L'importo della detrazione"},
    {RecordBollettino::NumeroFabbricati, 4, "Il numero dei fabbricati"},
};

QString controllaLimiti(const CampiRecord &campi)
{
    for (const Limite &l : Limiti) {
        if (campi[l.campo].size() > l.caratteri)
            return QStringLiteral("%1 non entra nelle caselle del bollettino (al massimo %2 caratteri).")
                .arg(QString::fromUtf8(l.nome))
                .arg(l.caratteri);
    }
    return {};
}

const char *const Unita[] = {"",         "uno",    "due",         "tre",      "quattro",
                             "cinque",   "sei",    "sette",       "otto",     "nove",
                             "dieci",    "undici", "dodici",      "tredici",  "quattordici",
                             "quindici", "sedici", "diciassette", "diciotto", "diciannove"};
const char *const Decine[] = {"",          "",         "venti",    "trenta",  "quaranta",
                              "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};

struct GrandeUnita {
    int esponente;
    const char *una; // after a count of one
    const char *piu; // after any other count
};
// Largest first.
constexpr GrandeUnita GrandiUnita[] = {{24, "cuatrilione", "cuatrilioni"},
                                       {18, "trilione", "trilioni"},
                                       {12, "bilione", "bilioni"},
                                       {6, "milione", "milioni"}};

} // namespace

CaselleBollettino PreparaCaselle(const QString &dati)
{
    using namespace RecordBollettino;
    CaselleBollettino c;
    c.CampiBollettino = CampiRecord(dati);
    const CampiRecord &f = c.CampiBollettino;
    c.Errore = controllaLimiti(f);

    aDestra(c, 1, 8, f[ContoCorrente]);
    // The total right-aligned in 11 characters, of which the first 8 reach the boxes: the separator
    // and the cents fall away, and the whole part ends in slot 16.
    aSinistra(c, 9, 8, f[Totale].rightJustified(11));
    aSinistra(c, 17, 68, f[Intestatario]);
    aSinistra(c, 85, 29, QString(f[Comune]).remove(u' '));
    aSinistra(c, 114, 5, f[CAP]);
    aSinistra(c, 119, 16, f[CodiceFiscale]);
    importo(c, 135, 7, f[TerreniAgricoli]);
    importo(c, 144, 7, f[AreeFabbricabili]);
    importo(c, 153, 7, f[AbitazionePrincipale]);
    importo(c, 162, 7, f[AltriFabbricati]);
    importo(c, 171, 6, f[Detrazione]);
    aDestra(c, 179, 4, f[NumeroFabbricati]);
    return c;
}

QString NumeroInLettere(double numero, bool interno)
{
    const auto parole = [](double n) { return NumeroInLettere(n, false); };
    const auto resto = [](double n) { return NumeroInLettere(n, true); };
    if (!std::isfinite(numero))
        return {};
    if (numero == 0)
        return interno ? QString() : QStringLiteral("zero");
    if (numero >= 1 && numero <= 19 && numero == std::floor(numero))
        return QString::fromLatin1(Unita[int(numero)]);
    if (numero >= 20 && numero <= 99) {
        const double t = std::floor(numero / 10);
        return QString::fromLatin1(Decine[int(t)]) + resto(numero - 10 * t);
    }
    if (numero >= 100 && numero <= 999) {
        const double h = std::floor(numero / 100);
        return (h == 1 ? QString() : parole(h)) + QStringLiteral("cento") + resto(numero - 100 * h);
    }
    if (numero >= 1000 && numero <= 999999) {
        const double m = std::floor(numero / 1000);
        return (m == 1 ? QStringLiteral("mille") : parole(m) + QStringLiteral("mila")) +
               resto(numero - 1000 * m);
    }
    if (numero > 999999) {
        for (const GrandeUnita &u : GrandiUnita) {
            const double potenza = std::pow(10.0, u.esponente);
            if (potenza > numero)
                continue;
            const double k = std::floor(numero / potenza);
            return parole(k) + u' ' + QString::fromLatin1(k == 1 ? u.una : u.piu) +
                   resto(numero - k * potenza);
        }
    }
    return {};
}

QString ImportoInLettere(const QString &totale)
{
    // The total read as a leading number, which stops at the comma of "1234,56", and held as a
    // Currency amount holds it (four decimals).
    const double euro = std::round(platform::leadingNumber(totale) * 10000) / 10000;
    return NumeroInLettere(euro) + u'/' + totale.right(2);
}

} // namespace payments
