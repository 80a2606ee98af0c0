#include "platform/textcase.h"

#include "platform/textfile.h"

namespace platform
{

namespace
{

// The simple (one character to one) mapping of Unicode, kept only inside Windows-1252.
char16_t within1252(char16_t c, char32_t mapped)
{
    return mapped != c && fitsWindows1252(c) && fitsWindows1252(mapped) ? char16_t(mapped) : c;
}

} // namespace

char16_t upperCaseBeyondAscii(char16_t c)
{
    return within1252(c, QChar::toUpper(c));
}

char16_t lowerCaseBeyondAscii(char16_t c)
{
    return within1252(c, QChar::toLower(c));
}

QString upperCase(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        to[i] = upperCase(text[i].unicode());
    return out;
}

} // namespace platform
