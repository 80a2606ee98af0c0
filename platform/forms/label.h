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

} // namespace platform
