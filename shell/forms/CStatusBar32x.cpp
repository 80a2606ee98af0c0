/*
 * Draws the main frame's status bar as a child window of a host widget, with two sunken parts.
 * DrawTextPic paints a part's face, its elided text and its icon onto a persistent image held by
 * StatusBarWindow, then asks for a repaint; paintEvent copies that image and draws the part frames
 * over it. Create must run after setParent, or no window exists and DrawTextPic does nothing.
 * SetIcon only records the icon, which shows at the next DrawTextPic for that part.
 */
#include "shell/forms/CStatusBar32x.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include "platform/forms/look.h"

namespace
{
// Part 0 covers x 0 to 199 and part 1 runs from 202 to the right edge, both from y 2 down.
constexpr int BarHeight = 25;
constexpr int FirstPartRight = 200;
} // namespace

// The bar's own window: it draws the sunken frames of its parts; what is inside a part is what
// DrawTextPic last painted there, kept on a persistent image.
class StatusBarWindow : public QWidget
{
public:
    explicit StatusBarWindow(QWidget *parent) : QWidget(parent) {}

    // Only two parts exist, so pane 2, which SetIcon accepts, is never drawn.
    int partCount() const { return 2; }
    QRect partRect(int pane) const
    {
        if (pane == 0)
            return QRect(QPoint(0, 2), QPoint(FirstPartRight - 1, height() - 1));
        if (pane == 1)
            return QRect(QPoint(FirstPartRight + 2, 2), QPoint(width() - 1, height() - 1));
        return QRect();
    }
    // When the widget's size changes, the image is remade at the new size in the button colour and
    // the old content is copied to its top-left corner, so shrinking crops it.
    QImage &canvas()
    {
        if (m_canvas.size() != size()) {
            QImage grown(size(), QImage::Format_RGB32);
            grown.fill(palette().color(QPalette::Button));
            QPainter p(&grown);
            p.drawImage(0, 0, m_canvas);
            m_canvas = grown;
        }
        return m_canvas;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, canvas());
        // Dark top and left edges with light bottom and right edges make each part look sunken.
        for (int pane = 0; pane < partCount(); ++pane) {
            const QRect r = partRect(pane);
            p.setPen(palette().color(QPalette::Dark));
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(palette().color(QPalette::Light));
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        }
    }

private:
    QImage m_canvas;
};

CStatusBar32x::CStatusBar32x() = default;
CStatusBar32x::~CStatusBar32x() = default;

QWidget *CStatusBar32x::window() const
{
    return m_statBarWindow;
}

void CStatusBar32x::Create()
{
    // Without a host no window is made, and later DrawTextPic calls return at once.
    if (!m_parentObject)
        return;
    // The host widget owns the window; the QPointer becomes null if the host deletes it.
    m_statBarWindow = new StatusBarWindow(m_parentObject);
    m_statBarWindow->setGeometry(0, 0, m_parentObject->width(), BarHeight);
    m_statBarWindow->show();
}

void CStatusBar32x::SetIcon(int Pane, int IconNum)
{
    if (Pane < 0 || Pane > 2)
        return;
    // The program carries its small icons as resources numbered like the original's icon groups.
    m_icons[Pane] = QPixmap(QStringLiteral(":/icons/stato%1.png").arg(IconNum));
}

void CStatusBar32x::DrawTextPic(int Pane, const QString &strText, int /*IconNum*/)
{
    if (!m_statBarWindow || Pane < 0 || Pane >= m_statBarWindow->partCount())
        return;
    // The bar follows its host's width, as the original's did when the host was laid out.
    if (m_statBarWindow->width() != m_parentObject->width())
        m_statBarWindow->resize(m_parentObject->width(), BarHeight);
    const QRect part = m_statBarWindow->partRect(Pane);
    // A part with no width, such as part 1 on a host narrower than 203, is left unpainted.
    if (part.right() <= part.left())
        return;
    QImage &canvas = m_statBarWindow->canvas();
    QPainter p(&canvas);
    // Only the inside, 2 pixels in from the frame, is cleared, so the frame drawn in paintEvent
    // stays.
    p.fillRect(part.adjusted(2, 2, -2, -2), m_statBarWindow->palette().color(QPalette::Button));
    QFont font = platform::desktopFont(QStringLiteral("MS Sans Serif"), 12);
    font.setWeight(QFont::Medium);
    p.setFont(font);
    p.setPen(Qt::black);
    const QRect room(QPoint(part.left(), part.top()), QPoint(part.right() - 2, part.bottom()));
    // The text is shortened in the middle to the part's width minus 2.
    const QString shown = QFontMetrics(font).elidedText(strText, Qt::ElideMiddle, room.width());
    p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    // The shortened text is what shownText later reports.
    m_shown[Pane] = shown;
    if (!m_icons[Pane].isNull())
        p.drawPixmap(part.left() + 3, 4, m_icons[Pane]);
    p.end();
    // The image is shown on screen only at the next paint, which this schedules.
    m_statBarWindow->update();
}
