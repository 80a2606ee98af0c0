/*
 * Builds the window that works out this year's two ICI instalments from what was paid the year
 * before, and can carry them into the calculation window. Form_Load reads the tax year from
 * MainForm's Scheda, fills the two amount boxes from the archive rows through
 * VersatoAnnoPrecedente, and shows its refusal message if it returns one. "Calcola importi" passes
 * the boxes and the main window's shown instalments to CalcolaImporti and writes the four texts
 * into the result labels. When lblRA leaves "---", the carry-over button is enabled. That button
 * hands the labels to MostraRate only if a fresh calculation from the boxes gives the same texts.
 */
#include "core/forms/Raffronto.h"

#include "core/calcolo.h"
#include "core/controlli.h"
#include "core/forms/MainForm.h"
#include "forms/boxes.h"
#include "platform/desktop.h"
#include "platform/numbers.h"

using namespace core;
using namespace platform;

namespace
{

// Vertical step between result rows. Captions start at 390 and values at 360, so row 3 sits at 390
// + 3·450 = 1740 and 360 + 3·450 = 1710.
constexpr int RigaRisultato = 450;

// Compares only the four shown texts; versatoNonInferiore is ignored, so a set built from labels
// (flag left at its default) can still equal a computed one.
bool stesseRate(const RateRaffronto &a, const RateRaffronto &b)
{
    return a.acconto == b.acconto && a.detrazioneAcconto == b.detrazioneAcconto && a.saldo == b.saldo &&
           a.detrazioneSaldo == b.detrazioneSaldo;
}

} // namespace

Raffronto::Raffronto()
{
    setCaption(QStringLiteral("Fiscoro - Raffronto anno precedente"));
    setClientSize(9000, 5850);
    setFixedBorder();

    Label1.setCaption(QStringLiteral("CALCOLO DELLA PRIMA RATA SULL'ANNO PRECEDENTE"));
    Label1.Move(120, 120, 8760, 300);
    Label1.setAlignment(vbCenter);
    Label1.setFontBold(true);
    lblIntro.Move(120, 450, 8760, 2250);
    lblIntro.setWordWrap(true);

    Frame1.Move(120, 2790, 3960, 2400);
    Label2.setCaption(QStringLiteral("Importo totale versato:"));
    Label2.Move(120, 300, 3700, 240);
    Text1.Move(120, 570, 2000, 300);
    Label3.setCaption(QStringLiteral("Detrazione totale:"));
    Label3.Move(120, 960, 3700, 240);
    Text2.Move(120, 1230, 2000, 300);
    Command1.setCaption(QStringLiteral("Calcola importi"));
    Command1.Move(120, 1710, 2000, 420);

    Frame2.Move(4200, 2790, 4680, 2400);
    const QString voci[4] = {
        QStringLiteral("Rata in acconto (Giugno):"), QStringLiteral("Detrazione rata in acconto:"),
        QStringLiteral("Rata a saldo (Dicembre):"), QStringLiteral("Detrazione rata a saldo:")};
    // Same order as voci, so index k pairs each caption with its value label.
    Label *risultati[4] = {&lblRA, &lblDA, &lblRS, &lblDS};
    for (int k = 0; k < 4; ++k) {
        Label4[k].setCaption(voci[k]);
        Label4[k].Move(120, 390 + k * RigaRisultato, 2800, 240);
        risultati[k]->Move(3000, 360 + k * RigaRisultato, 1500, 300);
        etichettaRisultato(*risultati[k]);
        // "---" means no result yet; lblRA_Change tests for exactly this text.
        risultati[k]->setCaption(QStringLiteral("---"));
    }

    Command2.setCaption(QStringLiteral("Riporta i dati nella schermata principale"));
    Command2.Move(120, 5310, 4200, 420);
    // Stays disabled until a calculation replaces "---" in lblRA.
    Command2.setEnabled(false);
    Command3.setCaption(QStringLiteral("Chiudi"));
    Command3.Move(7080, 5310, 1800, 420);

    for (TextBox *box : {&Text1, &Text2}) {
        // The lambda reads AnnoCorrente each time it is called; at construction AnnoCorrente is
        // still 0 and is set only in Form_Load.
        casellaImporto(*box, [this] { return !anno::inLire(AnnoCorrente); });
        // box is captured per iteration, so each handler reformats its own box.
        box->onLostFocus = [this, box] { Importo_LostFocus(*box); };
    }
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    Command3.CausesValidation = false; // closing writes nothing, whatever an amount box holds
    // Only lblRA is watched: Command1_Click sets all four captions together, so lblRA stands for
    // the whole set.
    lblRA.onChange = [this] { lblRA_Change(); };
    setFocusOrder({&Text1, &Text2, &Command1, &Command2, &Command3});
}

void Raffronto::Form_Load()
{
    // Must come first: CercaAnnoPrecedente, both frame captions and the lire check in the amount
    // boxes all use AnnoCorrente.
    AnnoCorrente = anno::daTesto(form<MainForm>().Scheda().dati.annoImposta);
    AnnoPrecedente = AnnoCorrente - 1;
    CercaAnnoPrecedente();
    Frame1.setCaption(QStringLiteral("Riporta i dati dell'anno %1:").arg(AnnoPrecedente));
    Frame2.setCaption(QStringLiteral("Calcolo per l'anno %1:").arg(AnnoCorrente));
    ImpostaIntro();
}

