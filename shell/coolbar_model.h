#pragma once

#include <QString>
#include <QVector>
#include <cstdint>

namespace shell
{

// The button bar without its surface: layout, hit test, what a paint draws and the state the
// paints share. The window class clsCoolbar owns one and turns its drawing list into pixels, so
// everything that decides where and what is drawn can be checked without painting.

// Rounds to the nearest integer, halves to the even neighbour (17.5 -> 18, 16.5 -> 16).
int arrotondaPari(double value);

enum class CoolbarColour { Highlight, Shadow, Face, Text };

// One drawing step on the bar surface, in surface pixels.
struct CoolbarPaintOp {
    enum Kind {
        FillSurface, // the whole surface in the colour
        Outline,     // one-pixel rectangle (x1, y1)-(x2, y2), both corners included
        FilledRect,  // filled rectangle (x1, y1)-(x2, y2), edges included
        Image,       // strip image (srcX, srcY, width x height) copied to (x1, y1)
        Caption,     // caption of button `button`, its text cell's top-left corner at (x1, y1)
    };
    Kind kind;
    CoolbarColour colour = CoolbarColour::Face;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int srcX = 0, srcY = 0, width = 0, height = 0;
    int button = 0;

    bool operator==(const CoolbarPaintOp &) const = default;
};

// What a call of DrawBar decided.
struct CoolbarDraw {
    bool paint = false; // something is to be drawn
    bool full = false;  // background, border and gripper too
    int hit = 0;        // button under the point, enabled or not
    int result = 0;     // hit when enabled, else 0
};

class CoolbarModel
{
public:
    CoolbarModel();

    // Appends a button; the caption's size on the surface may grow the big button size.
    void AddButton(const QString &sCaption, const QString &sToolTipText, int captionWidth, int captionHeight);
    void AddBar(int iButtonToPrecede);
    void CalcButtonPositions();
    void SetBitmapSize(int iWidth, int iHeight);
    void SetBigButtonSize(int iWidth, int iHeight);
    void SetSmallButtonSize(int iWidth, int iHeight);
    void RaisedOffset(int iXOffset, int iYOffset);
    void LoweredOffset(int iXOffset, int iYOffset);
    // Ignores numbers outside 1 to buttonCount(); the caller repaints in every case.
    void EnableButton(int iButtonNo, bool bEnabled);

    void setShowText(bool fShow);
    bool ShowText() const { return m_showText; }
    void setShowHandle(bool bShowHandle);
    bool ShowHandle() const { return m_showHandle; }
    void setSeparatorStyle(int iStyle);
    int SeparatorStyle() const { return m_separatorStyle; }
    void setBarStyle(int iStyle);
    int BarStyle() const { return m_barStyle; }

    int buttonCount() const { return m_buttonCount; }
    int buttonLeft(int i) const { return m_buttonLeft[i]; }
    bool buttonEnabled(int i) const { return m_buttonEnabled[i]; }
    QString caption(int i) const { return m_captions[i]; }
    QString toolTip(int i) const { return m_toolTips[i]; }
    int buttonWidth() const { return m_showText ? m_bigButtonWidth : m_smallButtonWidth; }
    int buttonHeight() const { return m_showText ? m_bigButtonHeight : m_smallButtonHeight; }
    // 2 x the top margin + the button height: the surface is one pixel higher.
    int barHeight() const { return 2 * m_topMargin + buttonHeight(); }
    int bitmapWidth() const { return m_bitmapWidth; }
    int bitmapHeight() const { return m_bitmapHeight; }

    // The highest-numbered button whose rectangle holds the point (edges included), else 0.
    int HitTest(double x, double y, int surfaceWidth) const;

    // The decision half of DrawBar: hit test, tool-tip text, and whether a partial paint is needed
    // (a paint with Button, X and Y all 0 is a full repaint).
    CoolbarDraw DrawBar(int button, double x, double y, int surfaceWidth);

    // The drawing half of DrawBar, in painting order.
    QVector<CoolbarPaintOp> PaintPlan(const CoolbarDraw &draw, int button, int surfaceWidth,
                                      int surfaceHeight) const;

    QString ToolTipText; // tool tip of the button last found under the pointer
    int LastHit = 0;     // button and mouse button of the previous partial paint
    int LastButton = 0;
    double LastX = 0; // pointer position of the previous processed move
    double LastY = 0;
    bool ShowToolTips = true;
    int ToolTipDelay = 1;   // in units of 500 ms
    int ToolTipOffsetX = 0; // from the cursor to the tool tip's top-left corner
    int ToolTipOffsetY = 20;

private:
    void paintButtons(QVector<CoolbarPaintOp> &ops, int hit, int button) const;
    void paintSeparators(QVector<CoolbarPaintOp> &ops, int surfaceHeight) const;

    int m_buttonCount = 0;
    QVector<QString> m_captions{QString()};
    QVector<QString> m_toolTips{QString()};
    QVector<bool> m_buttonEnabled{false};
    QVector<int> m_buttonLeft{0};
    QVector<int> m_captionWidths{0};
    QVector<int> m_barBefore; // button that separator j precedes, j from 0
    int m_barWidth = 6;
    int m_separatorStyle = 0;
    int m_leftMargin = 6;
    int m_topMargin = 4;
    bool m_showHandle = true;
    int m_handleWidth = 6;
    bool m_showText = false;
    int m_bigButtonWidth = 60;
    int m_bigButtonHeight = 40;
    int m_smallButtonWidth = 28;
    int m_smallButtonHeight = 28;
    int m_barStyle = 1;
    int m_raisedOffsetX = 0;
    int m_raisedOffsetY = 0;
    int m_loweredOffsetX = 1;
    int m_loweredOffsetY = 1;
    int m_bitmapWidth = 20;
    int m_bitmapHeight = 20;
    int m_bitmapTop = 4;
    int m_textGap = 2;
};

// Where the tool-tip window goes: its left and top edges moved so that a window of the given size
// lies on a screen of the given size, never at a negative coordinate.
struct ToolTipPlace {
    int left;
    int top;
};
ToolTipPlace PosizioneToolTip(int left, int top, int width, int height, int screenWidth, int screenHeight);

} // namespace shell
