/*
 * Drives the register window (Immobili), opened with the main frame's button 4, over icicat.dat.
 * It lists an owner's properties, enables the row buttons, deletes records, opens the record
 * window in each mode and loads a property into the calculation window (MainForm). RegistroWindow
 * adds two helpers. eliminaTutto flushes deferred deletions so that a closed window is really
 * gone. pulsantiDiRiga checks that button 0 stays on while buttons 1 to 4 follow whether a row is
 * chosen. Results are read from the file bytes, the lists, globals() and MainForm's boxes.
 */
#include <QCoreApplication>
#include <QFontInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/calcolo.h"
#include "core/forms/MainForm.h"
#include "tests/archives/forms/catasto_fixture.h"
#include "tests/support/fit.h"

using namespace core;
using namespace platform;

namespace
{

class RegistroWindow : public RegistroCatastale
{
protected:
    void eliminaTutto() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void pulsantiDiRiga(Immobili &w, bool abilitati)
    {
        EXPECT_TRUE(w.Command1[0].Enabled());
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(w.Command1[i].Enabled(), abilitati) << "button " << i;
    }
};

} // namespace

TEST_F(RegistroWindow, WithoutAFileItOpensEmptyAndTheFirstSaveCreatesTheFile)
{
    Immobili &w = apri();
    // FormAttivo follows the window in front: it is 4 here and becomes 1 once the calculation
    // window takes over.
    EXPECT_EQ(globals().FormAttivo, 4);
    ASSERT_NE(w.subWindow(), nullptr) << "inside the main frame";
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.Caption(), "Dati catastali");
    EXPECT_EQ(w.cboUtente.ListCount(), 0);
    EXPECT_EQ(w.lstCatasto.ListCount(), 0);
    pulsantiDiRiga(w, false);
    EXPECT_TRUE(desktop->shownBoxes.empty()) << "a missing file is no error";

    desktop->expectModal<Catasto>([&](Catasto &c) {
        EXPECT_EQ(c.txtNome.ListCount(), 0);
        typeInto(c.txtNome, "ROSSI MARIO\r");
        typeKeys(c.txtComune, "MILANO\r");
        typeKeys(c.txtUbicazione, "VIA PO 2");
        typeInto(c.txtRendita, "500");
        desktop->expectMsgBox("Vuoi archiviare questi dati catastali?", vbYes);
        desktop->expectMsgBox("Dati catastali archiviati!");
        click(c.Command2);
    });
    click(w.Command1[0]);
    // Button 0 sets ModoCatasto to 1. A double click leaves it at 0, and Alt+M leaves it at 2.
    EXPECT_EQ(globals().ModoCatasto, 1);
    // Only the income was typed, so the line has type 0, ten empty references, the income to the
    // cent, and empty RA, RD and notes.
    EXPECT_EQ(contenuto(), "ROSSI MARIO;MILANO;VIA PO 2;0;;;;;;;;;;;500,00;;;\r\n");
    // The register reloaded: the new owner is offered, none was chosen before, so none is now.
    EXPECT_EQ(w.cboUtente.texts(), QStringList{"ROSSI MARIO"});
    EXPECT_EQ(w.cboUtente.Text(), "");
    EXPECT_EQ(w.lstCatasto.ListCount(), 0);
    pulsantiDiRiga(w, false);
}

