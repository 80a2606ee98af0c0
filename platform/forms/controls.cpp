/*
 * Implements the program's form controls on top of Qt widgets: each Control wraps a widget
 * (m_self) and turns Qt's key, mouse, focus and change notifications into the program's events
 * (KeyDown, KeyPress, Change, Click, GotFocus and the rest) through fromUser, which shows a
 * runtime error raised by a handler in a message box. A key takes one path through keyPressed:
 * KeyDown, then the character check and KeyPress, then typeCharacter or the widget's own handling,
 * then afterKey. Text boxes and editable combo boxes share TextEditing, which edits through the
 * editorText and editor-selection hooks and raises Change only when checkChanged sees a text it
 * has not seen before. List and combo boxes share ListItems, which wraps each change of its items
 * in before and after hooks. A file-wide focus tracker keeps s_focused and raises LostFocus before
 * GotFocus, and the m_writing and m_syncing flags set around changes made by code keep Qt's own
 * signals from being taken for the user's.
 */
#include "platform/forms/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <algorithm>

#include "platform/desktop.h"
#include "platform/forms/form.h"
#include "platform/forms/look.h"
#include "platform/forms/tabstops.h"
#include "platform/textfile.h"

namespace platform
{

namespace
{

// The control that last got the focus as the program's events see it; focusMoved compares against
// it, so the focus moving between widgets of one control (a box and its editor) raises nothing.
// ~Control clears it.
Control *s_focused = nullptr;
// How many fromUser calls are running. Above zero, an error in an event goes up to the outer call
// instead of opening its own message box; NestedEventLoop saves it and sets it to zero for the
// length of a nested loop.
int s_userDepth = 0;

// The horizontal alignment of a text box or label.
Qt::Alignment horizontalAlignment(int alignment)
{
    // vbRightJustify and vbCenter have their own cases; any other value falls back to left
    // alignment.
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
int frameOfBorder(int style)
{
    // vbFixedSingle gives a plain one-pixel box; any other style gives no frame at all.
    return style == vbFixedSingle ? QFrame::Box | QFrame::Plain : QFrame::NoFrame;
}

// Walks up from the widget through its parents to the first Control, so the editor inside a
// TextBox maps to the TextBox. The walk stops at a Form: a widget on a form but outside any
// control, or a null widget, gives nullptr.
Control *controlFor(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *control = dynamic_cast<Control *>(w))
            return control;
        if (dynamic_cast<Form *>(w))
            return nullptr;
    }
    return nullptr;
}

// Runs for each application focus change, through the connection trackFocus makes; `now` is null
// when the focus leaves the application.
void focusMoved(QWidget *now)
{
    // Wherever the focus goes, by key or by mouse, the control that has it shows it (a focus frame
    // on buttons, check boxes and option buttons), as on the old desktop.
    if (now)
        now->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    // A widget with no control above it (a message box, a bare form) gives nullptr and the move is
    // ignored, which leaves s_focused as it was for the next real move.
    Control *next = controlFor(now);
    // Focus going to a message box or another program is not a move between controls.
    if (!next || next == s_focused)
        return;
    // s_focused is updated before any handler runs, so a LostFocus handler that calls SetFocus
    // elsewhere re-enters focusMoved and overwrites it; the check that follows sees that.
    Control *previous = s_focused;
    s_focused = next;
    // Both events run in one fromUser, so an error in LostFocus stops GotFocus and is reported
    // once.
    Control::fromUser([&] {
        if (previous && previous->onLostFocus)
            previous->onLostFocus();
        // A LostFocus handler that sends the focus elsewhere (back to a box it refused) wins.
        if (s_focused != next)
            return;
        // A box with selectAllOnFocus gets its whole text selected before GotFocus runs, so
        // GotFocus can still change the selection.
        if (auto *box = dynamic_cast<TextBox *>(next); box && box->selectAllOnFocus) {
            box->setSelStart(0);
            box->setSelLength(box->Text().size());
        }
        // A list-only combo box has no edit part, so there is nothing to select.
        if (auto *combo = dynamic_cast<ComboBox *>(next);
            combo && combo->selectAllOnFocus && !combo->DropDownList()) {
            combo->setSelStart(0);
            combo->setSelLength(combo->Text().size());
        }
        // GotFocus is raised only when no LostFocus handler has moved the focus again.
        if (next->onGotFocus)
            next->onGotFocus();
    });
}

// Connects once. qApp is null before the application object exists; in that case nothing is
// connected and the next Control made tries again.
void trackFocus()
{
    static bool connected = false;
    if (!connected && qApp) {
        QObject::connect(qApp, &QApplication::focusChanged, qApp,
                         [](QWidget *, QWidget *now) { focusMoved(now); });
        connected = true;
    }
}

// Example: Shift and Ctrl held give vbShiftMask | vbCtrlMask; modifiers other than these three are
// dropped.
int shiftOf(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? vbShiftMask : 0) |
           (modifiers & Qt::ControlModifier ? vbCtrlMask : 0) | (modifiers & Qt::AltModifier ? vbAltMask : 0);
}

// The KeyCode that KeyDown and KeyUp receive; 0 means that no such event is raised for the key.
int keyCodeOf(const QKeyEvent *event)
{
    const int key = event->key();
    // Qt's values for the letters and digits are their upper-case character codes, so they pass
    // through unchanged.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // Function keys are consecutive on both sides: F5 gives vbKeyF1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return vbKeyF1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Key_Backtab and is reported as Tab; the Shift shows in the shift mask.
    case Qt::Key_Backtab:
        return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Shift:
        return vbKeyShift;
    case Qt::Key_Control:
        return vbKeyControl;
    case Qt::Key_Alt:
        return vbKeyMenu;
    case Qt::Key_Escape:
        return vbKeyEscape;
    case Qt::Key_Space:
        return vbKeySpace;
    case Qt::Key_PageUp:
        return vbKeyPageUp;
    case Qt::Key_PageDown:
        return vbKeyPageDown;
    case Qt::Key_End:
        return vbKeyEnd;
    case Qt::Key_Home:
        return vbKeyHome;
    case Qt::Key_Left:
        return vbKeyLeft;
    case Qt::Key_Up:
        return vbKeyUp;
    case Qt::Key_Right:
        return vbKeyRight;
    case Qt::Key_Down:
        return vbKeyDown;
    case Qt::Key_Insert:
        return vbKeyInsert;
    case Qt::Key_Delete:
        return vbKeyDelete;
    case Qt::Key_Menu:
        return vbKeyApps;
    case Qt::Key_Comma:
        // Comma, minus and period get fixed codes of their own.
        return 188;
    case Qt::Key_Minus:
        return 189;
    case Qt::Key_Period:
        return 190;
    default:
        // Any other key below 128 gives the upper-case form of its character; a key at 128 or
        // above with no case here gives 0.
        return key < 128 ? QChar(key).toUpper().unicode() : 0;
    }
}

// The character a key types, as KeyPress receives it; 0 for keys that type none.
int keyAsciiOf(const QKeyEvent *event)
{
    // Keys that type a control character, or deliberately none, are settled first, before the
    // modifiers are looked at.
    switch (event->key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ctrl+Enter types 10 and plain Enter types 13; editCharacter treats both as a line break.
        return event->modifiers() & Qt::ControlModifier ? 10 : 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0;
    default:
        break;
    }
    // Ctrl with a letter gives 1 to 26: Ctrl+C gives 3, Ctrl+X 24 and Ctrl+V 22, the codes
    // editCharacter handles as copy, cut and paste.
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return event->key() - Qt::Key_A + 1;
    // Alt and a key is an access key or nothing: it types no character.
    if (event->modifiers() & Qt::AltModifier)
        return 0;
    const QString text = event->text();
    // A key with no text, or one whose text is the character 127, types nothing.
    if (text.isEmpty() || text.at(0).unicode() == 127)
        return 0;
    return text.at(0).unicode();
}

// Only the left, right and middle buttons are mapped; any other button adds nothing to the mask.
int mouseButtonsOf(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? vbLeftButton : 0) | (buttons & Qt::RightButton ? vbRightButton : 0) |
           (buttons & Qt::MiddleButton ? vbMiddleButton : 0);
}

} // namespace

// ---- Control -------------------------------------------------------------------------------------

Control::Control(QWidget *self) : m_self(self)
{
    // Each control made asks for focus tracking, so the tracker is in place once any control
    // exists and an application object is there.
    trackFocus();
}

Control::~Control()
{
    // The tracker must not compare against, or raise LostFocus on, a control that no longer
    // exists.
    if (s_focused == this)
        s_focused = nullptr;
}

// Starts at the parent, so a form's own widget is never its own parent form; nullptr when no Form
// lies above.
Form *Control::parentForm() const
{
    for (QWidget *w = m_self->parentWidget(); w; w = w->parentWidget()) {
        if (auto *form = dynamic_cast<Form *>(w))
            return form;
    }
    return nullptr;
}

void Control::SetFocus()
{
    // A disabled, hidden, or not yet visible control is skipped silently, with no error.
    if (!m_self->isEnabled() || m_self->isHidden() || !m_self->isVisibleTo(m_self->window()))
        return;
    // On an MDI child form, the child window is made active before its control takes the focus.
    if (Form *form = parentForm(); form && form->subWindow() && form->subWindow()->mdiArea())
        form->subWindow()->mdiArea()->setActiveSubWindow(form->subWindow());
    QWidget *window = m_self->window();
    // The window is activated first: setting the focus in an inactive window does not move the
    // application's focus.
    if (window->isVisible() && !window->isActiveWindow()) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    // OtherFocusReason lets the line editor know the focus did not come by a click.
    m_self->setFocus(Qt::OtherFocusReason);
}

