/*
 * Computes the ICI of one property from the calculation window's texts and holds the rules that
 * change with the tax year. LeggiIngressi turns the box texts into numbers. CalcolaIci then works
 * out the property's tax from the income, revaluation, multiplier and rate, scales it by months
 * and share, and subtracts the main-home deduction. It splits the net amount into June and
 * December instalments and writes each result in the year's format through anno::scrivi. The anno
 * functions share no state: each compares the year with fixed threshold years.
 */
#include "core/calcolo.h"

#include "core/entry.h"
#include "platform/numbers.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace core
{

using platform::formatNumber;
using platform::leadingNumber;
using platform::numberOfText;

namespace
{

// The number of a box in the Italian format; the input check has refused what has none.
double numero(const QString &testo)
{
    // A text with no number reads as 0 here.
    return numberOfText(testo).value_or(0);
}

// value x m1 / M, left to right; a possession of no months has no share to split.
double perMesi(double valore, double m1, int M)
{
    // Example: valore 1000, m1 6, M 12 gives 500. M 0 returns 0 instead of dividing by zero.
    return M == 0 ? 0 : valore * m1 / M;
}

// The deductions of the two instalments (Label13, Label15).
void detrazioniRate(RisultatoIci &r, double D, double m1, int Y)
{
    // A full year splits D by fixed percentages. A shorter one gives June the share of the
    // first-half months, and December gets D less that share. Example for 2005 with D 200, M 8, m1
    // 4: June 100, December 100. For 1999 June is 90 % of that share: 180·4/8 = 90, and December
    // gets 110.
    const int M = r.MesiPossesso;
    if (M == 12) {
        const bool split4555 = anno::divisione4555(Y);
        r.detrazioneAcconto = anno::scrivi(D * (split4555 ? 45 : 50) / 100, Y);
        r.detrazioneSaldo = anno::scrivi(D * (split4555 ? 55 : 50) / 100, Y);
        return;
    }
    const double x = anno::divisione4555(Y) ? perMesi(D * 90 / 100, m1, M) : perMesi(D, m1, M);
    r.detrazioneAcconto = anno::scrivi(x, Y);
    r.detrazioneSaldo = anno::scrivi(D - x, Y);
}

} // namespace

namespace anno
{

int daTesto(const QString &testo)
{
    // A year box holds four digits at most; the clamp only keeps odd texts away from overflow.
    return static_cast<int>(std::clamp(leadingNumber(testo), -1.0e6, 1.0e6));
}

namespace
{
constexpr int PrimoAnnoInEuro = 2002;
constexpr int PrimoAnno5050 = 2001;
constexpr int PrimoAnnoEuroInteri = 2007;
constexpr int PrimoAnnoScadenzeAl16 = 2007;
constexpr int PrimoAnnoCategoriaB140 = 2007;
} // namespace

bool inLire(int anno)
{
    return anno < PrimoAnnoInEuro;
}

bool annoDelCambio(int anno)
{
    return anno == PrimoAnnoInEuro;
}

bool euroInteri(int anno)
{
    return anno >= PrimoAnnoEuroInteri;
}

bool scadenzeAl16(int anno)
{
    return anno >= PrimoAnnoScadenzeAl16;
}

double inEuro(double lire)
{
    return lire / LirePerEuro;
}

double UnitaImporto(int anno)
{
    return inLire(anno) ? 1000 : 1;
}

QString FormatoImporto(int anno)
{
    return inLire(anno) ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00");
}

bool divisione4555(int anno)
{
    return anno < PrimoAnno5050;
}

// Any index outside the six types gives 0, so the property's tax comes out 0.
int moltiplicatore(int tipo, int anno)
{
    switch (tipo) {
    case Abitazioni:
        return 100;
    case Uffici:
        return 50;
    case Negozi:
        return 34;
    case TerreniAgricoli:
        return 75;
    case AreeFabbricabili:
        return 1;
    case CategoriaB:
        return anno >= PrimoAnnoCategoriaB140 ? 140 : 100;
    default:
        return 0;
    }
}

QString scrivi(double importo, int anno)
{
    return formatNumber(importo, FormatoImporto(anno));
}

void scrivi(double importo, int anno, platform::NumberChars &testo)
{
    formatNumber(importo, FormatoImporto(anno), testo);
}

// Writes the amount in the year's format and reads it back, so later sums use the shown precision.
// Example for 2005: 12.346 gives "12,35", which reads back as 12.35.
double comeMostrato(double importo, int anno)
{
    return numberOfText(scrivi(importo, anno)).value_or(0);
}

double arrotondaRata(double importo, int anno)
{
    if (inLire(anno))
        return Arrotonda(importo, true);
    if (euroInteri(anno))
        return Arrotonda(importo, false);
    // From 2002 to 2006 an instalment is shown unrounded.
    return importo;
}

} // namespace anno

LettureIci LeggiIngressi(const DatiIci &d)
{
    LettureIci l;
    l.perScaglioni = d.perScaglioni();
    l.anno = anno::daTesto(d.annoImposta);
    l.tipo = d.tipoScelto();
    l.reddito = numberOfText(d.reddito);
    l.aliquotaPerMille = numberOfText(d.aliquotaPerMille);
    l.rivalutazione =
        numberOfText(d.tipo == TerreniAgricoli ? d.rivalutazioneDominicale : d.rivalutazioneCatastale);
    // The value is clamped to the range of a short before rounding, so the cast to int cannot
    // overflow.
    l.mesi = static_cast<int>(std::nearbyint(std::clamp(leadingNumber(d.mesi), -32768.0, 32767.0)));
    l.mesiPrimoSemestre = leadingNumber(d.mesiPrimoSemestre);
    l.quota = numberOfText(d.quota);
    l.abitazionePrincipale = d.abitazionePrincipale;
    // The deduction and owners stay unread for a property that is not a main home. Two such inputs
    // then compare equal whatever those boxes hold.
    if (l.abitazionePrincipale) {
        l.detrazione = numberOfText(d.detrazione);
        l.proprietari = leadingNumber(d.proprietari);
    }
    l.soluzioneUnica = d.soluzioneUnica;
    return l;
}

RisultatoIci CalcolaIci(const DatiIci &d)
{
    RisultatoIci r;
    const LettureIci l = LeggiIngressi(d);
    const int Y = l.anno;
    const double u = anno::UnitaImporto(Y);
    const auto scrivi = [Y](double importo) { return anno::scrivi(importo, Y); };
    const auto mostrato = [Y](double importo) { return anno::comeMostrato(importo, Y); };

    r.Rendita = l.reddito.value_or(0);
    r.Aliquota = l.aliquotaPerMille.value_or(0);
    r.Moltiplicatore = anno::moltiplicatore(l.tipo, Y);
    const double rivalutazione = l.rivalutazione.value_or(0);
    // Example: a revaluation of 5 turns a rendita of 1000 into 1050. A revaluation of 0 leaves the
    // rendita as it is.
    if (rivalutazione != 0)
        r.Rendita = (rivalutazione / 100 + 1) * r.Rendita;

    // The order of the operations is the original one: the results must agree to the cent.
    r.ImpostaImmobile = r.Moltiplicatore * r.Rendita * r.Aliquota / 1000;
    r.impostaTotale = scrivi(r.ImpostaImmobile);

    r.MesiPossesso = l.mesi;
    r.QuotaPossesso = l.quota.value_or(0);
    // Example: months 6, property tax 1000 and share 50 give 6·1000/12·50/100 = 250.
    r.ImpostaContribuente = r.MesiPossesso * r.ImpostaImmobile / 12 * r.QuotaPossesso / 100;
    r.totaleContribuente = scrivi(r.ImpostaContribuente);

    if (l.abitazionePrincipale) {
        // No owners gives no deduction instead of a division by zero. Example: 200·12/12/2 = 100.
        r.DetrazioneSpettante =
            l.proprietari == 0 ? 0 : l.detrazione.value_or(0) * r.MesiPossesso / 12 / l.proprietari;
    }

    // When the deduction exceeds the tax, the shown deduction is capped at the tax and the
    // difference is kept as the excess.
    const bool eccede = r.DetrazioneSpettante > r.ImpostaContribuente;
    if (eccede) {
        r.detrazioneTotale = scrivi(r.ImpostaContribuente);
        r.Eccedenza = r.DetrazioneSpettante - r.ImpostaContribuente;
    } else {
        r.detrazioneTotale = scrivi(r.DetrazioneSpettante);
        r.Eccedenza = 0;
    }
    r.versamentoDovuto =
        r.Eccedenza > 0 ? QStringLiteral("0") : scrivi(r.ImpostaContribuente - r.DetrazioneSpettante);

    const double N = r.ImpostaContribuente - r.DetrazioneSpettante;
    const double D = r.DetrazioneSpettante;
    const int M = r.MesiPossesso;
    const double m1 = l.mesiPrimoSemestre;
    const bool split4555 = anno::divisione4555(Y);

    // With an excess no payment is due. Both instalments are 0, and the excess is flagged for the
    // clipboard notice.
    if (eccede) {
        r.rataAccontoMostrata = QStringLiteral("0");
        r.rataSaldoMostrata = QStringLiteral("0");
        detrazioniRate(r, D, m1, Y);
        r.eccedenzaDetraibile = true;
        r.eccedenzaScritta = scrivi(r.Eccedenza);
        r.RataAcconto = scrivi(0);
        r.RataSaldo = scrivi(0);
        return r;
    }

    double acconto = 0;
    double saldo = 0;
    if (M == 12) {
        // u is 1000 in lire years, so instalments are worked out in thousands of lire and scaled
        // back. Example for 2005 with N 1000: June 500, December 500. For 1999 with N 100000: June
        // 45000, December 55000.
        const double a = N * (split4555 ? 45 : 50) / 100 / u;
        acconto = mostrato(u * a);
        const double s = N * (split4555 ? 55 : 50) / 100 / u;
        saldo = mostrato(u * s);
    } else {
        const double a = split4555 ? perMesi(N * 90 / 100 / u, m1, M) : perMesi(N / u, m1, M);
        acconto = mostrato(u * a);
        // With equal half-years the December amount repeats the June one; before 2001 the June
        // share is 90 % of a half, so December must take the rest of the tax instead.
        if (M / 2.0 == m1 && !split4555) {
            saldo = acconto;
        } else {
            // December takes the rest of the net tax, so the two instalments add up to N before
            // display rounding. Example for 2005 with N 1200, M 8, m1 2: June 300, December 900.
            const double s = (N - u * a) / u;
            saldo = mostrato(u * s);
        }
    }
    r.rataAccontoMostrata = scrivi(anno::arrotondaRata(acconto, Y));
    detrazioniRate(r, D, m1, Y);

    // A single payment puts the whole net tax and the whole deduction in June and leaves December
    // at 0. It is rounded to whole euros only from 2007.
    if (l.soluzioneUnica) {
        acconto = mostrato(N);
        r.rataAccontoMostrata = scrivi(anno::euroInteri(Y) ? anno::arrotondaRata(acconto, Y) : acconto);
        r.detrazioneAcconto = r.detrazioneTotale;
        r.detrazioneSaldo = QStringLiteral("0");
        saldo = 0;
    }
    // December shows what is left of the net tax once June is paid as shown.
    r.rataSaldoMostrata = scrivi(anno::arrotondaRata(N - numero(r.rataAccontoMostrata), Y));

    // These keep the instalments before display rounding, for the archive and the payment forms.
    r.RataAcconto = scrivi(acconto);
    r.RataSaldo = scrivi(saldo);
    return r;
}

QString titoloEccedenza()
{
    return QStringLiteral("Fiscoro - Eccedenza imposta detraibile");
}

QString messaggioEccedenza(const QString &eccedenzaScritta)
{
    // The message lines are joined with CR LF, blank entries giving empty lines.
    return QStringList{
        QStringLiteral("Eccedenza d'imposta detraibile = ") + eccedenzaScritta + QStringLiteral(" euro"),
        QString(),
        QStringLiteral("Ai sensi della Circolare dell'Agenzia delle Entrate n. 114 del 25/5/99"),
        QStringLiteral("tale eccedenza può essere computata sull'imposta dovuta per le pertinenze"),
        QStringLiteral("cui va riservato lo stesso trattamento fiscale dell'abitazione principale."),
        QString(),
        QStringLiteral("Tale importo verrà copiato negli appunti e potrà essere incollato"),
        QStringLiteral("nella voce detrazione nel calcolo della pertinenza dell'abitazione."),
    }
        .join(QStringLiteral("\r\n"));
}

} // namespace core
