/*
 * Drives the cadastral record window (Catasto) the way a user does, starting from the register
 * window opened over a copy of the fixture file or over no file at all. Each test opens the record
 * with one of the register's buttons through nellaScheda: button 0 opens an empty record, 1 opens
 * the chosen row for changes, and 3 opens it to view and print. The script queued for the modal
 * window types, clicks and answers the message boxes, which are queued with expectMsgBox before
 * the click that raises them. Results are checked on the boxes shown, on the bytes of icicat.dat
 * and on the register once the window has closed.
 */
#include <QCoreApplication>

#include "tests/archives/forms/catasto_fixture.h"
#include "tests/support/fit.h"
#include "tests/support/importi.h"
#include "tests/support/incollati.h"

using namespace core;
using namespace platform;

namespace
{

// The four messages a save can raise: the question for a new record, the question for a changed
// one, the confirmation, and the question asked when a new record's key is already in the file.
const QString Archivia = QStringLiteral("Vuoi archiviare questi dati catastali?");
const QString Modifica = QStringLiteral("Vuoi modificare questi dati catastali?");
const QString Archiviati = QStringLiteral("Dati catastali archiviati!");
const QString Doppione =
    QStringLiteral("Questo immobile è già presente nell'archivio catastale.\r\nVuoi sovrascriverlo?");

// Adds to the register fixture the steps that open and fill the record window, and a reader that
// returns the file's records one per line.
class SchedaCatastale : public RegistroCatastale
{
protected:
    // Opens the record window from the register with button n and lets the script play the user.
    void nellaScheda(Immobili &w, int n, std::function<void(Catasto &)> script)
    {
        // The script has to be queued before the click, because the click is what shows the modal
        // window.
        desktop->expectModal<Catasto>(std::move(script));
        click(w.Command1[n]);
    }
    // Owner, municipality and location typed, moving on with Enter.
    void anagrafica(Catasto &c, const QString &nome, const QString &comune, const QString &ubicazione)
    {
        // Each "\r" moves the focus to the next box, so the municipality and the location are
        // typed into boxes the focus has already reached.
        typeInto(c.txtNome, nome + "\r");
        typeKeys(c.txtComune, comune + "\r");
        typeKeys(c.txtUbicazione, ubicazione);
    }
    QStringList righeFile() const
    {
        // The bytes are read as Latin-1 so that each stored byte becomes one character. Dropping
        // empty pieces removes the one after the final CR LF, so the count equals the number of
        // records.
        return QString::fromLatin1(contenuto()).split("\r\n", Qt::SkipEmptyParts);
    }
};

} // namespace

// View mode shows the stored fields, with the notes' stored "\" turned back into CR LF. Printing
// is asked each time, the edited boxes are printed as they are, and nothing is ever saved.
TEST_F(SchedaCatastale, ViewShowsTheRecordAndPrintsWithoutSaving)
{
    copiaOriginale();
    const QByteArray prima = contenuto();
    Immobili &w = apriSu("BIANCHI LUCA", 0);
    nellaScheda(w, 3, [&](Catasto &c) {
        EXPECT_EQ(c.Caption(), "Dati catastali");
        EXPECT_EQ(c.IndiceImmobile, 2);
        EXPECT_EQ(c.Command2.Caption(), "&Stampa");
        EXPECT_EQ(c.txtNome.Text(), "BIANCHI LUCA");
        EXPECT_EQ(c.txtComune.Text(), "ROMA");
        EXPECT_EQ(c.txtUbicazione.Text(), "VIA ROMA 1");
        EXPECT_EQ(c.txtNome.ListCount(), 0) << "no lists outside new mode";
        EXPECT_EQ(c.Check1[0].Value(), vbChecked);
        EXPECT_EQ(c.Check1[1].Value(), vbUnchecked);
        QStringList riferimenti;
        for (TextBox &box : c.Text1)
            riferimenti << box.Text();
        // Text1 holds the ten reference boxes in order. The last one is the share, shown as stored
        // with its "%".
        EXPECT_EQ(riferimenti, (QStringList{"123", "B", "12", "345", "2", "A/2", "3", "5,5", "90", "100%"}));
        EXPECT_EQ(c.txtRendita.Text(), "1.234,56");
        EXPECT_EQ(c.txtRA.Text(), "");
        EXPECT_EQ(c.txtNote.Text(), "Cantina al piano terra\r\nBox auto nel cortile");

        // The boxes stay editable for the print; the window stays open after it.
        typeInto(c.txtUbicazione, "VIA ROMA 99");
        // The No answer leaves everything unchanged. The Yes answer prints the boxes as edited,
        // including the new location that view mode will not save.
        desktop->expectMsgBox("Vuoi stampare i dati catastali di questo immobile?", vbNo);
        click(c.Command2);
        desktop->expectMsgBox("Vuoi stampare i dati catastali di questo immobile?", vbYes);
        click(c.Command2);
        EXPECT_EQ(desktop->shownBoxes.back().buttons, vbQuestion | vbYesNo);
        EXPECT_TRUE(c.Visible());
        EXPECT_EQ(c.txtUbicazione.Text(), "VIA ROMA 99");
        click(c.Command1);
    });
    EXPECT_EQ(contenuto(), prima) << "view mode never writes";
    EXPECT_EQ(w.lstCatasto.ListIndex(), 0) << "closing changes nothing in the register";
}