TEST_F(RegistroWindow, AnOwnersPropertiesAreListedBuildingsFirstThenLandThenPlots)
{
    copiaOriginale();
    Immobili &w = apri();
    EXPECT_EQ(w.cboUtente.texts(),
              (QStringList{"BIANCHI LUCA", "Bianchi Luca", "ROSSI MARIO", "VERDI ANNA"}));
    // List1 has one entry for each line of the file, six in all, while lstCatasto shows only the
    // chosen owner's properties.
    EXPECT_EQ(w.List1.ListCount(), 6);

    scegli(w, "BIANCHI LUCA");
    ASSERT_EQ(w.lstCatasto.ListCount(), 3);
    // A row is the municipality in 12 columns, so "SAN GIOVANNI IN PERSICETO" is cut to "SAN
    // GIOVANNI". Then come five blanks, the location padded to 25, five blanks, the income
    // right-aligned in 9, five blanks and a last column.
    const QString tra(5, u' ');
    EXPECT_EQ(w.lstCatasto.List(0), "ROMA" + QString(8, u' ') + tra + "VIA ROMA 1" + QString(15, u' ') + tra +
                                        " 1.234,56" + tra + "    ---");
    EXPECT_TRUE(w.lstCatasto.List(1).startsWith("SAN GIOVANNI" + tra + "PODERE LE QUERCE"));
    EXPECT_TRUE(w.lstCatasto.List(2).startsWith("ROMA" + QString(8, u' ') + tra + "LOTTO VIA APPIA"));
    // ItemData keeps each row's line in the file: the building is 2, the land 3 and the plot 1, so
    // the list order differs from the file order.
    EXPECT_EQ(w.lstCatasto.ItemData(0), 2);
    EXPECT_EQ(w.lstCatasto.ItemData(1), 3);
    EXPECT_EQ(w.lstCatasto.ItemData(2), 1);
    EXPECT_TRUE(QFontInfo(w.lstCatasto.view()->font()).fixedPitch()) << "the columns line up";
    pulsantiDiRiga(w, false);
    // Clicking a row turns the row buttons on.
    clickItem(w.lstCatasto, 1);
    pulsantiDiRiga(w, true);

    // The same name in other letters is another owner; a record of no known type is listed nowhere.
    scegli(w, "Bianchi Luca");
    ASSERT_EQ(w.lstCatasto.ListCount(), 1);
    EXPECT_TRUE(w.lstCatasto.List(0).startsWith("MILANO"));
    // Choosing another owner clears the chosen row, so the buttons turn off.
    pulsantiDiRiga(w, false);
    scegli(w, "VERDI ANNA");
    EXPECT_EQ(w.lstCatasto.ListCount(), 0);

    // A double click on a row shows its record.
    scegli(w, "ROSSI MARIO");
    desktop->expectModal<Catasto>([&](Catasto &c) {
        EXPECT_EQ(c.txtUbicazione.Text(), "VIA SANT'ANTONIO 3");
        click(c.Command1);
    });
    dblClickItem(w.lstCatasto, 0);
    // A double click opens the record in view mode, which is ModoCatasto 0.
    EXPECT_EQ(globals().ModoCatasto, 0);
}

TEST_F(RegistroWindow, DeletingAsksFirstThenRewritesTheFileOrDeletesItWithTheLastRecord)
{
    copiaOriginale();
    const QByteArray prima = contenuto();
    // Row 1 of BIANCHI LUCA is his land.
    Immobili &w = apriSu("BIANCHI LUCA", 1);
    desktop->expectMsgBox("Vuoi eliminare l'immobile selezionato?", vbNo);
    click(w.Command1[2]);
    EXPECT_EQ(contenuto(), prima);
    EXPECT_EQ(w.lstCatasto.ListCount(), 3);

    desktop->expectMsgBox("Vuoi eliminare l'immobile selezionato?", vbYes);
    click(w.Command1[2]);
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbQuestion | vbYesNo);
    // The land is gone; what stays is in the register's sorted order, in the original's bytes.
    EXPECT_EQ(contenuto(),
              "Bianchi Luca;MILANO;CORSO COMO 5;0;;;;;;A/10;;;;100;800,00;;;\r\n"
              "BIANCHI LUCA;ROMA;LOTTO VIA APPIA;2;77;;3;12;;;;;500;100%;45.000,00;;;Edificabile dal 2009\r\n"
              "BIANCHI LUCA;ROMA;VIA ROMA 1;0;123;B;12;345;2;A/2;3;5,5;90;100%;1.234,56;;;"
              "Cantina al piano terra\\Box auto nel cortile\r\n"
              "ROSSI MARIO;CANT\xd9;VIA SANT'ANTONIO 3;0;1.234;;5;88;4;C/1;2;;60;50%;2.000,00;;;"
              "Negozio d'angolo\r\n"
              "VERDI ANNA;FORL\xcc;VIA DEI MILLE 2;3;;;;;;A/3;;;;100;500,00;;;\r\n");
    EXPECT_EQ(w.cboUtente.Text(), "BIANCHI LUCA") << "the owner is chosen again";
    EXPECT_EQ(w.lstCatasto.ListCount(), 2);
    pulsantiDiRiga(w, false);

    // The last record of one owner: the owner goes from the list.
    scegli(w, "Bianchi Luca");
    clickItem(w.lstCatasto, 0);
    desktop->expectMsgBox("Vuoi eliminare l'immobile selezionato?", vbYes);
    click(w.Command1[2]);
    // Bianchi Luca had only one record, so that owner drops out of the drop-down.
    EXPECT_EQ(w.cboUtente.texts(), (QStringList{"BIANCHI LUCA", "ROSSI MARIO", "VERDI ANNA"}));
    EXPECT_EQ(w.lstCatasto.ListCount(), 0);
    pulsantiDiRiga(w, false);

    // The only record of the file: the file goes with it.
    scrivi("ROSSI MARIO;MILANO;VIA PO 2;0;;;;;;;;;;;500,00;;;\r\n");
    // The register is opened again over the rewritten file, so it loads the single record.
    Immobili &solo = apriSu("ROSSI MARIO", 0);
    desktop->expectMsgBox("Vuoi eliminare l'immobile selezionato?", vbYes);
    click(solo.Command1[2]);
    EXPECT_FALSE(QFile::exists(registro()));
    EXPECT_EQ(solo.cboUtente.ListCount(), 0);
    EXPECT_EQ(solo.lstCatasto.ListCount(), 0);
    pulsantiDiRiga(solo, false);
}

