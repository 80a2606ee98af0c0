/*
 * Tests the Italian-style reading and formatting of numbers, where '.' groups thousands and ','
 * marks the decimals. Most tests run tables of text and expected value through the reading and
 * formatting functions. Two tests instead check many generated values against an independent
 * reference. For formatting, that reference is formatOracle, built from printf's 15 significant
 * digits. For reading, it is std::from_chars on the same digits written with '.' as the decimal
 * point.
 */
#include <gtest/gtest.h>

#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iomanip>
#include <random>
#include <string>
#include <vector>

using namespace platform;

// The table shows that dots between digits are dropped wherever they stand ("1.2.3" gives 123),
// but a leading, trailing or doubled dot is refused. One comma marks the decimals and spaces only
// around the number are allowed.
TEST(Numbers, NumberOfTextReadsItalianNumbers)
{
    // An empty optional means the text must be refused, not read as 0.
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

// Stricter than numberOfText: dots must group exactly three digits after a nonzero leading group.
// A comma followed by exactly three digits is refused because it may be a mistyped grouping dot,
// so "2,500" fails while "2,5000" reads as 2.5.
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
        {"1,230", {}}, // perhaps 1.230 typed with its "." shown as ","
        {"2,500", {}},
        {"1.234,500", {}},
        {"2,5000", 2.5},
        {"2.500", 2500},
        {"1.234", 1234},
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
        {"0.500", {}}, // a leading 0 groups nothing: 0,50 or 500 to whoever typed it
        {"00.250", {}},
        {"0,50", 0.5},
        {"10.500", 10500},
    };
    for (const auto &c : cases)
        EXPECT_EQ(amountOfText(QString::fromUtf8(c.text), 2), c.value) << c.text;
    // The second argument bounds the decimals: with 0, a nonzero fraction as in "1,5" is refused,
    // while zeros past it as in "1.000,00" are accepted.
    EXPECT_EQ(amountOfText(QStringLiteral("1,5"), 0), std::nullopt);
    EXPECT_EQ(amountOfText(QStringLiteral("1.000,00"), 0), 1000);
    EXPECT_EQ(amountOfText(QStringLiteral("2,500"), 0), std::nullopt);
    // Beyond the range of a double is no amount, never 0.
    const QString enorme = QStringLiteral("1") + QString(400, u'0');
    // "1" followed by 400 zeros is beyond the largest double (about 1.8e308), so the reading
    // overflows and must give no value.
    EXPECT_EQ(amountOfText(enorme, 2), std::nullopt);
    EXPECT_EQ(amountOfText(enorme + QStringLiteral(",00"), 2), std::nullopt);
    EXPECT_EQ(numberOfText(enorme), std::nullopt);
    // 301 digits still fit, so a long text alone is no reason to refuse.
    EXPECT_EQ(amountOfText(QStringLiteral("1") + QString(300, u'0'), 2), 1e300);
}

// The cases show a reading of the leading number only. '.' is the decimal point and ',' ends the
// number. Spaces are skipped even after a sign or between digits, 'e' or 'd' starts an exponent
// and an incomplete exponent is ignored. No number at all gives 0.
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
    // DOUBLE_EQ allows a few units in the last place, as values like 1.234 have no exact double.
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

// A ',' in the pattern asks for grouping and the digits after '.' set the decimals. The output
// uses '.' for groups and ',' for decimals, and "Standard" prints like "#,##0.00". A negative
// value that rounds to zero prints without a sign.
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
    // 2.675 is stored as 2.67499999…; written to 15 significant digits it is 2.67500000000000, so
    // the third decimal is 5 and it rounds to 2,68. 1.00499999999 keeps its 4s within 15 digits
    // and stays 1,00.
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
    // Whole-number formats follow the same rule, with the sign kept outside the grouping.
    EXPECT_EQ(formatNumber(2.5, u"#,##0"), "3");
    EXPECT_EQ(formatNumber(-1234.5, u"#,##0"), "-1.235");
}

