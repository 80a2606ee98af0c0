#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

// A window holding one of each control, logging every event it receives.
class Probe : public Form
{
public:
    Probe()
    {
        setClientSize(6000, 6000);
        Option1[0].Move(0, 0, 1500, 300);
        Option1[1].Move(0, 300, 1500, 300);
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
        Text1.onChange = [this] { log << "Text1.Change:" + Text1.Text(); };
        Text2.onChange = [this] { log << "Text2.Change:" + Text2.Text(); };
        Text3.onChange = [this] { log << "Text3.Change"; };
        Combo1.onChange = [this] { log << "Combo1.Change:" + Combo1.Text(); };
        Label1.onChange = [this] { log << "Label1.Change"; };
        VScroll1.onChange = [this] { log << QStringLiteral("VScroll1.Change:%1").arg(VScroll1.Value()); };
        VScroll1.onScroll = [this] { log << QStringLiteral("VScroll1.Scroll:%1").arg(VScroll1.Value()); };
        setFocusOrder({&Text1, &Text2, &Combo1, &Check1, &Command1});
    }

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
            if (entry.contains(QLatin1String(".Change")) || entry.contains(QLatin1String(".Click")) ||
                entry.contains(QLatin1String(".Scroll")))
                out << entry;
        }
        return out;
    }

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
        WindowTest::SetUp();
        probe = &form<Probe>();
        probe->Show();
        probe->log.clear();
    }
    Probe *probe = nullptr;
};

struct WriteCase {
    const char *what;
    std::function<void(Probe &)> write;
    QStringList events;
};

class WriteTable : public ControlsTest, public ::testing::WithParamInterface<WriteCase>
{
};

// What a write by code raises, control by control.
TEST_P(WriteTable, RaisesExactlyTheseEvents)
{
    GetParam().write(*probe);
    EXPECT_EQ(probe->changesAndClicks(), GetParam().events) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Writes, WriteTable,
    ::testing::Values(
        WriteCase{"text write", [](Probe &p) { p.Text1.setText("abc"); }, {"Text1.Change:abc"}},
        WriteCase{"same text again",
                  [](Probe &p) {
                      p.Text1.setText("abc");
                      p.Text1.setText("abc");
                  },
                  {"Text1.Change:abc"}},
        WriteCase{"text longer than MaxLength is kept whole",
                  [](Probe &p) {
                      p.Text1.setMaxLength(2);
                      p.Text1.setText("abcdef");
                  },
                  {"Text1.Change:abcdef"}},
        WriteCase{"SelText replaces the selection",
                  [](Probe &p) {
                      p.Text1.setText("abcd");
                      p.Text1.setSelStart(1);
                      p.Text1.setSelLength(2);
                      p.Text1.setSelText("X");
                  },
                  {"Text1.Change:abcd", "Text1.Change:aXd"}},
        WriteCase{"combo ListIndex: item text and Click, no Change",
                  [](Probe &p) { p.Combo1.setListIndex(1); },
                  {"Combo1.Click"}},
        WriteCase{"combo ListIndex -1 leaves the text",
                  [](Probe &p) {
                      p.Combo1.setText("zz");
                      p.Combo1.setListIndex(-1);
                  },
                  {"Combo1.Change:zz"}},
        WriteCase{"combo text write", [](Probe &p) { p.Combo1.setText("due"); }, {"Combo1.Change:due"}},
        WriteCase{"label caption, even unchanged",
                  [](Probe &p) {
                      p.Label1.setCaption("1.000");
                      p.Label1.setCaption("1.000");
                  },
                  {"Label1.Change", "Label1.Change"}},
        WriteCase{"check box value changing, then unchanged",
                  [](Probe &p) {
                      p.Check1.setValue(vbChecked);
                      p.Check1.setValue(vbChecked);
                      p.Check1.setValue(vbUnchecked);
                  },
                  {"Check1.Click", "Check1.Click"}},
        WriteCase{"option button: Click on the newly selected one only",
                  [](Probe &p) {
                      p.Option1[1].setValue(true);
                      p.Option1[1].setValue(true);
                  },
                  {"Option1(1).Click"}},
        WriteCase{"list ListIndex",
                  [](Probe &p) {
                      p.List1.AddItem("a");
                      p.List1.AddItem("b");
                      p.List1.setListIndex(1);
                      p.List1.setListIndex(1);
                  },
                  {"List1.Click"}},
        WriteCase{"list AddItem, RemoveItem and Clear raise nothing",
                  [](Probe &p) {
                      p.List1.AddItem("a");
                      p.List1.AddItem("b");
                      p.List1.setListIndex(0);
                      p.List1.RemoveItem(0);
                      p.List1.Clear();
                  },
                  {"List1.Click"}},
        WriteCase{"scroll bar value",
                  [](Probe &p) {
                      p.VScroll1.setValue(4);
                      p.VScroll1.setValue(4);
                  },
                  {"VScroll1.Change:4"}},
        WriteCase{"scroll bar maximum below the value moves it",
                  [](Probe &p) {
                      p.VScroll1.setValue(8);
                      p.VScroll1.setMax(5);
                  },
                  {"VScroll1.Change:8", "VScroll1.Change:5"}}));

