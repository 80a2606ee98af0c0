/*
 * Lays out and plans the painting of a row of 1-numbered buttons with optional captions,
 * separators, a gripper and a border, without touching a surface. AddButton and AddBar grow the
 * per-button vectors and separator list, then CalcButtonPositions recomputes every left edge from
 * the margins, the current button width and the separators. DrawBar hit-tests the pointer, records
 * the tool tip and, for partial paints, skips repeats by comparing with LastHit and LastButton.
 * PaintPlan then turns that decision into an ordered list of CoolbarPaintOp, where later steps
 * paint over earlier ones.
 */
#include "shell/coolbar_model.h"

#include <algorithm>
#include <cmath>

namespace shell
{

// Used wherever a centring offset can end in a half, for example (61 - 20) / 2 = 20.5, which gives
// 20.
int arrotondaPari(double value)
{
    // std::nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
    return static_cast<int>(std::nearbyint(value));
}

CoolbarModel::CoolbarModel() = default;

void CoolbarModel::AddButton(const QString &sCaption, const QString &sToolTipText, int captionWidth,
                             int captionHeight)
{
    // Each per-button vector starts with one placeholder at index 0, so button i sits at index i;
    // the empty tool tip at index 0 is what DrawBar shows when nothing is hit.
    ++m_buttonCount;
    m_captions.append(sCaption);
    m_toolTips.append(sToolTipText);
    m_buttonEnabled.append(true);
    m_buttonLeft.append(0);
    m_captionWidths.append(captionWidth);
    // The big size grows to fit every caption, whether captions are shown or not, and never shrinks.
    m_bigButtonWidth = std::max(m_bigButtonWidth, captionWidth + 4);
    // With the defaults and a caption 13 high, this is 20 + 4 + 2 + 13 + 2 = 41, which replaces
    // 40.
    m_bigButtonHeight =
        std::max(m_bigButtonHeight, m_bitmapHeight + m_bitmapTop + m_textGap + captionHeight + 2);
    // Recomputed because the new button needs a left edge and a wider big size moves the others
    // when captions are shown.
    CalcButtonPositions();
}

void CoolbarModel::AddBar(int iButtonToPrecede)
{
    m_barBefore.append(iButtonToPrecede);
    CalcButtonPositions();
}

void CoolbarModel::CalcButtonPositions()
{
    // Left edges use the width of the current mode, so with the defaults (margin 6, handle 6,
    // small width 28) button i starts at 12 + (i - 1) * 28; a separator before button 3 makes
    // button 3 start at 12 + 56 + 6 = 74.
    const int first = m_leftMargin + (m_showHandle ? m_handleWidth : 0);
    for (int i = 1; i <= m_buttonCount; ++i)
        m_buttonLeft[i] = first + (i - 1) * buttonWidth();
    // A separator in front of a number below 1 moves every button, like one in front of button 1.
    for (int before : m_barBefore)
        for (int i = std::max(before, 1); i <= m_buttonCount; ++i)
            m_buttonLeft[i] += m_barWidth;
}

void CoolbarModel::SetBitmapSize(int iWidth, int iHeight)
{
    // Both button sizes grow or shrink by the change in bitmap size (height 20 to 32 turns 40 into
    // 52 and 28 into 40), and the big width is kept at least the small one; button positions stay
    // as they are until CalcButtonPositions runs next.
    m_bigButtonHeight += iHeight - m_bitmapHeight;
    m_smallButtonHeight += iHeight - m_bitmapHeight;
    m_smallButtonWidth += iWidth - m_bitmapWidth;
    if (m_bigButtonWidth <= m_smallButtonWidth)
        m_bigButtonWidth = m_smallButtonWidth;
    m_bitmapWidth = iWidth;
    m_bitmapHeight = iHeight;
}

void CoolbarModel::SetBigButtonSize(int iWidth, int iHeight)
{
    m_bigButtonWidth = iWidth;
    m_bigButtonHeight = iHeight;
}

void CoolbarModel::SetSmallButtonSize(int iWidth, int iHeight)
{
    m_smallButtonWidth = iWidth;
    m_smallButtonHeight = iHeight;
}

void CoolbarModel::RaisedOffset(int iXOffset, int iYOffset)
{
    m_raisedOffsetX = iXOffset;
    m_raisedOffsetY = iYOffset;
}

void CoolbarModel::LoweredOffset(int iXOffset, int iYOffset)
{
    m_loweredOffsetX = iXOffset;
    m_loweredOffsetY = iYOffset;
}

void CoolbarModel::EnableButton(int iButtonNo, bool bEnabled)
{
    if (iButtonNo >= 1 && iButtonNo <= m_buttonCount)
        m_buttonEnabled[iButtonNo] = bEnabled;
}

void CoolbarModel::setShowText(bool fShow)
{
    m_showText = fShow;
    CalcButtonPositions();
}

void CoolbarModel::setShowHandle(bool bShowHandle)
{
    m_showHandle = bShowHandle;
    CalcButtonPositions();
}

void CoolbarModel::setSeparatorStyle(int iStyle)
{
    // Any style other than 1 becomes 0.
    m_separatorStyle = iStyle == 1 ? 1 : 0;
}

void CoolbarModel::setBarStyle(int iStyle)
{
    // A style outside 0 to 3 falls back to 1.
    m_barStyle = iStyle >= 0 && iStyle <= 3 ? iStyle : 1;
}

int CoolbarModel::HitTest(double x, double y, int surfaceWidth) const
{
    // A point right of the surface hits nothing, even where a button would extend past the edge.
    if (x > surfaceWidth)
        return 0;
    const int bw = buttonWidth();
    const int bh = buttonHeight();
    // Scanning from the right makes the right-hand button win on an edge two buttons share.
    for (int i = m_buttonCount; i >= 1; --i) {
        const int left = m_buttonLeft[i];
        if (left <= x && x <= left + bw && m_topMargin <= y && y <= m_topMargin + bh)
            return i;
    }
    return 0;
}

CoolbarDraw CoolbarModel::DrawBar(int button, double x, double y, int surfaceWidth)
{
    CoolbarDraw draw;
    // With no buttons, nothing is painted and the tool tip is left as it was.
    if (m_buttonCount == 0)
        return draw;
    draw.hit = HitTest(x, y, surfaceWidth);
    ToolTipText = m_toolTips[draw.hit];
    // A full repaint neither checks nor updates LastHit and LastButton.
    draw.full = button == 0 && x == 0 && y == 0;
    if (!draw.full) {
        // A partial paint with the same button under the pointer and the same mouse button as last
        // time draws nothing, but still reports the hit.
        if (draw.hit == LastHit && button == LastButton)
            return CoolbarDraw{false, false, draw.hit, 0};
        LastHit = draw.hit;
        LastButton = button;
    }
    draw.paint = true;
    // A disabled button is hit, and gets no hot frame, but gives no result.
    draw.result = draw.hit > 0 && m_buttonEnabled[draw.hit] ? draw.hit : 0;
    return draw;
}

namespace
{

// Builds a step of the given kind and colour over the corners (x1, y1)-(x2, y2), both included.
CoolbarPaintOp rect(CoolbarPaintOp::Kind kind, CoolbarColour colour, int x1, int y1, int x2, int y2)
{
    CoolbarPaintOp op{kind};
    op.colour = colour;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    return op;
}

CoolbarPaintOp filled(CoolbarColour colour, int x1, int y1, int x2, int y2)
{
    return rect(CoolbarPaintOp::FilledRect, colour, x1, y1, x2, y2);
}

} // namespace

QVector<CoolbarPaintOp> CoolbarModel::PaintPlan(const CoolbarDraw &draw, int button, int surfaceWidth,
                                                int surfaceHeight) const
{
    using C = CoolbarColour;
    QVector<CoolbarPaintOp> ops;
    // A DrawBar that decided to skip yields an empty plan.
    if (!draw.paint)
        return ops;
    const int bh = buttonHeight();
    if (draw.full) {
        // For a barHeight of 36 (top margin 4, small height 28), bottom is 35, so style 1 draws
        // lines at 0, 1, 34 and 35; style 0 draws no border.
        ops.append(rect(CoolbarPaintOp::FillSurface, C::Face, 0, 0, surfaceWidth - 1, surfaceHeight - 1));
        const int w = surfaceWidth - 1;
        const int bottom = barHeight() - 1;
        auto line = [&](C colour, int y) { ops.append(filled(colour, 0, y, w, y)); };
        if (m_barStyle == 1) {
            line(C::Shadow, 0);
            line(C::Highlight, 1);
            line(C::Shadow, bottom - 1);
            line(C::Highlight, bottom);
        } else if (m_barStyle == 2) {
            line(C::Highlight, 0);
            line(C::Shadow, bottom);
        } else if (m_barStyle == 3) {
            line(C::Shadow, 0);
            line(C::Highlight, bottom);
        }
        // The gripper is two ridges, light at x 3 and 6 and dark at 5 and 8, closed by a light top
        // and a dark bottom from x 3 to 8, as high as the buttons.
        if (m_showHandle) {
            const int t = m_topMargin;
            const int b = m_topMargin + bh;
            ops.append(filled(C::Highlight, 3, t, 3, b));
            ops.append(filled(C::Highlight, 6, t, 6, b));
            ops.append(filled(C::Highlight, 3, t, 8, t));
            ops.append(filled(C::Shadow, 5, t, 5, b));
            ops.append(filled(C::Shadow, 8, t, 8, b));
            ops.append(filled(C::Shadow, 3, b, 8, b));
        }
    }
    // Buttons first, then separators, then the hot frame, so the frame lies over the face that
    // paintButtons just drew.
    paintButtons(ops, draw.hit, button);
    paintSeparators(ops, surfaceHeight);
    if (draw.hit > 0 && m_buttonEnabled[draw.hit]) {
        const int left = m_buttonLeft[draw.hit];
        const int top = m_topMargin;
        const int right = left + buttonWidth();
        const int bottom = top + bh;
        // Pressed: dark outline with light bottom-right edges (sunken); hot: the reverse (raised).
        const bool pressed = button == 1;
        const C outer = pressed ? C::Shadow : C::Highlight;
        const C edges = pressed ? C::Highlight : C::Shadow;
        ops.append(rect(CoolbarPaintOp::Outline, outer, left, top, right, bottom));
        ops.append(filled(edges, left, bottom, right, bottom));
        ops.append(filled(edges, right, top, right, bottom));
    }
    return ops;
}

void CoolbarModel::paintButtons(QVector<CoolbarPaintOp> &ops, int hit, int button) const
{
    using C = CoolbarColour;
    const int bw = buttonWidth();
    const int bh = buttonHeight();
    const bool pressed = button == 1;
    for (int i = 1; i <= m_buttonCount; ++i) {
        const int left = m_buttonLeft[i];
        const int top = m_topMargin;
        const bool hot = i == hit && m_buttonEnabled[i];
        int offsetX = 0;
        int offsetY = 0;
        if (hot) {
            offsetX = pressed ? m_loweredOffsetX : m_raisedOffsetX;
            offsetY = pressed ? m_loweredOffsetY : m_raisedOffsetY;
        }
        // Each button is repainted in the face colour, outline and inside, which wipes any frame
        // left by an earlier paint.
        ops.append(rect(CoolbarPaintOp::Outline, C::Face, left, top, left + bw, top + bh));
        ops.append(filled(C::Face, left + 1, top + 1, left + bw - 1, top + bh - 1));

        CoolbarPaintOp image{CoolbarPaintOp::Image};
        // The bitmap is centred horizontally: a 28 wide button and a 20 wide bitmap give an offset
        // of 4; the hot offsets move it when raised or pressed.
        image.x1 = left + arrotondaPari((bw - m_bitmapWidth) / 2.0) + offsetX;
        image.y1 = top + m_bitmapTop + offsetY;
        // The strip holds one column per button and three rows: normal at 0, hot at bitmapHeight,
        // disabled at twice that, so disabled button 3 with 20 pixel bitmaps reads from (40, 40).
        image.srcX = (i - 1) * m_bitmapWidth;
        image.srcY = !m_buttonEnabled[i] ? 2 * m_bitmapHeight : (hot ? m_bitmapHeight : 0);
        image.width = m_bitmapWidth;
        image.height = m_bitmapHeight;
        ops.append(image);

        if (!m_showText)
            continue;
        CoolbarPaintOp text{CoolbarPaintOp::Caption};
        text.button = i;
        // The caption is centred by its measured width and starts textGap below the bitmap,
        // shifted along with it.
        text.x1 = left + arrotondaPari((bw - m_captionWidths[i]) / 2.0) + offsetX;
        text.y1 = image.y1 + m_bitmapHeight + m_textGap;
        if (m_buttonEnabled[i]) {
            text.colour = C::Text;
            ops.append(text);
        } else {
            // Light text with the dark one a pixel up and left on top of it: an engraved caption.
            text.colour = C::Highlight;
            ops.append(text);
            text.colour = C::Shadow;
            --text.x1;
            --text.y1;
            ops.append(text);
        }
    }
}

void CoolbarModel::paintSeparators(QVector<CoolbarPaintOp> &ops, int surfaceHeight) const
{
    using C = CoolbarColour;
    for (int before : m_barBefore) {
        // Separators before a number outside the buttons are not drawn, though CalcButtonPositions
        // still makes room for them.
        if (before < 1 || before > m_buttonCount)
            continue;
        // The line pair sits in the gap before the button: left 74 and bar width 6 give x 70 for
        // the dark line and 71 for the light one.
        const int x = arrotondaPari(m_buttonLeft[before] - m_barWidth / 2.0 - 1);
        int y0 = m_topMargin;
        int y1 = m_topMargin + buttonHeight();
        if (m_separatorStyle == 1) {
            // A line leaves out its last point, so the filled rectangle ends one pixel earlier.
            y0 = m_barStyle == 0 ? 0 : 1;
            // With a surface 37 high the line ends at 35 without a border and at 34 inside one.
            y1 = (m_barStyle == 0 ? surfaceHeight - 1 : surfaceHeight - 2) - 1;
        }
        ops.append(filled(C::Shadow, x, y0, x, y1));
        ops.append(filled(C::Highlight, x + 1, y0, x + 1, y1));
    }
}

ToolTipPlace PosizioneToolTip(int left, int top, int width, int height, int screenWidth, int screenHeight)
{
    // A tool tip 150 wide at 700 on an 800 wide screen moves to 650; one wider than the screen
    // ends at 0 after the clamp below.
    if (left + width > screenWidth)
        left = screenWidth - width;
    if (top + height > screenHeight)
        top = screenHeight - height;
    return ToolTipPlace{std::max(left, 0), std::max(top, 0)};
}

} // namespace shell