namespace
{

// The formatting spelled out on strings, as printf's 15 significant digits give them: the check for
// the digit arithmetic of formatNumber on values no table lists.
std::string formatOracle(double value, int decimals, bool grouped, int minWholeDigits)
{
    char buffer[64];
    // "%.14e" gives one digit before the point and 14 after, 15 significant digits of |value|:
    // 1234.5 becomes "1.23450000000000e+03".
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const std::string scientific(buffer);
    const std::size_t e = scientific.find('e');
    // The digits without the point: "123450000000000", with exponent 3.
    const std::string mantissa = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    const int exponent = std::stoi(scientific.substr(e + 1));
    std::string whole, fraction;
    // A value below 1 has no whole digit; -exponent-1 zeros go before the mantissa, so 5e-3 gives
    // fraction "00500000000000000".
    if (exponent < 0) {
        whole = "0";
        fraction = std::string(std::size_t(-exponent - 1), '0') + mantissa;
    } else if (std::size_t(exponent) + 1 >= mantissa.size()) {
        whole = mantissa + std::string(std::size_t(exponent) + 1 - mantissa.size(), '0');
    } else {
        // Exponent 3 splits "1234" from "50000000000".
        whole = mantissa.substr(0, std::size_t(exponent) + 1);
        fraction = mantissa.substr(std::size_t(exponent) + 1);
    }
    std::string digits = whole + fraction.substr(0, std::size_t(decimals));
    // Pads with zeros when the fraction has fewer digits than the format asks.
    digits.resize(whole.size() + std::size_t(decimals), '0');
    // Rounds half up on the first dropped digit of the decimal form, never on the binary value.
    // The carry turns trailing 9s into 0s, and when every digit is 9 a leading 1 is added: 999.995
    // at two decimals goes from "99999" to "100000".
    if (fraction.size() > std::size_t(decimals) && fraction[std::size_t(decimals)] >= '5') {
        int k = int(digits.size()) - 1;
        for (; k >= 0 && digits[std::size_t(k)] == '9'; --k)
            digits[std::size_t(k)] = '0';
        if (k < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[std::size_t(k)];
    }
    // The whole part may have grown by one digit through the carry.
    std::string wholeDigits = digits.substr(0, digits.size() - std::size_t(decimals));
    // Only strips leading zeros and never pads. With minWholeDigits 0, 0.5 in "#.###" prints as
    // ",500".
    while (int(wholeDigits.size()) > minWholeDigits && wholeDigits[0] == '0')
        wholeDigits.erase(0, 1);
    std::string out;
    for (std::size_t i = 0; i < wholeDigits.size(); ++i) {
        // A dot goes before a digit when the digits left from it form a multiple of three:
        // "1234567" becomes "1.234.567".
        if (grouped && i > 0 && (wholeDigits.size() - i) % 3 == 0)
            out += '.';
        out += wholeDigits[i];
    }
    if (decimals > 0)
        out += ',' + digits.substr(digits.size() - std::size_t(decimals));
    // The minus sign is printed only if some printed digit is nonzero, so -0.004 at two decimals
    // and -0.0 print without one.
    if (value < 0 && digits.find_first_not_of('0') != std::string::npos)
        out.insert(out.begin(), '-');
    return out;
}

} // namespace

// Amounts of every size, halves and neighbours of halves, negatives and carries into a new digit,
// in the four kinds of format the program uses.
TEST(Numbers, FormatsEveryMagnitudeAsItsFifteenDigitDecimalForm)
{
    // Edge values: both zeros, halves, 1e15 where 15 digits still cover the whole part and values
    // above it padded with zeros, tiny values, and repeating fractions.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  9.995,
                                  99999.995,
                                  999999999999999.0,
                                  1e15 - 0.5,
                                  1e16,
                                  1e20,
                                  1.5e22,
                                  1e300,
                                  1e-5,
                                  4.9999999999999e-3,
                                  5e-3,
                                  1e-300,
                                  123.456789012345678,
                                  0.045,
                                  1234567.5,
                                  2.0 / 3,
                                  1e15 / 3};
    // A fixed seed makes any failing value reproducible.
    std::mt19937_64 random(2024);
    for (int i = 0; i < 2000; ++i) {
        // Whole cents from -1e10 up to 1e10, so amounts up to a hundred million either way.
        const double cents = double(std::int64_t(random() % 20000000000ull)) - 1e10;
        values.push_back(cents / 100);          // amounts in euro
        values.push_back(cents / 1000 + 0.005); // near halves of a cent
        // random() >> 11 leaves 53 bits, an exact double; scaling by 2^-80 to 2^39 spreads values
        // from tiny fractions to large wholes.
        values.push_back(std::ldexp(double(random() >> 11), int(random() % 120) - 80)); // any double
    }
    // Each pattern is paired with the decimals, grouping and minimum whole digits the oracle
    // applies for it.
    const struct {
        const char16_t *format;
        int decimals;
        bool grouped;
        int minWholeDigits;
    } formats[] = {{u"#,##0", 0, true, 1},
                   {u"#,##0.00", 2, true, 1},
                   {u"0.00", 2, false, 1},
                   {u"#.###", 3, false, 0},
                   {u"000.0", 1, false, 3}};
    for (double v : values) {
        for (double value : {v, -v}) {
            for (const auto &f : formats)
                ASSERT_EQ(formatNumber(value, f.format).toStdString(),
                          formatOracle(value, f.decimals, f.grouped, f.minWholeDigits))
                    << std::setprecision(17) << value << " " << QString::fromUtf16(f.format).toStdString();
        }
    }
}