// Goes through controlFor, so a box whose inner editor has the focus counts as focused.
bool Control::Focused() const
{
    return controlFor(QApplication::focusWidget()) == this;
}

// Arguments are in twips; a negative width or height keeps the current one. Example: Move(0, 0,
// -1, 300) keeps the width and sets the height to twipsToPixels(300).
void Control::Move(int left, int top, int width, int height)
{
    // Controls marked with the platformDocked property ignore the position and width; a negative
    // height leaves them untouched.
    if (m_self->property("platformDocked").toBool()) {
        // A bar docked in the main frame spans its width; only its height is its own.
        if (height >= 0)
            m_self->setFixedHeight(twipsToPixels(height));
        return;
    }
    m_self->setGeometry(twipsToPixels(left), twipsToPixels(top),
                        width < 0 ? m_self->width() : twipsToPixels(width),
                        height < 0 ? m_self->height() : twipsToPixels(height));
}

// One colour goes to the window, base and button roles, so plain widgets, editors and buttons all
// take it. Auto-fill is needed for a plain widget to paint its background.
void Control::setBackColor(unsigned bgr)
{
    QPalette palette = m_self->palette();
    palette.setColor(QPalette::Window, vbColor(bgr));
    palette.setColor(QPalette::Base, vbColor(bgr));
    palette.setColor(QPalette::Button, vbColor(bgr));
    m_self->setPalette(palette);
    m_self->setAutoFillBackground(true);
}

// The matching text roles of the same three kinds of widget take the colour.
void Control::setForeColor(unsigned bgr)
{
    QPalette palette = m_self->palette();
    palette.setColor(QPalette::WindowText, vbColor(bgr));
    palette.setColor(QPalette::Text, vbColor(bgr));
    palette.setColor(QPalette::ButtonText, vbColor(bgr));
    m_self->setPalette(palette);
}

// The widget's font is copied, changed and set back; the same pattern follows for the size and the
// family.
void Control::setFontBold(bool bold)
{
    QFont font = m_self->font();
    font.setBold(bold);
    m_self->setFont(font);
}

void Control::setFontSize(double points)
{
    QFont font = m_self->font();
    font.setPointSizeF(points);
    m_self->setFont(font);
}

void Control::setFontName(const QString &family)
{
    // The old desktop's names stand for the families the program carries, so that neither the look
    // nor the fit depends on what else the machine holds.
    QFont font = m_self->font();
    // The name given is mapped by carriedFamily before it reaches the font.
    font.setFamily(carriedFamily(family));
    m_self->setFont(font);
}

void Control::setMouseIcon(const QPixmap &icon, QPoint hotSpot)
{
    // The hot spot is in the icon's own pixels.
    m_self->setCursor(QCursor(icon, hotSpot.x(), hotSpot.y()));
}

// Every event handler the program raises runs through here: the outermost call turns a
// RuntimeError or a std::exception into a critical message box; inner calls let it go up.
void Control::fromUser(const std::function<void()> &event)
{
    // A handler that sets a property that raises another event gets its error back where it made
    // that call.
    if (s_userDepth > 0) {
        // Already inside a user's event: an error goes up to it, as it would to a caller.
        event();
        return;
    }
    // The depth is restored on every way out of the function, an exception that is not caught
    // included.
    struct Depth {
        Depth() { ++s_userDepth; }
        ~Depth() { --s_userDepth; }
    } depth;
    // A throw ends the event at that point; whatever the handler had done before it stays done.
    try {
        event();
    } catch (const RuntimeError &error) {
        // The message shows the error's number and description, separated by a blank line.
        MsgBox(
            QStringLiteral("Errore di run-time '%1':\r\n\r\n%2").arg(error.Number()).arg(error.Description()),
            vbCritical);
    } catch (const std::exception &error) {
        // Any other standard exception shows its what() text with no number.
        MsgBox(QStringLiteral("Errore di run-time:\r\n\r\n%1").arg(QString::fromLocal8Bit(error.what())),
               vbCritical);
    }
}

// Inside a nested event loop (a modal window), events report their own errors instead of leaving
// them to the event that opened the loop, which cannot receive them while it waits.
NestedEventLoop::NestedEventLoop() : m_saved(s_userDepth)
{
    // Zero lets the next fromUser inside the loop act as the outermost one again.
    s_userDepth = 0;
}

// The outer event's depth comes back when the nested loop ends.
NestedEventLoop::~NestedEventLoop()
{
    s_userDepth = m_saved;
}

// The key pipeline every control's keys go through: KeyDown, then a character test and KeyPress,
// then the control's typing or the widget's own handling, then afterKey.
void Control::keyPressed(QKeyEvent *event)
{
    fromUser([&] {
        // KeyDown is raised only for keys keyCodeOf maps, that is, a nonzero code.
        int code = keyCodeOf(event);
        if (onKeyDown && code != 0)
            onKeyDown(code, shiftOf(event->modifiers()));
        // The character the key types decides the path: none (arrows, Delete, Tab, or Alt with a
        // key) or one that goes through KeyPress.
        int ascii = keyAsciiOf(event);
        // A key that types no character raises no KeyPress.
        if (ascii == 0) {
            // A key that types nothing: the control's own handling, unless KeyDown swallowed it. Alt
            // and a character that is no access key types nothing either (AltGr, which arrives with
            // Ctrl or without Alt, still types).
            const Qt::KeyboardModifiers mods = event->modifiers();
            // Example: Alt+E with text "e" is an Alt character and does nothing here; AltGr
            // arriving as Ctrl+Alt is not.
            const bool altCharacter = (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) &&
                                      !event->text().isEmpty() && event->text().at(0).isPrint();
            // clipboardKey gets the key first (Shift+Insert and the like); when it takes the key,
            // the widget never sees it.
            if (code != 0 && !altCharacter && !clipboardKey(event))
                baseKeyPress(event);
            // afterKey runs even when the key was swallowed, so a control can check its state
            // after any key.
            afterKey();
            return;
        }
        // A printable character the control refuses beeps and raises no KeyPress; control
        // characters below 32 always reach KeyPress.
        if (ascii >= 32 && !acceptsCharacter(char32_t(ascii))) {
            Beep();
            return;
        }
        // ascii is read again after KeyPress: zero means nothing is typed and afterKey does not
        // run.
        if (onKeyPress)
            onKeyPress(ascii);
        if (ascii == 0)
            return;
        // Enter moves forward and Escape backward in the form's focus order, but only for controls
        // that allow it and are in that order; otherwise the character is typed as usual.
        if ((ascii == 13 || ascii == 27) && enterMovesFocus) {
            if (Form *form = parentForm(); form && form->inFocusOrder(this)) {
                if (ascii == 13)
                    form->focusNext(this);
                else
                    form->focusPrevious(this);
                return;
            }
        }
        // A control that does not type the character itself (typeCharacter returns false) leaves
        // it to its widget.
        if (!typeCharacter(ascii))
            baseKeyPress(event);
        afterKey();
    });
    // The control has dealt with the key, also one its widget let pass: it must not reach the
    // control a second time as the parent of the editor or view that received it.
    event->accept();
}

// Text from a paste, drop, middle click or input method is typed character by character through
// the same checks and KeyPress as keys, with no KeyDown or KeyUp.
void Control::typeText(const QString &text)
{
    fromUser([&] {
        OneBeep oneBeep;
        QString typed = text;
        // In a multi-line box, both CR LF and a lone LF become CR, which editCharacter types as CR
        // LF; a one-line box keeps only what comes before the first line break: "ab\r\ncd" types
        // "ab".
        if (takesLineBreaks())
            typed.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
        else
            typed = typed.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
        // Decoding to UCS-4 gives a character outside the basic plane as one value, so
        // acceptsCharacter sees the whole character.
        for (const char32_t c : typed.toUcs4()) {
            // Tabs and other control characters type nothing.
            if (c != '\r' && (c < 32 || (c >= 0x7F && c < 0xA0)))
                continue;
            // A refused character beeps and is skipped; the ones after it are still typed.
            if (!acceptsCharacter(c)) {
                Beep();
                continue;
            }
            int ascii = int(c);
            if (onKeyPress)
                onKeyPress(ascii);
            if (ascii == 0)
                continue;
            // Unlike keyPressed, a false return from typeCharacter is ignored: there is no key
            // event to hand to the widget.
            typeCharacter(ascii);
            afterKey();
        }
    });
}

// KeyUp is raised for mapped keys, then the control's own release handling runs whatever the
// handler did.
void Control::keyReleased(QKeyEvent *event)
{
    fromUser([&] {
        int code = keyCodeOf(event);
        if (onKeyUp && code != 0)
            onKeyUp(code, shiftOf(event->modifiers()));
        baseKeyRelease(event);
    });
    // Accepted for the same reason as a press: the parent control must not get it again.
    event->accept();
}

// An access key focuses the control and then presses it, both inside one event.
void Control::accessKeyPressed()
{
    fromUser([this] {
        SetFocus();
        // A LostFocus handler may have disabled or hidden the control meanwhile.
        if (m_self->isEnabled() && m_self->isVisibleTo(m_self->window()))
            press();
    });
}

// Pixels become twips for mouse coordinates; PictureBox overrides this to keep pixels in its pixel
// scale mode.
QPointF Control::toScale(QPointF pixels) const
{
    return pixels * TwipsPerPixel;
}

