/*
 * Builds an MDI child for the late-payment correction. It has two columns, acconto and saldo, each
 * with four input boxes (due amount, paid amount, payment date, correction date), four result
 * rows, and a grand total. When an amount box loses focus, it is reformatted and, through
 * ProponiScadenza, may enable and prefill its payment-date box. "Calcola" is enabled while either
 * due amount is non-zero. cmdCalcola_Click sends both columns and today's date to
 * CalcolaRavvedimento, then either shows its message and focuses the box it names, or writes the
 * results and records the inputs. ControllaRisultati compares the boxes with those recorded
 * inputs. AzzeraCampi restores the starting state on load and on "Annulla".
 */
#include "core/forms/Ravvedimento.h"

#include "core/calcolo.h"
#include "core/controlli.h"
#include "core/helpers.h"
#include "core/ravvedimento.h"
#include "forms/boxes.h"
#include "forms/entrykeys.h"
#include "platform/dates.h"
#include "platform/desktop.h"
#include "platform/numbers.h"

using namespace core;
using namespace platform;

namespace
{

// The refusal of results once neither column has any ICI due, which leaves "Calcola" disabled.
const QString NessunaImpostaDovuta =
    QStringLiteral("Dopo il calcolo l'ICI dovuta è stata azzerata in acconto e a saldo.\r\n"
                   "Per stampare un calcolo, immetti l'ICI dovuta e premi \"Calcola\".");

// Empty or unreadable text counts as 0, so a blank box is treated as no amount in every comparison
// with 0.
double importo(const TextBox &box)
{
    return numberOfText(box.Text()).value_or(0);
}

// Geometry, in twips.
constexpr int Margine = 120;
// Texts end at 120 + 10560 = 10680, leaving the same 120 margin inside the 10800-wide client area.
constexpr int LarghezzaTesti = 10560;
// The acconto column spans 3060–4680 and the saldo column 4800–6420, with a 120 gap between them.
constexpr int ColonnaAcconto = 3060;
constexpr int ColonnaSaldo = 4800;
constexpr int LarghezzaColonna = 1620;
// Box rows start at 3330, 3675, 4020 and 4365.
constexpr int PrimaRigaCaselle = 3330;
constexpr int PassoCaselle = 345;
// Result rows start at 4755, 5070, 5385 and 5700.
constexpr int PrimaRigaRisultati = 4755;
constexpr int PassoRisultati = 315;
// The right block spans 6840–10560, ending at the same right edge as the guidance texts.
constexpr int ColonnaDestra = 6840;
constexpr int LarghezzaDestra = 3720;

// A guidance text across the window, wrapped to as many lines as its height holds.
void guida(Label &label, const QString &testo, int top, int height, bool grassetto = false)
{
    label.setCaption(testo);
    label.Move(Margine, top, LarghezzaTesti, height);
    label.setWordWrap(true);
    label.setFontBold(grassetto);
}

// A bold lead-in that keeps its own width, followed on the same line by the text it introduces.
void accanto(Label &titolo, Label &testo, int height)
{
    // Wrapping is turned off before autosizing, so the lead-in is measured as a single line.
    titolo.setWordWrap(false);
    titolo.setAutoSize(true);
    // Reads the width only after autosizing; testo then runs from 90 twips past the lead-in to the
    // right margin at 10680.
    const int left = titolo.Left() + titolo.Width() + 90;
    testo.Move(left, titolo.Top(), Margine + LarghezzaTesti - left, height);
}

void risultatoInColonna(Label &label, int left, int top)
{
    label.Move(left, top, LarghezzaColonna, 285);
    etichettaRisultato(label);
}

} // namespace

