// Bitmap images: reading bitmap files, image objects, placement and ASCII base-85.

#include "pdf/bitmap.h"
#include "pdf_test_support.h"

#include <QtEndian>

using namespace pdftest;

namespace
{

// A bitmap file: `pixel(x, y)` gives the stored bytes of one pixel row by row from the bottom (24
// bits: blue, green, red) or, for 1 to 8 bits, the colour index; `palette` gives blue, green, red.
QByteArray makeBmp(int width, int height, int bpp, const std::function<int(int x, int y)> &pixel,
                   const std::function<QByteArray(int index)> &palette = {})
{
    // Rows are padded to whole 32-bit words: 27 pixels at 24 bits take 81 bytes and are stored in
    // 84, and 7 pixels at 4 bits take 28 bits, stored in 4 bytes.
    const int rowSize = (bpp * width + 31) / 32 * 4;
    // Only depths up to 8 bits carry a colour table, with 2^bpp entries.
    const int colours = bpp <= 8 ? 1 << bpp : 0;
    // Pixel data follows the 14-byte file header, the 40-byte info header and 4 bytes for each
    // table entry.
    const int offset = 54 + colours * 4;
    QByteArray file(offset + rowSize * height, '\0');
    auto put32 = [&](int at, qint32 v) { qToLittleEndian(v, file.data() + at); };
    auto put16 = [&](int at, qint16 v) { qToLittleEndian(v, file.data() + at); };
    file[0] = 'B';
    file[1] = 'M';
    // Header fields by offset: 2 file size, 10 pixel data offset, 14 info header size, 18 width,
    // 22 height (positive, so rows run bottom-up), 26 planes, 28 depth. Compression at 30 stays 0.
    // The refusal test patches these same offsets.
    put32(2, file.size());
    put32(10, offset);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    put16(26, 1);
    put16(28, bpp);
    for (int i = 0; i < colours; ++i) {
        // The default table is a grey ramp, and the fourth byte of each entry stays zero.
        const QByteArray bgr = palette ? palette(i) : QByteArray(3, char(i));
        file.replace(54 + i * 4, 3, bgr);
    }
    for (int y = 0; y < height; ++y) {
        char *row = file.data() + offset + y * rowSize;
        for (int x = 0; x < width; ++x) {
            const int v = pixel(x, y);
            // A 24-bit value is 0xRRGGBB stored blue first, so 0xff0000 is red.
            if (bpp == 24) {
                row[x * 3] = char(v & 0xff);
                row[x * 3 + 1] = char(v >> 8 & 0xff);
                row[x * 3 + 2] = char(v >> 16 & 0xff);
            } else {
                const int bit = x * bpp;
                // Indices are packed from the high bits of each byte: at 4 bits, pixel 0 fills the
                // top nibble and pixel 1 the low one (shift 8 - 4 - 4 = 0).
                row[bit / 8] = char(row[bit / 8] | v << (8 - bpp - bit % 8));
            }
        }
        // Padding starts after the last byte that holds pixel bits, the bit count rounded up to
        // whole bytes.
        for (int pad = (width * bpp + 7) / 8; pad < rowSize; ++pad)
            row[pad] = '\xee'; // padding the reader must skip
    }
    return file;
}

// Image object n: its dictionary text and its data.
struct ImageObject {
    QByteArray dictionary, data;
};

// The dictionary runs from after the "n 0 obj" line through ">>". The data starts past the 9 bytes
// of "\rstream\r\n" and ends before the last "\rendstream" in the object.
ImageObject imageObject(const QByteArray &bytes, int n)
{
    const QByteArray obj = object(bytes, n);
    const qsizetype head = obj.indexOf("\r\n") + 2;
    const qsizetype start = obj.indexOf(">>\rstream\r\n") + 2;
    const qsizetype data = start + 9;
    return {obj.mid(head, start - head), obj.mid(data, obj.lastIndexOf("\rendstream\r\n") - data)};
}

} // namespace

