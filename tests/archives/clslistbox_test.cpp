#include "archives/clsListBox.h"

#include <gtest/gtest.h>

#include "tests/support/printers.h"

using namespace archives;

namespace
{

QStringList testi(const std::vector<VoceLista> &voci)
{
    QStringList t;
    for (const VoceLista &v : voci)
        t << v.testo;
    return t;
}

} // namespace

TEST(ClsListBox, ColumnsAreTextOrNumbersAndPaddedAccordingly)
{
    struct Caso {
        QStringList righe;
        QStringList attese;
    } casi[] = {
        // A text column padded on the right, a numeric one on the left, five blanks after each.
        {{"A;1", "BB;22"}, {"A       1", "BB     22"}},
        // An empty field makes its column text: nothing follows "X" but blanks, which go.
        {{"X;", "YY;5"}, {"X", "YY     5"}},
        // Dashes keep a column of numbers numeric and line up with them.
        {{"A;  ---", "B;1.234,56"}, {"A          ---", "B     1.234,56"}},
        // Anything else makes it text.
        {{"A;1", "B;uno"}, {"A     1", "B     uno"}},
        // Items with fewer fields are laid out over their own fields only.
        {{"AAA;1;2", "B"}, {"AAA     1     2", "B"}},
        {{"solo"}, {"solo"}},
    };
    for (const Caso &c : casi) {
        std::vector<VoceLista> voci;
        for (const QString &r : c.righe)
            voci.push_back({r, 0});
        clsListBox colonne;
        ASSERT_TRUE(colonne.FormatListBoxListItemsAsColumns(voci)) << c.righe.join(" | ").toStdString();
        EXPECT_EQ(testi(voci), c.attese);
    }
}

TEST(ClsListBox, ItemDataAndOrderSurviveAndAMissingPadCharacterChangesNothing)
{
    clsListBox colonne;
    EXPECT_EQ(colonne.ColumnSeparator(), ";");
    EXPECT_EQ(colonne.ColumnPaddingString(), "     ");

    std::vector<VoceLista> voci{{"Z;3", 7}, {"A;10", 99999}, {"M;2", 0}, {"N;1", 123456}};
    ASSERT_TRUE(colonne.FormatListBoxListItemsAsColumns(voci));
    EXPECT_EQ(testi(voci), (QStringList{"Z      3", "A     10", "M      2", "N      1"}));
    EXPECT_EQ(voci[0].dato, 7);
    EXPECT_EQ(voci[1].dato, 99999);
    EXPECT_EQ(voci[3].dato, 123456);

    std::vector<VoceLista> vuota;
    EXPECT_TRUE(colonne.FormatListBoxListItemsAsColumns(vuota));

    // Another separator and padding: the pad character is the padding's first, and only blanks go
    // from the ends.
    colonne.setColumnSeparator("|");
    colonne.setColumnPaddingString(".:");
    std::vector<VoceLista> punti{{"A|1", 0}, {"BB|22", 0}};
    ASSERT_TRUE(colonne.FormatListBoxListItemsAsColumns(punti));
    EXPECT_EQ(testi(punti), (QStringList{"A..:.1.:", "BB.:22.:"}));

    colonne.setColumnPaddingString("");
    std::vector<VoceLista> intatte{{"A;1", 4}};
    EXPECT_FALSE(colonne.FormatListBoxListItemsAsColumns(intatte));
    EXPECT_EQ(intatte[0].testo, "A;1");
    EXPECT_EQ(intatte[0].dato, 4);
}