// Press, release, move and double click count; wheel and enter or leave events do not.
bool Control::isMouseEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

// Raises MouseDown, MouseMove, MouseUp, Click and DblClick from an event that reached this control
// or a widget inside it.
void Control::mouseEvent(QMouseEvent *event)
{
    // The position is mapped from global coordinates, so an event that arrived at an inner editor
    // or view still gives coordinates relative to the control itself.
    const QPointF at = toScale(m_self->mapFromGlobal(event->globalPosition()));
    const float x = float(at.x()), y = float(at.y());
    const int shift = shiftOf(event->modifiers());
    // The coordinates and shift are computed before the handlers run, so the handlers get the
    // state the event had.
    fromUser([&] {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // MouseDown and MouseUp receive only the button that changed; MouseMove receives all
            // buttons held.
            if (onMouseDown)
                onMouseDown(mouseButtonsOf(event->button()), shift, x, y);
            break;
        case QEvent::MouseMove:
            if (onMouseMove)
                onMouseMove(mouseButtonsOf(event->buttons()), shift, x, y);
            break;
        case QEvent::MouseButtonRelease:
            if (onMouseUp)
                onMouseUp(mouseButtonsOf(event->button()), shift, x, y);
            // A left release inside the control raises Click, unless the control raises its own
            // Click; releasing after dragging off the control raises none.
            if (!raisesOwnClick() && event->button() == Qt::LeftButton &&
                m_self->rect().contains(event->position().toPoint()) && onClick)
                onClick();
            break;
        case QEvent::MouseButtonDblClick:
            if (onDblClick)
                onDblClick();
            break;
        default:
            break;
        }
    });
}

// ---- TextEditing ---------------------------------------------------------------------------------

QString TextEditing::Text() const
{
    // The program's view of the text, with line breaks as CR LF in a multi-line box.
    return editorText();
}

// Writing the text puts the caret at 0 and raises Change only if the text differs from the last
// one Change reported; m_writing keeps the editor's own signal from reporting it first.
void TextEditing::setText(const QString &text)
{
    m_writing = true;
    // Setting an equal text is skipped so that the editor keeps its undo history and raises no
    // signal.
    if (text != editorText())
        setEditorText(text);
    setEditorSelection(0, 0);
    m_writing = false;
    checkChanged();
}

int TextEditing::SelStart() const
{
    return editorSelStart();
}

// The start is clamped and the selection collapses: on "abc", 10 puts the caret at 3 and -2 at 0.
void TextEditing::setSelStart(int start)
{
    setEditorSelection(std::clamp(start, 0, int(editorText().size())), 0);
}

int TextEditing::SelLength() const
{
    return editorSelLength();
}

// The length is clamped to what follows the start: a start of 2 in a five-character text with 10
// asked for selects 3.
void TextEditing::setSelLength(int length)
{
    const int start = editorSelStart();
    setEditorSelection(start, std::clamp(length, 0, int(editorText().size()) - start));
}

// An empty selection gives an empty string.
QString TextEditing::SelText() const
{
    return editorText().mid(editorSelStart(), editorSelLength());
}

// Code can write past MaxLength; only typing is held within it. Change follows when the text
// differs.
void TextEditing::setSelText(const QString &text)
{
    replaceSelection(text, false);
    checkChanged();
}

// Replaces the selection and puts the caret after what went in. No Change is raised here; callers
// decide when to check.
void TextEditing::replaceSelection(const QString &text, bool keepWithinMaxLength)
{
    const QString current = editorText();
    const int start = editorSelStart();
    const int length = editorSelLength();
    QString inserted = text;
    // Example: MaxLength 5, text "abcd" with one character selected: room is 5 - (4 - 1) = 2, so
    // typing "xyz" inserts "xy".
    if (keepWithinMaxLength && m_maxLength > 0) {
        const int room = m_maxLength - (int(current.size()) - length);
        // With no room, a non-empty insertion changes nothing, and the selection stays.
        if (room <= 0 && !text.isEmpty())
            return;
        inserted = text.left(room);
    }
    m_writing = true;
    // m_writing is set so that the editor's change signal is not taken for a change of its own.
    setEditorText(current.left(start) + inserted + current.mid(start + length));
    setEditorSelection(start + int(inserted.size()), 0);
    m_writing = false;
}

// Edits the text as the key with that character would, always returning true, so the widget's own
// handling never also runs.
bool TextEditing::editCharacter(int KeyAscii, bool multiLine)
{
    switch (KeyAscii) {
    case 8: {
        // Backspace with no selection first selects the character before the caret; at the very
        // start it does nothing.
        if (editorSelLength() == 0) {
            const int start = editorSelStart();
            if (start == 0)
                return true;
            const QString text = editorText();
            // A CR LF line break goes as one: with the caret at 3 after "a\r\n", the selection
            // becomes 1 to 3.
            const int width = start >= 2 && text.mid(start - 2, 2) == QLatin1String("\r\n") ? 2 : 1;
            setEditorSelection(start - width, width);
        }
        replaceSelection(QString(), false);
        return true;
    }
    case 10:
    case 13:
        // Enter types CR LF in a multi-line box within MaxLength; a one-line box takes the key and
        // types nothing.
        if (multiLine)
            replaceSelection(QStringLiteral("\r\n"), true);
        return true;
    // Copy leaves the text alone and does nothing without a selection.
    case 3: // copy
        if (editorSelLength() > 0)
            desktop().setClipboardText(SelText());
        return true;
    case 24: // cut
        if (editorSelLength() > 0) {
            desktop().setClipboardText(SelText());
            replaceSelection(QString(), false);
        }
        return true;
    // Paste goes through typePasted, even when the clipboard text is empty.
    case 22: // paste
        typePasted(desktop().clipboardText());
        return true;
    default:
        // Other control characters are taken without typing anything.
        if (KeyAscii < 32)
            return true;
        replaceSelection(QString(QChar(KeyAscii)), true);
        return true;
    }
}

// Recognises the clipboard keys, both the platform's sequences and Shift+Insert, Shift+Delete and
// Ctrl+Insert, and returns true when it handled one, so the widget does not.
bool TextEditing::editingClipboardKey(const QKeyEvent *event)
{
    // Only Shift and Ctrl are compared, so Shift+Insert with Alt also held still pastes.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    const bool insert = event->key() == Qt::Key_Insert, del = event->key() == Qt::Key_Delete;
    if (event->matches(QKeySequence::Paste) || (insert && mods == Qt::ShiftModifier)) {
        if (!readOnly())
            typePasted(desktop().clipboardText());
        return true;
    }
    if (event->matches(QKeySequence::Cut) || (del && mods == Qt::ShiftModifier)) {
        // Cut in a read-only box copies instead.
        editCharacter(readOnly() ? 3 : 24, false);
        return true;
    }
    if (event->matches(QKeySequence::Copy) || (insert && mods == Qt::ControlModifier)) {
        editCharacter(3, false);
        return true;
    }
    return false;
}

// Whether a character can be typed depends only on fitsWindows1252.
bool TextEditing::typeable(char32_t c)
{
    return fitsWindows1252(c);
}

// The menu of a text: its items do what the keys Shift+Delete, Ctrl+Insert, Shift+Insert and Delete
// do, through the control's key pipeline, so that the window's key rules hold for them too.
void editMenu(Control &owner, TextEditing &editing)
{
    // One entry of the menu: its caption, the key it sends with its modifiers, and whether it is
    // offered now.
    struct Item {
        const char *caption;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool shown;
    };
    // Cut, Copy and Delete need a selection; Cut, Paste and Delete also need an editable box.
    const bool selected = editing.SelLength() > 0, editable = !editing.readOnly();
    const Item items[] = {
        {"Taglia", Qt::Key_Delete, Qt::ShiftModifier, selected && editable},
        {"Copia", Qt::Key_Insert, Qt::ControlModifier, selected},
        {"Incolla", Qt::Key_Insert, Qt::ShiftModifier, editable && !desktop().clipboardText().isEmpty()},
        {"Elimina", Qt::Key_Delete, Qt::NoModifier, selected && editable},
        {"Seleziona tutto", 0, Qt::NoModifier, true},
    };
    // Only the offered items are listed; `shown` maps a chosen position back to its item.
    QStringList captions;
    std::vector<const Item *> shown;
    for (const Item &item : items) {
        if (item.shown) {
            captions.append(QString::fromUtf8(item.caption));
            shown.push_back(&item);
        }
    }
    // A negative result or one past the list means the menu was closed with no choice.
    const int chosen = desktop().popupMenu(captions);
    if (chosen < 0 || chosen >= int(shown.size()))
        return;
    const Item &item = *shown[std::size_t(chosen)];
    // Select all, the only item with key 0, sets the selection directly and raises no key events.
    if (item.key == 0) {
        editing.setSelStart(0);
        editing.setSelLength(int(editing.Text().size()));
        return;
    }
    // The item's key is sent as a press and a release through the owner's pipeline, so KeyDown,
    // KeyUp and a Locked box's rules apply to it. Plain Delete types no character and reaches the
    // widget's own handling.
    QKeyEvent press(QEvent::KeyPress, item.key, item.modifiers);
    owner.keyPressed(&press);
    QKeyEvent release(QEvent::KeyRelease, item.key, item.modifiers);
    owner.keyReleased(&release);
}

