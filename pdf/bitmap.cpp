/*
 * Decodes uncompressed bitmaps of 1, 4, 8 or 24 bits per pixel into BitmapPixels, and encodes
 * bytes as ASCII base-85. ReadBMP reads the whole file and passes its bytes to ParseBMP. ParseBMP
 * checks the header fields against the file's size, builds the colour table with appendColour,
 * then copies each stored row without its padding. ColorSpace selects RGB or grey for both the
 * colour table and 24-bit pixels; refusals go through fail.
 */
#include "pdf/bitmap.h"

#include <QFile>
#include <cerrno>
#include <cmath>
#include <cstdint>

namespace
{

constexpr qint64 FileHeaderSize = 14;
constexpr qint64 InfoHeaderSize = 40;

// Little-endian; the caller must make sure the four bytes from at lie within d.
uint32_t u32(const QByteArray &d, qint64 at)
{
    auto b = [&](qint64 i) { return uint32_t(uint8_t(d[at + i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

uint16_t u16(const QByteArray &d, qint64 at)
{
    return uint16_t(uint8_t(d[at]) | uint8_t(d[at + 1]) << 8);
}

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// A colour stored blue, green, red, appended as red, green, blue or, for a grey picture, its grey level.
void appendColour(QByteArray &out, const char *bgr, int ColorSpace)
{
    const auto blue = uint8_t(bgr[0]), green = uint8_t(bgr[1]), red = uint8_t(bgr[2]);
    if (ColorSpace == 0) {
        const char rgb[3] = {char(red), char(green), char(blue)};
        out.append(rgb, 3);
    } else {
        out.append(char(GreyLevel(red, green, blue)));
    }
}

} // namespace

unsigned char GreyLevel(int red, int green, int blue)
{
    double grey = std::nearbyint(0.33 * red + 0.59 * green + 0.11 * blue);
    // White needs the cap: 255 in each channel gives 262.65, rounded to 263.
    return grey > 255 ? 255 : static_cast<unsigned char>(grey);
}

bool ParseBMP(const QByteArray &file, int ColorSpace, BitmapPixels &out, QString *error)
{
    const qint64 size = file.size();
    if (size < 2 || file[0] != 'B' || file[1] != 'M')
        return fail(error, QStringLiteral("non è un file bitmap"));
    // 54 bytes hold every fixed-offset field read below, the last ending at byte 33.
    if (size < FileHeaderSize + InfoHeaderSize)
        return fail(error, QStringLiteral("intestazione della bitmap troncata"));
    const qint64 dataOffset = u32(file, 10);
    const qint64 headerSize = u32(file, 14);
    const qint64 width = int32_t(u32(file, 18));
    const qint64 height = int32_t(u32(file, 22));
    const int bpp = u16(file, 28);
    const uint32_t compression = u32(file, 30);

    if (headerSize < InfoHeaderSize)
        return fail(error, QStringLiteral("intestazione della bitmap non supportata"));
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24)
        return fail(error, QStringLiteral("profondità di colore non supportata: %1 bit").arg(bpp));
    if (compression != 0)
        return fail(error, QStringLiteral("bitmap compressa non supportata"));
    // Width and height are read as signed, so a negative height is refused here along with zero.
    if (width <= 0 || height <= 0)
        return fail(error,
                    QStringLiteral("dimensioni della bitmap non supportate: %1 x %2").arg(width).arg(height));

    // The colour table follows the information header, whatever its size.
    QByteArray colours;
    if (bpp <= 8) {
        const qint64 entries = qint64(1) << bpp;
        const qint64 tableStart = FileHeaderSize + headerSize;
        // Compared with what is left rather than by adding, so a huge header size cannot overflow:
        // a 40-byte header puts the table at 54, and an 8-bit picture then needs 1024 more bytes.
        if (tableStart > size || entries * 4 > size - tableStart)
            return fail(error, QStringLiteral("tavolozza della bitmap troncata"));
        colours.reserve(ColorSpace == 0 ? entries * 3 : entries);
        for (qint64 i = 0; i < entries; ++i) {
            const qint64 at = tableStart + i * 4;
            appendColour(colours, file.constData() + at, ColorSpace);
        }
    }

    // Stored rows are padded to 4 bytes: 10 pixels of 24 bits use 30 bytes and take 32; 3 pixels
    // of 1 bit take 4.
    const qint64 storedRow = ((bpp * width + 31) / 32) * 4;
    // Dividing instead of multiplying storedRow by height keeps this check from overflowing;
    // storedRow is at least 4 here.
    if (dataOffset > size || (size - dataOffset) / storedRow < height)
        return fail(error, QStringLiteral("dati dei pixel della bitmap troncati"));

    QByteArray pixels;
    const char *data = file.constData() + dataOffset;
    if (bpp == 24) {
        pixels.reserve(width * height * (ColorSpace == 0 ? 3 : 1));
        for (qint64 row = 0; row < height; ++row) {
            const char *p = data + row * storedRow;
            for (qint64 x = 0; x < width; ++x, p += 3)
                appendColour(pixels, p, ColorSpace);
        }
    } else {
        // Packed bytes per row without padding: 3 pixels of 4 bits give 2.
        const qint64 dataRow = (width * bpp + 7) / 8;
        pixels.reserve(dataRow * height);
        for (qint64 row = 0; row < height; ++row)
            pixels.append(data + row * storedRow, dataRow);
    }

    // out changes only on success; every refusal above leaves it as it was.
    out.ImgBuf = pixels;
    out.ImgColor = colours;
    out.ImgWidth = int(width);
    out.ImgHeight = int(height);
    out.ImgBPP = bpp;
    return true;
}

bool ReadBMP(const QString &FileName, int ColorSpace, BitmapPixels &out, QString *error, int *errorNumber)
{
    // A file that is read but fails to parse leaves the number at 0.
    if (errorNumber)
        *errorNumber = 0;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorNumber)
            *errorNumber = errno;
        return fail(error, file.errorString());
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (errorNumber)
            *errorNumber = errno;
        return fail(error, file.errorString());
    }
    return ParseBMP(bytes, ColorSpace, out, error);
}

QByteArray ToASCII85(const QByteArray &data)
{
    QByteArray out;
    out.reserve(data.size() / 4 * 5 + 7);
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n; i += 4) {
        const qsizetype count = std::min<qsizetype>(4, n - i);
        uint32_t v = 0;
        // Each group of 4 bytes becomes one 32-bit value, first byte highest; a short last group
        // is padded with zero bytes.
        for (qsizetype k = 0; k < 4; ++k)
            v = v << 8 | (k < count ? uint8_t(data[i + k]) : 0);
        // Only a full group of zeros becomes "z"; a padded last group of zeros still writes its
        // digits.
        if (count == 4 && v == 0) {
            out.append('z');
            continue;
        }
        char digits[5];
        for (int k = 4; k >= 0; --k) {
            digits[k] = char('!' + v % 85);
            v /= 85;
        }
        // count bytes need count + 1 digits, so 2 trailing bytes give 3 characters; empty input
        // gives just "~>".
        out.append(digits, count + 1);
    }
    out.append("~>");
    return out;
}
