/*
 * Prints the one-page late-payment report: a centred title, two columns for the June and December
 * instalments, and the total to pay. One template fills both columns from two fixed tables of
 * rows. Each table row binds a height and a label to a member of the column struct, so a new row
 * is one more entry.
 */
#include "shell/report_ravvedimento.h"

namespace shell
{

using namespace core;

namespace
{

// A row of the body: its label, then the June value ending at x 10.0 and the December one at 15.0.
template <class Colonna> struct RigaRavvedimento {
    double y;
    const char *etichetta;
    QString Colonna::*valore;
};

// Works for any column type, and the array size is deduced, so each table prints all its rows.
template <class Colonna, std::size_t N>
void righe(FoglioReport &foglio, const RigaRavvedimento<Colonna> (&tabella)[N], const Colonna &acconto,
           const Colonna &saldo)
{
    for (const auto &r : tabella) {
        foglio.testo(2.0, r.y, QString::fromUtf8(r.etichetta), "Fnt1", 10);
        foglio.testo(10.0, r.y, acconto.*r.valore, "Fnt1", 10, 1);
        foglio.testo(15.0, r.y, saldo.*r.valore, "Fnt1", 10, 1);
    }
}

// The data rows fall 1.0 apart from 25.0 to 22.0, above the rule at 21.0. The results run from
// 20.0 to 17.0, above the rule at 16.0.
const RigaRavvedimento<ColonnaRavvedimento> righeDati[] = {
    {25.0, "ICI dovuta:", &ColonnaRavvedimento::dovuta},
    {24.0, "ICI eventualmente versata:", &ColonnaRavvedimento::versata},
    {23.0, "Data eventuale versamento:", &ColonnaRavvedimento::dataVersamento},
    {22.0, "Data del ravvedimento:", &ColonnaRavvedimento::dataRavvedimento},
};

// The penalty row reads "Sanzioni:" whatever the window's own label says.
const RigaRavvedimento<RisultatoColonna> righeRisultati[] = {
    {20.0, "Imposta:", &RisultatoColonna::imposta},
    {19.0, "Sanzioni:", &RisultatoColonna::sanzione},
    {18.0, "Interessi di mora:", &RisultatoColonna::interessi},
    {17.0, "Totale:", &RisultatoColonna::totale},
};

} // namespace

platform::FileStatus StampaRavvedimentoPdf(const SchedaRavvedimento &scheda,
                                           const DestinazioneReport &destinazione)
{
    FoglioReport foglio(QStringLiteral("Calcolo ravvedimento operoso ICI"), Fnt4::ArialGrassettoCorsivo,
                        destinazione);
    foglio.nuovaPagina(true);
    foglio.testo(10.5, 27.7, QStringLiteral("Calcolo Ravvedimento Operoso ICI"), "Fnt2", 14, 2);
    foglio.regola(27.0);

    // The column titles start at 8.5 and 14.0, to the left of the values that end at 10.0 and
    // 15.0.
    foglio.testo(8.5, 26.0, QStringLiteral("Acconto"), "Fnt2", 12);
    foglio.testo(14.0, 26.0, QStringLiteral("Saldo"), "Fnt2", 12);
    righe(foglio, righeDati, scheda.datiAcconto, scheda.datiSaldo);
    foglio.regola(21.0);
    righe(foglio, righeRisultati, scheda.acconto, scheda.saldo);
    foglio.regola(16.0);
    foglio.testo(2.0, 15.0, QStringLiteral("Totale da versare:"), "Fnt1", 10);
    foglio.testo(10.0, 15.0, scheda.totale, "Fnt2", 12, 1);

    return foglio.chiudi(Footers::Totale);
}

} // namespace shell
