#include <functional>
#include <gtest/gtest.h>

#include "archives/forms/Catasto.h"
#include "core/forms/MainForm.h"
#include "core/globals.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmF24.h"
#include "tests/support/incollati.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

class CaselleTesto : public WindowTest
{
protected:
    template <class F> F &mostra()
    {
        F &f = form<F>();
        f.Show();
        return f;
    }
};

// A box of names, addresses or places reached by Tab, its whole text selected: a click places the
// caret where it lands, as on every desktop, and what is typed next goes in there; Ctrl+Z takes the
// typing back, and "Annulla" in the box's menu takes back a text typed over the old one.
TEST_F(CaselleTesto, AClickAfterTabPlacesTheCaretAndAnUndoBringsTheTextBack)
{
    struct Riga {
        const char *nome;
        // Opens the window and gives the box and its neighbour in the keyboard order.
        std::function<std::pair<Control *, Control *>()> apri;
        bool indietro; // reached by Shift+Tab from the neighbour after it, not by Tab
        const char *prima;
        int clic; // the place clicked
        const char *digitato;
        const char *dopo;
    };
    const Riga righe[] = {
        {"bollettino, indirizzo",
         [this] {
             frmBollettino &b = mostra<frmBollettino>();
             typeInto(b.txtNome, QStringLiteral("ANNA"));
             return std::pair<Control *, Control *>(&b.txtIndirizzo, &b.txtNome);
         },
         false, "VIA ROMA 3", 10, " INT 4", "VIA ROMA 3 INT 4"},
        {"F24, nome",
         [this] {
             frmF24 &f = mostra<frmF24>();
             return std::pair<Control *, Control *>(&f.txtNome, &f.txtCognome);
         },
         false, "MARO", 3, "I", "MARIO"},
        {"scheda catastale, ubicazione",
         [this] {
             core::globals().ModoCatasto = 1;
             Catasto &c = mostra<Catasto>();
             return std::pair<Control *, Control *>(&c.txtUbicazione, &c.txtComune);
         },
         false, "VIA ROMA 3", 10, " INT 4", "VIA ROMA 3 INT 4"},
        {"calcolo, contribuente",
         [] {
             MainForm &m = form<MainForm>();
             return std::pair<Control *, Control *>(&m.Combo1, &m.Combo3);
         },
         true, "ROSSI", 5, " MARIO", "ROSSI MARIO"},
        {"calcolo, indirizzo",
         [] {
             MainForm &m = form<MainForm>();
             return std::pair<Control *, Control *>(&m.Combo3, &m.Combo1);
         },
         false, "VIA ROMA 3", 10, " INT 4", "VIA ROMA 3 INT 4"},
    };
    for (const Riga &r : righe) {
        const auto caselle = r.apri();
        Control *const casella = caselle.first, *const vicina = caselle.second;
        auto &testo = dynamic_cast<TextEditing &>(*casella);
        const QString prima = QString::fromUtf8(r.prima), dopo = QString::fromUtf8(r.dopo);
        typeInto(*casella, prima);
        const auto raggiungi = [&] {
            clickText(*vicina);
            pressKey(*vicina, vbKeyTab, r.indietro ? vbShiftMask : 0);
        };
        raggiungi();
        ASSERT_EQ(testo.SelLength(), prima.size()) << r.nome << ": the whole text selected";
        clickTextAt(*casella, r.clic);
        EXPECT_EQ(testo.SelLength(), 0) << r.nome;
        EXPECT_EQ(testo.SelStart(), r.clic) << r.nome;
        typeKeys(*casella, QString::fromUtf8(r.digitato));
        EXPECT_EQ(testo.Text(), dopo) << r.nome;

        pressKey(*casella, 'Z', vbCtrlMask);
        EXPECT_EQ(testo.Text(), prima) << r.nome << ": Ctrl+Z takes back what was typed, whole";
        pressKey(*casella, 'Y', vbCtrlMask);
        EXPECT_EQ(testo.Text(), dopo) << r.nome << ": Ctrl+Y brings it back";

        // Typed over, as the old build did at the click.
        raggiungi();
        typeKeys(*casella, QStringLiteral("X"));
        ASSERT_EQ(testo.Text(), QStringLiteral("X")) << r.nome;
        desktop->expectPopupMenu({"Annulla", "Seleziona tutto"}, 0);
        openEditMenu(*casella);
        EXPECT_EQ(testo.Text(), dopo) << r.nome << ": \"Annulla\" brings back the text typed over";
        EXPECT_EQ(testo.SelLength(), dopo.size()) << r.nome << ": selected, as it was";
        desktop->verifyAllUsed();
    }
}

