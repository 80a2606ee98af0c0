/*
 * Three widgets that draw inside forms. PictureBox paints its picture, then a persistent canvas
 * image that callers draw on, then an optional one-pixel border, and passes paint and resize to
 * its handlers through fromUser. Image shows a pixmap in a label; when pressable, Space, Enter and
 * the accessibility press action become MouseDown, MouseUp and Click at its middle. Line is a
 * mouse-transparent widget sized to the box around two twip points, drawing the line in its own
 * coordinates.
 */
#include "platform/forms/picture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "platform/forms/control_p.h"
#include "platform/forms/form.h"

namespace platform
{

PictureBox::PictureBox(QWidget *parent) : ControlWidget<QWidget>(parent) {}

void PictureBox::setAlign(int align)
{
    m_align = align;
    // Only a form of kind MdiParent docks the box, and only for AlignTop or AlignBottom; elsewhere
    // the value is only stored.
    if (Form *form = parentForm(); form && align != AlignNone && form->kind() == Form::MdiParent)
        form->dock(this, align == AlignTop);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureBox::setBorderStyle(int style)
{
    m_border = style;
    update();
}

double PictureBox::ScaleWidth() const
{
    return m_scaleMode == vbPixels ? width() : double(pixelsToTwips(width()));
}

double PictureBox::ScaleHeight() const
{
    return m_scaleMode == vbPixels ? height() : double(pixelsToTwips(height()));
}

QImage &PictureBox::canvas()
{
    // On any size change the canvas is remade at the widget's size, at least 1x1 so a zero-size
    // widget still gets a usable image, with the old drawing copied at the top-left: drawings
    // survive a resize, and a shrink clips them.
    if (m_canvas.size() != size()) {
        QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        grown.fill(Qt::transparent);
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_canvas);
        m_canvas = grown;
    }
    return m_canvas;
}

void PictureBox::Cls()
{
    m_canvas.fill(Qt::transparent);
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The order matters: the picture lies under the canvas, and the border over both.
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
    if (!m_canvas.isNull())
        painter.drawImage(0, 0, m_canvas);
    if (m_border == vbFixedSingle) {
        painter.setPen(palette().color(QPalette::Dark));
        // Shrunk by one pixel so the right and bottom edges of a one-pixel pen fall inside the
        // widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    fromUser([this] { fire(onPaint); });
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    ControlWidget<QWidget>::resizeEvent(event);
    fromUser([this] { fire(onResize); });
}

QPointF PictureBox::toScale(QPointF pixels) const
{
    // Mouse positions reach the handlers in twips unless the box is in pixel mode.
    return m_scaleMode == vbPixels ? pixels : pixels * TwipsPerPixel;
}

Image::Image(QWidget *parent) : ControlWidget<QLabel>(parent) {}

void Image::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    showPicture();
}

void Image::setStretch(bool stretch)
{
    m_stretch = stretch;
    showPicture();
}

void Image::setBorderStyle(int style)
{
    setFrameStyle(frameOfBorder(style));
}

void Image::showPicture()
{
    setScaledContents(m_stretch);
    setPixmap(m_picture);
    // Without stretch the label takes the picture's size; with stretch it keeps its own and scales
    // the picture.
    if (!m_stretch && !m_picture.isNull())
        resize(m_picture.size());
}

namespace
{

// A pressable image on the accessibility bus: a button with the image's tool tip as its name.
class PressableImageAccessible : public QAccessibleWidget
{
public:
    explicit PressableImageAccessible(Image *image) : QAccessibleWidget(image, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        // The tool tip names the image only while no accessible name is set.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->toolTip();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<Image *>(widget())->accessKeyPressed();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *pressableImageAccessible(const QString &, QObject *object)
{
    auto *image = dynamic_cast<Image *>(object);
    // Returning null for any other object lets Qt ask its other factories, so plain images keep
    // their usual interface.
    return image && image->Pressable() ? new PressableImageAccessible(image) : nullptr;
}

} // namespace

void Image::setPressable(bool pressable)
{
    installAccessibleFactory(pressableImageAccessible);
    m_pressable = pressable;
    // Enter stops moving the focus on a pressable image, since baseKeyPress takes Enter as a
    // press.
    enterMovesFocus = !pressable;
    setFocusPolicy(pressable ? Qt::StrongFocus : Qt::NoFocus);
}

void Image::buttonDown()
{
    fire([this] {
        // The press lands at the image's middle, half of Width and Height.
        if (onMouseDown)
            onMouseDown(vbLeftButton, 0, float(Width()) / 2, float(Height()) / 2);
    });
}

void Image::buttonUp()
{
    fire([this] {
        if (onMouseUp)
            onMouseUp(vbLeftButton, 0, float(Width()) / 2, float(Height()) / 2);
    });
    fire(onClick);
}

void Image::press()
{
    if (!m_pressable)
        return;
    buttonDown();
    buttonUp();
}

void Image::baseKeyPress(QKeyEvent *event)
{
    if (m_pressable &&
        (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Auto-repeat is ignored, so holding a key presses once.
        if (event->isAutoRepeat())
            return;
        // Enter presses at once; Space only goes down here and comes up on release, and
        // m_spaceDown keeps a second Space from going down again.
        if (event->key() != Qt::Key_Space) {
            press();
        } else if (!m_spaceDown) {
            m_spaceDown = true;
            buttonDown();
        }
        return;
    }
    QLabel::keyPressEvent(event);
}

void Image::baseKeyRelease(QKeyEvent *event)
{
    // Only a Space whose press went down here lets the image up.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_spaceDown) {
        m_spaceDown = false;
        buttonUp();
    }
}

void Image::paintEvent(QPaintEvent *event)
{
    ControlWidget<QLabel>::paintEvent(event);
    // Drawn after the label so the focus frame lies over the picture.
    if (m_pressable && hasFocus()) {
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
}

void Image::focusInEvent(QFocusEvent *event)
{
    ControlWidget<QLabel>::focusInEvent(event);
    update();
}

void Image::focusOutEvent(QFocusEvent *event)
{
    // A Space still held when the focus goes does not press the image afterwards.
    m_spaceDown = false;
    ControlWidget<QLabel>::focusOutEvent(event);
    update();
}

Line::Line(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::setLine(int x1, int y1, int x2, int y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    place();
}

void Line::setBorderColor(unsigned bgr)
{
    m_color = vbColor(bgr);
    update();
}

void Line::setBorderWidth(int pixels)
{
    // A width below one pixel is drawn as one.
    m_width = std::max(1, pixels);
    place();
}

void Line::place()
{
    // The box is grown by the pen width on every side so a thick line is not clipped: pixel points
    // (10,5) and (2,5) with width 2 normalize to (2,5)-(10,5) and grow to (0,3)-(12,7).
    const QRect box = QRect(QPoint(twipsToPixels(m_x1), twipsToPixels(m_y1)),
                            QPoint(twipsToPixels(m_x2), twipsToPixels(m_y2)))
                          .normalized()
                          .adjusted(-m_width, -m_width, m_width, m_width);
    setGeometry(box);
    update();
}

void Line::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_color, m_width));
    // The points are relative to the container; subtracting the widget's top-left makes them
    // local.
    const QPoint origin = geometry().topLeft();
    painter.drawLine(QPoint(twipsToPixels(m_x1), twipsToPixels(m_y1)) - origin,
                     QPoint(twipsToPixels(m_x2), twipsToPixels(m_y2)) - origin);
}

} // namespace platform
