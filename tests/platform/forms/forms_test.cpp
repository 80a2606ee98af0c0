/*
 * Tests the life of forms inside an MDI frame: `form<T>()` creates and loads a window on first
 * use, and `unload<T>()` or `Unload()` removes it. The Form_ handlers write what happens into
 * `journal`, so each test can check the order of events. `SetUp` names `Frame` as the frame, and
 * `WindowTest` supplies a scripted desktop that answers modal windows and message boxes from
 * expectations the test sets beforehand. Some tests switch to the real Qt desktop, with its own
 * event loop, to show that the real dialogs behave the same way.
 */
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/desktop.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/qtdesktop.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

// Shared by every form below and compared in order by the tests; `SetUp` empties it before each
// test.
QStringList journal;

class Frame : public Form
{
public:
    Frame() : Form(MdiParent)
    {
        setCaption("Frame");
        setClientSize(11385, 7995);
        // The bar heights use the same units as `setClientSize`; the layout test checks that the
        // MDI area fills exactly the space between the two bars.
        picCoolBar.setHeight(600);
        picCoolBar.setAlign(PictureBox::AlignTop);
        StatBar.setHeight(390);
        StatBar.setAlign(PictureBox::AlignBottom);
    }
    PictureBox picCoolBar{this};
    PictureBox StatBar{this};
    void Form_Load() override { journal << "Frame.Load"; }
    void Form_QueryUnload(int &, int) override { journal << "Frame.QueryUnload"; }
    void Form_Unload(int &) override { journal << "Frame.Unload"; }
};

class Child : public Form
{
public:
    Child() : Form(MdiChild)
    {
        setCaption("Child");
        setClientSize(3000, 2000);
        Command1.onClick = [this] { Command1_Click(); };
    }
    void Form_Activate() override { journal << "Child.Activate"; }
    void Form_Load() override
    {
        // `isLoaded` is checked first because calling `form<Frame>()` on its own would create the
        // frame just to answer the question.
        journal << QStringLiteral("Child.Load (frame shown: %1)")
                       .arg(platform::isLoaded<Frame>() && form<Frame>().Visible());
    }
    void Form_Unload(int &Cancel) override
    {
        journal << "Child.Unload";
        // A non-zero Cancel refuses the unload, both when the child is unloaded directly and when
        // the frame is closing.
        Cancel = refuse ? 1 : 0;
    }
    // Closes its own window and goes on using its members afterwards.
    void Command1_Click()
    {
        // After `Unload` the handler keeps using `Text1`, so the object must survive until the
        // handler returns.
        Unload();
        Text1.setText("still here");
        journal << "Child.Command1 ends: " + Text1.Text();
    }
    bool refuse = false;
    TextBox Text1{this};
    CommandButton Command1{this};
};

class Dialog : public Form
{
public:
    Dialog()
    {
        setCaption("Dialog");
        // Unloading is the only way this dialog closes, and closing it ends a modal `Show`.
        Command1.onClick = [this] { Unload(); };
    }
    void Form_Load() override { journal << "Dialog.Load"; }
    CommandButton Command1{this};
};

class Broken : public Form
{
public:
    // Error 53 is what the test catches; the form must not stay registered as loaded after the
    // throw.
    void Form_Load() override { throw RuntimeError(53, "Impossibile trovare il file"); }
};

class FormsTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        useFrame<Frame>();
        // Cleared after `useFrame`, so each test's journal begins with the events that test itself
        // causes.
        journal.clear();
    }
};

