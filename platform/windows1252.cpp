#include "platform/windows1252.h"

#include <QList>

#include <array>

namespace platform
{

namespace
{

// Bytes 0x80 to 0x9F of Windows-1252. The five undefined ones keep their own code, as Windows
// itself decodes them.
constexpr std::array<char16_t, 32> HighBytes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a character, or -1 when Windows-1252 has none.
int byteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (std::size_t i = 0; i < HighBytes.size(); ++i) {
        if (HighBytes[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

char encodeOne(char32_t c)
{
    const int byte = byteOf(c);
    return static_cast<char>(byte < 0 ? '?' : byte);
}

} // namespace

QByteArray toWindows1252(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *to = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            to[i] = static_cast<char>(c);
            continue;
        }
        // From the first character that is not the same byte on: one "?" per character, so a
        // character outside the BMP does not turn into two.
        out.truncate(i);
        for (char32_t u : text.sliced(i).toUcs4())
            out.append(encodeOne(u));
        return out;
    }
    return out;
}

void latin1ToWindows1252(char16_t *text, qsizetype size)
{
    for (qsizetype k = 0; k < size; ++k) {
        if (text[k] >= 0x80 && text[k] < 0xA0)
            text[k] = HighBytes[text[k] - 0x80];
    }
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString out = QString::fromLatin1(bytes);
    if (!isLatin1(bytes))
        latin1ToWindows1252(reinterpret_cast<char16_t *>(out.data()), out.size());
    return out;
}

bool fitsWindows1252(char32_t c)
{
    return byteOf(c) >= 0;
}

QString asWindows1252(QStringView text)
{
    return fromWindows1252(toWindows1252(text));
}

bool isLatin1(QByteArrayView bytes)
{
    // No early exit: the loop stays simple enough to go many bytes a step.
    unsigned char found = 0;
    for (char b : bytes)
        found |= static_cast<unsigned char>(static_cast<unsigned char>(b) - 0x80) < 0x20;
    return !found;
}

} // namespace platform
