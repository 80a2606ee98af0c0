// Fonts: declarations as the file holds them, the built-in metric sets, and text width.

#include "pdf/FontMetrics.h"
#include "pdf_test_support.h"

using namespace pdftest;

TEST(FontMetricSets, WidthsFollowTheStandardFontsWithTheirExceptions)
{
    // Each case checks consecutive widths starting at firstCode in one metric set.
    struct Case {
        const char *what;
        FontMetrics metrics;
        int firstCode;
        QList<int> widths;
    };
    // Styles are indexed 0 regular, 1 bold, 2 italic, 3 bold italic. Arial italic shares the
    // regular widths, and Arial bold italic shares the bold ones.
    const QList<Case> cases = {
        {"Arial", MetricsArial(0), 32, {278, 278, 355, 556, 556, 889, 667, 191}},
        {"Arial,Italic shares it", MetricsArial(2), 32, {278, 278, 355, 556, 556, 889, 667, 191}},
        {"Arial,Bold", MetricsArial(1), 32, {278, 333, 474, 556, 556, 889, 722, 238}},
        {"Arial,BoldItalic shares it", MetricsArial(3), 32, {278, 333, 474, 556, 556, 889, 722, 238}},
        {"TimesNewRoman", MetricsTimesNewRoman(0), 32, {250, 333, 408, 500, 500, 833, 778, 180}},
        {"TimesNewRoman,Bold", MetricsTimesNewRoman(1), 32, {250, 333, 555, 500, 500, 1000, 833, 278}},
        {"Symbol", MetricsSymbol(0), 30, {600, 600, 250, 333, 713, 500, 549, 833}},
        {"Arial: Euro, unassigned codes, macron, plus-minus", MetricsArial(0), 127, {750, 556, 750}},
        {"Arial: macron to mu", MetricsArial(0), 175, {552, 400, 549, 333, 333, 333, 576}},
        {"Arial: divide", MetricsArial(1), 247, {549}},
        {"Times: Euro and unassigned codes", MetricsTimesNewRoman(3), 127, {778, 500, 778}},
        {"Times italic: macron and mu", MetricsTimesNewRoman(2), 175, {500}},
        {"Times bold italic: mu", MetricsTimesNewRoman(3), 181, {576}},
        {"Courier: all 600", MetricsCourierNew(2), 250, {600, 600, 600, 600, 600, 600}},
        {"Symbol: codes outside its encoding", MetricsSymbol(1), 158, {600, 600, 600, 620}},
        {"Symbol: 240", MetricsSymbol(0), 240, {600}},
        {"Symbol: the last two codes", MetricsSymbol(2), 254, {494, 600}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < c.widths.size(); ++i)
            EXPECT_EQ(c.metrics.Widths[c.firstCode + i], c.widths[i]) << "code " << c.firstCode + i;
    }
    // Descriptor is the literal text placed in the FontDescriptor object. Its MissingWidth of 272
    // is the width Length uses for codes below the first width.
    EXPECT_EQ(
        MetricsArial(0).Descriptor,
        "/Flags 32 /FontBBox [-250 -221 1190 1000] /MissingWidth 272 /StemV 80 /StemH 80 /ItalicAngle 0 "
        "/CapHeight 905 /XHeight 453 /Ascent 905 /Descent -212 /Leading 150 /MaxWidth 992 /AvgWidth 441");
    EXPECT_EQ(MetricsSymbol(3).PdfFontName, "Symbol,BoldItalic");
    EXPECT_TRUE(MetricsSymbol(3).Descriptor.startsWith("/Flags 16454 "));
    // Style 4 lies outside 0 to 3 and gives a set with an empty name.
    EXPECT_TRUE(MetricsArial(4).PdfFontName.isEmpty());
}

