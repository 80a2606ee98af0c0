/*
 * Builds the test windows for the control tests. Probe places one of each control at fixed places
 * and logs each control's events as "Name.Event" strings in log. ControlsTest shows a fresh Probe
 * before each test and clears log, so a test sees only the events it causes. Groups holds two
 * groups of option buttons in two containers, and a pixel-scale picture box whose pointer moves go
 * into moves.
 */
#pragma once

#include <QList>
#include <QPointF>
#include <QStringList>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "tests/support/window_test.h"

// The windows that the tests of the controls drive, one test file per family of controls.
namespace controltests
{

using namespace platform;

// A window holding one of each control, logging every event it receives.
class Probe : public Form
{
public:
    Probe()
    {
        setClientSize(6000, 6000);
        Option1[0].Move(0, 0, 1500, 300);
        Option1[1].Move(0, 300, 1500, 300);
        // This is set before the handlers are wired, so choosing the first option logs nothing.
        Option1[0].setValue(true);
        Text1.Move(2000, 0, 1500, 300);
        Text2.Move(2000, 400, 1500, 300);
        Text3.Move(2000, 800, 1500, 900);
        Combo1.Move(2000, 1800, 1500, 300);
        Command1.Move(2000, 2200, 1500, 400);
        List1.Move(0, 2800, 1500, 1500);
        VScroll1.Move(1600, 2800, 255, 1500);
        Label1.Move(0, 700, 1500, 300);
        Check1.Move(0, 1100, 1500, 300);
        for (const char *item : {"uno", "due", "tre"})
            Combo1.AddItem(QString::fromLatin1(item));
        // The scroll bar's range ends at 10, which gives the tests room to move it.
        VScroll1.setMax(10);
        wire(Text1, "Text1");
        wire(Text2, "Text2");
        wire(Text3, "Text3");
        wire(Combo1, "Combo1");
        wire(Command1, "Command1");
        wire(List1, "List1");
        wire(Check1, "Check1");
        wire(Option1[0], "Option1(0)");
        wire(Option1[1], "Option1(1)");
        wire(Label1, "Label1");
        // The Change handlers are set after wire, on their own. Text1, Text2 and Combo1 log their
        // current text; Text3 and Label1 log only the event.
        Text1.onChange = [this] { log << "Text1.Change:" + Text1.Text(); };
        Text2.onChange = [this] { log << "Text2.Change:" + Text2.Text(); };
        Text3.onChange = [this] { log << "Text3.Change"; };
        Combo1.onChange = [this] { log << "Combo1.Change:" + Combo1.Text(); };
        Label1.onChange = [this] { log << "Label1.Change"; };
        VScroll1.onChange = [this] { log << QStringLiteral("VScroll1.Change:%1").arg(VScroll1.Value()); };
        VScroll1.onScroll = [this] { log << QStringLiteral("VScroll1.Scroll:%1").arg(VScroll1.Value()); };
        // Only these five take part in the focus order, so Tab passes over List1, Text3, Label1,
        // the options and the scroll bar unless a test sets its own order.
        setFocusOrder({&Text1, &Text2, &Combo1, &Check1, &Command1});
    }

    // Gives a control the Click, focus and key handlers, each logging under name. The key handlers
    // read the code and leave it unchanged.
    void wire(Control &control, const QString &name)
    {
        control.onClick = [this, name] { log << name + ".Click"; };
        control.onGotFocus = [this, name] { log << name + ".GotFocus"; };
        control.onLostFocus = [this, name] { log << name + ".LostFocus"; };
        control.onKeyDown = [this, name](int &code, int) {
            log << name + QStringLiteral(".KeyDown:%1").arg(code);
        };
        control.onKeyPress = [this, name](int &ascii) {
            log << name + QStringLiteral(".KeyPress:%1").arg(ascii);
        };
        control.onKeyUp = [this, name](int &code, int) {
            log << name + QStringLiteral(".KeyUp:%1").arg(code);
        };
    }

    // Events of writes and keys only; focus and key events are checked where they matter.
    QStringList changesAndClicks() const
    {
        QStringList out;
        for (const QString &entry : log) {
            // The match is by substring, so Scroll entries pass the filter too, as the listbox
            // tests need.
            if (entry.contains(QLatin1String(".Change")) || entry.contains(QLatin1String(".Click")) ||
                entry.contains(QLatin1String(".Scroll")))
                out << entry;
        }
        return out;
    }

    // Entries in the order the events fired.
    QStringList log;
    TextBox Text1{this};
    TextBox Text2{this};
    TextBox Text3{this, true};
    ComboBox Combo1{this};
    CommandButton Command1{this};
    ListBox List1{this};
    Label Label1{this};
    CheckBox Check1{this};
    OptionButton Option1[2]{OptionButton{this}, OptionButton{this}};
    ScrollBar VScroll1{this};
};

class ControlsTest : public WindowTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, before any form is made.
        WindowTest::SetUp();
        probe = &form<Probe>();
        probe->Show();
        // Clearing after Show drops any events that showing the window raised.
        probe->log.clear();
    }
    Probe *probe = nullptr;
};

// Two groups of option buttons in two containers, and a picture box with a pixel scale.
class Groups : public Form
{
public:
    Groups()
    {
        setClientSize(6000, 4000);
        FrameA.Move(0, 0, 2500, 1500);
        PicB.Move(3000, 0, 2500, 1500);
        for (int i = 0; i < 2; ++i) {
            // OptA and OptB share the same offsets inside their own containers, FrameA and PicB.
            // That makes them two separate groups.
            OptA[i].Move(100, 200 + 400 * i, 2000, 300);
            OptB[i].Move(100, 200 + 400 * i, 2000, 300);
        }
        PicB.setScaleMode(vbPixels);
        PicB.onMouseMove = [this](int button, int, float x, float y) {
            // Two points for each move: the position, then the button held as the x of the second
            // point.
            moves << QPointF(x, y) << QPointF(button, 0);
        };
    }
    Frame FrameA{this};
    PictureBox PicB{this};
    OptionButton OptA[2]{OptionButton{&FrameA}, OptionButton{&FrameA}};
    OptionButton OptB[2]{OptionButton{&PicB}, OptionButton{&PicB}};
    QList<QPointF> moves;
};

using ContainerTest = WindowTest;

} // namespace controltests
