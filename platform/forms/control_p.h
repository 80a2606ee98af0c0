#pragma once

// What the control files share among themselves; nothing outside platform/forms includes it.

#include <QAccessible>
#include <QDragLeaveEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

#include "platform/desktop.h"
#include "platform/forms/textbox.h"

#include <set>

namespace platform
{

// The horizontal alignment of a text box or label.
inline Qt::Alignment horizontalAlignment(int alignment)
{
    switch (alignment) {
    case vbRightJustify:
        return Qt::AlignRight;
    case vbCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// The frame of a label or image with that border style.
inline int frameOfBorder(int style)
{
    return style == vbFixedSingle ? QFrame::Box | QFrame::Plain : QFrame::NoFrame;
}

// Installs a factory of accessible interfaces, once: the control that it serves calls it when made,
// before anything asks for that control's interface.
inline void installAccessibleFactory(QAccessible::InterfaceFactory factory)
{
    static std::set<QAccessible::InterfaceFactory> installed;
    if (installed.insert(factory).second)
        QAccessible::installFactory(factory);
}

// Defined in label.cpp. A caption as a screen reader speaks it: an access key's "&" dropped, "&&"
// standing for "&".
QString withoutAccessKey(const QString &caption);
// Names a box on the accessibility bus: the box and the widget inside it that takes the focus, which
// is the one a screen reader announces.
void nameBox(QWidget *box, const QString &name);

// Defined in textbox.cpp; the line editor below, which a combo box's edit part is too, uses them.
void showSelection(QWidget *editor, bool shown);
void editMenu(Control &owner, TextEditing &editing);

// A drag that a text editor of the program starts runs an event loop of its own inside the
// editor's mouse-move or timer handler, and a drop onto another box of the program arrives inside
// that loop, which holds the mouse and the keys until the drop has returned. Such a drop is only
// taken there, and its text is typed in once the drag is over, so that nothing the typing runs
// (GotFocus, Change, a message) happens inside the drag. A drop from another program comes in
// through the ordinary loop and is typed in at once.
class DragSource
{
public:
    DragSource() { ++s_depth; }
    ~DragSource();
    DragSource(const DragSource &) = delete;
    DragSource &operator=(const DragSource &) = delete;

    // The drop of text onto the editor of a box, typed in now or after the drag; a one-line box
    // takes the focus first, as with a click.
    static void drop(QWidget *editor, Control &owner, const QString &text, bool focus);

private:
    static int s_depth;
    static std::vector<std::function<void()>> s_drops;
};

// The editors inside a text box: they hand their keys to the box's pipeline and keep the caret
// and selection as the original desktop did when the focus comes and goes.
class LineEditor : public QLineEdit
{
public:
    // `owner` gets the editor's keys and mouse; `textOwner` the text that comes in otherwise (an
    // editable combo box takes its keys itself, and the text through its editor).
    LineEditor(QWidget *parent, Control *owner, Control *textOwner = nullptr)
        : QLineEdit(parent), m_owner(owner), m_textOwner(textOwner ? textOwner : owner)
    {
        showSelection(this, false);
    }
    void baseKey(QKeyEvent *event) { QLineEdit::keyPressEvent(event); }
    // Whether the focus last came by a click, which places the caret where it lands unless the box's
    // own focus rule selected something.
    bool focusByMouse() const { return m_focusByMouse; }
    // The focus has come to a box that holds one number (TextBox::firstClickKeepsSelection) as a move
    // between controls, and its focus rule has run or is about to: when it came by the keyboard or by
    // code (the box's window opening, a message sending the user back), the first click keeps the
    // whole text selected, as a click that gives the focus does, so that the number typed next
    // replaces the old one instead of going in at the spot clicked; the next click places the caret.
    // A key pressed before it gives the click its usual meaning again.
    void armFirstClick() { m_firstClick = !m_focusByMouse; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        m_firstClick = false;
        if (m_owner)
            m_owner->keyPressed(event);
        else
            QLineEdit::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        if (m_owner)
            m_owner->keyReleased(event);
        else
            QLineEdit::keyReleaseEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        // No select-all of its own when tabbed into: the windows decide that.
        QFocusEvent plain(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&plain);
        showSelection(this, true);
        m_focusByMouse = event->reason() == Qt::MouseFocusReason;
        // A selection kept from the last visit is not the box's to show on a click: only what its
        // focus rule selects now survives the press (mousePressEvent).
        if (m_focusByMouse) {
            deselect();
            // The press that gave the focus comes right after, in the same delivery; a click that
            // gave the focus elsewhere in the box (a combo box's arrow) leaves no mark for later.
            m_clickGaveFocus = true;
            QTimer::singleShot(0, this, [this] { m_clickGaveFocus = false; });
        }
    }
    // The press that gave the focus would put the caret where it lands and undo the whole-text
    // selection the box made on getting the focus: a box reached by a click selects as one reached
    // by Tab does, so what is typed replaces its text. So does the first click into a number box
    // reached by the keyboard with its whole text selected (armFirstClick). A drag still selects
    // what it covers, and a later click inside the box places the caret.
    void mousePressEvent(QMouseEvent *event) override
    {
        const bool left = event->button() == Qt::LeftButton;
        const bool gaveFocus = std::exchange(m_clickGaveFocus, false) && left;
        const bool first = left && std::exchange(m_firstClick, false);
        const bool whole = hasSelectedText() && selectionLength() == text().size();
        if (auto *editing = dynamic_cast<TextEditing *>(m_textOwner))
            editing->endTypingRun();
        m_focusSelection = (gaveFocus && hasSelectedText()) || (first && whole)
                               ? std::pair(selectionStart(), selectionLength())
                               : std::pair(0, 0);
        QLineEdit::mousePressEvent(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QFocusEvent keep(event->type(), Qt::ActiveWindowFocusReason);
        QLineEdit::focusOutEvent(&keep);
        showSelection(this, false);
    }
    // Text that arrives by the mouse or an input method is typed in through the owner's keys.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!m_textOwner || event->button() != Qt::MiddleButton) {
            QLineEdit::mouseReleaseEvent(event);
            const auto [start, length] = std::exchange(m_focusSelection, {0, 0});
            if (event->button() == Qt::LeftButton && length > 0 && hasFocus() && !hasSelectedText())
                setSelection(start, length);
            return;
        }
        if (!isReadOnly())
            m_textOwner->typeText(desktop().selectionText());
    }
    void dropEvent(QDropEvent *event) override
    {
        if (!m_textOwner || isReadOnly() || !event->mimeData()->hasText()) {
            QLineEdit::dropEvent(event);
            return;
        }
        QDragLeaveEvent leave; // takes away the drop caret
        QLineEdit::dragLeaveEvent(&leave);
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        event->setDropAction(Qt::CopyAction);
        event->accept();
        DragSource::drop(this, *m_textOwner, event->mimeData()->text(), true);
    }
    // Where the editor starts a drag of its selected text.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        DragSource source;
        QLineEdit::mouseMoveEvent(event);
    }
    void timerEvent(QTimerEvent *event) override
    {
        DragSource source;
        QLineEdit::timerEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        auto *editing = dynamic_cast<TextEditing *>(m_textOwner);
        if (!editing) {
            QLineEdit::contextMenuEvent(event);
            return;
        }
        Control::fromUser([&] { editMenu(*m_textOwner, *editing); });
    }
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        if (!m_textOwner || event->commitString().isEmpty()) {
            QLineEdit::inputMethodEvent(event);
            return;
        }
        const QString committed = event->commitString();
        QInputMethodEvent preedit(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&preedit);
        m_textOwner->typeText(committed);
    }
    bool event(QEvent *event) override
    {
        // Decided before the event runs: a deferred delete (a combo box made a plain list) frees this
        // editor inside it.
        Control *const mouseTo = m_owner && Control::isMouseEvent(event) ? m_owner : nullptr;
        const bool handled = QLineEdit::event(event);
        if (mouseTo)
            mouseTo->mouseEvent(static_cast<QMouseEvent *>(event));
        return handled;
    }

private:
    Control *m_owner;
    Control *m_textOwner;
    bool m_focusByMouse = false;
    bool m_clickGaveFocus = false;
    bool m_firstClick = false; // the focus came by the keyboard and no click or key has come since
    std::pair<int, int> m_focusSelection{0, 0}; // start and length
};