Ravvedimento::Ravvedimento() : Form(MdiChild)
{
    setCaption(QStringLiteral("Ravvedimento operoso"));
    setClientSize(10800, 6060);
    setFixedBorder();

    titoloConOmbra(Label1, QStringLiteral("Ravvedimento operoso - Calcolo"), 18, vbRed, Margine + 15, 30,
                   LarghezzaTesti, 450, -15, 30);

    guida(Label2,
          QStringLiteral(
              "In caso di omesso pagamento sia dell’acconto che del saldo si consiglia di effettuare "
              "il pagamento utilizzando due bollettini distinti."),
          510, 420);
    guida(Label11,
          QStringLiteral(
              "Ti ricordiamo inoltre di barrare, sui bollettini di pagamento, la casella 'ravvedimento "
              "operoso'"),
          945, 225);
    guida(Label3, QStringLiteral("Guida alla compilazione:"), 1200, 225, true);
    guida(Label4, QStringLiteral("ICI dovuta:"), 1440, 225, true);
    guida(Label5,
          QStringLiteral(
              "inserire l’importo che avresti dovuto pagare. Se non ricordi l’importo puoi calcolarlo "
              "con 'Calcola ICI'"),
          1440, 420);
    // guida first laid Label5 across the full width; accanto moves it right of Label4 on the same
    // top, 1440.
    accanto(Label4, Label5, 420);
    guida(Label7, QStringLiteral("ICI eventualmente versata e data eventuale versamento:"), 1875, 225, true);
    guida(Label6,
          QStringLiteral(
              "se hai già pagato una delle due rate ICI, inserisci la cifra pagata e la data in cui hai "
              "effettuato il pagamento."),
          2100, 420);
    guida(Label9, QStringLiteral("Data del ravvedimento:"), 2535, 225, true);
    guida(Label8, QStringLiteral("inserisci la data in cui effettuerai il pagamento."), 2535, 225);
    accanto(Label9, Label8, 225);
    // Label25, placed beside this text, gets its year text from AggiornaAnno.
    guida(Label10, PossibileSoloPerLAnno, 2790, 225);
    Label25.setFontBold(true);
    Label25.setForeColor(vbRed);
    accanto(Label10, Label25, 225);

    const QString colonne[2] = {QStringLiteral("ACCONTO"), QStringLiteral("SALDO")};
    for (int i = 0; i < 2; ++i) {
        Label13[i].setCaption(colonne[i]);
        // Headers sit 255 above the first box row, at 3075.
        Label13[i].Move(i == 0 ? ColonnaAcconto : ColonnaSaldo, PrimaRigaCaselle - 255, LarghezzaColonna,
                        225);
        Label13[i].setAlignment(vbCenter);
        Label13[i].setFontBold(true);
    }
    const QString righeCaselle[4] = {
        QStringLiteral("ICI dovuta:"), QStringLiteral("ICI eventualmente versata:"),
        QStringLiteral("Data eventuale versamento:"), QStringLiteral("Data del ravvedimento:")};
    const QString righeRisultati[4] = {QStringLiteral("Imposta:"), QStringLiteral("Sanzione:"),
                                       QStringLiteral("Interessi di mora:"), QStringLiteral("Totale:")};
    for (int r = 0; r < 4; ++r) {
        const int top = PrimaRigaCaselle + r * PassoCaselle;
        Label12[r].setCaption(righeCaselle[r]);
        Label12[r].Move(Margine, top + 45, ColonnaAcconto - Margine - 90, 225);
        Label12[r].setAlignment(vbRightJustify);
        // Boxes 1–4 run down the acconto column and 5–8 down the saldo column;
        // CalcolaRavvedimento's box number is read through casella with the same numbering.
        casella(r + 1).Move(ColonnaAcconto, top, LarghezzaColonna, 300);
        casella(r + 5).Move(ColonnaSaldo, top, LarghezzaColonna, 300);
        // A screen reader names each box by its row and its column.
        casella(r + 1).setAccessibleCaption(righeCaselle[r] + QLatin1Char(' ') + colonne[0]);
        casella(r + 5).setAccessibleCaption(righeCaselle[r] + QLatin1Char(' ') + colonne[1]);

        const int riga = PrimaRigaRisultati + r * PassoRisultati;
        Label14[r].setCaption(righeRisultati[r]);
        Label14[r].Move(Margine, riga + 30, ColonnaAcconto - Margine - 90, 225);
        Label14[r].setAlignment(vbRightJustify);
        risultatoInColonna(Risultato(0, r), ColonnaAcconto, riga);
        risultatoInColonna(Risultato(1, r), ColonnaSaldo, riga);
    }
    // Only the total row is bold.
    Label14[3].setFontBold(true);

    Label24.setCaption(QStringLiteral("TOTALE DA VERSARE:"));
    Label24.Move(ColonnaDestra, PrimaRigaCaselle - 255, LarghezzaDestra, 225);
    Label24.setAlignment(vbCenter);
    Label24.setFontBold(true);
    // The grand total is level with the first box row and 480 high for its 14-point font.
    Label23.Move(ColonnaDestra, PrimaRigaCaselle, LarghezzaDestra, 480);
    etichettaRisultato(Label23, vbCenter);
    Label23.setFontSize(14);
    Label23.setFontBold(true);

    cmdCalcola.setCaption(QStringLiteral("Calcola"));
    // "Calcola" and "Annulla" sit at 4755 − 480 = 4275, just above the result rows; "Informazioni"
    // sits at 4755 + 945 − 135 = 5565.
    cmdCalcola.Move(ColonnaDestra, PrimaRigaRisultati - 480, 1800, 420);
    cmdCancel.setCaption(QStringLiteral("Annulla"));
    cmdCancel.Move(ColonnaDestra + LarghezzaDestra - 1800, PrimaRigaRisultati - 480, 1800, 420);
    cmdHelp.setCaption(QStringLiteral("Informazioni"));
    cmdHelp.Move(ColonnaDestra, PrimaRigaRisultati + 3 * PassoRisultati - 135, LarghezzaDestra, 420);

    for (TextBox *box : {&Text1, &Text2, &Text5, &Text6}) {
        // The predicate here is constant true for all four amount boxes.
        casellaImporto(*box, [] { return true; });
        box->onLostFocus = [this, box] { Importo_LostFocus(*box); };
    }
    for (TextBox *box : {&Text3, &Text4, &Text7, &Text8}) {
        // Date boxes accept at most 10 characters and are right-aligned like the amounts.
        box->setMaxLength(10);
        box->setAlignment(vbRightJustify);
        box->onGotFocus = [this, box] { Data_GotFocus(*box); };
        tastiData(*box);
    }
    cmdCalcola.onClick = [this] { cmdCalcola_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
    cmdHelp.onClick = [this] { cmdHelp_Click(); };
    // The reset and the help page read no box: they go at once, whatever an amount box holds.
    cmdCancel.CausesValidation = false;
    cmdHelp.CausesValidation = false;
    setFocusOrder(
        {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &cmdCalcola, &cmdCancel, &cmdHelp});
}

void Ravvedimento::Form_Load()
{
    // The background is set on every load, before the reset.
    setBackColor(0xA8EBFF);
    AzzeraCampi();
}

TextBox &Ravvedimento::casella(int n)
{
    TextBox *caselle[] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8};
    return *caselle[n - 1];
}

