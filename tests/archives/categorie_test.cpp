#include "archives/categorie.h"

#include <gtest/gtest.h>

#include "tests/support/printers.h"

using namespace archives;

TEST(Categorie, EachRowsCodeFollowsFromItsIndex)
{
    const QStringList &righe = RigheCategorie();
    ASSERT_EQ(righe.size(), 51);
    for (int i = 0; i < righe.size(); ++i) {
        // The code stands before the tab of its row; the rows between the groups are empty.
        EXPECT_EQ(CodiceCategoria(i), righe[i].section(u'\t', 0, 0)) << i;
        EXPECT_EQ(righe[i].isEmpty(), i == 11 || i == 20 || i == 28 || i == 41) << i;
    }
    EXPECT_EQ(CodiceCategoria(9), "A/10");
    EXPECT_EQ(CodiceCategoria(50), "E/9");
    EXPECT_EQ(righe[40], "D/12\tPosti barca in porti turistici e stabilimenti balneari");
    EXPECT_EQ(CodiceCategoria(-1), "");
    EXPECT_EQ(CodiceCategoria(51), "");
}
