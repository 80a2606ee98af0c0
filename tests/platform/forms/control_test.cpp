/*
 * Tests how the form controls raise their events. The table covers writes by code and the Change
 * and Click entries each must log, and the other tests cover clicks by the user and Enter, Esc,
 * Tab and access keys moving the focus. Further tests check the order of LostFocus, GotFocus and
 * Click, run-time errors thrown by handlers, and pop-up menus. Each test drives the Probe form of
 * the ControlsTest fixture and compares its log, or changesAndClicks, with the list expected.
 * Where earlier steps would log too, the log is cleared first.
 */
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "tests/platform/forms/probe.h"

using namespace platform;
using namespace controltests;

namespace
{

// One row of the write table: a label for failure output, the writes done on the probe, and the
// exact list changesAndClicks must give afterwards.
struct WriteCase {
    const char *what;
    std::function<void(Probe &)> write;
    QStringList events;
};

// gtest builds a new fixture for each row, so the rows do not see one another's writes.
class WriteTable : public ControlsTest, public ::testing::WithParamInterface<WriteCase>
{
};

// What a write by code raises, control by control.
TEST_P(WriteTable, RaisesExactlyTheseEvents)
{
    GetParam().write(*probe);
    // The whole list is compared, so an extra event, a missing one or one in the wrong order fails
    // the row.
    EXPECT_EQ(probe->changesAndClicks(), GetParam().events) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Writes, WriteTable,
    ::testing::Values(
        WriteCase{"text write", [](Probe &p) { p.Text1.setText("abc"); }, {"Text1.Change:abc"}},
        WriteCase{"same text again",
                  [](Probe &p) {
                      p.Text1.setText("abc");
                      // The same text written twice raises only one Change.
                      p.Text1.setText("abc");
                  },
                  {"Text1.Change:abc"}},
        WriteCase{"text longer than MaxLength is kept whole",
                  [](Probe &p) {
                      p.Text1.setMaxLength(2);
                      // MaxLength of 2 does not cut a write by code: all six letters are kept and
                      // logged.
                      p.Text1.setText("abcdef");
                  },
                  {"Text1.Change:abcdef"}},
        WriteCase{"SelText replaces the selection",
                  [](Probe &p) {
                      p.Text1.setText("abcd");
                      p.Text1.setSelStart(1);
                      p.Text1.setSelLength(2);
                      // SelStart 1 and SelLength 2 select bc, which X replaces, so abcd becomes
                      // aXd with a second Change.
                      p.Text1.setSelText("X");
                  },
                  {"Text1.Change:abcd", "Text1.Change:aXd"}},
        WriteCase{"combo ListIndex: item text and Click, no Change",
                  [](Probe &p) { p.Combo1.setListIndex(1); },
                  {"Combo1.Click"}},
        WriteCase{"combo ListIndex -1 leaves the text",
                  [](Probe &p) {
                      p.Combo1.setText("zz");
                      // ListIndex -1 raises nothing and keeps the text zz written just before.
                      p.Combo1.setListIndex(-1);
                  },
                  {"Combo1.Change:zz"}},
        WriteCase{"combo text write", [](Probe &p) { p.Combo1.setText("due"); }, {"Combo1.Change:due"}},
        WriteCase{"label caption, even unchanged",
                  [](Probe &p) {
                      p.Label1.setCaption("1.000");
                      // Unlike a text box, a label raises Change on every caption write, even an
                      // unchanged one.
                      p.Label1.setCaption("1.000");
                  },
                  {"Label1.Change", "Label1.Change"}},
        WriteCase{"check box value changing, then unchanged",
                  [](Probe &p) {
                      p.Check1.setValue(vbChecked);
                      p.Check1.setValue(vbChecked);
                      // Three writes give two Clicks, because the repeated vbChecked raises none.
                      p.Check1.setValue(vbUnchecked);
                  },
                  {"Check1.Click", "Check1.Click"}},
        WriteCase{"option button: Click on the newly selected one only",
                  [](Probe &p) {
                      p.Option1[1].setValue(true);
                      // Writing true again to the option already selected raises no second Click.
                      p.Option1[1].setValue(true);
                  },
                  {"Option1(1).Click"}},
        WriteCase{"list ListIndex",
                  [](Probe &p) {
                      p.List1.AddItem("a");
                      p.List1.AddItem("b");
                      p.List1.setListIndex(1);
                      // Only the first ListIndex write logs; writing the same index again is
                      // silent.
                      p.List1.setListIndex(1);
                  },
                  {"List1.Click"}},
        WriteCase{"list AddItem, RemoveItem and Clear raise nothing",
                  [](Probe &p) {
                      p.List1.AddItem("a");
                      p.List1.AddItem("b");
                      p.List1.setListIndex(0);
                      p.List1.RemoveItem(0);
                      // The single Click comes from setListIndex; removing the selected row and
                      // clearing the list add nothing.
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
                      // Max 5 under the value 8 pulls the value down to 5, and that move raises
                      // Change as well.
                      p.VScroll1.setMax(5);
                  },
                  {"VScroll1.Change:8", "VScroll1.Change:5"}}));

TEST_F(ControlsTest, UserChoicesRaiseClick)
{
    probe->List1.AddItem("a");
    probe->List1.AddItem("b");
    clickItem(probe->List1, 1);
    // A second click on the selected row raises Click again, unlike a repeated ListIndex write by
    // code.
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

TEST_F(ControlsTest, EnterAndEscMoveAlongTheFocusOrderSkippingDisabledControls)
{
    // With Combo1 disabled, Enter from Text2 must skip it to Check1. Esc steps back, and from
    // Text1, the first control, it wraps to Command1, the last.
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
    // Enter and Esc must not be typed into the boxes, which stay empty.
    EXPECT_EQ(probe->Text1.Text(), "");
    EXPECT_EQ(probe->Text2.Text(), "");
}

// A key comes up only in the control it went down in: Enter that moved the focus on, or one that closed
// a message box, raises no KeyUp in the control the focus went to.
TEST_F(ControlsTest, AKeyComesUpOnlyInTheControlItWentDownIn)
{
    focus(probe->Text1);
    probe->log.clear();
    // Press and release are split so that Enter moves the focus between them; the release then
    // lands in Text2 and must raise no KeyUp there.
    QTest::keyPress(probe->Text1.editor(), Qt::Key_Return);
    ASSERT_TRUE(probe->Text2.Focused());
    QTest::keyRelease(probe->Text2.editor(), Qt::Key_Return);
    EXPECT_EQ(probe->log,
              QStringList({"Text1.KeyDown:13", "Text1.KeyPress:13", "Text1.LostFocus", "Text2.GotFocus"}));

    probe->log.clear();
    // A release with no press in Text2 is dropped, while the full key click after it still logs
    // its KeyUp.
    QTest::keyRelease(probe->Text2.editor(), Qt::Key_Escape); // went down in a message box
    QTest::keyClick(probe->Text2.editor(), Qt::Key_A);
    EXPECT_EQ(probe->log,
              QStringList({"Text2.KeyDown:65", "Text2.KeyPress:97", "Text2.Change:a", "Text2.KeyUp:65"}));
}

TEST_F(ControlsTest, AKeyPressHandlerCanKeepEnterForItself)
{
    // The handler turns Enter (13) into 0, which swallows the key, so the focus must stay in
    // Text1.
    probe->Text1.onKeyPress = [](int &k) { k = k == 13 ? 0 : k; };
    focus(probe->Text1);
    typeKeys(probe->Text1, "\r");
    EXPECT_TRUE(probe->Text1.Focused());
}

// ---- focus -----------------------------------------------------------------------------------------

TEST_F(ControlsTest, AClickOnAButtonMovesTheFocusBeforeItsClick)
{
    focus(probe->Text1);
    probe->log.clear();
    click(probe->Command1);
    // The focus moves before the Click: Text1 loses it and Command1 gets it first.
    EXPECT_EQ(probe->log, QStringList({"Text1.LostFocus", "Command1.GotFocus", "Command1.Click"}));
}

TEST_F(ControlsTest, ALostFocusHandlerThatDisablesTheButtonPreventsItsClick)
{
    focus(probe->Text1);
    // This handler runs after the mouse press and before Click; disabling Command1 there must stop
    // the Click.
    probe->Text1.onLostFocus = [&] { probe->Command1.setEnabled(false); };
    probe->log.clear();
    click(probe->Command1);
    EXPECT_FALSE(probe->log.contains("Command1.Click"));
}

TEST_F(ControlsTest, SetFocusOnADisabledOrHiddenControlDoesNothing)
{
    // Neither SetFocus may move the focus, so Text1 keeps it and logs no LostFocus.
    focus(probe->Text1);
    probe->Text2.setEnabled(false);
    probe->Text2.SetFocus();
    probe->Combo1.setVisible(false);
    probe->Combo1.SetFocus();
    EXPECT_TRUE(probe->Text1.Focused());
    EXPECT_FALSE(probe->log.contains("Text2.GotFocus") || probe->log.contains("Combo1.GotFocus"));
    EXPECT_FALSE(probe->log.contains("Text1.LostFocus"));
}

TEST_F(ControlsTest, ARunTimeErrorInAUserEventIsShownAndTheProgramGoesOn)
{
    // A RuntimeError thrown from a handler of a user action is caught and shown as a message box.
    // The box gives its number and text, has the title Fiscoro and is marked critical, and the
    // click returns normally.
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
    // The same error from a handler run by a write in code is not caught: it reaches the caller of
    // setText.
    EXPECT_THROW(probe->Text1.setText("x"), RuntimeError);
}

TEST_F(ControlsTest, TabAndShiftTabFollowTheDeclaredOrder)
{
    focus(probe->Combo1);
    typeKeys(probe->Combo1, "\t");
    EXPECT_TRUE(probe->Check1.Focused());
    // Shift+Tab from Check1 goes back to Combo1, the reverse of the Tab just before.
    pressKey(probe->Check1, vbKeyTab, vbShiftMask);
    EXPECT_TRUE(probe->Combo1.Focused());
}

// A pop-up menu offers its visible items and runs the Click of the one chosen. The right button over
// a list reaches the window without choosing a row; the menu key reaches it as a key.
TEST_F(ControlsTest, PopUpMenuFromTheRightButtonOrTheMenuKey)
{
    MenuItem copia{"Copia"}, nascosta{"Nascosta"}, incolla{"Incolla"};
    // nascosta is hidden, so the menus expected below list only Copia and Incolla.
    nascosta.Visible = false;
    copia.onClick = [&] { probe->log << "copia.Click"; };
    incolla.onClick = [&] { probe->log << "incolla.Click"; };
    const Menu menu{"Modifica", {&copia, &nascosta, &incolla}};
    // The right button's MouseDown opens the menu, and the menu key opens it from KeyDown.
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

    // The fake desktop is told to pick item 1 of the two shown, Incolla.
    desktop->expectPopupMenu({"Copia", "Incolla"}, 1);
    // The right click over row 2 opens the menu but must leave ListIndex at 0 and raise no
    // List1.Click, though the focus moves to the list.
    rightClickItem(probe->List1, 2);
    EXPECT_EQ(probe->changesAndClicks(), QStringList{"incolla.Click"}) << "no row chosen, no Click";
    EXPECT_EQ(probe->List1.ListIndex(), 0);
    EXPECT_TRUE(probe->List1.Focused());

    // -1 leaves the menu without a choice, so the log still holds only the earlier incolla.Click.
    desktop->expectPopupMenu({"Copia", "Incolla"}, -1);
    pressKey(probe->List1, vbKeyApps);
    EXPECT_EQ(probe->changesAndClicks(), QStringList{"incolla.Click"}) << "the menu was left";
}

// ---- the keyboard reaches what the mouse reaches -------------------------------------------------------

// The focus moves and the clicks, without the keys themselves.
QStringList focusAndClicks(const QStringList &log)
{
    // Drops every entry containing .Key, so KeyDown, KeyPress and KeyUp go while focus and Click
    // entries stay.
    QStringList out;
    for (const QString &entry : log) {
        if (!entry.contains(QLatin1String(".Key")))
            out << entry;
    }
    return out;
}

TEST_F(ControlsTest, AnAccessKeyMovesTheFocusFirstThenPressesTheControl)
{
    // The & in each caption marks its access letter: C, P and U.
    probe->Command1.setCaption("&Calcola");
    probe->Check1.setCaption("&Principale");
    probe->Option1[1].setCaption("&Uffici");
    focus(probe->Text1);
    // Text1 holds 4, so any letter typed into it by an access key would show.
    typeKeys(probe->Text1, "4");
    probe->log.clear();

    // The lower-case c still reaches the C of Calcola.
    pressAccessKey('c');
    EXPECT_EQ(focusAndClicks(probe->log),
              QStringList({"Text1.LostFocus", "Command1.GotFocus", "Command1.Click"}));
    EXPECT_EQ(probe->Text1.Text(), "4") << "Alt and a letter types nothing";
    // Nor does a letter that is no control's access key.
    focus(probe->Text1);
    // z is no control's access letter, and the box must still read 4 afterwards.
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
    // Disabling Command1 while the focus leaves Text1 must stop the access-key click too.
    probe->Text1.onLostFocus = [&] { probe->Command1.setEnabled(false); };
    probe->log.clear();
    pressAccessKey('C');
    EXPECT_FALSE(probe->log.contains("Command1.Click"));
}

} // namespace