// A change rewrites the record in place of the old one and keeps the file sorted. The register is
// then reloaded with the same owner chosen and no row selected.
TEST_F(SchedaCatastale, AChangedRecordTakesItsSortedPlaceAndTheOwnerIsChosenAgain)
{
    copiaOriginale();
    Immobili &w = apriSu("BIANCHI LUCA", 0);
    nellaScheda(w, 1, [&](Catasto &c) {
        EXPECT_EQ(c.Command2.Caption(), "&Salva");
        typeInto(c.txtUbicazione, "ANGOLO VIA APPIA");
        desktop->expectMsgBox(Modifica, vbNo);
        click(c.Command2);
        EXPECT_TRUE(c.Visible());
        desktop->expectMsgBox(Modifica, vbYes);
        desktop->expectMsgBox(Archiviati);
        click(c.Command2);
        EXPECT_EQ(desktop->shownBoxes.back().buttons, vbInformation | vbOKOnly);
    });
    // The closed window is only deleted once the posted DeferredDelete events are flushed;
    // isLoaded checks that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(isLoaded<Catasto>()) << "closed after the save";
    const QStringList righe = righeFile();
    ASSERT_EQ(righe.size(), 6);
    // Its old place was after the plot; now it stands before it.
    EXPECT_TRUE(righe[0].startsWith("Bianchi Luca;MILANO"));
    // Only the location was retyped, so every field from the type onwards keeps its stored value.
    EXPECT_TRUE(righe[1].startsWith("BIANCHI LUCA;ROMA;ANGOLO VIA APPIA;0;123;B;12;"));
    EXPECT_TRUE(righe[1].endsWith(";Cantina al piano terra\\Box auto nel cortile"));
    EXPECT_TRUE(righe[2].startsWith("BIANCHI LUCA;ROMA;LOTTO VIA APPIA"));
    EXPECT_FALSE(contenuto().contains("VIA ROMA 1;"));
    EXPECT_EQ(w.cboUtente.Text(), "BIANCHI LUCA");
    ASSERT_EQ(w.lstCatasto.ListCount(), 3);
    EXPECT_TRUE(w.lstCatasto.List(0).contains("ANGOLO VIA APPIA"));
    // The reload leaves no row chosen, which turns the row buttons off again.
    EXPECT_EQ(w.lstCatasto.ListIndex(), -1);
    EXPECT_FALSE(w.Command1[1].Enabled());
}

