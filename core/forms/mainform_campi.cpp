// The calculation window's input fields: their typing rules, and the handlers by which the year, the type
// of property, the main home and the months update the other boxes as the user fills them in.

#include "core/forms/MainForm.h"

#include "core/entry.h"
#include "core/forms/completacombo.h"
#include "core/forms/mainform_p.h"
#include "core/globals.h"
#include "forms/boxes.h"
#include "platform/desktop.h"
#include "platform/numbers.h"
#include "platform/vb.h"

using namespace core;
using namespace platform;
using namespace mainform;

void MainForm::collegaEventi()
{
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command2.CausesValidation = false; // a new calculation drops what the boxes hold
    Command3.onClick = [this] { Command3_Click(); };
    Command4.onClick = [this] { Command4_Click(); };
    cmdBol.onClick = [this] { cmdBol_Click(); };
    cmdF24.onClick = [this] { cmdF24_Click(); };
    cmdTerreni.onClick = [this] { cmdTerreni_Click(); };
    for (int i = 0; i < 2; ++i)
        cmdLira[i].onClick = [this, i] { cmdLira_Click(i); };
    for (int i = 0; i < 6; ++i) {
        // Enter and Esc move the focus: the platform does it for every control in the focus order.
        Option1[i].onClick = [this, i] { Option1_Click(i); };
    }
    Label8.onChange = [this] { Label8_Change(); };
    Label18.onChange = [this] { Label18_Change(); };
    Check1.onClick = [this] { Check1_Click(); };

    // The three names: no separator of the archive may be typed.
    for (ComboBox *combo : {&Combo1, &Combo3, &Combo2}) {
        impostaCasella(*combo, Genere::Descrizione);
        combo->onChange = [combo] {
            if (!globals().InCaricamento)
                CompletaCombo(*combo);
        };
    }
    Combo2.onLostFocus = [this] { Combo2_LostFocus(); };

    // The year and the months: digits only.
    impostaCasella(Text2, Genere::Cifre);
    impostaCasella(Text8, Genere::Cifre);
    Text2.onChange = [this] { Text2_Change(); };
    Text2.onLostFocus = [this] { Text2_LostFocus(); };
    Text8.onChange = [this] { Text8_Change(); };
    Text8.onLostFocus = [this] { Text8_LostFocus(); };

    // Rates, revaluations and share: digits and a decimal comma.
    for (TextBox *box : {&Text4, &Text5, &Text6, &Text9})
        impostaCasella(*box, Genere::Numero);
    for (TextBox *box : {&Text4, &Text5, &Text6})
        box->onLostFocus = [box] {
            if (box->Text().isEmpty())
                box->reformat(QStringLiteral("0"));
        };
    Text9.onLostFocus = [this] {
        if (Text9.Text().isEmpty() || Text9.Text() == QStringLiteral("0"))
            Text9.setText(QStringLiteral("100"));
    };
    Text9.onKeyUp = [this](int &, int) { Text9_KeyUp(); };
    // An undo passes over a share the release of its key would cap again: the one before comes back.
    Text9.acceptsUndo = [](const QString &testo) { return !quotaDaLimitare(testo); };

    // Amounts: grouped while typed, with decimals from 2002; rewritten to the cent on leaving.
    for (TextBox *box : {&Text3, &Text7}) {
        tastiImporto(*box, [this] { return !anno::inLire(annoImposta()); });
        box->onLostFocus = [this, box] {
            if (anno::inLire(annoImposta()))
                return;
            std::optional<double> valore;
            if (leggiImporto(*box, valore) && valore)
                box->reformat(formatNumber(*valore, u"#,##0.00"));
        };
    }

    // Half-year months: 0 to 6, typed over in place.
    for (TextBox *box : {&Text1, &Text10}) {
        impostaCasella(*box, Genere::Semestre);
        box->onLostFocus = [box] {
            const int mesi = intero(box->Text());
            if (mesi < 0 || mesi > 6)
                box->setText(QStringLiteral("6"));
        };
    }
    Text1.onChange = [this] { Text1_Change(); };
    Text10.onChange = [this] { Text10_Change(); };

    impostaCasella(txtNum, Genere::Cifre);
}

// ---- Type of property and main home --------------------------------------------------------------

void MainForm::Option1_Click(int Index)
{
    if (Index == Abitazioni) {
        Check1.setEnabled(true);
    } else {
        Check1.setValue(vbUnchecked);
        Check1.setEnabled(false);
    }
    if (Index == TerreniAgricoli) {
        chkTerreni.setVisible(true);
        if (!anno::inLire(annoImposta())) {
            chkTerreni.setEnabled(true);
        } else {
            chkTerreni.setValue(vbUnchecked);
            chkTerreni.setEnabled(false);
        }
    } else {
        chkTerreni.setValue(vbUnchecked);
        chkTerreni.setVisible(false);
    }
    const Tipologia &t = Tipologie[Index];
    Text5.setText(QString::fromUtf8(t.rivalutazioneCatastale));
    Text6.setText(QString::fromUtf8(t.rivalutazioneDominicale));
    Label2[5].setCaption(QString::fromUtf8(t.etichettaRendita));
}

