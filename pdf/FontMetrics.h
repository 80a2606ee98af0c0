#pragma once

#include <QByteArray>
#include <array>

// The metrics of one font declared with clsPDFWriter::LoadFont, from one of the four built-in sets.
struct FontMetrics {
    QByteArray PdfFontName;        // base font name with its style suffix, e.g. Arial,Bold
    int FirstChar = 32;            // first code with a width in Widths
    int LastChar = 255;            // last such code
    QByteArray Descriptor;         // the keys of the font descriptor after its /FontName
    std::array<int, 256> Widths{}; // advance widths in thousandths of the font size, by code
    int MissingWidth = 0;          // width of every code outside FirstChar to LastChar
};

// Style codes: 0 regular, 1 bold, 2 italic, 3 bold italic. The result is empty (no PdfFontName) for
// any other code.
FontMetrics MetricsArial(int style);
FontMetrics MetricsTimesNewRoman(int style);
FontMetrics MetricsCourierNew(int style);
FontMetrics MetricsSymbol(int style);

// The style suffix of a base font name: ",Bold", ",Italic", ",BoldItalic", or nothing.
QByteArray StyleSuffix(int style);

// Generated tables (fontwidths.cpp), from code 32 (Symbol: 30) to 255.
namespace fontwidths
{
extern const std::array<short, 224> Arial;
extern const std::array<short, 224> ArialBold;
extern const std::array<short, 224> TimesNewRoman;
extern const std::array<short, 224> TimesNewRomanBold;
extern const std::array<short, 224> TimesNewRomanItalic;
extern const std::array<short, 224> TimesNewRomanBoldItalic;
extern const std::array<short, 224> CourierNew;
extern const std::array<short, 226> Symbol;
} // namespace fontwidths