TEST_F(ControlsTest, TextWritePutsTheCaretAtTheStartBeforeChangeRuns)
{
    int caretSeenByChange = -1;
    probe->Text1.onChange = [&] { caretSeenByChange = probe->Text1.SelStart(); };
    probe->Text1.setText("12345");
    probe->Text1.setSelStart(3);
    probe->Text1.setText("678");
    EXPECT_EQ(caretSeenByChange, 0);
    EXPECT_EQ(probe->Text1.SelStart(), 0);
}

TEST_F(ControlsTest, ChangeRunsNestedInTheWriteAndStopsWhenTheTextSettles)
{
    // A box that turns its text to upper case on every change, as the name boxes do.
    probe->Text1.onChange = [&] {
        probe->log << "Change:" + probe->Text1.Text();
        probe->Text1.setText(probe->Text1.Text().toUpper());
        probe->log << "after:" + probe->Text1.Text();
    };
    probe->Text1.setText("roma");
    probe->log << "writer resumes";
    EXPECT_EQ(probe->log,
              QStringList({"Change:roma", "Change:ROMA", "after:ROMA", "after:ROMA", "writer resumes"}));
}

TEST_F(ControlsTest, EditableComboLosesItsChosenItemWhenItsTextChanges)
{
    probe->Combo1.setListIndex(2);
    EXPECT_EQ(probe->Combo1.Text(), "tre");
    probe->Combo1.setText("tr");
    EXPECT_EQ(probe->Combo1.ListIndex(), -1);
    EXPECT_EQ(probe->Combo1.Text(), "tr");
    probe->Combo1.setListIndex(0);
    EXPECT_EQ(probe->Combo1.Text(), "uno");
}

// The keys, the mouse and the wheel move through a long list row by row and page by page; the rows
// the view draws are the ones TopIndex names.
TEST_F(ControlsTest, KeysMouseAndWheelMoveThroughALongList)
{
    ListBox &list = probe->List1;
    for (int i = 0; i < 100; ++i)
        list.AddItem(QString::number(i));
    DoEvents();
    const int visible = list.VisibleCount();
    ASSERT_GT(visible, 3);
    QListView *view = list.view();
    const int h = list.ItemHeight();
    const auto state = [&] { return QStringLiteral("%1/%2").arg(list.ListIndex()).arg(list.TopIndex()); };
    QStringList seen;
    clickItem(list, 2);
    seen << state();
    for (int key : {vbKeyDown, vbKeyPageDown, vbKeyPageDown, vbKeyUp, vbKeyPageUp, vbKeyEnd, vbKeyUp,
                    vbKeyPageUp, vbKeyHome, vbKeyRight, vbKeyLeft, vbKeyDown}) {
        pressKey(list, key);
        seen << state();
    }
    turnWheel(list, 2);
    seen << state();
    EXPECT_EQ(view->indexAt(QPoint(1, 1)).row(), list.TopIndex());
    EXPECT_EQ(view->indexAt(QPoint(1, h + 1)).row(), list.TopIndex() + 1);
    EXPECT_EQ(view->visualRect(list.items().index(list.TopIndex() + 1)).top(), h);
    clickItem(list, list.TopIndex() + 3);
    seen << state();
    // A page is the rows shown less one; Left and Right move nothing; a notch of the wheel is three rows.
    const int v = visible, p = visible - 1;
    const int expected[][2] = {{2, 0},
                               {3, 0},
                               {3 + p, 3 + p - v + 1},
                               {3 + 2 * p, 3 + 2 * p - v + 1},
                               {2 + 2 * p, 3 + 2 * p - v + 1},
                               {2 + p, 2 + p},
                               {99, 100 - v},
                               {98, 100 - v},
                               {98 - p, 98 - p},
                               {0, 0},
                               {0, 0},
                               {0, 0},
                               {1, 0},
                               {1, 6},
                               {9, 6}};
    QStringList wanted;
    for (const auto &[row, top] : expected)
        wanted << QStringLiteral("%1/%2").arg(row).arg(top);
    EXPECT_EQ(seen, wanted);
}

TEST_F(ControlsTest, ListIndexScrollsTheItemIntoView)
{
    for (int i = 0; i < 40; ++i)
        probe->List1.AddItem(QString::number(i));
    const int visible = probe->List1.VisibleCount();
    ASSERT_GT(visible, 2);
    probe->List1.setListIndex(30);
    EXPECT_EQ(probe->List1.TopIndex(), 30 - visible + 1);
    probe->List1.setListIndex(5);
    EXPECT_EQ(probe->List1.TopIndex(), 5);
    EXPECT_EQ(probe->List1.Text(), "5");
}

// A list counts the rows it shows whole, with tab stops or without: as many rows as it counts need no
// scrolling, and its last page starts where the view's does.
TEST_F(ControlsTest, AListCountsTheRowsItShows)
{
    for (bool tabStops : {false, true}) {
        SCOPED_TRACE(tabStops ? "with tab stops" : "plain");
        ListBox list(probe);
        list.Move(0, 0, 3000, 3000);
        if (tabStops)
            list.setTabStops({20});
        list.show();
        const int visible = list.VisibleCount();
        for (int i = 0; i < visible; ++i)
            list.AddItem(QStringLiteral("riga\t%1").arg(i));
        DoEvents();
        QListView *view = list.view();
        int whole = 0;
        for (int r = 0; r < list.ListCount(); ++r)
            whole += view->viewport()->rect().contains(view->visualRect(list.items().index(r)));
        EXPECT_EQ(whole, visible);
        EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);

        for (int i = 0; i < 100; ++i)
            list.AddItem(QStringLiteral("altra"));
        DoEvents();
        list.setTopIndex(list.ListCount() - 1);
        EXPECT_EQ(list.TopIndex(), list.ListCount() - visible);
        EXPECT_EQ(view->indexAt(QPoint(1, 1)).row(), list.TopIndex());
    }
}

