#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include "shell/coolbar_model.h"
#include "shell/forms/coolbar_colours.h"

namespace platform
{
class Form;
class PictureBox;
class Timer;
} // namespace platform

// The self-drawn button bar. It owns no window: the host gives it a picture box to paint on, the
// picture box holding the image strip, two hidden work boxes and a timer, and forwards the surface's
// mouse, key, resize and timer events. The host learns the clicked button from MouseUpEvent.
class clsCoolbar
{
public:
    clsCoolbar();
    ~clsCoolbar();
    clsCoolbar(const clsCoolbar &) = delete;
    clsCoolbar &operator=(const clsCoolbar &) = delete;

    QString Version() const { return QStringLiteral("1.0"); }
    void setUseSystemColours(bool bUseSystemColours);
    void setShowHandle(bool bShowHandle);
    bool ShowHandle() const { return m_model.ShowHandle(); }
    void TimerEvent();
    void ResizeEvent() { Refresh(); }
    int MouseUpEvent(int Button, int Shift, float x, float y);
    int ClickEvent();
    void KeyDownEvent();
    void KeyUpEvent();
    int MouseMoveEvent(int Button, int Shift, float x, float y);
    int MouseDownEvent(int Button, int Shift, float x, float y);
    void Create(platform::Form &Frm, platform::PictureBox &pic, platform::PictureBox &picMaster,
                platform::PictureBox &picBMP, platform::PictureBox &picScratch, platform::Timer &tmr);
    void Refresh();
    void AddButton(const QString &sCaption, const QString &sToolTipText);
    void AddBar(int iButtonToPrecede);
    void setShowText(bool fShow);
    bool ShowText() const { return m_model.ShowText(); }
    void setSeparatorStyle(int iStyle);
    int SeparatorStyle() const { return m_model.SeparatorStyle(); }
    void EnableButton(int iButtonNo, bool bEnabled);
    void setBarStyle(int iStyle);
    int BarStyle() const { return m_model.BarStyle(); }
    void setShowToolTips(bool fShowTips);
    bool ShowToolTips() const { return m_model.ShowToolTips; }
    void RaisedOffset(int iXOffset, int iYOffset) { m_model.RaisedOffset(iXOffset, iYOffset); }
    void LoweredOffset(int iXOffset, int iYOffset) { m_model.LoweredOffset(iXOffset, iYOffset); }
    void SetBitmapSize(int iWidth, int iHeight) { m_model.SetBitmapSize(iWidth, iHeight); }
    void SetBigButtonSize(int iWidth, int iHeight) { m_model.SetBigButtonSize(iWidth, iHeight); }
    void SetSmallButtonSize(int iWidth, int iHeight) { m_model.SetSmallButtonSize(iWidth, iHeight); }

    // What the bar shows, for the frame and its tests.
    const shell::CoolbarModel &model() const { return m_model; }
    bool toolTipVisible() const { return m_toolTipVisible; }

private:
    int DrawBar(int Button, double X, double Y);
    void paint(const QVector<shell::CoolbarPaintOp> &ops);
    void ApplyColours();
    CoolbarColours systemColours() const;
    void ShowToolTip();
    void HideToolTip();
    void resetMove();

    shell::CoolbarModel m_model;
    platform::Form *m_hostForm = nullptr;
    platform::PictureBox *m_barPicture = nullptr;
    platform::PictureBox *m_masterStrip = nullptr;
    platform::PictureBox *m_workStrip = nullptr;
    platform::PictureBox *m_scratchPicture = nullptr;
    platform::Timer *m_coolTimer = nullptr;
    QImage m_workImage; // the recoloured strip the buttons are copied from
    bool m_created = false;
    bool m_useSystemColours = true;
    CoolbarColours m_colours;
    bool m_toolTipVisible = false;
};

// The font of the captions, pinned so that the twelve buttons of the main frame keep their width
// whatever the desktop's default font.
QFont CoolbarCaptionFont();
