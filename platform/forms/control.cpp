#include "platform/forms/control.h"

#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScopeGuard>

#include "platform/desktop.h"
#include "platform/forms/form.h"
#include "platform/forms/look.h"

namespace platform
{

namespace
{

Control *s_focused = nullptr;
int s_userDepth = 0;
// The control that a focus move refused by a Validate was going to.
Control *s_refused = nullptr;
// Set while a Validate runs: the focus moves of its message and of its sending the focus back are
// not moves between controls.
bool s_validating = false;
// The control each key that is down went down in: its release is that control's alone. A key that went
// down elsewhere (in a message box it closed, in a control it moved the focus from, before a window
// opened over the program) comes up in no control, so that no KeyUp acts on a key no one typed there.
QHash<int, const Control *> s_keysDown;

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

void focusMoved(QWidget *now)
{
    // Wherever the focus goes, by key or by mouse, the control that has it shows it (a focus frame
    // on buttons, check boxes and option buttons), as on the old desktop.
    if (now)
        now->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    Control *next = controlFor(now);
    // Focus going to a message box or another program is not a move between controls.
    if (!next || next == s_focused || s_validating)
        return;
    Control *previous = s_focused;
    // A window that is closing gives up the focus without validating: it is read no more.
    const Form *form = previous ? previous->parentForm() : nullptr;
    if (previous && previous->onValidate && next->CausesValidation && form && form->Loaded() &&
        form->isVisible() && form == next->parentForm()) {
        bool cancel = false;
        Control::fromUser([&] {
            s_validating = true;
            const auto done = qScopeGuard([] { s_validating = false; });
            previous->onValidate(cancel);
            if (cancel)
                previous->SetFocus();
        });
        if (cancel) {
            s_refused = next;
            return;
        }
    }
    s_refused = nullptr;
    s_focused = next;
    Control::fromUser([&] {
        if (previous && previous->onLostFocus)
            previous->onLostFocus();
        // A LostFocus handler that sends the focus elsewhere (back to a box it refused) wins.
        if (s_focused != next)
            return;
        next->focusArrived();
        if (next->onGotFocus)
            next->onGotFocus();
    });
}

// A control disabled while it has the focus, with its editor inside it (a text box, a combo box) or
// inside a disabled container, would have Qt drop the focus, which the window then gives to its first
// control: the focus goes on to the next control of the window's order instead, as Tab takes it.
class FocusOnDisable : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusAboutToChange)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget != QApplication::focusWidget() || widget->isEnabled() ||
            !widget->parentWidget() || widget->parentWidget()->isEnabled())
            return false;
        Control *control = controlFor(widget);
        Form *form = control ? control->parentForm() : nullptr;
        // The move itself tells the control it is about to lose the focus again.
        if (m_moving || !form || !form->inFocusOrder(control))
            return false;
        m_moving = true;
        const auto moved = qScopeGuard([this] { m_moving = false; });
        form->focusNext(control);
        return false;
    }

private:
    bool m_moving = false;
};

void trackFocus()
{
    static bool connected = false;
    if (!connected && qApp) {
        QObject::connect(qApp, &QApplication::focusChanged, qApp,
                         [](QWidget *, QWidget *now) { focusMoved(now); });
        qApp->installEventFilter(new FocusOnDisable(qApp));
        connected = true;
    }
}

int shiftOf(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? vbShiftMask : 0) |
           (modifiers & Qt::ControlModifier ? vbCtrlMask : 0) | (modifiers & Qt::AltModifier ? vbAltMask : 0);
}

int keyCodeOf(const QKeyEvent *event)
{
    const int key = event->key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return vbKeyF1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Tab:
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
        return 188;
    case Qt::Key_Minus:
        return 189;
    case Qt::Key_Period:
        return 190;
    default:
        return key < 128 ? QChar(key).toUpper().unicode() : 0;
    }
}

// The character a key types, as KeyPress receives it; 0 for keys that type none.
int keyAsciiOf(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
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
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return event->key() - Qt::Key_A + 1;
    // Alt and a key is an access key or nothing: it types no character.
    if (event->modifiers() & Qt::AltModifier)
        return 0;
    const QString text = event->text();
    if (text.isEmpty() || text.at(0).unicode() == 127)
        return 0;
    return text.at(0).unicode();
}

