/*
 * Finds a municipality's cadastral code by its name and hands it to the F24 window. The
 * municipality table is loaded when the window loads and released when it unloads, so every search
 * in between reads the same table. Enter in the name box, or the search button, runs the lookup
 * through CodiceComune and shows the code and the province it leaves in the globals. A foreign
 * state, whose province is "EE", is refused and both labels are cleared. The copy button sends the
 * code label to frmF24 and closes the window.
 */
#include "payments/forms/frmCodComune.h"

#include "core/globals.h"
#include "forms/boxes.h"
#include "forms/lunghezze.h"
#include "payments/comuni.h"
#include "payments/forms/casellepagamento.h"
#include "payments/forms/frmF24.h"
#include "platform/desktop.h"

using namespace core;
using namespace payments;
using namespace platform;

namespace
{

// The province of the table's foreign states.
const QString StatoEstero = QStringLiteral("EE");

} // namespace

frmCodComune::frmCodComune()
{
    setCaption(QStringLiteral("Ricerca Codice Catastale Comune"));
    setClientSize(5070, 3090);
    setFixedBorder();

    txtComune.Move(345, 465, 3765, 315);
    txtComune.selectAllOnFocus = true;
    txtComune.setMaxLength(LunghezzaTesto);
    txtComune.enterMovesFocus = false; // Enter searches
    Command1.setCaption(QStringLiteral("Cerca codice catastale"));
    Command1.Move(990, 1080, 3000, 450);
    Command2.setCaption(QStringLiteral("Copia il codice"));
    Command2.Move(360, 2430, 2055, 450);
    Command3.setCaption(QStringLiteral("Annulla"));
    Command3.Move(2805, 2430, 2055, 450);
    etichettaRisultato(lblProv, vbCenter);
    lblProv.Move(4200, 465, 660, 315);
    Label1[0].setCaption(QStringLiteral("Comune da ricercare:"));
    Label1[0].setAutoSize(true);
    Label1[0].setLeft(360);
    Label1[0].setTop(165);
    etichettaRisultato(lblCatasto, vbCenter);
    lblCatasto.setFontBold(true);
    lblCatasto.setFontSize(9.75);
    lblCatasto.Move(1380, 1755, 2295, 375);

    // impostaCasella gives the box the typing rules of the Anagrafe kind and sends its key presses
    // to txtComune_KeyPress.
    impostaCasella(txtComune, Genere::Anagrafe, [this](int &KeyAscii) { txtComune_KeyPress(KeyAscii); });
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Unload(); };
    setFocusOrder({&txtComune, &Command1, &Command2, &Command3});
    centerOnScreen();
}

void frmCodComune::Form_Load()
{
    CaricaComuni();
}

void frmCodComune::Form_Unload(int & /*Cancel*/)
{
    releaseComuni();
}

void frmCodComune::txtComune_KeyPress(int &KeyAscii)
{
    // Enter and Escape are set to 0 so the box does nothing more with them; Escape moves the focus
    // back to the previous control instead of searching.
    if (KeyAscii == vbKeyReturn) {
        KeyAscii = 0;
        Command1_Click();
    } else if (KeyAscii == vbKeyEscape) {
        KeyAscii = 0;
        focusPrevious(&txtComune);
    }
}

void frmCodComune::Command1_Click()
{
    // The not-found flag is cleared before each lookup, and the province the lookup leaves in
    // ProvinciaComune is both what the label shows and what the check below tests.
    globals().ComuneNonTrovato = false;
    lblCatasto.setCaption(CodiceComune(txtComune.Text()));
    lblProv.setCaption(globals().ProvinciaComune);
    // On a foreign state both labels are emptied, so the copy button would then send an empty
    // code.
    if (globals().ProvinciaComune == StatoEstero) {
        MsgBox(QStringLiteral("Gli stati stranieri non sono accettati."), vbExclamation + vbOKOnly);
        lblCatasto.setCaption(QString());
        lblProv.setCaption(QString());
        txtComune.SetFocus();
    }
}

void frmCodComune::Command2_Click()
{
    // Sends whatever lblCatasto shows, which is empty before any search or after a refusal;
    // MostraCodiceComune keeps at most four characters of it.
    form<frmF24>().MostraCodiceComune(lblCatasto.Caption());
    Unload();
}
