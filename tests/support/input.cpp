/*
 * Drives the program's controls as a user would, by sending synthetic Qt events straight to the
 * widget that takes them. These are keys built from typed characters or from codes and shift
 * masks, mouse clicks, middle clicks, drops, input-method commits, context menus, wheel turns and
 * scroll-bar presses. QApplication::sendEvent delivers each event at once, so its effects have run
 * when a call returns. The helpers in the unnamed namespaces find the receiving widget and the
 * point to hit. click, the list, combo and scroll-bar calls and the wheel do nothing on a control
 * that is disabled or hidden.
 */
#include "tests/support/input.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace platform
{

namespace
{

// Keys go to the widget that handles them: a text box's editor, a list box's view, else the
// control's own widget.
QWidget *keyTarget(Control &control)
{
    if (auto *box = dynamic_cast<TextBox *>(&control))
        return box->editor();
    if (auto *list = dynamic_cast<ListBox *>(&control))
        return list->view();
    return control.widget();
}

Qt::KeyboardModifiers modifiersOf(int shift)
{
    Qt::KeyboardModifiers modifiers;
    if (shift & vbShiftMask)
        modifiers |= Qt::ShiftModifier;
    if (shift & vbCtrlMask)
        modifiers |= Qt::ControlModifier;
    if (shift & vbAltMask)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

void sendKey(QWidget *target, int qtKey, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // Each key is sent as a press and a matching release carrying the same text, as a real
    // keyboard gives them.
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QApplication::sendEvent(target, &release);
}

int qtKeyOfCharacter(QChar c)
{
    switch (c.unicode()) {
    case '\b':
        return Qt::Key_Backspace;
    case '\r':
        return Qt::Key_Return;
    case 0x1b:
        return Qt::Key_Escape;
    case '\t':
        return Qt::Key_Tab;
    default:
        break;
    }
    // ASCII letters of either case map to Key_A to Key_Z: e and E both give Key_E, and typeKeys
    // adds Shift for the capital.
    if (c.unicode() < 128 && c.isLetter())
        return Qt::Key_A + (c.toUpper().unicode() - 'A');
    if (c.unicode() < 128)
        return c.unicode(); // digits and punctuation share their codes with Qt's keys
    // Other characters, an accented letter say, get Key_unknown; the event's text still carries
    // them.
    return Qt::Key_unknown;
}

int qtKeyOfCode(int keyCode)
{
    if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9'))
        return keyCode;
    // Twenty-four function keys in a row: vbKeyF1 + 3 gives Key_F4.
    if (keyCode >= vbKeyF1 && keyCode < vbKeyF1 + 24)
        return Qt::Key_F1 + (keyCode - vbKeyF1);
    switch (keyCode) {
    case vbKeyBack:
        return Qt::Key_Backspace;
    case vbKeyTab:
        return Qt::Key_Tab;
    case vbKeyShift:
        return Qt::Key_Shift;
    case vbKeyReturn:
        return Qt::Key_Return;
    case vbKeyEscape:
        return Qt::Key_Escape;
    case vbKeySpace:
        return Qt::Key_Space;
    case vbKeyPageUp:
        return Qt::Key_PageUp;
    case vbKeyPageDown:
        return Qt::Key_PageDown;
    case vbKeyEnd:
        return Qt::Key_End;
    case vbKeyHome:
        return Qt::Key_Home;
    case vbKeyLeft:
        return Qt::Key_Left;
    case vbKeyUp:
        return Qt::Key_Up;
    case vbKeyRight:
        return Qt::Key_Right;
    case vbKeyDown:
        return Qt::Key_Down;
    case vbKeyInsert:
        return Qt::Key_Insert;
    case vbKeyDelete:
        return Qt::Key_Delete;
    case vbKeyApps:
        return Qt::Key_Menu;
    default:
        // An unmapped code fails the test yet still sends a key, as Key_unknown.
        ADD_FAILURE() << "pressKey: no key for code " << keyCode;
        return Qt::Key_unknown;
    }
}

QString textOfCode(int keyCode, int shift)
{
    // These four carry their character whatever the shift mask.
    switch (keyCode) {
    case vbKeyBack:
        return QStringLiteral("\b");
    case vbKeyReturn:
        return QStringLiteral("\r");
    case vbKeyEscape:
        return QStringLiteral("\x1b");
    case vbKeySpace:
        return QStringLiteral(" ");
    default:
        break;
    }
    // With Ctrl or Alt held the other keys carry no text, so Ctrl+V sends no v to be typed.
    if (shift & (vbCtrlMask | vbAltMask))
        return QString();
    if (keyCode >= 'A' && keyCode <= 'Z')
        return QString(QChar(shift & vbShiftMask ? keyCode : keyCode + 32));
    if (keyCode >= '0' && keyCode <= '9')
        return QString(QChar(keyCode));
    // Arrows, function keys and the like carry no text.
    return QString();
}

// Where the mouse meets the text of a box: its editor, or the editor's viewport.
QWidget *textSurface(Control &control)
{
    QWidget *editor = control.widget();
    if (auto *box = dynamic_cast<TextBox *>(&control))
        editor = box->editor();
    else if (auto *combo = dynamic_cast<ComboBox *>(&control); combo && combo->lineEdit())
        editor = combo->lineEdit();
    // A scrolling editor takes the mouse on its viewport, not on itself.
    if (auto *area = dynamic_cast<QAbstractScrollArea *>(editor))
        return area->viewport();
    return editor;
}

// Just inside the end of the box's text.
QPoint endOfText(QWidget *surface)
{
    return QPoint(surface->width() - 2, surface->height() - 3);
}

// Where the caret of a one-line box stands at that place, as the text is drawn; the end of the text
// for a place below 0 or a box of several lines. The box's caret and selection are left as they were.
QPoint placeInText(QWidget *surface, int place)
{
    auto *line = qobject_cast<QLineEdit *>(surface);
    if (!line || place < 0)
        return endOfText(surface);
    line->grab(); // drawn, so that the text stands where its alignment puts it
    const int start = line->selectionStart(), length = int(line->selectedText().size());
    const int cursor = line->cursorPosition();
    // The caret moves to the place only so its rectangle can be read; the lines below put caret
    // and selection back.
    line->setCursorPosition(place);
    const QPoint at(line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), line->height() / 2);
    // A selection is restored with the caret at the same end: 2 to 5 with the caret at 2 is redone
    // as setSelection(5, -3).
    if (length == 0)
        line->setCursorPosition(cursor);
    else if (cursor == start)
        line->setSelection(start + length, -length);
    else
        line->setSelection(start, length);
    return at;
}

// twice adds a double-click and a second release after the first click: the press, release,
// double-click, release order of a double click.
void mouseClickAt(QWidget *target, QPoint at, bool twice = false, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    if (twice) {
        QMouseEvent dbl(QEvent::MouseButtonDblClick, local, global, button, button, Qt::NoModifier);
        QApplication::sendEvent(target, &dbl);
        QApplication::sendEvent(target, &release);
    }
}

QWidget *usable(Control &control)
{
    QWidget *w = control.widget();
    // A control that cannot take a click yields nullptr, and its callers then do nothing.
    return w->isEnabled() && w->isVisibleTo(w->window()) && !w->isHidden() ? w : nullptr;
}

void itemClick(ListBox &list, int row, bool twice, Qt::MouseButton button = Qt::LeftButton)
{
    if (!usable(list))
        return;
    // Only the left button moves the focus to the list first.
    if (button == Qt::LeftButton)
        focus(list);
    QListView *view = list.view();
    // The row is scrolled into view first so it has a visual rectangle; a row that still has none
    // fails the test.
    view->scrollTo(list.items().index(row));
    QRect rect = view->visualRect(list.items().index(row));
    if (!rect.isValid()) {
        ADD_FAILURE() << "row " << row << " of the list cannot be clicked";
        return;
    }
    mouseClickAt(view->viewport(), rect.center(), twice, button);
}

} // namespace

void typeKeys(Control &control, const QString &text)
{
    QWidget *target = keyTarget(control);
    for (QChar c : text) {
        // Capital letters are sent with Shift, everything else without a modifier.
        const Qt::KeyboardModifiers modifiers = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        sendKey(target, qtKeyOfCharacter(c), modifiers, QString(c));
    }
}

void pressKey(Control &control, int keyCode, int shift)
{
    sendKey(keyTarget(control), qtKeyOfCode(keyCode), modifiersOf(shift), textOfCode(keyCode, shift));
}

void middleClick(Control &box, int place)
{
    focus(box);
    QWidget *surface = textSurface(box);
    mouseClickAt(surface, placeInText(surface, place), false, Qt::MiddleButton);
}

void commitText(Control &box, const QString &text)
{
    // Only a commit string, no preedit, so the text arrives whole at once.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(textSurface(box), &commit);
}

void clickText(Control &box, int dx)
{
    QWidget *surface = textSurface(box);
    // dx shifts the click left or right of the surface's centre.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, surface->rect().center() + QPoint(dx, 0));
}

void clickTextAt(Control &box, int place)
{
    auto *line = qobject_cast<QLineEdit *>(textSurface(box));
    if (!line) {
        ADD_FAILURE() << "clickTextAt: not a one-line box";
        return;
    }
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, placeInText(line, place));
}

