#include "platform/dates.h"

#include <QRegularExpression>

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

std::optional<QDate> readDate(const QString &text)
{
    const QString t = text.trimmed();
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
