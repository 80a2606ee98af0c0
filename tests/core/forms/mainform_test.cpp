/*
 * Drives the ICI calculation window through the simulated desktop of WindowTest. Keys are typed
 * into boxes, buttons are clicked and the focus is moved. Message and input boxes get their
 * answers queued on desktop before the action that shows them. The tests cover the defaults of a
 * new calculation, how property type, tax year and months held change the other boxes, refused
 * input, and the calculation with its instalments and payment buttons. They also cover the archive
 * ici.dat in the program folder, which fills the lists when the window opens and which Command3
 * writes, with setWriteCall able to make disk writes fail.
 */
#include "core/forms/MainForm.h"

#include "core/globals.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "tests/support/files.h"
#include "tests/support/importi.h"
#include "tests/support/incollati.h"
#include "tests/support/window_test.h"
#include "version.h"

#include <QDir>
#include <QFile>

#include <cerrno>

using namespace core;

using namespace platform;

namespace
{

// Fixture whose helpers type as a user would, so each box's key, change and leave handlers run in
// the same order as in use.
class MainFormTest : public WindowTest
{
protected:
    // The window under test. Tests that prepare ici.dat write it before the first call, since the
    // window's lists come from that file.
    MainForm &w() { return form<MainForm>(); }

    // Comes into the box (which selects its text) and types over it.
    void digita(Control &box, const QString &testo)
    {
        // Leaving first makes the focus a fresh entry. The box then selects its text, and the
        // typed text replaces it instead of adding to it.
        if (box.Focused())
            lascia();
        focus(box);
        typeKeys(box, testo);
    }
    // Leaves the box that has the focus, for a control that reacts to nothing.
    void lascia() { focus(w().Command2); }

    // A house of the current year (2026 on the test clock), revalued by 0 %, rate 1 per thousand:
    // the tax is a tenth of the income.
    void casa(const QString &rendita)
    {
        digita(w().Text3, rendita);
        digita(w().Text4, "1");
        digita(w().Text5, "0");
    }

    // The taxpayer typed already: a house in Via Roma 1, Torino, of 1000 income, calculated.
    void casaCalcolata()
    {
        digita(w().Combo3, "Via Roma 1");
        digita(w().Combo2, "Torino");
        casa("1000");
        // Command1 runs the calculation; at 1 per thousand with no revaluation this house's tax
        // comes to 100,00.
        click(w().Command1);
    }

