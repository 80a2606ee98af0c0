#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

// Number and text conversions shared by every part of the PDF writer.

// A number's text in a fixed buffer: the writer formats hundreds of thousands of numbers per
// document, and this keeps them off the heap.
struct NumText {
    char text[48];
    int size = 0;
    operator QByteArrayView() const { return QByteArrayView(text, size); }
};

NumText NumberText(float value, int decimals = 3);
NumText NumberText(double value, int decimals = 3);
NumText IntegerText(qint64 value);

// A number as PDF text: rounded to `decimals` places (halves to even), no trailing zeros, "." as the
// decimal point whatever the locale, never "-0". A float keeps at most 7 significant digits and a
// double 15, as the two widths print; large values are written whole rather than with an exponent,
// which PDF cannot read.
QByteArray FormatNum(float value, int decimals = 3);
QByteArray FormatNum(double value, int decimals = 3);
inline QByteArray FormatNum(int value, int decimals = 3)
{
    return FormatNum(double(value), decimals);
}

// "\" , "(" and ")" escaped for a PDF literal string; nothing else changes.
QByteArray EscapeText(const QByteArray &text);
// The same, appended to a buffer.
void AppendEscaped(std::string &out, std::string_view text);
// The same, written at out, which has room for twice the text; returns the end.
char *PutEscaped(char *out, std::string_view text);

// Text as Windows-1252 bytes, the code page the fonts declare as /WinAnsiEncoding. A character the
// code page cannot hold becomes "?", so what is measured is what is written.
QByteArray ToWinAnsi(const QString &text);
// The same bytes appended to a buffer, for the paths that write a text per call.
void AppendWinAnsi(std::string &out, QStringView text);