TEST_F(FormsTest, AChildLoadsAndShowsTheFrameFirstAndIsShownAsItLoads)
{
    EXPECT_FALSE(isLoaded<Child>());
    Child &child = form<Child>();
    // The frame is loaded and shown before the child's Load runs (hence "1"), and the child is
    // activated last.
    EXPECT_EQ(journal, QStringList({"Frame.Load", "Child.Load (frame shown: 1)", "Child.Activate"}));
    EXPECT_TRUE(child.Visible());
    ASSERT_NE(child.subWindow(), nullptr);
    EXPECT_EQ(child.subWindow()->mdiArea(), form<Frame>().mdiArea());
    // A second `form<Child>()` reuses the window without loading it again, so the journal still
    // holds three entries.
    EXPECT_EQ(&form<Child>(), &child); // the same window until it is unloaded
    EXPECT_EQ(journal.size(), 3);
}

TEST_F(FormsTest, TheFrameKeepsItsBarsAtTopAndBottomAcrossItsWidth)
{
    Frame &frame = form<Frame>();
    frame.Show();
    EXPECT_EQ(frame.picCoolBar.Top(), 0);
    EXPECT_EQ(frame.picCoolBar.Width(), frame.ScaleWidth());
    EXPECT_EQ(frame.StatBar.Top() + frame.StatBar.Height(), frame.ScaleHeight());
    EXPECT_EQ(frame.StatBar.Height(), 390);
    const QRect area = frame.mdiArea()->geometry();
    EXPECT_EQ(area.top(), frame.picCoolBar.widget()->geometry().bottom() + 1);
    EXPECT_EQ(area.bottom() + 1, frame.StatBar.widget()->geometry().top());
}

TEST_F(FormsTest, UnloadedWindowsComeBackFreshOnNextUse)
{
    Child &first = form<Child>();
    first.Text1.setText("typed");
    unload<Child>();
    EXPECT_FALSE(isLoaded<Child>());
    // Unloading a form that is not loaded must not create it just to unload it.
    unload<Child>(); // not loaded: nothing is created
    EXPECT_FALSE(isLoaded<Child>());
    Child &second = form<Child>();
    // A form loaded again is a new instance, so the text typed into the first one is gone.
    EXPECT_EQ(second.Text1.Text(), "");
    EXPECT_EQ(journal.filter("Child.Load").size(), 2);
}

TEST_F(FormsTest, UnloadCanBeRefused)
{
    Child &child = form<Child>();
    child.refuse = true;
    child.Unload();
    EXPECT_TRUE(isLoaded<Child>());
    EXPECT_TRUE(child.Visible());
}

