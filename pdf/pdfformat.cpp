#include "pdf/pdfformat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

constexpr double Powers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

void appendUnsigned(NumText &out, uint64_t v)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0)
        out.text[out.size++] = digits[--n];
}

// std::nearbyint in the default rounding mode, halves to even, without the call into the library:
// below 2^52 adding and taking away 2^52 leaves the nearest integer; above, a double is whole.
double roundEven(double value)
{
    constexpr double Whole = 4503599627370496.0; // 2^52
    const double magnitude = std::fabs(value);
    if (!(magnitude < Whole))
        return value;
    return std::copysign((magnitude + Whole) - Whole, value);
}

int integerDigits(double magnitude)
{
    int digits = 1;
    for (double limit = 10; magnitude >= limit && digits < 400; limit *= 10)
        ++digits;
    return digits;
}

NumText formatRounded(double value, int decimals, int significant)
{
    NumText out;
    decimals = std::max(0, std::min(decimals, 9));
    // Round to the requested places first, then drop the places the type cannot carry.
    const double rounded = roundEven(value * Powers[decimals]) / Powers[decimals];
    const int places = std::max(0, std::min(decimals, significant - integerDigits(std::fabs(rounded))));
    const double scaled = roundEven(rounded * Powers[places]);
    if (!std::isfinite(scaled) || scaled == 0) { // never "-0"
        out.text[out.size++] = '0';
        return out;
    }
    if (std::fabs(scaled) >= 1e18) { // beyond any coordinate, but still a number PDF can read
        out.size = std::snprintf(out.text, sizeof out.text, "%.0f", scaled);
        return out;
    }
    if (scaled < 0)
        out.text[out.size++] = '-';
    // The digits of the scaled value from the last, with constant divisions only; the point goes
    // `places` digits from the end, and the zeros after the last other decimal go.
    uint64_t units = uint64_t(std::fabs(scaled));
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + units % 10);
        units /= 10;
    } while (units != 0 || n <= places);
    int last = 0; // the last decimal other than zero, counted from the end
    while (last < places && digits[last] == '0')
        ++last;
    for (int i = n - 1; i >= places; --i)
        out.text[out.size++] = digits[i];
    if (last < places) {
        out.text[out.size++] = '.';
        for (int i = places - 1; i >= last; --i)
            out.text[out.size++] = digits[i];
    }
    return out;
}

} // namespace

NumText NumberText(float value, int decimals)
{
    return formatRounded(value, decimals, 7);
}

NumText NumberText(double value, int decimals)
{
    return formatRounded(value, decimals, 15);
}

NumText IntegerText(qint64 value)
{
    NumText out;
    if (value < 0)
        out.text[out.size++] = '-';
    appendUnsigned(out, value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value));
    return out;
}

QByteArray FormatNum(float value, int decimals)
{
    return QByteArrayView(NumberText(value, decimals)).toByteArray();
}

QByteArray FormatNum(double value, int decimals)
{
    return QByteArrayView(NumberText(value, decimals)).toByteArray();
}

QByteArray EscapeText(const QByteArray &text)
{
    if (!text.contains('\\') && !text.contains('(') && !text.contains(')'))
        return text;
    QByteArray out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\\' || c == '(' || c == ')')
            out.append('\\');
        out.append(c);
    }
    return out;
}

namespace
{

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; 0 marks the codes it leaves unassigned.
constexpr std::array<char16_t, 32> High = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes the bytes of a text at `bytes`, one a character at most; a character the code page cannot
// hold is "?". Returns how many.
qsizetype putWinAnsi(char *bytes, QStringView text)
{
    const qsizetype size = text.size();
    const char16_t *chars = text.utf16();
    qsizetype i = 0, n = 0;
#if defined(__SSE2__)
    // Plain ASCII, most of any text, goes eight characters a step, up to the first block of others.
    for (; i + 8 <= size; i += 8, n += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chars + i));
        const __m128i high = _mm_and_si128(block, _mm_set1_epi16(short(0xFF80)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(bytes + n), _mm_packus_epi16(block, block));
    }
#endif
    for (; i < size; ++i) {
        const char16_t c = chars[i];
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes[n++] = char(c);
            continue;
        }
        char mapped = '?';
        for (int k = 0; k < 32; ++k) {
            if (High[k] != 0 && High[k] == c)
                mapped = char(0x80 + k);
        }
        // A character outside the basic plane is one "?", not two.
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(chars[i + 1]))
            ++i;
        bytes[n++] = mapped;
    }
    return n;
}

} // namespace

QByteArray ToWinAnsi(const QString &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    out.truncate(putWinAnsi(out.data(), text));
    return out;
}

void AppendWinAnsi(std::string &out, QStringView text)
{
    // The room is made once, and what a pair of surrogates saves is given back at the end.
    const size_t start = out.size();
    out.resize(start + size_t(text.size()));
    out.resize(start + size_t(putWinAnsi(out.data() + start, text)));
}

char *PutEscaped(char *out, std::string_view text)
{
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes a step up to the first block that holds a byte to escape.
    for (; i + 16 <= text.size(); i += 16, out += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + i));
        const __m128i special = _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\\')),
                                             _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('(')),
                                                          _mm_cmpeq_epi8(block, _mm_set1_epi8(')'))));
        if (_mm_movemask_epi8(special) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), block);
    }
#endif
    // Without a branch on each byte: the backslash is always written, and kept only where needed.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        *out = '\\';
        out += c == '\\' || c == '(' || c == ')';
        *out++ = c;
    }
    return out;
}

void AppendEscaped(std::string &out, std::string_view text)
{
    const size_t start = out.size();
    out.resize(start + 2 * text.size());
    out.resize(size_t(PutEscaped(out.data() + start, text) - out.data()));
}
