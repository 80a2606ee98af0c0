#include <gtest/gtest.h>

#include "core/entry.h"

using namespace core;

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
    QString testo = " 1.234.5 ";
    EXPECT_EQ(PuntoInVirgola(testo), "1,234.5");
    EXPECT_EQ(testo, " 1,234.5 "); // the caller's text keeps its blanks
    EXPECT_EQ(VirgolaInPunto(testo), "1.234.5");
    EXPECT_EQ(VirgolaInPunto(QString("7,5")), "7.5");
    EXPECT_EQ(PuntoInVirgola(QString("  ")), "");
    EXPECT_EQ(PuntoInVirgola(QString("12")), "12");
}

TEST(Entry, ValoreNumeroAndFormattaNumero)
{
    const struct {
        const char *testo;
        double valore;
        const char *formattato;
    } cases[] = {
        {"1.234,56", 1234.56, "1.235"},
        {"", 0, "0"},
        {"12,5,3", 12.5, "13"},
        {"0012", 12, "12"},
        {"1234,56", 1234.56, "1.235"},
        {"abc", 0, "0"},
        {"-1.000,5", -1000.5, "-1.001"},
        {"1.234.567", 1234567, "1.234.567"},
        {"0,4", 0.4, "0"},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(ValoreNumero(c.testo), c.valore) << c.testo;
        EXPECT_EQ(FormattaNumero(c.testo), c.formattato) << c.testo;
    }
}
