/*
 * Checks the list helpers of the forms. These are the combo-box type-ahead used by the calculation
 * window, exact presence tests for combo boxes and list boxes, and OrdinaCombo, which sorts the
 * items after a given index. The fixture wires Change to CompletaCombo unless InCaricamento is
 * set, so every key typed in these tests runs the completion.
 */
#include <gtest/gtest.h>

#include "core/globals.h"
#include "forms/listhelpers.h"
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
    // Typing bi matches BIANCHI LUCA regardless of case. The caret lands at 2, after the typed
    // letters, and the other 10 of its 12 characters are selected so the next key overwrites them.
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

    // Item 1 puts BIANCHI LUCA in the box; with the caret after BI, the typed X keeps only the
    // text to its left.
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
    // With InCaricamento set the handler skips CompletaCombo, so BI stays as written instead of
    // turning into BIANCHI LUCA.
    globals().InCaricamento = true;
    combo.setText("BI");
    EXPECT_EQ(combo.Text(), "BI");
}

TEST_F(WindowTest, PresenceIsExactAndCaseSensitive)
{
    platform::Form form;
    platform::ComboBox combo(&form);
    platform::ListBox list(&form);
    // Both helpers answer false on an empty control, and later only for the exact text: Bianchi
    // differs in case and BIANCH is only a prefix.
    EXPECT_FALSE(PresenteInCombo("BIANCHI", combo));
    EXPECT_FALSE(PresenteInLista("BIANCHI", list));
    for (const char *item : {"ROSSI", "BIANCHI"}) {
        combo.AddItem(item);
        list.AddItem(item);
    }
    EXPECT_TRUE(PresenteInCombo("BIANCHI", combo));
    EXPECT_TRUE(PresenteInLista("BIANCHI", list));
    EXPECT_FALSE(PresenteInCombo("Bianchi", combo));
    EXPECT_FALSE(PresenteInLista("BIANCH", list));
}

TEST_F(WindowTest, OrdinaComboSortsTheYearsNewestFirstAfterTheFirstIndex)
{
    platform::Form form;
    platform::ComboBox combo(&form);
    const QStringList items = {"*** TUTTI ***", "2005", "2011", "2008"};
    for (int i = 0; i < items.size(); ++i) {
        combo.AddItem(items[i]);
        combo.setItemData(i, 10 + i);
    }
    // Index 1 is the first item sorted, so *** TUTTI *** stays first and the years after it come
    // newest first. Each item data value stays at its index instead of following its text.
    OrdinaCombo(combo, 1);
    QStringList texts;
    QList<long> data;
    for (int i = 0; i < combo.ListCount(); ++i) {
        texts << combo.List(i);
        data << combo.ItemData(i);
    }
    EXPECT_EQ(texts, QStringList({"*** TUTTI ***", "2011", "2008", "2005"}));
    EXPECT_EQ(data, QList<long>({10, 11, 12, 13})); // the item data stay in place
}