void MainForm::Check1_Click()
{
    const bool principale = Check1.Value() == vbChecked;
    if (!principale)
        Text7.setText(QStringLiteral("0"));
    Text7.setEnabled(principale);
    cmdLira[1].setEnabled(principale);
    txtNum.setEnabled(principale);
    txtNum.setText(principale ? QStringLiteral("1") : QStringLiteral("0"));
    if (principale)
        txtNum.SetFocus();
}

// ---- Year, months and share ---------------------------------------------------------------------

void MainForm::Text2_Change()
{
    Text2.setSelStart(Text2.Text().length());
    const int y = annoImposta();
    // The lire conversion is offered for the changeover year alone.
    cmdLira[0].setVisible(anno::annoDelCambio(y));
    cmdLira[1].setVisible(anno::annoDelCambio(y));
    if (chkTerreni.Visible()) {
        if (anno::inLire(y)) {
            chkTerreni.setValue(vbUnchecked);
            chkTerreni.setEnabled(false);
        } else {
            chkTerreni.setEnabled(true);
        }
    }
    Label6[CategoriaB].setCaption(QStringLiteral("(x%1)").arg(anno::moltiplicatore(CategoriaB, y)));
}

void MainForm::Text2_LostFocus()
{
    if (Text2.Text().isEmpty())
        Text2.setText(QString::number(annoDiOggi()));
    Label2[5].setCaption(anno::inLire(annoImposta()) ? QStringLiteral("Rendita catastale in lire:")
                                                     : QStringLiteral("Rendita catastale in euro:"));
}

void MainForm::Text8_Change()
{
    if (Text8.Text() == QStringLiteral("12")) {
        Text1.setText(QStringLiteral("6"));
        Text10.setText(QStringLiteral("6"));
        Text1.setEnabled(false);
        Text10.setEnabled(false);
    } else {
        Text1.setEnabled(true);
        Text10.setEnabled(true);
    }
}

void MainForm::Text8_LostFocus()
{
    if (const int mesi = intero(Text8.Text()); mesi < 1 || mesi > 12)
        Text8.setText(QStringLiteral("12"));
    const int mesi = intero(Text8.Text());
    // Months left as they were keep their split: a record of 2 and 6 months stays so when stepped through.
    if (intero(Text1.Text()) + intero(Text10.Text()) == mesi)
        return;
    if (mesi > 5) {
        Text1.setText(QStringLiteral("6"));
        Text10.setText(QString::number(mesi - intero(Text1.Text())));
    } else {
        Text1.setText(Text8.Text());
        Text10.setText(QStringLiteral("0"));
    }
}

namespace
{

// One half-year box changed: the other takes the rest of the months held. A value that would put
// either box below 0 or above 6 is first brought back within reach; the write raises the change
// again, which then fills the other box. Unchanged texts raise nothing, so the exchange ends.
void semestreCambiato(TextBox &cambiato, TextBox &altro, const TextBox &totale)
{
    const int mesi = intero(totale.Text());
    const int valore = intero(cambiato.Text());
    if (mesi >= 0 && mesi <= 12) {
        const int limitato = std::clamp(valore, std::max(0, mesi - 6), std::min(6, mesi));
        if (limitato != valore) {
            cambiato.setText(QString::number(limitato));
            return;
        }
    }
    altro.setText(QString::number(mesi - valore));
}

} // namespace

void MainForm::Text1_Change()
{
    semestreCambiato(Text1, Text10, Text8);
}

void MainForm::Text10_Change()
{
    semestreCambiato(Text10, Text1, Text8);
}

void MainForm::Text9_KeyUp()
{
    if (quotaDaLimitare(Text9.Text())) {
        Text9.setText(QStringLiteral("100"));
        Text9.setSelStart(0);
        Text9.setSelLength(Text9.Text().length());
    }
}

void MainForm::Combo2_LostFocus()
{
    // The municipality-code lookup knows this one town under its name in one word.
    if (Combo2.Text() == QStringLiteral("SAN REMO"))
        Combo2.setText(QStringLiteral("SANREMO"));
}

// ---- Lire conversion, farmland detail, comparison ----------------------------------------------

void MainForm::cmdLira_Click(int Index)
{
    struct Conversione {
        const char *domanda;
        const char *intestazione;
        TextBox *casella;
    };
    const Conversione conversioni[2] = {
        {"Inserire il valore catastale in Lire per convertirlo nel corrispondente valore in Euro:",
         "Valore catastale in Lire", &Text3},
        {"Inserire la detrazione in Lire per convertirla nel corrispondente valore in Euro:",
         "Detrazione abitazione in Lire", &Text7},
    };
    const Conversione &c = conversioni[Index];
    const QString risposta =
        InputBox(QString::fromUtf8(c.domanda), QString::fromUtf8(c.intestazione), QStringLiteral("0"));
    if (risposta.isEmpty() || risposta == QStringLiteral("0"))
        return;
    // Read as lire are written, without decimals: "2,500" may be 2.500 lire or a slip into euro,
    // and either reading would put another amount in the box.
    const std::optional<double> lire = amountOfText(risposta, 0);
    if (!lire || *lire < 0) {
        MsgBox(rifiutoLire(risposta.trimmed()), vbExclamation | vbOKOnly, Titolo);
        return;
    }
    c.casella->setText(formatNumber(anno::inEuro(*lire), u"#,##0.00"));
    c.casella->SetFocus();
}
