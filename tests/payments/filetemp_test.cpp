// The payment forms' files in the temporary folder: the four bitmaps, the clean-up at exit, and the
// folder of the payment archives.

#include "payments/filetemp.h"

#include "core/helpers.h"
#include "core/resources.h"
#include "pdf/bitmap.h"
#include "platform/paths.h"
#include "platform/tempfiles.h"
#include "tests/pdf/pdf_test_support.h"

#include <QDir>
#include <QtEndian>

using namespace payments;

namespace
{

// Each test points the program's temporary folder at a fresh QTemporaryDir, which is removed with
// the fixture. TearDown empties both the temporary and the program folder settings, because
// ProgramFolderHasNoTrailingSeparator changes the second one and later tests would otherwise
// inherit it.
class FileTempTest : public ::testing::Test
{
protected:
    QTemporaryDir cartella;
    void SetUp() override { platform::setTempFolder(cartella.path()); }
    void TearDown() override
    {
        platform::setTempFolder({});
        platform::setProgramFolder({});
    }
    // Only regular files are listed, sorted by name, so a subfolder such as "sotto" never shows up
    // and the lists can be compared with literals in alphabetical order.
    QStringList files() const { return QDir(cartella.path()).entryList(QDir::Files, QDir::Name); }
    QString percorso(const QString &nome) const { return cartella.filePath(nome); }
};

// Reads a little-endian field at a byte offset with no bounds check; the image test calls it only
// after asserting the file's size.
quint32 u32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 u16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// The defaulted == lets EXPECT_EQ compare whole colours; the picture colour is still matched by
// hand with a tolerance.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb &) const = default;
};

} // namespace

TEST_F(FileTempTest, ImagesAreUncompressed24BitBitmapsWrittenFromTheResources)
{
    ASSERT_TRUE(CreaEuroBmp());
    ASSERT_TRUE(CreaF24Bmp());
    const struct {
        int risorsa;
        const char *file;
        int larghezza, altezza;
        Rgb fondo;   // the ground, at the corner
        Rgb disegno; // a colour of the picture (approximately)
    } immagini[] = {
        {101, "euro.bmp", 27, 27, Rgb{0, 0, 0}, Rgb{200, 200, 200}},
        {102, "f24euro.bmp", 112, 112, Rgb{255, 255, 255}, Rgb{117, 204, 218}},
        {103, "forbici.bmp", 33, 26, Rgb{255, 255, 255}, Rgb{112, 112, 112}},
        {104, "logorep.bmp", 130, 130, Rgb{255, 255, 255}, Rgb{208, 208, 208}},
    };
    for (const auto &i : immagini) {
        SCOPED_TRACE(i.file);
        const QByteArray b = fileBytes(percorso(QString::fromLatin1(i.file)));
        EXPECT_EQ(b, core::customResource(i.risorsa).value_or("missing"));
        // Each BMP pixel row is padded to a multiple of four bytes. For example, 27 pixels take 81
        // bytes, rounded up to 84, and 33 pixels take 99 bytes, rounded up to 100.
        const int riga = (i.larghezza * 3 + 3) / 4 * 4;
        // The 54 bytes are the 14-byte file header plus the 40-byte info header. For the euro
        // image that gives 54 + 84 × 27 + 2 = 2324 bytes.
        ASSERT_EQ(b.size(), 54 + riga * i.altezza + 2);
        EXPECT_TRUE(b.startsWith("BM"));
        EXPECT_EQ(u32(b, 2), quint32(b.size() - 2)); // the two zero bytes follow the file
        EXPECT_TRUE(b.endsWith(QByteArray(2, '\0')));
        // These are standard header fields: the pixel offset, the info header size, the width and
        // the height, 24 bits per pixel, compression 0 (uncompressed), and the same horizontal and
        // vertical resolution.
        EXPECT_EQ(u32(b, 10), 54u);
        EXPECT_EQ(u32(b, 14), 40u);
        EXPECT_EQ(u32(b, 18), quint32(i.larghezza));
        EXPECT_EQ(u32(b, 22), quint32(i.altezza));
        EXPECT_EQ(u16(b, 28), 24);
        EXPECT_EQ(u32(b, 30), 0u);
        EXPECT_EQ(u32(b, 38), 3780u);
        EXPECT_EQ(u32(b, 42), 3780u);

        BitmapPixels px;
        // ParseBMP turns the file's rows around, so after parsing, pixel 0 is the top-left corner.
        ASSERT_TRUE(ParseBMP(b, 0, px, nullptr)); // what the PDF writer reads
        // The writer's pixels: rows top-down, three bytes a pixel, red first.
        const auto pixel = [&px](int n) {
            const auto *p = reinterpret_cast<const uchar *>(px.ImgBuf.constData()) + 3 * n;
            return Rgb{p[0], p[1], p[2]};
        };
        EXPECT_EQ(pixel(0), i.fondo);
        bool trovato = false;
        // The scan stops at the first pixel within 12 of the expected colour on every channel, so
        // an approximate colour is enough to pass.
        for (int n = 0; n < px.ImgWidth * px.ImgHeight && !trovato; ++n) {
            const Rgb c = pixel(n);
            trovato = std::abs(c.r - i.disegno.r) < 12 && std::abs(c.g - i.disegno.g) < 12 &&
                      std::abs(c.b - i.disegno.b) < 12;
        }
        EXPECT_TRUE(trovato);
    }
}