// Four images come from three files: Img2 reads the RGB file with the extra argument 1 and comes
// out grey, while Img3 and Img4 keep their colour tables as indexed images.
TEST_F(PdfTest, BitmapImagesBecomeImageObjects)
{
    // Bottom-left pixel red, the rest a blend of position; white and black corners on the top row.
    const auto pixel = [](int x, int y) {
        if (x == 0 && y == 0)
            return 0xff0000;
        if (y == 26)
            return x == 0 ? 0xffffff : 0;
        // Elsewhere green is 9x and blue is 9y, so pixel (1, 0) is green 9.
        return (x * 9) << 8 | y * 9;
    };
    writeAll(path(QStringLiteral("rgb.bmp")), makeBmp(27, 27, 24, pixel));
    const auto grey = [](int i) { return QByteArray(3, char(i)); };
    // This file is 5 by 3 pixels with index 40x + y over a grey table.
    writeAll(path(QStringLiteral("pal8.bmp")), makeBmp(
                                                   5, 3, 8, [](int x, int y) { return x * 40 + y; }, grey));
    // This file is 7 by 2 pixels with index x, and table entry 3 is stored blue-green-red as pure
    // red.
    writeAll(path(QStringLiteral("pal4.bmp")),
             makeBmp(
                 7, 2, 4, [](int x, int) { return x; },
                 [](int i) { return i == 3 ? QByteArray("\x00\x00\xff", 3) : QByteArray(3, char(i * 16)); }));

    const QByteArray bytes = writeDocument([&](clsPDFWriter &w) {
        EXPECT_TRUE(w.LoadImgFromBMPFile(QStringLiteral("Img1"), path(QStringLiteral("rgb.bmp"))));
        EXPECT_TRUE(w.LoadImgFromBMPFile(QStringLiteral("Img2"), path(QStringLiteral("rgb.bmp")), 1));
        EXPECT_TRUE(w.LoadImgFromBMPFile(QStringLiteral("Img3"), path(QStringLiteral("pal8.bmp"))));
        EXPECT_TRUE(w.LoadImgFromBMPFile(QStringLiteral("Img4"), path(QStringLiteral("pal4.bmp"))));
        w.ScaleMode(3);
        w.BeginPage();
        for (const char *name : {"Img1", "Img2", "Img3", "Img4"})
            w.DrawImg(QLatin1String(name), 1, 27, 4, 2);
        w.EndPage();
    });

    // Objects follow load order: Img1 is 5 with length 6, Img2 is 7, Img3 is 9 with table 11, and
    // Img4 is 12 with table 14.
    const ImageObject rgb = imageObject(bytes, 5);
    EXPECT_EQ(rgb.dictionary, "<<\r/Type /XObject\r/Subtype /Image\r/Name /Img1\r/Width 27\r/Height 27\r\n"
                              "/BitsPerComponent 8\r/ColorSpace /DeviceRGB\r/Length 6 0 R\r\n>>");
    // 27 x 27 pixels at 3 bytes each is 2187 bytes, without each row's padding. The bottom row
    // comes first, so the data opens with the red bottom-left pixel.
    ASSERT_EQ(rgb.data.size(), 2187);
    EXPECT_EQ(rgb.data.left(6), QByteArray("\xff\x00\x00\x00\x09\x00", 6)); // red, then green 9
    EXPECT_EQ(lines(object(bytes, 6)).at(1), "2187");

    const ImageObject grey8 = imageObject(bytes, 7);
    EXPECT_TRUE(grey8.dictionary.contains("/ColorSpace /DeviceGray\r"));
    // One byte per pixel gives 729 bytes. Red alone gives grey 84, and row 26, the top row, starts
    // at 26 x 27 with white, then black.
    ASSERT_EQ(grey8.data.size(), 729);
    EXPECT_EQ(uchar(grey8.data[0]), 84);          // pure red
    EXPECT_EQ(uchar(grey8.data[26 * 27]), 255);   // white
    EXPECT_EQ(uchar(grey8.data[26 * 27 + 1]), 0); // black

    const ImageObject pal8 = imageObject(bytes, 9);
    EXPECT_TRUE(pal8.dictionary.contains("/BitsPerComponent 8\r/ColorSpace [/Indexed /DeviceRGB 255 11 0 R]\r"
                                         "/Length 10 0 R"));
    // Indices are copied as stored, bottom row first: 0, 40, 80, 120, 160, then the same plus 1
    // and plus 2.
    EXPECT_EQ(pal8.data, QByteArray("\x00\x28\x50\x78\xa0\x01\x29\x51\x79\xa1\x02\x2a\x52\x7a\xa2", 15));
    const ImageObject table8 = imageObject(bytes, 11);
    // The table object holds 256 RGB triples, 768 bytes, taken from the file's 256-entry table.
    EXPECT_EQ(table8.dictionary, "<</Length 768 >>");
    EXPECT_EQ(table8.data.size(), 768);

    const ImageObject pal4 = imageObject(bytes, 12);
    EXPECT_TRUE(pal4.dictionary.contains("/BitsPerComponent 4\r/ColorSpace [/Indexed /DeviceRGB 15 14 0 R]"));
    // 7 pixels at 4 bits fill 3.5 bytes, so each row keeps 4 bytes with the last nibble zero.
    EXPECT_EQ(pal4.data, QByteArray("\x01\x23\x45\x60\x01\x23\x45\x60", 8)); // 4 of the 4 stored bytes a row
    // Entry 3 starts at byte 9 of the table and is turned from blue-green-red into red-green-blue.
    EXPECT_EQ(imageObject(bytes, 14).data.mid(9, 3), QByteArray("\xff\x00\x00", 3));

    const QByteArray page = lastPageStream(bytes);
    // Placement is in the unit: 4 cm wide is 113.386, x = 1 cm is 28.346, and the 2 cm height is
    // written as -56.693, so the image extends down from y = 27 cm (765.354).
    EXPECT_TRUE(page.startsWith("q\r113.386  0 0 -56.693 28.346 765.354 cm\r/Img1 Do\rQ\r\n"));
    EXPECT_EQ(page.count(" Do\r"), 4);
    // The resources list each image by name in load order, together with the image procedure sets.
    EXPECT_TRUE(object(bytes, 4).contains("/ProcSet [/PDF /Text /ImageB /ImageC /ImageI ]\r/XObject <<\r"
                                          "/Img1 5 0 R \r/Img2 7 0 R \r/Img3 9 0 R \r/Img4 12 0 R \r\r>>"));
}