TEST_F(ControlsTest, IndexesOutsideTheListAreRunTimeErrors)
{
    probe->List1.AddItem("a");
    EXPECT_THROW(probe->List1.setListIndex(1), RuntimeError);
    EXPECT_THROW(probe->List1.RemoveItem(3), RuntimeError);
    EXPECT_THROW(probe->Combo1.setListIndex(-2), RuntimeError);
    EXPECT_EQ(probe->List1.List(7), "");
}

TEST_F(ControlsTest, UserChoicesRaiseClick)
{
    probe->List1.AddItem("a");
    probe->List1.AddItem("b");
    clickItem(probe->List1, 1);
    clickItem(probe->List1, 1); // a click on the selected row raises Click again
    pickItem(probe->Combo1, 2);
    click(probe->Check1);
    click(probe->Option1[1]);
    EXPECT_EQ(probe->changesAndClicks(), QStringList({"List1.Click", "List1.Click", "Combo1.Click",
                                                      "Check1.Click", "Option1(1).Click"}));
    EXPECT_EQ(probe->List1.ListIndex(), 1);
    EXPECT_EQ(probe->Combo1.Text(), "tre");
    EXPECT_EQ(probe->Check1.Value(), vbChecked);
    EXPECT_FALSE(probe->Option1[0].Value());
}

// With no row chosen, an arrow key chooses the first row, whatever row the view holds as current.
TEST_F(ControlsTest, AnArrowKeyInAListWithNoRowChosenChoosesTheFirst)
{
    for (const char *item : {"a", "b", "c"})
        probe->List1.AddItem(QString::fromLatin1(item));
    focus(probe->List1);
    pressKey(probe->List1, vbKeyDown);
    EXPECT_EQ(probe->List1.ListIndex(), 0);
    pressKey(probe->List1, vbKeyDown);
    EXPECT_EQ(probe->List1.ListIndex(), 1);
    EXPECT_EQ(probe->changesAndClicks(), QStringList({"List1.Click", "List1.Click"}));
}

// Tab stops lay an item's parts out in columns: a stop starts the part after a tab there, a negative
// stop ends the part before it there.
TEST_F(ControlsTest, TabStopsLayAnItemOutInColumns)
{
    ListBox list(probe);
    list.Move(0, 0, 6000, 1500);
    list.setTabStops({20, -60});
    list.AddItem(QStringLiteral("I\tI\tI"));
    list.show();
    const QImage image = list.view()->viewport()->grab().toImage();
    const double unit = list.DialogUnit();
    ASSERT_GT(unit, 1);
    // The columns of the first row that hold ink, as runs [first, last].
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < list.ItemHeight() && !ink; ++y)
            ink = qGray(image.pixel(x, y)) < 128;
        if (!ink)
            continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    ASSERT_EQ(runs.size(), 3U);
    // Ink starts and ends a pixel or two inside a letter's advance: its side bearings.
    const int origin = runs[0].first;
    EXPECT_NEAR(runs[1].first - origin, 20 * unit, 2);
    EXPECT_NEAR(runs[2].second - origin, 60 * unit, 4);
}

TEST_F(ControlsTest, DraggingTheScrollBarScrollsThenChanges)
{
    dragScrollBar(probe->VScroll1, 3);
    EXPECT_EQ(probe->changesAndClicks(), QStringList({"VScroll1.Scroll:3", "VScroll1.Change:3"}));
}

// ---- keys ------------------------------------------------------------------------------------------

TEST_F(ControlsTest, KeyPipelineOrder)
{
    focus(probe->Text1);
    probe->log.clear();
    typeKeys(probe->Text1, "a");
    EXPECT_EQ(probe->log,
              QStringList({"Text1.KeyDown:65", "Text1.KeyPress:97", "Text1.Change:a", "Text1.KeyUp:65"}));
}

struct KeyCase {
    const char *what;
    QString start;
    int selStart, selLength, maxLength;
    std::function<void(Probe &)> handlers;
    std::function<void(TextBox &)> keys;
    QString text;
    int caret;
};

