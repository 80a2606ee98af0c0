// Document layout: header, information, catalogue, pages, page tree, cross-reference table,
// trailer; units and paper; numbers and text as the file holds them; where the file goes.

#include "pdf/pdfformat.h"
#include "pdf_test_support.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <unistd.h>

using namespace pdftest;

namespace
{

// Builds an expected file by hand, noting where each object starts for the cross-reference table.
struct ExpectedFile {
    // The expected file so far; every line added through line() ends in CR LF.
    QByteArray bytes;
    // Object number to the byte offset of its "n 0 obj" line. The map keeps numbers sorted, so the
    // table comes out in number order even though objects are written as 5, 6, 7, 4, 3.
    std::map<int, qsizetype> offsets;

    // Inner fields are joined by a bare CR inside one text, so only the end of each text gets CR
    // LF.
    void line(const QByteArray &text) { bytes += text + "\r\n"; }
    void obj(int n, std::initializer_list<QByteArray> body)
    {
        // Taken before the header line is added, so the table entry points at the first byte of "n
        // 0 obj".
        offsets[n] = bytes.size();
        line(QByteArray::number(n) + " 0 obj");
        for (const QByteArray &b : body)
            line(b);
        line("endobj");
    }
    // Objects 1 and 2 come first in every expected file, and the catalogue points the page tree at
    // 3 0 R. The title must already be escaped as the file holds it.
    void header(const QByteArray &title)
    {
        line("%PDF-1.3");
        obj(1, {"<<\r/Title (" + title +
                ")\r/Author (Ombrelux)\r/Creator  (clsPDFWriter)\r/Producer (Fiscoro PDF writer)\r"
                "/CreationDate (D:20260105140309+01'00')\r>>"});
        obj(2, {"<<\r/Type /Catalog\r/Pages 3 0 R\r/PageLayout /OneColumn\r/PageMode /UseNone\r/Lang (it) \r"
                "/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI false >>\r>>"});
    }
    void tail()
    {
        // Highest object number plus one, counting entry 0: objects 1 to 7 give 8. Every number
        // from 1 up must have been written, or offsets.at throws.
        const int size = offsets.rbegin()->first + 1;
        // Taken before "xref" is written, so startxref points at that keyword.
        const qsizetype xref = bytes.size();
        line("xref");
        line("0 " + QByteArray::number(size));
        // Entry 0 is the head of the free list, with generation 65535.
        line("0000000000 65535 f");
        for (int k = 1; k < size; ++k)
            line(QByteArray::number(offsets.at(k)).rightJustified(10, '0') + " 00000 n");
        line("trailer\r<<\r/Size " + QByteArray::number(size) + "\r/Info 1 0 R\r/Root 2 0 R\r>>");
        line("startxref\r" + QByteArray::number(xref));
        line("%%EOF\r");
    }
};

} // namespace

// One empty page with every property left as it is.
TEST_F(PdfTest, SmallestDocumentIsWrittenByteForByte)
{
    const QByteArray bytes = writeDocument([](clsPDFWriter &w) {
        EXPECT_EQ(w.BeginPage(), 1);
        w.EndPage();
        EXPECT_EQ(w.Pages(), 1);
    });

    ExpectedFile e;
    // The default title's parentheses are stored escaped.
    e.header("\\(senza titolo\\)");
    // Page 5, its content stream 6, and 6's length in 7 (0 for an empty stream) come first.
    // Resources 4 and the page tree 3 follow the pages, so the byte comparison also checks this
    // order.
    e.obj(5, {"<<\r/Type /Page\r/Parent 3 0 R\r/Contents 6 0 R\r>>"});
    e.obj(6, {"<< /Length 7 0 R >>\rstream", "endstream"});
    e.obj(7, {"0"});
    e.obj(4, {"<<\r/ProcSet [/PDF /Text ]\r>>"});
    // A4 is 595.2 by 842 points; the empty line after CropBox is where /Rotate goes in landscape.
    e.obj(3, {"<<\r/Type /Pages\r/Count 1\r/MediaBox [0 0 595.2 842]\r/CropBox [0 0 595.2 842]\r\r"
              "/Kids [5 0 R  ]\r/Resources 4 0 R\r>>"});
    e.tail();
    EXPECT_EQ(bytes, e.bytes);
}