// An amount box keeps the whole amount selected through the first click after Tab, so that the
// amount typed next replaces it; an undo brings back the amount, and never a text the box refuses.
TEST_F(CaselleTesto, AnAmountBoxKeepsItsSelectionThroughTheFirstClickAndAnUndoBringsTheAmountBack)
{
    MainForm &m = form<MainForm>();
    typeInto(m.Text3, QStringLiteral("1234,56\t"));
    ASSERT_EQ(m.Text3.Text(), QStringLiteral("1.234,56"));
    pressKey(m.Text4, vbKeyTab, vbShiftMask);
    ASSERT_TRUE(m.Text3.Focused());
    clickTextAt(m.Text3, 8);
    EXPECT_EQ(m.Text3.SelLength(), 8) << "the first click keeps the amount selected";
    typeKeys(m.Text3, QStringLiteral("\b"));
    EXPECT_EQ(m.Text3.Text(), QStringLiteral("0"));
    pressKey(m.Text3, 'Z', vbCtrlMask);
    EXPECT_EQ(m.Text3.Text(), QStringLiteral("1.234,56"));
    EXPECT_EQ(m.Text3.SelLength(), 8);

    typeKeys(m.Text3, QStringLiteral("99"));
    ASSERT_EQ(m.Text3.Text(), QStringLiteral("99"));
    desktop->expectPopupMenu({"Annulla", "Seleziona tutto"}, 0);
    openEditMenu(m.Text3);
    EXPECT_EQ(m.Text3.Text(), QStringLiteral("1.234,56"));

    // A text the box refuses (written here by code, as a paste of the old build could leave it) is
    // passed over; the write ended the history, so nothing older comes back either.
    m.Text3.setText(QStringLiteral("1,2,3"));
    m.Text3.selectAll();
    typeKeys(m.Text3, QStringLiteral("5"));
    ASSERT_EQ(m.Text3.Text(), QStringLiteral("5"));
    pressKey(m.Text3, 'Z', vbCtrlMask);
    EXPECT_EQ(m.Text3.Text(), QStringLiteral("5"));
    EXPECT_EQ(desktop->beeps, 1);
}

// The program's own rewrite of a value as the box is left (1000 written 1.000,00, a slip's 907
// written 907,00) is no change of its own: an undo goes back to the value before the typing, and a
// redo brings the value back also after the box was left again.
TEST_F(CaselleTesto, ARewriteOnLeavingIsNoChangeOfItsOwn)
{
    MainForm &m = form<MainForm>();
    frmBollettino &b = mostra<frmBollettino>();
    const struct {
        TextBox *box;
        Control *dopo;
        const char *prima, *riscritto;
    } righe[] = {
        {&m.Text3, &m.Text4, "0", "1.000,00"},
        {&b.txtTotale, &b.txtAgricoli, "", "1000,00"},
    };
    for (const auto &r : righe) {
        const auto torna = [&] {
            pressKey(*r.box, vbKeyTab);
            pressKey(*r.dopo, vbKeyTab, vbShiftMask);
        };
        typeInto(*r.box, QStringLiteral("1000"));
        torna();
        ASSERT_EQ(r.box->Text(), QString::fromUtf8(r.riscritto));
        pressKey(*r.box, 'Z', vbCtrlMask);
        EXPECT_EQ(r.box->Text(), QString::fromUtf8(r.prima));
        torna();
        pressKey(*r.box, 'Y', vbCtrlMask);
        EXPECT_EQ(r.box->Text(), QString::fromUtf8(r.riscritto));
    }
    EXPECT_EQ(desktop->beeps, 0);
}

// A paste that a box cannot take whole goes in not at all, whichever way it comes (Ctrl+V,
// Shift+Insert, the middle button, a drop, the menu): a message names what the box cannot take, the
// letters the archives cannot hold or the characters the box's rule refuses, and the box keeps its
// text. Nothing is dropped in silence.
TEST_F(CaselleTesto, APasteTheBoxCannotTakeWholeIsRefusedWithWhatItCannotTake)
{
    frmBollettino &b = mostra<frmBollettino>();
    core::globals().ModoCatasto = 1;
    Catasto &c = mostra<Catasto>();
    const struct {
        TextBox *box;
        const char *prima, *incollato, *messaggio;
    } righe[] = {
        {&b.txtCognome, "ROSSI", "ŁÓDŹ ĘĆ",
         "Il testo non è stato inserito nella casella \"Cognome\":\r\n\r\n- i caratteri \"Ł\", "
         "\"Ź\", "
         "\"Ę\" e \"Ć\" non si possono conservare negli archivi del programma."},
        {&c.Text1[0], "34", "ab12;x",
         "Il testo non è stato inserito nella casella \"Partita\":\r\n\r\n- la casella non accetta "
         "i "
         "caratteri \"a\", \"b\", \";\" e \"x\"."},
    };
    for (const auto &r : righe) {
        for (int modo = 0; modo < ModiDiIncollare; ++modo) {
            r.box->setText(QString::fromUtf8(r.prima));
            focus(*r.box);
            r.box->selectAll();
            desktop->expectMsgBox(QString::fromUtf8(r.messaggio));
            incolla(*desktop, *r.box, QString::fromUtf8(r.incollato), modo);
            EXPECT_EQ(r.box->Text(), QString::fromUtf8(r.prima)) << r.incollato << " way " << modo;
        }
    }
    EXPECT_EQ(desktop->beeps, 0);
}