class KeyTable : public ControlsTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(KeyTable, EditsTheBox)
{
    const KeyCase &c = GetParam();
    TextBox &box = probe->Text1;
    box.setText(c.start);
    box.setMaxLength(c.maxLength);
    box.setSelStart(c.selStart);
    box.setSelLength(c.selLength);
    if (c.handlers)
        c.handlers(*probe);
    c.keys(box);
    EXPECT_EQ(box.Text(), c.text) << c.what;
    EXPECT_EQ(box.SelStart(), c.caret) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTable,
                         ::testing::Values(KeyCase{"typed text goes in at the caret", "ac", 1, 0, 0, nullptr,
                                                   [](TextBox &b) { typeKeys(b, "b"); }, "abc", 2},
                                           KeyCase{"typing replaces the selection", "abcd", 1, 2, 0, nullptr,
                                                   [](TextBox &b) { typeKeys(b, "X"); }, "aXd", 2},
                                           KeyCase{"MaxLength stops typing", "12", 2, 0, 3, nullptr,
                                                   [](TextBox &b) { typeKeys(b, "345"); }, "123", 3},
                                           KeyCase{"a full box still takes a key over its selection", "123",
                                                   0, 1, 3, nullptr, [](TextBox &b) { typeKeys(b, "9"); },
                                                   "923", 1},
                                           KeyCase{"KeyPress 0 swallows the character", "ab", 2, 0, 0,
                                                   [](Probe &p) {
                                                       p.Text1.onKeyPress = [](int &k) {
                                                           k = k == 'x' ? 0 : k;
                                                       };
                                                   },
                                                   [](TextBox &b) { typeKeys(b, "xyx"); }, "aby", 3},
                                           KeyCase{"KeyPress can change the character", "1", 1, 0, 0,
                                                   [](Probe &p) {
                                                       p.Text1.onKeyPress = [](int &k) {
                                                           k = k == '.' ? ',' : k;
                                                       };
                                                   },
                                                   [](TextBox &b) { typeKeys(b, ".5"); }, "1,5", 3},
                                           KeyCase{"Backspace deletes left of the caret", "abc", 2, 0, 0,
                                                   nullptr, [](TextBox &b) { typeKeys(b, "\b"); }, "ac", 1},
                                           KeyCase{"Backspace at the start does nothing", "abc", 0, 0, 0,
                                                   nullptr, [](TextBox &b) { typeKeys(b, "\b"); }, "abc", 0},
                                           KeyCase{"Delete deletes right of the caret", "abc", 1, 0, 0,
                                                   nullptr, [](TextBox &b) { pressKey(b, vbKeyDelete); },
                                                   "ac", 1},
                                           KeyCase{"KeyDown 0 swallows Delete", "abc", 1, 0, 0,
                                                   [](Probe &p) {
                                                       p.Text1.onKeyDown = [](int &k, int) {
                                                           k = k == vbKeyDelete ? 0 : k;
                                                       };
                                                   },
                                                   [](TextBox &b) { pressKey(b, vbKeyDelete); }, "abc", 1},
                                           KeyCase{
                                               "arrows move the caret", "abc", 1, 0, 0, nullptr,
                                               [](TextBox &b) {
                                                   pressKey(b, vbKeyRight);
                                                   pressKey(b, vbKeyRight);
                                                   pressKey(b, vbKeyLeft);
                                               },
                                               "abc", 2}));

TEST_F(ControlsTest, ASwallowedKeyRaisesNoChangeButKeyUpStillComes)
{
    probe->Text1.onKeyPress = [](int &k) { k = 0; };
    typeKeys(probe->Text1, "a");
    EXPECT_EQ(probe->log, QStringList({"Text1.KeyDown:65", "Text1.KeyUp:65"}));
}

TEST_F(ControlsTest, EnterAndEscMoveAlongTheFocusOrderSkippingDisabledControls)
{
    probe->Combo1.setEnabled(false);
    focus(probe->Text2);
    typeKeys(probe->Text2, "\r");
    EXPECT_TRUE(probe->Check1.Focused());
    typeKeys(probe->Check1, "\x1b");
    EXPECT_TRUE(probe->Text2.Focused());
    typeKeys(probe->Text2, "\x1b");
    EXPECT_TRUE(probe->Text1.Focused());
    typeKeys(probe->Text1, "\x1b"); // wraps round to the last control
    EXPECT_TRUE(probe->Command1.Focused());
    EXPECT_EQ(probe->Text1.Text(), "");
    EXPECT_EQ(probe->Text2.Text(), "");
}

TEST_F(ControlsTest, AKeyPressHandlerCanKeepEnterForItself)
{
    probe->Text1.onKeyPress = [](int &k) { k = k == 13 ? 0 : k; };
    focus(probe->Text1);
    typeKeys(probe->Text1, "\r");
    EXPECT_TRUE(probe->Text1.Focused());
}

TEST_F(ControlsTest, MultiLineBoxTakesEnterAsALineBreakCountedAsTwoCharacters)
{
    focus(probe->Text3);
    typeKeys(probe->Text3, "ab\rc");
    EXPECT_EQ(probe->Text3.Text(), "ab\r\nc");
    EXPECT_EQ(probe->Text3.SelStart(), 5);
    typeKeys(probe->Text3, "\b\b");
    EXPECT_EQ(probe->Text3.Text(), "ab");
    probe->Text3.setText("uno\r\ndue");
    probe->Text3.setSelStart(5);
    probe->Text3.setSelLength(3);
    EXPECT_EQ(probe->Text3.SelText(), "due");
}

TEST_F(ControlsTest, CopyAndPasteGoThroughTheClipboardWithinMaxLength)
{
    probe->Text1.setText("abc");
    probe->Text1.setSelStart(0);
    probe->Text1.setSelLength(2);
    pressKey(probe->Text1, 'C', vbCtrlMask);
    EXPECT_EQ(desktop->clipboard, "ab");
    probe->Text2.setMaxLength(3);
    desktop->clipboard = "12345";
    pressKey(probe->Text2, 'V', vbCtrlMask);
    EXPECT_EQ(probe->Text2.Text(), "123");
}