// A new record whose owner, municipality and location match ROSSI MARIO's existing record asks
// before overwriting it. Declining keeps both the window and the file unchanged. Accepting
// replaces the old line instead of adding a new one.
TEST_F(SchedaCatastale, ANewRecordWithTheKeyOfAnotherAsksBeforeReplacingIt)
{
    copiaOriginale();
    const QByteArray prima = contenuto();
    Immobili &w = apri();
    scegli(w, "VERDI ANNA");
    nellaScheda(w, 0, [&](Catasto &c) {
        // The lists offer the owners and municipalities of the file.
        EXPECT_EQ(c.txtNome.texts(),
                  (QStringList{"BIANCHI LUCA", "Bianchi Luca", "ROSSI MARIO", "VERDI ANNA"}));
        EXPECT_EQ(c.txtComune.ListCount(), 5);
        EXPECT_EQ(c.Check1[0].Value(), vbUnchecked);
        anagrafica(c, "ROSSI MARIO", QString::fromUtf8("CANTÙ"), "VIA SANT'ANTONIO 3");
        typeInto(c.txtRD, "10");
        desktop->expectMsgBox(Archivia, vbYes);
        desktop->expectMsgBox(Doppione, vbNo);
        click(c.Command2);
        EXPECT_TRUE(c.Visible()) << "declined: the window keeps its data";
        // The focus moving away from RD wrote the typed 10 to the cent. The message boxes took the
        // focus from it.
        EXPECT_EQ(c.txtRD.Text(), "10,00");
        EXPECT_EQ(contenuto(), prima);

        desktop->expectMsgBox(Archivia, vbYes);
        desktop->expectMsgBox(Doppione, vbYes);
        desktop->expectMsgBox(Archiviati);
        click(c.Command2);
    });
    const QStringList righe = righeFile();
    ASSERT_EQ(righe.size(), 6) << "one record with that key";
    // None of the old record's fields survive. After type 0 come ten empty references and empty
    // income and RA, then the 10,00 typed in RD, then empty notes. The accented letter is stored
    // as one byte of the file's encoding.
    EXPECT_EQ(righe[4], QString::fromLatin1("ROSSI MARIO;CANT\xd9;VIA SANT'ANTONIO 3;0;;;;;;;;;;;;;10,00;"));
    EXPECT_EQ(w.cboUtente.Text(), "VERDI ANNA") << "the owner chosen before, not the one saved";
    EXPECT_EQ(w.lstCatasto.ListCount(), 0);
}

// Each refusal names the first missing piece in checking order, puts the focus on its box and
// keeps the window open. The step's completion then fills only that piece, so the next click
// reaches the next check. The share of 150 is typed first but refused last, once every required
// box has been filled.
TEST_F(SchedaCatastale, MissingDataAndAShareOverAHundredAreRefusedAndKeepTheWindowOpen)
{
    Immobili &w = apri();
    nellaScheda(w, 0, [&](Catasto &c) {
        struct Passo {
            const char *messaggio;
            Control *casella;
            std::function<void()> completa;
        } passi[] = {
            {"Devi immettere il nome del proprietario.", &c.txtNome, [&] { typeKeys(c.txtNome, "ROSSI"); }},
            {"Devi immettere il nome del Comune.", &c.txtComune, [&] { typeKeys(c.txtComune, "MILANO"); }},
            {"Devi immettere una descrizione per l'immobile.", &c.txtUbicazione,
             [&] { typeKeys(c.txtUbicazione, " "); }},
            {"Devi immettere una rendita o un reddito per l'immobile.", &c.txtRendita,
             [&] { typeInto(c.txtRA, "7"); }},
            // The share goes on to the calculation: one it refuses is not saved.
            {"\"150\" non è una quota % di possesso valida: la quota non può superare 100.\r\n\r\n"
             "Scrivere nella casella la parte posseduta, da 0 a 100: per esempio 50.",
             &c.Text1[9], [&] { typeInto(c.Text1[9], "50"); }},
        };
        typeInto(c.Text1[9], "150");
        for (Passo &p : passi) {
            desktop->expectMsgBox(Archivia, vbYes);
            desktop->expectMsgBox(QString::fromUtf8(p.messaggio));
            click(c.Command2);
            // The missing-data refusals carry the information icon. Only the share refusal carries
            // the exclamation icon.
            EXPECT_EQ(desktop->shownBoxes.back().buttons,
                      (p.casella == &c.Text1[9] ? vbExclamation : vbInformation) | vbOKOnly);
            EXPECT_TRUE(p.casella->Focused()) << p.messaggio;
            EXPECT_TRUE(c.Visible());
            p.completa();
        }
        // Five refusals wrote nothing, not even an empty file.
        EXPECT_FALSE(QFile::exists(registro()));
        // A location of one blank is a location: the record is saved, with no type ticked as "0".
        desktop->expectMsgBox(Archivia, vbYes);
        desktop->expectMsgBox(Archiviati);
        click(c.Command2);
    });
    // The one-blank location is stored as it is, and the share is stored as a bare 50. The 7 typed
    // in RA is written to the cent in the second amount field.
    EXPECT_EQ(contenuto(), "ROSSI;MILANO; ;0;;;;;;;;;;50;;7,00;;\r\n");
}