    // Raw bytes of the archive, so separators, CR LF endings and line order are compared exactly.
    QByteArray archivio() const { return fileBytes(programPath("ici.dat")); }
};

// The test clock gives 2026, so the year box shows it, amounts are in euro and the multiplier
// label reads (x140). The results stay blank, and Command3, Command4 and the two payment buttons
// stay disabled until a calculation runs.
TEST_F(MainFormTest, StartsAsAnEmptyCalculationOfTheCurrentYear)
{
    MainForm &m = w();
    EXPECT_EQ(m.Caption(), "Calcola ICI");
    EXPECT_EQ(globals().FormAttivo, 1);
    EXPECT_EQ(m.Text2.Text(), "2026");
    EXPECT_EQ(m.Label2[5].Caption(), "Reddito catastale in euro:");
    EXPECT_EQ(m.Text3.Text(), "0");
    EXPECT_EQ(m.Text4.Text(), "0");
    EXPECT_EQ(m.Text5.Text(), "5");
    EXPECT_EQ(m.Text6.Text(), "0");
    EXPECT_EQ(m.Text8.Text(), "12");
    EXPECT_EQ(m.Text1.Text(), "6");
    EXPECT_EQ(m.Text10.Text(), "6");
    EXPECT_FALSE(m.Text1.Enabled());
    EXPECT_FALSE(m.Text10.Enabled());
    EXPECT_EQ(m.Text9.Text(), "100");
    EXPECT_TRUE(m.Option1[0].Value());
    EXPECT_EQ(m.Check1.Value(), vbUnchecked);
    EXPECT_FALSE(m.Text7.Enabled());
    EXPECT_FALSE(m.txtNum.Enabled());
    EXPECT_FALSE(m.chkTerreni.Visible());
    EXPECT_FALSE(m.cmdLira[0].Visible());
    EXPECT_EQ(m.Label6[5].Caption(), "(x140)");
    for (Label *risultato :
         {&m.Label8, &m.Label10, &m.Label11, &m.Label12, &m.Label13, &m.Label14, &m.Label15, &m.Label18})
        EXPECT_EQ(risultato->Caption(), "");
    EXPECT_TRUE(m.Command1.Enabled());
    EXPECT_TRUE(m.Command2.Enabled());
    for (CommandButton *b : {&m.Command3, &m.Command4, &m.cmdBol, &m.cmdF24})
        EXPECT_FALSE(b->Enabled());
}

// Each row starts from type 0 with the main home ticked and a deduction of 200, then picks type i.
// Only type 0 keeps Check1, Text7 and txtNum enabled, with the deduction reformatted as 200,00;
// every other type unticks the main home and zeroes both boxes. Type 3 shows chkTerreni, puts 0
// and 25 in Text5 and Text6 and switches to the Reddito dominicale label. Type 4 puts 0 in Text5
// and uses the Valore venale label.
TEST_F(MainFormTest, PropertyTypeSetsItsDefaultsAndClearsTheMainHome)
{
    struct Atteso {
        bool principaleAbilitata;
        bool terreniVisibile;
        const char *text5, *text6, *etichetta;
    };
    const Atteso tabella[6] = {
        {true, false, "5", "0", "Reddito catastale in euro:"},
        {false, false, "5", "0", "Reddito catastale in euro:"},
        {false, false, "5", "0", "Reddito catastale in euro:"},
        {false, true, "0", "25", "Reddito dominicale euro:"},
        {false, false, "0", "0", "Valore venale in euro:"},
        {false, false, "5", "0", "Reddito catastale in euro:"},
    };
    MainForm &m = w();
    for (int i : {5, 4, 3, 2, 1, 0}) {
        SCOPED_TRACE(i);
        click(m.Option1[0]);
        click(m.Check1);
        digita(m.Text7, "200");
        click(m.Option1[i]);
        const Atteso &a = tabella[i];
        EXPECT_EQ(m.Check1.Enabled(), a.principaleAbilitata);
        EXPECT_EQ(m.Check1.Value(), a.principaleAbilitata ? vbChecked : vbUnchecked);
        EXPECT_EQ(m.Text7.Enabled(), a.principaleAbilitata);
        EXPECT_EQ(m.Text7.Text(), a.principaleAbilitata ? "200,00" : "0");
        EXPECT_EQ(m.txtNum.Enabled(), a.principaleAbilitata);
        EXPECT_EQ(m.txtNum.Text(), a.principaleAbilitata ? "1" : "0");
        EXPECT_EQ(m.chkTerreni.Visible(), a.terreniVisibile);
        EXPECT_EQ(m.Text5.Text(), a.text5);
        EXPECT_EQ(m.Text6.Text(), a.text6);
        EXPECT_EQ(m.Label2[5].Caption(), a.etichetta);
        click(m.Check1); // unticks the main home again for the next row
    }
}

// chkTerreni is shown for type 3 in any year but enabled only in the euro years. Going back to
// 2001 unticks and disables it.
TEST_F(MainFormTest, FarmlandDirectlyFarmedOnlyFromTheEuroYears)
{
    MainForm &m = w();
    digita(m.Text2, "2001");
    click(m.Option1[3]);
    EXPECT_TRUE(m.chkTerreni.Visible());
    EXPECT_FALSE(m.chkTerreni.Enabled());
    digita(m.Text2, "2011");
    EXPECT_TRUE(m.chkTerreni.Enabled());
    click(m.chkTerreni);
    digita(m.Text2, "2001");
    EXPECT_EQ(m.chkTerreni.Value(), vbUnchecked);
    EXPECT_FALSE(m.chkTerreni.Enabled());
}

TEST_F(MainFormTest, CalculatesWhatTheUserTyped)
{
    MainForm &m = w();
    digita(m.Text2, "2011");
    digita(m.Text3, "1000");
    // The income is formatted while typing, with thousands points and no decimals until the box is
    // left.
    EXPECT_EQ(m.Text3.Text(), "1.000");
    typeKeys(m.Text3, "\r"); // moves on without reaching the amount entry, which would beep
    EXPECT_TRUE(m.Text4.Focused());
    EXPECT_EQ(desktop->beeps, 0);
    EXPECT_EQ(m.Text3.Text(), "1.000,00");
    digita(m.Text4, "7");
    // An income of 1.000 at 7 per thousand gives 735,00 due. The instalments are kept in globals
    // as 367,50 each, while the window shows them rounded to whole euros: 368,00, and the
    // remaining 367,00.
    click(m.Command1);
    EXPECT_EQ(m.Label8.Caption(), "735,00");
    EXPECT_EQ(m.Label10.Caption(), "735,00");
    EXPECT_EQ(m.Label11.Caption(), "0,00");
    EXPECT_EQ(m.Label18.Caption(), "735,00");
    EXPECT_EQ(m.Label12.Caption(), "368,00");
    EXPECT_EQ(m.Label14.Caption(), "367,00");
    EXPECT_EQ(m.Label13.Caption(), "0,00");
    EXPECT_EQ(globals().RataAcconto, "367,50");
    EXPECT_EQ(globals().RataSaldo, "367,50");
    for (CommandButton *b : {&m.Command3, &m.Command4, &m.cmdBol, &m.cmdF24})
        EXPECT_TRUE(b->Enabled());

    // A new calculation empties the results but keeps the instalments for the payment forms.
    click(m.Command2);
    EXPECT_EQ(m.Label8.Caption(), "");
    EXPECT_EQ(m.Label18.Caption(), "");
    for (CommandButton *b : {&m.Command3, &m.Command4, &m.cmdBol, &m.cmdF24})
        EXPECT_FALSE(b->Enabled());
    EXPECT_EQ(globals().RataAcconto, "367,50");
}

// Command3 and Command4 are enabled after any calculation, but cmdBol and cmdF24 need at least
// 1,00 due. 12,00 enables them and 0,50 does not. The 1000 house, whose 100,00 tax the shared
// deduction cancels, leaves 0,00 due.
TEST_F(MainFormTest, PaymentButtonsNeedAnAmountOfAtLeastOneUnit)
{
    struct Caso {
        const char *rendita;
        bool principale;
        const char *dovuto;
        bool pagabile;
    };
    // With a main home of 200,00 shared by 2 owners the deduction equals a tax of 100,00.
    const Caso casi[] = {
        {"120", false, "12,00", true}, {"5", false, "0,50", false}, {"1000", true, "0,00", false}};
    MainForm &m = w();
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.dovuto);
        click(m.Command2);
        casa(c.rendita);
        if (c.principale) {
            click(m.Check1);
            digita(m.txtNum, "2");
            digita(m.Text7, "200");
        }
        click(m.Command1);
        EXPECT_EQ(m.Label18.Caption(), c.dovuto);
        EXPECT_EQ(m.cmdBol.Enabled(), c.pagabile);
        EXPECT_EQ(m.cmdF24.Enabled(), c.pagabile);
        EXPECT_TRUE(m.Command3.Enabled());
        EXPECT_TRUE(m.Command4.Enabled());
    }
}