TEST_F(PdfTest, LoadFontWritesDictionaryWidthsAndDescriptor)
{
    const QByteArray bytes = writeDocument([](clsPDFWriter &w) {
        QString family = QStringLiteral("Arial");
        // LoadFont upper-cases the family string passed to it by reference.
        EXPECT_TRUE(w.LoadFont(QStringLiteral("Fnt1"), family, 0));
        EXPECT_EQ(family, QStringLiteral("ARIAL"));
        w.LoadFont(QStringLiteral("Fnt2"), QStringLiteral("Symbol"), 0);
        w.BeginPage();
        w.DrawText(50, 700, QStringLiteral("Totale"), QStringLiteral("Fnt1"), 12);
        w.EndPage();
    });
    // Object 5 is the first font, 6 its descriptor and 7 the Symbol font. Object 4 holds the page
    // resources that name them.
    const QList<QByteArray> font = lines(object(bytes, 5));
    // The font object has a header line, the dictionary up to '/Widths [', 14 rows of 16 widths
    // for the 224 codes 32 to 255, the closing '] >>' line and one more line.
    ASSERT_EQ(font.size(), 1 + 1 + 14 + 1 + 1);
    EXPECT_EQ(font[1], "<< /Type /Font \r/Subtype /TrueType\r/Name /Fnt1\r/BaseFont /Arial\r/FirstChar 32\r"
                       "/LastChar 255\r/FontDescriptor 6 0 R\r/Encoding /WinAnsiEncoding\r/Widths [");
    EXPECT_EQ(font[2], "278 278 355 556 556 889 667 191 333 333 389 584 278 333 278 278 ");
    EXPECT_EQ(font[15], "556 556 556 556 556 556 556 549 611 556 556 556 556 500 556 500 ");
    EXPECT_EQ(font[16], "] >>");
    EXPECT_EQ(lines(object(bytes, 6)).at(1),
              "<<\r/Type /FontDescriptor\r/FontName /Arial\r" + MetricsArial(0).Descriptor + "\r>>");

    const QList<QByteArray> symbol = lines(object(bytes, 7));
    // Symbol starts at code 30, so its 226 widths need 15 rows: 14 full rows and a last row of two
    // widths, for codes 254 and 255.
    ASSERT_EQ(symbol.size(), 1 + 1 + 15 + 1 + 1);
    EXPECT_TRUE(symbol[1].contains("/FirstChar 30\r"));
    EXPECT_EQ(symbol[16], "494 600 ");
    EXPECT_TRUE(object(bytes, 4).contains("/Font <<\r/Fnt1 5 0 R \r/Fnt2 7 0 R \r>>\r"));
}