// Every way text comes into a box other than typing it, as the user does it; the clipboard and the
// desktop's selection hold the text first.
const struct Incolla {
    const char *how;
    std::function<void(ScriptedDesktop &, Control &)> paste;
} Incollature[] = {
    {"Ctrl+V", [](ScriptedDesktop &, Control &box) { pressKey(box, 'V', vbCtrlMask); }},
    {"Shift+Insert", [](ScriptedDesktop &, Control &box) { pressKey(box, vbKeyInsert, vbShiftMask); }},
    {"middle button", [](ScriptedDesktop &, Control &box) { middleClick(box); }},
    {"drop", [](ScriptedDesktop &d, Control &box) { dropText(box, d.clipboard); }},
    {"menu",
     [](ScriptedDesktop &d, Control &box) {
         d.expectPopupMenu({"Incolla", "Seleziona tutto"}, 0);
         openEditMenu(box);
     }},
};

TEST_F(ControlsTest, PastedTextIsTypedThroughKeyPressWithinMaxLength)
{
    // A box for a year: digits only, four at most, and every character that comes in is a key.
    probe->Text2.setMaxLength(4);
    probe->Text2.onKeyPress = [this](int &k) {
        probe->log << QStringLiteral("Text2.KeyPress:%1").arg(k);
        if (k >= 32 && (k < '0' || k > '9'))
            k = 0;
    };
    for (const Incolla &modo : Incollature) {
        probe->Text2.setText("1");
        probe->Text2.setSelStart(1);
        desktop->clipboard = desktop->selection = QStringLiteral("abc;def 20117\r\n99");
        probe->log.clear();
        modo.paste(*desktop, probe->Text2);
        EXPECT_EQ(probe->Text2.Text(), "1201") << modo.how;
        EXPECT_TRUE(probe->log.contains("Text2.KeyPress:59")) << modo.how;
        EXPECT_EQ(probe->log.filter("Text2.Change").size(), 3) << modo.how << ": Change after each key";
        EXPECT_FALSE(probe->log.contains("Text2.KeyPress:57")) << modo.how << ": one line only";
    }
    EXPECT_EQ(desktop->beeps, 0);

    // A box that swallows Ctrl+V keeps its text; Shift+Insert is a key down that it may swallow.
    probe->Text2.setText("");
    probe->Text2.onKeyPress = [](int &k) { k = k >= '0' && k <= '9' ? k : 0; };
    probe->Text2.onKeyDown = [](int &code, int) { code = code == vbKeyInsert ? 0 : code; };
    pressKey(probe->Text2, 'V', vbCtrlMask);
    pressKey(probe->Text2, vbKeyInsert, vbShiftMask);
    EXPECT_EQ(probe->Text2.Text(), "");

    // An editable combo box takes pasted text the same way.
    probe->Combo1.setMaxLength(3);
    desktop->selection = QStringLiteral("duetto");
    middleClick(probe->Combo1);
    EXPECT_EQ(probe->Combo1.Text(), "due");
}

TEST_F(ControlsTest, OnlyCharactersThatTheArchivesHoldEnterABox)
{
    // Typed: each refused letter beeps and reaches no handler.
    focus(probe->Text1);
    probe->log.clear();
    typeKeys(probe->Text1, QStringLiteral("Wałęsa €"));
    EXPECT_EQ(probe->Text1.Text(), QStringLiteral("Wasa €"));
    EXPECT_EQ(desktop->beeps, 2);
    EXPECT_FALSE(probe->log.contains(QStringLiteral("Text1.KeyPress:%1").arg(0x142)));

    // Pasted: the refused characters beep once for the whole paste, in every kind of box.
    for (const Incolla &modo : Incollature) {
        for (TextEditing *box : std::initializer_list<TextEditing *>{&probe->Text1, &probe->Combo1}) {
            box->setText("");
            desktop->beeps = 0;
            desktop->clipboard = desktop->selection = QStringLiteral("Łódź 😀 ÀÉ");
            modo.paste(*desktop, *dynamic_cast<Control *>(box));
            EXPECT_EQ(box->Text(), QStringLiteral("ód  ÀÉ")) << modo.how;
            EXPECT_EQ(desktop->beeps, 1) << modo.how;
        }
    }
}

TEST_F(ControlsTest, LineBreaksArePastedOnlyWhereEnterBreaksTheLine)
{
    desktop->clipboard = QStringLiteral("uno\ndue\r\ntre\tquattro");
    focus(probe->Text3);
    pressKey(probe->Text3, vbKeyInsert, vbShiftMask);
    EXPECT_EQ(probe->Text3.Text(), QStringLiteral("uno\r\ndue\r\ntrequattro"));

    // A multi-line box whose Enter moves on takes one line, like a one-line box.
    probe->Text3.setText("");
    probe->Text3.enterMovesFocus = true;
    desktop->selection = desktop->clipboard;
    middleClick(probe->Text3);
    dropText(probe->Text3, QStringLiteral("-x\ny"));
    EXPECT_EQ(probe->Text3.Text(), QStringLiteral("uno-x"));
}

