// Draws the program's own pictures: the button strip of the main frame (12 columns of 25 x 25
// images on the light grey ground, grey first and last rows, coloured middle row), the 32 x 32 frame
// icon, the two 16 x 16 status-bar icons, the splash picture, the information window's 32 x 32 guide
// picture and hand pointer, and the four bitmaps of the payment forms (24-bit uncompressed Windows
// bitmaps, which is all the PDF writer reads).
//
// Usage: draw_images RESOURCES_FOLDER

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <cstdio>
#include <functional>

namespace
{

// Each button picture is a square of this many pixels, and the strip is one such column per
// button. With the 12 drawings in strip() that gives a 300 x 75 image.
constexpr int Cell = 25;
// The strip's background grey. onGround returns it for nearly transparent pixels and steers every
// drawn pixel away from it.
const QRgb Ground = qRgb(0xC0, 0xC0, 0xC0);
using Drawing = std::function<void(QPainter &)>;

// Round caps and joins keep the short strokes and polygon corners of the small pictures from
// looking clipped.
QPen outline(const QColor &colour, double width = 1.0)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The size is in pixels of the painter's own units. Under the scale set by render() or bitmap(),
// the text therefore grows with the picture, as other pixel sizes do.
QFont boldFont(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// One picture drawn antialiased on a transparent square of the given size; `units` is the size of
// the square the drawing is designed for.
QImage render(const Drawing &draw, int size, double units)
{
    // Every pixel starts transparent. onGround later tells drawn from undrawn pixels by alpha
    // alone.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Maps the drawing's design units onto the requested pixels. The guide picture is designed on
    // 25 units and saved at 32 pixels, so its scale is 1.28; the program picture at 96 pixels on
    // 32 units gets 3.
    p.scale(size / units, size / units);
    draw(p);
    return image;
}

// Bar images sit on the strip's ground, which the bar recolours pixel by pixel: edge pixels are made
// either fully the picture or fully the ground, so that no blend of the old grey is left as a halo.
enum class Look { Colour, Grey, Disabled };

// Turns one antialiased pixel into an opaque strip pixel for the given row look. Pixels with alpha
// under 110 out of 255 become the ground; all others become a solid colour or grey.
QRgb onGround(QRgb pixel, Look look)
{
    if (qAlpha(pixel) < 110)
        return Ground;
    const QRgb opaque = qRgb(qRed(pixel) * 255 / qAlpha(pixel), qGreen(pixel) * 255 / qAlpha(pixel),
                             qBlue(pixel) * 255 / qAlpha(pixel));
    // In colour a drawn pixel that came out exactly the ground grey is moved one step lighter, so
    // it still counts as picture.
    if (look == Look::Colour)
        return opaque == Ground ? qRgb(0xC1, 0xC1, 0xC1) : opaque;
    // Grey maps brightness 0..255 onto 40..240; Disabled maps it onto the narrower, lighter
    // 110..240. For example, brightness 194 gives 40 + 194 * 200 / 255 = 192 in the Grey row,
    // which is the ground and is bumped to 193.
    const int grey = qGray(opaque);
    int level = look == Look::Grey ? 40 + grey * 200 / 255 : 110 + grey * 130 / 255;
    if (level == 0xC0 || level == 0x80)
        ++level; // the exact ground and shadow greys would be recoloured with the bar
    return qRgb(level, level, level);
}

void drawCalculator(QPainter &p)
{
    p.setPen(outline(QColor(0x1f, 0x33, 0x52)));
    p.setBrush(QColor(0x4a, 0x6f, 0xa5));
    // At a scale of 1, a one-unit pen on coordinates ending in .5 covers whole pixel columns, so
    // the 25-pixel outlines stay sharp instead of blurring over two pixels.
    p.drawRoundedRect(QRectF(5.5, 1.5, 14, 22), 2, 2);
    p.setBrush(QColor(0xd8, 0xf0, 0xd0));
    p.drawRect(QRectF(7.5, 3.5, 10, 5));
    p.setPen(Qt::NoPen);
    // Four rows of three keys. Keys start at x 7.5, 11 and 14.5 and step down 3.2 units per row.
    // The bottom-right one is coloured orange.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            const bool equals = row == 3 && col == 2;
            p.setBrush(equals ? QColor(0xf3, 0x9c, 0x12) : QColor(0xf4, 0xf4, 0xf4));
            p.drawRect(QRectF(7.5 + col * 3.5, 10.5 + row * 3.2, 2.6, 2.3));
        }
}

void drawSheet(QPainter &p, const QRectF &r)
{
    p.setPen(outline(QColor(0x40, 0x40, 0x48)));
    p.setBrush(QColor(0xfd, 0xfd, 0xfd));
    p.drawRect(r);
}

void drawTotals(QPainter &p)
{
    drawSheet(p, QRectF(4.5, 1.5, 16, 22));
    p.setPen(outline(QColor(0x1a, 0x4f, 0x9c), 2.2));
    p.setBrush(Qt::NoBrush);
    // Seven points traced in order as a single open line, with a thick pen, inside the sheet drawn
    // just before.
    const QPointF sigma[] = {{16.5, 7.5}, {16.5, 5},  {8.5, 5},    {13, 12.5},
                             {8.5, 20},   {16.5, 20}, {16.5, 17.5}};
    // The count passed must match the array length. The same holds for every drawPolygon and
    // drawPolyline call below.
    p.drawPolyline(sigma, 7);
}

void drawArchive(QPainter &p)
{
    p.setPen(outline(QColor(0x5a, 0x3c, 0x14)));
    p.setBrush(QColor(0xc8, 0x96, 0x50));
    p.drawRect(QRectF(4.5, 1.5, 16, 22));
    p.setBrush(QColor(0xe0, 0xb8, 0x78));
    p.drawRect(QRectF(6.5, 3.5, 12, 8));
    p.drawRect(QRectF(6.5, 13.5, 12, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xfd, 0xfd, 0xfd));
    p.drawRect(QRectF(10, 5, 5, 2));
    p.drawRect(QRectF(10, 15, 5, 2));
    p.setBrush(QColor(0x3a, 0x2a, 0x10));
    p.drawRect(QRectF(10.5, 8.5, 4, 1.5));
    p.drawRect(QRectF(10.5, 18.5, 4, 1.5));
}

void drawHouse(QPainter &p)
{
    p.setPen(outline(QColor(0x4a, 0x32, 0x20)));
    p.setBrush(QColor(0xf2, 0xe3, 0xc6));
    p.drawRect(QRectF(5.5, 11.5, 14, 11));
    p.setBrush(QColor(0xc0, 0x39, 0x2b));
    const QPointF roof[] = {{2, 12.5}, {12.5, 2.5}, {23, 12.5}};
    p.drawPolygon(roof, 3);
    p.setBrush(QColor(0x8e, 0x5b, 0x2e));
    p.drawRect(QRectF(8.5, 15.5, 4, 7));
    p.setBrush(QColor(0x7f, 0xb8, 0xe8));
    p.drawRect(QRectF(14.5, 14.5, 3, 3));
}

void drawPrinter(QPainter &p)
{
    p.setPen(outline(QColor(0x40, 0x40, 0x48)));
    p.setBrush(QColor(0xfd, 0xfd, 0xfd));
    p.drawRect(QRectF(7.5, 2.5, 10, 7));
    p.setBrush(QColor(0x6d, 0x7f, 0x99));
    p.drawRoundedRect(QRectF(2.5, 9.5, 20, 9), 1.5, 1.5);
    p.setBrush(QColor(0xfd, 0xfd, 0xfd));
    p.drawRect(QRectF(6.5, 15.5, 12, 7));
    p.setPen(outline(QColor(0x5a, 0x6a, 0x80)));
    p.drawLine(QPointF(8.5, 18), QPointF(16.5, 18));
    p.drawLine(QPointF(8.5, 20.5), QPointF(14.5, 20.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0xcc, 0x40));
    p.drawEllipse(QRectF(18, 11, 2.6, 2.6));
}

void drawF24(QPainter &p)
{
    drawSheet(p, QRectF(4.5, 1.5, 16, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc0, 0x28, 0x28));
    p.drawRect(QRectF(5, 2, 15, 9));
    p.setPen(QColor(0xff, 0xff, 0xff));
    p.setFont(boldFont(8));
    // The label is centred in the red band. At Cell scale 1 the 8-pixel bold font must fit 15 x 9
    // pixels.
    p.drawText(QRectF(5, 2, 15, 9), Qt::AlignCenter, QStringLiteral("F24"));
    p.setPen(outline(QColor(0x5a, 0x6a, 0x80)));
    for (double y : {14.5, 17.5, 20.5})
        p.drawLine(QPointF(7, y), QPointF(18, y));
}

void drawSlip(QPainter &p)
{
    p.setPen(outline(QColor(0x2c, 0x5d, 0x8f)));
    p.setBrush(QColor(0xd4, 0xe6, 0xf8));
    p.drawRect(QRectF(0.5, 5.5, 24, 14));
    QPen dashed = outline(QColor(0x2c, 0x5d, 0x8f));
    // The dash pattern is in multiples of the pen width, here 1.5 units on and 1.5 off.
    dashed.setDashPattern({1.5, 1.5});
    p.setPen(dashed);
    p.drawLine(QPointF(8.5, 6), QPointF(8.5, 19));
    p.setPen(outline(QColor(0x2c, 0x5d, 0x8f)));
    p.drawLine(QPointF(2.5, 10.5), QPointF(6.5, 10.5));
    p.drawLine(QPointF(2.5, 14.5), QPointF(6.5, 14.5));
    p.drawLine(QPointF(10.5, 16.5), QPointF(22.5, 16.5));
    p.setPen(QColor(0x14, 0x5a, 0x32));
    p.setFont(boldFont(10));
    // The euro text sits in the right part of the slip, above the line at y 16.5.
    p.drawText(QRectF(10, 6, 13, 10), Qt::AlignCenter, QStringLiteral("€"));
}

void drawClock(QPainter &p)
{
    p.setPen(outline(QColor(0x8e, 0x1b, 0x10), 1.0));
    p.setBrush(QColor(0xd6, 0x3b, 0x2b));
    p.drawEllipse(QPointF(12.5, 12.5), 11, 11);
    p.setBrush(QColor(0xfd, 0xfd, 0xf4));
    p.drawEllipse(QPointF(12.5, 12.5), 8, 8);
    p.setPen(outline(QColor(0x20, 0x20, 0x20), 1.6));
    p.drawLine(QPointF(12.5, 12.5), QPointF(12.5, 6.5));
    p.drawLine(QPointF(12.5, 12.5), QPointF(17, 14.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawEllipse(QPointF(12.5, 12.5), 1.3, 1.3);
}

void drawTools(QPainter &p)
{
    // Screwdriver under the wrench: red handle, steel shaft.
    p.setPen(outline(QColor(0x50, 0x56, 0x60), 2));
    p.drawLine(QPointF(5, 5), QPointF(14, 14));
    p.setPen(outline(QColor(0x7a, 0x10, 0x10)));
    p.setBrush(QColor(0xd6, 0x2f, 0x2f));
    // The rotation is undone with restore(), so the wrench drawn next uses the picture's plain
    // coordinates.
    p.save();
    p.translate(17.5, 17.5);
    p.rotate(45);
    p.drawRoundedRect(QRectF(-5.5, -2.5, 11, 5), 2, 2);
    p.restore();
    // Wrench: a bar with an open ring at its upper end.
    QPainterPath wrench;
    wrench.addEllipse(QPointF(17.5, 6.5), 5, 5);
    QPainterPath bar;
    bar.moveTo(14.5, 8.5);
    bar.lineTo(16.5, 10.5);
    bar.lineTo(6, 21);
    bar.lineTo(4, 19);
    bar.closeSubpath();
    QPainterPath jaw;
    // The jaw is a rectangle built around the origin so that it can be turned about its own
    // position before being cut out of the ring.
    jaw.addRect(QRectF(-2, -2.5, 6, 5));
    QTransform turn;
    turn.translate(18.5, 5.5);
    turn.rotate(-45);
    // The ring and the bar become one shape. The turned rectangle is then removed from the ring's
    // upper end, which opens the jaw; the outline is drawn once around the result.
    wrench = wrench.united(bar).subtracted(turn.map(jaw));
    p.setPen(outline(QColor(0x3a, 0x40, 0x48)));
    p.setBrush(QColor(0xb4, 0xbe, 0xc8));
    p.drawPath(wrench);
}

void drawGuide(QPainter &p)
{
    p.setPen(outline(QColor(0x12, 0x36, 0x66)));
    p.setBrush(QColor(0xfd, 0xfd, 0xfd));
    p.drawRect(QRectF(7.5, 3.5, 14, 19));
    p.setBrush(QColor(0x2e, 0x6f, 0xb7));
    p.drawRect(QRectF(3.5, 1.5, 15, 19));
    p.setPen(QColor(0xff, 0xff, 0xff));
    p.setFont(boldFont(15));
    p.drawText(QRectF(3.5, 1.5, 15, 19), Qt::AlignCenter, QStringLiteral("?"));
}

void drawInfo(QPainter &p)
{
    p.setPen(outline(QColor(0x12, 0x36, 0x66)));
    p.setBrush(QColor(0x2e, 0x6f, 0xb7));
    p.drawEllipse(QPointF(12.5, 12.5), 10.5, 10.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xff, 0xff));
    p.drawEllipse(QPointF(12.5, 7), 1.8, 1.8);
    p.drawRect(QRectF(11, 10, 3, 9));
    p.drawRect(QRectF(9.5, 17.5, 6, 1.5));
    p.drawRect(QRectF(9.5, 10, 3, 1.5));
}

void drawExit(QPainter &p)
{
    p.setPen(outline(QColor(0x3a, 0x24, 0x10)));
    p.setBrush(QColor(0x6b, 0x45, 0x22));
    p.drawRect(QRectF(3.5, 1.5, 12, 22));
    p.setBrush(QColor(0xb0, 0x78, 0x40));
    const QPointF door[] = {{3.5, 1.5}, {10.5, 4.5}, {10.5, 23.5}, {3.5, 23.5}};
    p.drawPolygon(door, 4);
    p.setPen(outline(QColor(0x0f, 0x5a, 0x1e)));
    p.setBrush(QColor(0x2e, 0xb0, 0x40));
    const QPointF arrow[] = {{12, 10}, {17, 10}, {17, 6.5}, {23.5, 12.5}, {17, 18.5}, {17, 15}, {12, 15}};
    p.drawPolygon(arrow, 7);
}

// The program's own picture: a pencil writing on a sheet, designed on 32 units.
void drawProgram(QPainter &p)
{
    p.setPen(outline(QColor(0x40, 0x40, 0x48), 1.2));
    p.setBrush(QColor(0xfd, 0xfd, 0xfd));
    const QPointF sheet[] = {{4.5, 2.5}, {19.5, 2.5}, {25.5, 8.5}, {25.5, 29.5}, {4.5, 29.5}};
    p.drawPolygon(sheet, 5);
    p.setBrush(QColor(0xdc, 0xdc, 0xe4));
    const QPointF corner[] = {{19.5, 2.5}, {19.5, 8.5}, {25.5, 8.5}};
    p.drawPolygon(corner, 3);
    p.setPen(outline(QColor(0x2e, 0x6f, 0xb7), 1.4));
    // Three full text lines and a short fourth one at 25.5 stand for writing on the sheet.
    for (double y : {12.0, 16.5, 21.0})
        p.drawLine(QPointF(8, y), QPointF(22, y));
    p.drawLine(QPointF(8, 25.5), QPointF(14, 25.5));
    // The pencil is drawn along the x axis from the origin and then turned -50 degrees about (21,
    // 22), so the tip at negative x lands on the sheet. save() and restore() keep that turn from
    // leaking out of this function.
    p.save();
    p.translate(21, 22);
    p.rotate(-50);
    p.setPen(outline(QColor(0x50, 0x38, 0x10), 1.1));
    p.setBrush(QColor(0xf5, 0xc2, 0x1b));
    p.drawRect(QRectF(0, -2.5, 12, 5));
    p.setBrush(QColor(0xf0, 0x90, 0xa0));
    p.drawRect(QRectF(12, -2.5, 3, 5));
    p.setBrush(QColor(0xf0, 0xd8, 0xa8));
    const QPointF tip[] = {{0, -2.5}, {-5, 0}, {0, 2.5}};
    p.drawPolygon(tip, 3);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    const QPointF lead[] = {{-3.3, -0.85}, {-5, 0}, {-3.3, 0.85}};
    p.drawPolygon(lead, 3);
    p.restore();
}

// A window with an hourglass, designed on 16 units.
void drawWaiting(QPainter &p)
{
    p.setPen(outline(QColor(0x20, 0x30, 0x50)));
    p.setBrush(QColor(0xfd, 0xfd, 0xfd));
    p.drawRect(QRectF(0.5, 1.5, 15, 13));
    p.setBrush(QColor(0x2e, 0x6f, 0xb7));
    p.drawRect(QRectF(0.5, 1.5, 15, 3));
    p.setPen(outline(QColor(0x6b, 0x45, 0x22)));
    p.setBrush(QColor(0xf5, 0xc2, 0x1b));
    const QPointF glass[] = {{5, 6}, {11, 6}, {8, 9.5}, {11, 13}, {5, 13}, {8, 9.5}};
    // The six points cross at (8, 9.5), so the polygon draws as two triangles meeting at the
    // waist.
    p.drawPolygon(glass, 6);
}

// The pointing hand of the guide picture's pointer, designed on 32 units: white with a black outline,
// the tip of the index finger at (11.5, 1), the pointer's hot spot.
void drawHand(QPainter &p)
{
    QPainterPath hand;
    // With winding fill, overlapping rounded rectangles fill as one area instead of cancelling
    // where they overlap.
    hand.setFillRule(Qt::WindingFill);
    hand.addRoundedRect(QRectF(9, 1, 5, 18), 2.5, 2.5);        // index finger
    hand.addRoundedRect(QRectF(13.5, 9.5, 4.5, 10), 2.2, 2.2); // middle finger
    hand.addRoundedRect(QRectF(17.5, 11, 4.5, 9), 2.2, 2.2);   // ring finger
    hand.addRoundedRect(QRectF(21.5, 12.5, 4, 8), 2, 2);       // little finger
    hand.addRoundedRect(QRectF(9, 15, 16.5, 14), 4, 4);        // palm
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-9, -2.3, 10, 4.6), 2.3, 2.3);
    QTransform turn;
    turn.translate(10.5, 21.5);
    turn.rotate(45);
    // The thumb is a bar turned 45 degrees about (10.5, 21.5). simplified() merges all parts into
    // a single outline, so the pen does not trace edges inside the hand.
    hand = hand.united(turn.map(thumb)).simplified();
    p.setPen(outline(QColor(0, 0, 0)));
    p.setBrush(QColor(0xff, 0xff, 0xff));
    p.drawPath(hand);
    // Short lines at 13.75, 17.75 and 21.75 fall in the overlaps between neighbouring fingers,
    // redrawing the separations that the merged outline removed.
    for (double x : {13.75, 17.75, 21.75})
        p.drawLine(QPointF(x, 15), QPointF(x, 19));
}