// An income of 0 is refused only when Command1 runs. An exclamation box titled Fiscoro names the
// missing value, the focus goes to Text3 and no result is shown. Once the main home is ticked, 00
// owners in txtNum is refused the same way.
TEST_F(MainFormTest, RefusedInputIsNamedAndGetsTheFocus)
{
    MainForm &m = w();
    digita(m.Text4, "7");
    digita(m.Text3, "0");
    lascia();
    EXPECT_EQ(m.Text3.Text(), "0,00");
    desktop->expectMsgBox("Devi immettere il valore della rendita catastale!");
    click(m.Command1);
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation);
    EXPECT_EQ(desktop->shownBoxes.back().title, "Fiscoro");
    EXPECT_TRUE(m.Text3.Focused());
    EXPECT_EQ(m.Label8.Caption(), "");

    casa("1000");
    click(m.Check1);
    digita(m.Text7, "200");
    digita(m.txtNum, "00");
    desktop->expectMsgBox("Devi immettere il valore della casella relativa al numero di proprietari che "
                          "risiedono nella prima casa!");
    click(m.Command1);
    EXPECT_TRUE(m.txtNum.Focused());
    EXPECT_EQ(m.Label8.Caption(), "");
}

// A tax of 80,00 against a deduction of 100,00 leaves 20,00 unused. An information box states it
// and the amount goes to the clipboard. Nothing is due, the instalment is 0,00 and the payment
// buttons stay disabled.
TEST_F(MainFormTest, ExcessDeductionGoesToTheClipboardWithANotice)
{
    MainForm &m = w();
    casa("800");
    click(m.Check1);
    digita(m.Text7, "200");
    digita(m.txtNum, "2");
    desktop->expectMsgBox("Eccedenza d'imposta detraibile = 20,00 euro\r\n\r\n"
                          "Ai sensi della Circolare dell'Agenzia delle Entrate n. 114 del 25/5/99\r\n"
                          "tale eccedenza può essere computata sull'imposta dovuta per le pertinenze\r\n"
                          "cui va riservato lo stesso trattamento fiscale dell'abitazione principale.\r\n\r\n"
                          "Tale importo verrà copiato negli appunti e potrà essere incollato\r\n"
                          "nella voce detrazione nel calcolo della pertinenza dell'abitazione.");
    click(m.Command1);
    EXPECT_EQ(desktop->shownBoxes.back().title, "Fiscoro - Eccedenza imposta detraibile");
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbInformation);
    EXPECT_EQ(desktop->clipboard, "20,00");
    EXPECT_EQ(m.Label11.Caption(), "80,00");
    EXPECT_EQ(m.Label18.Caption(), "0");
    EXPECT_EQ(m.Label13.Caption(), "50,00");
    EXPECT_EQ(globals().RataAcconto, "0,00");
    EXPECT_FALSE(m.cmdBol.Enabled());
}

