#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

#include "tests/platform/forms/probe.h"

using namespace platform;
using namespace controltests;

namespace
{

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
         d.expectPopupMenuItem("Incolla");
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
        desktop->beeps = 0;
        modo.paste(*desktop, probe->Text2);
        EXPECT_EQ(probe->Text2.Text(), "1201") << modo.how;
        EXPECT_TRUE(probe->log.contains("Text2.KeyPress:59")) << modo.how;
        EXPECT_EQ(probe->log.filter("Text2.Change").size(), 3) << modo.how << ": Change after each key";
        EXPECT_FALSE(probe->log.contains("Text2.KeyPress:57")) << modo.how << ": one line only";
        EXPECT_EQ(desktop->beeps, 1) << modo.how << ": the figures beyond the limit beep, once";
    }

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

// Text that comes in whole reaches the editor once, at its end; meanwhile each character's handlers
// read and write the text as it stands after the characters before it, as when they are typed.
TEST_F(ControlsTest, HandlersOfPastedTextSeeTheTextTypedSoFar)
{
    for (TextBox *box : {&probe->Text1, &probe->Text3}) {
        box->setText("<>");
        box->setSelStart(1);
        QStringList visto;
        box->onKeyPress = [&](int &k) { visto << box->Text().left(box->SelStart()) + QChar(k); };
        // A box that turns its text to upper case and moves the caret to the end, as the code boxes do.
        box->onChange = [box] {
            box->setText(box->Text().toUpper());
            box->setSelStart(int(box->Text().size()) - 1);
        };
        desktop->clipboard = QStringLiteral("abc");
        pressKey(*box, vbKeyInsert, vbShiftMask);
        EXPECT_EQ(visto, QStringList({"<a", "<Ab", "<ABc"}));
        EXPECT_EQ(box->Text(), "<ABC>");
        EXPECT_EQ(box->SelStart(), 4);
        const QString shown = box->MultiLine() ? dynamic_cast<QPlainTextEdit *>(box->editor())->toPlainText()
                                               : dynamic_cast<QLineEdit *>(box->editor())->text();
        EXPECT_EQ(shown, "<ABC>") << "the editor shows the text at the end";
    }
}

// A box holds no more than MaxLength characters whichever way they come; each refusal beeps, and a
// line break, two characters, goes in whole or not at all.
TEST_F(ControlsTest, AFullBoxBeepsAtTheCharactersItRefuses)
{
    probe->Text3.setMaxLength(4);
    probe->Text3.setText("abc");
    probe->Text3.setSelStart(3);
    typeKeys(probe->Text3, "\r");
    EXPECT_EQ(probe->Text3.Text(), "abc");
    EXPECT_EQ(desktop->beeps, 1);
    typeKeys(probe->Text3, "de");
    EXPECT_EQ(probe->Text3.Text(), "abcd");
    EXPECT_EQ(desktop->beeps, 2);

    probe->Text1.setMaxLength(3);
    for (const Incolla &modo : Incollature) {
        probe->Text1.setText("");
        desktop->beeps = 0;
        desktop->clipboard = desktop->selection = QString(17000, u'x');
        modo.paste(*desktop, probe->Text1);
        EXPECT_EQ(probe->Text1.Text(), "xxx") << modo.how;
        EXPECT_EQ(desktop->beeps, 1) << modo.how;
    }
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

    EXPECT_EQ(desktop->beeps, 0);

    // A multi-line box whose Enter moves on takes one line, like a one-line box, and beeps at the
    // lines it leaves out, as at any text past its limit; a line break that ends the text is none.
    probe->Text3.setText("");
    probe->Text3.enterMovesFocus = true;
    desktop->selection = desktop->clipboard;
    middleClick(probe->Text3);
    dropText(probe->Text3, QStringLiteral("-x\ny"));
    EXPECT_EQ(probe->Text3.Text(), QStringLiteral("uno-x"));
    EXPECT_EQ(desktop->beeps, 2);
    for (const char *incollato : {"COMUNE DI\nBOLOGNA", "COMUNE DI\r\n"}) {
        probe->Text1.setText("");
        desktop->beeps = 0;
        desktop->clipboard = QString::fromUtf8(incollato);
        pressKey(probe->Text1, vbKeyInsert, vbShiftMask);
        EXPECT_EQ(probe->Text1.Text(), QStringLiteral("COMUNE DI")) << incollato;
        EXPECT_EQ(desktop->beeps, desktop->clipboard.endsWith(u'\n') ? 0 : 1) << incollato;
    }
}

