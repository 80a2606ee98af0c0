#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Dates as the Italian user types and reads them, fixed here rather than taken from the locale.
namespace platform
{

// Exactly "dd/mm/yyyy" naming a real calendar day (years 100 to 9999); anything else, the empty
// text and the bare mask "  /  /    " included, is not a date.
std::optional<QDate> parseDate(const QString &text);

// A date written as an Italian reader reads one: day, month and year in this order, the day and the
// month of one or two digits, the year of four, parted by "/", "-" or "." (the same mark twice),
// blanks around it ignored: 1/6/2011, 01-06-2011, 1.6.2011; or figures alone that read one way only,
// as 01062011 does. A two-digit year, whose century would be a guess, figures that read two ways
// (1122011: 1/12 or 11/2; 010611, of any century) and anything else are not a date.
std::optional<QDate> readDate(const QString &text);

// "dd/mm/yyyy", or with the pattern "dd/mm/yy" the two-digit year.
QString formatDate(const QDate &date, QStringView pattern = u"dd/mm/yyyy");

// "lunedì" ... "domenica", "gennaio" ... "dicembre"; empty outside the range.
QString dayName(const QDate &date);
QString monthName(int month);

// The long date of the Italian settings: "lunedì 14 dicembre 2026".
QString longDate(const QDate &date);

} // namespace platform