// What the user types never breaks the record: ";" is refused in every box, and what arrives
// otherwise (pasted) is made harmless when the record is composed.
TEST_F(SchedaCatastale, BoxesTakeOnlyWhatTheRecordCanHold)
{
    Immobili &w = apri();
    nellaScheda(w, 0, [&](Catasto &c) {
        // Each ";" typed is simply dropped, so every box keeps the rest of its text.
        anagrafica(c, "ROSSI;MARIO", "MI;LANO", "VIA;PO 2");
        EXPECT_EQ(c.txtNome.Text(), "ROSSIMARIO");
        EXPECT_EQ(c.txtComune.Text(), "MILANO");
        EXPECT_EQ(c.txtUbicazione.Text(), "VIAPO 2");
        typeInto(c.txtNome, "ROSSI MARIO");

        // Figures only where figures belong, "." taken for ","; references in capitals.
        typeInto(c.Text1[0], "12a.5;");
        EXPECT_EQ(c.Text1[0].Text(), "12,5");
        typeInto(c.Text1[2], "x.1;");
        EXPECT_EQ(c.Text1[2].Text(), "X,1");
        typeInto(c.Text1[1], "µß ÿ");
        EXPECT_EQ(c.Text1[1].Text(), "µß Ÿ") << "the capitals of Windows-1252, which the file holds";
        // Four backspaces empty the box again, so the stored record has no second reference.
        typeKeys(c.Text1[1], "\b\b\b\b");
        typeInto(c.Text1[5], "a/2");
        EXPECT_EQ(c.Text1[5].Text(), "A/2");
        // The caret stays at the end of the text after it is rewritten in capitals.
        EXPECT_EQ(c.Text1[5].SelStart(), 3);
        typeInto(c.Text1[9], "50%");
        // The "%" is dropped as it is typed, so the share is stored as a bare 50.
        EXPECT_EQ(c.Text1[9].Text(), "50");

        // Amounts grouped while typed, written to the cent on leaving; an empty one stays empty.
        typeInto(c.txtRendita, "1234,5");
        // Grouping adds the thousands dot while typing but leaves the decimals as typed. The cents
        // are filled in only when the focus leaves the box.
        EXPECT_EQ(c.txtRendita.Text(), "1.234,5");
        focus(c.txtRA);
        EXPECT_EQ(c.txtRendita.Text(), "1.234,50");
        focus(c.txtRD);
        EXPECT_EQ(c.txtRA.Text(), "");

        // One type at a time; unticking leaves none.
        click(c.Check1[0]);
        click(c.Check1[1]);
        EXPECT_EQ(c.Check1[0].Value(), vbUnchecked);
        EXPECT_EQ(c.Check1[1].Value(), vbChecked);
        focus(c.Check1[2]);
        pressKey(c.Check1[2], vbKeySpace);
        EXPECT_EQ(c.Check1[1].Value(), vbUnchecked);
        EXPECT_EQ(c.Check1[2].Value(), vbChecked);

        // Notes on two lines, a ";" refused there too, and a "\", which the file keeps for a line
        // break: what the box shows is what comes back.
        typeInto(c.txtNote, "Prima; riga\rseconda\\terza");
        // Enter in the notes gives CR LF, while ";" and "\" are both dropped. The saved line then
        // writes the break as "\".
        EXPECT_EQ(c.txtNote.Text(), "Prima riga\r\nsecondaterza");
        // A location pasted with a separator in it: refused whole, the ";" named, the box as it was.
        desktop->clipboard = "VIA PO;2";
        focus(c.txtUbicazione);
        desktop->expectMsgBox("Il testo non è stato inserito nella casella \"Ubicazione o "
                              "descrizione\":\r\n\r\n- la casella non accetta il carattere \";\".");
        pressKey(c.txtUbicazione, 'V', vbCtrlMask);
        EXPECT_EQ(c.txtUbicazione.Text(), "VIAPO 2");

        desktop->expectMsgBox(Archivia, vbYes);
        desktop->expectMsgBox(Archiviati);
        click(c.Command2);
    });
    // The fields come in this order: owner, municipality, location, type, ten references (12,5,
    // empty, X,1, empty, empty, A/2, empty, empty, empty, 50), the three amounts, then the notes.
    EXPECT_EQ(contenuto(),
              "ROSSI MARIO;MILANO;VIAPO 2;2;12,5;;X,1;;;A/2;;;;50;1.234,50;;;Prima riga\\secondaterza\r\n");
}