TEST_F(ControlsTest, TheBoxMenuActsAsTheEditKeysAndALockedBoxOnlyCopies)
{
    focus(probe->Text1);
    typeKeys(probe->Text1, "abcd");
    probe->Text1.setSelStart(1);
    probe->Text1.setSelLength(2);
    // Cut is Shift+Delete, Delete is Delete: the selection goes to the clipboard first, and a KeyDown
    // handler that keeps Delete keeps the text.
    int deletes = 0;
    probe->Text1.onKeyDown = [&](int &code, int) {
        if (code == vbKeyDelete && ++deletes == 1)
            code = 0;
    };
    // "Annulla" first, the text typed above being a change to take back.
    const QStringList pieno{"Annulla", "Taglia", "Copia", "Incolla", "Elimina", "Seleziona tutto"};
    desktop->clipboard = "x";
    desktop->expectPopupMenu(pieno, 1);
    openEditMenu(probe->Text1);
    EXPECT_EQ(probe->Text1.Text(), "abcd");
    EXPECT_EQ(desktop->clipboard, "bc");
    desktop->clipboard = "x";
    desktop->expectPopupMenu(pieno, 1);
    openEditMenu(probe->Text1);
    EXPECT_EQ(probe->Text1.Text(), "ad");
    EXPECT_EQ(desktop->clipboard, "bc");
    desktop->expectPopupMenu({"Annulla", "Incolla", "Seleziona tutto"}, 2);
    openEditMenu(probe->Text1);
    EXPECT_EQ(probe->Text1.SelText(), "ad");
    desktop->expectPopupMenu(pieno, 4);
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
    pressKey(probe->Text1, 'Z', vbCtrlMask);
    middleClick(probe->Text1);
    dropText(probe->Text1, "zz");
    typeKeys(probe->Text1, "q");
    EXPECT_EQ(probe->Text1.Text(), "abc");
    EXPECT_EQ(desktop->clipboard, "abc");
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

TEST_F(ControlsTest, AClickThatGivesTheFocusKeepsTheSelectionOfTheBoxsFocusRule)
{
    probe->Text2.setText("1.234");
    probe->Text2.selectAllOnFocus = true;
    focus(probe->Text1);
    clickText(probe->Text2);
    ASSERT_TRUE(probe->Text2.Focused());
    EXPECT_EQ(probe->Text2.SelLength(), 5);
    typeKeys(probe->Text2, "9");
    EXPECT_EQ(probe->Text2.Text(), "9");
    // A second click in the box that has the focus places the caret, as usual.
    probe->Text2.selectAll();
    clickText(probe->Text2);
    EXPECT_EQ(probe->Text2.SelLength(), 0);

    // A box without the rule gets the caret where the click lands, not a selection kept from before.
    probe->Text1.setText("abcdef");
    probe->Text1.selectAll();
    focus(probe->Text2);
    clickText(probe->Text1);
    ASSERT_TRUE(probe->Text1.Focused());
    EXPECT_EQ(probe->Text1.SelLength(), 0);
}

TEST_F(ControlsTest, AFirstClickAfterTheKeyboardKeepsTheWholeSelectionOnlyInANumberBox)
{
    // The rule's selection, or the one a GotFocus makes (as the date boxes do), whichever way the
    // focus came other than by a click: Tab, Enter, or code (a window opening, a message). Only a box
    // that holds one number keeps it through the first click; in the others, a text box and a combo
    // box alike, the click places the caret where it lands.
    probe->Text2.setText("735,00");
    probe->Text2.selectAllOnFocus = true;
    probe->Text2.firstClickKeepsSelection = true;
    probe->Text1.setText("abc");
    probe->Text1.onGotFocus = [&] { probe->Text1.selectAll(); };
    const std::function<void(TextBox &)> vie[] = {
        [&](TextBox &box) {
            // Tab from the box after it or Shift+Tab from the one before it.
            TextBox &altra = &box == &probe->Text2 ? probe->Text1 : probe->Text2;
            focus(altra);
            pressKey(altra, vbKeyTab, &box == &probe->Text2 ? 0 : vbShiftMask);
        },
        [&](TextBox &box) {
            focus(probe->Combo1);
            focus(box);
        },
    };
    for (TextBox *box : {&probe->Text2, &probe->Text1}) {
        const bool numero = box->firstClickKeepsSelection;
        for (const auto &via : vie) {
            via(*box);
            ASSERT_TRUE(box->Focused());
            const int length = int(box->Text().size());
            ASSERT_EQ(box->SelLength(), length);
            clickText(*box);
            EXPECT_EQ(box->SelLength(), numero ? length : 0) << "the first click";
            clickText(*box);
            EXPECT_EQ(box->SelLength(), 0) << "the second places the caret";
        }
    }

    // A key, or a selection that no longer covers the whole text, gives the click its usual meaning.
    focus(probe->Text1);
    focus(probe->Text2);
    pressKey(probe->Text2, vbKeyEnd);
    pressKey(probe->Text2, vbKeyHome, vbShiftMask);
    clickText(probe->Text2);
    EXPECT_EQ(probe->Text2.SelLength(), 0);
    focus(probe->Text1);
    focus(probe->Text2);
    probe->Text2.setSelLength(3);
    clickText(probe->Text2);
    EXPECT_EQ(probe->Text2.SelLength(), 0);

    // What is typed after the first click replaces the number, and goes in at the click elsewhere.
    focus(probe->Text1);
    focus(probe->Text2);
    clickText(probe->Text2);
    typeKeys(probe->Text2, "787,50");
    EXPECT_EQ(probe->Text2.Text(), "787,50");
    focus(probe->Text2);
    focus(probe->Text1);
    clickText(probe->Text1, probe->Text1.editor()->width() / 2 - 2);
    typeKeys(probe->Text1, "d");
    EXPECT_EQ(probe->Text1.Text(), "abcd");

    // A combo box selects its text when reached from the keyboard, its window's rule or not; the
    // first click places the caret.
    probe->Combo1.setText("ROMA");
    for (const bool regola : {false, true}) {
        probe->Combo1.selectAllOnFocus = regola;
        focus(probe->Text2);
        typeKeys(probe->Text2, "\t");
        ASSERT_TRUE(probe->Combo1.Focused());
        ASSERT_EQ(probe->Combo1.SelLength(), 4);
        clickText(probe->Combo1);
        EXPECT_EQ(probe->Combo1.SelLength(), 0) << regola;
    }
}

TEST_F(ControlsTest, AComboBoxSelectsItsTextWhenReachedFromTheKeyboardNotByAClick)
{
    probe->Combo1.setText("ROMA");
    focus(probe->Text2);
    typeKeys(probe->Text2, "\t");
    ASSERT_TRUE(probe->Combo1.Focused());
    EXPECT_EQ(probe->Combo1.SelLength(), 4);
    typeKeys(probe->Combo1, "MILANO");
    EXPECT_EQ(probe->Combo1.Text(), "MILANO");

    focus(probe->Text2);
    clickText(probe->Combo1);
    ASSERT_TRUE(probe->Combo1.Focused());
    EXPECT_EQ(probe->Combo1.SelLength(), 0);
    probe->Combo1.selectAllOnFocus = true;
    focus(probe->Text2);
    clickText(probe->Combo1);
    EXPECT_EQ(probe->Combo1.SelLength(), 6);
}

TEST_F(ControlsTest, CtrlXCVAndAEditEvenABoxWhoseKeyPressRefusesControlCharacters)
{
    // As the digit, amount and date boxes do: every key but theirs is refused.
    probe->Text1.onKeyPress = [](int &KeyAscii) {
        if (KeyAscii < '0' || KeyAscii > '9')
            KeyAscii = 0;
    };
    probe->Text1.setText("12345");
    focus(probe->Text1);
    probe->Text1.setSelStart(1);
    probe->Text1.setSelLength(2);
    pressKey(probe->Text1, 'X', vbCtrlMask);
    EXPECT_EQ(desktop->clipboard, "23");
    EXPECT_EQ(probe->Text1.Text(), "145");
    pressKey(probe->Text1, 'A', vbCtrlMask);
    EXPECT_EQ(probe->Text1.SelLength(), 3);
    pressKey(probe->Text1, 'C', vbCtrlMask);
    EXPECT_EQ(desktop->clipboard, "145");
    desktop->clipboard = "7a8";
    pressKey(probe->Text1, 'V', vbCtrlMask);
    EXPECT_EQ(probe->Text1.Text(), "78");
}

TEST_F(ControlsTest, ACutWithNothingSelectedReachesNoHandlerAndChangesNothing)
{
    // A KeyDown that sees Shift+Delete would take it for a Delete, as the amount and date boxes do.
    int keysDown = 0;
    probe->Text1.onKeyDown = [&](int &, int) { ++keysDown; };
    probe->Text1.setText("12345");
    focus(probe->Text1);
    desktop->clipboard = "old";
    for (const int caret : {0, 2, 5}) {
        probe->Text1.setSelStart(caret);
        pressKey(probe->Text1, 'X', vbCtrlMask);
        pressKey(probe->Text1, vbKeyDelete, vbShiftMask);
        EXPECT_EQ(probe->Text1.Text(), "12345") << caret;
        EXPECT_EQ(probe->Text1.SelStart(), caret);
    }
    EXPECT_EQ(keysDown, 0);
    EXPECT_EQ(desktop->clipboard, "old");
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

} // namespace
