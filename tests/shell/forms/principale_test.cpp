#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "core/forms/MainForm.h"
#include "core/forms/Raffronto.h"
#include "core/forms/Ravvedimento.h"
#include "core/forms/Terreni.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "payments/forms/frmDatiIci.h"
#include "payments/forms/frmF24.h"
#include "platform/paths.h"
#include "platform/tempfiles.h"
#include "shell/dispatch.h"
#include "shell/forms/About.h"
#include "shell/forms/Principale.h"
#include "shell/forms/Strumenti.h"
#include "shell/forms/frmToolTip.h"
#include "tests/support/fit.h"
#include "tests/support/window_test.h"

using namespace core;
using namespace shell;

namespace
{

// The frame as start-up leaves it: the calculation window open inside it.
class FrameTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        platform::form<MainForm>().Show();
        frame = &platform::form<Principale>();
    }

    // The pointer over the bar at (x, y), as the desktop delivers it.
    void mouse(QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::NoButton)
    {
        QWidget *bar = &frame->picCoolBar;
        const QPointF local(x, y);
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, local, bar->mapToGlobal(local), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &event);
    }
    void clickBar(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseMove, x, y);
        mouse(QEvent::MouseButtonPress, x, y, button);
        mouse(QEvent::MouseButtonRelease, x, y, button);
    }
    // The middle of button n.
    int centre(int n) const
    {
        const CoolbarModel &bar = frame->coolBar().model();
        return bar.buttonLeft(n) + bar.buttonWidth() / 2;
    }

    Principale *frame = nullptr;
};

} // namespace

TEST_F(FrameTest, FrameAndBarLayout)
{
    EXPECT_EQ(frame->Caption(), "Fiscoro - Versione 1.0");
    EXPECT_EQ(frame->width(), 759);
    EXPECT_EQ(frame->height(), 533);
    const CoolbarModel &bar = frame->coolBar().model();
    ASSERT_EQ(bar.buttonCount(), 12);
    EXPECT_EQ(bar.buttonWidth(), 60) << "the pinned caption font keeps the buttons 60 pixels wide";
    EXPECT_EQ(bar.buttonLeft(1), 12);
    EXPECT_EQ(bar.buttonLeft(12) + bar.buttonWidth(), 750);
    EXPECT_EQ(frame->picCoolBar.height(), bar.barHeight() + 1);
    EXPECT_EQ(bar.toolTip(9), QString::fromUtf8("Strumenti di utilità e backup"));
    // Every button can be pressed at the start: each window exists in this build, and the calculation
    // window, open first, has a report.
    for (int n = 1; n <= 12; ++n)
        EXPECT_TRUE(bar.buttonEnabled(n)) << "button " << n;
}

TEST_F(FrameTest, ReleasesOutsideEnabledButtonsDoNothing)
{
    QPointer<MainForm> calculation = &platform::form<MainForm>();
    globals().FormAttivo = 3;
    // "Stampa" as a window without a report leaves it.
    frame->coolBar().EnableButton(PulsanteStampa, false);
    const int gap = frame->coolBar().model().buttonLeft(3) - 3;
    for (int x : {3, gap, centre(PulsanteStampa), 755})
        clickBar(x, 20);
    clickBar(centre(1), 2); // above the buttons
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(calculation) << "no window was closed";
    EXPECT_EQ(globals().FormAttivo, 3);
    EXPECT_TRUE(desktop->opened.isEmpty());
}

TEST_F(FrameTest, CalculationButtonReopensTheWindowWithEitherMouseButton)
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QPointer<MainForm> before = &platform::form<MainForm>();
        before->setCaption("typed into");
        globals().FormAttivo = 0;
        clickBar(centre(1), 20, button);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(before) << "the open window is closed first";
        ASSERT_TRUE(platform::isLoaded<MainForm>());
        EXPECT_EQ(platform::form<MainForm>().Caption(), "Calcola ICI");
        EXPECT_TRUE(platform::form<MainForm>().Visible());
        EXPECT_EQ(globals().FormAttivo, 1);
    }
}

