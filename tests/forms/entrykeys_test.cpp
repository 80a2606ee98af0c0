#include <gtest/gtest.h>

#include "forms/entrykeys.h"
#include "platform/forms/form.h"
#include "tests/support/window_test.h"

using platform::vbKeyDelete;
using platform::vbKeyLeft;
using platform::vbKeyRight;

namespace
{

const QString mask = QStringLiteral("  /  /    ");

// One step a user takes in a box: a key pressed or characters typed.
struct Step {
    int key = 0;            // a key code for KeyDown, or 0
    const char *typed = ""; // characters for KeyPress ("\b" is Backspace)
};
constexpr Step del{vbKeyDelete};
constexpr Step left{vbKeyLeft};
constexpr Step right{vbKeyRight};
constexpr Step backspace{0, "\b"};
constexpr Step typed(const char *text)
{
    return Step{0, text};
}

struct Case {
    const char *before;
    int caret;
    int selection;
    std::vector<Step> steps;
    const char *after;
    int caretAfter;
    int beeps = 0;
};

// A window with one box wired to the handlers, as the windows wire their amount and date boxes.
class EntryBox : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form.Show();
    }

    void run(const Case &c)
    {
        box.setText(QString::fromUtf8(c.before));
        platform::focus(box);
        box.setSelStart(c.caret);
        box.setSelLength(c.selection);
        const int beepsBefore = desktop->beeps;
        for (const Step &step : c.steps) {
            if (step.key != 0)
                platform::pressKey(box, step.key);
            else
                platform::typeKeys(box, QString::fromUtf8(step.typed));
        }
        EXPECT_EQ(box.Text(), QString::fromUtf8(c.after)) << "from \"" << c.before << "\" caret " << c.caret;
        EXPECT_EQ(box.SelStart(), c.caretAfter) << "from \"" << c.before << "\" caret " << c.caret;
        EXPECT_EQ(desktop->beeps - beepsBefore, c.beeps) << "from \"" << c.before << "\" caret " << c.caret;
    }

    platform::Form form;
    platform::TextBox box{&form};
};

class AmountBox : public EntryBox
{
protected:
    void SetUp() override
    {
        EntryBox::SetUp();
        box.setMaxLength(15);
        box.onKeyDown = [this](int &KeyCode, int Shift) { TastiNumero(box, KeyCode, Shift); };
        box.onKeyPress = [this](int &KeyAscii) { DigitaNumero(box, KeyAscii, decimals); };
    }
    bool decimals = false;
};

class DateBox : public EntryBox
{
protected:
    void SetUp() override
    {
        EntryBox::SetUp();
        box.setMaxLength(10);
        box.onKeyDown = [this](int &KeyCode, int Shift) { TastiData(box, KeyCode, Shift, mask); };
        box.onKeyPress = [this](int &KeyAscii) { DigitaData(box, KeyAscii, mask); };
    }
};

} // namespace

TEST_F(AmountBox, WholeAmounts)
{
    const Case cases[] = {
        {"", 0, 0, {typed("1234")}, "1.234", 5},
        {"0", 1, 0, {typed("12")}, "12", 2},
        {"1.234", 2, 0, {del}, "134", 1},
        {"1.234", 2, 0, {backspace}, "234", 0},
        {"1.234", 2, 0, {typed("5")}, "1.534", 3},
        {"1.234", 0, 0, {typed("0")}, "234", 0}, // the leading zero goes
        // Deleting a character groups the whole part again and keeps the cents.
        {"1.234,56", 0, 0, {del}, "234,56", 0},
        {"1.234,56", 8, 0, {backspace}, "1.234,5", 7},
        {"1.234", 1, 2, {del}, "134", 1}, // a selection goes whole, and only it
        {"1.234", 0, 5, {del}, "0", 0},
        {"", 0, 0, {del}, "0", 0},
        {"1.234", 0, 0, {backspace}, "1.234", 0, 1},
        // In lire a separator stays, as ",", for the box to group or refuse: never a digit more.
        {"12", 2, 0, {typed(".")}, "12,", 3},
        {"12", 2, 0, {typed(",")}, "12,", 3},
        {"12,5", 4, 0, {typed(",")}, "12,5", 4, 1},
        {"0", 0, 0, {typed("7")}, "7", 1}, // the zero holds the amount's place
        {"12", 2, 0, {typed("a")}, "12", 2, 1},
        {"123.456.789.012", 15, 0, {typed("3")}, "123.456.789.012", 15, 1}, // full: refused aloud
        {"1.234", 2, 0, {left}, "1.234", 0},
        {"1.234", 0, 0, {right}, "1.234", 2},
        // Over the whole selected text a digit starts a new amount; inside, digits overwrite.
        {"1.000.000", 0, 9, {typed("2500")}, "2.500", 5},
        {"7", 0, 1, {typed("0")}, "0", 1},
        {"1.234", 0, 2, {typed("5")}, "5.234", 2},
    };
    for (const Case &c : cases)
        run(c);
}