EditKind editKindOf(const QKeyEvent *event)
{
    const int ascii = keyAsciiOf(event);
    if (ascii >= 32)
        return EditKind::Typing;
    const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (ascii == 8 || (event->key() == Qt::Key_Delete && plain))
        return EditKind::Erasing;
    return EditKind::Other;
}

int mouseButtonsOf(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? vbLeftButton : 0) | (buttons & Qt::RightButton ? vbRightButton : 0) |
           (buttons & Qt::MiddleButton ? vbMiddleButton : 0);
}

} // namespace

// ---- Control -------------------------------------------------------------------------------------

Control::Control(QWidget *self) : m_self(self)
{
    trackFocus();
}

Control::~Control()
{
    if (s_focused == this)
        s_focused = nullptr;
    if (s_refused == this)
        s_refused = nullptr;
    s_keysDown.removeIf([this](const auto &down) { return down.value() == this; });
}

bool Control::takeRefusedFocus()
{
    const bool refused = s_refused == this;
    if (refused)
        s_refused = nullptr;
    return refused;
}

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
    if (!m_self->isEnabled() || m_self->isHidden() || !m_self->isVisibleTo(m_self->window()))
        return;
    if (Form *form = parentForm(); form && form->subWindow() && form->subWindow()->mdiArea())
        form->subWindow()->mdiArea()->setActiveSubWindow(form->subWindow());
    QWidget *window = m_self->window();
    if (window->isVisible() && !window->isActiveWindow()) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    m_self->setFocus(Qt::OtherFocusReason);
}

bool Control::Focused() const
{
    return controlFor(QApplication::focusWidget()) == this;
}

void Control::Move(int left, int top, int width, int height)
{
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

void Control::setBackColor(unsigned bgr)
{
    QPalette palette = m_self->palette();
    palette.setColor(QPalette::Window, vbColor(bgr));
    palette.setColor(QPalette::Base, vbColor(bgr));
    palette.setColor(QPalette::Button, vbColor(bgr));
    m_self->setPalette(palette);
    m_self->setAutoFillBackground(true);
}

void Control::setForeColor(unsigned bgr)
{
    QPalette palette = m_self->palette();
    palette.setColor(QPalette::WindowText, vbColor(bgr));
    palette.setColor(QPalette::Text, vbColor(bgr));
    palette.setColor(QPalette::ButtonText, vbColor(bgr));
    m_self->setPalette(palette);
}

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
    font.setFamily(carriedFamily(family));
    m_self->setFont(font);
}

void Control::setMouseIcon(const QPixmap &icon, QPoint hotSpot)
{
    m_self->setCursor(QCursor(icon, hotSpot.x(), hotSpot.y()));
}

void Control::fromUser(const std::function<void()> &event)
{
    if (s_userDepth > 0) {
        // Already inside a user's event: an error goes up to it, as it would to a caller.
        event();
        return;
    }
    struct Depth {
        Depth() { ++s_userDepth; }
        ~Depth() { --s_userDepth; }
    } depth;
    try {
        event();
    } catch (const RuntimeError &error) {
        MsgBox(
            QStringLiteral("Errore di run-time '%1':\r\n\r\n%2").arg(error.Number()).arg(error.Description()),
            vbCritical);
    } catch (const std::exception &error) {
        MsgBox(QStringLiteral("Errore di run-time:\r\n\r\n%1").arg(QString::fromLocal8Bit(error.what())),
               vbCritical);
    }
}

// The keys down as a loop opens come up in it, and those pressed in it come up after it: neither belong
// to a control outside it.
NestedEventLoop::NestedEventLoop() : m_saved(s_userDepth)
{
    s_userDepth = 0;
    s_keysDown.clear();
}

NestedEventLoop::~NestedEventLoop()
{
    s_userDepth = m_saved;
    s_keysDown.clear();
}

