/*
 * Tests for the utilities window as the user meets it: the province list it opens with, the two
 * searches and their refusals, keyboard-only use, and a restore that fails. Each test opens the
 * window through the fixture and tells the scripted desktop which message boxes and folder choices
 * to expect before the action that shows them. The answers given there, Yes, No or a folder,
 * decide which path the window takes. Searches are checked by the address handed to the desktop's
 * opener, and file work by what lands in the program folder or the temporary folder.
 */
#include <QDir>
#include <QFile>
#include <cerrno>

#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/forms/Strumenti.h"
#include "shell/strumenti.h"
#include "tests/support/window_test.h"

using namespace platform;
using namespace shell;

namespace
{

class StrumentiWindow : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The window is opened after the base set-up, so every test starts with it shown inside
        // the frame and the focus on its first button.
        w = &form<Strumenti>();
    }

    Strumenti *w = nullptr;
};

} // namespace

TEST_F(StrumentiWindow, OpensWithEveryProvinceAndNoneChosen)
{
    EXPECT_EQ(w->Caption(), QString::fromUtf8("Strumenti di utilità"));
    ASSERT_NE(w->subWindow(), nullptr) << "inside the main frame";
    // Indexes 0 to 102: the lookups below at 40, 41, 50 and 102 rest on this order.
    EXPECT_EQ(w->cboProvince.ListCount(), 103);
    EXPECT_EQ(w->cboProvince.ListIndex(), -1);
    EXPECT_EQ(w->cboProvince.Text(), "");
    EXPECT_TRUE(w->cboProvince.DropDownList()) << "a province is chosen, never typed";
    EXPECT_EQ(w->cboProvince.List(0), "AGRIGENTO");
    EXPECT_EQ(w->cboProvince.List(40), "LA SPEZIA");
    // "LA SPEZIA" at 40 comes before "L'AQUILA" at 41, so typing "L" lands on LA SPEZIA and one
    // Down arrow reaches L'AQUILA, as the keyboard test relies on.
    EXPECT_EQ(w->cboProvince.List(41), "L'AQUILA");
    EXPECT_EQ(w->cboProvince.List(102), "VITERBO");
}

TEST_F(StrumentiWindow, SearchesNeedANameOrAProvince)
{
    // The focus is moved away first, so that finding it in Text1 after the refusal proves the
    // window sent it there.
    focus(w->cmdBackup);
    desktop->expectMsgBox("Devi inserire il nome del comune da ricercare.");
    click(w->cmdCercaComune);
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation);
    EXPECT_TRUE(w->Text1.Focused());

    desktop->expectMsgBox("Devi inserire una provincia da ricercare.");
    click(w->cmdCercaProvincia);
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation);
    EXPECT_TRUE(w->cboProvince.Focused());
    EXPECT_TRUE(desktop->opened.isEmpty());

    // Index 50 is MASSA CARRARA, whose address is the one expected to be opened.
    pickItem(w->cboProvince, 50);
    click(w->cmdCercaProvincia);
    ASSERT_EQ(desktop->opened.size(), 1);
    EXPECT_EQ(desktop->opened[0], IndirizzoAliquoteProvincia("MASSA CARRARA"));
}

