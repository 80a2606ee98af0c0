#include "shell/coolbar_model.h"

#include <algorithm>
#include <cmath>

namespace shell
{

int arrotondaPari(double value)
{
    // std::nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
    return static_cast<int>(std::nearbyint(value));
}

CoolbarModel::CoolbarModel() = default;

void CoolbarModel::AddButton(const QString &sCaption, const QString &sToolTipText, int captionWidth,
                             int captionHeight)
{
    ++ButtonCount;
    Captions.append(sCaption);
    ToolTips.append(sToolTipText);
    ButtonEnabled.append(true);
    ButtonLeft.append(0);
    CaptionWidths.append(captionWidth);
    // The big size grows to fit every caption, whether captions are shown or not, and never shrinks.
    BigButtonWidth = std::max(BigButtonWidth, captionWidth + 4);
    BigButtonHeight = std::max(BigButtonHeight, BitmapHeight + BitmapTop + TextGap + captionHeight + 2);
    CalcButtonPositions();
}

void CoolbarModel::AddBar(int iButtonToPrecede)
{
    BarBefore.append(iButtonToPrecede);
    CalcButtonPositions();
}

void CoolbarModel::CalcButtonPositions()
{
    const int first = LeftMargin + (ShowHandle ? HandleWidth : 0);
    for (int i = 1; i <= ButtonCount; ++i)
        ButtonLeft[i] = first + (i - 1) * buttonWidth();
    // A separator in front of a number below 1 moves every button, like one in front of button 1.
    for (int before : BarBefore)
        for (int i = std::max(before, 1); i <= ButtonCount; ++i)
            ButtonLeft[i] += BarWidth;
}

void CoolbarModel::SetBitmapSize(int iWidth, int iHeight)
{
    BigButtonHeight += iHeight - BitmapHeight;
    SmallButtonHeight += iHeight - BitmapHeight;
    SmallButtonWidth += iWidth - BitmapWidth;
    if (BigButtonWidth <= SmallButtonWidth)
        BigButtonWidth = SmallButtonWidth;
    BitmapWidth = iWidth;
    BitmapHeight = iHeight;
}

void CoolbarModel::SetBigButtonSize(int iWidth, int iHeight)
{
    BigButtonWidth = iWidth;
    BigButtonHeight = iHeight;
}

void CoolbarModel::SetSmallButtonSize(int iWidth, int iHeight)
{
    SmallButtonWidth = iWidth;
    SmallButtonHeight = iHeight;
}

void CoolbarModel::RaisedOffset(int iXOffset, int iYOffset)
{
    RaisedOffsetX = iXOffset;
    RaisedOffsetY = iYOffset;
}

void CoolbarModel::LoweredOffset(int iXOffset, int iYOffset)
{
    LoweredOffsetX = iXOffset;
    LoweredOffsetY = iYOffset;
}

void CoolbarModel::EnableButton(int iButtonNo, bool bEnabled)
{
    if (iButtonNo >= 1 && iButtonNo <= ButtonCount)
        ButtonEnabled[iButtonNo] = bEnabled;
}

void CoolbarModel::setShowText(bool fShow)
{
    ShowText = fShow;
    CalcButtonPositions();
}

void CoolbarModel::setShowHandle(bool bShowHandle)
{
    ShowHandle = bShowHandle;
    CalcButtonPositions();
}

void CoolbarModel::setSeparatorStyle(int iStyle)
{
    SeparatorStyle = iStyle == 1 ? 1 : 0;
}

void CoolbarModel::setBarStyle(int iStyle)
{
    BarStyle = iStyle >= 0 && iStyle <= 3 ? iStyle : 1;
}

int CoolbarModel::HitTest(double x, double y, int surfaceWidth) const
{
    if (x > surfaceWidth)
        return 0;
    const int bw = buttonWidth();
    const int bh = buttonHeight();
    // Scanning from the right makes the right-hand button win on an edge two buttons share.
    for (int i = ButtonCount; i >= 1; --i) {
        const int left = ButtonLeft[i];
        if (left <= x && x <= left + bw && TopMargin <= y && y <= TopMargin + bh)
            return i;
    }
    return 0;
}

CoolbarDraw CoolbarModel::DrawBar(int button, double x, double y, int surfaceWidth)
{
    CoolbarDraw draw;
    if (ButtonCount == 0)
        return draw;
    draw.hit = HitTest(x, y, surfaceWidth);
    ToolTipText = ToolTips[draw.hit];
    draw.full = button == 0 && x == 0 && y == 0;
    if (!draw.full) {
        if (draw.hit == LastHit && button == LastButton)
            return CoolbarDraw{false, false, draw.hit, 0};
        LastHit = draw.hit;
        LastButton = button;
    }
    draw.paint = true;
    draw.result = draw.hit > 0 && ButtonEnabled[draw.hit] ? draw.hit : 0;
    return draw;
}

namespace
{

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
    if (!draw.paint)
        return ops;
    const int bh = buttonHeight();
    if (draw.full) {
        ops.append(rect(CoolbarPaintOp::FillSurface, C::Face, 0, 0, surfaceWidth - 1, surfaceHeight - 1));
        const int w = surfaceWidth - 1;
        const int bottom = barHeight() - 1;
        auto line = [&](C colour, int y) { ops.append(filled(colour, 0, y, w, y)); };
        if (BarStyle == 1) {
            line(C::Shadow, 0);
            line(C::Highlight, 1);
            line(C::Shadow, bottom - 1);
            line(C::Highlight, bottom);
        } else if (BarStyle == 2) {
            line(C::Highlight, 0);
            line(C::Shadow, bottom);
        } else if (BarStyle == 3) {
            line(C::Shadow, 0);
            line(C::Highlight, bottom);
        }
        if (ShowHandle) {
            const int t = TopMargin;
            const int b = TopMargin + bh;
            ops.append(filled(C::Highlight, 3, t, 3, b));
            ops.append(filled(C::Highlight, 6, t, 6, b));
            ops.append(filled(C::Highlight, 3, t, 8, t));
            ops.append(filled(C::Shadow, 5, t, 5, b));
            ops.append(filled(C::Shadow, 8, t, 8, b));
            ops.append(filled(C::Shadow, 3, b, 8, b));
        }
    }
    paintButtons(ops, draw.hit, button);
    paintSeparators(ops, surfaceHeight);
    if (draw.hit > 0 && ButtonEnabled[draw.hit]) {
        const int left = ButtonLeft[draw.hit];
        const int top = TopMargin;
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
    for (int i = 1; i <= ButtonCount; ++i) {
        const int left = ButtonLeft[i];
        const int top = TopMargin;
        const bool hot = i == hit && ButtonEnabled[i];
        int offsetX = 0;
        int offsetY = 0;
        if (hot) {
            offsetX = pressed ? LoweredOffsetX : RaisedOffsetX;
            offsetY = pressed ? LoweredOffsetY : RaisedOffsetY;
        }
        ops.append(rect(CoolbarPaintOp::Outline, C::Face, left, top, left + bw, top + bh));
        ops.append(filled(C::Face, left + 1, top + 1, left + bw - 1, top + bh - 1));

        CoolbarPaintOp image{CoolbarPaintOp::Image};
        image.x1 = left + arrotondaPari((bw - BitmapWidth) / 2.0) + offsetX;
        image.y1 = top + BitmapTop + offsetY;
        image.srcX = (i - 1) * BitmapWidth;
        image.srcY = !ButtonEnabled[i] ? 2 * BitmapHeight : (hot ? BitmapHeight : 0);
        image.width = BitmapWidth;
        image.height = BitmapHeight;
        ops.append(image);

        if (!ShowText)
            continue;
        CoolbarPaintOp text{CoolbarPaintOp::Caption};
        text.button = i;
        text.x1 = left + arrotondaPari((bw - CaptionWidths[i]) / 2.0) + offsetX;
        text.y1 = image.y1 + BitmapHeight + TextGap;
        if (ButtonEnabled[i]) {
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
    for (int before : BarBefore) {
        if (before < 1 || before > ButtonCount)
            continue;
        const int x = arrotondaPari(ButtonLeft[before] - BarWidth / 2.0 - 1);
        int y0 = TopMargin;
        int y1 = TopMargin + buttonHeight();
        if (SeparatorStyle == 1) {
            // A line leaves out its last point, so the filled rectangle ends one pixel earlier.
            y0 = BarStyle == 0 ? 0 : 1;
            y1 = (BarStyle == 0 ? surfaceHeight - 1 : surfaceHeight - 2) - 1;
        }
        ops.append(filled(C::Shadow, x, y0, x, y1));
        ops.append(filled(C::Highlight, x + 1, y0, x + 1, y1));
    }
}

ToolTipPlace PosizioneToolTip(int left, int top, int width, int height, int screenWidth, int screenHeight)
{
    if (left + width > screenWidth)
        left = screenWidth - width;
    if (top + height > screenHeight)
        top = screenHeight - height;
    return ToolTipPlace{std::max(left, 0), std::max(top, 0)};
}

} // namespace shell