void dropText(Control &box, const QString &text, int place)
{
    QWidget *surface = textSurface(box);
    QMimeData data;
    data.setText(text);
    const QPoint at = placeInText(surface, place);
    // Enter, move and drop in turn, each offering copy or move, as a drag over the box delivers
    // them.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &drop);
}

void openEditMenu(Control &box)
{
    focus(box);
    QWidget *surface = textSurface(box);
    const QPoint at = endOfText(surface);
    // A mouse context menu at the end of the text, sent to the text surface where a right click
    // would land.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, surface->mapToGlobal(at));
    QApplication::sendEvent(surface, &menu);
}

void focus(Control &control)
{
    control.SetFocus();
}

void click(Control &control)
{
    QWidget *w = usable(control);
    if (!w)
        return;
    // The focus moves first only when the widget takes focus by click, as with a real click.
    if (w->focusPolicy() & Qt::ClickFocus)
        focus(control);
    if (auto *button = dynamic_cast<QAbstractButton *>(w)) {
        button->click(); // does nothing when the focus move disabled it
        return;
    }
    // Checked again: moving the focus can run handlers that disable or hide the control.
    if (usable(control))
        mouseClickAt(w, w->rect().center());
}

void clickItem(ListBox &list, int row)
{
    itemClick(list, row, false);
}