TEST_F(RegistroWindow, AFailedDeletionIsReportedAndChangesNothing)
{
    copiaOriginale();
    const QByteArray prima = contenuto();
    Immobili &w = apriSu("ROSSI MARIO", 0);
    // DiscoPieno is created after the register has loaded, so only the rewrite done by the
    // deletion fails.
    DiscoPieno pieno;
    desktop->expectMsgBox("Vuoi eliminare l'immobile selezionato?", vbYes);
    desktop->expectMsgBox("Impossibile eliminare l'immobile:\r\n" + registro() +
                          ": spazio insufficiente sul disco");
    click(w.Command1[2]);
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation | vbOKOnly);
    EXPECT_EQ(contenuto(), prima);
    // The row is still listed because the register is not reloaded after the failure.
    EXPECT_EQ(w.lstCatasto.ListCount(), 1);
}

// Every type reaches the calculation window as the property it is; the names stay exactly as stored,
// though the calculation archive holds longer names that begin with them.
TEST_F(RegistroWindow, APropertyLoadsIntoTheCalculationWindowByItsType)
{
    copiaOriginale();
    // The ici.dat record begins with the names of the BIANCHI LUCA building but goes on longer.
    QFile archivio(programPath("ici.dat"));
    ASSERT_TRUE(archivio.open(QIODevice::WriteOnly));
    archivio.write("BIANCHI LUCA ANTONIO;VIA ROMA 10;ROMA NORD;2025;1.000,00;7;5;0;0;12;6;6;100;0;0;735,00;"
                   "735,00;0,00;367,50;0,00;367,50;0,00;0\r\n");
    archivio.close();

    // Each case gives the owner and row to load, the location, municipality, income and share that
    // MainForm must show (the share without "%"), and the Option1 button of the property's type.
    struct Caso {
        const char *proprietario;
        int riga;
        const char *ubicazione;
        const char *comune;
        const char *reddito;
        const char *quota;
        int tipo;
    } casi[] = {
        {"BIANCHI LUCA", 0, "VIA ROMA 1", "ROMA", "1.234,56", "100", Abitazioni},
        {"BIANCHI LUCA", 1, "PODERE LE QUERCE", "SAN GIOVANNI IN PERSICETO", "250,00", "50", TerreniAgricoli},
        {"BIANCHI LUCA", 2, "LOTTO VIA APPIA", "ROMA", "45.000,00", "100", AreeFabbricabili},
        {"ROSSI MARIO", 0, "VIA SANT'ANTONIO 3", "CANTÙ", "2.000,00", "50", Negozi},
        {"Bianchi Luca", 0, "CORSO COMO 5", "MILANO", "800,00", "100", Uffici},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.ubicazione);
        Immobili &w = apriSu(QString::fromUtf8(c.proprietario), c.riga);
        // Button 4 loads the row into MainForm and closes the register. eliminaTutto lets the
        // deferred deletion run before isLoaded is asked.
        click(w.Command1[4]);
        eliminaTutto();
        EXPECT_FALSE(isLoaded<Immobili>()) << "the register closes";
        MainForm &m = form<MainForm>();
        EXPECT_TRUE(m.Visible());
        EXPECT_EQ(m.subWindow()->mdiArea()->activeSubWindow(), m.subWindow());
        EXPECT_EQ(globals().FormAttivo, 1);
        EXPECT_EQ(m.Combo1.Text(), QString::fromUtf8(c.proprietario));
        EXPECT_EQ(m.Combo3.Text(), QString::fromUtf8(c.ubicazione));
        EXPECT_EQ(m.Combo2.Text(), QString::fromUtf8(c.comune));
        EXPECT_FALSE(globals().InCaricamento);
        EXPECT_EQ(m.Text3.Text(), c.reddito);
        EXPECT_EQ(m.Text9.Text(), c.quota);
        EXPECT_TRUE(m.Option1[c.tipo].Value());
    }
    // The plot is building land: its market value, at x1.
    MainForm &m = form<MainForm>();
    // The offices record was loaded last, so the label names a cadastral income. Loading the plot
    // switches the label to a market value.
    EXPECT_EQ(m.Label2[5].Caption(), "Reddito catastale in euro:");
    Immobili &w = apriSu("BIANCHI LUCA", 2);
    click(w.Command1[4]);
    EXPECT_EQ(form<MainForm>().Label2[5].Caption(), "Valore venale in euro:");
    EXPECT_EQ(form<MainForm>().Text5.Text(), "0");
}