// Notes pasted longer than the box takes are refused; notes as long as it takes make a record that
// stays a line the register reads back whole.
TEST_F(SchedaCatastale, LongNotesAreRefusedAndNotesAtTheLimitReadBackWhole)
{
    Immobili &w = apri();
    QString note;
    nellaScheda(w, 0, [&](Catasto &c) {
        anagrafica(c, "ROSSI MARIO", "MILANO", "VIA PO 2");
        typeInto(c.txtRendita, "100");
        // The clipboard holds 1000 lines of 16 characters plus 3000 x's, 19000 characters in all.
        // This is more than MaxLength, so the whole paste is refused with the message
        // rifiutoTroppoLungo builds.
        desktop->clipboard = QStringLiteral("Cantina e box.\r\n").repeated(1000) + QString(3000, u'x');
        focus(c.txtNote);
        desktop->expectMsgBox(rifiutoTroppoLungo(c.txtNote, desktop->clipboard, c.txtNote.MaxLength()));
        pressKey(c.txtNote, 'V', vbCtrlMask);
        EXPECT_EQ(c.txtNote.Text(), QString());
        // The second paste is cut to MaxLength, so the box ends up holding exactly the clipboard.
        desktop->clipboard.truncate(c.txtNote.MaxLength());
        if (desktop->clipboard.endsWith(u'\r'))
            desktop->clipboard.chop(1); // half a line break
        pressKey(c.txtNote, 'V', vbCtrlMask);
        EXPECT_EQ(c.txtNote.Text(), desktop->clipboard);
        note = c.txtNote.Text();
        desktop->expectMsgBox(Archivia, vbYes);
        desktop->expectMsgBox(Archiviati);
        click(c.Command2);
    });
    ASSERT_EQ(righeFile().size(), 1);
    // With each CR LF written as "\", the single saved line stays shorter than LongestLine.
    EXPECT_LT(righeFile()[0].size(), platform::LongestLine);
    // Choosing the first owner and its first row by index reopens the only record in view mode,
    // whose notes must come back unchanged.
    w.cboUtente.setListIndex(0);
    w.lstCatasto.setListIndex(0);
    nellaScheda(w, 3, [&](Catasto &c) {
        EXPECT_EQ(c.txtNote.Text(), note);
        click(c.Command1);
    });
}

TEST_F(SchedaCatastale, AFailedWriteIsReportedAndTheWindowKeepsItsData)
{
    copiaOriginale();
    const QByteArray prima = contenuto();
    // The message names the register's path and the full-disk reason that DiscoPieno's ENOSPC
    // produces.
    const QString errore =
        "Impossibile archiviare i dati catastali:\r\n" + registro() + ": spazio insufficiente sul disco";
    Immobili &w = apriSu("ROSSI MARIO", 0);
    // A change, and then a new record, on a disk that takes nothing more: never "archiviati".
    nellaScheda(w, 1, [&](Catasto &c) {
        // DiscoPieno lives only inside each script, so only the save attempts fail, while the copy
        // above and the reads afterwards work.
        DiscoPieno pieno;
        typeInto(c.txtRendita, "3000");
        desktop->expectMsgBox(Modifica, vbYes);
        desktop->expectMsgBox(errore);
        click(c.Command2);
        EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation | vbOKOnly);
        EXPECT_TRUE(c.Visible());
        // The typed amount stays in the box, written to the cent, so the user can try again.
        EXPECT_EQ(c.txtRendita.Text(), "3.000,00");
        click(c.Command1);
    });
    // A new record on the full disk fails the same way and keeps its window open.
    nellaScheda(w, 0, [&](Catasto &c) {
        DiscoPieno pieno;
        anagrafica(c, "NERI CARLA", "TORINO", "VIA PO 1");
        typeInto(c.txtRendita, "100");
        desktop->expectMsgBox(Archivia, vbYes);
        desktop->expectMsgBox(errore);
        click(c.Command2);
        EXPECT_TRUE(c.Visible());
        click(c.Command1);
    });
    EXPECT_EQ(contenuto(), prima);
    EXPECT_EQ(w.lstCatasto.ListIndex(), 0) << "the register was not reloaded";
}