// Change is raised only when the text differs from the last one noted here, so a write that ends
// with the same text raises nothing.
void TextEditing::checkChanged()
{
    const QString now = editorText();
    if (now == m_lastText)
        return;
    // The text is noted before the hook and Change run, so a handler that reads or writes the text
    // starts from the new value.
    m_lastText = now;
    // textChangedHook runs before Change, so a combo box has dropped its chosen item before its
    // Change handler runs.
    textChangedHook();
    if (onChange)
        onChange();
}

// ---- TextBox -------------------------------------------------------------------------------------

// A box keeps its selection while the focus is elsewhere, but only the box that has the focus shows
// it, so that never two boxes look selected at once.
void showSelection(QWidget *editor, bool shown)
{
    // When shown, the colours are taken from the parent's palette, because the editor's own
    // highlight was made transparent while the selection was hidden.
    const QPalette from =
        shown && editor->parentWidget() ? editor->parentWidget()->palette() : editor->palette();
    QPalette palette = editor->palette();
    // Hidden means a transparent highlight and selected text drawn in the normal text colour, so
    // the selection looks like plain text.
    palette.setBrush(QPalette::Highlight, shown ? from.brush(QPalette::Highlight) : QBrush(Qt::transparent));
    palette.setBrush(QPalette::HighlightedText,
                     from.brush(shown ? QPalette::HighlightedText : QPalette::Text));
    editor->setPalette(palette);
}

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

protected:
    // Keys go to the owner's pipeline; an editor without a key owner (a combo box's edit part)
    // handles them as a plain line edit.
    void keyPressEvent(QKeyEvent *event) override
    {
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
    // Passing OtherFocusReason stops Qt's line edit from selecting all on its own when tabbed
    // into.
    void focusInEvent(QFocusEvent *event) override
    {
        // No select-all of its own when tabbed into: the windows decide that.
        QFocusEvent plain(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&plain);
        showSelection(this, true);
    }
    // ActiveWindowFocusReason makes Qt's line edit keep its selection on losing the focus.
    void focusOutEvent(QFocusEvent *event) override
    {
        QFocusEvent keep(event->type(), Qt::ActiveWindowFocusReason);
        QLineEdit::focusOutEvent(&keep);
        showSelection(this, false);
    }
    // Text that arrives by the mouse or an input method is typed in through the owner's keys.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Only a middle click with a text owner is taken here; other releases act as usual.
        if (!m_textOwner || event->button() != Qt::MiddleButton) {
            QLineEdit::mouseReleaseEvent(event);
            return;
        }
        // A middle click types the desktop's selection at the caret through the owner's pipeline.
        if (!isReadOnly())
            m_textOwner->typeText(desktop().selectionText());
    }
    void dropEvent(QDropEvent *event) override
    {
        // Drops that are not text, or that land in a read-only editor or one without a text owner,
        // are left to Qt.
        if (!m_textOwner || isReadOnly() || !event->mimeData()->hasText()) {
            QLineEdit::dropEvent(event);
            return;
        }
        QDragLeaveEvent leave; // takes away the drop caret
        QLineEdit::dragLeaveEvent(&leave);
        // The caret goes to the drop point, so the text is typed where it was dropped.
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        // A copy action leaves the dragged text in its source.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        // The editor takes the focus as with a click, before the text goes in.
        setFocus(Qt::MouseFocusReason);
        m_textOwner->typeText(event->mimeData()->text());
    }
    // The program's edit menu replaces Qt's when the text owner edits text.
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
        // Input that is still being composed is shown by the editor as usual; only committed text
        // goes through the owner.
        if (!m_textOwner || event->commitString().isEmpty()) {
            QLineEdit::inputMethodEvent(event);
            return;
        }
        const QString committed = event->commitString();
        // The composing part is passed on without the committed string, so the editor does not
        // insert it too.
        QInputMethodEvent preedit(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&preedit);
        m_textOwner->typeText(committed);
    }
    // Mouse events reach the owner's MouseDown, MouseUp, Click and DblClick after Qt has handled
    // them.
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
    // Receives the keys and mouse; null for a combo box's edit part.
    Control *m_owner;
    // Receives text from middle clicks, drops and input methods; the owner when none is given.
    Control *m_textOwner;
};

// A multi-line box counts a line break as CR LF, two characters, as the windows expect.
class PlainEditor : public QPlainTextEdit
{
public:
    // Tab moves the focus out of the box instead of typing a tab.
    PlainEditor(QWidget *parent, Control *owner) : QPlainTextEdit(parent), m_owner(owner)
    {
        setTabChangesFocus(true);
        showSelection(this, false);
    }
    void baseKey(QKeyEvent *event) { QPlainTextEdit::keyPressEvent(event); }

    // A program position, counting CR LF as two characters, to Qt's position, which counts a line
    // break as one. Example: in "a\r\nb", position 3 (before "b") gives 2.
    static int toQt(const QString &text, int position)
    {
        int qt = 0;
        for (int i = 0; i < position && i < text.size(); ++i, ++qt) {
            // A CR directly followed by LF is stepped over as one character.
            if (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        }
        return qt;
    }
    // The reverse: Qt's position plus one for each line break before it. In "a\nb", position 2
    // gives 2 + 1 = 3.
    static int fromQt(const QString &plain, int position)
    {
        return position + int(plain.left(position).count(QLatin1Char('\n')));
    }

protected:
    // All keys go to the owner's pipeline; the widget's own handling comes back through baseKey.
    void keyPressEvent(QKeyEvent *event) override { m_owner->keyPressed(event); }
    void keyReleaseEvent(QKeyEvent *event) override { m_owner->keyReleased(event); }
    // Text that arrives by the mouse or an input method is typed in through the owner's keys: the
    // middle button's from the desktop's selection, a drop's from what is dropped.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const bool middle = event->button() == Qt::MiddleButton;
        // The flag stays set while Qt handles the release, so the paste that Qt makes from it in
        // insertFromMimeData is dropped and the text is typed only once, after.
        m_middleRelease = middle;
        QPlainTextEdit::mouseReleaseEvent(event);
        m_middleRelease = false;
        if (middle && !isReadOnly())
            m_owner->typeText(desktop().selectionText());
    }
    // Drops, and pastes that reach the widget itself, are typed through the owner; a middle-click
    // paste is not.
    void insertFromMimeData(const QMimeData *source) override
    {
        if (!m_middleRelease && source->hasText())
            m_owner->typeText(source->text());
    }
    // The menu always works on the owner as TextEditing.
    void contextMenuEvent(QContextMenuEvent * /*event*/) override
    {
        Control::fromUser([&] { editMenu(*m_owner, *dynamic_cast<TextEditing *>(m_owner)); });
    }
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        const QString committed = event->commitString();
        QInputMethodEvent preedit(event->preeditString(), event->attributes());
        // Without a commit, the event goes through as it is; with one, only its composing part
        // does.
        QPlainTextEdit::inputMethodEvent(committed.isEmpty() ? event : &preedit);
        if (!committed.isEmpty())
            m_owner->typeText(committed);
    }
    // Only the box with the focus shows its selection.
    void focusInEvent(QFocusEvent *event) override
    {
        QPlainTextEdit::focusInEvent(event);
        showSelection(this, true);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        // ActiveWindowFocusReason is passed on focus out, as in the line editor.
        QFocusEvent keep(event->type(), Qt::ActiveWindowFocusReason);
        QPlainTextEdit::focusOutEvent(&keep);
        showSelection(this, false);
    }

private:
    Control *m_owner;
    bool m_middleRelease = false;
};

// Holds one editor, a PlainEditor for a multi-line box or a LineEditor otherwise, filling the box
// with no margins.
TextBox::TextBox(QWidget *parent, bool multiLine) : ControlWidget<QWidget>(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *inner;
    if (multiLine) {
        m_plain = new PlainEditor(this, this);
        m_plain->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Changes made while m_writing is set (setText, keys the widget handles) are ignored here;
        // any other change of the editor's text goes through checkChanged in its own event.
        QObject::connect(m_plain, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_writing)
                fromUser([this] { checkChanged(); });
        });
        inner = m_plain;
        // Enter types a line break in a multi-line box instead of moving the focus.
        enterMovesFocus = false;
    } else {
        m_line = new LineEditor(this, this);
        QObject::connect(m_line, &QLineEdit::textChanged, this, [this] {
            if (!m_writing)
                fromUser([this] { checkChanged(); });
        });
        inner = m_line;
    }
    layout->addWidget(inner);
    // The editor takes the focus for the box, so SetFocus and Tab land in it.
    setFocusProxy(inner);
    setFocusPolicy(Qt::StrongFocus);
}

TextBox::~TextBox() = default;

QWidget *TextBox::editor() const
{
    // Exactly one of the two editors exists.
    return m_line ? static_cast<QWidget *>(m_line) : m_plain;
}

bool TextBox::Locked() const
{
    // Locked is the read-only state of whichever editor the box has.
    return m_line ? m_line->isReadOnly() : m_plain->isReadOnly();
}

void TextBox::setLocked(bool locked)
{
    if (m_line)
        m_line->setReadOnly(locked);
    else
        m_plain->setReadOnly(locked);
}

void TextBox::setAlignment(int alignment)
{
    // Only a one-line box is aligned; the vertical centring keeps its text in the middle of the
    // box.
    if (m_line)
        m_line->setAlignment(horizontalAlignment(alignment) | Qt::AlignVCenter);
}

