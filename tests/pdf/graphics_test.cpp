// Content operators: text state, text placement, colours, line style and paths.

#include "pdf_test_support.h"

using namespace pdftest;

namespace
{

using Draw = std::function<void(clsPDFWriter &)>;

void centimetres(clsPDFWriter &w)
{
    w.ScaleMode(3);
}

} // namespace

// Each case draws on a page of its own, so the expected value is that page's whole content stream,
// and an empty one means the calls wrote nothing.
TEST_F(PdfTest, OperatorsWriteTheirLines)
{
    struct Case {
        const char *what;
        Draw draw;
        QByteArray expected;
    };
    // Colours in the cases: 0 down to -255 are greys whose level is the magnitude over 255 (-51
    // gives 0.2). Positive values are 0xBBGGRR with red in the lowest byte, each channel over 255
    // to three decimals (128 is red 0.502, and the top byte of 0x01FF8000 is ignored). -256 and
    // below write nothing.
    const QList<Case> cases = {
        {"word and character spacing, scaling",
         [](clsPDFWriter &w) {
             // The three text-state setters write their values unchanged, negative and fractional
             // ones included.
             w.SetWordSpacing(1.5), w.SetCharSpacing(-0.25), w.SetTextHorizontalScaling(80);
         },
         "1.5 Tw\r\n-0.25 Tc\r\n80 Tz\r\n"},
        {"rendering modes 0 to 2 only, fractions as they are",
         [](clsPDFWriter &w) {
             // Modes 0 to 2 are written with fractions kept, so 1.5 passes, while 3 and -1 leave
             // no line.
             w.SetTextRenderingMode(2), w.SetTextRenderingMode(1.5), w.SetTextRenderingMode(3),
                 w.SetTextRenderingMode(-1);
         },
         "2 Tr\r\n1.5 Tr\r\n"},
        {"grey fills", [](clsPDFWriter &w) { w.SetColorFill(0), w.SetColorFill(-255), w.SetColorFill(-51); },
         "0 g\r\n1 g\r\n0.2 g\r\n"},
        {"colour fills, red in the lowest byte",
         [](clsPDFWriter &w) { w.SetColorFill(16777215), w.SetColorFill(128), w.SetColorFill(0x01FF8000); },
         "1 1 1 rg\r\n0.502 0 0 rg\r\n0 0.502 1 rg\r\n"},
        {"strokes", [](clsPDFWriter &w) { w.SetColorStroke(0), w.SetColorStroke(255); },
         "0 G\r\n1 0 0 RG\r\n"},
        {"a value below -255 names no colour", [](clsPDFWriter &w) { w.SetColorStroke(-256); }, ""},
        {"dashes",
         [](clsPDFWriter &w) { centimetres(w), w.SetDash(0, 0), w.SetDash(0.1f, 0.1f), w.SetDash(0.1f); },
         "[ ] 0 d\r\n[2.835 2.835] 0 d\r\n[2.835 0] 0 d\r\n"},
        {"line width in the unit", [](clsPDFWriter &w) { w.ScaleMode(2), w.SetLineWidth(0.5); },
         "1.417 w\r\n"},
        {"the same lengths in the unit in force at each",
         [](clsPDFWriter &w) {
             // Each length is converted by the unit in force at its call. Unit 3 multiplies by
             // 28.346, so 2 becomes 56.693; unit 2 turns a 0.5 width into 1.417; unit 0 keeps the
             // numbers. In centimetres a 0.1 dash is 2.835 points, a dash alone gets a gap of 0,
             // and a zero dash and gap give "[ ]".
             w.MoveTo(1, 2), centimetres(w), w.MoveTo(1, 2), w.ScaleMode(0), w.MoveTo(1, 2);
         },
         "1 2 m\r\n28.346 56.693 m\r\n1 2 m\r\n"},
        {"cap, join and miter in range",
         [](clsPDFWriter &w) { w.SetLineCap(2), w.SetLineJoin(1), w.SetMiterLimit(1); },
         "2 J\r\n1 j\r\n1 M\r\n"},
        {"cap, join and miter out of range",
         [](clsPDFWriter &w) { w.SetLineCap(3), w.SetLineJoin(-1), w.SetMiterLimit(0.5); }, ""},
        {"a line strokes at once by default", [](clsPDFWriter &w) { w.MoveTo(1, 2), w.LineTo(3, 4); },
         "1 2 m\r\n3 4 l\r\nS\r\n"},
        {"a polyline paints with its last segment",
         [](clsPDFWriter &w) { w.MoveTo(0, 0), w.LineTo(1, 0, 0), w.LineTo(1, 1, 3); },
         "0 0 m\r\n1 0 l\r\n1 1 l\r\nh\r\nS\r\n"},
        {"curve", [](clsPDFWriter &w) { w.Curve(1, 2, 3, 4, 5, 6, 2); }, "1 2 3 4 5 6 c\r\nh\r\n"},
        {"rectangle", [](clsPDFWriter &w) { centimetres(w), w.Rectangle(1, 1, 2, 1); },
         "n\r\n28.346 28.346 56.693 28.346 re\r\nS\r\n"},
        {"filled and stroked rectangle", [](clsPDFWriter &w) { centimetres(w), w.Rectangle(0, 0, 1, 1, 5); },
         "n\r\n0 0 28.346 28.346 re\r\nB\r\n"},
        {"filled rectangle", [](clsPDFWriter &w) { centimetres(w), w.Rectangle(0, 0, 1, 1, 6); },
         "n\r\n0 0 28.346 28.346 re\r\nf\r\n"},
        {"rectangle left open", [](clsPDFWriter &w) { centimetres(w), w.Rectangle(0, 0, 1, 1, 0); },
         "n\r\n0 0 28.346 28.346 re\r\n"},
        {"circle closed, filled and stroked", [](clsPDFWriter &w) { w.DrawCircle(100, 100, 10, 7); },
         "100 90 m\r\n105.5 90 110 94.5 110 100 c\r\n110 105.5 105.5 110 100 110 c\r\n"
         "94.5 110 90 105.5 90 100 c\r\n90 94.5 94.5 90 100 90 c\r\nb\r\n"},
    };
    // Paint codes in the cases: LineTo strokes by default, 0 only extends the path, and 3 closes
    // with h and strokes. Curve with 2 closes without painting. Rectangle always opens with n,
    // strokes by default, fills and strokes with 5, fills with 6, and paints nothing with 0.
    // DrawCircle with 7 closes, fills and strokes four curves whose control points lie 5.5 from
    // their ends on radius 10. Cap 3, join -1 and miter 0.5 write nothing.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(drawn(c.draw), c.expected);
    }
}