TEST_F(PdfTest, FamilyAndStyleChooseTheMetricSet)
{
    struct Case {
        QString family;
        int style;
        QByteArray baseFont;
    };
    // Only full family names select a set, in any case and with or without spaces. The style comes
    // from the number alone, so 'Arial Bold' with style 0 gives plain Arial. Verdana, Times and an
    // empty name all fall back to Arial.
    const QList<Case> cases = {
        {QStringLiteral("Verdana"), 0, "Arial"},
        {QStringLiteral("Verdana"), 1, "Arial,Bold"},
        {QStringLiteral("Arial Bold"), 1, "Arial,Bold"},
        {QStringLiteral("Arial Bold"), 0, "Arial"},
        {QStringLiteral("Times New Roman"), 0, "TimesNewRoman"},
        {QStringLiteral("times new roman"), 2, "TimesNewRoman,Italic"},
        {QStringLiteral("TimesNewRoman"), 3, "TimesNewRoman,BoldItalic"},
        {QStringLiteral("Times"), 0, "Arial"},
        {QStringLiteral("Courier New"), 1, "CourierNew,Bold"},
        {QString(), 0, "Arial"},
    };
    const QByteArray bytes = writeDocument(
        [&](clsPDFWriter &w) {
            for (int i = 0; i < cases.size(); ++i)
                w.LoadFont(QStringLiteral("F%1").arg(i), cases[i].family, cases[i].style);
        },
        false);
    // Each LoadFont takes two objects, the font and its descriptor, so case i's font is object 5 +
    // 2 * i.
    for (int i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(object(bytes, 5 + 2 * i).contains("/BaseFont /" + cases[i].baseFont + "\r"))
            << cases[i].family.toStdString() << " " << cases[i].style;
}

TEST_F(PdfTest, StandardFontsAreDeclaredByNameOnly)
{
    const QByteArray bytes = writeDocument(
        [](clsPDFWriter &w) {
            QString family = QStringLiteral("Courier New");
            w.LoadFontStandard(QStringLiteral("Fnt4"), family, 3);
            // LoadFontStandard removes the spaces from the family instead of upper-casing it.
            EXPECT_EQ(family, QStringLiteral("CourierNew"));
            // Style 7 is accepted here and adds no style suffix to the name.
            w.LoadFontStandard(QStringLiteral("Fnt5"), QStringLiteral("Times New Roman"), 7);
            // Standard fonts are declared without widths, so Length measures their text as 0.
            EXPECT_EQ(w.Length(QStringLiteral("abc"), QStringLiteral("Fnt4"), 10), 0);
        },
        false);
    EXPECT_EQ(lines(object(bytes, 5)).at(1), "<< /Type /Font /Subtype /Type1 /Name /Fnt4 /BaseFont "
                                             "/CourierNew,BoldItalic /Encoding /WinAnsiEncoding >>");
    // Fnt5 is object 6, right after Fnt4, because a standard font takes one object and has no
    // descriptor.
    EXPECT_TRUE(object(bytes, 6).contains("/BaseFont /TimesNewRoman /Encoding"));
}

TEST_F(PdfTest, LengthMeasuresWithSpacingScalingAndUnit)
{
    writeDocument(
        [](clsPDFWriter &w) {
            w.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Arial"), 0);
            w.LoadFont(QStringLiteral("Fnt2"), QStringLiteral("Arial"), 1);
            w.LoadFont(QStringLiteral("Fnt3"), QStringLiteral("Arial"), 2);
            const auto len = [&](const QString &text, const char *font = "Fnt1") {
                return w.Length(text, QLatin1String(font), 10);
            };
            // ICI at size 10 measures 12.78, so its widths sum to 1278 thousandths. Font names are
            // matched in any case.
            EXPECT_FLOAT_EQ(len(QStringLiteral("ICI")), 12.78f);
            EXPECT_FLOAT_EQ(len(QStringLiteral("ICI"), "fnt1"), 12.78f);
            // Empty text and an unknown font name both measure 0.
            EXPECT_EQ(len(QString()), 0);
            EXPECT_EQ(len(QStringLiteral("ICI"), "Fnt9"), 0);
            // Codes below the first width count the missing width of the style.
            EXPECT_FLOAT_EQ(len(QStringLiteral("\t")), 2.72f);
            EXPECT_FLOAT_EQ(len(QStringLiteral("\r"), "Fnt2"), 3.11f);
            EXPECT_FLOAT_EQ(len(QStringLiteral("\x01"), "Fnt3"), 2.59f);
            // Characters outside Windows-1252 are measured as the "?" written for them.
            EXPECT_FLOAT_EQ(len(QStringLiteral("漢")), len(QStringLiteral("?")));
            EXPECT_FLOAT_EQ(len(QStringLiteral("€")), 5.56f);

            w.BeginPage();
            w.SetWordSpacing(2);
            w.SetCharSpacing(1);
            w.SetTextHorizontalScaling(50);
            // Three spaces measure 3 * 2.78 of width plus 3 * (1 character spacing + 2 word
            // spacing), which is 17.34; 50% scaling halves that to 8.67.
            EXPECT_FLOAT_EQ(len(QStringLiteral("   ")), 8.67f);
            w.ScaleMode(3);
            // ScaleMode 3 returns lengths in centimetres, that is points / 72 * 2.54.
            EXPECT_NEAR(len(QStringLiteral("   ")), 8.67 / 72 * 2.54, 1e-6);
            w.EndPage();
            // Each page starts with no spacing and full scaling.
            w.BeginPage();
            // Spacing and scaling are reset, but the unit is kept: 12.78 points is 12.78 / 72 *
            // 2.54 = 0.45085 cm.
            EXPECT_NEAR(len(QStringLiteral("ICI")), 0.45085, 1e-6);
            w.EndPage();
        },
        true);
}

TEST_F(PdfTest, LoadFontRefusesAnUnknownStyleAndDeclaresNothing)
{
    const QByteArray bytes = writeDocument(
        [](clsPDFWriter &w) {
            // Styles outside 0 to 3 fail and set an error string, and the name stays undefined.
            EXPECT_FALSE(w.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Arial"), 4));
            EXPECT_FALSE(w.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Arial"), -1));
            EXPECT_FALSE(w.errorString().isEmpty());
            EXPECT_EQ(w.Length(QStringLiteral("ICI"), QStringLiteral("Fnt1"), 10), 0);
            EXPECT_TRUE(w.LoadFont(QStringLiteral("Fnt2"), QStringLiteral("Arial"), 0));
            EXPECT_FLOAT_EQ(w.Length(QStringLiteral("ICI"), QStringLiteral("Fnt2"), 10), 12.78f);
        },
        false);
    // Fnt2 gets object 5, so the refused calls used up no object numbers, and Fnt1 appears nowhere
    // in the file.
    EXPECT_TRUE(object(bytes, 5).contains("/Name /Fnt2\r"));
    EXPECT_FALSE(bytes.contains("/Fnt1"));
}

// Right-aligned text is measured with the font its name finds at that moment, in any case of the
// name, and the name is written as given.
TEST_F(PdfTest, RightAlignedTextMeasuresWithTheFontItsNameFindsThen)
{
    const QByteArray bytes = writeDocument(
        [](clsPDFWriter &w) {
            w.BeginPage();
            // Before Fnt1 is loaded the text measures 0, so right alignment returns the given x of
            // 100.
            EXPECT_FLOAT_EQ(w.DrawText(100, 50, u"ICI", QLatin1StringView("Fnt1"), 10, 1), 100);
            w.EndPage();
            w.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Arial"), 0);
            w.BeginPage();
            EXPECT_FLOAT_EQ(w.DrawText(100, 50, u"ICI", QLatin1StringView("Fnt1"), 10, 1), 100 - 12.78f);
            // Alignment 2 centres the text: it starts at 100 - 12.78 / 2 = 93.61.
            EXPECT_FLOAT_EQ(w.DrawText(100, 40, u"ICI", QLatin1StringView("fnt1"), 10, 2), 100 - 6.39f);
            EXPECT_FLOAT_EQ(w.DrawText(100, 30, u"ICI", QStringLiteral("FNT1"), 10, 1), 100 - 12.78f);
            w.EndPage();
        },
        true);
    // The name is written in the case it was passed, even though the measurement used the font
    // loaded as Fnt1.
    EXPECT_TRUE(bytes.contains("/fnt1 10 Tf\r\n93.61 40 Td"));
    EXPECT_TRUE(bytes.contains("/FNT1 10 Tf\r\n87.22 30 Td"));
}