QString TextBox::editorText() const
{
    if (m_line)
        return m_line->text();
    // Qt's line breaks become CR LF, so lengths and positions count two characters per break.
    return m_plain->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void TextBox::setEditorText(const QString &text)
{
    // The previous value is restored afterwards, so a call made while a caller already had
    // m_writing set leaves it set.
    const bool writing = m_writing;
    m_writing = true;
    if (m_line) {
        m_line->setText(text);
    } else {
        QString plain = text;
        // CR LF goes back to LF for the editor; a lone CR is passed through as it is.
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_plain->setPlainText(plain);
    }
    m_writing = writing;
}

int TextBox::editorSelStart() const
{
    // With no selection, the start is the caret position.
    if (m_line)
        return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
    const QTextCursor cursor = m_plain->textCursor();
    // The selection start is converted to the program's CR LF counting.
    return PlainEditor::fromQt(m_plain->toPlainText(), cursor.selectionStart());
}

int TextBox::editorSelLength() const
{
    if (m_line)
        return int(m_line->selectedText().size());
    const QTextCursor cursor = m_plain->textCursor();
    const QString plain = m_plain->toPlainText();
    // Both ends are converted before subtracting, so a selected line break counts two.
    return PlainEditor::fromQt(plain, cursor.selectionEnd()) -
           PlainEditor::fromQt(plain, cursor.selectionStart());
}

void TextBox::setEditorSelection(int start, int length)
{
    if (m_line) {
        if (length > 0)
            m_line->setSelection(start, length);
        else
            m_line->setCursorPosition(start);
        return;
    }
    const QString text = editorText();
    QTextCursor cursor = m_plain->textCursor();
    // The anchor goes to the start, and the cursor moves to the end keeping the anchor, which
    // selects that range.
    cursor.setPosition(PlainEditor::toQt(text, start));
    cursor.setPosition(PlainEditor::toQt(text, start + length), QTextCursor::KeepAnchor);
    m_plain->setTextCursor(cursor);
}

// Always returns true, so no key that types a character reaches the editor itself.
bool TextBox::typeCharacter(int KeyAscii)
{
    // A locked box still copies; nothing else changes it.
    if (Locked() && KeyAscii != 3)
        return true;
    return editCharacter(KeyAscii, MultiLine());
}

void TextBox::baseKeyPress(QKeyEvent *event)
{
    // Changes the widget makes for keys it handles (Delete, arrows, undo) are not taken for
    // signals of their own.
    m_writing = true;
    if (m_line)
        m_line->baseKey(event);
    else
        m_plain->baseKey(event);
    m_writing = false;
}

// ---- ListItems -----------------------------------------------------------------------------------

ListItems::ListItems()
{
    // The items call this before and after each change. The depth count makes the hooks run once
    // around nested changes, and m_syncing is held set meanwhile so the view's reactions raise no
    // events, its old value coming back at the end.
    m_items.changing = [this](bool before) {
        if (before) {
            if (m_changeDepth++ == 0) {
                m_syncingBefore = m_syncing;
                m_syncing = true;
                beforeItemsChange();
            }
        } else if (--m_changeDepth == 0) {
            afterItemsChange();
            m_syncing = m_syncingBefore;
        }
    };
}

ListItems::~ListItems()
{
    // Cleared so that items still around after this object cannot call into it.
    m_items.changing = nullptr;
}

// Raises runtime error 381 for an index that is not an item.
void ListItems::checkIndex(int index) const
{
    if (!m_items.valid(index))
        throw RuntimeError(381, QStringLiteral("Indice della matrice di proprietà non valido"));
}

void ListItems::AddItem(QStringView text, int index)
{
    // An index equal to the count appends; one past it raises runtime error 5.
    if (index > m_items.count())
        throw RuntimeError(5, QStringLiteral("Chiamata di routine o argomento non validi"));
    m_items.add(text, index);
}

void ListItems::RemoveItem(int index)
{
    // Removing an index that does not exist raises runtime error 5.
    if (!m_items.valid(index))
        throw RuntimeError(5, QStringLiteral("Chiamata di routine o argomento non validi"));
    m_items.remove(index);
}

void ListItems::Clear()
{
    m_items.clear();
    // afterClear runs after the items are gone, so a combo box can empty its edit part too.
    afterClear();
}

void ListItems::setList(int index, const QString &text)
{
    checkIndex(index);
    m_items.setText(index, text);
}

long ListItems::ItemData(int index) const
{
    checkIndex(index);
    return m_items.itemData(index);
}

void ListItems::setItemData(int index, long value)
{
    checkIndex(index);
    m_items.setItemData(index, value);
}

// All item texts in order.
QStringList ListItems::texts() const
{
    QStringList all;
    all.reserve(m_items.count());
    for (int i = 0; i < m_items.count(); ++i)
        all.append(m_items.text(i));
    return all;
}

// ---- ComboBox ------------------------------------------------------------------------------------

ComboBox::ComboBox(QWidget *parent) : ControlWidget<QComboBox>(parent)
{
    // The items are the model; NoInsert keeps Enter from adding the typed text as an item.
    setModel(&m_items);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    // The view's changes made while syncing are not the user's and are ignored; any other change
    // of the current index is the user picking an item.
    QObject::connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_syncing)
            fromUser([&] { userPicked(index); });
    });
    // A new combo box starts with an edit part.
    setDropDownList(false);
}

// The edit text and selection are saved before the items change, so afterItemsChange can put them
// back.
void ComboBox::beforeItemsChange()
{
    m_textBefore = m_editor ? m_editor->text() : QString();
    m_selStartBefore = editorSelStart();
    m_selLengthBefore = editorSelLength();
}

// The view chooses an item or empties the edit part of its own accord when the items change; the
// box keeps its chosen item and its text instead.
void ComboBox::afterItemsChange()
{
    // The view follows the chosen item, then the edit part gets its saved text and selection back
    // if the view changed them.
    syncView();
    if (m_editor && m_editor->text() != m_textBefore) {
        m_writing = true;
        m_editor->setText(m_textBefore);
        setEditorSelection(m_selStartBefore, m_selLengthBefore);
        m_writing = false;
    }
}

// List-only boxes have no edit part to empty.
void ComboBox::afterClear()
{
    if (!m_editor)
        return;
    // Emptying the list empties the edit part too, silently, as on the original desktop.
    m_writing = true;
    m_editor->setText(QString());
    m_writing = false;
    noteTextSilently();
}

// Switches between a list the user can only pick from and one with an edit part; m_syncing is held
// set so the view's reactions raise no events.
void ComboBox::setDropDownList(bool listOnly)
{
    m_syncing = true;
    if (listOnly) {
        // The edit part goes with the editable state, so the pointer is cleared.
        setEditable(false);
        m_editor = nullptr;
    } else if (!m_editor) {
        setEditable(true);
        // The new edit part gets no key owner, since the combo box takes the keys itself, and the
        // combo box as text owner.
        m_editor = new LineEditor(this, nullptr, this);
        setLineEdit(m_editor);
        // No completer, so typing does not fill in item texts on its own.
        setCompleter(nullptr);
        QObject::connect(m_editor, &QLineEdit::textChanged, this, [this] {
            // Qt rewrites the edit text while the chosen item changes; that is not a typed change.
            if (m_writing || m_syncing || QComboBox::currentIndex() != m_items.selected())
                return;
            fromUser([this] { checkChanged(); });
        });
        // The edit part's starting text is noted without raising Change.
        noteTextSilently();
    }
    m_syncing = false;
}

QString ComboBox::Text() const
{
    // A list-only box reads its text from the chosen item.
    return m_editor ? m_editor->text() : m_items.text(m_items.selected());
}

// With an edit part, the text is written as in a text box; a list-only box can only choose an
// item.
void ComboBox::setText(const QString &text)
{
    if (m_editor) {
        TextEditing::setText(text);
        return;
    }
    // A list the user cannot type in shows only its items: writing one chooses it.
    for (int i = 0; i < m_items.count(); ++i) {
        // The first item that matches, ignoring case, is chosen; with no match nothing happens and
        // no error is raised.
        if (m_items.text(i).compare(text, Qt::CaseInsensitive) == 0) {
            setListIndex(i);
            return;
        }
    }
}

// -1 leaves no item chosen; any index outside -1 to count - 1 raises runtime error 380.
void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= m_items.count())
        throw RuntimeError(380, QStringLiteral("Valore della proprietà non valido"));
    const bool changed = index != m_items.selected();
    m_items.setSelected(index);
    syncView();
    // The edit part shows the chosen item's text with the caret at its start.
    if (index >= 0 && m_editor) {
        m_writing = true;
        m_editor->setText(m_items.text(index));
        m_editor->setCursorPosition(0);
        m_writing = false;
        noteTextSilently();
    }
    // Click is raised only when an actual item becomes chosen and the choice changed.
    if (changed && index >= 0)
        fire(onClick);
}

// Picking the item already chosen raises nothing.
void ComboBox::userPicked(int index)
{
    if (index == m_items.selected())
        return;
    m_items.setSelected(index);
    noteTextSilently();
    fire(onClick);
}

// Makes the view's current index match the chosen item; m_syncing keeps that from looking like a
// user's pick.
void ComboBox::syncView()
{
    const bool syncing = m_syncing;
    m_syncing = true;
    const int wanted = m_items.selected();
    if (QComboBox::currentIndex() != wanted) {
        // Qt would empty the edit part when nothing is chosen; the box keeps its text.
        const QString text = m_editor ? m_editor->text() : QString();
        const int start = m_editor ? editorSelStart() : 0, length = m_editor ? editorSelLength() : 0;
        setCurrentIndex(wanted);
        // When the view changed the edit text on its own, the saved text and selection come back.
        if (m_editor && m_editor->text() != text) {
            m_writing = true;
            m_editor->setText(text);
            setEditorSelection(start, length);
            m_writing = false;
        }
    }
    m_syncing = syncing;
}