// The whole window from the keyboard: Space and Enter on the buttons, Enter from the box to its
// button, Tab along the window, letters and arrows in the province list.
TEST_F(StrumentiWindow, UsedFromTheKeyboardAlone)
{
    // One record in the archive gives the backup something to copy, hence "Salvato 1 archivio".
    QFile archivio(programPath("ici.dat"));
    ASSERT_TRUE(archivio.open(QIODevice::WriteOnly));
    archivio.write("ROSSI MARIO;VIA ROMA 1;ROMA;2007\r\n");
    archivio.close();
    // The backup folder is deleted when the test ends.
    QTemporaryDir copie;

    EXPECT_TRUE(w->cmdBackup.Focused()) << "the first button has the focus when the window opens";
    // The folder dialog is answered with the temporary folder, so the copy can be checked there.
    desktop->expectFolder(copie.path());
    desktop->expectMsgBox("Copia di sicurezza effettuata.\r\nSalvato 1 archivio.");
    pressKey(w->cmdBackup, vbKeySpace);
    EXPECT_TRUE(QFile::exists(copie.filePath("ici.dat")));

    typeKeys(w->cmdBackup, "\t");
    ASSERT_TRUE(w->cmdRestore.Focused());
    desktop->expectMsgBox("Attenzione: i file presenti nella cartella del programma verranno sovrascritti."
                          "\r\nVuoi continuare?",
                          vbNo);
    // Answered No, so nothing is overwritten and the focus stays on the button for the next Tab.
    typeKeys(w->cmdRestore, "\r");

    typeKeys(w->cmdRestore, "\t");
    ASSERT_TRUE(w->Text1.Focused());
    typeKeys(w->Text1, "SANT'ANNA & C\r");
    ASSERT_TRUE(w->cmdCercaComune.Focused()) << "Enter moves from the box to its button";
    typeKeys(w->cmdCercaComune, "\r");
    ASSERT_EQ(desktop->opened.size(), 1);
    EXPECT_EQ(desktop->opened[0], IndirizzoAliquoteComune("SANT'ANNA & C"));

    typeKeys(w->cmdCercaComune, "\t");
    ASSERT_TRUE(w->cboProvince.Focused());
    typeKeys(w->cboProvince, "L");
    EXPECT_EQ(w->cboProvince.Text(), "LA SPEZIA");
    pressKey(w->cboProvince, vbKeyDown);
    EXPECT_EQ(w->cboProvince.Text(), "L'AQUILA");
    typeKeys(w->cboProvince, "\r");
    ASSERT_TRUE(w->cmdCercaProvincia.Focused());
    pressKey(w->cmdCercaProvincia, vbKeySpace);
    ASSERT_EQ(desktop->opened.size(), 2);
    EXPECT_EQ(desktop->opened[1], IndirizzoAliquoteProvincia("L'AQUILA"));

    // Tab from the last control wraps round to the first, Shift+Tab goes back.
    typeKeys(w->cmdCercaProvincia, "\t");
    EXPECT_TRUE(w->cmdBackup.Focused());
    pressKey(w->cmdBackup, vbKeyTab, vbShiftMask);
    EXPECT_TRUE(w->cmdCercaProvincia.Focused());
}

// A restore into a program folder with a long path that fails names the file that was not restored,
// in a box that fits the screen.
TEST_F(StrumentiWindow, ARestoreThatFailsSaysSoInABoxThatFits)
{
    const QString programma = programPath(PercorsoLungo);
    ASSERT_TRUE(QDir().mkpath(programma));
    setProgramFolder(programma);
    QTemporaryDir copie;
    QFile copia(copie.filePath("ici.dat"));
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write("ROSSI MARIO;VIA ROMA 1;ROMA;2007\r\n");
    copia.close();

    // Every write now fails with ENOSPC, which the window reports as "spazio insufficiente sul
    // disco" against the file it was writing.
    setWriteCall([](int, const void *, size_t) -> ssize_t { return errno = ENOSPC, -1; });
    // Queued in order: the overwrite question, the folder choice, then the failure naming the file
    // in the long program folder.
    desktop->expectMsgBox("Attenzione: i file presenti nella cartella del programma verranno sovrascritti."
                          "\r\nVuoi continuare?",
                          vbYes);
    desktop->expectFolder(copie.path());
    desktop->expectMsgBox("Ripristino non effettuato.\r\nNon ripristinato:\r\n" +
                          QDir(programma).filePath("ici.dat") + ": spazio insufficiente sul disco");
    click(w->cmdRestore);
    // The real write call is put back, so later file writes go through normally.
    setWriteCall(nullptr);
}
