/*
 * Draws the button bar on a host picture box and handles its input, while CoolbarModel keeps the
 * layout, hit-testing and button state. Each draw asks the model what changed. When paint is set,
 * the model's paint plan becomes QPainter calls on the surface's canvas, with button images copied
 * from the recoloured strip. Create must run first: until then Refresh, the mouse events and
 * clicks do nothing, and setters only update the model. A mouse move arms the host's timer, whose
 * tick shows the tool-tip window; a move to a new point hides it.
 */
#include "shell/forms/clsCoolbar.h"

#include <QCursor>
#include <QFontMetrics>
#include <QPainter>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/look.h"
#include "shell/forms/frmToolTip.h"

using namespace shell;

QFont CoolbarCaptionFont()
{
    return platform::programFont();
}

// Fixed colours are used until Create can read the surface's palette.
clsCoolbar::clsCoolbar() : m_colours(ColoriFissi()) {}

clsCoolbar::~clsCoolbar()
{
    HideToolTip();
}

void clsCoolbar::Create(platform::Form &Frm, platform::PictureBox &pic, platform::PictureBox &picMaster,
                        platform::PictureBox &picBMP, platform::PictureBox &picScratch, platform::Timer &tmr)
{
    m_hostForm = &Frm;
    m_barPicture = &pic;
    m_masterStrip = &picMaster;
    m_workStrip = &picBMP;
    m_scratchPicture = &picScratch;
    m_coolTimer = &tmr;
    // Colours are chosen before the strip is read. With system colours ApplyColours recolours the
    // strip; otherwise m_workImage stays a plain copy of the master.
    m_colours = m_useSystemColours ? systemColours() : ColoriFissi();

    m_barPicture->setBorderStyle(platform::vbBSNone);
    m_barPicture->setScaleMode(platform::vbPixels);
    m_barPicture->setFont(CoolbarCaptionFont());
    // Moves are needed without a button held, for the hot look and the tool tips.
    m_barPicture->setMouseTracking(true);
    for (platform::PictureBox *hidden : {m_masterStrip, m_workStrip, m_scratchPicture}) {
        hidden->setBorderStyle(platform::vbBSNone);
        hidden->setScaleMode(platform::vbPixels);
        hidden->hide();
    }
    m_workImage = m_masterStrip->Picture().toImage();
    if (m_useSystemColours)
        ApplyColours();
    m_coolTimer->setEnabled(false);
    m_created = true;
    Refresh();
}

CoolbarColours clsCoolbar::systemColours() const
{
    // Without a surface, the default palette is used.
    const QPalette palette = m_barPicture ? m_barPicture->palette() : QPalette();
    return CoolbarColours{palette.color(QPalette::Light), palette.color(QPalette::Dark),
                          palette.color(QPalette::Button), palette.color(QPalette::ButtonText)};
}

void clsCoolbar::ApplyColours()
{
    if (m_useSystemColours) {
        m_colours = systemColours();
        m_workImage = RicoloraStriscia(m_masterStrip->Picture().toImage(), m_colours);
    } else {
        m_colours = ColoriFissi();
        m_workImage = m_masterStrip->Picture().toImage();
    }
    m_workStrip->setPicture(QPixmap::fromImage(m_workImage));
}

void clsCoolbar::setUseSystemColours(bool bUseSystemColours)
{
    m_useSystemColours = bUseSystemColours;
    // Before Create only the flag is stored, and Create applies it.
    if (!m_created)
        return;
    ApplyColours();
    Refresh();
}

void clsCoolbar::setShowHandle(bool bShowHandle)
{
    m_model.setShowHandle(bShowHandle);
    Refresh();
}

void clsCoolbar::setShowText(bool fShow)
{
    m_model.setShowText(fShow);
    Refresh();
}

void clsCoolbar::setSeparatorStyle(int iStyle)
{
    m_model.setSeparatorStyle(iStyle);
    Refresh();
}

void clsCoolbar::setBarStyle(int iStyle)
{
    m_model.setBarStyle(iStyle);
    Refresh();
}