void dblClickItem(ListBox &list, int row)
{
    itemClick(list, row, true);
}

void rightClickItem(ListBox &list, int row)
{
    itemClick(list, row, false, Qt::RightButton);
}

void pickItem(ComboBox &combo, int index)
{
    if (!usable(combo))
        return;
    focus(combo);
    // What choosing a row in the open drop-down does.
    combo.setCurrentIndex(index);
}

void dragScrollBar(ScrollBar &bar, int value)
{
    if (!usable(bar))
        return;
    // Pressed, moved and released: while the slider is down the position change is reported as a
    // move, then comes the release, as in a drag of the thumb.
    bar.setSliderDown(true);
    bar.setSliderPosition(value);
    bar.setSliderDown(false);
}

namespace
{

QRect scrollBarPart(ScrollBar &bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    // The option mirrors the bar's range, position and steps, so the style lays out the parts
    // where it draws them.
    option.subControls = QStyle::SC_All;
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    if (bar.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

void sendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

void clickScrollBar(ScrollBar &bar, ScrollBarPart part)
{
    if (!usable(bar))
        return;
    // Indexed by int(part), so ScrollBarPart must keep the order sub line, add line, sub page, add
    // page.
    static const QStyle::SubControl parts[] = {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine,
                                               QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage};
    const QRect rect = scrollBarPart(bar, parts[int(part)]);
    // An empty rectangle means the style gives that part no room, and a press there fails the
    // test.
    if (rect.isEmpty()) {
        ADD_FAILURE() << "that part of the scroll bar is not there to press";
        return;
    }
    sendMouse(&bar, QEvent::MouseButtonPress, rect.center(), Qt::LeftButton);
    sendMouse(&bar, QEvent::MouseButtonRelease, rect.center(), Qt::NoButton);
}

void dragThumb(ScrollBar &bar, int pixels)
{
    if (!usable(bar))
        return;
    const QPoint from = scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
    // The drag runs along the bar: positive pixels move down a vertical bar and right along a
    // horizontal one.
    const QPoint to = from + (bar.orientation() == Qt::Vertical ? QPoint(0, pixels) : QPoint(pixels, 0));
    sendMouse(&bar, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(&bar, QEvent::MouseMove, to, Qt::LeftButton);
    sendMouse(&bar, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

void turnWheel(Control &control, int notches)
{
    QWidget *target = usable(control);
    if (!target)
        return;
    if (auto *list = dynamic_cast<ListBox *>(&control))
        target = list->view()->viewport();
    const QPoint at = target->rect().center();
    // One notch is 120 of angle delta, negative to scroll down: two notches send -240.
    QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

void tick(Timer &timer)
{
    // A disabled timer, or one with interval 0, does not fire; otherwise its handler runs once,
    // inside Control::fromUser.
    if (timer.Enabled() && timer.Interval() > 0)
        Control::fromUser([&] { Control::fire(timer.onTimer); });
}

void closeWindow(Form &form)
{
    // A form shown inside the main frame closes through its sub-window, the frame around it; a
    // top-level form closes itself.
    QWidget *frame = form.subWindow() ? static_cast<QWidget *>(form.subWindow()) : &form;
    frame->close();
}

void typeInto(Control &control, const QString &text)
{
    focus(control);
    typeKeys(control, text);
}

void pressAccessKey(QChar letter)
{
    // Sent where an Alt key press would go: the focused widget, else the active window.
    QWidget *target =
        QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!target || !letter.isLetter()) {
        ADD_FAILURE() << "pressAccessKey: no window has the focus, or no letter given";
        return;
    }
    // The letter is taken in upper case to give its key: s gives Key_S.
    QTest::keyClick(target, Qt::Key(Qt::Key_A + (letter.toUpper().unicode() - 'A')), Qt::AltModifier);
}

} // namespace platform