// With 8 months held the first half-year keeps 6, the second gets 2, and Text1 becomes editable.
// Setting the second to 4 moves the first to 4, and a typed 7 is not taken, so Text1 keeps 4. 12
// months restore 6 and 6 with Text1 locked, and months outside 1 to 12 revert to 12 on leaving. 3
// months give 3 and 0, and leaving the second half-year empty of change keeps its 0.
TEST_F(MainFormTest, MonthsOfTheTwoHalfYearsFollowTheMonthsHeld)
{
    MainForm &m = w();
    digita(m.Text8, "8");
    lascia();
    EXPECT_EQ(m.Text1.Text(), "6");
    EXPECT_EQ(m.Text10.Text(), "2");
    EXPECT_TRUE(m.Text1.Enabled());
    digita(m.Text10, "4");
    EXPECT_EQ(m.Text1.Text(), "4");
    digita(m.Text1, "7");
    EXPECT_EQ(m.Text1.Text(), "4");

    digita(m.Text8, "12");
    EXPECT_EQ(m.Text1.Text(), "6");
    EXPECT_EQ(m.Text10.Text(), "6");
    EXPECT_FALSE(m.Text1.Enabled());
    for (const char *fuori : {"0", "13"}) {
        digita(m.Text8, fuori);
        lascia();
        EXPECT_EQ(m.Text8.Text(), "12");
    }

    digita(m.Text8, "3");
    lascia();
    EXPECT_EQ(m.Text1.Text(), "3");
    EXPECT_EQ(m.Text10.Text(), "0");
    focus(m.Text10);
    lascia();
    EXPECT_EQ(m.Text10.Text(), "0");
}

TEST_F(MainFormTest, HalfYearMonthsStayWithinWhatTheYearAllows)
{
    MainForm &m = w();
    digita(m.Text8, "3");
    lascia();
    digita(m.Text1, "5"); // more than the 3 months held: the second half-year cannot go negative
    EXPECT_EQ(m.Text1.Text(), "3");
    EXPECT_EQ(m.Text10.Text(), "0");

    // With 8 months the first half-year can be no less than 2, as the second holds at most 6.
    digita(m.Text8, "8");
    lascia();
    digita(m.Text1, "1"); // 7 months would be left for a half-year of 6
    EXPECT_EQ(m.Text1.Text(), "2");
    EXPECT_EQ(m.Text10.Text(), "6");
}

