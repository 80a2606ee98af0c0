/*
 * Checks the list helpers on real controls: exact, case-sensitive lookup in a combo and a list,
 * `VociInserite` remembering texts as they are added, and `OrdinaCombo` reordering a combo's texts
 * from a given index.
 */
#include <gtest/gtest.h>

#include "forms/listhelpers.h"
#include "platform/forms/form.h"
#include "tests/support/window_test.h"

TEST_F(WindowTest, PresenceIsExactAndCaseSensitive)
{
    platform::Form form;
    platform::ComboBox combo(&form);
    platform::ListBox list(&form);
    // Before any item is added, neither lookup finds the text.
    EXPECT_FALSE(PresenteInCombo("BIANCHI", combo));
    EXPECT_FALSE(PresenteInLista("BIANCHI", list));
    for (const char *item : {"ROSSI", "BIANCHI"}) {
        combo.AddItem(item);
        list.AddItem(item);
    }
    EXPECT_TRUE(PresenteInCombo("BIANCHI", combo));
    EXPECT_TRUE(PresenteInLista("BIANCHI", list));
    // A case variant or a prefix ("BIANCH") does not match; only the exact text does.
    EXPECT_FALSE(PresenteInCombo("Bianchi", combo));
    EXPECT_FALSE(PresenteInLista("BIANCH", list));

    // The texts already put into a list being filled: the same test, remembered as they come.
    VociInserite inserite;
    EXPECT_TRUE(inserite.nuova("BIANCHI"));
    EXPECT_FALSE(inserite.nuova("BIANCHI"));
    // Only an exact repeat returns false, so "Bianchi" still counts as new after "BIANCHI".
    EXPECT_TRUE(inserite.nuova("Bianchi"));
    EXPECT_TRUE(inserite.nuova("BIANCH"));
    EXPECT_FALSE(inserite.nuova("Bianchi"));
}

TEST_F(WindowTest, OrdinaComboSortsTheYearsNewestFirstAfterTheFirstIndex)
{
    platform::Form form;
    platform::ComboBox combo(&form);
    const QStringList items = {"*** TUTTI ***", "2005", "2011", "2008"};
    for (int i = 0; i < items.size(); ++i) {
        combo.AddItem(items[i]);
        // Each item's data is 10 plus its starting index, so after sorting "2011" sits at index 1
        // but still carries 11.
        combo.setItemData(i, 10 + i);
    }
    // Sorting starts at index 1, so "*** TUTTI ***" stays first.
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
