// Form objects: their dictionary, the pages they are drawn on by themselves, and late definition.

#include "pdf_test_support.h"

using namespace pdftest;

namespace
{

// The page streams of a document, in page order.
QList<QByteArray> pageStreams(const QByteArray &bytes)
{
    QList<QByteArray> out;
    for (qsizetype page = bytes.indexOf("/Type /Page\r"); page >= 0;
         page = bytes.indexOf("/Type /Page\r", page + 1)) {
        const qsizetype start = bytes.indexOf("stream\r\n", page) + 8;
        out.append(bytes.mid(start, bytes.indexOf("endstream", start) - start));
    }
    return out;
}

} // namespace

// The form's /BBox is the page's crop box: the whole 595.2 by 842 point page with no margin, and a
// 1 cm margin moves each side in by 28.346 points, giving 595.2 - 28.346 = 566.854 and 842 -
// 28.346 = 813.654.
TEST_F(PdfTest, FormBoundingBoxIsTheCropBox)
{
    const auto form = [](clsPDFWriter &w) {
        w.StartObject(QStringLiteral("Box"));
        w.Rectangle(2, 2, 5, 5);
        w.EndObject();
    };
    // No page is added, so the rendering check is skipped; the form is object 5 and its length is
    // object 6.
    QByteArray bytes = writeDocument(form, false);
    EXPECT_TRUE(object(bytes, 5).contains("/Name /Box\r/BBox [0 0 595.2 842]\r/Matrix [1 0 0 1 0 0]\r"
                                          "/Length 6 0 R >>\rstream\r\n"));
    EXPECT_EQ(lines(object(bytes, 6)).at(1), "18"); // length object one above the form

    bytes = writeDocument(
        [&](clsPDFWriter &w) {
            w.ScaleMode(3);
            w.Margin(1);
            form(w);
        },
        false);
    EXPECT_TRUE(object(bytes, 5).contains("/BBox [28.346 28.346 566.854 813.654]\r"));
}

// As the table shows, bit 2 draws the form on even pages, bit 4 on odd pages, and bit 8 leaves out
// page 1; bit 1 changes no case here, and 0 or 8 alone draw it nowhere.
TEST_F(PdfTest, PageBitsChooseThePagesAFormIsDrawnOn)
{
    struct Case {
        int bits;
        QList<int> pages;
    };
    const QList<Case> cases = {
        {0, {}},
        {1, {}},
        {8, {}},
        {9, {}},
        {2, {2, 4}},
        {3, {2, 4}},
        {10, {2, 4}},
        {11, {2, 4}},
        {4, {1, 3, 5}},
        {5, {1, 3, 5}},
        {6, {1, 2, 3, 4, 5}},
        {7, {1, 2, 3, 4, 5}},
        {15, {1, 2, 3, 4, 5}},
        {12, {3, 5}},
        {13, {3, 5}},
        {14, {2, 3, 4, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "bits " << c.bits);
        const QByteArray bytes = writeDocument([&](clsPDFWriter &w) {
            w.StartObject(QStringLiteral("Auto"), c.bits);
            w.DrawText(100, 100, QStringLiteral("x"), QStringLiteral("Fnt1"), 8);
            w.EndObject();
            // The font is loaded only after the form that uses it has been closed.
            w.LoadFontStandard(QStringLiteral("Fnt1"), QStringLiteral("Arial"));
            for (int p = 1; p <= 5; ++p) {
                w.BeginPage();
                // Each page draws only a move, so its stream is "0 0 m" alone, or that move
                // preceded by the form call where the bits select the page.
                w.MoveTo(0, 0);
                w.EndPage();
            }
        });
        const QList<QByteArray> pages = pageStreams(bytes);
        ASSERT_EQ(pages.size(), 5);
        for (int p = 1; p <= 5; ++p) {
            const QByteArray expected = c.pages.contains(p) ? "/Auto Do\r\n0 0 m\r\n" : "0 0 m\r\n";
            EXPECT_EQ(pages[p - 1], expected) << "page " << p;
        }
    }
}

// Second and First carry page bits and are drawn on every page automatically; Footers is named by
// both pages before it exists and is defined after them, once Pages() can give the total of 2.
TEST_F(PdfTest, FormsDefinedLateAreDrawnOnlyWhereNamed)
{
    const QByteArray bytes = writeDocument([](clsPDFWriter &w) {
        w.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Arial"));
        w.StartObject(QStringLiteral("Second"), 6);
        w.EndObject();
        w.StartObject(QStringLiteral("First"), 7);
        w.EndObject();
        for (int p = 1; p <= 2; ++p) {
            w.BeginPage();
            w.DrawText(300, 20, QStringLiteral("Pagina %1").arg(p), QStringLiteral("Fnt1"), 8);
            w.DrawObject(QStringLiteral("Footers"));
            w.EndPage();
        }
        // The page total is known only now.
        w.StartObject(QStringLiteral("Footers"), 7);
        w.DrawText(340, 20, QStringLiteral("di %1").arg(w.Pages()), QStringLiteral("Fnt1"), 8);
        w.EndObject();
    });
    for (const QByteArray &page : pageStreams(bytes)) {
        EXPECT_TRUE(page.startsWith("/Second Do\r\n/First Do\r\nBT\r\n")); // registration order
        EXPECT_TRUE(page.endsWith("ET\r\n/Footers Do\r\n"));
        // Footers carries bits 7 as well, but it is defined after the pages were written, so it
        // adds no second call to them.
        EXPECT_EQ(page.count("/Footers Do"), 1);
    }
    EXPECT_TRUE(
        object(bytes, 4).contains("/XObject <<\r\r/Second 7 0 R \r/First 9 0 R \r/Footers 17 0 R \r>>"));
    EXPECT_TRUE(object(bytes, 17).contains("(di 2) Tj"));
}