TEST_F(PdfTest, DocumentWithFontFormAndDrawingIsWrittenByteForByte)
{
    const auto properties = [](clsPDFWriter &w) {
        // Parentheses and the backslash come out escaped and è as a single Windows-1252 byte in
        // the expected header.
        w.Title(QStringLiteral("Prova (1) \\ è"));
        // Mode 3 turns 1 into 28.346 points (72 / 2.54), as the coordinates below show.
        w.ScaleMode(3);
        // Landscape adds /Rotate 90 to the page tree and leaves MediaBox as it is.
        w.Orientation(1);
    };
    const QByteArray bytes = writeDocument(
        [](clsPDFWriter &w) {
            // Style 3 shows up as ",BoldItalic" after the name, with its space dropped.
            w.LoadFontStandard(QStringLiteral("Fnt4"), QStringLiteral("Courier New"), 3);
            w.StartObject(QStringLiteral("Cornice"), 7);
            // (1, 2) gives "28.346 56.693 l". With "S" the form's stream is 17 + 3 = 20 bytes,
            // which object 7 holds.
            w.LineTo(1, 2);
            w.EndObject();
            w.BeginPage();
            // 2 and 27 give Td 56.693 765.354 (27 × 28.346). € becomes byte 0x80 and the
            // parentheses are escaped.
            w.DrawText(2, 27, QStringLiteral("Totale (€)"), QStringLiteral("Fnt4"), 10, 1);
            w.Rectangle(1, 1, 2, 1, 5);
            w.EndPage();
        },
        true, QStringLiteral("doc.pdf"), properties);

    ExpectedFile e;
    e.header("Prova \\(1\\) \\\\ \xe8");
    e.obj(5, {"<< /Type /Font /Subtype /Type1 /Name /Fnt4 /BaseFont /CourierNew,BoldItalic "
              "/Encoding /WinAnsiEncoding >>"});
    e.obj(6, {"<<\r/Type /XObject\r/Subtype /Form\r/FormType 1\r/Name /Cornice\r/BBox [0 0 595.2 842]\r"
              "/Matrix [1 0 0 1 0 0]\r/Length 7 0 R >>\rstream",
              "28.346 56.693 l", "S", "endstream"});
    e.obj(7, {"20"});
    // The form is drawn at the start of the page's content though the page never calls DrawObject.
    const QByteArray content =
        "/Cornice Do\r\nBT\r\n/Fnt4 10 Tf\r\n56.693 765.354 Td\r\n(Totale \\(\x80\\)) Tj\r\n"
        "ET\r\nn\r\n28.346 28.346 56.693 28.346 re\r\nB\r\n";
    e.obj(8, {"<<\r/Type /Page\r/Parent 3 0 R\r/Contents 9 0 R\r>>"});
    e.obj(9, {"<< /Length 10 0 R >>\rstream", content + "endstream"});
    // Every CR LF of the content counts, since all of them lie before "endstream".
    e.obj(10, {QByteArray::number(content.size())});
    // Fonts come before ProcSet, then XObjects after an empty line.
    e.obj(4,
          {"<<\r/Font <<\r/Fnt4 5 0 R \r>>\r/ProcSet [/PDF /Text ]\r/XObject <<\r\r/Cornice 6 0 R \r>>\r>>"});
    // /Rotate 90 fills the line that stays empty in the portrait document.
    e.obj(3, {"<<\r/Type /Pages\r/Count 1\r/MediaBox [0 0 595.2 842]\r/CropBox [0 0 595.2 842]\r/Rotate 90\r"
              "/Kids [8 0 R  ]\r/Resources 4 0 R\r>>"});
    e.tail();
    EXPECT_EQ(bytes, e.bytes);
}

