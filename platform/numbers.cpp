#include "platform/numbers.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace platform
{

namespace
{

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The number from the parts that the readings pick out of a text, rounded to the nearest double;
// none beyond the range of a double.
std::optional<double> composeNumber(bool negative, std::string_view whole, std::string_view fraction,
                                    std::string_view exponent)
{
    // Digits that make an integer below 2^53 over a power of ten below 10^23 are two exact doubles,
    // and one division rounds their quotient to the nearest double, as the general reading does.
    constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t Exact = std::uint64_t(1) << 53;
    if (exponent.empty() && fraction.size() < std::size(Powers)) {
        std::uint64_t digits = 0;
        bool exact = true;
        for (std::string_view part : {whole, fraction}) {
            for (char c : part) {
                digits = digits * 10 + std::uint64_t(c - '0');
                exact = exact && digits <= Exact;
                if (!exact)
                    break;
            }
        }
        if (exact) {
            const double value = double(digits) / Powers[fraction.size()];
            return negative ? -value : value;
        }
    }
    std::string plain;
    plain.reserve(whole.size() + fraction.size() + exponent.size() + 4);
    plain.append(whole.empty() ? std::string_view("0") : whole).append(".");
    plain.append(fraction.empty() ? std::string_view("0") : fraction);
    if (!exponent.empty())
        plain.append("e").append(exponent);
    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc())
        return std::nullopt;
    return negative ? -value : value;
}

// Digits as the readings collect them, on the stack for any ordinary amount.
using Digits = QVarLengthArray<char, 40>;

std::string_view view(const Digits &digits)
{
    return {digits.data(), size_t(digits.size())};
}

// |value| in plain decimal digits with at most 15 significant ones, the form the old desktop turned
// numbers into before formatting them: 320.775 held as 320.77499999999997726 reads 320.775 here,
// so its half rounds up as the user expects. Its whole part and its fraction, read digit by digit.
class DecimalForm
{
public:
    explicit DecimalForm(double magnitude)
    {
        // The shortest form that reads back as the same double is quick to find, and when it has 15
        // digits or fewer it is the 15-digit form: the double lies within half a unit of its last
        // binary place of it, far less than half a unit of the 15th digit. A double that needs more
        // digits than that is rounded to 15 by the slower form of fixed precision.
        char buffer[32];
        auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
        // "d.ddde+x" or "de+x": the first digit, the point and the others if any, the exponent.
        const char *e = std::find(buffer, end, 'e');
        const int others = e - buffer > 1 ? int(e - buffer) - 2 : 0;
        if (others > 14) {
            end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14)
                      .ptr;
            e = buffer + 16;
        }
        m_mantissa[0] = buffer[0];
        const int copied = std::min(others, 14);
        std::memcpy(m_mantissa + 1, buffer + 2, size_t(copied));
        std::memset(m_mantissa + 1 + copied, '0', size_t(14 - copied));
        const bool negative = e[1] == '-';
        std::from_chars(e + 2, end, m_exponent);
        if (negative)
            m_exponent = -m_exponent;
    }
    int wholeSize() const { return m_exponent < 0 ? 1 : m_exponent + 1; }
    char whole(int i) const { return m_exponent < 0 || i >= 15 ? '0' : m_mantissa[i]; }
    int fractionSize() const { return m_exponent < 0 ? 14 - m_exponent : std::max(0, 14 - m_exponent); }
    char fraction(int i) const
    {
        const int k = i + m_exponent + 1;
        return k < 0 ? '0' : m_mantissa[k];
    }

private:
    char m_mantissa[15];
    int m_exponent = 0;
};

} // namespace

std::optional<double> numberOfText(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    const bool negative = i < t.size() && t[i] == u'-';
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    Digits whole, fraction;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i]))
            whole.append(static_cast<char>(t[i].unicode()));
        else if (t[i] != u'.' || whole.empty() || i + 1 >= t.size() || !isDigit(t[i + 1]))
            break; // "." counts only as a thousands mark between digits
    }
    if (i < t.size() && t[i] == u',') {
        for (++i; i < t.size() && isDigit(t[i]); ++i)
            fraction.append(static_cast<char>(t[i].unicode()));
    }
    if (i != t.size() || (whole.empty() && fraction.empty()))
        return std::nullopt;
    return composeNumber(negative, view(whole), view(fraction), {});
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
        } else if (t[i] == u'.' && run >= 1 && (grouped ? run == 3 : run <= 3 && whole[0] != '0')) {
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
    // Three digits after the comma may be a group of thousands whose "." the box showed as ",".
    if (fraction.size() == 3)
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
    return composeNumber(negative, whole, fraction, exponent).value_or(0);
}

