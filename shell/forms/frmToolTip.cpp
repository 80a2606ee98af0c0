/*
 * A frameless tool tip window holding one auto-sized label inside a black border. Setting the text
 * fires the label's change handler. For blank text the handler hides and unloads the window;
 * otherwise it sizes the window around the label and places it on the screen under its current
 * position.
 */
#include "shell/forms/frmToolTip.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "shell/coolbar_model.h"
#include "shell/forms/clsCoolbar.h"

using namespace shell;

frmToolTip::frmToolTip() : platform::Form(TopLevel), lblToolTip(this)
{
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setBackColor(0xE0FFFF);
    lblToolTip.setBackStyle(platform::vbTransparent);
    lblToolTip.setAutoSize(true);
    lblToolTip.setFont(CoolbarCaptionFont());
    lblToolTip.onChange = [this] { lblToolTip_Change(); };
}

void frmToolTip::MostraTesto(const QString &testo)
{
    lblToolTip.setCaption(testo);
}

void frmToolTip::lblToolTip_Change()
{
    if (lblToolTip.Caption().trimmed().isEmpty()) {
        hide();
        Unload();
        return;
    }
    lblToolTip.adjustSize();
    lblToolTip.move(1, 1);
    // The label sits 1 pixel in, and the extra 3 leave room for the frame and a margin. For
    // example, a 50x14 label gives a 54x18 window.
    const int width = lblToolTip.x() + lblToolTip.width() + 3;
    const int height = lblToolTip.y() + lblToolTip.height() + 3;
    resize(width, height);
    const QScreen *screen = QGuiApplication::screenAt(pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    // The placement works in coordinates relative to the screen, and the result is translated back
    // into desktop coordinates.
    const ToolTipPlace place =
        PosizioneToolTip(x() - area.x(), y() - area.y(), width, height, area.width(), area.height());
    move(area.x() + place.left, area.y() + place.top);
    show();
    update();
}

void frmToolTip::paintEvent(QPaintEvent *event)
{
    platform::Form::paintEvent(event);
    QPainter p(this);
    p.setPen(Qt::black);
    // The rectangle is shrunk by one pixel because a 1-pixel pen on the full rect would put the
    // right and bottom edges outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