// The second call writes over the damaged file, and the result must match the first write. No
// euro.bmp appears, so CreaF24Bmp writes three files only.
TEST_F(FileTempTest, EveryPrintWritesTheImagesAgain)
{
    ASSERT_TRUE(CreaF24Bmp());
    const QByteArray prima = fileBytes(percorso(QStringLiteral("logorep.bmp")));
    pdftest::writeAll(percorso(QStringLiteral("logorep.bmp")), "damaged");
    ASSERT_TRUE(CreaF24Bmp());
    EXPECT_EQ(fileBytes(percorso(QStringLiteral("logorep.bmp"))), prima);
    EXPECT_EQ(files(), (QStringList{"f24euro.bmp", "forbici.bmp", "logorep.bmp"}));
}

TEST_F(FileTempTest, CleanUpDeletesOnlyTheFormsFiles)
{
    // With nothing there, the clean-up does nothing.
    CancellaEuroBmp();
    CancellaF24Bmp();
    CancellaPdfTemp();
    EXPECT_TRUE(files().isEmpty());

    ASSERT_TRUE(CreaEuroBmp());
    ASSERT_TRUE(CreaF24Bmp());
    // The eight names are written through platform::writeTempFile, as prints write them. The three
    // files that must survive differ from them in name or extension and are written with
    // pdftest::writeAll instead.
    const QStringList pdf{"ici.pdf",         "f24.pdf",        "fiscoro.pdf",     "comuneici.pdf",
                          "archivioici.pdf", "catastoici.pdf", "immobileici.pdf", "ravvedimentoici.pdf"};
    for (const QString &nome : pdf) // as the prints of this run write them
        ASSERT_TRUE(platform::writeTempFile(percorso(nome), "x"));
    for (const QString &nome : QStringList{"altro.pdf", "codfis.ici", "ici.pdf.bak"})
        pdftest::writeAll(percorso(nome), "x");
    // A PDF this run wrote outside the temporary folder, or in a folder of its own, is not the print's.
    QTemporaryDir altrove;
    const QString fuori = altrove.filePath(QStringLiteral("fiscoro.pdf"));
    const QString sotto = percorso(QStringLiteral("sotto/ici.pdf"));
    ASSERT_TRUE(QDir(cartella.path()).mkdir(QStringLiteral("sotto")));
    // A PDF named like the print's in another folder, and one with a print's name in a subfolder,
    // are both written through writeTempFile, and both must survive the clean-up.
    for (const QString &file : {fuori, sotto})
        ASSERT_TRUE(platform::writeTempFile(file, "x"));
    CancellaEuroBmp();
    CancellaF24Bmp();
    CancellaPdfTemp();
    EXPECT_EQ(files(), (QStringList{"altro.pdf", "codfis.ici", "ici.pdf.bak"}));
    EXPECT_TRUE(QFile::exists(fuori));
    EXPECT_TRUE(QFile::exists(sotto));
}

// The folder is given with a trailing slash. CartellaProgramma must drop it, convert to native
// separators and agree with core::PercorsoApp.
TEST_F(FileTempTest, ProgramFolderHasNoTrailingSeparator)
{
    platform::setProgramFolder(cartella.path() + QStringLiteral("/"));
    EXPECT_EQ(CartellaProgramma(), QDir::toNativeSeparators(cartella.path()));
    EXPECT_EQ(CartellaProgramma(), core::PercorsoApp());
}
