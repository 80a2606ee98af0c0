#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <array>

class QWidget;
class StatusBarWindow;

// The main frame's status bar: a bar of two parts inside a host control, each part painted by the
// program with a button-face background, one line of text and a small icon.
class CStatusBar32x
{
public:
    CStatusBar32x();
    ~CStatusBar32x();
    CStatusBar32x(const CStatusBar32x &) = delete;
    CStatusBar32x &operator=(const CStatusBar32x &) = delete;

    // The icon of part Pane (0 to 2) becomes the program's small icon number IconNum; an icon the
    // program does not have leaves the part without one.
    void SetIcon(int Pane, int IconNum);
    // Paints the part: its face, the text (shortened in the middle when too long) and its icon.
    void DrawTextPic(int Pane, const QString &strText, int IconNum);
    void Create();
    QWidget *Parent() const { return m_parentObject; }
    void setParent(QWidget *vData) { m_parentObject = vData; }

    // The window of the bar, once created, and the text last drawn in a part as it was shown.
    QWidget *window() const;
    QString shownText(int pane) const { return pane >= 0 && pane <= 2 ? m_shown[pane] : QString(); }

private:
    std::array<QPixmap, 3> m_icons;
    std::array<QString, 3> m_shown;
    QWidget *m_parentObject = nullptr;
    QPointer<StatusBarWindow> m_statBarWindow;
};