TEST_F(ControlsTest, TheBoxMenuActsAsTheEditKeysAndALockedBoxOnlyCopies)
{
    probe->Text1.setText("abcd");
    probe->Text1.setSelStart(1);
    probe->Text1.setSelLength(2);
    // Cut is Shift+Delete, Delete is Delete: the selection goes to the clipboard first, and a KeyDown
    // handler that keeps Delete keeps the text.
    int deletes = 0;
    probe->Text1.onKeyDown = [&](int &code, int) {
        if (code == vbKeyDelete && ++deletes == 1)
            code = 0;
    };
    const QStringList pieno{"Taglia", "Copia", "Incolla", "Elimina", "Seleziona tutto"};
    desktop->clipboard = "x";
    desktop->expectPopupMenu(pieno, 0);
    openEditMenu(probe->Text1);
    EXPECT_EQ(probe->Text1.Text(), "abcd");
    EXPECT_EQ(desktop->clipboard, "bc");
    desktop->clipboard = "x";
    desktop->expectPopupMenu(pieno, 0);
    openEditMenu(probe->Text1);
    EXPECT_EQ(probe->Text1.Text(), "ad");
    EXPECT_EQ(desktop->clipboard, "bc");
    desktop->expectPopupMenu({"Incolla", "Seleziona tutto"}, 1);
    openEditMenu(probe->Text1);
    EXPECT_EQ(probe->Text1.SelText(), "ad");
    desktop->expectPopupMenu(pieno, 3);
    openEditMenu(probe->Text1);
    EXPECT_EQ(probe->Text1.Text(), "");

    probe->Text1.setLocked(true);
    probe->Text1.setText("abc");
    probe->Text1.setSelLength(3);
    desktop->clipboard = desktop->selection = "zz";
    desktop->expectPopupMenu({"Copia", "Seleziona tutto"}, 0);
    openEditMenu(probe->Text1);
    pressKey(probe->Text1, 'V', vbCtrlMask);
    pressKey(probe->Text1, vbKeyInsert, vbShiftMask);
    pressKey(probe->Text1, 'X', vbCtrlMask);
    middleClick(probe->Text1);
    dropText(probe->Text1, "zz");
    typeKeys(probe->Text1, "q");
    EXPECT_EQ(probe->Text1.Text(), "abc");
    EXPECT_EQ(desktop->clipboard, "abc");
}

// ---- focus -----------------------------------------------------------------------------------------

TEST_F(ControlsTest, AClickOnAButtonMovesTheFocusBeforeItsClick)
{
    focus(probe->Text1);
    probe->log.clear();
    click(probe->Command1);
    EXPECT_EQ(probe->log, QStringList({"Text1.LostFocus", "Command1.GotFocus", "Command1.Click"}));
}

TEST_F(ControlsTest, ALostFocusHandlerThatDisablesTheButtonPreventsItsClick)
{
    focus(probe->Text1);
    probe->Text1.onLostFocus = [&] { probe->Command1.setEnabled(false); };
    probe->log.clear();
    click(probe->Command1);
    EXPECT_FALSE(probe->log.contains("Command1.Click"));
}

TEST_F(ControlsTest, SetFocusOnADisabledOrHiddenControlDoesNothing)
{
    focus(probe->Text1);
    probe->Text2.setEnabled(false);
    probe->Text2.SetFocus();
    probe->Combo1.setVisible(false);
    probe->Combo1.SetFocus();
    EXPECT_TRUE(probe->Text1.Focused());
    EXPECT_FALSE(probe->log.contains("Text2.GotFocus") || probe->log.contains("Combo1.GotFocus"));
    EXPECT_FALSE(probe->log.contains("Text1.LostFocus"));
}

TEST_F(ControlsTest, SelectAllOnFocusSelectsTheWholeTextBeforeGotFocus)
{
    probe->Text2.setText("1.234");
    probe->Text2.selectAllOnFocus = true;
    int selectedWhenGotFocus = -1;
    probe->Text2.onGotFocus = [&] { selectedWhenGotFocus = probe->Text2.SelLength(); };
    focus(probe->Text1);
    typeKeys(probe->Text1, "\r");
    EXPECT_EQ(selectedWhenGotFocus, 5);
    typeKeys(probe->Text2, "9");
    EXPECT_EQ(probe->Text2.Text(), "9");
}

TEST_F(ControlsTest, ARunTimeErrorInAUserEventIsShownAndTheProgramGoesOn)
{
    probe->Command1.onClick = [] { throw RuntimeError(5, "Chiamata di routine o argomento non validi"); };
    desktop->expectMsgBox("Errore di run-time '5':\r\n\r\nChiamata di routine o argomento non validi");
    click(probe->Command1);
    ASSERT_EQ(desktop->shownBoxes.size(), 1u);
    EXPECT_EQ(desktop->shownBoxes[0].title, "Fiscoro");
    EXPECT_EQ(desktop->shownBoxes[0].buttons, vbCritical);
}

TEST_F(ControlsTest, AnErrorInAnEventRaisedByCodeGoesUpToTheWriter)
{
    probe->Text1.onChange = [] { throw RuntimeError(13, "Tipo non corrispondente"); };
    EXPECT_THROW(probe->Text1.setText("x"), RuntimeError);
}

TEST_F(ControlsTest, TimerTicksOnlyWhileEnabledWithAnInterval)
{
    Timer timer(probe);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    tick(timer); // no interval yet
    timer.setInterval(1000);
    tick(timer);
    timer.setEnabled(false);
    tick(timer);
    EXPECT_EQ(ticks, 1);
}

} // namespace

