#pragma once

#include <QColor>
#include <QImage>

// The bar's images are drawn on the classic light grey with dark grey shadows and white lights;
// these three colours are swapped for the desktop's own so that the images sit on the bar's face.
struct CoolbarColours {
    QColor highlight;
    QColor shadow;
    QColor face;
    QColor text;

    bool operator==(const CoolbarColours &) const = default;
};

// White, dark grey, light grey and black: the colours when the system's are not used.
CoolbarColours ColoriFissi();

// The master strip with light grey, then dark grey, then white replaced by the face, shadow and
// highlight colours, in that order (a replaced pixel can be replaced again by a later step).
QImage RicoloraStriscia(const QImage &master, const CoolbarColours &colours);