TEST_F(FrameTest, EachButtonClosesTheOpenWindowsThenOpensItsOwn)
{
    // Stand-ins for the windows other parts of the program build, noting what the bar does to them.
    QStringList log;
    std::set<QString> open;
    for (const char *name : {"Verifica", "Archivio", "About", "Immobili", "Strumenti", "Ravvedimento",
                             "frmBollettino", "frmCFdati", "frmF24"}) {
        const QString window = name;
        frame->registraFinestra(window, {[&, window] { open.insert(window), log << "show " + window; },
                                         [&, window] {
                                             if (open.erase(window))
                                                 log << "close " + window;
                                         }});
    }
    struct Case {
        int button;
        QString window;
        int formAttivo; // after the button
        bool stampa;    // "Stampa" after the button
    } cases[] = {
        {2, "Verifica", 2, true},   {3, "Archivio", 3, true},       {4, "Immobili", 4, true},
        {6, "frmF24", 4, false},    {7, "frmBollettino", 4, false}, {8, "Ravvedimento", 5, true},
        {9, "Strumenti", 5, false}, {11, "About", 0, false},
    };
    QString previous;
    for (const Case &c : cases) {
        log.clear();
        clickBar(centre(c.button), 20);
        QStringList expected;
        if (!previous.isEmpty())
            expected << "close " + previous;
        expected << "show " + c.window;
        EXPECT_EQ(log, expected) << "button " << c.button;
        EXPECT_EQ(globals().FormAttivo, c.formAttivo) << "button " << c.button;
        EXPECT_EQ(frame->stampaAbilitata(), c.stampa) << "button " << c.button;
        previous = c.window;
    }
    EXPECT_FALSE(platform::isLoaded<MainForm>()) << "the calculation window was closed by the first button";

    // Chiudi keeps its own order, whatever the order the windows were opened in.
    open = {"frmF24", "frmCFdati", "About", "Verifica", "Strumenti"};
    log.clear();
    clickBar(centre(1), 20);
    EXPECT_EQ(log, (QStringList{"close Verifica", "close About", "close Strumenti", "close frmCFdati",
                                "close frmF24"}));
    EXPECT_EQ(globals().FormAttivo, 1);
    EXPECT_TRUE(frame->stampaAbilitata());

    // The totals button, pressed first above, switched the tool tips off for the rest of the run.
    mouse(QEvent::MouseMove, centre(3), 20);
    EXPECT_FALSE(frame->coolBar().ShowToolTips());
    EXPECT_FALSE(frame->timerCoolBar.Enabled());
}

