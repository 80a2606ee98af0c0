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

// "dd/mm/yyyy", or with the pattern "dd/mm/yy" the two-digit year.
QString formatDate(const QDate &date, QStringView pattern = u"dd/mm/yyyy");

// "lunedì" ... "domenica", "gennaio" ... "dicembre"; empty outside the range.
QString dayName(const QDate &date);
QString monthName(int month);

// The long date of the Italian settings: "lunedì 14 dicembre 2026".
QString longDate(const QDate &date);

} // namespace platform
