/*
 * Checks the rounding and separator helpers against fixed cases.
 */
#include <gtest/gtest.h>

#include "core/entry.h"

using namespace core;

// Rounds half up to units or, with migliaia, to thousands, but negatives go toward zero: −2,7 and
// −2,5 give −2, and −1700 gives −1000.
TEST(Entry, ArrotondaRoundsHalfUpAndTruncatesNegatives)
{
    const struct {
        double importo;
        bool migliaia;
        double risultato;
    } cases[] = {
        {2.5, false, 3},      {2.4999, false, 2},    {-2.7, false, -2},  {-2.5, false, -2},
        {0.5, false, 1},      {1499.99, true, 1000}, {1500, true, 2000}, {1234.5, true, 1000},
        {-1700, true, -1000}, {0, true, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Arrotonda(c.importo, c.migliaia), c.risultato) << c.importo << " " << c.migliaia;
}

TEST(Entry, PointAndCommaSwapTheFirstOnlyAndTrimBlanks)
{
    // Only the first point is swapped. The string passed in is changed in place, while the
    // returned text is trimmed.
    QString testo = " 1.234.5 ";
    EXPECT_EQ(PuntoInVirgola(testo), "1,234.5");
    EXPECT_EQ(testo, " 1,234.5 "); // the caller's text keeps its blanks
    EXPECT_EQ(VirgolaInPunto(testo), "1.234.5");
    EXPECT_EQ(VirgolaInPunto(QString("7,5")), "7.5");
    EXPECT_EQ(PuntoInVirgola(QString("  ")), "");
    EXPECT_EQ(PuntoInVirgola(QString("12")), "12");
}
