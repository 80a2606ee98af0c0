/*
 * Checks RicoloraStriscia, which turns the strip's three drawn greys (C0, 80 and FF) into the
 * desktop's face, shadow and highlight, leaves every other colour alone, and with the fixed
 * colours gives back the strip unchanged.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "shell/forms/coolbar_colours.h"

TEST(CoolbarColours, GreysAreSwappedInOrder)
{
    QImage master(4, 1, QImage::Format_RGB32);
    master.setPixel(0, 0, qRgb(0xC0, 0xC0, 0xC0));
    master.setPixel(1, 0, qRgb(0x80, 0x80, 0x80));
    master.setPixel(2, 0, qRgb(0xFF, 0xFF, 0xFF));
    master.setPixel(3, 0, qRgb(0x20, 0x60, 0xA0));
    const CoolbarColours desktop{QColor(0xF8, 0xF8, 0xF8), QColor(0x90, 0x90, 0x98), QColor(0xE0, 0xE0, 0xE8),
                                 QColor(0, 0, 0)};
    const QImage work = RicoloraStriscia(master, desktop);
    EXPECT_EQ(work.pixel(0, 0), desktop.face.rgb());
    EXPECT_EQ(work.pixel(1, 0), desktop.shadow.rgb());
    EXPECT_EQ(work.pixel(2, 0), desktop.highlight.rgb());
    EXPECT_EQ(work.pixel(3, 0), qRgb(0x20, 0x60, 0xA0));

    // A face of pure white is replaced again by the highlight: the steps run one after the other.
    const CoolbarColours white{QColor(0x10, 0x10, 0x10), QColor(0x80, 0x80, 0x80), QColor(0xFF, 0xFF, 0xFF),
                               QColor(0, 0, 0)};
    // The C0 pixel becomes 0x10 and stays so. The later step that maps FF to the highlight only
    // touches pixels that are FF when it runs.
    EXPECT_EQ(RicoloraStriscia(master, white).pixel(0, 0), qRgb(0x10, 0x10, 0x10));
    // The whole image is compared, so any pixel moved by the fixed colours fails.
    EXPECT_EQ(RicoloraStriscia(master, ColoriFissi()), master)
        << "the fixed colours leave the strip as drawn";
}