void Control::keyPressed(QKeyEvent *event)
{
    s_keysDown.insert(event->key(), this);
    fromUser([&] {
        editStarts(editKindOf(event));
        const auto edited = qScopeGuard([this] { editEnds(); });
        if (standardEditKey(event))
            return;
        if (!copyBeforeCut(event))
            return;
        int code = keyCodeOf(event);
        if (onKeyDown && code != 0)
            onKeyDown(code, shiftOf(event->modifiers()));
        int ascii = keyAsciiOf(event);
        if (ascii == 0) {
            // A key that types nothing: the control's own handling, unless KeyDown swallowed it. Alt
            // and a character that is no access key types nothing either (AltGr, which arrives with
            // Ctrl or without Alt, still types).
            const Qt::KeyboardModifiers mods = event->modifiers();
            const bool altCharacter = (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) &&
                                      !event->text().isEmpty() && event->text().at(0).isPrint();
            if (code != 0 && !altCharacter && !clipboardKey(event))
                baseKeyPress(event);
            afterKey();
            return;
        }
        if (ascii >= 32 && !acceptsCharacter(char32_t(ascii))) {
            Beep();
            return;
        }
        if (onKeyPress)
            onKeyPress(ascii);
        if (ascii == 0)
            return;
        if ((ascii == 13 || ascii == 27) && enterMovesFocus) {
            if (Form *form = parentForm(); form && form->inFocusOrder(this)) {
                if (ascii == 13)
                    form->focusNext(this);
                else
                    form->focusPrevious(this);
                return;
            }
        }
        if (!typeCharacter(ascii))
            baseKeyPress(event);
        afterKey();
    });
    // The control has dealt with the key, also one its widget let pass: it must not reach the
    // control a second time as the parent of the editor or view that received it.
    event->accept();
}

void Control::typeText(const QString &text)
{
    fromUser([&] {
        editStarts(EditKind::Other);
        const auto edited = qScopeGuard([this] { editEnds(); });
        if (onPaste && onPaste(text))
            return;
        OneBeep oneBeep;
        typingStarts();
        const auto shown = qScopeGuard([this] { typingEnds(); });
        QString typed = text;
        const qsizetype finePrimaRiga = typed.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        if (takesLineBreaks()) {
            typed.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
        } else if (finePrimaRiga >= 0) {
            // The lines after the first do not fit in one line: refused as text past the limit is.
            if (!typed.mid(finePrimaRiga).trimmed().isEmpty())
                Beep();
            typed.truncate(finePrimaRiga);
        }
        for (const char32_t c : typed.toUcs4()) {
            // Tabs and other control characters type nothing.
            if (c != '\r' && (c < 32 || (c >= 0x7F && c < 0xA0)))
                continue;
            if (!acceptsCharacter(c)) {
                Beep();
                continue;
            }
            int ascii = int(c);
            if (onKeyPress)
                onKeyPress(ascii);
            if (ascii == 0)
                continue;
            typeCharacter(ascii);
            afterKey();
        }
    });
}

void Control::keyReleased(QKeyEvent *event)
{
    event->accept();
    const auto down = s_keysDown.constFind(event->key());
    if (down == s_keysDown.cend() || down.value() != this)
        return;
    if (!event->isAutoRepeat())
        s_keysDown.erase(down);
    fromUser([&] {
        // What the release does to the box is part of the user's own edit of it.
        editStarts(EditKind::Other);
        const auto edited = qScopeGuard([this] { editEnds(); });
        int code = keyCodeOf(event);
        if (onKeyUp && code != 0)
            onKeyUp(code, shiftOf(event->modifiers()));
        baseKeyRelease(event);
    });
}

void Control::accessKeyPressed()
{
    fromUser([this] {
        SetFocus();
        // A Validate may have kept the focus where it was; a LostFocus handler may have disabled or
        // hidden the control meanwhile.
        if (takeRefusedFocus())
            return;
        if (m_self->isEnabled() && m_self->isVisibleTo(m_self->window()))
            press();
    });
}

QPointF Control::toScale(QPointF pixels) const
{
    return pixels * TwipsPerPixel;
}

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

void Control::mouseEvent(QMouseEvent *event)
{
    const QPointF at = toScale(m_self->mapFromGlobal(event->globalPosition()));
    const float x = float(at.x()), y = float(at.y());
    const int shift = shiftOf(event->modifiers());
    fromUser([&] {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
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

} // namespace platform
