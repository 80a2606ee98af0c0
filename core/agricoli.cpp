/*
 * Works out the tax on farmland farmed by its owner, by bands of its value. CalcolaScaglioni
 * splits a value into the four bands above the exemption and taxes each at its share of the rate.
 * CalcolaTerreni reads the inputs through LeggiIngressi, prorates that tax by months and ownership
 * share, and splits it into acconto and saldo. CalcolaDettaglioTerreni turns the same band split
 * into the detail window's texts, and every amount is formatted as euro with two decimals.
 */
#include "core/agricoli.h"

#include "platform/numbers.h"

namespace core
{

namespace
{

// Lower limits of the bands; each band after the first subtracts one cent below its own limit,
// and the full shares are the widths that follow from that.
constexpr double Esenzione = 25822.85;
constexpr double Limite2 = 61974.84;
constexpr double Limite3 = 103291.39;
constexpr double Limite4 = 129114.23;
constexpr double Base2 = 61974.83;
constexpr double Base3 = 103291.38;
constexpr double Base4 = 129114.22;
constexpr double Quota1Piena = 36151.98;
constexpr double Quota2Piena = 41316.55;
constexpr double Quota3Piena = 25822.84;
// Coefficienti[k] weighs band k, the first band above the exemption taking 30 % of the rate.
constexpr std::array<double, 4> Coefficienti = {0.3, 0.5, 0.75, 1};
constexpr double FattoreTerreni = 75;

// An empty or unreadable box of the detail window counts as 0.
double numero(const QString &testo)
{
    return platform::numberOfText(testo).value_or(0);
}

QString euro(double importo)
{
    return platform::formatNumber(importo, u"#,##0.00");
}

} // namespace

// Example: V 70,000 at 7 per thousand falls in the second branch, with shares {36,151.98;
// 8,025.17; 0; 0} and taxes 75.92 + 28.09, about 104.01. Below Esenzione no branch runs, so every
// share and the total stay 0.
Scaglioni CalcolaScaglioni(double V, double aliquotaPerMille)
{
    Scaglioni s;
    if (V >= Limite4)
        s.quota = {Quota1Piena, Quota2Piena, Quota3Piena, V - Base4};
    else if (V >= Limite3)
        s.quota = {Quota1Piena, Quota2Piena, V - Base3, 0};
    else if (V >= Limite2)
        s.quota = {Quota1Piena, V - Base2, 0, 0};
    else if (V >= Esenzione)
        s.quota = {V - Esenzione, 0, 0, 0};
    const double a = aliquotaPerMille / 1000;
    for (size_t k = 0; k < s.quota.size(); ++k) {
        s.imposta[k] = Coefficienti[k] * (a * s.quota[k]);
        s.totale += s.imposta[k];
    }
    return s;
}

RisultatoIci CalcolaTerreni(const DatiIci &d)
{
    RisultatoIci r;
    const LettureIci l = LeggiIngressi(d);
    r.Rendita = l.reddito.value_or(0);
    r.Aliquota = l.aliquotaPerMille.value_or(0);
    r.Moltiplicatore = int(FattoreTerreni);
    const double rivalutazione = l.rivalutazione.value_or(0);
    // A revaluation of 0 means none; 5 multiplies the income by 1.05. Income 100 revalued 25 %
    // becomes 125, times 75 makes 9,375, under the exemption, so no tax.
    if (rivalutazione != 0)
        r.Rendita = (rivalutazione / 100 + 1) * r.Rendita;
    r.Rendita = r.Rendita * FattoreTerreni;
    r.ImpostaImmobile = CalcolaScaglioni(r.Rendita, r.Aliquota).totale;

    r.MesiPossesso = l.mesi;
    r.QuotaPossesso = l.quota.value_or(0);
    // Example: tax 104.01 held 8 months at 50 % gives 8 × 104.01 / 12 × 50 / 100 = 34.67.
    r.ImpostaContribuente = r.MesiPossesso * r.ImpostaImmobile / 12 * r.QuotaPossesso / 100;
    r.DetrazioneSpettante = 0;

    r.impostaTotale = euro(r.ImpostaImmobile);
    r.totaleContribuente = euro(r.ImpostaContribuente);
    r.detrazioneTotale = euro(0);
    r.versamentoDovuto = euro(r.ImpostaContribuente);
    r.detrazioneAcconto = euro(0);
    r.detrazioneSaldo = euro(0);

    const double n = r.ImpostaContribuente;
    const int M = r.MesiPossesso;
    double acconto = 0;
    double saldo = 0;
    if (M == 12) {
        acconto = n * 50 / 100;
        saldo = n * 50 / 100;
        r.rataAccontoMostrata = euro(acconto);
        r.rataSaldoMostrata = euro(saldo);
    } else {
        const double m1 = l.mesiPrimoSemestre;
        // No months held: nothing to split (and no division by zero).
        acconto = M == 0 ? 0 : n * m1 / M;
        r.rataAccontoMostrata = euro(acconto);
        // With M 8 and m1 4 the acconto is exactly half, and the saldo reuses the acconto's amount
        // and text. With m1 6 the acconto is 0.75 n and the saldo the remaining 0.25 n.
        if (M / 2.0 == m1) {
            saldo = acconto;
            r.rataSaldoMostrata = r.rataAccontoMostrata;
        } else {
            saldo = n - acconto;
            r.rataSaldoMostrata = euro(saldo);
        }
    }
    // A single payment overrides the split: everything goes into the acconto, and the shown saldo
    // is the bare "0" rather than a formatted amount.
    if (l.soluzioneUnica) {
        acconto = n;
        saldo = 0;
        r.rataAccontoMostrata = euro(n);
        r.rataSaldoMostrata = QStringLiteral("0");
    }
    r.RataAcconto = euro(acconto);
    r.RataSaldo = euro(saldo);
    return r;
}

DettaglioTerreni CalcolaDettaglioTerreni(const QString &reddito, const QString &aliquota)
{
    DettaglioTerreni t;
    double valore = numero(reddito);
    const double aliquotaPerMille = numero(aliquota);
    t.reddito = euro(valore);
    // Unlike CalcolaTerreni, the revaluation typed in the calculation window plays no part here.
    valore = valore * 1.25 * FattoreTerreni;
    t.rivalutato = euro(valore);
    const Scaglioni s = CalcolaScaglioni(valore, aliquotaPerMille);
    // The rate as a plain number with the decimal comma: 7 is "7", 6.5 is "6,5".
    const QString rate =
        QString::number(aliquotaPerMille, 'g', 15).replace(u'.', u',') + QStringLiteral("/1000");
    // Every row gets the same rate text; bands the value does not reach show zero amounts.
    for (size_t k = 0; k < s.quota.size(); ++k) {
        t.quote[k] = euro(s.quota[k]);
        t.aliquote[k] = rate;
        t.imposte[k] = euro(s.imposta[k]);
    }
    t.totale = euro(s.totale);
    return t;
}

} // namespace core
