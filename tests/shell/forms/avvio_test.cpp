/*
 * Tests the start-up routine Main(), which returns false when it stops early and true once the
 * frame is up. A watching desktop records what is on screen each time start-up sleeps. The cases
 * are: the splash during the wait and the frame after it, a second running copy that quits without
 * a trace, leftovers of interrupted rewrites removed only when no other copy runs, the refused
 * screen size, an archive refused for its mark, and an archive left cut short by the previous
 * version. StartTest installs the watching desktop before any test body calls Main().
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/xattr.h>
#include <unistd.h>

#include "core/forms/MainForm.h"
#include "shell/forms/Avvio.h"
#include "shell/forms/Principale.h"
#include "shell/forms/Splash.h"
#include "tests/support/files.h"
#include "tests/support/window_test.h"

namespace
{

// Notes what stands on the screen while start-up sleeps.
class WatchingDesktop : public WindowDesktop
{
public:
    // Each call overwrites the snapshot, so after several sleeps only the last one's view remains.
    void sleep(int milliseconds) override
    {
        // The && means form<Splash>() is only asked for once isLoaded says the splash exists.
        splashShown = platform::isLoaded<Splash>() && platform::form<Splash>().isVisible();
        splashTopmost =
            splashShown && platform::form<Splash>().windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        if (splashShown) {
            version = platform::form<Splash>().Label4.Caption();
            rights = platform::form<Splash>().Label5.Caption();
        }
        // Either window counts, since the calculation window belongs inside the frame.
        frameLoaded = platform::isLoaded<Principale>() || platform::isLoaded<MainForm>();
        WindowDesktop::sleep(milliseconds);
    }
    bool splashShown = false;
    bool splashTopmost = false;
    // Starts true so that a start-up that never sleeps fails the test's expectation of false.
    bool frameLoaded = true;
    QString version, rights;
};

class StartTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Set on the platform at once, so every later call sees the watching desktop and not the
        // one this assignment replaced.
        desktop = std::make_unique<WatchingDesktop>();
        platform::setDesktop(desktop.get());
    }
    // Sound only because SetUp always stores a WatchingDesktop here.
    WatchingDesktop &watch() { return static_cast<WatchingDesktop &>(*desktop); }
    bool tempFolderEmpty() const { return QDir(tempDir.path()).isEmpty(); }
};

} // namespace

TEST_F(StartTest, SplashForTwoSecondsThenTheCalculationWindowInTheFrame)
{
    ASSERT_TRUE(Main());
    // The total of every sleep, so a single 2000 ms wait and two waits of 1000 ms both pass.
    EXPECT_EQ(desktop->sleptMilliseconds, 2000);
    EXPECT_TRUE(watch().splashShown);
    EXPECT_TRUE(watch().splashTopmost);
    EXPECT_FALSE(watch().frameLoaded) << "the frame and the calculation window come after the splash";
    EXPECT_EQ(watch().version, "Versione 1.0.0");
    EXPECT_EQ(watch().rights, QString::fromUtf8("Copyright © 2026 Fiscoro"));

    EXPECT_FALSE(platform::isLoaded<Splash>());
    ASSERT_TRUE(platform::isLoaded<MainForm>());
    EXPECT_TRUE(platform::form<MainForm>().Visible());
    EXPECT_TRUE(platform::form<Principale>().isVisible());
    // The pointer is turned to the hourglass once and set back to the default once, in that order.
    EXPECT_EQ(desktop->pointers, (std::vector<int>{platform::vbHourglass, platform::vbDefault}));
    EXPECT_TRUE(QFile::exists(tempPath("codfis.ici")));
}

TEST_F(StartTest, AnotherInstanceEndsAtOnceAndSilently)
{
    desktop->otherInstance = true;
    EXPECT_FALSE(Main());
    EXPECT_TRUE(platform::loadedForms().empty());
    EXPECT_TRUE(desktop->shownBoxes.empty());
    EXPECT_TRUE(tempFolderEmpty());
}

TEST_F(StartTest, ALeftoverOfAKilledRewriteGoesOnceTheProgramFolderIsOurs)
{
    // The leftovers of the four archives the program rewrites and of the upgrade's backups go; the user's
    // files stay, however alike.
    const QStringList leftovers{"ici.dat.fiscoro-k9Xw2Q",     "icicat.dat.fiscoro-000000",
                                "icibol.dat.fiscoro-aaaaaa",  "icif24.dat.fiscoro-ZZZZZZ",
                                "iciold.dat.fiscoro-k9Xw2Q",  "iciold1.dat.fiscoro-abc123",
                                "iciold12.dat.fiscoro-XyZ789"};
    const QStringList kept{"ici.dat",
                           "ici.dat.backup",
                           "Lettera.fiscoro-2026ab",
                           "foto.JPG.fiscoro-vacanz",
                           "iciold.dat.k9Xw2Q",
                           "iciolda.dat.fiscoro-abc123",
                           "iciold.dat.fiscoro-abc"};
    // Empty files are enough, because only the names are judged.
    for (const QString &name : leftovers + kept) {
        QFile file(programPath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Another running copy may be in the middle of that rewrite.
    desktop->otherInstance = true;
    // With another copy running, start-up quits before touching any leftover, however stale.
    EXPECT_FALSE(Main());
    for (const QString &name : leftovers)
        EXPECT_TRUE(QFile::exists(programPath(name))) << name.toStdString();

    desktop->otherInstance = false;
    // The same files, now with the folder free: every name in the first list goes and every name
    // in the second stays. For example, the base name "iciolda" or a suffix of three characters
    // after the mark is kept.
    ASSERT_TRUE(Main());
    for (const QString &name : leftovers)
        EXPECT_FALSE(QFile::exists(programPath(name))) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_TRUE(QFile::exists(programPath(name))) << name.toStdString();
}

TEST_F(StartTest, OnlyTheScreenOf640x480IsRefused)
{
    desktop->screen = QSize(640, 480);
    desktop->expectMsgBox("Il programma richiede una risoluzione video minima di\r\n"
                          "800x600 per essere visualizzato correttamente.");
    // Refused after one information box, before any form is loaded or any temporary file is
    // written.
    EXPECT_FALSE(Main());
    ASSERT_EQ(desktop->shownBoxes.size(), 1);
    EXPECT_EQ(desktop->shownBoxes[0].title, "Fiscoro");
    EXPECT_EQ(desktop->shownBoxes[0].buttons, platform::vbInformation);
    EXPECT_TRUE(platform::loadedForms().empty());
    EXPECT_TRUE(tempFolderEmpty()) << "nothing is written before the refusal";

    // Clears what the first run loaded, so the second Main starts from nothing.
    platform::destroyAllForms();
    desktop->screen = QSize(720, 400);
    // 720x400 is lower than 640x480 but is still expected to pass.
    EXPECT_TRUE(Main()) << "smaller screens pass";
}

namespace
{

// Each line carries its index after the name, so the count of lines found in a list can be checked
// against the count written.
QByteArray recordsOfTheArchive(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text +=
            "ROSSI " + QByteArray::number(i) +
            ";VIA ROMA 1;MILANO;2007;1.000,00;6.5;5;25;0;12;6;6;100;0;0;50,00;50,00;0,00;25,00;0,00;25,00;"
            "0,00;0\r\n";
    return text;
}

} // namespace

// An archive refused for a mark that fits nothing: the start reads it three times (the upgrade's check
// and two loads of the lists) and tells the refusal once.
TEST_F(StartTest, ARefusedArchiveIsToldOnce)
{
    const QString archivio = programPath("ici.dat");
    putBytes(archivio, recordsOfTheArchive(3));
    // Sixteen is the length of the value given, written without its terminating zero.
    ASSERT_EQ(::setxattr(QFile::encodeName(archivio).constData(), ChangeMarkName, "qualcosa d'altro", 16, 0),
              0);
    desktop->expectMsgBox("Impossibile leggere l'archivio dei dati:\r\n" +
                          platform::FileStatus::failure(archivio, platform::FileError::MarkUnfit).message());
    // A refused archive does not stop start-up. Main still returns true, with the list left empty.
    ASSERT_TRUE(Main());
    EXPECT_EQ(desktop->shownBoxes.size(), 1u);
    EXPECT_EQ(platform::form<MainForm>().List1.ListCount(), 0);
}

// The archive shared with another folder, where the previous version was killed while it wrote the new
// text of a deletion: the start finds the old records, every one of them once, and tells nothing.
TEST_F(StartTest, ADeletionThePreviousVersionLeftCutShortLeavesTheOldRecords)
{
    QTemporaryDir altra;
    const QByteArray vecchio = recordsOfTheArchive(1000);
    // The same records without the first line, as after deleting record 0.
    const QByteArray nuovo = vecchio.mid(vecchio.indexOf('\n') + 1);
    const QString archivio = programPath("ici.dat");
    putBytes(archivio, vecchio);
    // A hard link, so both names share one file and one set of bytes.
    ASSERT_EQ(::link(QFile::encodeName(archivio).constData(),
                     QFile::encodeName(altra.filePath("ici.dat")).constData()),
              0);
    std::optional<RawFile> scrivendo;
    // Takes the first state that has a mark and that has grown past the old size.
    for (const CutShort &stato : previousBuildKills(vecchio, nuovo)) {
        if (!scrivendo && stato.raw.mark && stato.raw.bytes.size() > vecchio.size())
            scrivendo = stato.raw;
    }
    ASSERT_TRUE(scrivendo && scrivendo->mark->startsWith("crescita "));
    putRawFile(archivio, *scrivendo);
    ASSERT_TRUE(Main());
    EXPECT_TRUE(desktop->shownBoxes.empty());
    EXPECT_EQ(platform::form<MainForm>().List1.ListCount(), 1000);
    // After start-up, the name in the other folder reads the full old text with no mark.
    EXPECT_EQ(rawFile(altra.filePath("ici.dat")), (RawFile{vecchio, std::nullopt}));
}
