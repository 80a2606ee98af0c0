/*
 * Recolours the bar's master image strip. It keeps a fixed colour set for when the system's
 * colours are not used, and a pass that swaps the strip's grey, dark grey and white, pixel by
 * pixel, for a set's colours.
 */
#include "shell/forms/coolbar_colours.h"

namespace
{
void replace(QImage &image, QRgb from, QRgb to)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Only the RGB bits are compared, so a pixel matches whatever its alpha byte holds. A
        // matched pixel takes `to` whole, alpha included.
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (from & 0xFFFFFF))
                line[x] = to;
    }
}
} // namespace

CoolbarColours ColoriFissi()
{
    return CoolbarColours{QColor(0xFF, 0xFF, 0xFF), QColor(0x80, 0x80, 0x80), QColor(0xC0, 0xC0, 0xC0),
                          QColor(0, 0, 0)};
}

QImage RicoloraStriscia(const QImage &master, const CoolbarColours &colours)
{
    QImage image = master.convertToFormat(QImage::Format_RGB32);
    replace(image, qRgb(0xC0, 0xC0, 0xC0), colours.face.rgb());
    replace(image, qRgb(0x80, 0x80, 0x80), colours.shadow.rgb());
    replace(image, qRgb(0xFF, 0xFF, 0xFF), colours.highlight.rgb());
    return image;
}