// Offsets and lengths checked against the file itself, for a document that uses every kind of object.
TEST_F(PdfTest, CrossReferenceAndStreamLengthsMatchTheFile)
{
    const QByteArray bytes = writeDocument([](clsPDFWriter &w) {
        w.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Arial"));
        w.LoadImgFromArray(QStringLiteral("Img1"), QByteArray(6, '\x7f'), {}, 2, 1, 24);
        w.StartObject(QStringLiteral("Head"), 7);
        w.DrawText(1, 800, QStringLiteral("Intestazione"), QStringLiteral("Fnt1"), 8);
        w.EndObject();
        for (int p = 0; p < 3; ++p) {
            w.BeginPage();
            w.DrawImg(QStringLiteral("Img1"), 10, 700, 20, 10);
            w.DrawObject(QStringLiteral("Footers"));
            w.EndPage();
        }
        w.StartObject(QStringLiteral("Footers"));
        w.DrawText(1, 10, QStringLiteral("di 3"), QStringLiteral("Fnt1"), 8);
        w.EndObject();
    });

    // The last "xref" keyword; the +2 skips the CR LF that ends the line before it.
    const qsizetype xref = bytes.lastIndexOf("\r\nxref\r\n") + 2;
    const auto start =
        QRegularExpression(QStringLiteral("startxref\r(\\d+)\r\n")).match(QString::fromLatin1(bytes));
    ASSERT_TRUE(start.hasMatch());
    EXPECT_EQ(start.captured(1).toLongLong(), xref);

    // Lines from "xref" up to "trailer": the keyword, "0 N", then N entries.
    const QList<QByteArray> table = lines(bytes.mid(xref, bytes.indexOf("trailer", xref) - xref));
    // mid(2) drops the "0 " of the subsection header, leaving the entry count.
    const int size = table[1].mid(2).toInt();
    ASSERT_EQ(table.size(), 2 + size);
    EXPECT_TRUE(bytes.contains("/Size " + QByteArray::number(size) + "\r"));
    for (int k = 1; k < size; ++k) {
        const QByteArray entry = table[k + 2];
        // Ten offset digits, a space, five generation digits, a space and the flag.
        ASSERT_EQ(entry.size(), 18) << k;
        EXPECT_TRUE(entry.endsWith(" 00000 n"));
        // Each offset must land exactly on that object's header line.
        EXPECT_TRUE(bytes.mid(entry.left(10).toLongLong()).startsWith(QByteArray::number(k) + " 0 obj\r\n"))
            << k;
    }

    // Every stream's length object holds the bytes from after "stream" CR LF to "endstream".
    static const QRegularExpression lengthRef(QStringLiteral("/Length (\\d+) 0 R"));
    int streams = 0;
    // Every "stream" CR LF is found, and those that end an "endstream" line are skipped.
    for (qsizetype at = bytes.indexOf("stream\r\n"); at >= 0; at = bytes.indexOf("stream\r\n", at + 1)) {
        if (bytes.mid(at - 3, 3) == "end")
            continue;
        // The /Length reference is looked for only between the owning object's header and the
        // stream keyword.
        const qsizetype dictStart = bytes.lastIndexOf(" 0 obj\r\n", at);
        const auto ref = lengthRef.match(QString::fromLatin1(bytes.mid(dictStart, at - dictStart)));
        ASSERT_TRUE(ref.hasMatch());
        const qsizetype end = bytes.indexOf("endstream", at);
        const QByteArray lengthObj = object(bytes, ref.captured(1).toInt());
        // A bare CR just before "endstream" ends the line and is not data. A CR after LF is not
        // taken for one: the LF shows the data ended with its own CR LF.
        const qsizetype dataEnd = bytes.at(end - 1) == '\r' && bytes.at(end - 2) != '\n' ? end - 1 : end;
        // at + 8 skips "stream" CR LF; the length object's second line holds the number.
        EXPECT_EQ(lines(lengthObj).at(1).toLongLong(), dataEnd - (at + 8)) << lengthObj.toStdString();
        ++streams;
    }
    EXPECT_EQ(streams, 1 + 2 + 3); // image, two forms, three pages
}

TEST_F(PdfTest, DocumentWithoutPagesHasAnEmptyPageTree)
{
    // With no page begun, the page tree still has to be written.
    const QByteArray bytes = writeDocument([](clsPDFWriter &) {}, false);
    const QByteArray tree = object(bytes, 3);
    // No pages: Count 0 and a Kids list holding just a space.
    EXPECT_TRUE(tree.contains("/Count 0\r"));
    EXPECT_TRUE(tree.contains("/Kids [ ]\r"));
}