void Raffronto::CercaAnnoPrecedente()
{
    const MainForm &calcolo = form<MainForm>();
    const SchedaCalcolo s = calcolo.Scheda();
    // The current year is passed, not AnnoPrecedente.
    const VersatoPrecedente trovato =
        VersatoAnnoPrecedente(calcolo.RigheArchivio(), s.contribuente, s.indirizzo, s.comune, AnnoCorrente);
    // The boxes take whatever texts come back, even when a refusal follows.
    Text1.setText(trovato.versato);
    Text2.setText(trovato.detrazione);
    // The message is shown after the boxes are filled, so the user sees them behind it.
    if (trovato.rifiuto)
        MsgBox(*trovato.rifiuto, vbExclamation | vbOKOnly, QStringLiteral("Fiscoro"));
}

void Raffronto::ImpostaIntro()
{
    lblIntro.setCaption(QStringLiteral(
        "La legge 23 dicembre 2000, n. 388 e la successiva Circolare 4/DPF del 30 maggio 2002, "
        "precisano che il versamento dell’importo della prima rata dell’ICI deve essere pari al "
        "50% dell’imposta dovuta, calcolata sulla base dell’aliquota e delle detrazioni dei "
        "dodici mesi dell’anno precedente.\r\n"
        "L’importo della seconda rata deve essere pari al saldo dell’ICI dovuta per l’intero "
        "anno, calcolata sulla base delle aliquote e delle detrazioni deliberate dall’ente per "
        "l’anno in corso ed è, quindi, comprensivo dell’eventuale conguaglio sulla prima rata.\r\n"
        "Tale procedura è precisato che può essere adottata solo se si è avuta identità di "
        "situazioni rispetto all'anno precedente (stesso possesso, stesa categoria catastale, "
        "ecc.). In caso contrario si dovrà procedere al normale calcolo, ovvero al versamento "
        "del 50% della quota prevista per l'anno in corso."));
}

// In lire years the box keeps its text as typed. A read that leaveImporto refuses also leaves it
// untouched. Otherwise the value is rewritten with grouped thousands and two decimals.
void Raffronto::Importo_LostFocus(TextBox &box)
{
    // As in the calculation window: an empty box stays empty.
    if (anno::inLire(AnnoCorrente))
        return;
    std::optional<double> valore;
    if (leggiImporto(box, valore) && valore)
        box.reformat(formatNumber(*valore, u"#,##0.00"));
}

// Reads the main window's shown instalments and deductions on every call, so the result follows
// the main window as it is at that moment.
RateRaffronto Raffronto::rateDeiDati() const
{
    const SchedaCalcolo s = form<MainForm>().Scheda();
    return CalcolaImporti(s.rataAccontoMostrata, s.detrazioneAcconto, s.rataSaldoMostrata, s.detrazioneSaldo,
                          Text1.Text(), Text2.Text(), AnnoCorrente);
}

void Raffronto::Command1_Click()
{
    const RateRaffronto rate = rateDeiDati();
    // The warning does not stop the calculation: the four labels are still written.
    if (rate.versatoNonInferiore)
        MsgBox(AvvisoVersatoNonInferiore(), vbOKOnly + vbExclamation, QStringLiteral("Fiscoro"));
    lblRA.setCaption(rate.acconto);
    lblDA.setCaption(rate.detrazioneAcconto);
    lblRS.setCaption(rate.saldo);
    lblDS.setCaption(rate.detrazioneSaldo);
}

void Raffronto::lblRA_Change()
{
    // Nothing here disables the button again.
    if (lblRA.Caption() != QStringLiteral("---"))
        Command2.setEnabled(true);
}

void Raffronto::Command2_Click()
{
    MainForm &calcolo = form<MainForm>();
    // versatoNonInferiore keeps its default; stesseRate does not look at it.
    RateRaffronto rate;
    rate.acconto = lblRA.Caption();
    rate.detrazioneAcconto = lblDA.Caption();
    rate.saldo = lblRS.Caption();
    rate.detrazioneSaldo = lblDS.Caption();
    // Only the instalments of the amounts the boxes show go over: another form of the same amount
    // gives the same instalments, another amount asks for "Calcola importi" first.
    if (!stesseRate(rate, rateDeiDati())) {
        MsgBox(messaggioRicalcolo(Command1.Caption()), vbInformation | vbOKOnly, QStringLiteral("Fiscoro"));
        // Sends the user to "Calcola importi", whose caption the message quotes.
        Command1.SetFocus();
        return;
    }
    // The year is read again from the main window's text rather than taken from AnnoCorrente.
    calcolo.MostraRate(RiportaDati(rate, anno::daTesto(calcolo.Scheda().dati.annoImposta)));
    // Unloads only after MostraRate has taken the instalments.
    Unload();
}

void Raffronto::Command3_Click()
{
    Unload();
}