Label &Ravvedimento::Risultato(int colonna, int riga)
{
    Label *etichette[2][4] = {{&Label15, &Label16, &Label17, &Label18},
                              {&Label19, &Label20, &Label21, &Label22}};
    return *etichette[colonna][riga];
}

void Ravvedimento::AzzeraCampi()
{
    const NewContents nuovo(*this);
    for (TextBox *box : {&Text1, &Text2, &Text5, &Text6})
        box->setText(QStringLiteral("0,00"));
    // Today's date is the default correction date in both columns.
    const QString oggi = formatDate(desktop().now().date());
    Text3.setText(QString());
    Text7.setText(QString());
    Text4.setText(oggi);
    Text8.setText(oggi);
    // Payment-date boxes start empty and disabled; ProponiScadenza or a refused calculation
    // enables them.
    Text3.setEnabled(false);
    Text7.setEnabled(false);
    // i / 4 picks the column and i % 4 the row; for example, i = 5 gives column 1, row 1, which is
    // Label20.
    for (int i = 0; i < 8; ++i)
        Risultato(i / 4, i % 4).setCaption(QString());
    // Both due amounts were just reset to 0,00, which is the state in which "Calcola" is off.
    cmdCalcola.setEnabled(false);
    Label23.setCaption(QString());
    AggiornaAnno();
}

void Ravvedimento::AggiornaAnno()
{
    Label25.setCaption(AnniRavvedimento(desktop().now().date()));
}

void Ravvedimento::Importo_LostFocus(TextBox &box)
{
    // An empty box counts as 0; a refused one waits for the user's correction.
    std::optional<double> valore;
    // A refused read returns before any reformatting or enabling.
    if (!leggiImporto(box, valore))
        return;
    box.reformat(formatNumber(valore.value_or(0), u"#,##0.00"));
    // Text1 and Text5 are the due amounts. If Text1 holds 0,00 and Text5 holds 120,00, "Calcola"
    // is enabled. Only four boxes have this handler, so the last branch is reached for Text6
    // alone.
    if (&box == &Text1 || &box == &Text5)
        cmdCalcola.setEnabled(importo(Text1) != 0 || importo(Text5) != 0);
    else if (&box == &Text2)
        ProponiScadenza(Text2, Text3, Text4, false);
    else
        ProponiScadenza(Text6, Text7, Text8, true);
}