void clsCoolbar::EnableButton(int iButtonNo, bool bEnabled)
{
    m_model.EnableButton(iButtonNo, bEnabled);
    Refresh();
}

void clsCoolbar::setShowToolTips(bool fShowTips)
{
    m_model.ShowToolTips = fShowTips;
    if (!fShowTips)
        HideToolTip();
}

void clsCoolbar::AddButton(const QString &sCaption, const QString &sToolTipText)
{
    // Caption sizes are fixed when a button is added, so a later change of font does not
    // re-measure them.
    const QFontMetrics metrics(m_barPicture ? m_barPicture->font() : CoolbarCaptionFont());
    m_model.AddButton(sCaption, sToolTipText, metrics.horizontalAdvance(sCaption), metrics.height());
}

void clsCoolbar::AddBar(int iButtonToPrecede)
{
    m_model.AddBar(iButtonToPrecede);
}

void clsCoolbar::Refresh()
{
    if (m_created)
        DrawBar(0, 0, 0);
}

int clsCoolbar::DrawBar(int Button, double X, double Y)
{
    // Each draw compares the palette with the colours in use. When they differ, the images are
    // rebuilt and a full draw (button 0 at 0,0) runs first; that inner draw finds the colours
    // equal and does not recurse again.
    if (m_useSystemColours && systemColours() != m_colours) {
        // The desktop's colour scheme changed: rebuild the images and repaint everything first.
        ApplyColours();
        DrawBar(0, 0, 0);
    }
    // An empty bar draws nothing and reports 0.
    if (m_model.buttonCount() == 0)
        return 0;
    // The surface is kept one pixel taller than the model's bar: a bar height of 39 gives 40.
    const int height = m_model.barHeight() + 1;
    if (m_barPicture->height() != height)
        m_barPicture->setFixedHeight(height);
    const CoolbarDraw draw = m_model.DrawBar(Button, X, Y, m_barPicture->width());
    if (draw.paint)
        paint(m_model.PaintPlan(draw, Button, m_barPicture->width(), m_barPicture->height()));
    return draw.result;
}

void clsCoolbar::paint(const QVector<CoolbarPaintOp> &ops)
{
    QImage &canvas = m_barPicture->canvas();
    // With no canvas the plan is dropped and the surface is not refreshed.
    if (canvas.isNull())
        return;
    QPainter p(&canvas);
    p.setFont(m_barPicture->font());
    const QFontMetrics metrics(p.font());
    auto colour = [this](CoolbarColour role) {
        switch (role) {
        case CoolbarColour::Highlight:
            return m_colours.highlight;
        case CoolbarColour::Shadow:
            return m_colours.shadow;
        case CoolbarColour::Text:
            return m_colours.text;
        case CoolbarColour::Face:
            break;
        }
        return m_colours.face;
    };
    auto fill = [&](CoolbarColour role, int x1, int y1, int x2, int y2) {
        p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), colour(role));
    };
    for (const CoolbarPaintOp &op : ops) {
        switch (op.kind) {
        case CoolbarPaintOp::FillSurface:
            p.fillRect(canvas.rect(), colour(op.colour));
            break;
        case CoolbarPaintOp::FilledRect:
            fill(op.colour, op.x1, op.y1, op.x2, op.y2);
            break;
        // QRect built from two points includes both corners, so each fill is a line one pixel
        // wide; for example, (2,3)-(10,3) covers 9 pixels.
        case CoolbarPaintOp::Outline:
            fill(op.colour, op.x1, op.y1, op.x2, op.y1);
            fill(op.colour, op.x1, op.y2, op.x2, op.y2);
            fill(op.colour, op.x1, op.y1, op.x1, op.y2);
            fill(op.colour, op.x2, op.y1, op.x2, op.y2);
            break;
        case CoolbarPaintOp::Image:
            p.drawImage(QPoint(op.x1, op.y1), m_workImage, QRect(op.srcX, op.srcY, op.width, op.height));
            break;
        case CoolbarPaintOp::Caption:
            p.setPen(colour(op.colour));
            // drawText takes a baseline, so adding the ascent makes op.y1 the top of the text.
            p.drawText(op.x1, op.y1 + metrics.ascent(), m_model.caption(op.button));
            break;
        }
    }
    // The painter is ended before Refresh so that the surface shows the finished canvas.
    p.end();
    m_barPicture->Refresh();
}