TEST_F(FormsTest, AWindowThatClosesItselfInItsHandlerLivesUntilTheHandlerEnds)
{
    Child &child = form<Child>();
    QPointer<Child> watch(&child);
    click(child.Command1);
    EXPECT_FALSE(isLoaded<Child>());
    EXPECT_TRUE(journal.contains("Child.Command1 ends: still here"));
    // Running the deferred deletes destroys the unloaded window; the pointer being null shows it
    // was deleted only after the handler finished.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(FormsTest, ClosingTheFrameUnloadsItsChildrenBetweenItsTwoSteps)
{
    form<Child>();
    closeWindow(form<Frame>());
    // `mid(3)` skips the three entries from `form<Child>()`. The frame is asked first, then its
    // children unload, and only then does the frame itself unload.
    EXPECT_EQ(journal.mid(3), QStringList({"Frame.QueryUnload", "Child.Unload", "Frame.Unload"}));
    EXPECT_FALSE(isLoaded<Child>());
    EXPECT_FALSE(isLoaded<Frame>());
}

TEST_F(FormsTest, AChildThatRefusesKeepsTheFrameOpen)
{
    form<Child>().refuse = true;
    closeWindow(form<Frame>());
    EXPECT_TRUE(isLoaded<Frame>());
    EXPECT_FALSE(journal.contains("Frame.Unload"));
}

TEST_F(FormsTest, ClosingAChildWithItsCloseBoxUnloadsIt)
{
    closeWindow(form<Child>());
    EXPECT_FALSE(isLoaded<Child>());
    EXPECT_TRUE(isLoaded<Frame>());
}

TEST_F(FormsTest, AModalWindowBlocksItsCallerUntilTheUserClosesIt)
{
    // The callback runs inside `Show(vbModal)`, which is why "user in dialog" falls between Load
    // and the caller going on.
    desktop->expectModal<Dialog>([](Dialog &dialog) {
        journal << "user in dialog";
        click(dialog.Command1);
    });
    form<Dialog>().Show(vbModal);
    journal << "caller resumes";
    EXPECT_EQ(journal, QStringList({"Dialog.Load", "user in dialog", "caller resumes"}));
    EXPECT_FALSE(isLoaded<Dialog>());
}

TEST_F(FormsTest, TheRealModalLoopReturnsWhenTheWindowCloses)
{
    const std::unique_ptr<Desktop> qt = makeQtDesktop(); // the real desktop, with its own event loop
    // The global desktop is switched to the real one here and put back before `qt` is destroyed at
    // the end of scope.
    setDesktop(qt.get());
    Dialog &dialog = form<Dialog>();
    // A zero-delay timer fires only once the modal loop is running, so the click happens inside
    // that loop.
    QTimer::singleShot(0, &dialog, [&dialog] {
        journal << "loop running";
        click(dialog.Command1);
    });
    dialog.Show(vbModal);
    journal << "caller resumes";
    setDesktop(desktop.get());
    EXPECT_EQ(journal, QStringList({"Dialog.Load", "loop running", "caller resumes"}));
}

TEST_F(FormsTest, AnUnexpectedOrUnclosedModalWindowFailsTheTest)
{
    // A modal `Show` with no expectation fails without aborting. An expectation whose callback
    // never closes the dialog fails with "left open".
    EXPECT_NONFATAL_FAILURE(form<Dialog>().Show(vbModal), "unexpected modal window");
    desktop->expectModal<Dialog>([](Dialog &) {});
    EXPECT_NONFATAL_FAILURE(form<Dialog>().Show(vbModal), "modal window left open");
}

TEST_F(FormsTest, AFailedLoadStepLeavesTheWindowUnloadedAndReachesTheCaller)
{
    try {
        form<Broken>();
        // Reached only when `form<Broken>()` returns instead of throwing.
        FAIL() << "the load error did not reach the caller";
    } catch (const RuntimeError &error) {
        EXPECT_EQ(error.Number(), 53);
    }
    EXPECT_FALSE(isLoaded<Broken>());
}

// ---- desktop services --------------------------------------------------------------------------------

TEST_F(FormsTest, MessageBoxesAreAnsweredFromTheScriptAndTitledWithTheProgramName)
{
    desktop->expectMsgBox("Vuoi stampare?", vbNo);
    // `MsgBox` is given no title here, yet the recorded box is titled "Fiscoro".
    EXPECT_EQ(MsgBox("Vuoi stampare?", vbYesNo + vbQuestion), vbNo);
    ASSERT_EQ(desktop->shownBoxes.size(), 1u);
    EXPECT_EQ(desktop->shownBoxes[0].title, "Fiscoro");
    EXPECT_EQ(desktop->shownBoxes[0].buttons, vbYesNo + vbQuestion);
}

TEST_F(FormsTest, UnexpectedOrMissingMessageBoxesFailTheTestWithTheirText)
{
    EXPECT_NONFATAL_FAILURE(MsgBox("Archivio vuoto"), "unexpected message box: \"Archivio vuoto\"");
    desktop->expectMsgBox("Mai mostrato");
    EXPECT_NONFATAL_FAILURE(desktop->verifyAllUsed(), "message box never shown: \"Mai mostrato\"");
}

TEST_F(FormsTest, TheRealMessageBoxShowsSiAndNo)
{
    std::unique_ptr<Desktop> qt = makeQtDesktop();
    QStringList captions;
    // The timer fires inside the real box's event loop; it records every button's caption and
    // answers by clicking "Sì".
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        const auto buttons = box->findChildren<QPushButton *>();
        for (QAbstractButton *button : buttons)
            captions << button->text();
        for (QAbstractButton *button : buttons) {
            if (button->text() == QStringLiteral("Sì"))
                button->click();
        }
    });
    EXPECT_EQ(qt->msgBox("Sovrascrivere?", vbYesNo + vbQuestion, "Fiscoro"), vbYes);
    // Sorted, because the order the buttons are found in is not what is being checked.
    captions.sort();
    EXPECT_EQ(captions, QStringList({"No", QStringLiteral("Sì")}));
}

