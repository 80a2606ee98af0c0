/*
 * Builds the FontMetrics of the four built-in font families, one style at a time. Each Metrics
 * function picks a descriptor row and a width table by style code and passes them to buildMetrics.
 * buildMetrics fills the widths by code, names the font with its style suffix, and writes the
 * descriptor keys as one text. A style code outside 0 to 3 gives an empty FontMetrics.
 */
#include "pdf/FontMetrics.h"

namespace
{

// One row of the descriptor table: the values of the keys after /FontName, in the order written.
struct DescriptorRow {
    int flags;
    std::array<int, 4> bbox;
    int missingWidth, stemV, italicAngle, capHeight, xHeight, ascent, descent, leading, maxWidth, avgWidth;
};

// Widths are copied from code firstChar onward: Arial's 224 entries fill codes 32 to 255 and
// Symbol's 226 fill codes 30 to 255, so LastChar is 255 in each case. Codes below firstChar keep
// width 0.
template <size_t N>
FontMetrics buildMetrics(const char *baseName, int style, int firstChar, const std::array<short, N> &widths,
                         const DescriptorRow &d)
{
    FontMetrics m;
    // Example: "Arial" with style 1 becomes "Arial,Bold", while style 0 keeps the bare name.
    m.PdfFontName = QByteArray(baseName) + StyleSuffix(style);
    m.FirstChar = firstChar;
    m.LastChar = 255;
    m.MissingWidth = d.missingWidth;
    for (size_t i = 0; i < N; ++i)
        m.Widths[firstChar + i] = widths[i];
    auto n = [](int v) { return QByteArray::number(v); };
    // The row's stemV value is written for both /StemV and /StemH.
    m.Descriptor = "/Flags " + n(d.flags) + " /FontBBox [" + n(d.bbox[0]) + " " + n(d.bbox[1]) + " " +
                   n(d.bbox[2]) + " " + n(d.bbox[3]) + "] /MissingWidth " + n(d.missingWidth) + " /StemV " +
                   n(d.stemV) + " /StemH " + n(d.stemV) + " /ItalicAngle " + n(d.italicAngle) +
                   " /CapHeight " + n(d.capHeight) + " /XHeight " + n(d.xHeight) + " /Ascent " + n(d.ascent) +
                   " /Descent " + n(d.descent) + " /Leading " + n(d.leading) + " /MaxWidth " + n(d.maxWidth) +
                   " /AvgWidth " + n(d.avgWidth);
    return m;
}

bool validStyle(int style)
{
    return style >= 0 && style <= 3;
}

} // namespace

QByteArray StyleSuffix(int style)
{
    switch (style) {
    case 1:
        return ",Bold";
    case 2:
        return ",Italic";
    case 3:
        return ",BoldItalic";
    default:
        return {};
    }
}

FontMetrics MetricsArial(int style)
{
    // Rows are indexed by the style code, so their order is regular, bold, italic, bold italic.
    // validStyle is checked before rows[style] is read.
    static const DescriptorRow rows[4] = {
        {32, {-250, -221, 1190, 1000}, 272, 80, 0, 905, 453, 905, -212, 150, 992, 441},
        {16416, {-250, -212, 1120, 1000}, 311, 153, 0, 905, 453, 905, -212, 150, 933, 479},
        {96, {-250, -212, 1134, 1000}, 259, 80, -11, 905, 453, 905, -212, 150, 945, 441},
        {16480, {-250, -212, 1120, 1000}, 311, 153, -11, 905, 453, 905, -212, 150, 933, 479},
    };
    if (!validStyle(style))
        return {};
    // Arial has two width tables: bold and bold italic share the bold one, and italic uses the
    // regular one.
    bool bold = style == 1 || style == 3;
    return buildMetrics("Arial", style, 32, bold ? fontwidths::ArialBold : fontwidths::Arial, rows[style]);
}

FontMetrics MetricsTimesNewRoman(int style)
{
    static const DescriptorRow rows[4] = {
        {34, {-250, -216, 1200, 1000}, 333, 73, 0, 891, 446, 891, -216, 149, 1000, 401},
        {16418, {-250, -216, 1201, 1000}, 333, 136, 0, 891, 446, 891, -216, 149, 1001, 401},
        {98, {-250, -216, 1200, 1000}, 333, 73, -11, 891, 446, 891, -216, 149, 1000, 402},
        {16482, {-250, -216, 1200, 1000}, 333, 131, -11, 891, 446, 891, -216, 149, 1000, 412},
    };
    // Times New Roman has one width table per style, in the same order as the rows.
    static const std::array<short, 224> *tables[4] = {
        &fontwidths::TimesNewRoman, &fontwidths::TimesNewRomanBold, &fontwidths::TimesNewRomanItalic,
        &fontwidths::TimesNewRomanBoldItalic};
    if (!validStyle(style))
        return {};
    return buildMetrics("TimesNewRoman", style, 32, *tables[style], rows[style]);
}

FontMetrics MetricsCourierNew(int style)
{
    static const DescriptorRow rows[4] = {
        {34, {-250, -300, 720, 1000}, 600, 109, 0, 833, 417, 833, -300, 133, 600, 600},
        {16418, {-250, -300, 720, 1000}, 600, 191, 0, 833, 417, 833, -300, 133, 600, 600},
        {98, {-250, -300, 720, 1000}, 600, 109, -11, 833, 417, 833, -300, 133, 600, 600},
        {16482, {-250, -300, 720, 1000}, 600, 191, -11, 833, 417, 833, -300, 133, 600, 600},
    };
    if (!validStyle(style))
        return {};
    // Courier New uses one width table for all four styles.
    return buildMetrics("CourierNew", style, 32, fontwidths::CourierNew, rows[style]);
}

FontMetrics MetricsSymbol(int style)
{
    static const DescriptorRow rows[4] = {
        {6, {-250, -220, 1246, 1005}, 332, 109, 0, 1005, 503, 1005, -220, 225, 1038, 601},
        {16390, {-250, -220, 1246, 1005}, 332, 191, 0, 1005, 503, 1005, -220, 225, 1038, 600},
        {70, {-250, -220, 1246, 1005}, 332, 109, -11, 1005, 503, 1005, -220, 225, 1038, 600},
        {16454, {-250, -220, 1246, 1005}, 332, 191, -11, 1005, 503, 1005, -220, 225, 1038, 600},
    };
    if (!validStyle(style))
        return {};
    // Symbol's widths start at code 30, two codes earlier than the other families.
    return buildMetrics("Symbol", style, 30, fontwidths::Symbol, rows[style]);
}