// Runs from checkChanged before Change.
void ComboBox::textChangedHook()
{
    // Typing or writing a text that is not the chosen item's leaves no item chosen.
    const int selected = m_items.selected();
    // Example: item "Roma" is chosen and "Rom" is typed: no item stays chosen.
    if (selected >= 0 && m_items.text(selected) != m_editor->text()) {
        m_items.setSelected(-1);
        syncView();
    }
}

QString ComboBox::editorText() const
{
    // A list-only box gives the chosen item's text.
    return m_editor ? m_editor->text() : Text();
}

void ComboBox::setEditorText(const QString &text)
{
    // A list-only box has no text to write; the call does nothing.
    if (!m_editor)
        return;
    const bool writing = m_writing;
    m_writing = true;
    m_editor->setText(text);
    m_writing = writing;
}

int ComboBox::editorSelStart() const
{
    // With no edit part, the selection is always empty at 0.
    if (!m_editor)
        return 0;
    return m_editor->hasSelectedText() ? m_editor->selectionStart() : m_editor->cursorPosition();
}

int ComboBox::editorSelLength() const
{
    return m_editor ? int(m_editor->selectedText().size()) : 0;
}

void ComboBox::setEditorSelection(int start, int length)
{
    if (!m_editor)
        return;
    // A zero length places the caret and clears any selection.
    if (length > 0)
        m_editor->setSelection(start, length);
    else
        m_editor->setCursorPosition(start);
}

// The keys and the drop-down part read the rows themselves: a sorted list's latest additions must be
// in place first.
void ComboBox::showPopup()
{
    // Pending items are put in place before Qt reads the rows.
    m_items.flush();
    QComboBox::showPopup();
}

void ComboBox::baseKeyPress(QKeyEvent *event)
{
    // Pending rows are put in place before a key that moves through them, and the changes Qt makes
    // to the edit text for that key are not taken as typed.
    m_items.flush();
    m_writing = true;
    QComboBox::keyPressEvent(event);
    m_writing = false;
}

// After each key, a change of the edit text raises Change; a list-only box has none to check.
void ComboBox::afterKey()
{
    if (m_editor)
        checkChanged();
}

// ---- ListBox -------------------------------------------------------------------------------------

class ListView : public QListView
{
public:
    // One row per item at a time; scrolling per item makes the scroll bar's value a row index,
    // which m_top relies on; no editing in place.
    explicit ListView(ListBox *owner) : QListView(owner), m_owner(owner)
    {
        setUniformItemSizes(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

protected:
    // Keys that move the selection choose an item; the focus alone chooses none.
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override
    {
        // Selections the view makes for keys become the box's chosen item; those made while
        // syncing or inside a mouse handler are ignored here.
        QListView::selectionChanged(selected, deselected);
        if (!m_owner->m_syncing && !m_inMouse && !selected.indexes().isEmpty()) {
            const int row = selected.indexes().first().row();
            Control::fromUser([&] { m_owner->select(row, true); });
        }
    }
    void keyPressEvent(QKeyEvent *event) override { m_owner->keyPressed(event); }
    void keyReleaseEvent(QKeyEvent *event) override { m_owner->keyReleased(event); }
    // The left button chooses a row; any button also raises the owner's mouse events.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) {
            // Only the left button chooses a row; the others take the focus and reach the window.
            setFocus(Qt::MouseFocusReason);
            m_owner->mouseEvent(event);
            return;
        }
        // Set while Qt handles the press, so selectionChanged does not raise a second event for
        // it.
        m_inMouse = true;
        QListView::mousePressEvent(event);
        m_inMouse = false;
        // A click on a row raises Click even when the row was already selected.
        const QModelIndex at = indexAt(event->position().toPoint());
        // clickAlways raises Click even when the clicked row was already chosen; a click below the
        // last row chooses nothing.
        if (at.isValid())
            Control::fromUser([&] { m_owner->select(at.row(), true, true); });
        m_owner->mouseEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        m_inMouse = true;
        QListView::mouseMoveEvent(event);
        m_inMouse = false;
        const QModelIndex at = indexAt(event->position().toPoint());
        // Dragging with the left button held chooses the row under the mouse.
        if (at.isValid() && (event->buttons() & Qt::LeftButton))
            Control::fromUser([&] { m_owner->select(at.row(), true); });
        m_owner->mouseEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QListView::mouseReleaseEvent(event);
        m_owner->mouseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QListView::mouseDoubleClickEvent(event);
        m_owner->mouseEvent(event);
    }
    // Scrolling by the user or by keys records the new top row and raises Scroll; scrolling made
    // while syncing or only sideways raises nothing.
    void scrollContentsBy(int dx, int dy) override
    {
        QListView::scrollContentsBy(dx, dy);
        if (!m_owner->m_syncing && dy != 0) {
            m_owner->m_top = verticalScrollBar()->value();
            Control::fromUser([&] { Control::fire(m_owner->onScroll); });
        }
    }

public:
    // The view's own key handling, for keys the pipeline leaves to it.
    void baseKey(QKeyEvent *event) { QListView::keyPressEvent(event); }

private:
    // The box this view belongs to; its selection, top row and events are the owner's.
    ListBox *m_owner;
    // True while Qt handles a press or move; selectionChanged ignores selections made then.
    bool m_inMouse = false;
};

ListBox::ListBox(QWidget *parent) : ControlWidget<QWidget>(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new ListView(this);
    m_view->setModel(&m_items);
    // RowDelegate draws the rows until tab stops replace it.
    m_view->setItemDelegate(new RowDelegate(m_view));
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    setFocusPolicy(Qt::StrongFocus);
}

// The top row is kept within the items: with three items and m_top 5, it becomes 2.
void ListBox::afterItemsChange()
{
    // Only the selection: placing the top row lays out every row, which filling a visible list
    // item by item cannot afford; the view keeps its own top row meanwhile.
    m_top = std::clamp(m_top, 0, std::max(0, m_items.count() - 1));
    syncSelection();
}

QListView *ListBox::view() const
{
    return m_view;
}

// The old delegate is deleted only when the view owns it, and later, since the view may still be
// using it.
void ListBox::setTabStops(std::vector<int> stops)
{
    QAbstractItemDelegate *before = m_view->itemDelegate();
    m_view->setItemDelegate(new TabStopDelegate(std::move(stops), m_view));
    if (before && before->parent() == m_view)
        before->deleteLater();
}

double ListBox::DialogUnit() const
{
    return dialogUnit(m_view->fontMetrics());
}

// -1 leaves no row chosen; any index outside -1 to count - 1 raises runtime error 380.
void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= m_items.count())
        throw RuntimeError(380, QStringLiteral("Valore della proprietà non valido"));
    select(index, false);
}

// fromUser says the user already brought the row into view; clickAlways raises Click even when the
// choice did not change.
void ListBox::select(int index, bool fromUser, bool clickAlways)
{
    const bool changed = index != m_items.selected();
    m_items.setSelected(index);
    if (index >= 0 && !fromUser) {
        // The chosen item scrolls into view.
        const int visible = std::max(1, VisibleCount());
        if (index < m_top)
            m_top = index;
        else if (index >= m_top + visible)
            m_top = index - visible + 1;
    }
    syncView();
    // Click follows the change, after the view shows it.
    if (changed || clickAlways)
        fire(onClick);
}

QString ListBox::Text() const
{
    // With no row chosen, the text of index -1 is returned as the items give it.
    return m_items.text(m_items.selected());
}

int ListBox::TopIndex() const
{
    // The top row the box keeps, which the view shows once it is laid out.
    return m_top;
}

void ListBox::setTopIndex(int index)
{
    // An empty list accepts 0; any other index outside the items raises runtime error 380.
    if (index < 0 || (index >= m_items.count() && index != 0))
        throw RuntimeError(380, QStringLiteral("Valore della proprietà non valido"));
    // As on the original desktop, the list does not scroll past its last full page.
    m_top = std::clamp(index, 0, std::max(0, m_items.count() - VisibleCount()));
    applyTop();
}

int ListBox::ItemHeight() const
{
    return rowHeight(m_view->fontMetrics());
}

int ListBox::VisibleCount() const
{
    // Example: height 100, a frame of 1 and rows of 16 give 98 / 16 = 6 rows; a box shorter than
    // its frame gives 0.
    return std::max(0, (height() - 2 * m_view->frameWidth()) / ItemHeight());
}

void ListBox::syncView()
{
    syncSelection();
    applyTop();
}

// The view's selection is set only when it differs, so a row already chosen and current is not
// selected again; m_syncing keeps selectionChanged quiet.
void ListBox::syncSelection()
{
    const bool syncing = m_syncing;
    m_syncing = true;
    const int selected = m_items.selected();
    QItemSelectionModel *selection = m_view->selectionModel();
    if (selected < 0)
        selection->clear();
    else if (selection->currentIndex().row() != selected || !selection->isRowSelected(selected))
        selection->setCurrentIndex(m_items.index(selected), QItemSelectionModel::ClearAndSelect);
    m_syncing = syncing;
}

// The box's top row goes to the view's scroll bar, which counts rows because of per-item
// scrolling.
void ListBox::applyTop()
{
    // Laying out the rows costs a pass over all of them; a list nobody sees (the hidden copies of
    // the archives hold 100,000 lines) gets its layout when it is shown.
    if (!isVisible())
        return;
    const bool syncing = m_syncing;
    m_syncing = true;
    m_view->doItemsLayout();
    m_view->verticalScrollBar()->setValue(m_top);
    m_syncing = syncing;
}