// ---- child windows inside the frame, modal windows over it ------------------------------------------

// A child window of a fixed size, with a fixed border.
template <int Width, int Height> class Sized : public Form
{
public:
    Sized() : Form(MdiChild)
    {
        setCaption("Sized");
        setClientSize(Width, Height);
        setFixedBorder();
    }
    TextBox Text1{this};
};
using Small = Sized<3000, 2000>;
using Large = Sized<15000, 9000>;

TEST_F(FormsTest, AFixedBorderChildHasNoMaximiseAndKeepsItsSize)
{
    QMdiSubWindow *sub = form<Small>().subWindow();
    ASSERT_NE(sub, nullptr);
    // A fixed border removes the maximise and minimise boxes but keeps the close box.
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    const QSize size = sub->size();
    // A double click on the title bar maximises a window that has the box; this one stays.
    const QPoint title(sub->width() / 2,
                       sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) / 2);
    QTest::mouseDClick(sub, Qt::LeftButton, Qt::NoModifier, title);
    EXPECT_FALSE(sub->isMaximized());
    // With a fixed size, a resize request leaves the window as it was.
    sub->resize(size + QSize(100, 100));
    EXPECT_EQ(sub->size(), size);
    // With 3000 by 2000 client units giving 200 by 133, each pixel is 15 units: 3000/15 = 200, and
    // 2000/15 = 133.3, which comes out as 133.
    EXPECT_EQ(form<Small>().size(), QSize(200, 133));
}

TEST_F(FormsTest, TheFrameScrollsToAChildLargerThanItsArea)
{
    QMdiArea *area = form<Frame>().mdiArea();
    form<Small>();
    // Events are processed first so the area lays out the new child and updates its scroll bars
    // before they are checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    form<Large>();
    QCoreApplication::processEvents();
    ASSERT_TRUE(area->verticalScrollBar()->isVisible());
    ASSERT_TRUE(area->horizontalScrollBar()->isVisible());
    // The bottom right corner of the large window comes into reach.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    const QRect reach = area->viewport()->rect();
    // The child's position is mapped into viewport coordinates, so its corner can be compared with
    // the viewport's own rectangle.
    const QRect child(form<Large>().subWindow()->mapTo(area->viewport(), QPoint()),
                      form<Large>().subWindow()->size());
    EXPECT_TRUE(reach.contains(child.bottomRight())) << "viewport " << reach.width() << "x" << reach.height();
}

TEST_F(FormsTest, AModalWindowIsOwnedByItsOpenerCentredOnItAndGivesTheFocusBack)
{
    Small &child = form<Small>();
    Frame &frame = form<Frame>();
    frame.move(40, 30);
    // Focus goes into the child before the dialog opens, so the test can check it comes back to
    // the same control afterwards.
    focus(child.Text1);
    desktop->expectModal<Dialog>([&](Dialog &dialog) {
        EXPECT_EQ(dialog.parentWidget(), &frame);
        EXPECT_TRUE(dialog.isWindow());
        const QPoint offset = dialog.frameGeometry().center() - frame.frameGeometry().center();
        // The two centres may differ by at most 6 pixels added over both axes, which allows for
        // rounding and window frames.
        EXPECT_LE(offset.manhattanLength(), 6);
        click(dialog.Command1);
    });
    form<Dialog>().Show(vbModal);
    EXPECT_TRUE(child.Text1.Focused());
    EXPECT_EQ(QApplication::activeWindow(), &frame);
}

} // namespace
