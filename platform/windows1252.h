#pragma once

#include <QByteArray>
#include <QString>

// The archive files are Windows-1252 text, so that archives written by the original Windows program
// load unchanged.
namespace platform
{

// Characters outside Windows-1252 become "?". The five bytes that Windows-1252 leaves undefined
// map to the control characters of the same code, so any byte sequence survives a round trip.
QByteArray toWindows1252(QStringView text);
QString fromWindows1252(QByteArrayView bytes);
// Whether Windows-1252 holds the character, so that a file keeps it as it is.
bool fitsWindows1252(char32_t c);
// The text as a file holds it: what its Windows-1252 bytes read back as.
QString asWindows1252(QStringView text);
// Whether the bytes read the same as Latin-1, that is hold none of 0x80 to 0x9F, which Windows-1252
// gives other characters.
bool isLatin1(QByteArrayView bytes);
// Text read as Latin-1, in place, made what its bytes read as in Windows-1252: only 0x80 to 0x9F differ.
void latin1ToWindows1252(char16_t *text, qsizetype size);

} // namespace platform
