// libFuzzer target for the bitmap reader: any bytes must be refused or read within bounds, and an
// accepted file must give pixel and colour data of exactly the sizes its header promises.

#include "pdf/bitmap.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    for (int colorSpace : {0, 1}) {
        BitmapPixels out;
        QString why;
        if (!ParseBMP(file, colorSpace, out, &why)) {
            if (why.isEmpty())
                __builtin_trap();
            continue;
        }
        const qint64 perColour = colorSpace == 0 ? 3 : 1;
        const qint64 w = out.ImgWidth, h = out.ImgHeight;
        const qint64 pixels = out.ImgBPP == 24 ? w * h * perColour : (w * out.ImgBPP + 7) / 8 * h;
        const qint64 colours = out.ImgBPP == 24 ? 0 : (qint64(1) << out.ImgBPP) * perColour;
        if (w <= 0 || h <= 0 || out.ImgBuf.size() != pixels || out.ImgColor.size() != colours)
            __builtin_trap();
    }
    return 0;
}