TEST_F(FrameTest, LatePaymentButtonOpensItsWindowInPlaceOfTheCalculation)
{
    clickBar(centre(8), 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(platform::isLoaded<MainForm>());
    ASSERT_TRUE(platform::isLoaded<Ravvedimento>());
    EXPECT_TRUE(platform::form<Ravvedimento>().Visible());
    EXPECT_EQ(globals().FormAttivo, 5);
    EXPECT_TRUE(frame->stampaAbilitata());
}

TEST_F(FrameTest, GuideOpensItsPageAndKeepsTheWindowOpen)
{
    globals().FormAttivo = 1;
    clickBar(centre(10), 20);
    ASSERT_EQ(desktop->opened.size(), 1);
    EXPECT_TRUE(desktop->opened[0].endsWith("iciguida.htm"));
    EXPECT_TRUE(QFile::exists(tempPath("iciguida.htm")));
    EXPECT_TRUE(platform::isLoaded<MainForm>());
    EXPECT_EQ(globals().FormAttivo, 1);
    EXPECT_FALSE(frame->stampaAbilitata());
}

TEST_F(FrameTest, ToolTipAfterTheRestAndGoneAtTheNextMove)
{
    clickBar(centre(1), 20); // a press leaves no tip behind
    mouse(QEvent::MouseMove, centre(4), 20);
    EXPECT_TRUE(frame->timerCoolBar.Enabled());
    EXPECT_EQ(frame->timerCoolBar.Interval(), 500);
    EXPECT_FALSE(platform::isLoaded<frmToolTip>());

    platform::tick(frame->timerCoolBar);
    ASSERT_TRUE(platform::isLoaded<frmToolTip>()) << "a disabled button shows its tip too";
    frmToolTip &tip = platform::form<frmToolTip>();
    EXPECT_EQ(tip.lblToolTip.Caption(), " Dati catastali ");
    EXPECT_TRUE(tip.isVisible());
    EXPECT_FALSE(frame->timerCoolBar.Enabled()) << "one tip per rest";
    EXPECT_EQ(tip.width(), tip.lblToolTip.width() + 4);

    mouse(QEvent::MouseMove, centre(4) + 1, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(platform::isLoaded<frmToolTip>());

    // Leaving the bar stops the timer and clears the hot button.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&frame->picCoolBar, &leave);
    EXPECT_FALSE(frame->timerCoolBar.Enabled());
    EXPECT_EQ(frame->coolBar().model().LastHit, 0);
}

TEST_F(FrameTest, HotAndPressedButtonsArePainted)
{
    const QImage &canvas = frame->picCoolBar.canvas();
    const int left = frame->coolBar().model().buttonLeft(1);
    const QPalette palette = frame->picCoolBar.palette();
    mouse(QEvent::MouseMove, centre(1), 20);
    EXPECT_EQ(canvas.pixel(left, 10), palette.color(QPalette::Light).rgb()) << "raised: light left edge";
    mouse(QEvent::MouseButtonPress, centre(1), 20, Qt::LeftButton);
    EXPECT_EQ(canvas.pixel(left, 10), palette.color(QPalette::Dark).rgb()) << "sunken: dark left edge";
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&frame->picCoolBar, &leave);
    EXPECT_EQ(canvas.pixel(left, 10), palette.color(QPalette::Button).rgb()) << "flat again";
}

TEST_F(FrameTest, StatusBarShowsTheProductAndTheDateEverySecond)
{
    frame->UpDateStat();
    EXPECT_EQ(frame->statusBar().shownText(0), "          Fiscoro");
    EXPECT_EQ(frame->statusBar().shownText(1), "          Domenica 13 Dicembre 2026");
    desktop->clock = QDateTime(QDate(2026, 12, 14), QTime(0, 0, 1));
    EXPECT_TRUE(frame->Timer1.Enabled());
    EXPECT_EQ(frame->Timer1.Interval(), 1000);
    platform::tick(frame->Timer1);
    EXPECT_EQ(frame->statusBar().shownText(1), QString::fromUtf8("          Lunedì 14 Dicembre 2026"));

    const QString long_ = "          " + QString("Fiscoro ").repeated(10);
    frame->statusBar().DrawTextPic(0, long_, 0);
    const QString shown = frame->statusBar().shownText(0);
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << qPrintable(shown);
    EXPECT_TRUE(shown.endsWith("Fiscoro ")) << "shortened in the middle";
    frame->statusBar().DrawTextPic(2, "nothing", 0);
    EXPECT_EQ(frame->statusBar().shownText(2), "") << "the bar has two parts";
}

namespace
{
const QStringList programFiles{"euro.bmp",   "fiscoro.pdf",  "f24.pdf",
                               "codfis.ici", "iciguida.htm", "Finanziaria2008.htm"};
}

TEST_F(FrameTest, ExitButtonDeletesTheProgramsTemporaryFilesOnly)
{
    for (const QString &name : programFiles)
        ASSERT_TRUE(platform::writeTempFile(tempPath(name), "written by this run"));
    QFile other(tempPath("other.pdf"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    QFile archive(programPath("fiscoro.pdf"));
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    archive.close();

    clickBar(centre(12), 20);
    for (const QString &name : programFiles)
        EXPECT_FALSE(QFile::exists(tempPath(name))) << qPrintable(name);
    EXPECT_TRUE(QFile::exists(tempPath("other.pdf")));
    EXPECT_TRUE(QFile::exists(programPath("fiscoro.pdf"))) << "nothing outside the temporary folder";
    EXPECT_TRUE(platform::isLoaded<MainForm>()) << "no window gets its close events";
}

TEST_F(FrameTest, ProgramFolderStandingInForTheTemporaryFolderKeepsTheUsersFiles)
{
    // No private temporary folder can be made (a full or closed system temporary folder): the program
    // folder stands in, and the user's own files there carry the fixed names of the clean-up.
    struct Tmpdir {
        QByteArray saved = qgetenv("TMPDIR");
        Tmpdir() { qputenv("TMPDIR", "/proc"); } // a folder where no one, not even root, can make one
        ~Tmpdir() { saved.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", saved); }
    } tmpdir;
    platform::setTempFolder({});
    ASSERT_EQ(platform::tempFolder(), programDir.path() + "/") << "the program folder stands in";
    const QStringList usersFiles{"ici.pdf", "f24.pdf", "iciguida.htm", "codfis.ici", "euro.bmp"};
    for (const QString &name : usersFiles) {
        QFile file(programPath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own");
    }
    ApriPaginaHtml("Terreni.htm", 106); // this run writes one page there

    clickBar(centre(12), 20);
    for (const QString &name : usersFiles)
        EXPECT_TRUE(QFile::exists(programPath(name))) << qPrintable(name);
    EXPECT_FALSE(QFile::exists(programPath("Terreni.htm"))) << "what this run wrote goes";
}

TEST_F(FrameTest, ClosingTheFrameCleansUpAndClosesTheChildren)
{
    for (const QString &name : programFiles)
        ASSERT_TRUE(platform::writeTempFile(tempPath(name), "written by this run"));
    platform::closeWindow(*frame);
    for (const QString &name : programFiles)
        EXPECT_FALSE(QFile::exists(tempPath(name))) << qPrintable(name);
    EXPECT_FALSE(platform::isLoaded<MainForm>());
    EXPECT_FALSE(platform::isLoaded<Principale>());
}

TEST_F(FrameTest, TheBarsWindowsFitTheClientAreaWholeWithNothingCut)
{
    // The calculation window with everything it can show: the lire buttons of 2002, the farmland
    // box and the farmland detail button after a calculation.
    MainForm &m = platform::form<MainForm>();
    platform::focus(m.Text2);
    platform::typeKeys(m.Text2, "2002");
    platform::click(m.Option1[3]);
    platform::click(m.chkTerreni);
    platform::typeInto(m.Text3, "1000");
    platform::typeInto(m.Text4, "7");
    platform::click(m.Command1);
    ASSERT_TRUE(m.cmdTerreni.Visible());
    ASSERT_TRUE(m.cmdLira[0].Visible());
    expectFitsTheFrame(m);

    // The two modal windows it opens, which stand over the frame.
    for (platform::Form *modal :
         std::initializer_list<platform::Form *>{&platform::form<Raffronto>(), &platform::form<Terreni>()}) {
        EXPECT_LE(modal->width(), 759);
        EXPECT_LE(modal->height(), 452 - 30) << "room left for a title bar";
        EXPECT_EQ(notShownWhole(*modal, *modal), QStringList());
        modal->Unload();
    }

    clickBar(centre(8), 20);
    Ravvedimento &r = platform::form<Ravvedimento>();
    platform::focus(r.Text1);
    platform::typeKeys(r.Text1, "1000\r");
    platform::click(r.cmdCalcola);
    ASSERT_FALSE(r.Label23.Caption().isEmpty());
    expectFitsTheFrame(r);

    // The F24 form keeps its height, taller than the frame, which scrolls to it.
    clickBar(centre(6), 20);
    ASSERT_TRUE(platform::isLoaded<frmF24>()) << "opened by its button";
    expectFitsTheFrameAcrossAndScrolls(platform::form<frmF24>());

    clickBar(centre(9), 20);
    ASSERT_TRUE(platform::isLoaded<Strumenti>()) << "opened by its button";
    expectFitsTheFrame(platform::form<Strumenti>());
    clickBar(centre(11), 20);
    EXPECT_FALSE(platform::isLoaded<Strumenti>()) << "closed by the next button";
    ASSERT_TRUE(platform::isLoaded<About>());
    EXPECT_EQ(globals().FormAttivo, 0);
    expectFitsTheFrame(platform::form<About>());
}

namespace
{
// The kernel's own figures of this process's memory: VmRSS what it holds now, VmHWM the most it has
// held at once since the last reset, which starts that peak again from what is held now.
void resetPeakMemory()
{
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    ASSERT_TRUE(reset.open(QIODevice::WriteOnly));
    reset.write("5");
}
// In megabytes, -1 when it cannot be read.
qint64 memoryMB(const char *which)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(which))
            return std::stoll(line.substr(std::strlen(which))) / 1024; // given in kB
    }
    return -1;
}
} // namespace

// Each archive one line of 256 MB of zeros, as a crash can leave a file extended: every window of the bar
// opens at once, the user is told once for each archive that it holds damaged lines, the files stay
// as they are, and the memory held never comes near the size of those lines.
TEST_F(FrameTest, ArchivesOfOneHugeDamagedLineOpenInEveryWindow)
{
    constexpr qint64 Danno = qint64(256) << 20;
    // Half of one line, let alone of four or of one decoded; with room for the windows themselves in
    // the sanitizer build, which has them take several times their usual memory (the reads themselves
    // hold a few megabytes).
    constexpr qint64 LimiteMB = 128;
    const QStringList archivi{"ici.dat", "icicat.dat", "icibol.dat", "icif24.dat"};
    for (const QString &nome : archivi) {
        QFile file(programPath(nome));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(Danno)); // sparse: made at once, read back as zeros
    }
    const auto avviso = [](const char *nome) {
        return QStringLiteral(
                   "L'archivio %1 contiene righe danneggiate, troppo lunghe per essere dati del "
                   "programma.\r\nDi queste righe viene mostrato solo l'inizio; il file resta com'è.")
            .arg(QLatin1String(nome));
    };
    resetPeakMemory();
    const qint64 prima = memoryMB("VmRSS:");
    desktop->expectMsgBox(avviso("ici.dat"));
    clickBar(centre(1), 20);
    ASSERT_TRUE(platform::isLoaded<MainForm>());
    EXPECT_EQ(platform::form<MainForm>().List1.ListCount(), 1);
    for (int button : {2, 3})
        clickBar(centre(button), 20);
    desktop->expectMsgBox(avviso("icicat.dat"));
    for (int button : {4, 6})
        clickBar(centre(button), 20);
    // The F24 form reads its archive when its saved taxpayers are asked for.
    desktop->expectMsgBox(avviso("icif24.dat"));
    desktop->expectModal<frmDatiIci>([](frmDatiIci &p) {
        EXPECT_EQ(p.List1.ListCount(), 1);
        platform::click(p.Command2);
    });
    platform::click(platform::form<frmF24>().cmdUtente);
    for (int button : {7, 8, 9, 11, 1})
        clickBar(centre(button), 20);
    QCoreApplication::processEvents();
    desktop->verifyAllUsed();
    const qint64 picco = memoryMB("VmHWM:");
    EXPECT_LT(picco - prima, LimiteMB) << "peak " << picco << " MB, " << prima << " MB before";
    for (const QString &nome : archivi)
        EXPECT_EQ(QFileInfo(programPath(nome)).size(), Danno) << nome.toStdString();
}
