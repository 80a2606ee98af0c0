#pragma once

#include <QLabel>
#include <functional>

#include "platform/forms/control.h"

namespace platform
{

class Label : public ControlWidget<QLabel>
{
public:
    explicit Label(QWidget *parent = nullptr);
    QString Caption() const { return m_caption; }
    // Raises Change on every write, even of the same caption.
    void setCaption(const QString &caption);
    // vbLeftJustify, vbRightJustify or vbCenter.
    void setAlignment(int alignment);
    // vbTransparent or vbOpaque.
    void setBackStyle(int style);
    // vbBSNone or vbFixedSingle.
    void setBorderStyle(int style);
    void setAutoSize(bool autoSize);
    // The box this label names: its caption, without the access key's "&", is the box's name on the
    // accessibility bus, also after the caption changes; the access key moves the focus to the box.
    void setBuddy(QWidget *box);

    std::function<void()> onChange;

private:
    QString m_caption;
    bool m_autoSize = false;
};

// Gives each text, combo and list box of a window whose own code named no label for it the label
// that stands before it: the nearest control on its left on the same row, or else the only one just
// above it, when that is a label naming no other box. A box left without a label inside a frame takes
// the frame's caption as its name.
// A list left without any label, alone in its window, speaks the window's title.
void pairLabelsWithBoxes(QWidget &window);
// Gives the lists that speak their window's title the window's new title: a picker's caption, set
// after it loads, is what its list speaks.
void followTitle(QWidget &window);

} // namespace platform
