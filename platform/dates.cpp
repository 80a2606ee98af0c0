#include "platform/dates.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace platform
{

namespace
{

constexpr std::array<const char16_t *, 7> days = {u"lunedì",  u"martedì", u"mercoledì", u"giovedì",
                                                  u"venerdì", u"sabato",  u"domenica"};
constexpr std::array<const char16_t *, 12> months = {u"gennaio",   u"febbraio", u"marzo",    u"aprile",
                                                     u"maggio",    u"giugno",   u"luglio",   u"agosto",
                                                     u"settembre", u"ottobre",  u"novembre", u"dicembre"};

// The number of a run of digits, or -1 when any character is not a digit.
int digitsValue(QStringView digits)
{
    int value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

std::optional<QDate> parseDate(const QString &text)
{
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/')
        return std::nullopt;
    const QStringView t(text);
    const int day = digitsValue(t.mid(0, 2));
    const int month = digitsValue(t.mid(3, 2));
    const int year = digitsValue(t.mid(6, 4));
    if (day < 0 || month < 0 || year < 100 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

namespace
{

// Figures alone, read as day, month and year when they can be read one way only. Each way counts:
// a day and a month of one or two figures each, then a year of four, or of two (the century would
// be a guess, so such a date is never the reading, but it makes the text ambiguous), and year, month
// and day of 4, 2 and 2 figures.
std::optional<QDate> digitsDate(QStringView digits)
{
    std::optional<QDate> reading;
    int readings = 0;
    const qsizetype n = digits.size();
    for (int dayLength : {1, 2}) {
        for (int monthLength : {1, 2}) {
            const qsizetype yearLength = n - dayLength - monthLength;
            if (yearLength != 2 && yearLength != 4)
                continue;
            const int day = digitsValue(digits.mid(0, dayLength));
            const int month = digitsValue(digits.mid(dayLength, monthLength));
            const int year = digitsValue(digits.mid(dayLength + monthLength));
            if (yearLength == 2) {
                readings += QDate::isValid(2000 + year, month, day) ? 1 : 0;
            } else if (year >= 100 && QDate::isValid(year, month, day)) {
                ++readings;
                reading = QDate(year, month, day);
            }
        }
    }
    if (n == 8) {
        const int year = digitsValue(digits.mid(0, 4));
        readings +=
            year >= 100 && QDate::isValid(year, digitsValue(digits.mid(4, 2)), digitsValue(digits.mid(6, 2)))
                ? 1
                : 0;
    }
    return readings == 1 ? reading : std::nullopt;
}

} // namespace

std::optional<QDate> readDate(const QString &text)
{
    const QString t = text.trimmed();
    if (!t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return t.size() <= 8 ? digitsDate(t) : std::nullopt;
    const qsizetype first = t.indexOf(QRegularExpression(QStringLiteral("[/.-]")));
    if (first < 0)
        return std::nullopt;
    const QStringList parts = t.split(t[first]);
    if (parts.size() != 3 || parts[0].size() > 2 || parts[1].size() > 2 || parts[2].size() != 4)
        return std::nullopt;
    return parseDate(parts[0].rightJustified(2, u'0') + u'/' + parts[1].rightJustified(2, u'0') + u'/' +
                     parts[2]);
}

QString formatDate(const QDate &date, QStringView pattern)
{
    if (!date.isValid())
        return {};
    const QString year = pattern.endsWith(u"yyyy")
                             ? QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'))
                             : twoDigits(date.year() % 100);
    return twoDigits(date.day()) + u'/' + twoDigits(date.month()) + u'/' + year;
}

QString dayName(const QDate &date)
{
    return date.isValid() ? QString::fromUtf16(days[static_cast<std::size_t>(date.dayOfWeek() - 1)])
                          : QString();
}

QString monthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf16(months[static_cast<std::size_t>(month - 1)])
                                     : QString();
}

QString longDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1 %2 %3 %4")
        .arg(dayName(date))
        .arg(date.day())
        .arg(monthName(date.month()))
        .arg(date.year());
}

} // namespace platform