// A text pasted, dropped, put in by the middle button or by an input method goes in where the caret
// stands, over the selection, as one edit: a box whose Change puts the caret at the end of its text
// (the year, a box in capitals) sees the whole text once, and does not scatter it, as typed key by key
// ("2026" with "02" selected and 01 pasted gave 2061). The mouse puts it where it lands.
TEST_F(CaselleTesto, APasteGoesInAtTheCaretAsOneEdit)
{
    MainForm &m = form<MainForm>();
    frmBollettino &b = mostra<frmBollettino>();
    core::globals().ModoCatasto = 1;
    Catasto &c = mostra<Catasto>();
    const struct {
        const char *nome;
        TextBox *box;
        const char *prima;
        int inizio, lunghezza; // the selection, or the caret where nothing is selected
        const char *incollato, *dopo;
    } righe[] = {
        {"anno d'imposta", &m.Text2, "2026", 1, 2, "01", "2016"},
        {"comune di ubicazione", &b.txtComune, "ASTI", 0, 0, "xy", "XYASTI"},
        {"foglio", &c.Text1[2], "12", 0, 0, "ab", "AB12"},
        {"codice fiscale", &b.txtCF, "RSSMRA70A01H501S", 6, 5, "85c55", "RSSMRA85C55H501S"},
    };
    for (const auto &r : righe) {
        QStringList visti;
        const std::function<void()> cambio = r.box->onChange;
        r.box->onChange = [&visti, &r, cambio] {
            visti << r.box->Text();
            if (cambio)
                cambio();
        };
        for (int modo = 0; modo < ModiDiIncollare; ++modo) {
            // The mouse puts the text where it lands: at the caret, the selection gone beforehand.
            const bool mouse = modo == 2 || modo == 3;
            const QString prima = QString::fromUtf8(r.prima);
            r.box->setText(mouse ? prima.left(r.inizio) + prima.mid(r.inizio + r.lunghezza) : prima);
            focus(*r.box);
            r.box->setSelStart(r.inizio);
            r.box->setSelLength(mouse ? 0 : r.lunghezza);
            visti.clear();
            incolla(*desktop, *r.box, QString::fromUtf8(r.incollato), modo, r.inizio);
            EXPECT_EQ(r.box->Text(), QString::fromUtf8(r.dopo)) << r.nome << ", way " << modo;
            EXPECT_EQ(visti, QStringList{QString::fromUtf8(r.dopo)}) << r.nome << ", way " << modo;
        }
        r.box->onChange = cambio;
    }
    EXPECT_EQ(desktop->beeps, 0);
}

// A value pasted into a box of one value with blanks or line breaks around it, as a copy from a page
// or a table gives it, goes in without them, whichever way it comes, as an amount or a date does.
TEST_F(CaselleTesto, BlanksAndLineBreaksAroundAPastedValueAreDropped)
{
    MainForm &m = form<MainForm>();
    frmBollettino &b = mostra<frmBollettino>();
    frmF24 &f = mostra<frmF24>();
    core::globals().ModoCatasto = 1;
    Catasto &c = mostra<Catasto>();
    const struct {
        TextBox *box;
        const char *incollato, *dopo;
    } righe[] = {
        {&f.txtAnno, "2011 ", "2011"},        {&b.txtCAP, "00100 ", "00100"},
        {&b.txtCC, "12345678 ", "12345678"},  {&b.txtCF, "RSSMRA70A01H501S ", "RSSMRA70A01H501S"},
        {&f.txtTributo, " 3904\r\n", "3904"}, {&f.txtProvincia, "\tmi ", "MI"},
        {&m.Text2, "\r\n2011\n", "2011"},     {&c.Text1[2], " 12 ", "12"},
    };
    for (const auto &r : righe) {
        for (int modo = 0; modo < ModiDiIncollare; ++modo) {
            r.box->setText(QString());
            focus(*r.box);
            incolla(*desktop, *r.box, QString::fromUtf8(r.incollato), modo);
            EXPECT_EQ(r.box->Text(), QString::fromUtf8(r.dopo)) << r.incollato << " way " << modo;
        }
    }
    EXPECT_EQ(desktop->beeps, 0);
}

} // namespace
