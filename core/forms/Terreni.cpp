/*
 * Builds a modal window that shows how ICI on directly farmed land splits across four income
 * bands. The constructor lays out a fixed table: two income rows, four band rows (taxable share,
 * rate, reduction coefficient, band tax), and a total row. Form_Load takes the income and the
 * per-thousand rate from MainForm's Scheda, passes them to CalcolaDettaglioTerreni, and copies the
 * returned texts into the labels. The two buttons close the window or open its help page.
 */
#include "core/forms/Terreni.h"

#include "core/agricoli.h"
#include "core/forms/MainForm.h"
#include "core/helpers.h"
#include "forms/boxes.h"

using namespace core;
using namespace platform;

namespace
{

// Placement of the band table, in twips: one column per role, one row per band.
constexpr int ColonnaFasce = 120;
// Left edges of the four columns, in the order of the headers; the last ends at 8200 + 1450 =
// 9650, inside the 9800-wide client area.
constexpr int Colonne[4] = {3900, 5400, 6700, 8200};
constexpr int LarghezzaColonna = 1450;
// Band k sits at 2150 + 380·k, so the rows are at 2150, 2530, 2910 and 3290.
constexpr int PrimaRiga = 2150;
constexpr int AltezzaRiga = 380;

// A control array of labels on the window.
template <std::size_t... I>
std::array<Label, sizeof...(I)> etichette(QWidget *parent, std::index_sequence<I...>)
{
    // void(I) discards each index, so the pack expands into N copies of Label{parent}; this gives
    // each array element its parent from the constructor's initializer list.
    return {{(void(I), Label{parent})...}};
}
template <std::size_t N> std::array<Label, N> etichette(QWidget *parent)
{
    // etichette<4>(this) expands to indices 0–3, producing four labels parented to the window.
    return etichette(parent, std::make_index_sequence<N>());
}

// Every amount label is 300 high and styled the same way.
void importo(Label &label, int left, int top, int width)
{
    label.Move(left, top, width, 300);
    etichettaRisultato(label);
}

} // namespace

Terreni::Terreni()
    : Label9(etichette<2>(this)), Label10(etichette<2>(this)), Label2(etichette<4>(this)),
      Label1(etichette<4>(this)), Label3(etichette<4>(this)), Label4(etichette<4>(this)),
      Label5(etichette<4>(this)), Label6(etichette<4>(this))
{
    setCaption(QStringLiteral("Terreni agricoli condotti direttamente"));
    setClientSize(9800, 4950);
    setFixedBorder();

    Label11.setCaption(
        QStringLiteral("Terreni agricoli posseduti e condotti direttamente da coltivatori diretti o "
                       "da imprenditori agricoli a titolo principale (Iatp)"));
    Label11.Move(120, 120, 9560, 520);
    Label11.setWordWrap(true);
    Label11.setFontBold(true);

    // This local array hides the etichette template for the rest of the constructor body.
    const QString etichette[2] = {
        QStringLiteral("Reddito dominicale:"),
        QStringLiteral("Reddito rivalutato del 25% e moltiplicato per il fattore 75:")};
    for (int i = 0; i < 2; ++i) {
        Label9[i].setCaption(etichette[i]);
        Label9[i].Move(ColonnaFasce, 800 + i * AltezzaRiga, 5500, 300);
        // Both income values sit in the last column, aligned with the band taxes.
        importo(Label10[i], Colonne[3], 800 + i * AltezzaRiga, LarghezzaColonna);
    }

    const QString intestazioni[4] = {QStringLiteral("QUOTA IMPONIBILE"), QStringLiteral("ALIQUOTA"),
                                     QStringLiteral("COEFFICIENTI RIDUZIONE"),
                                     QStringLiteral("ICI PER SCAGLIONI")};
    const QString fasce[4] = {QStringLiteral("da euro 25.822,85 a euro 61.974,83"),
                              QStringLiteral("da euro 61.974,84 a euro 103.291,38"),
                              QStringLiteral("da euro 103.291,39 a euro 129.114,22"),
                              QStringLiteral("oltre euro 129.114,22")};
    // Fixed captions; Form_Load never writes Label5.
    const QString coefficienti[4] = {QStringLiteral("0.30"), QStringLiteral("0.50"), QStringLiteral("0.75"),
                                     QStringLiteral("1")};
    for (int k = 0; k < 4; ++k) {
        Label2[k].setCaption(intestazioni[k]);
        Label2[k].Move(Colonne[k], 1600, LarghezzaColonna, 480);
        Label2[k].setAlignment(vbCenter);
        Label2[k].setWordWrap(true);
        Label2[k].setFontBold(true);
        const int top = PrimaRiga + k * AltezzaRiga;
        Label1[k].setCaption(fasce[k]);
        Label1[k].Move(ColonnaFasce, top, Colonne[0] - ColonnaFasce - 60, 300);
        importo(Label3[k], Colonne[0], top, LarghezzaColonna);
        // Rates stay blank until Form_Load fills them.
        Label4[k].Move(Colonne[1], top, LarghezzaColonna, 300);
        Label4[k].setAlignment(vbCenter);
        Label5[k].setCaption(coefficienti[k]);
        Label5[k].Move(Colonne[2], top, LarghezzaColonna, 300);
        Label5[k].setAlignment(vbCenter);
        importo(Label6[k], Colonne[3], top, LarghezzaColonna);
    }
    Label7.setCaption(QStringLiteral("ICI DOVUTA:"));
    // The total row sits 120 below the fourth band: 2150 + 4·380 + 120 = 3790.
    Label7.Move(Colonne[2], PrimaRiga + 4 * AltezzaRiga + 120, LarghezzaColonna, 300);
    Label7.setAlignment(vbRightJustify);
    Label7.setFontBold(true);
    importo(Label8, Colonne[3], PrimaRiga + 4 * AltezzaRiga + 120, LarghezzaColonna);
    Label8.setFontBold(true);

    Command2.setCaption(QStringLiteral("Informazioni"));
    Command2.Move(Colonne[2], 4350, LarghezzaColonna, 420);
    Command1.setCaption(QStringLiteral("Chiudi"));
    Command1.Move(Colonne[3], 4350, LarghezzaColonna, 420);
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    // "Chiudi" takes focus first.
    setFocusOrder({&Command1, &Command2});
}

void Terreni::Form_Load()
{
    // Reads the main window's data afresh on every load.
    const DatiIci calcolo = form<MainForm>().Scheda().dati;
    const DettaglioTerreni dettaglio = CalcolaDettaglioTerreni(calcolo.reddito, calcolo.aliquotaPerMille);
    Label10[0].setCaption(dettaglio.reddito);
    Label10[1].setCaption(dettaglio.rivalutato);
    // Index k picks the same band in the share, rate and tax arrays.
    for (int k = 0; k < 4; ++k) {
        Label3[k].setCaption(dettaglio.quote[k]);
        Label4[k].setCaption(dettaglio.aliquote[k]);
        Label6[k].setCaption(dettaglio.imposte[k]);
    }
    Label8.setCaption(dettaglio.totale);
}

void Terreni::Command1_Click()
{
    Unload();
}

void Terreni::Command2_Click()
{
    // Opens the help page; nothing in the window changes.
    ApriPaginaHtml(PaginaTerreni);
}
