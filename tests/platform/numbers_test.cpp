#include <gtest/gtest.h>

#include "platform/numbers.h"

using namespace platform;

TEST(Numbers, NumberOfTextReadsItalianNumbers)
{
    const struct {
        const char *text;
        std::optional<double> value;
    } cases[] = {
        {"1.234,56", 1234.56}, {"12", 12},  {" -3,5 ", -3.5}, {"+7", 7},   {",5", 0.5}, {"5,", 5},
        {"1.2.3", 123},        {"0,00", 0}, {"", {}},         {"   ", {}}, {"abc", {}}, {"12,5,3", {}},
        {"1..2", {}},          {".5", {}},  {"5.", {}},       {"-", {}},   {"1 2", {}}, {"12a", {}},
        {"1.234.5", 12345},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numberOfText(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Numbers, AmountOfTextTakesOnlyWhatReadsAsOneAmount)
{
    const struct {
        const char *text;
        std::optional<double> value;
    } cases[] = {
        {"1.234,56", 1234.56},
        {"1.234.567,89", 1234567.89},
        {" 1234,5 ", 1234.5},
        {"12", 12},
        {",5", 0.5},
        {"5,", 5},
        {"-3,5", -3.5},
        {"1,230", 1.23},
        {"999.999", 999999},
        {"1,234", {}},
        {"1.23", {}},
        {"1.2345", {}},
        {"1234.567", {}},
        {".123", {}},
        {"1.234.", {}},
        {"12,,3", {}},
        {"12,5,3", {}},
        {"1,234,56", {}},
        {"12a", {}},
        {",", {}},
        {"", {}},
        {"1..234", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(amountOfText(QString::fromUtf8(c.text), 2), c.value) << c.text;
    EXPECT_EQ(amountOfText(QStringLiteral("1,5"), 0), std::nullopt);
    EXPECT_EQ(amountOfText(QStringLiteral("1.000,00"), 0), 1000);
}

TEST(Numbers, LeadingNumberReadsLikeThePlatformNeutralReading)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {"2011", 2011}, {"1.234,56", 1.234}, {"0,50", 0}, {"", 0},         {" 1 2 3", 123}, {"-2.5x", -2.5},
        {"abc", 0},     {"1e3", 1000},       {"1e", 1},   {"1e+", 1},      {"2d2", 200},    {".5", 0.5},
        {"- 5", -5},    {"1.2.3", 1.2},      {"+-1", 0},  {"12\t/05", 12},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Numbers, FormatsRoundHalvesAwayFromZeroOnTheDecimalValue)
{
    const struct {
        double value;
        const char16_t *format;
        const char *text;
    } cases[] = {
        {1234.5, u"#,##0", "1.235"},
        {1234.49, u"#,##0", "1.234"},
        {-0.5, u"#,##0", "-1"},
        {2.5, u"#,##0", "3"},
        {0, u"#,##0", "0"},
        {0.4, u"##,###,##0", "0"},
        {1234567.891, u"#,##0.00", "1.234.567,89"},
        {0.125, u"0.00", "0,13"},           // an exact half in the double
        {999.995, u"#,##0.00", "1.000,00"}, // the double holds 999.99500...045
        {-0.001, u"0.00", "0,00"},
        {-0.004, u"#,##0.00", "0,00"},
        {1032.47, u"Standard", "1.032,47"},
        {-1234.5, u"Standard", "-1.234,50"},
        {1234.5, u"0.00", "1234,50"},
        {1e15, u"#,##0", "1.000.000.000.000.000"},
        {999999.999, u"#,##0.00", "1.000.000,00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatNumber(c.value, c.format), QString::fromUtf8(c.text))
            << c.value << " " << QString::fromUtf16(c.format).toStdString();
}

// Halves that the double holds a little below the half still go up: the rounding reads the number as
// its 15 significant digits, as the user wrote it, not as the binary value it became.
TEST(Numbers, HalvesHeldJustBelowTheHalfStillRoundAwayFromZero)
{
    const struct {
        double value;
        const char *text;
    } halves[] = {
        {320.775, "320,78"}, {-320.775, "-320,78"},  {2.675, "2,68"},         {1.005, "1,01"},
        {8.345, "8,35"},     {0.015, "0,02"},        {0.005, "0,01"},         {1234.565, "1.234,57"},
        {-0.005, "-0,01"},   {641.55 / 2, "320,78"}, {1.00499999999, "1,00"}, {0.0049999999999, "0,00"},
    };
    for (const auto &h : halves)
        EXPECT_EQ(formatNumber(h.value, u"#,##0.00"), QString::fromUtf8(h.text)) << h.value;
    EXPECT_EQ(formatNumber(2.5, u"#,##0"), "3");
    EXPECT_EQ(formatNumber(-1234.5, u"#,##0"), "-1.235");
}
