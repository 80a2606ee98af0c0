#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>

#include "platform/forms/controls.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

using SortedListTest = WindowTest;

QStringList itemsOf(ListBox &list)
{
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}

TEST_F(SortedListTest, ItalianOrderIgnoringCaseAccentsAfterPlainLettersApostrophesIgnored)
{
    ListBox list;
    list.setSorted(true);
    for (const QString &name :
         {QStringLiteral("zanetti"), QStringLiteral("Éboli"), QStringLiteral("D'ANGELO"),
          QStringLiteral("DANIELI"), QStringLiteral("De Rossi"), QStringLiteral("bianchi"),
          QStringLiteral("BIANCHI LUCA"), QStringLiteral("Perù"), QStringLiteral("Peru"),
          QStringLiteral("*** TUTTI ***"), QStringLiteral("2005"), QStringLiteral("Ebano")})
        list.AddItem(name);
    EXPECT_EQ(itemsOf(list), QStringList({"*** TUTTI ***", "2005", "bianchi", "BIANCHI LUCA", "D'ANGELO",
                                          "DANIELI", "De Rossi", "Ebano", QStringLiteral("Éboli"), "Peru",
                                          QStringLiteral("Perù"), "zanetti"}));
}

TEST_F(SortedListTest, AnAddedItemTakesItsPlaceAndNewIndexNamesIt)
{
    ListBox list;
    list.setSorted(true);
    list.AddItem("Milano");
    list.AddItem("Torino");
    list.setItemData(1, 7); // Torino
    list.setListIndex(1);
    list.AddItem("napoli");
    EXPECT_EQ(list.NewIndex(), 1);
    // The selection and the item data stay with their item.
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(list.Text(), "Torino");
    EXPECT_EQ(list.ItemData(2), 7);
    list.AddItem("MILANO"); // equal without case: after the one already there
    EXPECT_EQ(list.NewIndex(), 1);
    EXPECT_EQ(itemsOf(list), QStringList({"Milano", "MILANO", "napoli", "Torino"}));
}

TEST_F(SortedListTest, ABatchOfAdditionsLandsInOrderWithNewIndexOnTheLastOne)
{
    ComboBox combo;
    combo.setSorted(true);
    combo.AddItem("b");
    combo.setListIndex(0);
    for (const char *item : {"d", "a", "c", "a"})
        combo.AddItem(QString::fromLatin1(item));
    EXPECT_EQ(combo.NewIndex(), 1); // the second "a"
    EXPECT_EQ(combo.ListIndex(), 2);
    EXPECT_EQ(combo.Text(), "b");
    EXPECT_EQ(combo.List(4), "d");
}

TEST_F(SortedListTest, UnsortedListsKeepTheirOrderAndInsertAtAnIndex)
{
    ListBox list;
    list.AddItem("c");
    list.AddItem("a");
    list.AddItem("b", 1);
    EXPECT_EQ(list.NewIndex(), 1);
    EXPECT_EQ(itemsOf(list), QStringList({"c", "b", "a"}));
}

} // namespace

namespace
{

TEST_F(SortedListTest, ADropDownListChoosesNothingUntilToldAndALetterChoosesAnItem)
{
    ComboBox combo;
    combo.setDropDownList(true);
    // The editor it gives up goes at the next deferred deletion, untouched afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    combo.setSorted(true);
    int clicks = 0;
    combo.onClick = [&] { ++clicks; };
    for (const char *name : {"Verdi", "Bianchi", "Rossi"})
        combo.AddItem(QString::fromLatin1(name));
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
    typeKeys(combo, "r");
    EXPECT_EQ(combo.Text(), "Rossi");
    EXPECT_EQ(clicks, 1);
    combo.setText("VERDI"); // writing a list's text chooses the item that has it
    EXPECT_EQ(combo.ListIndex(), 2);
    EXPECT_EQ(clicks, 2);
}

} // namespace