int clsCoolbar::MouseMoveEvent(int Button, int /*Shift*/, float x, float y)
{
    if (!m_created)
        return 0;
    // Returns 0 without redrawing when the point repeats the last move; Principale's leave
    // handling works around this.
    if (x == m_model.LastX && y == m_model.LastY)
        return 0;
    m_model.LastX = x;
    m_model.LastY = y;
    m_coolTimer->setEnabled(false);
    // A point exactly on the width or height still counts as inside.
    const bool outside = x < 0 || y < 0 || x > m_barPicture->width() || y > m_barPicture->height();
    // Leaving the surface is seen through the leave event the host forwards as a move to (-1, -1),
    // so the mouse need not be captured.
    if (!outside && m_model.ShowToolTips) {
        // The interval is ToolTipDelay * 500, so a delay of 2 gives 1000.
        m_coolTimer->setInterval(m_model.ToolTipDelay * 500);
        m_coolTimer->setEnabled(true);
    }
    const int result = DrawBar(Button, x, y);
    if (m_toolTipVisible)
        HideToolTip();
    return result;
}

void clsCoolbar::resetMove()
{
    MouseMoveEvent(0, 0, -1, -1);
}

int clsCoolbar::MouseDownEvent(int Button, int /*Shift*/, float x, float y)
{
    // Press and release first move to (-1, -1), which clears the hot state and the tool tip, then
    // draw at the real point.
    resetMove();
    return m_created ? DrawBar(Button, x, y) : 0;
}

int clsCoolbar::MouseUpEvent(int /*Button*/, int /*Shift*/, float x, float y)
{
    resetMove();
    // The release draws with button 0, and the model's result is the number the host dispatches.
    return m_created ? DrawBar(0, x, y) : 0;
}

void clsCoolbar::KeyDownEvent()
{
    resetMove();
}

void clsCoolbar::KeyUpEvent()
{
    resetMove();
}

int clsCoolbar::ClickEvent()
{
    if (!m_created)
        return 0;
    // Clicks carry no position, so the cursor's global position is mapped onto the surface and
    // drawn as button 1.
    const QPoint at = m_barPicture->mapFromGlobal(QCursor::pos());
    return DrawBar(1, at.x(), at.y());
}

void clsCoolbar::TimerEvent()
{
    if (m_toolTipVisible)
        return;
    ShowToolTip();
    m_coolTimer->setEnabled(false);
}

void clsCoolbar::ShowToolTip()
{
    // Blank text shows nothing. Otherwise the text is trimmed, padded with one space on each side
    // and stored back: "Esci" becomes " Esci ", and repeated calls do not add more spaces.
    const QString trimmed = m_model.ToolTipText.trimmed();
    if (trimmed.isEmpty())
        return;
    m_model.ToolTipText = QLatin1Char(' ') + trimmed + QLatin1Char(' ');
    frmToolTip &tip = platform::form<frmToolTip>();
    const QPoint cursor = QCursor::pos();
    tip.move(cursor.x() + m_model.ToolTipOffsetX, cursor.y() + m_model.ToolTipOffsetY);
    tip.MostraTesto(m_model.ToolTipText);
    m_toolTipVisible = true;
}

void clsCoolbar::HideToolTip()
{
    if (!m_toolTipVisible)
        return;
    m_toolTipVisible = false;
    // The tip window's text is emptied only when that window is loaded, so hiding never creates
    // it.
    if (platform::isLoaded<frmToolTip>())
        platform::form<frmToolTip>().MostraTesto(QString());
}
