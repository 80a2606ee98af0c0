#include "platform/numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace platform
{

namespace
{

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The number from the parts that the two readings pick out of a text.
double composeNumber(bool negative, const std::string &whole, const std::string &fraction,
                     const std::string &exponent)
{
    std::string plain = (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
    if (!exponent.empty())
        plain += "e" + exponent;
    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc())
        return 0; // beyond the range of a double
    return negative ? -value : value;
}

QString groupThousands(const QString &digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u'.';
        out += digits[i];
    }
    return out;
}

// |value| in plain decimal digits with at most 15 significant ones, the form the old desktop turned
// numbers into before formatting them: 320.775 held as 320.77499999999997726 reads 320.775 here,
// so its half rounds up as the user expects.
std::string decimalForm(double magnitude)
{
    char buffer[32];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
    const std::string scientific(buffer, end);
    const std::size_t e = scientific.find('e');
    const std::string mantissa = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    const int exponent = std::stoi(scientific.substr(e + 1));
    if (exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (whole >= mantissa.size())
        return mantissa + std::string(whole - mantissa.size(), '0');
    return mantissa.substr(0, whole) + "." + mantissa.substr(whole);
}

} // namespace

std::optional<double> numberOfText(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    const bool negative = i < t.size() && t[i] == u'-';
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    std::string whole, fraction;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i]))
            whole += static_cast<char>(t[i].unicode());
        else if (t[i] != u'.' || whole.empty() || i + 1 >= t.size() || !isDigit(t[i + 1]))
            break; // "." counts only as a thousands mark between digits
    }
    if (i < t.size() && t[i] == u',') {
        for (++i; i < t.size() && isDigit(t[i]); ++i)
            fraction += static_cast<char>(t[i].unicode());
    }
    if (i != t.size() || (whole.empty() && fraction.empty()))
        return std::nullopt;
    return composeNumber(negative, whole, fraction, {});
}

std::optional<double> amountOfText(const QString &text, int decimals)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const bool negative = i < t.size() && t[i] == u'-';
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    std::string whole, fraction;
    bool grouped = false;
    int run = 0; // digits since the start or the last "."
    for (; i < t.size(); ++i) {
        if (isDigit(t[i])) {
            whole += static_cast<char>(t[i].unicode());
            ++run;
        } else if (t[i] == u'.' && run >= 1 && (grouped ? run == 3 : run <= 3)) {
            grouped = true;
            run = 0;
        } else {
            break;
        }
    }
    if (grouped && run != 3)
        return std::nullopt; // "1.23" or "1.2345": no grouping of the Italian kind
    if (i < t.size() && t[i] == u',') {
        for (++i; i < t.size() && isDigit(t[i]); ++i)
            fraction += static_cast<char>(t[i].unicode());
    }
    if (i != t.size() || (whole.empty() && fraction.empty()))
        return std::nullopt;
    const std::size_t significant = fraction.find_last_not_of('0') + 1; // npos + 1 is 0
    if (significant > static_cast<std::size_t>(std::max(decimals, 0)))
        return std::nullopt;
    return composeNumber(negative, whole, fraction, {});
}

double leadingNumber(const QString &text)
{
    enum { Start, Mantissa, ExponentStart, Exponent } state = Start;
    bool negative = false, point = false;
    std::string whole, fraction, exponent;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        if (state == Start) {
            state = Mantissa;
            if (c == u'+' || c == u'-') {
                negative = c == u'-';
                continue;
            }
        }
        if (state == Mantissa) {
            if (isDigit(c))
                (point ? fraction : whole) += static_cast<char>(c.unicode());
            else if (c == u'.' && !point)
                point = true;
            else if (QStringView(u"EeDd").contains(c) && !(whole.empty() && fraction.empty()))
                state = ExponentStart;
            else
                break;
            continue;
        }
        if (state == ExponentStart) {
            state = Exponent;
            if (c == u'+' || c == u'-') {
                exponent += static_cast<char>(c.unicode());
                continue;
            }
        }
        if (!isDigit(c))
            break;
        exponent += static_cast<char>(c.unicode());
    }
    if (whole.empty() && fraction.empty())
        return 0;
    if (!exponent.empty() && !isdigit(static_cast<unsigned char>(exponent.back())))
        exponent.clear(); // an exponent mark without digits is not part of the number
    return composeNumber(negative, whole, fraction, exponent);
}

QString formatNumber(double value, QStringView format)
{
    if (!std::isfinite(value))
        return QString::number(value);
    const QStringView pattern =
        format.compare(u"Standard", Qt::CaseInsensitive) == 0 ? QStringView(u"#,##0.00") : format;
    const qsizetype point = pattern.indexOf(u'.');
    const QStringView whole = point < 0 ? pattern : pattern.left(point);
    const int decimals = point < 0 ? 0 : static_cast<int>(pattern.size() - point - 1);
    const bool grouped = whole.contains(u',');
    const int minWholeDigits = static_cast<int>(whole.count(u'0'));

    const std::string decimal = decimalForm(std::fabs(value));
    const std::size_t dot = decimal.find('.');
    const std::string wholePart = decimal.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? std::string() : decimal.substr(dot + 1);
    std::string digits = wholePart + fraction.substr(0, static_cast<std::size_t>(decimals));
    digits.append(static_cast<std::size_t>(decimals) + wholePart.size() - digits.size(), '0');
    if (fraction.size() > static_cast<std::size_t>(decimals) &&
        fraction[static_cast<std::size_t>(decimals)] >= '5') {
        int k = static_cast<int>(digits.size()) - 1;
        for (; k >= 0 && digits[static_cast<std::size_t>(k)] == '9'; --k)
            digits[static_cast<std::size_t>(k)] = '0';
        if (k < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[static_cast<std::size_t>(k)];
    }
    QString wholeDigits =
        QString::fromLatin1(digits.substr(0, digits.size() - static_cast<std::size_t>(decimals)));
    const QString fractionDigits =
        QString::fromLatin1(digits.substr(digits.size() - static_cast<std::size_t>(decimals)));
    while (wholeDigits.size() > minWholeDigits && wholeDigits.startsWith(u'0'))
        wholeDigits.remove(0, 1);

    QString out = grouped ? groupThousands(wholeDigits) : wholeDigits;
    if (decimals > 0)
        out += u',' + fractionDigits;
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (value < 0 && !zero)
        out.prepend(u'-');
    return out;
}

} // namespace platform