namespace
{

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
            OptA[i].Move(100, 200 + 400 * i, 2000, 300);
            OptB[i].Move(100, 200 + 400 * i, 2000, 300);
        }
        PicB.setScaleMode(vbPixels);
        PicB.onMouseMove = [this](int button, int, float x, float y) {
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

TEST_F(ContainerTest, OptionButtonsExcludeEachOtherOnlyWithinTheirContainer)
{
    Groups &g = form<Groups>();
    g.Show();
    g.OptA[0].setValue(true);
    g.OptB[1].setValue(true);
    g.OptA[1].setValue(true);
    EXPECT_FALSE(g.OptA[0].Value());
    EXPECT_TRUE(g.OptA[1].Value());
    EXPECT_TRUE(g.OptB[1].Value());
    g.OptB[1].setValue(false); // code may leave a group with none selected
    EXPECT_FALSE(g.OptB[0].Value() || g.OptB[1].Value());
}

TEST_F(ContainerTest, APictureBoxInPixelScaleReportsPointerMovesInPixelsWithoutAButton)
{
    Groups &g = form<Groups>();
    g.Show();
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 7), g.PicB.mapToGlobal(QPointF(12, 7)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&g.PicB, &move);
    ASSERT_EQ(g.moves.size(), 2);
    EXPECT_EQ(g.moves[0], QPointF(12, 7));
    EXPECT_EQ(g.moves[1], QPointF(0, 0));
}

TEST_F(ControlsTest, TabAndShiftTabFollowTheDeclaredOrder)
{
    focus(probe->Combo1);
    typeKeys(probe->Combo1, "\t");
    EXPECT_TRUE(probe->Check1.Focused());
    pressKey(probe->Check1, vbKeyTab, vbShiftMask);
    EXPECT_TRUE(probe->Combo1.Focused());
}

TEST_F(ControlsTest, TheUsersScrollingMovesTopIndexAndRaisesScroll)
{
    probe->List1.onScroll = [&] {
        probe->log << QStringLiteral("List1.Scroll:%1").arg(probe->List1.TopIndex());
    };
    for (int i = 0; i < 30; ++i)
        probe->List1.AddItem(QString::number(i));
    DoEvents(); // the list is drawn before the user can scroll it
    probe->List1.view()->verticalScrollBar()->setValue(4);
    EXPECT_EQ(probe->List1.TopIndex(), 4);
    EXPECT_EQ(probe->changesAndClicks(), QStringList({"List1.Scroll:4"}));
    // Code cannot scroll past the last full page.
    probe->List1.setTopIndex(29);
    EXPECT_EQ(probe->List1.TopIndex(), 30 - probe->List1.VisibleCount());
}

// A pop-up menu offers its visible items and runs the Click of the one chosen. The right button over
// a list reaches the window without choosing a row; the menu key reaches it as a key.
TEST_F(ControlsTest, PopUpMenuFromTheRightButtonOrTheMenuKey)
{
    MenuItem copia{"Copia"}, nascosta{"Nascosta"}, incolla{"Incolla"};
    nascosta.Visible = false;
    copia.onClick = [&] { probe->log << "copia.Click"; };
    incolla.onClick = [&] { probe->log << "incolla.Click"; };
    const Menu menu{"Modifica", {&copia, &nascosta, &incolla}};
    probe->List1.onMouseDown = [&](int button, int, float, float) {
        if (button == vbRightButton)
            probe->PopupMenu(menu);
    };
    probe->List1.onKeyDown = [&](int &code, int) {
        if (code == vbKeyApps)
            probe->PopupMenu(menu);
    };
    for (const char *item : {"a", "b", "c"})
        probe->List1.AddItem(QString::fromLatin1(item));
    probe->List1.setListIndex(0);
    focus(probe->Text1);
    probe->log.clear();

    desktop->expectPopupMenu({"Copia", "Incolla"}, 1);
    rightClickItem(probe->List1, 2);
    EXPECT_EQ(probe->changesAndClicks(), QStringList{"incolla.Click"}) << "no row chosen, no Click";
    EXPECT_EQ(probe->List1.ListIndex(), 0);
    EXPECT_TRUE(probe->List1.Focused());

    desktop->expectPopupMenu({"Copia", "Incolla"}, -1);
    pressKey(probe->List1, vbKeyApps);
    EXPECT_EQ(probe->changesAndClicks(), QStringList{"incolla.Click"}) << "the menu was left";
}

} // namespace