// Bytes per row, padding excluded: 33 pixels at 1 bit round up to 5, 32 fit in 4, 7 at 4 bits take
// 4, and 24 bits take 3 per pixel. The colour table comes back as 3 bytes per entry, with 2^bpp
// entries, and is empty at 24 bits.
TEST(BitmapReader, RowLengthsFollowTheDepth)
{
    struct Case {
        int width, bpp, bytesPerRow;
    };
    const Case cases[] = {{33, 1, 5}, {32, 1, 4}, {7, 1, 1}, {7, 4, 4}, {5, 8, 5}, {3, 24, 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " pixels at " << c.bpp << " bits");
        BitmapPixels out;
        ASSERT_TRUE(ParseBMP(makeBmp(c.width, 3, c.bpp, [](int x, int y) { return (x + y) % 2; }), 0, out));
        EXPECT_EQ(out.ImgBuf.size(), c.bytesPerRow * 3);
        EXPECT_EQ(out.ImgBuf.count('\xee'), 0); // no padding byte made it through
        EXPECT_EQ(out.ImgColor.size(), c.bpp <= 8 ? 3 << c.bpp : 0);
    }
}

TEST(BitmapReader, RefusesFilesItCannotReadSafely)
{
    const QByteArray good = makeBmp(4, 4, 24, [](int, int) { return 0x123456; });
    const QByteArray good8 = makeBmp(4, 4, 8, [](int, int) { return 1; });
    auto patched = [](QByteArray file, int at, qint32 value) {
        qToLittleEndian(value, file.data() + at);
        return file;
    };
    struct Case {
        const char *what;
        QByteArray file;
    };
    // Each case truncates the file or breaks one header field, and the reader must return false
    // with a reason. A negative height means top-down rows, 1 at offset 30 is run-length
    // compression, 12 at offset 14 is the core header, and the cut table keeps 100 of the 1024
    // bytes an 8-bit table needs.
    const QList<Case> cases = {
        {"empty", {}},
        {"text",
         "Questo non e' un'immagine, ma un testo qualsiasi lungo abbastanza da avere un'intestazione."},
        {"signature only", "BM"},
        {"headers cut short", good.left(40)},
        {"pixel data cut short", good.left(good.size() - 1)},
        {"pixel offset past the end", patched(good, 10, 0x7fffffff)},
        {"width far beyond the data", patched(good, 18, 0x7fffffff)},
        {"height far beyond the data", patched(good, 22, 0x7fffffff)},
        {"zero width", patched(good, 18, 0)},
        {"top-down rows", patched(good, 22, -4)},
        {"16 bits", patched(good, 28, 16)},
        {"32 bits", patched(good, 28, 32)},
        {"0 bits", patched(good, 28, 0)},
        {"run-length compressed", patched(good8, 30, 1)},
        {"header size past the end", patched(good8, 14, 0x7ffffff0)},
        {"core header", patched(good, 14, 12)},
        {"colour table cut short", good8.left(54 + 100)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BitmapPixels out;
        QString why;
        EXPECT_FALSE(ParseBMP(c.file, 0, out, &why));
        EXPECT_FALSE(why.isEmpty());
    }
}

// A failed load must leave no trace: the document must match, byte for byte, one written without
// the attempts, which the fixed clock makes comparable.
TEST_F(PdfTest, FailedImageLeavesNoImageAndDrawsNothing)
{
    writeAll(path(QStringLiteral("note.bmp")), "not a bitmap at all");
    const auto draw = [](clsPDFWriter &w) {
        w.BeginPage();
        w.DrawImg(QStringLiteral("Img1"), 1, 1, 1, 1);
        w.EndPage();
    };
    // The two documents get different file names, and since they must still match, the name is not
    // part of the bytes.
    const QByteArray plain = writeDocument(draw, true, QStringLiteral("plain.pdf"));
    const QByteArray withFailures = writeDocument([&](clsPDFWriter &w) {
        // The failing calls: a missing file, a file that is not a bitmap, 5 bytes where 2 x 1
        // pixels at 24 bits need 6, a depth of 16, and a 1-bit image with a 5-byte table.
        EXPECT_FALSE(w.LoadImgFromBMPFile(QStringLiteral("Img1"), path(QStringLiteral("missing/none.bmp"))));
        EXPECT_FALSE(w.errorString().isEmpty());
        EXPECT_FALSE(w.LoadImgFromBMPFile(QStringLiteral("Img1"), path(QStringLiteral("note.bmp"))));
        EXPECT_FALSE(w.LoadImgFromArray(QStringLiteral("Img1"), QByteArray(5, 0), {}, 2, 1, 24));
        EXPECT_FALSE(
            w.LoadImgFromArray(QStringLiteral("Img1"), QByteArray(2, 0), QByteArray(6, 0), 2, 2, 16));
        EXPECT_FALSE(w.LoadImgFromArray(QStringLiteral("Img1"), QByteArray(1, 0), QByteArray(5, 0), 2, 1, 1));
        draw(w);
    });
    EXPECT_EQ(withFailures, plain);
    // The page names the image as drawn; the name stands for an empty form, so nothing shows and
    // no reference is left without its object.
    EXPECT_EQ(lastPageStream(plain), "q\r1  0 0 -1 1 1 cm\r/Img1 Do\rQ\r\n");
    EXPECT_FALSE(plain.contains("/Subtype /Image"));
    EXPECT_TRUE(object(plain, 4).contains("/XObject <<\r\r/Img1 8 0 R \r>>"));
    // Object 8 is that empty form, and its stream has no content.
    EXPECT_TRUE(object(plain, 8).contains("/Subtype /Form"));
    EXPECT_TRUE(object(plain, 8).endsWith("stream\r\nendstream\r\nendobj\r\n"));
}

// A picture may be loaded after the page that draws it, as a form may be defined after it: the name
// is found in the resources written at the close.
TEST_F(PdfTest, AnImageLoadedAfterThePageThatDrawsItIsDrawn)
{
    // The page names Img2 before any image of that name exists. At the close the loaded image,
    // object 8, takes the name, and no empty form is made.
    const QByteArray bytes = writeDocument([](clsPDFWriter &w) {
        w.BeginPage();
        w.DrawImg(QStringLiteral("Img2"), 1, 27, 4, 2);
        w.EndPage();
        w.LoadImgFromArray(QStringLiteral("Img2"), QByteArray("\xff\x00\x00", 3), {}, 1, 1, 24);
    });
    EXPECT_TRUE(lastPageStream(bytes).contains("/Img2 Do"));
    const ImageObject image = imageObject(bytes, 8);
    EXPECT_TRUE(image.dictionary.contains("/Name /Img2"));
    EXPECT_EQ(image.data, QByteArray("\xff\x00\x00", 3));
    EXPECT_TRUE(object(bytes, 4).contains("/XObject <<\r/Img2 8 0 R \r"));
    EXPECT_FALSE(bytes.contains("/Subtype /Form")) << "no stand-in for an image that came";
}

TEST_F(PdfTest, Ascii85EncodesImagesAndTables)
{
    // Four zero bytes encode as "z", and a final group of n bytes as n + 1 characters: one zero
    // byte gives "!!", and "sure." gives 5 + 2 = 7. Each output here ends with "~>", the empty one
    // included.
    EXPECT_EQ(ToASCII85(QByteArray(4, '\0')), "z~>");
    EXPECT_EQ(ToASCII85(QByteArray(1, '\0')), "!!~>");
    EXPECT_EQ(ToASCII85(QByteArray(8, '\0') + "Man "), "zz9jqo^~>");
    EXPECT_EQ(ToASCII85("sure."), "F*2M7/c~>");
    EXPECT_EQ(ToASCII85(QByteArray()), "~>");

    const QByteArray bytes = writeDocument([](clsPDFWriter &w) {
        w.EncodeASCII85(true);
        // A 16 by 2 image at 1 bit is 2 bytes per row, 4 in all; being zeros, they encode to
        // "z~>", length 3. The 6-byte table becomes 5 + 3 characters plus "~>", length 10.
        w.LoadImgFromArray(QStringLiteral("Img1"), QByteArray(4, '\0'),
                           QByteArray("\x00\x00\x00\xff\xff\xff", 6), 16, 2, 1);
        w.BeginPage();
        w.DrawImg(QStringLiteral("Img1"), 100, 500, 50, 50);
        w.EndPage();
    });
    const ImageObject image = imageObject(bytes, 5);
    // With encoding on, the filter entry is added to the image dictionary.
    EXPECT_TRUE(image.dictionary.contains("/Height 2\r/Filter /ASCII85Decode\r\n/BitsPerComponent 1\r"));
    EXPECT_EQ(image.data, "z~>");
    EXPECT_EQ(lines(object(bytes, 6)).at(1), "3");
    EXPECT_EQ(imageObject(bytes, 7).dictionary, "<</Filter /ASCII85Decode\r/Length 10 >>");
}