// Texts of every length of digits read as the nearest double, as a general decimal reading gives it,
// whether they fit the quick path of a few digits or not.
TEST(Numbers, NumberOfTextGivesTheNearestDouble)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 3000; ++i) {
        // Prefixes of random decimal strings give a whole part of 1 to 19 digits and a fraction of
        // 0 to 20.
        std::string whole = std::to_string(random() % 10000000000000000000ull).substr(0, random() % 20 + 1);
        std::string fraction = std::to_string(random()).substr(0, random() % 25);
        const std::string plain = whole + "." + (fraction.empty() ? "0" : fraction);
        double expected = 0;
        // from_chars reads '.'-decimal text as the correctly rounded nearest double, the reference
        // here.
        std::from_chars(plain.data(), plain.data() + plain.size(), expected);
        // The same digits in the Italian form, with no comma when there is no fraction.
        const QString text = QString::fromStdString(whole + (fraction.empty() ? "" : "," + fraction));
        ASSERT_EQ(numberOfText(text), expected) << plain;
        // Negating a double is exact, so a leading minus must give exactly -expected.
        ASSERT_EQ(numberOfText(u'-' + text), -expected) << plain;
    }
    EXPECT_EQ(numberOfText(u"9.007.199.254.740.993"), 9007199254740992.0); // 2^53 + 1 rounds to even
    // 25 decimals are compared with the compiler's own reading of the same literal.
    EXPECT_EQ(numberOfText(u"0,1234567890123456789012345"), 0.1234567890123456789012345);
}

// ValoreNumero gives 0 where no number is read and reads "12,5,3" as 12.5. FormattaNumero prints
// the reading rounded to a grouped whole number.
TEST(Numbers, ValoreNumeroAndFormattaNumero)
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

// Dots in the input are dropped, the whole part is regrouped and the decimals are kept as typed,
// even a trailing comma. An empty text becomes "0" and ",5" gains a leading 0.
TEST(Numbers, RaggruppaImportoGroupsTheWholePartAndKeepsTheDecimals)
{
    const struct {
        const char *testo, *raggruppato;
    } cases[] = {
        {"1.234,5", "1.234,5"},
        {"1234567,89", "1.234.567,89"},
        {"1.23456", "123.456"},
        {"0.234", "234"},
        {"", "0"},
        {",5", "0,5"},
        {"12.3,", "123,"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(raggruppaImporto(c.testo), c.raggruppato) << c.testo;
}