// With no row chosen, Up or Down chooses the first row; otherwise the view moves as usual.
void ListBox::baseKeyPress(QKeyEvent *event)
{
    // With no row chosen, an arrow key chooses the first one, as on the old desktop.
    const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    if (arrow && m_items.selected() < 0 && m_items.count() > 0) {
        select(0, true);
        return;
    }
    m_view->baseKey(event);
}

// A new size changes what fits, so the top row is set again.
void ListBox::resizeEvent(QResizeEvent *event)
{
    ControlWidget<QWidget>::resizeEvent(event);
    applyTop();
}

// A list skipped while hidden gets its layout and top row when it first shows.
void ListBox::showEvent(QShowEvent *event)
{
    ControlWidget<QWidget>::showEvent(event);
    applyTop();
}

// ---- Label ---------------------------------------------------------------------------------------

Label::Label(QWidget *parent) : ControlWidget<QLabel>(parent)
{
    // Captions are shown as plain text, never as rich text.
    setTextFormat(Qt::PlainText);
    setAlignment(vbLeftJustify);
}

namespace
{

// A caption as a screen reader speaks it: an access key's "&" dropped, "&&" standing for "&".
QString withoutAccessKey(const QString &caption)
{
    // Example: "&Nome" reads "Nome" and "A && B" reads "A & B"; a lone "&" at the end is dropped.
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            spoken += caption.at(i);
        else if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
            spoken += caption.at(++i);
    }
    return spoken;
}

// The name goes to the box and to the widget inside it that takes the focus, which is the one a
// screen reader announces.
void nameBox(QWidget *box, const QString &name)
{
    // An editable combo box's edit part is named too, since it is what takes the focus there.
    box->setAccessibleName(name);
    if (QWidget *inner = box->focusProxy())
        inner->setAccessibleName(name);
    if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(name);
}

// Text, combo and list boxes are the controls that get a caption from a nearby label.
bool isBox(const QWidget *widget)
{
    return dynamic_cast<const TextBox *>(widget) || dynamic_cast<const ComboBox *>(widget) ||
           dynamic_cast<const ListBox *>(widget);
}

// A label already pointing at the box as its buddy, found among the box's siblings.
Label *labelOf(const QWidget *box)
{
    for (QObject *sibling : box->parentWidget()->children())
        if (auto *label = dynamic_cast<Label *>(sibling); label && label->buddy() == box)
            return label;
    return nullptr;
}

// The label that stands before the box among its siblings, or none.
Label *labelBefore(const QWidget *box)
{
    // Looks at sibling controls only: the nearest one to the left that overlaps the box's rows,
    // and those just above that overlap its columns.
    const QRect b = box->geometry();
    QWidget *left = nullptr;
    std::vector<QWidget *> above;
    int aboveBottom = -1;
    for (QObject *object : box->parentWidget()->children()) {
        auto *sibling = qobject_cast<QWidget *>(object);
        if (!sibling || sibling == box || !dynamic_cast<Control *>(sibling))
            continue;
        const QRect s = sibling->geometry();
        const int right = s.x() + s.width(), bottom = s.y() + s.height();
        // A pixel of overlap is rounding of the twips, not a control on top of another.
        if (right <= b.x() + 1 && s.y() < b.y() + b.height() && bottom > b.y()) {
            if (!left || right > left->x() + left->width())
                left = sibling;
        } else if (bottom <= b.y() + 1 && s.x() < b.x() + b.width() && right > b.x()) {
            // Above the box: only the siblings sharing the greatest bottom edge are kept.
            if (bottom > aboveBottom)
                above.clear(), aboveBottom = bottom;
            if (bottom == aboveBottom)
                above.push_back(sibling);
        }
    }
    // A label to the left that is not yet any box's buddy wins.
    if (auto *label = dynamic_cast<Label *>(left); label && !label->buddy())
        return label;
    // Above only a single caption close by: a row of labels there heads the columns of a list.
    if (above.size() == 1 && b.y() - aboveBottom <= b.height())
        if (auto *label = dynamic_cast<Label *>(above.front()); label && !label->buddy())
            return label;
    return nullptr;
}

} // namespace

// Names the control's widget and its focus widget for screen readers.
void Control::setAccessibleCaption(const QString &name)
{
    nameBox(m_self, name);
}

// Boxes that already have a label or a name are skipped; others take the label before them, or
// else the title of the group box they sit in.
void pairLabelsWithBoxes(QWidget &window)
{
    for (QWidget *box : window.findChildren<QWidget *>()) {
        if (!isBox(box) || labelOf(box) || !box->accessibleName().isEmpty())
            continue;
        if (Label *label = labelBefore(box))
            label->setBuddy(box);
        else if (auto *frame = qobject_cast<QGroupBox *>(box->parentWidget()))
            nameBox(box, withoutAccessKey(frame->title()));
    }
}

// The buddy takes the label's caption as its spoken name.
void Label::setBuddy(QWidget *box)
{
    QLabel::setBuddy(box);
    if (box)
        nameBox(box, withoutAccessKey(m_caption));
}

// The buddy's name follows the caption, and auto-size resizes to it; Change is raised even when
// the caption is unchanged.
void Label::setCaption(const QString &caption)
{
    m_caption = caption;
    setText(caption);
    if (buddy())
        nameBox(buddy(), withoutAccessKey(caption));
    if (m_autoSize)
        adjustSize();
    fire(onChange);
}

void Label::setAlignment(int alignment)
{
    // A label's text sits at the top of its area.
    QLabel::setAlignment(horizontalAlignment(alignment) | Qt::AlignTop);
}

void Label::setBackStyle(int style)
{
    // Only vbOpaque paints the background; any other style lets the parent show through.
    setAutoFillBackground(style == vbOpaque);
}

void Label::setBorderStyle(int style)
{
    setFrameStyle(frameOfBorder(style));
}

void Label::setAutoSize(bool autoSize)
{
    // Turning auto-size off keeps the current size.
    m_autoSize = autoSize;
    if (autoSize)
        adjustSize();
}

// ---- CheckBox, OptionButton, CommandButton, Frame ------------------------------------------------

CheckBox::CheckBox(QWidget *parent) : ButtonControl<QCheckBox>(parent)
{
    // A change of state by the user raises Click; changes made by setValue are kept out by
    // m_writing and raise Click themselves.
    QObject::connect(this, &QCheckBox::stateChanged, this, [this] {
        if (!m_writing)
            fromUser([this] { fire(onClick); });
    });
}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked:
        return vbChecked;
    case Qt::PartiallyChecked:
        return vbGrayed;
    default:
        return vbUnchecked;
    }
}

// A value outside vbUnchecked to vbGrayed raises runtime error 380; writing the current value
// raises nothing.
void CheckBox::setValue(int value)
{
    if (value < vbUnchecked || value > vbGrayed)
        throw RuntimeError(380, QStringLiteral("Valore della proprietà non valido"));
    if (value == Value())
        return;
    m_writing = true;
    // Tristate is on only while grayed, so the user's clicks move only between checked and
    // unchecked.
    if (value == vbGrayed)
        setTristate(true);
    setCheckState(value == vbChecked  ? Qt::Checked
                  : value == vbGrayed ? Qt::PartiallyChecked
                                      : Qt::Unchecked);
    if (value != vbGrayed)
        setTristate(false);
    m_writing = false;
    // A change made by code raises Click, as a user's click does.
    fire(onClick);
}

OptionButton::OptionButton(QWidget *parent) : ButtonControl<QRadioButton>(parent)
{
    // Only an option turning on raises Click; the one that turns off in the same group raises
    // nothing.
    QObject::connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_writing)
            fromUser([this] { fire(onClick); });
    });
}

void OptionButton::setValue(bool value)
{
    if (value == isChecked())
        return;
    m_writing = true;
    if (value) {
        setChecked(true);
    } else {
        // Within an exclusive group a checked option cannot be unchecked, so exclusivity is lifted
        // for that moment.
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(true);
    }
    m_writing = false;
    // Click follows only for turning on.
    if (value)
        fire(onClick);
}

CommandButton::CommandButton(QWidget *parent) : ButtonControl<QPushButton>(parent)
{
    // No default-button behaviour; Enter reaches the button's key handling instead of moving the
    // focus.
    setAutoDefault(false);
    enterMovesFocus = false;
    QObject::connect(this, &QPushButton::clicked, this, [this] { fromUser([this] { fire(onClick); }); });
}

void CommandButton::baseKeyPress(QKeyEvent *event)
{
    // Enter presses the button, as Space does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QPushButton::keyPressEvent(event);
}

Frame::Frame(QWidget *parent) : ControlWidget<QGroupBox>(parent) {}

void Frame::paintEvent(QPaintEvent *event)
{
    QGroupBox::paintEvent(event);
    // Without a back colour, the style's drawing is left as it is.
    if (!autoFillBackground())
        return;
    // The style shades the inside of a frame; a frame given a back colour is that colour inside its
    // line, as on the old desktop, so that a check box or picture of the same colour does not stand out.
    QPainter painter(this);
    // The inside of the frame is filled with its back colour over what the style drew.
    painter.fillRect(contentsRect(), palette().color(QPalette::Window));
}

// ---- PictureBox, Image, Line -----------------------------------------------------------------------

PictureBox::PictureBox(QWidget *parent) : ControlWidget<QWidget>(parent) {}