TEST_F(SchedaCatastale, TheCategoryListFillsTheCategoryBoxWhenARecordIsEdited)
{
    Immobili &w = apri();
    nellaScheda(w, 0, [&](Catasto &c) {
        // The box already holds C/2, which only an inserted choice from the list replaces.
        typeInto(c.Text1[5], "c/2");
        desktop->expectModal<frmCategorie>([&](frmCategorie &l) {
            EXPECT_EQ(l.Caption(), "Categorie catastali");
            // The list has 51 rows, and each row is a code, a tab and a description. Only the code
            // before the tab goes into the box.
            ASSERT_EQ(l.List1.ListCount(), 51);
            EXPECT_EQ(l.List1.List(9), "A/10\tUffici e studi privati");
            // Insert (Command1) stays off until a row holding a category is chosen.
            EXPECT_FALSE(l.Command1.Enabled());
            clickItem(l.List1, 9);
            EXPECT_TRUE(l.Command1.Enabled());
            // The empty row between two groups: nothing to insert, even by a double click.
            clickItem(l.List1, 11);
            EXPECT_FALSE(l.Command1.Enabled());
            dblClickItem(l.List1, 11);
            EXPECT_TRUE(l.Visible());
            EXPECT_EQ(c.Text1[5].Text(), "C/2");
            clickItem(l.List1, 9);
            click(l.Command1);
        });
        click(c.cmdCat);
        // The caret ends after the four characters of the inserted code.
        EXPECT_EQ(c.Text1[5].Text(), "A/10");
        EXPECT_EQ(c.Text1[5].SelStart(), 4);

        // A double click on a category row inserts it and closes the list. Row 50, the last one,
        // is E/9.
        desktop->expectModal<frmCategorie>([&](frmCategorie &l) { dblClickItem(l.List1, 50); });
        click(c.cmdCat);
        EXPECT_EQ(c.Text1[5].Text(), "E/9");

        // "Chiudi" leaves the box as it was.
        desktop->expectModal<frmCategorie>([&](frmCategorie &l) {
            clickItem(l.List1, 0);
            click(l.Command2);
        });
        click(c.cmdCat);
        EXPECT_EQ(c.Text1[5].Text(), "E/9");
        click(c.Command1);
    });
}

// In view mode choosing a row never turns Insert on, and a double click leaves the list open. The
// box therefore keeps A/2.
TEST_F(SchedaCatastale, InViewModeTheCategoryListOnlyShows)
{
    copiaOriginale();
    Immobili &w = apriSu("BIANCHI LUCA", 0);
    nellaScheda(w, 3, [&](Catasto &c) {
        desktop->expectModal<frmCategorie>([&](frmCategorie &l) {
            clickItem(l.List1, 9);
            EXPECT_FALSE(l.Command1.Enabled());
            dblClickItem(l.List1, 9);
            EXPECT_TRUE(l.Visible());
            click(l.Command2);
        });
        click(c.cmdCat);
        EXPECT_EQ(c.Text1[5].Text(), "A/2");
        click(c.Command1);
    });
}

