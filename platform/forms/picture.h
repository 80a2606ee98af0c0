#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <functional>

#include "platform/forms/control.h"

namespace platform
{

class PictureBox : public ControlWidget<QWidget>
{
public:
    explicit PictureBox(QWidget *parent = nullptr);

    enum Align { AlignNone = 0, AlignTop = 1, AlignBottom = 2 };
    // A picture box aligned to the top or bottom of a main frame fills its width there.
    int AlignMode() const { return m_align; }
    void setAlign(int align);

    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    // vbBSNone or vbFixedSingle.
    void setBorderStyle(int style);
    // vbTwips (the default) or vbPixels: the unit of the mouse events and of ScaleWidth/ScaleHeight.
    int ScaleMode() const { return m_scaleMode; }
    void setScaleMode(int mode) { m_scaleMode = mode; }
    double ScaleWidth() const;
    double ScaleHeight() const;

    // What is drawn on the box stays on it (a persistent image the size of the box).
    QImage &canvas();
    void Cls();
    void Refresh() { update(); }

    std::function<void()> onResize;
    std::function<void()> onPaint;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QPointF toScale(QPointF pixels) const override;

private:
    QPixmap m_picture;
    QImage m_canvas;
    int m_align = AlignNone;
    int m_scaleMode = vbTwips;
    int m_border = vbBSNone;
};

class Image : public ControlWidget<QLabel>
{
public:
    explicit Image(QWidget *parent = nullptr);
    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool stretch);
    void setBorderStyle(int style);

    // An image the user presses like a button: Tab reaches it and shows the focus on it; Space (down,
    // then up) and Enter press it as the left button would in its middle (MouseDown, MouseUp, Click);
    // the accessibility bus shows it as a button named by its tool tip, which it can press.
    void setPressable(bool pressable);
    bool Pressable() const { return m_pressable; }

protected:
    void press() override;
    void baseKeyPress(QKeyEvent *event) override;
    void baseKeyRelease(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showPicture();
    void buttonDown();
    void buttonUp();
    QPixmap m_picture;
    bool m_stretch = false;
    bool m_pressable = false;
    bool m_spaceDown = false;
};

// A line between two points of its container, in twips.
class Line : public QWidget
{
public:
    explicit Line(QWidget *parent = nullptr);
    void setLine(int x1, int y1, int x2, int y2);
    int X1() const { return m_x1; }
    int Y1() const { return m_y1; }
    int X2() const { return m_x2; }
    int Y2() const { return m_y2; }
    void setBorderColor(unsigned bgr);
    void setBorderWidth(int pixels);
    bool Visible() const { return !isHidden(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void place();
    int m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    QColor m_color = Qt::black;
    int m_width = 1;
};

} // namespace platform