// Text4 turns a typed point into a comma and ignores letters, and an emptied rate becomes 0 on
// leaving. Text9 caps a share above 100 at 100 and selects it for retyping, keeps 50, and goes
// back to 100 when emptied.
TEST_F(MainFormTest, RateAndShareBoxes)
{
    MainForm &m = w();
    digita(m.Text4, "6.5x");
    EXPECT_EQ(m.Text4.Text(), "6,5");
    digita(m.Text4, "\b");
    lascia();
    EXPECT_EQ(m.Text4.Text(), "0");

    digita(m.Text9, "150");
    EXPECT_EQ(m.Text9.Text(), "100");
    EXPECT_EQ(m.Text9.SelLength(), 3);
    digita(m.Text9, "50");
    lascia();
    EXPECT_EQ(m.Text9.Text(), "50");
    digita(m.Text9, "\b");
    lascia();
    EXPECT_EQ(m.Text9.Text(), "100");
}

// The lire buttons appear only for 2002, and 2001 to 2003 all use the (x100) label. A lire year
// shows the income without decimals and a euro year shows two. An emptied year returns to the
// current 2026 with the euro captions.
TEST_F(MainFormTest, TaxYearSwitchesBetweenLireAndEuro)
{
    MainForm &m = w();
    for (const char *anno : {"2001", "2002", "2003"}) {
        digita(m.Text2, anno);
        const bool cambio = QString(anno) == "2002";
        EXPECT_EQ(m.cmdLira[0].Visible(), cambio) << anno;
        EXPECT_EQ(m.cmdLira[1].Visible(), cambio) << anno;
        EXPECT_EQ(m.Label6[5].Caption(), "(x100)");
    }

    digita(m.Text2, "2001");
    digita(m.Text3, "1234");
    lascia();
    EXPECT_EQ(m.Text3.Text(), "1.234");
    EXPECT_EQ(m.Label2[5].Caption(), "Rendita catastale in lire:");
    digita(m.Text2, "2010");
    digita(m.Text3, "1234");
    lascia();
    EXPECT_EQ(m.Text3.Text(), "1.234,00");

    digita(m.Text2, "\b");
    lascia();
    EXPECT_EQ(m.Text2.Text(), "2026");
    EXPECT_EQ(m.Label2[5].Caption(), "Rendita catastale in euro:");
    EXPECT_EQ(m.Label6[5].Caption(), "(x140)");
}

// 1.000.000 lire become 516,46 euro in Text3, which then takes the focus. A cancelled box, with
// empty text, changes nothing. Text that is not a number is refused with the message from
// importi::rifiutoLire, and Text3 keeps its value. With the main home ticked, the second button
// turns 200.000 lire of deduction into 103,29.
TEST_F(MainFormTest, LireConversionOfTheChangeoverYear)
{
    MainForm &m = w();
    digita(m.Text2, "2002");
    const QString domanda =
        "Inserire il valore catastale in Lire per convertirlo nel corrispondente valore in Euro:";
    desktop->expectInputBox(domanda, "1.000.000");
    click(m.cmdLira[0]);
    EXPECT_EQ(m.Text3.Text(), "516,46");
    EXPECT_TRUE(m.Text3.Focused());

    desktop->expectInputBox(domanda, ""); // Cancel
    click(m.cmdLira[0]);
    desktop->expectInputBox(domanda, "mille");
    desktop->expectMsgBox(importi::rifiutoLire(QStringLiteral("mille")));
    click(m.cmdLira[0]);
    EXPECT_EQ(m.Text3.Text(), "516,46");

    click(m.Check1);
    desktop->expectInputBox(
        "Inserire la detrazione in Lire per convertirla nel corrispondente valore in Euro:", "200.000");
    click(m.cmdLira[1]);
    EXPECT_EQ(m.Text7.Text(), "103,29");
}

TEST_F(MainFormTest, NamesRefuseTheArchiveSeparators)
{
    MainForm &m = w();
    // Semicolons and commas are dropped as typed: the archive separates its fields with ; and its
    // old layout with ,.
    digita(m.Combo1, "Rossi; Mario,");
    EXPECT_EQ(m.Combo1.Text(), "Rossi Mario");
    digita(m.Combo2, "Roma;");
    EXPECT_EQ(m.Combo2.Text(), "Roma");
}