TEST_F(PdfTest, PaperSizeMarginAndOrientationShapeThePageTree)
{
    struct Case {
        const char *what;
        std::function<void(clsPDFWriter &)> setup;
        QByteArray mediaBox, cropBox, rotate;
    };
    const QList<Case> cases = {
        {"default A4", [](clsPDFWriter &) {}, "[0 0 595.2 842]", "[0 0 595.2 842]", ""},
        {"A3", [](clsPDFWriter &w) { w.PaperSize(1); }, "[0 0 842 1190.5]", "[0 0 842 1190.5]", ""},
        {"letter", [](clsPDFWriter &w) { w.PaperSize(2); }, "[0 0 612 792]", "[0 0 612 792]", ""},
        {"code 3", [](clsPDFWriter &w) { w.PaperSize(3); }, "[0 0 612 864]", "[0 0 612 864]", ""},
        {"unknown code keeps the size", [](clsPDFWriter &w) { w.PaperSize(2), w.PaperSize(9); },
         "[0 0 612 792]", "[0 0 612 792]", ""},
        {"custom size in inches",
         [](clsPDFWriter &w) {
             // Inches: 5 × 72 = 360 and 2.5 × 72 = 180.
             w.ScaleMode(1);
             w.PaperWidth(5);
             w.PaperHeight(2.5);
         },
         "[0 0 360 180]", "[0 0 360 180]", ""},
        {"a paper code replaces a custom size",
         [](clsPDFWriter &w) {
             // A custom width set first is dropped when a paper code follows.
             w.PaperWidth(100);
             w.PaperSize(2);
         },
         "[0 0 612 792]", "[0 0 612 792]", ""},
        {"margin converted when set, not when the unit changes",
         [](clsPDFWriter &w) {
             // The margin of 1 becomes 28.346 points when set and stays so after the unit changes.
             // CropBox loses it on each side: 595.2 − 28.346 = 566.854 and 842 − 28.346 = 813.654.
             w.ScaleMode(3);
             w.Margin(1);
             w.ScaleMode(0);
         },
         "[0 0 595.2 842]", "[28.346 28.346 566.854 813.654]", ""},
        {"millimetres", [](clsPDFWriter &w) { w.ScaleMode(2), w.PaperWidth(210), w.PaperHeight(297); },
         "[0 0 595.276 841.89]", "[0 0 595.276 841.89]", ""},
        {"a unit outside 0 to 3 turns lengths into 0", [](clsPDFWriter &w) { w.ScaleMode(7), w.Margin(5); },
         "[0 0 595.2 842]", "[0 0 595.2 842]", ""},
        {"landscape keeps width and height", [](clsPDFWriter &w) { w.Orientation(1); }, "[0 0 595.2 842]",
         "[0 0 595.2 842]", "/Rotate 90"},
        {"other orientations are upright", [](clsPDFWriter &w) { w.Orientation(2); }, "[0 0 595.2 842]",
         "[0 0 595.2 842]", ""},
    };
    // Each case writes a fresh one-page document.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = writeDocument([&](clsPDFWriter &w) {
            c.setup(w);
            w.BeginPage();
            w.EndPage();
        });
        // The fields are matched as one run, so nothing may lie between them. An empty rotate
        // leaves two CRs in a row.
        EXPECT_TRUE(object(bytes, 3).contains("/MediaBox " + c.mediaBox + "\r/CropBox " + c.cropBox + "\r" +
                                              c.rotate + "\r/Kids"))
            << object(bytes, 3).toStdString();
    }
}

