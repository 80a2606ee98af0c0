#pragma once

#include <QString>

// Upper and lower case that stay inside Windows-1252, the code page of the archives and of the text
// in the PDF files: a letter turns into its partner only when Windows-1252 holds that too (a and A,
// à and À, š and Š, œ and Œ, ÿ and Ÿ). µ and ß have no capital there and stay as they are, never
// Greek capital mu nor "SS", so that a box that upper-cases shows what its file will hold and a text
// keeps its length. Characters outside Windows-1252 are left as they are.
namespace platform
{

// The letters beyond ASCII, looked up in Unicode; the ASCII ones, most of any text, need no call.
char16_t upperCaseBeyondAscii(char16_t c);
char16_t lowerCaseBeyondAscii(char16_t c);

inline char16_t upperCase(char16_t c)
{
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
    return upperCaseBeyondAscii(c);
}

inline char16_t lowerCase(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    return lowerCaseBeyondAscii(c);
}

QString upperCase(QStringView text);

} // namespace platform