void PictureBox::setAlign(int align)
{
    m_align = align;
    // In an MDI parent form, an aligned picture box is docked at the top or bottom; AlignNone or
    // any other form leaves it where it is.
    if (Form *form = parentForm(); form && align != AlignNone && form->kind() == Form::MdiParent)
        form->dock(this, align == AlignTop);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureBox::setBorderStyle(int style)
{
    m_border = style;
    update();
}

double PictureBox::ScaleWidth() const
{
    // In vbPixels the size is in pixels; any other scale mode gives twips.
    return m_scaleMode == vbPixels ? width() : double(pixelsToTwips(width()));
}

double PictureBox::ScaleHeight() const
{
    return m_scaleMode == vbPixels ? height() : double(pixelsToTwips(height()));
}

// The image that drawing goes to, kept the size of the box: on a resize, what was drawn is copied
// into a new transparent image at the top left, and the size is at least 1 by 1.
QImage &PictureBox::canvas()
{
    if (m_canvas.size() != size()) {
        QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        grown.fill(Qt::transparent);
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_canvas);
        m_canvas = grown;
    }
    return m_canvas;
}

void PictureBox::Cls()
{
    // Clears what was drawn; the picture stays.
    m_canvas.fill(Qt::transparent);
    update();
}

// Painting order: the picture, then the drawing on top, then the border, then the Paint event.
void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
    if (!m_canvas.isNull())
        painter.drawImage(0, 0, m_canvas);
    if (m_border == vbFixedSingle) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // Paint runs on each repaint, after the box's own painting.
    fromUser([this] { fire(onPaint); });
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    ControlWidget<QWidget>::resizeEvent(event);
    // Resize runs after the widget's own handling.
    fromUser([this] { fire(onResize); });
}

QPointF PictureBox::toScale(QPointF pixels) const
{
    // The mouse events' scale follows ScaleMode: pixels as they are in vbPixels, twips otherwise.
    return m_scaleMode == vbPixels ? pixels : pixels * TwipsPerPixel;
}

Image::Image(QWidget *parent) : ControlWidget<QLabel>(parent) {}

// A new picture is shown at once with the current stretch setting.
void Image::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    showPicture();
}

void Image::setStretch(bool stretch)
{
    m_stretch = stretch;
    showPicture();
}

void Image::setBorderStyle(int style)
{
    setFrameStyle(frameOfBorder(style));
}

// Stretched, the picture fills the control; otherwise the control takes the picture's size.
void Image::showPicture()
{
    setScaledContents(m_stretch);
    setPixmap(m_picture);
    if (!m_stretch && !m_picture.isNull())
        resize(m_picture.size());
}

namespace
{

// A pressable image on the accessibility bus: a button with the image's tool tip as its name.
class PressableImageAccessible : public QAccessibleWidget
{
public:
    // The image is presented as a button whatever it shows.
    explicit PressableImageAccessible(Image *image) : QAccessibleWidget(image, QAccessible::Button) {}

    // Without an accessible name of its own, the tool tip names it.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->toolTip();
        return QAccessibleWidget::text(t);
    }
    // The press action comes first in the list.
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    // The press action presses the image as its access key would: focus first, then the press.
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<Image *>(widget())->accessKeyPressed();
        else
            QAccessibleWidget::doAction(action);
    }
};

// Other objects, and images that cannot be pressed, get nullptr, so Qt gives them their usual
// interface.
QAccessibleInterface *pressableImageAccessible(const QString &, QObject *object)
{
    auto *image = dynamic_cast<Image *>(object);
    return image && image->Pressable() ? new PressableImageAccessible(image) : nullptr;
}

} // namespace

void Image::setPressable(bool pressable)
{
    // The factory is installed once, the first time any image's pressability is set.
    static const bool installed = [] {
        QAccessible::installFactory(pressableImageAccessible);
        return true;
    }();
    (void)installed;
    m_pressable = pressable;
    // A pressable image takes the focus, and Enter presses it instead of moving on.
    enterMovesFocus = !pressable;
    setFocusPolicy(pressable ? Qt::StrongFocus : Qt::NoFocus);
}

// MouseDown gets the left button at the centre of the image, in its Width and Height units.
void Image::buttonDown()
{
    fire([this] {
        if (onMouseDown)
            onMouseDown(vbLeftButton, 0, float(Width()) / 2, float(Height()) / 2);
    });
}

// MouseUp at the centre, then Click, as a mouse press and release would give.
void Image::buttonUp()
{
    fire([this] {
        if (onMouseUp)
            onMouseUp(vbLeftButton, 0, float(Width()) / 2, float(Height()) / 2);
    });
    fire(onClick);
}

void Image::press()
{
    // An image that cannot be pressed ignores presses from access keys and accessibility.
    if (!m_pressable)
        return;
    buttonDown();
    buttonUp();
}

// Space acts as a button does: down on the press and up on the release; Enter presses at once.
// Repeats of a held key are ignored.
void Image::baseKeyPress(QKeyEvent *event)
{
    if (m_pressable &&
        (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (event->isAutoRepeat())
            return;
        if (event->key() != Qt::Key_Space) {
            press();
        } else if (!m_spaceDown) {
            m_spaceDown = true;
            buttonDown();
        }
        return;
    }
    QLabel::keyPressEvent(event);
}

void Image::baseKeyRelease(QKeyEvent *event)
{
    // Only a release that follows a press seen here raises MouseUp and Click.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_spaceDown) {
        m_spaceDown = false;
        buttonUp();
    }
}

void Image::paintEvent(QPaintEvent *event)
{
    ControlWidget<QLabel>::paintEvent(event);
    // A pressable image draws a focus rectangle over itself while it has the focus.
    if (m_pressable && hasFocus()) {
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
}

void Image::focusInEvent(QFocusEvent *event)
{
    ControlWidget<QLabel>::focusInEvent(event);
    // Repainted so the focus rectangle appears.
    update();
}

void Image::focusOutEvent(QFocusEvent *event)
{
    // A Space still held when the focus goes does not press the image afterwards.
    m_spaceDown = false;
    ControlWidget<QLabel>::focusOutEvent(event);
    update();
}

// Clicks go through the line to whatever lies under it.
Line::Line(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Both ends are in twips, relative to the parent.
void Line::setLine(int x1, int y1, int x2, int y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    place();
}

void Line::setBorderColor(unsigned bgr)
{
    m_color = vbColor(bgr);
    update();
}

void Line::setBorderWidth(int pixels)
{
    // The width is at least one pixel.
    m_width = std::max(1, pixels);
    place();
}

// The widget covers the line's bounding box, grown by the pen width on each side so a thick line
// is not cut. Example: ends at pixels (10, 20) and (50, 20) with width 2 give a box from (8, 18)
// to (52, 22).
void Line::place()
{
    const QRect box = QRect(QPoint(twipsToPixels(m_x1), twipsToPixels(m_y1)),
                            QPoint(twipsToPixels(m_x2), twipsToPixels(m_y2)))
                          .normalized()
                          .adjusted(-m_width, -m_width, m_width, m_width);
    setGeometry(box);
    update();
}

// The ends are drawn relative to the widget's own top left corner.
void Line::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_color, m_width));
    const QPoint origin = geometry().topLeft();
    painter.drawLine(QPoint(twipsToPixels(m_x1), twipsToPixels(m_y1)) - origin,
                     QPoint(twipsToPixels(m_x2), twipsToPixels(m_y2)) - origin);
}

// ---- ScrollBar, Timer ------------------------------------------------------------------------------

ScrollBar::ScrollBar(QWidget *parent, Qt::Orientation orientation) : ControlWidget<QScrollBar>(parent)
{
    setOrientation(orientation);
    // The range starts at 0 to 32767 until Min and Max are set.
    setRange(0, 32767);
    // Changes made by setMin, setMax and setValue are skipped here; written raises their Change.
    QObject::connect(this, &QScrollBar::valueChanged, this, [this] {
        if (m_writing)
            return;
        // Dragging the thumb raises Scroll; any other change raises Change.
        fromUser([this] { fire(isSliderDown() ? onScroll : onChange); });
    });
    // Releasing the thumb raises Change once, after the Scroll events of the drag.
    QObject::connect(this, &QScrollBar::sliderReleased, this,
                     [this] { fromUser([this] { fire(onChange); }); });
}

// Runs a write and raises Change once if the value moved: lowering Max below the value pulls the
// value down and raises Change.
void ScrollBar::written(const std::function<void()> &write)
{
    const int before = value();
    m_writing = true;
    write();
    m_writing = false;
    if (value() != before)
        fire(onChange);
}

void ScrollBar::setMin(int value)
{
    written([&] { setMinimum(value); });
}

void ScrollBar::setMax(int value)
{
    written([&] { setMaximum(value); });
}

void ScrollBar::setValue(int value)
{
    // A value outside Min to Max raises runtime error 380.
    if (value < minimum() || value > maximum())
        throw RuntimeError(380, QStringLiteral("Valore della proprietà non valido"));
    written([&] { QScrollBar::setValue(value); });
}

Timer::Timer(QObject *parent) : QObject(parent)
{
    // Each timeout raises Timer inside its own event, so an error is reported there.
    QObject::connect(&m_timer, &QTimer::timeout, this,
                     [this] { Control::fromUser([this] { Control::fire(onTimer); }); });
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    restart();
}

void Timer::setInterval(int ms)
{
    m_interval = ms;
    restart();
}

// The timer runs only while enabled with an interval above 0; setting either restarts the count
// from the beginning.
void Timer::restart()
{
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

} // namespace platform