// DrawText returns the x where the text starts, in the current unit, after moving left by the
// text's width for alignment 1 or by half of it for alignment 2.
TEST_F(PdfTest, TextIsPlacedAlignedAndRotated)
{
    const auto fonts = [](clsPDFWriter &w) {
        w.ScaleMode(3);
        w.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Arial"));
        w.LoadFontStandard(QStringLiteral("Fnt4"), QStringLiteral("Courier New"), 3);
    };
    // "ICI" in Arial at 10 points is 12.78 points wide.
    const float width = 12.78f / 72 * 2.54f;
    struct Case {
        const char *what;
        int align;
        QString font;
        float rotate;
        float startsAt;
        QByteArray position;
    };
    // 19 cm is 538.583 points and 1 cm is 28.346. The 12.78 point width gives 538.583 - 12.78 =
    // 525.803 right-aligned and 538.583 - 6.39 = 532.193 centred. The font without metrics is not
    // moved, and the lower-case name still finds Fnt1's widths. A rotation writes Tm as cosine,
    // sine, minus sine, cosine, and 270 degrees yields 0 there, not -0.
    const QList<Case> cases = {
        {"left", 0, QStringLiteral("Fnt1"), 0, 19, "538.583 28.346 Td"},
        {"right", 1, QStringLiteral("Fnt1"), 0, 19 - width, "525.803 28.346 Td"},
        {"centred", 2, QStringLiteral("Fnt1"), 0, 19 - width / 2, "532.193 28.346 Td"},
        {"right in a font without metrics", 1, QStringLiteral("Fnt4"), 0, 19, "538.583 28.346 Td"},
        {"centred, font name in other case", 2, QStringLiteral("fnt1"), 0, 19 - width / 2,
         "532.193 28.346 Td"},
        {"rotated 90", 0, QStringLiteral("Fnt1"), 90, 19, "0 1 -1 0 538.583 28.346 Tm"},
        {"rotated 270: no -0", 0, QStringLiteral("Fnt1"), 270, 19, "0 -1 1 0 538.583 28.346 Tm"},
        {"rotated 30", 0, QStringLiteral("Fnt1"), 30, 19, "0.866 0.5 -0.5 0.866 538.583 28.346 Tm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        float startsAt = 0;
        const QByteArray stream = drawn(
            [&](clsPDFWriter &w) {
                startsAt = w.DrawText(19, 1, QStringLiteral("ICI"), c.font, 10, c.align, c.rotate);
            },
            fonts);
        EXPECT_NEAR(startsAt, c.startsAt, 1e-5);
        // The Tf line repeats the font name exactly as passed, so the lower-case case writes
        // "fnt1".
        EXPECT_EQ(stream,
                  "BT\r\n/" + c.font.toLatin1() + " 10 Tf\r\n" + c.position + "\r\n(ICI) Tj\r\nET\r\n");
    }
}

TEST_F(PdfTest, AlignmentExampleInCentimetres)
{
    // A text 2.5 cm wide ending at 19 cm starts at 16.5 cm; centred on 19 cm it starts at 17.75.
    const QString text(QStringLiteral("MMMMMMMMMM"));
    float right = 0, centre = 0;
    drawn(
        [&](clsPDFWriter &w) {
            // The size makes the ten M's span 2.5 cm, taking each M as 0.833 of the size: 2.5 cm
            // is 70.866 points, and 70.866 / 8.33 is about 8.507 points. Length reports the width
            // back in centimetres.
            const float size = 2.5f / 2.54f * 72 / (10 * 0.833f);
            EXPECT_NEAR(w.Length(text, QStringLiteral("Fnt1"), size), 2.5, 1e-5);
            right = w.DrawText(19, 1, text, QStringLiteral("Fnt1"), size, 1);
            centre = w.DrawText(19, 1, text, QStringLiteral("Fnt1"), size, 2);
        },
        [](clsPDFWriter &w) { w.ScaleMode(3), w.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Arial")); });
    // Right-aligned, the text starts at 19 - 2.5 = 16.5; centred, it starts at 19 - 1.25 = 17.75.
    EXPECT_NEAR(right, 16.5, 1e-5);
    EXPECT_NEAR(centre, 17.75, 1e-5);
}

TEST_F(PdfTest, RoundedRectangleClampsItsRadius)
{
    float ray = 0;
    // The rectangle is 1 cm by 4 cm and asks for corners of radius 1, which is clamped to half its
    // width, 0.5 cm; Rectangle returns the radius it used.
    const QList<QByteArray> path =
        lines(drawn([&](clsPDFWriter &w) { ray = w.Rectangle(0, 0, 1, 4, 1, 1); }, centimetres));
    EXPECT_FLOAT_EQ(ray, 0.5f);
    // One move, four lines and four curves, counter-clockwise from the bottom edge.
    ASSERT_EQ(path.size(), 1 + 1 + 8 + 1);
    EXPECT_EQ(path[0], "n");
    // The path starts on the bottom edge at x = 14.173, the 0.5 cm radius, and the bottom straight
    // segment has zero length because the two corners use up the whole width.
    EXPECT_EQ(path[1], "14.173 0 m");
    EXPECT_EQ(path[2], "14.173 0 l");
    // The bottom-right corner rises from (28.346, 0) to (28.346, 14.173), with control points
    // 7.795 points, 0.55 of the radius, along the tangents.
    EXPECT_EQ(path[3], "21.969 0 28.346 6.378 28.346 14.173 c");
    for (int i : {2, 4, 6, 8})
        EXPECT_TRUE(path[i].endsWith(" l")) << i;
    for (int i : {3, 5, 7, 9})
        EXPECT_TRUE(path[i].endsWith(" c")) << i;
    // The fourth curve closes the bottom-left corner back onto the starting point.
    EXPECT_EQ(path[9], "0 6.378 6.378 0 14.173 0 c");
    EXPECT_EQ(path[10], "S");
}

TEST_F(PdfTest, ArcsAndPies)
{
    // Full circle with the defaults: 361 points, starting with a move to the first one.
    QList<QByteArray> path = lines(drawn([](clsPDFWriter &w) { w.Arc(100, 100, 10); }));
    // The lines are n, a move to the centre, a move to the first point, 361 segments for 0 to 360
    // degrees in one-degree steps, and the stroke.
    ASSERT_EQ(path.size(), 1 + 1 + 1 + 361 + 1);
    EXPECT_EQ(path[1], "100 100 m");
    EXPECT_EQ(path[2], "110 100 m");
    EXPECT_EQ(path[3], "110 100 l");
    // Ninety steps past the first segment is 90 degrees, the top of the circle.
    EXPECT_EQ(path[93], "100 110 l");
    EXPECT_EQ(path.last(), "S");

    // A filled arc is a pie: out from the centre, along the arc, back to the centre.
    bool pie = false;
    // A ratio of 0.5 halves the vertical radius. A 45 degree step gives the points at 0, 45 and 90
    // degrees (10 cos 45 = 7.071, 5 sin 45 = 3.536), and paint code 4 fills with f. Arc returns
    // true for the pie, whose first point is reached by a line from the centre.
    path = lines(drawn([&](clsPDFWriter &w) { pie = w.Arc(100, 100, 10, 0, 90, 0.5f, false, 0, 45, 4); }));
    EXPECT_TRUE(pie);
    EXPECT_EQ(path, (QList<QByteArray>{"n", "100 100 m", "110 100 l", "107.071 103.536 l", "100 105 l",
                                       "100 100 l", "f"}));

    // Turned by 90 degrees, the ellipse's long axis stands upright.
    path = lines(drawn([](clsPDFWriter &w) { w.Arc(0, 0, 10, 0, 0, 0.5f, false, 90); }));
    // A 90 degree turn takes the first point from (10, 0) to (0, 10).
    EXPECT_EQ(path[2], "0 10 m");

    // Steps that never reach the end: a zero step takes one degree, a step against the direction
    // draws nothing, a step too small for the angle stops.
    path = lines(drawn([](clsPDFWriter &w) { w.Arc(0, 0, 10, 0, 2, 1, false, 0, 0); }));
    EXPECT_EQ(path.size(), 2 + 1 + 3 + 1);
    // A step of -5 on a rising angle draws nothing after the move to the centre.
    path = lines(drawn([](clsPDFWriter &w) { w.Arc(0, 0, 10, 0, 90, 1, false, 0, -5); }));
    EXPECT_EQ(path, (QList<QByteArray>{"n", "0 0 m", "S"}));
    // Near 1e9, adding one degree leaves the float unchanged, so drawing stops after a single
    // segment.
    path = lines(drawn([](clsPDFWriter &w) { w.Arc(0, 0, 10, 1e9f, 2e9f); }));
    EXPECT_EQ(path.size(), 2 + 2 + 1);
    // A falling range with a negative step is drawn, and with the seventh argument true the
    // stroked path also returns to the centre.
    path = lines(drawn([](clsPDFWriter &w) { w.Arc(0, 0, 10, 90, 0, 1, true, 0, -45); }));
    EXPECT_EQ(path, (QList<QByteArray>{"n", "0 0 m", "0 10 l", "7.071 7.071 l", "10 0 l", "0 0 l", "S"}));
}

TEST_F(PdfTest, TextIsEscapedAndRenderedInWinAnsi)
{
    const QByteArray stream = drawn(
        [](clsPDFWriter &w) {
            w.DrawText(10, 10, QStringLiteral("a (b) \\ c € è"), QStringLiteral("Fnt1"), 12);
        },
        [](clsPDFWriter &w) { w.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Arial")); });
    // Parentheses and backslashes get a backslash before them, and € and è become the single
    // WinAnsi bytes 0x80 and 0xE8.
    EXPECT_TRUE(stream.contains("(a \\(b\\) \\\\ c \x80 \xe8) Tj\r\n"));
}