TEST_F(AmountBox, DecimalsWhereAllowed)
{
    decimals = true;
    const Case cases[] = {
        {"12", 2, 0, {typed(".")}, "12,", 3},
        {"1,5", 3, 0, {typed("7")}, "1,57", 4},
        // A separator typed right before the comma leads to the decimals, selected to be typed over;
        // elsewhere it goes in, for the box to refuse when left.
        {"12,00", 2, 0, {typed(",5")}, "12,5", 4},
        {"12,00", 2, 1, {typed(",5")}, "12,5", 4},
        {"1,5", 1, 0, {typed(",")}, "1,5", 2},
        {"1,5", 3, 0, {typed(",")}, "1,5,", 4},
        {"12", 2, 0, {typed(".5.7")}, "12,5,7", 6},
        {"735,00", 0, 0, {typed("787,50")}, "787,50735,00", 6},
        // A zero holds the place of the amount typed into it, wherever the caret is.
        {"0,00", 0, 0, {typed("787,50")}, "787,50", 6},
        {"0,00", 4, 0, {typed("7")}, "7,00", 1},
        {"0,00", 4, 0, {typed(",5")}, "0,5", 3},
        {"0,00", 2, 0, {typed("5")}, "0,5", 3},
        {"0,00", 3, 0, {typed("5")}, "0,05", 4},
        {"1.234,56", 5, 3, {del}, "1.234", 5},
        {"1.234,56", 7, 0, {backspace}, "1.234,06", 6},
        // Backspace over a selection takes it as Delete does; the comma alone, or with what is
        // before it, never goes from before the decimals, which would join the whole part.
        {"1.234,56", 2, 3, {backspace}, "1,56", 1},
        {"1.234,56", 7, 1, {backspace}, "1.234,5", 7},
        {"1.234,56", 5, 1, {backspace}, "1.234,56", 5, 1},
        {"1.234,56", 5, 1, {del}, "1.234,56", 5, 1},
        {"1.234,56", 3, 3, {del}, "1.234,56", 3, 1},
        {"12,00", 2, 1, {typed("7")}, "12,00", 2, 1},
        {"1.234,56", 0, 8, {backspace}, "0", 0},
        // A separator after "," and three digits shows that "," grouped thousands.
        {"", 0, 0, {typed("1.234,56")}, "1.234,56", 8},
        {"", 0, 0, {typed("1.234.567,89")}, "1.234.567,89", 12},
        {"1,234", 5, 0, {typed(",")}, "1.234,", 6},
        // Not at the end, or after no group of three: no thousands, and the separator goes in as typed;
        // past two decimals the text is no amount already, and its decimals are not given up.
        {"1,234", 3, 0, {typed(",7")}, "1,2,734", 5},
        {"1,2345", 6, 0, {typed(".")}, "1,2345,", 7},
        {"1,2345", 1, 0, {typed(".")}, "1,,2345", 2},
        {"1234,567", 8, 0, {typed(".")}, "1234,567,", 9},
        // Over the whole selected text a separator starts a new amount too.
        {"1.234,56", 0, 8, {typed(",5")}, "0,5", 3},
        {"1.234,56", 0, 8, {typed(".")}, "0,", 2},
        {"0", 0, 1, {typed("0,75")}, "0,75", 4},
        {"0", 0, 1, {typed("0,05")}, "0,05", 4},
    };
    for (const Case &c : cases)
        run(c);
}

TEST_F(DateBox, TypingFillsTheMask)
{
    const Case cases[] = {
        {"  /  /    ", 0, 0, {typed("12052011")}, "12/05/2011", 10},
        {"  /  /    ", 0, 0, {right}, "  /  /    ", 0},
        {"12/0 /    ", 4, 0, {right}, "12/0 /    ", 4},
        {"12/0 /    ", 4, 0, {left}, "12/0 /    ", 3},
        {"12/0 /    ", 4, 0, {left, left}, "12/0 /    ", 1},
        {"12/05/2011", 0, 10, {del}, "  /  /    ", 0},
        {"12/05/2011", 0, 10, {backspace}, "  /  /    ", 0},
        {"12/05/2011", 3, 0, {backspace}, "10/05/2011", 1},
        {"12/05/2011", 0, 0, {del}, "02/05/2011", 0},
        {"12/05/2011", 3, 2, {del}, "12/  /2011", 3},
        {"12/05/2011", 3, 7, {typed("0")}, "12/0 /    ", 4},
        {"12/05/2011", 10, 0, {typed("2")}, "12/05/2011", 10, 1}, // full: the last digit stays
        {"12/05/2011", 0, 0, {backspace}, "12/05/2011", 0},
        {"12/05/2011", 5, 0, {typed("x")}, "12/05/2011", 5, 1},
        {"", 0, 0, {typed("1")}, "1 /  /    ", 1}, // a box left empty takes the mask back
    };
    for (const Case &c : cases)
        run(c);
}