QString formatNumber(double value, QStringView format)
{
    NumberChars out;
    formatNumber(value, format, out);
    return QString(reinterpret_cast<const QChar *>(out.data()), out.size());
}

void formatNumber(double value, QStringView format, NumberChars &out)
{
    if (!std::isfinite(value)) {
        const QString text = QString::number(value);
        out.append(reinterpret_cast<const char16_t *>(text.utf16()), text.size());
        return;
    }
    // The two formats of amounts, in lire and in euro, are known without reading them.
    int decimals = 2;
    bool grouped = true;
    int minWholeDigits = 1;
    if (format == QStringView(u"#,##0")) {
        decimals = 0;
    } else if (format != QStringView(u"#,##0.00")) {
        const QStringView pattern =
            format.compare(u"Standard", Qt::CaseInsensitive) == 0 ? QStringView(u"#,##0.00") : format;
        const qsizetype point = pattern.indexOf(u'.');
        const QStringView whole = point < 0 ? pattern : pattern.left(point);
        decimals = point < 0 ? 0 : static_cast<int>(pattern.size() - point - 1);
        grouped = whole.contains(u',');
        minWholeDigits = static_cast<int>(whole.count(u'0'));
    }

    // The whole digits and `decimals` of the fraction, then a half away from zero on the next digit.
    const DecimalForm decimal(std::fabs(value));
    QVarLengthArray<char, 48> digits;
    digits.append('0'); // room for a carry into a new first digit
    for (int i = 0; i < decimal.wholeSize(); ++i)
        digits.append(decimal.whole(i));
    for (int i = 0; i < decimals; ++i)
        digits.append(i < decimal.fractionSize() ? decimal.fraction(i) : '0');
    if (decimal.fractionSize() > decimals && decimal.fraction(decimals) >= '5') {
        qsizetype k = digits.size() - 1;
        for (; digits[k] == '9'; --k)
            digits[k] = '0';
        ++digits[k];
    }
    const qsizetype wholeEnd = digits.size() - decimals;
    qsizetype first = digits[0] == '0' ? 1 : 0; // the room for the carry, when unused
    while (wholeEnd - first > minWholeDigits && digits[first] == '0')
        ++first;
    const bool zero = std::all_of(digits.cbegin(), digits.cend(), [](char c) { return c == '0'; });

    const qsizetype wholeDigits = wholeEnd - first;
    const qsizetype marks = grouped && wholeDigits > 0 ? (wholeDigits - 1) / 3 : 0;
    const bool minus = value < 0 && !zero;
    const qsizetype start = out.size();
    out.resize(start + qsizetype(minus) + wholeDigits + marks + (decimals > 0 ? decimals + 1 : 0));
    char16_t *o = out.data() + start;
    if (minus)
        *o++ = u'-';
    for (qsizetype i = first; i < wholeEnd; ++i) {
        if (grouped && i > first && (wholeEnd - i) % 3 == 0)
            *o++ = u'.';
        *o++ = char16_t(digits[i]);
    }
    if (decimals > 0) {
        *o++ = u',';
        for (qsizetype i = wholeEnd; i < digits.size(); ++i)
            *o++ = char16_t(digits[i]);
    }
}

double ValoreNumero(const QString &testo)
{
    QString plain = testo;
    plain.replace(u'.', u' ').replace(u',', u'.');
    return leadingNumber(plain);
}

QString FormattaNumero(const QString &testo)
{
    return formatNumber(ValoreNumero(testo), u"#,##0");
}

QString raggruppaImporto(const QString &testo)
{
    const qsizetype virgola = testo.indexOf(u',');
    QString intero = testo.left(virgola < 0 ? testo.size() : virgola);
    intero.remove(u'.');
    while (intero.size() > 1 && intero.startsWith(u'0'))
        intero.remove(0, 1);
    if (intero.isEmpty())
        intero = QStringLiteral("0");
    for (qsizetype i = intero.size() - 3; i > 0; i -= 3)
        intero.insert(i, u'.');
    return virgola < 0 ? intero : intero + testo.mid(virgola);
}

std::optional<QString> virgolaDelleMigliaia(const QString &testo)
{
    const qsizetype virgola = testo.indexOf(u',');
    if (virgola < 0 || testo.size() - virgola != 4)
        return std::nullopt;
    QString raggruppato = testo;
    raggruppato[virgola] = u'.';
    // The reading of amounts decides: digits only after the mark, and groups of three before it.
    if (!amountOfText(raggruppato, 0))
        return std::nullopt;
    return raggruppato;
}

} // namespace platform
