/*
 * Checks the type-ahead of an editable combo box holding ROSSI MARIO and BIANCHI LUCA, driven by
 * typed keys through the fixture's Change handler. A match, found regardless of case, puts the
 * whole item in the box and selects the part not typed, so the next key overwrites it. Without a
 * match only the text left of the caret stays, and the list index goes back to -1. Every check
 * also needs PosCursoreCombo back at 0 after the change.
 */
#include <gtest/gtest.h>

#include "core/forms/completacombo.h"
#include "core/globals.h"
#include "platform/forms/form.h"
#include "tests/support/window_test.h"

using namespace core;

namespace
{

// An editable combo box whose Change runs the type-ahead, as the calculation window's do.
class TypeAhead : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        combo.AddItem("ROSSI MARIO");
        combo.AddItem("BIANCHI LUCA");
        combo.setListIndex(-1);
        combo.setText("");
        combo.onChange = [this] {
            if (!globals().InCaricamento)
                CompletaCombo(combo);
        };
        form.Show();
        platform::focus(combo);
    }

    void expectShown(const QString &text, int caret, int selected)
    {
        EXPECT_EQ(combo.Text(), text);
        EXPECT_EQ(combo.SelStart(), caret);
        EXPECT_EQ(combo.SelLength(), selected);
        EXPECT_EQ(globals().PosCursoreCombo, 0);
    }

    platform::Form form;
    platform::ComboBox combo{&form};
};

} // namespace

TEST_F(TypeAhead, ProposesTheFirstItemThatBeginsWithTheTypedText)
{
    platform::typeKeys(combo, "bi");
    expectShown("BIANCHI LUCA", 2, 10);
    EXPECT_EQ(combo.ListIndex(), 1);

    // Backspace deletes the proposal; the change proposes the same item again.
    platform::typeKeys(combo, "\b");
    expectShown("BIANCHI LUCA", 2, 10);

    platform::typeKeys(combo, "X");
    expectShown("BIX", 3, 0);
    EXPECT_EQ(combo.ListIndex(), -1);
}

TEST_F(TypeAhead, WithoutAMatchOnlyTheTextLeftOfTheCaretStays)
{
    platform::typeKeys(combo, "BX");
    expectShown("BX", 2, 0);

    // Item 1 puts BIANCHI LUCA in the box; with the caret after BI, the typed X drops everything
    // to its right.
    combo.setListIndex(1);
    combo.setSelStart(2);
    combo.setSelLength(0);
    platform::typeKeys(combo, "X");
    expectShown("BIX", 3, 0);

    combo.setSelStart(0);
    combo.setSelLength(3);
    platform::typeKeys(combo, "\b");
    expectShown("", 0, 0);
}

TEST_F(TypeAhead, SkippedWhileARecordIsLoaded)
{
    globals().InCaricamento = true;
    combo.setText("BI");
    EXPECT_EQ(combo.Text(), "BI");
}