TEST_F(RegistroWindow, FitsTheFrameAndWorksFromTheKeyboard)
{
    copiaOriginale();
    Immobili &w = apri();

    // Alt+P comes to the owners; Down chooses the first; Enter goes on to the list, where Space picks
    // the row that has the focus, the first.
    focus(w.Command1[0]);
    pressAccessKey('P');
    EXPECT_TRUE(w.cboUtente.Focused());
    pressKey(w.cboUtente, vbKeyDown);
    EXPECT_EQ(w.cboUtente.Text(), "BIANCHI LUCA");
    ASSERT_EQ(w.lstCatasto.ListCount(), 3);
    typeKeys(w.cboUtente, "\r");
    EXPECT_TRUE(w.lstCatasto.Focused());
    pressKey(w.lstCatasto, vbKeySpace);
    EXPECT_EQ(w.lstCatasto.ListIndex(), 0);
    pulsantiDiRiga(w, true);

    // With its rows shown the window fits the frame whole.
    QWidget *area = form<Principale>().mdiArea()->viewport();
    // processEvents lets the MDI area lay out the subwindow before its sizes are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(area->size(), QSize(759, 452)) << "no scroll bar is needed";
    // The subwindow's rectangle, mapped into the area's viewport, must lie wholly inside it.
    const QRect finestra(w.subWindow()->mapTo(area, QPoint()), w.subWindow()->size());
    EXPECT_TRUE(area->rect().contains(finestra)) << finestra.width() << "x" << finestra.height();
    EXPECT_EQ(notShownWhole(w, *area), QStringList());

    // Each button by its access key, or by Space where the focus is.
    desktop->expectModal<Catasto>([&](Catasto &c) {
        EXPECT_EQ(c.Command2.Caption(), "&Stampa");
        pressAccessKey('C');
    });
    pressAccessKey('V');
    desktop->expectModal<Catasto>([&](Catasto &c) {
        EXPECT_EQ(c.Command2.Caption(), "&Salva");
        EXPECT_EQ(c.txtUbicazione.Text(), "VIA ROMA 1");
        focus(c.Command1);
        pressKey(c.Command1, vbKeySpace);
    });
    // Alt+M opens the chosen record for changes, which sets ModoCatasto to 2. Alt+E asks about
    // deleting and is declined.
    pressAccessKey('M');
    EXPECT_EQ(globals().ModoCatasto, 2);
    desktop->expectMsgBox("Vuoi eliminare l'immobile selezionato?", vbNo);
    pressAccessKey('E');
    desktop->expectModal<Catasto>([&](Catasto &c) {
        EXPECT_EQ(c.txtNome.Text(), "");
        pressAccessKey('C');
    });
    // Space on button 0 opens an empty new record, which Alt+C closes. The next Alt+C, back in the
    // register, loads the chosen row into the calculation window and closes the register.
    focus(w.Command1[0]);
    pressKey(w.Command1[0], vbKeySpace);
    pressAccessKey('C');
    eliminaTutto();
    EXPECT_FALSE(isLoaded<Immobili>());
    EXPECT_EQ(form<MainForm>().Combo3.Text(), "VIA ROMA 1");
}
