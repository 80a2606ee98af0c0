#pragma once

#include <QString>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// A test's hands: keys, clicks and ticks delivered to a control as the user's would be, through the
// same key pipeline and focus moves the windows see.
namespace platform
{

// Types each character of the text into the control ("\b" Backspace, "\r" Enter, "\x1b" Esc,
// "\t" Tab).
void typeKeys(Control &control, const QString &text);
// Presses and releases one key by its virtual-key code (vbKeyDelete, vbKeyLeft, ...).
void pressKey(Control &control, int keyCode, int shift = 0);
// Moves the focus to the control as a click or Tab would (LostFocus of the previous one first).
void focus(Control &control);
// Comes into the box as a click or Tab would (a box that selects its text on focus does so), then
// types the text: what the user does to fill a box.
void typeInto(Control &control, const QString &text);
// The ways text reaches a box other than typing it: the middle button (pasting the desktop's
// selection) and a drop of the text, at the end of its text or where the caret stands at `place`;
// the box's own menu (choosing an item of it from the scripted desktop, as expectPopupMenu set up);
// and an input method committing a text at the caret.
void middleClick(Control &box, int place = -1);
void dropText(Control &box, const QString &text, int place = -1);
void openEditMenu(Control &box);
void commitText(Control &box, const QString &text);
// Clicks the text of a box with the mouse, at its middle moved by dx pixels (to the right when
// positive), through the desktop's own delivery: the press itself gives the focus, as the user's does.
void clickText(Control &box, int dx = 0);
// Clicks a one-line box where the caret stands at that place (the number of characters before it),
// as the text is drawn; the box's selection is left as it was until the click.
void clickTextAt(Control &box, int place);
// Clicks the control: the focus moves first, then Click, as with the mouse. A disabled or hidden
// control ignores it.
void click(Control &control);
// Clicks or double-clicks a row of a list.
void clickItem(ListBox &list, int row);
void dblClickItem(ListBox &list, int row);
// Presses and releases the right mouse button over a row of a list.
void rightClickItem(ListBox &list, int row);
// Chooses an item from the drop-down part of a combo box.
void pickItem(ComboBox &combo, int index);
// Drags the thumb of a scroll bar to a value (Scroll while dragging, Change at the release).
void dragScrollBar(ScrollBar &bar, int value);
// The parts of a scroll bar the mouse presses: the arrows move one step, the trough beyond the thumb
// one page.
enum class ScrollBarPart { ArrowUp, ArrowDown, TroughUp, TroughDown };
// Presses and releases the left button on that part of the bar.
void clickScrollBar(ScrollBar &bar, ScrollBarPart part);
// Drags the thumb with the mouse by that many pixels along the bar (down or right when positive).
void dragThumb(ScrollBar &bar, int pixels);
// Turns the mouse wheel over the control by notches, towards the user when positive (scrolls down).
void turnWheel(Control &control, int notches);
// One tick of an enabled timer.
void tick(Timer &timer);
// Closes the window with its close box.
void closeWindow(Form &form);
// Presses Alt and the letter, where the focus is, as the user presses an access key: the desktop's
// shortcut handling finds the control that owns it in the active window.
void pressAccessKey(QChar letter);

} // namespace platform
