/*
 * Turns numbers into short decimal text with no exponent and no trailing zeros, capped by decimal
 * places and by the significant digits of the source type: 7 for float and 15 for double. Also
 * prepares text as single-byte Windows-1252 and escapes backslash, "(" and ")". FormatNum passes
 * its value to formatRounded, which sizes the places with integerDigits and writes the whole part
 * with appendUnsigned.
 */
#include "pdf/PdfFormat.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace
{

// Collects digits least significant first, then appends them in reverse; the do-while writes "0"
// for zero, and 24 places hold the 20 digits of the largest 64-bit value.
void appendUnsigned(QByteArray &out, uint64_t v)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0)
        out.append(digits[--n]);
}

// Digits before the point, never fewer than 1: 0.5 and 9.99 give 1, 100 gives 3.
int integerDigits(double magnitude)
{
    int digits = 1;
    for (double limit = 10; magnitude >= limit && digits < 400; limit *= 10)
        ++digits;
    return digits;
}

QByteArray formatRounded(double value, int decimals, int significant)
{
    decimals = std::max(0, std::min(decimals, 9));
    if (!std::isfinite(value))
        return "0";
    // Round to the requested places first, then drop the places the type cannot carry.
    double scale = std::pow(10.0, decimals);
    double rounded = std::nearbyint(value * scale) / scale;
    // With float, 123456.789 at 3 decimals has 6 integer digits, so places = min(3, 7 - 6) = 1 and
    // the text is "123456.8".
    int places = std::max(0, std::min(decimals, significant - integerDigits(std::fabs(rounded))));
    double placeScale = std::pow(10.0, places);
    double scaled = std::nearbyint(rounded * placeScale);
    // A value that rounds to nothing, negative or not, prints as "0", never "-0".
    if (scaled == 0)
        return "0";
    QByteArray out;
    if (scaled < 0)
        out.append('-');
    double magnitude = std::fabs(scaled);
    if (magnitude >= 1.8e19) { // beyond 64 bits: no sensible coordinate, but still a valid number
        out.append(QByteArray::number(magnitude, 'f', 0));
        return out;
    }
    auto units = uint64_t(magnitude);
    auto divisor = uint64_t(placeScale);
    appendUnsigned(out, units / divisor);
    uint64_t fraction = units % divisor;
    // Trailing zeros of the fraction go with matching powers of ten: 2.5 at 3 places is 2500 over
    // 1000, then fraction 5 over 10, written "2.5".
    if (fraction != 0) {
        while (fraction % 10 == 0) {
            fraction /= 10;
            divisor /= 10;
        }
        out.append('.');
        // Leading zeros are kept: 1.05 at 2 places gives fraction 5 over 100, so d starts at 10
        // and writes "0" then "5".
        for (uint64_t d = divisor / 10; d > 0; d /= 10) {
            out.append(char('0' + fraction / d));
            fraction %= d;
        }
    }
    return out;
}

} // namespace

QByteArray FormatNum(float value, int decimals)
{
    return formatRounded(value, decimals, 7);
}

QByteArray FormatNum(double value, int decimals)
{
    return formatRounded(value, decimals, 15);
}

QByteArray EscapeText(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\\' || c == '(' || c == ')')
            out.append('\\');
        out.append(c);
    }
    return out;
}

QByteArray ToWinAnsi(const QString &text)
{
    // Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; 0 marks the codes it leaves unassigned.
    static constexpr std::array<char16_t, 32> high = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        char16_t c = text.at(i).unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.append(char(c));
            continue;
        }
        char mapped = '?';
        // A match gives byte 0x80 plus its index; no match leaves "?".
        for (int k = 0; k < 32; ++k) {
            if (high[k] != 0 && high[k] == c)
                mapped = char(0x80 + k);
        }
        // A character outside the basic plane is one "?", not two.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        out.append(mapped);
    }
    return out;
}