TEST_F(SchedaCatastale, TheWindowsFitAndWorkFromTheKeyboard)
{
    copiaOriginale();
    Immobili &w = apriSu("BIANCHI LUCA", 0);
    nellaScheda(w, 3, [&](Catasto &c) {
        // The record window must fit within 759 by 452, less 30 for the title bar, and
        // notShownWhole must find nothing.
        EXPECT_LE(c.width(), 759);
        EXPECT_LE(c.height(), 452 - 30) << "room left for a title bar";
        EXPECT_EQ(notShownWhole(c, c), QStringList());
        click(c.Command1);
    });

    nellaScheda(w, 0, [&](Catasto &c) {
        // Enter from box to box in the window's order; the access keys reach each group.
        focus(c.txtNome);
        typeKeys(c.txtNome, "NERI CARLA\r");
        EXPECT_TRUE(c.txtComune.Focused());
        typeKeys(c.txtComune, "TORINO\r");
        typeKeys(c.txtUbicazione, "VIA PO 1\r");
        EXPECT_TRUE(c.Check1[0].Focused());
        pressAccessKey('T');
        EXPECT_EQ(c.Check1[1].Value(), vbChecked);
        pressAccessKey('D');
        EXPECT_TRUE(c.Text1[0].Focused());
        typeKeys(c.Text1[0], "7\r");
        EXPECT_TRUE(c.Text1[1].Focused());
        pressAccessKey('G');
        EXPECT_TRUE(c.Text1[5].Focused());
        pressAccessKey('R');
        EXPECT_TRUE(c.txtRendita.Focused());
        // Enter passes through the empty income boxes and leaves them empty. The 42 in RD gets its
        // cents when the focus leaves.
        typeKeys(c.txtRendita, "\r");
        typeKeys(c.txtRA, "\r");
        typeKeys(c.txtRD, "42\r");
        EXPECT_TRUE(c.txtNote.Focused());
        EXPECT_EQ(c.txtRD.Text(), "42,00");
        typeKeys(c.txtNote, "una\rdue");
        EXPECT_TRUE(c.txtNote.Focused()) << "Enter starts a new line in the notes";
        pressAccessKey('U');
        EXPECT_TRUE(c.txtUbicazione.Focused());
        typeKeys(c.txtUbicazione, "\x1b");
        EXPECT_TRUE(c.txtComune.Focused()) << "Esc goes back";

        // The category list by Tab from the last button, and the keyboard inside it.
        focus(c.Command1);
        desktop->expectModal<frmCategorie>([&](frmCategorie &l) {
            EXPECT_LE(l.width(), 759);
            EXPECT_LE(l.height(), 452 - 30);
            EXPECT_EQ(notShownWhole(l, l), QStringList());
            // The list comes with no row chosen: Down chooses the first, then goes on to the next.
            focus(l.List1);
            pressKey(l.List1, vbKeyDown);
            EXPECT_EQ(l.List1.ListIndex(), 0);
            pressKey(l.List1, vbKeyDown);
            EXPECT_EQ(l.List1.ListIndex(), 1);
            EXPECT_TRUE(l.Command1.Enabled());
            pressAccessKey('I');
        });
        typeKeys(c.Command1, "\t");
        EXPECT_TRUE(c.cmdCat.Focused());
        pressKey(c.cmdCat, vbKeySpace);
        EXPECT_EQ(c.Text1[5].Text(), "A/2");

        desktop->expectMsgBox(Archivia, vbYes);
        desktop->expectMsgBox(Archiviati);
        // Alt+S saves the new record. It is type 1 from the Alt+T tick, with the two note lines
        // joined by "\".
        pressAccessKey('S');
    });
    EXPECT_EQ(righeFile().last(), "NERI CARLA;TORINO;VIA PO 1;1;7;;;;;A/2;;;;;;;42,00;una\\due");
}

// "Chiudi" saves nothing, so it closes at once whatever an amount box holds, by click or access key.
TEST_F(SchedaCatastale, ClosingIgnoresARefusedAmount)
{
    // The 2,500 in the income box is never refused aloud: Chiudi closes at once, whether clicked
    // or reached with Alt+C.
    Immobili &w = apri();
    for (bool tasto : {false, true}) {
        nellaScheda(w, 0, [&](Catasto &c) {
            typeInto(c.txtRendita, "2,500");
            if (tasto)
                pressAccessKey('C');
            else
                click(c.Command1);
        });
    }
    EXPECT_TRUE(desktop->shownBoxes.empty());
}

TEST_F(SchedaCatastale, AmountBoxesTakeTheItalianGroupingOrSayWhyNot)
{
    Immobili &w = apri();
    nellaScheda(w, 0, [&](Catasto &c) {
        // Each of the three amount boxes goes through the same importi::prova checks for grouped
        // Italian amounts.
        for (TextBox *box : {&c.txtRendita, &c.txtRA, &c.txtRD})
            importi::prova(*desktop, *box, c.txtNote, importi::Casella::Raggruppata);
        click(c.Command1);
    });
}