QImage strip()
{
    // The order here is the order of the strip's columns, from left to right.
    const std::vector<Drawing> buttons{drawCalculator, drawTotals, drawArchive, drawHouse,
                                       drawPrinter,    drawF24,    drawSlip,    drawClock,
                                       drawTools,      drawGuide,  drawInfo,    drawExit};
    // An opaque image: each pixel is written from onGround, which always returns a fully opaque
    // colour.
    QImage image(Cell * int(buttons.size()), 3 * Cell, QImage::Format_RGB32);
    image.fill(Ground);
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Each picture is rendered once and recoloured three times. Grey goes into the first row,
        // colour into the second and disabled into the third.
        const QImage picture = render(buttons[i], Cell, Cell);
        const Look rows[] = {Look::Grey, Look::Colour, Look::Disabled};
        for (int row = 0; row < 3; ++row)
            for (int y = 0; y < Cell; ++y)
                for (int x = 0; x < Cell; ++x)
                    image.setPixel(int(i) * Cell + x, row * Cell + y,
                                   onGround(picture.pixel(x, y), rows[row]));
    }
    return image;
}

QImage splash()
{
    QImage image(420, 260, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The vertical gradient runs from a lighter blue at the top to a darker one at the bottom
    // edge, 260 pixels down.
    QLinearGradient sky(0, 0, 0, 260);
    sky.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    sky.setColorAt(1, QColor(0x0e, 0x2a, 0x52));
    p.fillRect(image.rect(), sky);
    // The 32-unit program picture is rendered at 96 pixels, a scale of 3, and placed to the left
    // of the title.
    p.drawImage(QPointF(36, 42), render(drawProgram, 96, 32));
    p.setPen(QColor(0xff, 0xff, 0xff));
    p.setFont(boldFont(44));
    p.drawText(QRectF(150, 50, 260, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Fiscoro"));
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(15);
    p.setFont(subtitle);
    p.setPen(QColor(0xd0, 0xe0, 0xf4));
    // The subtitle wraps inside a 260-pixel-wide box below the title.
    p.drawText(QRectF(152, 106, 260, 40), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Calcolo dell'ICI e stampa dei modelli di pagamento"));
    p.setPen(QPen(QColor(0xf5, 0xc2, 0x1b), 2));
    p.drawLine(QPointF(36, 170), QPointF(384, 170));
    return image;
}

// QImage chooses the file format from the path's suffix, so every caller passes a .png name.
bool save(const QImage &image, const QString &path)
{
    if (image.save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// ---- the payment-form bitmaps ----

// A euro sign, designed on 100 units: an open ring and two bars.
void drawEuro(QPainter &p, const QColor &colour)
{
    p.setPen(QPen(colour, 11, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree. The arc starts at 48 degrees and runs 264, ending at
    // 312. That leaves a 96-degree opening centred on the right.
    p.drawArc(QRectF(26, 16, 66, 68), 48 * 16, 264 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Each bar is a parallelogram slanting left as it goes down. The lower bar is shifted down and
    // to the left of the upper.
    const QPointF upper[] = {{10, 39}, {66, 39}, {63, 47}, {7, 47}};
    const QPointF lower[] = {{7, 54}, {63, 54}, {60, 62}, {4, 62}};
    p.drawPolygon(upper, 4);
    p.drawPolygon(lower, 4);
}

// A pair of open scissors pointing right, designed on 33 x 26 units.
void drawScissors(QPainter &p)
{
    p.setPen(outline(QColor(0x70, 0x70, 0x70), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(6, 6.5), 4, 4);
    p.drawEllipse(QPointF(6, 19.5), 4, 4);
    const QPointF upperBlade[] = {{9.5, 8.5}, {31.5, 20.5}, {29, 21.5}, {8.5, 11}};
    const QPointF lowerBlade[] = {{9.5, 17.5}, {31.5, 5.5}, {29, 4.5}, {8.5, 15}};
    p.drawPolygon(upperBlade, 4);
    p.drawPolygon(lowerBlade, 4);
    p.setBrush(QColor(0x70, 0x70, 0x70));
    p.drawEllipse(QPointF(16, 13), 1, 1);
}

// A neutral emblem of our own, designed on 130 units: a double ring around a small classical
// building (pediment, four columns, steps).
void drawEmblem(QPainter &p)
{
    const QColor grey(208, 208, 208);
    p.setBrush(Qt::NoBrush);
    p.setPen(outline(grey, 6));
    p.drawEllipse(QPointF(65, 65), 60, 60);
    p.setPen(outline(grey, 2));
    p.drawEllipse(QPointF(65, 65), 51, 51);
    p.setPen(Qt::NoPen);
    p.setBrush(grey);
    const QPointF pediment[] = {{30, 50}, {65, 28}, {100, 50}};
    p.drawPolygon(pediment, 3);
    p.drawRect(QRectF(32, 53, 66, 5));
    // Four columns stand 16.5 units apart, starting at x 37, between the entablature at y 53 and
    // the step at y 91.
    for (int column = 0; column < 4; ++column)
        p.drawRect(QRectF(37 + column * 16.5, 61, 7, 27));
    p.drawRect(QRectF(32, 91, 66, 5));
    p.drawRect(QRectF(27, 99, 76, 5));
}

// Unlike render(), the ground is opaque and no transparency survives. The scale maps design units
// to pixels; for example, the 100-unit euro at 0.27 fills 27 pixels.
QImage bitmap(int width, int height, const QColor &ground, const std::function<void(QPainter &)> &draw,
              double scale = 1)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    draw(p);
    return image;
}

// A Windows bitmap file as the program carries it: 14-byte file header, 40-byte information header,
// 24 bits per pixel, no compression, rows bottom-up padded to 4 bytes, 3780 pixels per metre; the
// resource data add two zero bytes after the file.
QByteArray windowsBitmap(const QImage &image)
{
    const int w = image.width(), h = image.height();
    // Each row holds 3 bytes per pixel rounded up to a multiple of 4. A width of 27 needs 81
    // bytes, padded to 84; a width of 33 gives 99, padded to 100.
    const int row = (w * 3 + 3) / 4 * 4;
    // For 27 x 27 this is 54 + 84 * 27 = 2322 bytes. The buffer is 2324, and QByteArray fills it
    // with zeros, which supplies the trailing zero bytes, the row padding and every header field
    // not written below.
    const quint32 fileSize = 54 + quint32(row * h);
    QByteArray out(fileSize + 2, '\0');
    char *d = out.data();
    const auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, d + at); };
    const auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, d + at); };
    d[0] = 'B';
    d[1] = 'M';
    // All multi-byte fields are little-endian: file size, then pixel data offset 54, then an
    // information header size of 40, width and height.
    put32(2, fileSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(w));
    // A positive height is what marks the rows as stored bottom-up.
    put32(22, quint32(h));
    // One plane and 24 bits per pixel. The compression field at offset 30 keeps its zero, meaning
    // none.
    put16(26, 1);
    put16(28, 24);
    put32(34, quint32(row * h));
    put32(38, 3780);
    put32(42, 3780);
    for (int y = 0; y < h; ++y) {
        // The image's top row, y 0, goes to the last row in the file.
        char *p = d + 54 + (h - 1 - y) * row;
        for (int x = 0; x < w; ++x) {
            // The bytes are written blue, green, red, as the 24-bit format orders them. The
            // padding bytes at the end of each row stay zero.
            const QRgb c = image.pixel(x, y);
            *p++ = char(qBlue(c));
            *p++ = char(qGreen(c));
            *p++ = char(qRed(c));
        }
    }
    return out;
}

bool saveBytes(const QByteArray &bytes, const QString &path)
{
    QFile file(path);
    // A short write counts as a failure, just like a failed open.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

bool savePaymentBitmaps(const QDir &root)
{
    // Returns a drawing bound to one colour, so the same euro can be drawn light on black and
    // coloured on white.
    const auto euro = [](const QColor &colour) { return [colour](QPainter &p) { drawEuro(p, colour); }; };
    const struct {
        const char *file;
        QImage image;
    } bitmaps[] = {
        {"images/euro.bmp", bitmap(27, 27, Qt::black, euro(QColor(200, 200, 200)), 0.27)},
        {"images/f24euro.bmp", bitmap(112, 112, Qt::white, euro(QColor(117, 204, 218)), 1.12)},
        {"images/forbici.bmp", bitmap(33, 26, Qt::white, drawScissors)},
        {"images/logorep.bmp", bitmap(130, 130, Qt::white, drawEmblem)},
    };
    bool ok = true;
    for (const auto &b : bitmaps)
        ok = saveBytes(windowsBitmap(b.image), root.filePath(QString::fromLatin1(b.file))) && ok;
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform must be set before the application is built, so the tool runs without
    // a display. The application object is still needed for fonts and text drawing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A wrong argument count exits with 2, kept apart from the exit code 1 for failed writes.
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_images RESOURCES_FOLDER\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    // Both subfolders are created first. If that fails, it shows up as write errors from save().
    root.mkpath(QStringLiteral("images"));
    root.mkpath(QStringLiteral("icons"));
    bool ok = save(strip(), root.filePath(QStringLiteral("images/coolbar.png")));
    // Here too each save runs before && ok, so one failed file does not skip the rest.
    ok = save(render(drawProgram, 32, 32), root.filePath(QStringLiteral("icons/fiscoro.png"))) && ok;
    // The same 32-unit drawing is rendered at 16 pixels, a scale of 0.5.
    ok = save(render(drawProgram, 16, 32), root.filePath(QStringLiteral("icons/stato1.png"))) && ok;
    ok = save(render(drawWaiting, 16, 16), root.filePath(QStringLiteral("icons/stato2.png"))) && ok;
    ok = save(splash(), root.filePath(QStringLiteral("images/splash.png"))) && ok;
    // The guide drawing is designed on 25 units, like the bar's, and is scaled by 1.28 to fill 32
    // pixels.
    ok = save(render(drawGuide, 32, 25), root.filePath(QStringLiteral("icons/guida.png"))) && ok;
    ok = save(render(drawHand, 32, 32), root.filePath(QStringLiteral("icons/mano.png"))) && ok;
    ok = savePaymentBitmaps(root) && ok;
    // Exits with 0 only if every image and bitmap was written.
    return ok ? 0 : 1;
}
