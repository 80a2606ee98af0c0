/*
 * Tests the date functions as the tests expect them to behave. parseDate takes only the strict
 * pattern of two-figure day, two-figure month and four-figure year, split by slashes. readDate
 * also takes single figures, dashes, dots, padding, and bare figures when they read one way only.
 * formatDate, longDate, dayName and monthName give Italian texts.
 */
#include <gtest/gtest.h>

#include "platform/dates.h"

using namespace platform;

TEST(Dates, OnlyRealDaysInTheFullPatternParse)
{
    EXPECT_EQ(parseDate("12/05/2011"), QDate(2011, 5, 12));
    EXPECT_EQ(parseDate("29/02/2012"), QDate(2012, 2, 29));
    // Each text here must fail: days no calendar holds (29 February of a common year, 31 April,
    // day 0, month 13), blanks, short fields, another separator, spaces inside or in front, and
    // the year written 0099.
    for (const char *text : {"29/02/2011", "31/04/2011", "00/05/2011", "12/13/2011", "  /  /    ", "",
                             "1/5/2011", "12/05/11", "12-05-2011", "12/05/2 1 ", "12/05/0099", " 12/05/2011"})
        EXPECT_EQ(parseDate(text), std::nullopt) << text;
}

TEST(Dates, ADateWrittenAnyItalianWayIsRead)
{
    EXPECT_EQ(readDate("1/6/2011"), QDate(2011, 6, 1));
    // Spaces and a trailing line end around the text are dropped, and dashes or dots may stand for
    // slashes.
    EXPECT_EQ(readDate(" 01-06-2011\r\n"), QDate(2011, 6, 1));
    EXPECT_EQ(readDate("1.12.2011"), QDate(2011, 12, 1));
    EXPECT_EQ(readDate("29/02/2012"), QDate(2012, 2, 29));
    // The separators must agree (1/6-2011 fails), a field may not carry extra figures (001), a
    // two-figure year is refused, and spaces inside a field are refused.
    for (const char *text : {"29/02/2011", "1/6/11", "1/6-2011", "1//2011", "001/6/2011", "1/6/2011/1",
                             "1 /6/2011", "", "  /  /    "})
        EXPECT_EQ(readDate(text), std::nullopt) << text;
}

// Figures alone are a date when they read one way only.
TEST(Dates, FiguresAloneAreReadOnlyOneWay)
{
    EXPECT_EQ(readDate("01072026"), QDate(2026, 7, 1));
    EXPECT_EQ(readDate(" 31122026\n"), QDate(2026, 12, 31));
    // 3122026 splits as 3/12/2026 or 31/2/2026; only the first is a real day, so it is the one
    // read.
    EXPECT_EQ(readDate("3122026"), QDate(2026, 12, 3)) << "31/2 is no day";
    // 172026 could be 1/7/2026 or 17/20/26; the second is no day, so one reading is left.
    EXPECT_EQ(readDate("172026"), QDate(2026, 7, 1)) << "17/20/26 is no day";
    // Each text here has more than one real reading or none, or is too short, too long or not all
    // figures.
    for (const char *text : {"010726",   // 01/07 of a year of any century
                             "1122026",  // 1/12 or 11/2
                             "20110612", // 12 June 2011 written year first, or 20/11/0612
                             "2026",     // a year, or 2/0/26
                             "01", "010720260", "123456789012345678901234567890", "31022026", "01072026x"})
        EXPECT_EQ(readDate(text), std::nullopt) << text;
}

TEST(Dates, ItalianTexts)
{
    const QDate monday(2026, 12, 14);
    EXPECT_EQ(formatDate(QDate(2011, 5, 2)), "02/05/2011");
    // The yy in the pattern gives a two-figure year.
    EXPECT_EQ(formatDate(QDate(2011, 5, 2), u"dd/mm/yy"), "02/05/11");
    // An invalid QDate formats as an empty text.
    EXPECT_EQ(formatDate(QDate()), "");
    EXPECT_EQ(longDate(monday), "lunedì 14 dicembre 2026");
    EXPECT_EQ(longDate(QDate(2027, 1, 3)), "domenica 3 gennaio 2027");
    QStringList week;
    for (int i = 0; i < 7; ++i)
        week << dayName(monday.addDays(i));
    EXPECT_EQ(week,
              QStringList({"lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato", "domenica"}));
    EXPECT_EQ(monthName(8), "agosto");
    // Month numbers outside 1 to 12 give an empty name.
    EXPECT_EQ(monthName(0), "");
    EXPECT_EQ(monthName(13), "");
}
