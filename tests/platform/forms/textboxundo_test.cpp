// Undo and redo in a text box: what one change is, what comes back, and what a load or a reformat does to the
// history.
#include <gtest/gtest.h>

#include "tests/platform/forms/probe.h"

using namespace platform;
using namespace controltests;

namespace
{

// One change is a run of characters typed one after another (or of Backspace and Delete), or one key
// otherwise; Ctrl+Z takes them back one by one with the selection they had, and Ctrl+Y or
// Ctrl+Shift+Z brings them back until the text changes otherwise. A write by code ends the history.
TEST_F(ControlsTest, CtrlZTakesBackOneChangeAtATimeAndCtrlYBringsItBack)
{
    // As the digit, amount and date boxes do: every key but theirs is refused.
    TextBox &box = probe->Text1;
    box.onKeyPress = [](int &KeyAscii) {
        if (KeyAscii < 32 && KeyAscii != 8)
            KeyAscii = 0;
    };
    focus(box);
    const struct Passo {
        // Typed, or a key: ^Z, ^Y, ^+Z, ^A, <- (Left), End, Shift (alone, as held for a capital), or
        // "=text" written by code.
        const char *gesto;
        const char *testo;
        int inizio, lunghezza;
        bool beep;
    } passi[] = {
        {"a", "a", 1, 0, false},     {"Shift", "a", 1, 0, false}, {"b", "ab", 2, 0, false},
        {"<-", "ab", 1, 0, false},   {"x", "axb", 2, 0, false},   {"^Z", "ab", 1, 0, false},
        {"^Z", "", 0, 0, false},     {"^Z", "", 0, 0, true},      {"^Y", "ab", 1, 0, false},
        {"^+Z", "axb", 2, 0, false}, {"^Y", "axb", 2, 0, true},   {"=12", "12", 0, 0, false},
        {"^Z", "12", 0, 0, true},    {"End", "12", 2, 0, false},  {"\b\b", "", 0, 0, false},
        {"^Z", "12", 2, 0, false},   {"^A", "12", 0, 2, false},   {"q", "q", 1, 0, false},
        {"^Z", "12", 0, 2, false},   {"w", "w", 1, 0, false},     {"^Y", "w", 1, 0, true},
        {"^Z", "12", 0, 2, false},   {"^Z", "12", 0, 2, true},
    };
    for (const Passo &p : passi) {
        const QString gesto = QString::fromUtf8(p.gesto);
        const int beeps = desktop->beeps;
        probe->log.clear();
        if (gesto == u"Shift")
            pressKey(box, vbKeyShift, vbShiftMask);
        else if (gesto == u"^Z" || gesto == u"^Y")
            pressKey(box, gesto.back().unicode(), vbCtrlMask);
        else if (gesto == u"^+Z")
            pressKey(box, 'Z', vbCtrlMask | vbShiftMask);
        else if (gesto == u"^A")
            pressKey(box, 'A', vbCtrlMask);
        else if (gesto == u"<-")
            pressKey(box, vbKeyLeft);
        else if (gesto == u"End")
            pressKey(box, vbKeyEnd);
        else if (gesto.startsWith(u'='))
            box.setText(gesto.mid(1));
        else
            typeKeys(box, gesto);
        EXPECT_EQ(box.Text(), QString::fromUtf8(p.testo)) << p.gesto;
        EXPECT_EQ(box.SelStart(), p.inizio) << p.gesto;
        EXPECT_EQ(box.SelLength(), p.lunghezza) << p.gesto;
        EXPECT_EQ(desktop->beeps - beeps, p.beep ? 1 : 0) << p.gesto;
        if (gesto.startsWith(u'^') && !p.beep && gesto != u"^A") {
            EXPECT_TRUE(probe->log.contains("Text1.Change:" + box.Text())) << p.gesto << ": Change runs";
        }
    }
}

TEST_F(ControlsTest, AnUndoPassesOverTheTextsTheBoxRefusesAndKeepsNoneWrittenWhileHidden)
{
    // A box that turns its text to upper case: the Change handler's write is part of the key's change.
    TextBox &box = probe->Text2;
    box.onChange = [&box] {
        box.setText(box.Text().toUpper());
        box.setSelStart(int(box.Text().size()));
    };
    box.acceptsUndo = [](const QString &text) { return !text.contains(u'!'); };
    focus(box);
    desktop->clipboard = "x";
    desktop->expectPopupMenu({"Incolla", "Seleziona tutto"}, -1);
    openEditMenu(box);
    typeKeys(box, "ab");
    ASSERT_EQ(box.Text(), "AB");
    box.selectAll();
    typeKeys(box, "c!");
    ASSERT_EQ(box.Text(), "C!");
    box.selectAll();
    typeKeys(box, "d");
    ASSERT_EQ(box.Text(), "D");
    desktop->expectPopupMenu({"Annulla", "Incolla", "Seleziona tutto"}, 0);
    openEditMenu(box);
    EXPECT_EQ(box.Text(), "AB") << "C! is passed over";
    EXPECT_EQ(box.SelLength(), 2) << "selected, as it was when typed over";
    desktop->expectPopupMenu({"Annulla", "Taglia", "Copia", "Incolla", "Elimina", "Seleziona tutto"}, 0);
    openEditMenu(box);
    EXPECT_EQ(box.Text(), "") << "the typed letters and their upper case are one change";
    desktop->expectPopupMenu({"Incolla", "Seleziona tutto"}, -1);
    openEditMenu(box);

    // Nothing written while the box is hidden comes back: the user never saw it.
    box.widget()->hide();
    box.setText("E");
    box.widget()->show();
    focus(box);
    pressKey(box, 'Z', vbCtrlMask);
    EXPECT_EQ(box.Text(), "E");
    EXPECT_EQ(desktop->beeps, 1);
}

// A write by the program (a picker's choice, a value proposed, a record loaded) ends the history of
// the box it writes: nothing the box held before comes back. A new record does so also where it
// leaves the text as it was. A box it leaves alone keeps its history, and so does one whose own
// handlers write it as the user types (a key's release included).
TEST_F(ControlsTest, AWriteByTheProgramEndsTheHistoryOfTheBoxItWrites)
{
    const std::pair<Control *, TextEditing *> caselle[] = {
        {&probe->Text1, &probe->Text1}, {&probe->Text2, &probe->Text2}, {&probe->Combo1, &probe->Combo1}};
    for (const auto &[control, box] : caselle) {
        box->setText("old");
        focus(*control);
        box->selectAll();
        typeKeys(*control, "typed");
        ASSERT_TRUE(box->canUndo());
    }
    probe->Text1.setText("picked");
    EXPECT_FALSE(probe->Text1.canUndo()) << "a write by code";
    {
        const Form::NewContents nuovo(*probe);
        probe->Combo1.setText("typed");
    }
    EXPECT_FALSE(probe->Combo1.canUndo()) << "a new record, the same text";
    probe->Text2.undo();
    EXPECT_EQ(probe->Text2.Text(), "old");

    // The box's own handlers, as the user types and lets go of a key, write it as part of the edit.
    TextBox &box = probe->Text1;
    box.onKeyUp = [&box](int &KeyCode, int) {
        if (KeyCode == '9' && box.Text() == u"99")
            box.setText(QStringLiteral("50"));
    };
    focus(box);
    box.selectAll();
    typeKeys(box, "99");
    ASSERT_EQ(box.Text(), "50");
    pressKey(box, 'Z', vbCtrlMask);
    EXPECT_EQ(box.Text(), "99") << "the release's write is a change of its own";
    pressKey(box, 'Z', vbCtrlMask);
    EXPECT_EQ(box.Text(), "picked");
}

// A reformat of the value a box holds is no change of its own: an undo goes back past it, and what a
// redo brings back survives it.
TEST_F(ControlsTest, AReformatIsNoChangeOfItsOwn)
{
    TextBox &box = probe->Text1;
    box.setText("loaded");
    focus(box);
    pressKey(box, 'A', vbCtrlMask);
    typeKeys(box, "12");
    probe->log.clear();
    box.reformat("12,00");
    EXPECT_TRUE(probe->log.contains("Text1.Change:12,00")) << "Change runs for a reformat";
    pressKey(box, 'Z', vbCtrlMask);
    EXPECT_EQ(box.Text(), "loaded") << "the typing and its reformat are one change";
    box.reformat("loaded");
    pressKey(box, 'Y', vbCtrlMask);
    EXPECT_EQ(box.Text(), "12,00") << "a reformat leaves what redo brings back";
    EXPECT_EQ(desktop->beeps, 0);
}

} // namespace