// Three decimals unless a second argument says otherwise, and trailing zeros dropped: 128 / 255 =
// 0.50196… gives 0.502. With 0 decimals, −2.5 gives −2 and −3.5 gives −4.
TEST(PdfFormat, FormatNumRoundsAndTrims)
{
    struct Case {
        QByteArray got, expected;
    };
    const Case cases[] = {
        {FormatNum(595.2f), "595.2"},
        {FormatNum(28.34646f), "28.346"},
        {FormatNum(0.0004f), "0"},
        {FormatNum(128 / 255.0), "0.502"},
        {FormatNum(-12), "-12"},
        {FormatNum(-0.0004f), "0"}, // never "-0"
        {FormatNum(-0.0f), "0"},
        {FormatNum(0.0025), "0.002"}, // halves go to the even neighbour
        {FormatNum(-0.5f), "-0.5"},
        {FormatNum(12345.678f), "12345.68"}, // a float carries 7 significant digits
        {FormatNum(12345.678), "12345.678"},
        {FormatNum(1e8f), "100000000"}, // no exponent, which PDF cannot read
        {FormatNum(765.3543f), "765.354"},
        {FormatNum(2.5, 0), "2"},
        {FormatNum(-2.5, 0), "-2"},
        {FormatNum(-0.0015), "-0.002"},
        {FormatNum(-3.5f, 0), "-4"},
        {FormatNum(4503599627370497.0, 0), "4503599627370497"}, // past 2^52 every double is whole
        {FormatNum(-1e17, 1), "-100000000000000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(PdfFormat, TextIsEscapedAndWrittenInWindows1252)
{
    // Backslash and both parentheses get a backslash; a CR passes as it is.
    EXPECT_EQ(EscapeText("a\\b(c)d\r"), "a\\\\b\\(c\\)d\r");
    // Characters outside Windows-1252 become '?', and an emoji stored as two UTF-16 units becomes
    // a single '?'.
    EXPECT_EQ(ToWinAnsi(QStringLiteral("€ perché “sì” 漢 😀")),
              QByteArray("\x80 perch\xe9 \x93s\xec\x94 ? ?"));
    // Appended after what the buffer holds, a pair of surrogates giving one byte.
    std::string out = "x(";
    AppendWinAnsi(out, u"a😀b€");
    EXPECT_EQ(out, "x(a?b\x80");
    AppendEscaped(out, "(\\)");
    // An empty text appends nothing.
    AppendEscaped(out, "");
    AppendEscaped(out, "end");
    EXPECT_EQ(out, "x(a?b\x80\\(\\\\\\)end");

    // Long texts go a block at a time up to the first block that needs more than a copy: the
    // characters and escapes before, inside and after such a block.
    const QString ascii = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    // The first and last characters, and places on each side of 8 and 16, get the replacement.
    for (int at : {0, 7, 8, 15, 16, 17, 35}) {
        QString text = ascii;
        // é has the same byte in Latin-1 and Windows-1252, so toLatin1 builds the expected bytes.
        text[at] = u'é';
        QByteArray expected = ascii.toLatin1();
        expected[at] = '\xe9';
        EXPECT_EQ(ToWinAnsi(text), expected) << at;
        // € has no Latin-1 byte, so its Windows-1252 byte 0x80 is set by hand.
        text[at] = u'€';
        expected[at] = '\x80';
        std::string bytes;
        AppendWinAnsi(bytes, text);
        EXPECT_EQ(QByteArray::fromStdString(bytes), expected) << at;
        for (char special : {'(', ')', '\\'}) {
            std::string plain = ascii.toStdString(), escaped = plain;
            plain[size_t(at)] = special;
            escaped[size_t(at)] = special;
            // The escaped copy gets a backslash before the special character and grows by one.
            escaped.insert(size_t(at), 1, '\\');
            std::string got = "x";
            AppendEscaped(got, plain);
            EXPECT_EQ(got, "x" + escaped) << at << special;
        }
    }
}

TEST_F(PdfTest, EmptyNameIsMadeFromTheClockInTheProgramFolder)
{
    clsPDFWriter w;
    // A fixed clock makes the generated name predictable up to its one random digit.
    w.setClock(fixedNow);
    w.setProgramFolder(dir.path());
    QString name;
    // An empty name is filled in with the path that was chosen.
    ASSERT_TRUE(w.InitPDFFile(name));
    ASSERT_TRUE(w.ClosePDFFile());
    // Day 5 at 14:03:09 and one random digit: 51403090 to 51403099 in hexadecimal.
    const QString base = QFileInfo(name).fileName();
    bool known = false;
    for (int digit = 0; digit <= 9; ++digit)
        known |= base == QStringLiteral("~%1.pdf").arg(QString::number(51403090 + digit, 16).toUpper());
    EXPECT_TRUE(known) << base.toStdString();
    EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    expectValidPdf(name, false);
}

namespace
{
// Whether a file of the folder that this process has open is locked by its holder: opened anew through
// /proc, which reaches a file that has no name yet too, it cannot be locked.
bool heldLockedIn(const QString &folder)
{
    // The canonical path lets readlink targets match when the folder is reached through a link.
    // The trailing '/' keeps a sibling whose name starts the same from matching.
    const QByteArray prefix = QFile::encodeName(QFileInfo(folder).canonicalFilePath()) + '/';
    for (const QString &fd :
         QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System)) {
        const QByteArray link = QFile::encodeName(QStringLiteral("/proc/self/fd/") + fd);
        std::array<char, 4096> target{};
        // readlink adds no terminator, so only the size it returns is read.
        const ssize_t size = ::readlink(link.constData(), target.data(), target.size());
        if (size <= 0 || !QByteArrayView(target.data(), size).startsWith(prefix))
            continue;
        // Opening the /proc link makes a new open file description, whose flock conflicts with the
        // holder's lock.
        const int again = ::open(link.constData(), O_RDONLY | O_CLOEXEC);
        // LOCK_NB returns at once; EWOULDBLOCK is the one failure that means another description
        // holds the lock.
        const bool locked = again >= 0 && ::flock(again, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (again >= 0)
            ::close(again);
        if (locked)
            return true;
    }
    return false;
}
} // namespace

TEST_F(PdfTest, TargetIsReplacedOnlyWhenTheDocumentIsComplete)
{
    const QString file = path(QStringLiteral("ici.pdf"));
    // The old contents must still be there whenever the new document is not complete.
    writeAll(file, "old document");
    {
        clsPDFWriter w;
        ASSERT_TRUE(w.InitPDFFile(file));
        w.BeginPage();
        // While pages are written the target is untouched, so the document goes somewhere else
        // first.
        EXPECT_EQ(fileBytes(file), "old document");
        // Dropped without ClosePDFFile: the old file stays and no temporary file is left.
    }
    EXPECT_EQ(fileBytes(file), "old document");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ici.pdf")});

    // The document being written is locked until it is in place: another running copy's start-up
    // clean-up, which removes what killed prints leave, passes over it.
    clsPDFWriter w;
    ASSERT_TRUE(w.InitPDFFile(file));
    w.BeginPage();
    w.EndPage();
    // During writing some file of the folder is held locked; after ClosePDFFile none is.
    EXPECT_TRUE(heldLockedIn(dir.path()));
    ASSERT_TRUE(w.ClosePDFFile());
    EXPECT_FALSE(heldLockedIn(dir.path()));
    EXPECT_TRUE(fileBytes(file).startsWith("%PDF-1.3\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ici.pdf")});
}

// A folder of the target's name is no earlier document: it stays, and the failure is reported.
TEST_F(PdfTest, FolderInTheTargetsPlaceStaysAndFails)
{
    const QString folder = path(QStringLiteral("ici.pdf"));
    // The folder has something inside, so it is not an empty one.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
    clsPDFWriter w;
    ASSERT_TRUE(w.InitPDFFile(folder));
    w.BeginPage();
    w.EndPage();
    // The close fails, the folder and its content stay, and no file is left in the folder.
    EXPECT_FALSE(w.ClosePDFFile());
    EXPECT_FALSE(w.errorString().isEmpty());
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/inside")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(PdfTest, FileThatCannotBeCreatedIsReportedAndLeavesNothing)
{
    clsPDFWriter w;
    const QString file = path(QStringLiteral("no such folder/ici.pdf"));
    // The folder is missing, so opening fails. Later calls still run, the close reports failure
    // and no file appears.
    EXPECT_FALSE(w.InitPDFFile(file));
    EXPECT_FALSE(w.errorString().isEmpty());
    w.BeginPage();
    w.EndPage();
    EXPECT_FALSE(w.ClosePDFFile());
    EXPECT_FALSE(QFileInfo::exists(file));
}