// A multi-line box counts a line break as CR LF, two characters, as the windows expect.
class PlainEditor : public QPlainTextEdit
{
public:
    PlainEditor(QWidget *parent, Control *owner) : QPlainTextEdit(parent), m_owner(owner)
    {
        setTabChangesFocus(true);
        showSelection(this, false);
    }
    void baseKey(QKeyEvent *event) { QPlainTextEdit::keyPressEvent(event); }

    static int toQt(const QString &text, int position)
    {
        int qt = 0;
        for (int i = 0; i < position && i < text.size(); ++i, ++qt) {
            if (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        }
        return qt;
    }
    static int fromQt(const QString &plain, int position)
    {
        return position + int(plain.left(position).count(QLatin1Char('\n')));
    }

protected:
    void keyPressEvent(QKeyEvent *event) override { m_owner->keyPressed(event); }
    void keyReleaseEvent(QKeyEvent *event) override { m_owner->keyReleased(event); }
    // Text that arrives by the mouse or an input method is typed in through the owner's keys: the
    // middle button's from the desktop's selection, a drop's from what is dropped.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const bool middle = event->button() == Qt::MiddleButton;
        m_middleRelease = middle;
        QPlainTextEdit::mouseReleaseEvent(event);
        m_middleRelease = false;
        if (middle && !isReadOnly())
            m_owner->typeText(desktop().selectionText());
    }
    void insertFromMimeData(const QMimeData *source) override
    {
        if (!m_middleRelease && source->hasText())
            DragSource::drop(this, *m_owner, source->text(), false);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        dynamic_cast<TextEditing *>(m_owner)->endTypingRun();
        QPlainTextEdit::mousePressEvent(event);
    }
    // Where the editor starts a drag of its selected text.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        DragSource source;
        QPlainTextEdit::mouseMoveEvent(event);
        // The drag's own loop takes the release that ends it, and the editor would go on as if the
        // button were still down: its scrolling timer, which a drag that leaves it at once starts,
        // would move the mouse for it with the button held and start the same drag over and over,
        // holding the program. The press ends here, as it has for the user.
        if ((event->buttons() & Qt::LeftButton) && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
            QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->scenePosition(),
                                event->globalPosition(), Qt::LeftButton, Qt::NoButton, event->modifiers());
            QPlainTextEdit::mouseReleaseEvent(&release);
        }
    }
    void contextMenuEvent(QContextMenuEvent * /*event*/) override
    {
        Control::fromUser([&] { editMenu(*m_owner, *dynamic_cast<TextEditing *>(m_owner)); });
    }
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        const QString committed = event->commitString();
        QInputMethodEvent preedit(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(committed.isEmpty() ? event : &preedit);
        if (!committed.isEmpty())
            m_owner->typeText(committed);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QPlainTextEdit::focusInEvent(event);
        showSelection(this, true);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QFocusEvent keep(event->type(), Qt::ActiveWindowFocusReason);
        QPlainTextEdit::focusOutEvent(&keep);
        showSelection(this, false);
    }

private:
    Control *m_owner;
    bool m_middleRelease = false;
};

} // namespace platform
