#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>

#include "platform/forms/control.h"

namespace platform
{

// What the three kinds of button share: a caption, and a Click of their own.
template <class W> class ButtonControl : public ControlWidget<W>
{
public:
    explicit ButtonControl(QWidget *parent) : ControlWidget<W>(parent) {}
    QString Caption() const { return this->text(); }
    void setCaption(const QString &caption) { this->setText(caption); }

protected:
    bool raisesOwnClick() const override { return true; }
    void baseKeyRelease(QKeyEvent *event) override { W::keyReleaseEvent(event); }
    void press() override { this->click(); }
    // A check box or option button whose focus move a Validate refused is not ticked.
    void nextCheckState() override
    {
        if (!this->isCheckable() || !this->takeRefusedFocus())
            W::nextCheckState();
    }
    bool event(QEvent *event) override
    {
        // An access key shared by two controls only moves the focus between them, as Qt does.
        if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
            this->accessKeyPressed();
            return true;
        }
        // The desktop moves the focus before it hands the button the press: a press whose focus
        // move a Validate refused goes no further, so the button neither stays down nor goes off.
        if (event->type() == QEvent::MouseButtonPress && this->takeRefusedFocus())
            return true;
        return ControlWidget<W>::event(event);
    }
    // Set while code writes the value, whose signals are then not the user's.
    bool m_writing = false;
};

class CheckBox : public ButtonControl<QCheckBox>
{
public:
    explicit CheckBox(QWidget *parent = nullptr);
    int Value() const;
    // Raises Click when the value changes.
    void setValue(int value);
};

class OptionButton : public ButtonControl<QRadioButton>
{
public:
    explicit OptionButton(QWidget *parent = nullptr);
    bool Value() const { return isChecked(); }
    // True selects this one and raises its Click when it was not selected; the others of the
    // same container drop silently.
    void setValue(bool value);
};

class CommandButton : public ButtonControl<QPushButton>
{
public:
    explicit CommandButton(QWidget *parent = nullptr);

protected:
    void baseKeyPress(QKeyEvent *event) override;
};

class Frame : public ControlWidget<QGroupBox>
{
public:
    explicit Frame(QWidget *parent = nullptr);
    QString Caption() const { return title(); }
    void setCaption(const QString &caption) { setTitle(caption); }

protected:
    void paintEvent(QPaintEvent *event) override;
    // The frame's access key leads to the first control inside it in the keyboard order, as a
    // label's leads to its box, wherever the focus was inside the frame before.
    bool event(QEvent *event) override;
};

} // namespace platform