namespace
{

// ---- the keyboard reaches what the mouse reaches -------------------------------------------------------

// The focus moves and the clicks, without the keys themselves.
QStringList focusAndClicks(const QStringList &log)
{
    QStringList out;
    for (const QString &entry : log) {
        if (!entry.contains(QLatin1String(".Key")))
            out << entry;
    }
    return out;
}

TEST_F(ControlsTest, AnAccessKeyMovesTheFocusFirstThenPressesTheControl)
{
    probe->Command1.setCaption("&Calcola");
    probe->Check1.setCaption("&Principale");
    probe->Option1[1].setCaption("&Uffici");
    focus(probe->Text1);
    typeKeys(probe->Text1, "4");
    probe->log.clear();

    pressAccessKey('c');
    EXPECT_EQ(focusAndClicks(probe->log),
              QStringList({"Text1.LostFocus", "Command1.GotFocus", "Command1.Click"}));
    EXPECT_EQ(probe->Text1.Text(), "4") << "Alt and a letter types nothing";
    // Nor does a letter that is no control's access key.
    focus(probe->Text1);
    pressAccessKey('z');
    EXPECT_EQ(probe->Text1.Text(), "4") << "Alt+Z reached the box as a letter";
    focus(probe->Command1);

    probe->log.clear();
    pressAccessKey('P');
    EXPECT_EQ(focusAndClicks(probe->log),
              QStringList({"Command1.LostFocus", "Check1.GotFocus", "Check1.Click"}));
    EXPECT_EQ(probe->Check1.Value(), vbChecked);
    pressAccessKey('U');
    EXPECT_TRUE(probe->Option1[1].Value());
    EXPECT_TRUE(probe->Option1[1].Focused());

    // A LostFocus handler that disables the button stops its click, as with the mouse.
    focus(probe->Text1);
    probe->Text1.onLostFocus = [&] { probe->Command1.setEnabled(false); };
    probe->log.clear();
    pressAccessKey('C');
    EXPECT_FALSE(probe->log.contains("Command1.Click"));
}

TEST_F(ControlsTest, SpacePressesTheFocusedButtonCheckBoxOrOptionButton)
{
    struct Case {
        Control *control;
        QAbstractButton *button;
        QString click;
    };
    const Case cases[] = {
        {&probe->Command1, &probe->Command1, "Command1.Click"},
        {&probe->Check1, &probe->Check1, "Check1.Click"},
        {&probe->Option1[1], &probe->Option1[1], "Option1(1).Click"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.click.toStdString());
        focus(*c.control);
        probe->log.clear();
        pressKey(*c.control, vbKeySpace);
        EXPECT_EQ(probe->log.count(c.click), 1);
        EXPECT_FALSE(c.button->isDown()) << "released, not left drawn pressed";
    }
    EXPECT_EQ(probe->Check1.Value(), vbChecked);
    EXPECT_TRUE(probe->Option1[1].Value());
    EXPECT_FALSE(probe->Option1[0].Value());
    pressKey(probe->Check1, vbKeySpace);
    EXPECT_EQ(probe->Check1.Value(), vbUnchecked);
}

// A picture the user clicks (the guide of the information window) is reached and pressed as a button is:
// Tab, Space held and let go, Enter, and the press action of the accessibility bus.
TEST_F(ControlsTest, APressableImageIsPressedLikeAButton)
{
    Image image(probe);
    image.Move(4000, 0, 480, 480);
    image.setPicture(QPixmap(32, 32));
    image.setToolTipText("Guida in linea");
    image.setPressable(true);
    image.show();
    QStringList log;
    image.onMouseDown = [&](int button, int, float x, float y) {
        log << QStringLiteral("MouseDown:%1 at %2,%3").arg(button).arg(x).arg(y);
    };
    image.onMouseUp = [&](int button, int, float, float) { log << QStringLiteral("MouseUp:%1").arg(button); };
    image.onClick = [&] { log << "Click"; };
    const QStringList pressed{"MouseDown:1 at 240,240", "MouseUp:1", "Click"};

    probe->setFocusOrder({&probe->Command1, &image});
    focus(probe->Command1);
    typeKeys(probe->Command1, "\t");
    ASSERT_TRUE(image.Focused()) << "Tab reaches it";
    QKeyEvent spaceDown(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(&image, &spaceDown);
    EXPECT_EQ(log, QStringList{pressed[0]}) << "down while Space is held";
    QKeyEvent spaceUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(&image, &spaceUp);
    EXPECT_EQ(log, pressed);

    log.clear();
    typeKeys(image, "\r");
    EXPECT_EQ(log, pressed) << "Enter presses it, and moves nowhere";
    EXPECT_TRUE(image.Focused());

    log.clear();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&image);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Guida in linea");
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(log, pressed);

    // A plain picture takes no focus and no keys.
    Image plain(probe);
    EXPECT_EQ(plain.focusPolicy(), Qt::NoFocus);
    EXPECT_NE(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::Button);
}

// ---- where the focus is --------------------------------------------------------------------------------

// Whether any pixel of the widget, as drawn, has the colour.
bool drawsColour(QWidget &widget, const QColor &colour)
{
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
        }
    }
    return false;
}

TEST_F(ControlsTest, OnlyTheBoxThatHasTheFocusShowsItsSelection)
{
    for (TextBox *box : {&probe->Text1, &probe->Text2}) {
        box->setText("12345");
        box->selectAllOnFocus = true;
    }
    focus(probe->Combo1);
    focus(probe->Text1);
    const QColor highlight = probe->Text1.editor()->palette().color(QPalette::Highlight);
    EXPECT_TRUE(drawsColour(*probe->Text1.editor(), highlight));
    focus(probe->Text2);
    EXPECT_TRUE(drawsColour(*probe->Text2.editor(), highlight));
    EXPECT_FALSE(drawsColour(*probe->Text1.editor(), highlight));
    EXPECT_EQ(probe->Text1.SelLength(), 5) << "the selection is kept for when the box comes back";
    focus(probe->Text1);
    EXPECT_TRUE(drawsColour(*probe->Text1.editor(), highlight));
}

TEST_F(ControlsTest, AFocusedButtonCheckBoxOrOptionButtonShowsTheFocus)
{
    for (QAbstractButton *button :
         std::initializer_list<QAbstractButton *>{&probe->Command1, &probe->Check1, &probe->Option1[1]}) {
        button->setText("Voce");
        // Reached with the mouse, which leaves the focus there.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        ASSERT_TRUE(button->hasFocus());
        const QImage focused = button->grab().toImage();
        focus(probe->Text1);
        EXPECT_NE(button->grab().toImage(), focused) << button->metaObject()->className();
    }
}

} // namespace