TEST_F(MainFormTest, MainHomeEnablesItsDeductionAndOwners)
{
    MainForm &m = w();
    click(m.Check1);
    // The 1 put in txtNum is selected, so the typed 3 replaces it while the letter a is ignored.
    EXPECT_EQ(m.txtNum.Text(), "1");
    EXPECT_TRUE(m.txtNum.Focused());
    EXPECT_TRUE(m.Text7.Enabled());
    typeKeys(m.txtNum, "a3");
    EXPECT_EQ(m.txtNum.Text(), "3");
    digita(m.Text7, "200");
    click(m.Check1);
    EXPECT_EQ(m.Text7.Text(), "0");
    EXPECT_EQ(m.txtNum.Text(), "0");
    EXPECT_FALSE(m.txtNum.Enabled());
}

// Answering No archives nothing and creates no file. Answering Yes without a taxpayer name brings
// a request for it and moves the focus to Combo1. With everything typed the record is appended as
// one CR LF line, and List1 gains it. The rate is written with a point, 6.5, and 1.000 at 6,5 per
// thousand gives 650,00, split 325,00 and 325,00.
TEST_F(MainFormTest, ArchivesAppendsAndReplacesAfterConfirmation)
{
    MainForm &m = w();
    desktop->expectMsgBox("Vuoi archiviare questi dati?", vbNo);
    casa("1000");
    click(m.Command1);
    click(m.Command3);
    EXPECT_FALSE(QFile::exists(programPath("ici.dat"))) << "nothing archived";

    desktop->expectMsgBox("Vuoi archiviare questi dati?", vbYes);
    desktop->expectMsgBox("Devi immettere il nome del contribuente.");
    click(m.Command3);
    EXPECT_TRUE(m.Combo1.Focused());

    digita(m.Combo1, "Rossi Mario");
    digita(m.Combo3, "Via Roma 1");
    digita(m.Combo2, "Torino");
    digita(m.Text4, "6,5");
    click(m.Command1);
    desktop->expectMsgBox("Vuoi archiviare questi dati?", vbYes);
    desktop->expectMsgBox("Dati archiviati!");
    click(m.Command3);
    const QByteArray riga = "Rossi Mario;Via Roma 1;Torino;2026;1.000,00;6.5;0;0;0;12;6;6;100;0;0;"
                            "650,00;650,00;0,00;325,00;0,00;325,00;0,00;0\r\n";
    EXPECT_EQ(archivio(), riga);
    ASSERT_EQ(m.List1.ListCount(), 1);

    // The same property again: replaced once the user agrees, still one line.
    desktop->expectMsgBox("Vuoi archiviare questi dati?", vbYes);
    desktop->expectMsgBox("Questo immobile è già presente nell'archivio.\r\nVuoi sovrascriverlo?", vbYes);
    desktop->expectMsgBox("Dati archiviati!");
    click(m.Command3);
    EXPECT_EQ(archivio(), riga);
    EXPECT_EQ(m.List1.ListCount(), 1);

    // Another year asks first; No leaves everything as it was.
    digita(m.Text2, "2025");
    click(m.Command1);
    desktop->expectMsgBox("Vuoi archiviare questi dati?", vbYes);
    desktop->expectMsgBox("L'anno indicato non è quello corrente, proseguo?", vbNo);
    click(m.Command3);
    EXPECT_TRUE(m.Text2.Focused());
    EXPECT_EQ(archivio(), riga);
}