// Disables and clears the payment-date box only when nothing was paid and "Calcola" is off.
// Otherwise it enables the box, fills it with the instalment's due date derived from the
// correction date, and moves focus there.
void Ravvedimento::ProponiScadenza(TextBox &versata, TextBox &versamento, TextBox &ravvedimento, bool saldo)
{
    if (importo(versata) == 0 && !cmdCalcola.Enabled()) {
        versamento.setEnabled(false);
        versamento.setText(QString());
        return;
    }
    versamento.setEnabled(true);
    // Without a correction date there is no due date to offer: the box keeps what it holds, and
    // "Calcola" refuses it unless the user types a date.
    if (const auto giorno = parseDate(ravvedimento.Text()))
        versamento.setText(formatDate(saldo ? ScadenzaSaldo(*giorno) : ScadenzaAcconto(*giorno)));
    // Focus moves even when no date could be offered; ControllaRisultati relies on this step
    // happening.
    versamento.SetFocus();
}

void Ravvedimento::Data_GotFocus(TextBox &box)
{
    box.setMaxLength(10);
    // A date that parses is rewritten in the standard form; then all of it is selected, so typing
    // replaces it.
    if (const auto giorno = parseDate(box.Text()))
        box.reformat(formatDate(*giorno));
    box.setSelStart(0);
    box.setSelLength(box.Text().size());
}

SchedaRavvedimento Ravvedimento::Scheda() const
{
    // Box texts by column, then result captions by column, then the grand total, all taken as they
    // stand.
    return {{Text1.Text(), Text2.Text(), Text3.Text(), Text4.Text()},
            {Text5.Text(), Text6.Text(), Text7.Text(), Text8.Text()},
            {Label15.Caption(), Label16.Caption(), Label17.Caption(), Label18.Caption()},
            {Label19.Caption(), Label20.Caption(), Label21.Caption(), Label22.Caption()},
            Label23.Caption()};
}

bool Ravvedimento::ControllaRisultati()
{
    const SchedaRavvedimento scheda = Scheda();
    // When both columns match the inputs of the last successful calculation, this returns true
    // with no message.
    if (StessiIngressi(scheda.datiAcconto, m_accontoCalcolato) &&
        StessiIngressi(scheda.datiSaldo, m_saldoCalcolato))
        return true;
    // "Calcola" is disabled while neither column has any ICI due: the way back to results is a due
    // amount, in the first box that takes one.
    const bool calcolabile = cmdCalcola.Enabled();
    MsgBox(calcolabile ? messaggioRicalcolo(cmdCalcola.Caption()) : NessunaImpostaDovuta,
           vbInformation | vbOKOnly, QStringLiteral("Fiscoro"));
    // Focus goes to "Calcola" when it is usable; otherwise it goes to the acconto due-amount box.
    Control &dove = calcolabile ? static_cast<Control &>(cmdCalcola) : Text1;
    dove.SetFocus();
    // A paid box that loses the focus offers its due date and hands the focus to it: the date stays
    // offered, and the focus goes where the message points.
    if (!dove.Focused())
        dove.SetFocus();
    return false;
}

void Ravvedimento::cmdCalcola_Click()
{
    const SchedaRavvedimento scheda = Scheda();
    // Today's date goes into the calculation along with both columns.
    const EsitoRavvedimento esito =
        CalcolaRavvedimento(scheda.datiAcconto, scheda.datiSaldo, desktop().now().date());
    // A non-empty message means a check failed. The results and the recorded inputs are left as
    // they were, so ControllaRisultati still compares against the last good calculation.
    if (!esito.messaggio.isEmpty()) {
        MsgBox(esito.messaggio, vbOKOnly + (esito.informazione ? vbInformation : vbExclamation),
               QStringLiteral("Fiscoro"));
        // A payment-date box may still be disabled when its paid box was never left.
        TextBox &box = casella(esito.casella);
        box.setEnabled(true);
        box.SetFocus();
        return;
    }
    // Column 0 is acconto and column 1 is saldo, matching Risultato.
    const RisultatoColonna *colonne[2] = {&esito.acconto, &esito.saldo};
    for (int i = 0; i < 2; ++i) {
        const QString testi[4] = {colonne[i]->imposta, colonne[i]->sanzione, colonne[i]->interessi,
                                  colonne[i]->totale};
        for (int r = 0; r < 4; ++r)
            Risultato(i, r).setCaption(testi[r]);
    }
    Label23.setCaption(esito.totale);
    // Inputs are recorded only after a successful calculation, exactly as Scheda read them.
    m_accontoCalcolato = scheda.datiAcconto;
    m_saldoCalcolato = scheda.datiSaldo;
}

void Ravvedimento::cmdCancel_Click()
{
    // Resets every field, then starts again from the first due amount.
    AzzeraCampi();
    Text1.SetFocus();
}

void Ravvedimento::cmdHelp_Click()
{
    ApriPaginaHtml(PaginaRavvedimento);
}
