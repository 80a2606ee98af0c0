#pragma once

#include <QColor>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/undohistory.h"
#include "platform/vb.h"

namespace platform
{

class Form;

// A colour written as in the designs, &H00BBGGRR.
inline QColor vbColor(unsigned bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// What every control has: the common properties, the focus and the events.
class Control
{
public:
    explicit Control(QWidget *self);
    virtual ~Control();
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    QWidget *widget() const { return m_self; }
    Form *parentForm() const;

    bool Enabled() const { return m_self->isEnabled(); }
    // The control's own visibility, also while its window is hidden.
    bool Visible() const { return !m_self->isHidden(); }
    // Moves the focus here; does nothing on a disabled or hidden control.
    void SetFocus();
    bool Focused() const;

    // Placement in twips within the container.
    int Left() const { return pixelsToTwips(m_self->x()); }
    int Top() const { return pixelsToTwips(m_self->y()); }
    int Width() const { return pixelsToTwips(m_self->width()); }
    int Height() const { return pixelsToTwips(m_self->height()); }
    void Move(int left, int top, int width = -1, int height = -1);
    void setLeft(int left) { Move(left, Top()); }
    void setTop(int top) { Move(Left(), top); }
    void setWidth(int width) { Move(Left(), Top(), width, Height()); }
    void setHeight(int height) { Move(Left(), Top(), Width(), height); }

    // The name the control is known by, as a screen reader says it: the caption of the label that
    // names a box, without its access-key mark.
    QString AccessibleName() const { return m_self->accessibleName(); }
    QString ToolTipText() const { return m_self->toolTip(); }
    void setToolTipText(const QString &text) { m_self->setToolTip(text); }
    void setBackColor(unsigned bgr);
    void setForeColor(unsigned bgr);
    void setFontBold(bool bold);
    void setFontSize(double points);
    void setFontName(const QString &family);
    // The pointer shown over the control: a picture of the program's own, with its hot spot in pixels.
    void setMouseIcon(const QPixmap &icon, QPoint hotSpot);
    // The control's name on the accessibility bus where no one label names it, as in a grid whose
    // boxes are named by a row caption and a column heading; a box named so takes no label.
    void setAccessibleCaption(const QString &name);

    QString Tag;

    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void(int &KeyCode, int Shift)> onKeyDown;
    std::function<void(int &KeyAscii)> onKeyPress;
    std::function<void(int &KeyCode, int Shift)> onKeyUp;
    // Text that comes in whole, otherwise than by a key (a paste, the middle button, a drop, an input
    // method): a handler that takes it in itself returns true, and nothing of it is typed; otherwise
    // its characters are typed one after another, as typeText says.
    std::function<bool(const QString &text)> onPaste;
    // Button and Shift as the constants of vb.h; X and Y in twips (a picture box: its scale).
    std::function<void(int Button, int Shift, float X, float Y)> onMouseDown;
    std::function<void(int Button, int Shift, float X, float Y)> onMouseMove;
    std::function<void(int Button, int Shift, float X, float Y)> onMouseUp;
    // Validate, as on the old desktop: runs when the focus is about to move from this control to
    // another of its window that causes validation, and when the window validates its controls.
    // Setting Cancel keeps the focus here: LostFocus does not run, and the control the focus was
    // going to is not pressed (neither clicked nor ticked).
    std::function<void(bool &Cancel)> onValidate;
    // Whether a focus move here validates the control being left, and a press of this control the
    // whole window. Off for the buttons that discard what the window holds.
    bool CausesValidation = true;

    // The key pipeline: KeyDown (code by reference), KeyPress (character by reference, 0 swallows),
    // Enter/Esc along the window's focus order, the control's own edit, Change; KeyUp on release.
    void keyPressed(QKeyEvent *event);
    void keyReleased(QKeyEvent *event);
    // Text that comes in otherwise than by a key (a paste, the middle button, a drop, an input
    // method): its characters are typed one after another, each through KeyPress, the control's own
    // edit within MaxLength and Change, so the window's entry rules hold for it as for typing. A
    // one-line box takes the text up to its first line break and beeps when more follows; refused
    // characters beep once.
    void typeText(const QString &text);
    void mouseEvent(QMouseEvent *event);
    static bool isMouseEvent(const QEvent *event);

    // Runs an event that comes from the user (a key, a click, a tick): a run-time error that no
    // handler dealt with is shown to the user instead of ending the program.
    static void fromUser(const std::function<void()> &event);
    // Runs an event raised by code: at once, errors going up to the writer.
    static void fire(const std::function<void()> &event)
    {
        if (event)
            event();
    }

    // Whether Enter and Esc move the focus (not in a multi-line box or on a button).
    bool enterMovesFocus = true;

    // The control's access key (Alt and the letter after "&" in its caption): the focus moves here
    // first, as with a click, so the box being left runs its LostFocus; then the control is pressed.
    void accessKeyPressed();
    // What the control does itself when the focus arrives, before GotFocus runs.
    virtual void focusArrived() {}

protected:
    // A key that cuts (Shift+Delete) puts the selection on the clipboard before KeyDown sees it, so
    // that it is there whatever the window then makes of the Delete. With nothing selected a cut does
    // nothing, and no handler sees it (false): a KeyDown would take it for a Delete.
    virtual bool copyBeforeCut(const QKeyEvent * /*event*/) { return true; }
    // Whether the last focus move to this control was refused by a Validate; a press of the
    // control that follows it asks once, and the answer is then forgotten.
    bool takeRefusedFocus();
    // The widget's own handling of a key: navigation, Delete, the keys of a list.
    virtual void baseKeyPress(QKeyEvent *event) = 0;
    // The widget's own handling of a key release (a button pressed with Space goes off on it).
    virtual void baseKeyRelease(QKeyEvent * /*event*/) {}
    // What a click on the control does, without the mouse; nothing for controls that take no click.
    virtual void press() {}
    // The control's own edit of a typed character; false when the control has none.
    virtual bool typeCharacter(int /*KeyAscii*/) { return false; }
    // Whether a character may enter the control at all; a refused one beeps and reaches no handler.
    virtual bool acceptsCharacter(char32_t /*c*/) const { return true; }
    // Whether a line break in text typed in stays one (a box where Enter breaks the line).
    virtual bool takesLineBreaks() const { return false; }
    // A key that types nothing but edits through the clipboard (Shift+Insert, Shift+Delete,
    // Ctrl+Insert), done by the control itself; false leaves it to the widget.
    virtual bool clipboardKey(const QKeyEvent * /*event*/) { return false; }
    // The common editing keys of a text where the control has one (cut, copy, paste and select all
    // as Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+A), done before any handler sees them; true when handled.
    virtual bool standardEditKey(QKeyEvent * /*event*/) { return false; }
    // After a key: raises Change when the key changed the text.
    virtual void afterKey() {}
    // Around text typed in whole (typeText): a control may hold back showing it until the end.
    virtual void typingStarts() {}
    virtual void typingEnds() {}
    // Around a key and around text typed in whole: whatever the control's text goes through in
    // between, the window's handlers included, is one edit for an undo to take back.
    virtual void editStarts(EditKind /*kind*/) {}
    virtual void editEnds() {}
    // Mouse coordinates in the unit the control's events use.
    virtual QPointF toScale(QPointF pixels) const;
    // Whether the widget raises Click itself (buttons, lists); others get it from the mouse.
    virtual bool raisesOwnClick() const { return false; }

private:
    QWidget *m_self;
};

// While a nested event loop runs (a modal window, a message box), the user's events in it are
// events of their own again: their errors are shown there, not carried out of the loop.
class NestedEventLoop
{
public:
    NestedEventLoop();
    ~NestedEventLoop();
    NestedEventLoop(const NestedEventLoop &) = delete;
    NestedEventLoop &operator=(const NestedEventLoop &) = delete;

private:
    int m_saved;
};

// Hooks a Qt widget's key and mouse handling into Control.
template <class W> class ControlWidget : public W, public Control
{
public:
    explicit ControlWidget(QWidget *parent) : W(parent), Control(this) { this->setMouseTracking(true); }

protected:
    void keyPressEvent(QKeyEvent *event) override { keyPressed(event); }
    void keyReleaseEvent(QKeyEvent *event) override { keyReleased(event); }
    void baseKeyPress(QKeyEvent *event) override { W::keyPressEvent(event); }
    bool event(QEvent *event) override
    {
        const bool handled = W::event(event);
        if (isMouseEvent(event))
            mouseEvent(static_cast<QMouseEvent *>(event));
        return handled;
    }
};

// An item of a window's menu: its caption and its Click.
struct MenuItem {
    explicit MenuItem(const QString &caption = QString()) : Caption(caption) {}
    QString Caption;
    bool Enabled = true;
    bool Visible = true;
    std::function<void()> onClick;
};

// A menu of a window that is shown as a pop-up menu over its controls (Form::PopupMenu).
struct Menu {
    QString Caption;
    std::vector<MenuItem *> Items;
};

} // namespace platform