// After Rossi Mario is archived, a Verdi Anna record is appended without its line end. Archiving
// Rossi again with overwrite keeps Verdi's line first, now ended by CR LF, and writes the new
// Rossi line after it. List1 is reloaded to match the file.
TEST_F(MainFormTest, ArchivingKeepsEveryRecordOfTheFileAsItIsNow)
{
    MainForm &m = w();
    digita(m.Combo1, "Rossi Mario");
    casaCalcolata();
    desktop->expectMsgBox("Vuoi archiviare questi dati?", vbYes);
    desktop->expectMsgBox("Dati archiviati!");
    click(m.Command3);
    const QByteArray rossi = archivio();

    // Meanwhile the file gains a record that ends without its CR LF (another copy, a hand edit).
    const QByteArray altro =
        "Verdi Anna;Via Po 2;Milano;2026;500,00;7;5;0;0;12;6;6;100;0;0;367,50;367,50;0,00;"
        "183,75;0,00;183,75;0,00;0";
    {
        QFile f(programPath("ici.dat"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(altro);
    }
    desktop->expectMsgBox("Vuoi archiviare questi dati?", vbYes);
    desktop->expectMsgBox("Questo immobile è già presente nell'archivio.\r\nVuoi sovrascriverlo?", vbYes);
    desktop->expectMsgBox("Dati archiviati!");
    click(m.Command3);
    EXPECT_EQ(archivio(), altro + "\r\n" + rossi);
    ASSERT_EQ(m.List1.ListCount(), 2);
    EXPECT_EQ(m.List1.List(0).toLatin1(), altro) << "the window's copy follows the file";

    // A disk that fills up while the record is written: the cause is named, the file stays whole.
    struct FullDisk {
        FullDisk()
        {
            setWriteCall([](int, const void *, size_t) -> ssize_t { return errno = ENOSPC, -1; });
        }
        ~FullDisk() { setWriteCall(nullptr); }
    } full;
    // A new name, so no overwrite question comes before the failure. The box names the file and
    // the cause, and neither the file nor List1 changes.
    digita(m.Combo1, "Neri Carla");
    desktop->expectMsgBox("Vuoi archiviare questi dati?", vbYes);
    desktop->expectMsgBox("Impossibile archiviare i dati:\r\n" + programPath("ici.dat") +
                          ": spazio insufficiente sul disco");
    click(m.Command3);
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation | vbOKOnly);
    EXPECT_EQ(archivio(), altro + "\r\n" + rossi);
    EXPECT_EQ(m.List1.ListCount(), 2);
}

TEST_F(MainFormTest, ListsComeFromTheArchive)
{
    // Two records with different names and cities but the same address. Combo1 and Combo2 get two
    // entries each and Combo3 a single one, with Verdi Anna second in Combo1.
    QFile f(programPath("ici.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "Bianchi Luca;Via Po 2;Torino;2025;1.000,00;7;5;0;0;12;6;6;100;0;0;735,00;735,00;0,00;367,50;0,00;"
        "367,50;0,00;0\r\n"
        "Verdi Anna;Via Po 2;Milano;2025;500,00;7;5;0;0;12;6;6;100;0;0;367,50;367,50;0,00;183,75;0,00;"
        "183,75;0,00;0\r\n");
    f.close();
    MainForm &m = w();
    ASSERT_EQ(m.List1.ListCount(), 2);
    ASSERT_EQ(m.Combo1.ListCount(), 2);
    EXPECT_EQ(m.Combo1.List(1), "Verdi Anna");
    EXPECT_EQ(m.Combo3.ListCount(), 1);
    EXPECT_EQ(m.Combo2.ListCount(), 2);

    // Type-ahead from the archived names; a record being loaded keeps its text as written.
    digita(m.Combo1, "ver");
    EXPECT_EQ(m.Combo1.Text(), "Verdi Anna");
    globals().InCaricamento = true;
    m.Combo1.setText("Ver");
    globals().InCaricamento = false;
    EXPECT_EQ(m.Combo1.Text(), "Ver");
}

TEST_F(MainFormTest, LoadingUpgradesAnArchiveOfTheOldLayoutFirst)
{
    // This archive uses the old comma-separated layout and is read when the window opens, so both
    // answers are queued before w(). The first box shown is the Yes/No upgrade question titled
    // with the version. After Yes the records are rewritten with semicolons, keeping 1.000 as
    // written, and the old file stays as iciold.dat.
    QFile f(programPath("ici.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Bianchi Luca,Via Po 2,Torino,2005,1.000,7,5,0,0,12,6,6,100,0,0,735,735,0,367,0,367,0,0\r\n");
    f.close();
    const QString domanda = "Fiscoro " FISCORO_VERSION "\r\n\r\n"
                            "I dati dell'archivio verranno aggiornati alla presente versione.\r"
                            "Tali dati non saranno nè alterati nè modificati.\r\r"
                            "Verrà creato un file di backup ICIOLD.DAT nella stessa\r"
                            "cartella dell'applicazione, contenente i vecchi dati.\r\n\r\n"
                            "Buon lavoro.";
    desktop->expectMsgBox(domanda, vbYes);
    desktop->expectMsgBox("Aggiornamento dati archivio completato.");
    MainForm &m = w();
    EXPECT_EQ(desktop->shownBoxes.front().title, "Fiscoro " FISCORO_VERSION);
    EXPECT_EQ(desktop->shownBoxes.front().buttons, vbQuestion | vbYesNo);
    ASSERT_EQ(m.List1.ListCount(), 1);
    EXPECT_TRUE(m.List1.List(0).startsWith("Bianchi Luca;Via Po 2;Torino;2005;1.000;7;"));
    EXPECT_EQ(m.Combo2.List(0), "Torino");
    EXPECT_TRUE(QFile::exists(programPath("iciold.dat")));
}

TEST_F(MainFormTest, DirectlyFarmedLandShowsItsDetailButton)
{
    // Ticking chkTerreni for farmland makes the result 187,13, with 93,57 as the first instalment.
    // It also shows cmdTerreni and narrows Label8 from 2310 to 1800. Unticking and calculating
    // again hides the button and restores the width.
    MainForm &m = w();
    click(m.Option1[3]);
    click(m.chkTerreni);
    digita(m.Text3, "1000");
    digita(m.Text4, "7");
    click(m.Command1);
    EXPECT_EQ(m.Label8.Caption(), "187,13");
    EXPECT_EQ(globals().RataAcconto, "93,57");
    EXPECT_TRUE(m.cmdTerreni.Visible());
    EXPECT_EQ(m.Label8.Width(), 1800);

    click(m.chkTerreni);
    click(m.Command1);
    EXPECT_FALSE(m.cmdTerreni.Visible());
    EXPECT_EQ(m.Label8.Width(), 2310);
}

} // namespace

// A failure to archive in a program folder with a long path names the archive in a box that fits.
TEST_F(MainFormTest, AFailureToArchiveSaysSoInABoxThatFits)
{
    const QString programma = programPath(PercorsoLungo);
    ASSERT_TRUE(QDir().mkpath(programma));
    // setProgramFolder moves the archive into the long folder, so the error message carries its
    // full path.
    setProgramFolder(programma);
    MainForm &m = w();
    digita(m.Combo1, "Rossi Mario");
    casaCalcolata();
    // The failing write hook is set by hand here and cleared by the call after the click.
    setWriteCall([](int, const void *, size_t) -> ssize_t { return errno = ENOSPC, -1; });
    desktop->expectMsgBox("Vuoi archiviare questi dati?", vbYes);
    desktop->expectMsgBox("Impossibile archiviare i dati:\r\n" + QDir(programma).filePath("ici.dat") +
                          ": spazio insufficiente sul disco");
    click(m.Command3);
    setWriteCall(nullptr);
}

// A taxpayer pasted longer than the box takes stops at its limit with a beep; the record archived
// stays a line that the lists read back whole.
TEST_F(MainFormTest, ALongPastedNameIsRefusedAndOneAtTheLimitReadsBackWhole)
{
    // A paste longer than MaxLength is refused whole, with the message rifiutoTroppoLungo builds,
    // and Combo1 stays empty. Cut to the limit, the same paste is taken. The archived file then
    // stays under platform::LongestLine, and after Command2 the list of Combo1 holds the full name
    // read back.
    MainForm &m = w();
    desktop->clipboard = QString(17000, u'R');
    focus(m.Combo1);
    desktop->expectMsgBox(rifiutoTroppoLungo(m.Combo1, desktop->clipboard, m.Combo1.MaxLength()));
    pressKey(m.Combo1, 'V', vbCtrlMask);
    EXPECT_EQ(m.Combo1.Text(), QString());
    desktop->clipboard.truncate(m.Combo1.MaxLength());
    pressKey(m.Combo1, 'V', vbCtrlMask);
    EXPECT_EQ(m.Combo1.Text(), QString(m.Combo1.MaxLength(), u'R'));
    casaCalcolata();
    desktop->expectMsgBox("Vuoi archiviare questi dati?", vbYes);
    desktop->expectMsgBox("Dati archiviati!");
    click(m.Command3);
    EXPECT_LT(archivio().size(), platform::LongestLine);
    click(m.Command2);
    ASSERT_EQ(m.Combo1.ListCount(), 1);
    EXPECT_EQ(m.Combo1.List(0), QString(m.Combo1.MaxLength(), u'R'));
}
