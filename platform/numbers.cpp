#include "platform/numbers.h"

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

// The exact decimal expansion of |value|: a double has at most 53 - exponent binary places, and
// as many decimal ones, so this much precision prints it without any rounding.
std::string exactDecimal(double magnitude, int minDecimals)
{
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    const int precision = std::max(minDecimals, 53 - exponent);
    std::string buffer(static_cast<std::size_t>(precision) + 330, '\0');
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                         std::chars_format::fixed, precision);
    buffer.resize(static_cast<std::size_t>(end - buffer.data()));
    return buffer;
}

} // namespace

std::optional<double> numberOfText(const QString &text)
{
    const QString t = text.trimmed();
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

    const std::string exact = exactDecimal(std::fabs(value), decimals + 1);
    const std::size_t dot = exact.find('.');
    const std::string wholePart = exact.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? std::string() : exact.substr(dot + 1);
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
