#pragma once

#include "forms/boxes.h"
#include "platform/forms/control.h"
#include "tests/support/window_test.h"

// The ways a text comes into a box whole, the desktop's clipboard and selection holding it: Ctrl+V,
// Shift+Insert, the middle button, a drop, the box's menu, an input method. The keys, the menu and the
// input method put it where the caret stands; the mouse where it lands, at the end of the text or
// where the caret stands at `posto`.
inline constexpr int ModiDiIncollare = 6;
inline void incolla(WindowDesktop &desktop, platform::Control &box, const QString &testo, int modo,
                    int posto = -1)
{
    desktop.clipboard = desktop.selection = testo;
    switch (modo) {
    case 0:
        platform::pressKey(box, 'V', platform::vbCtrlMask);
        break;
    case 1:
        platform::pressKey(box, platform::vbKeyInsert, platform::vbShiftMask);
        break;
    case 2:
        platform::middleClick(box, posto);
        break;
    case 3:
        platform::dropText(box, testo, posto);
        break;
    case 4:
        desktop.expectPopupMenuItem("Incolla");
        platform::openEditMenu(box);
        break;
    default:
        platform::commitText(box, testo);
        break;
    }
}

// The refusal a box shows for a text that comes in whole and is longer than the room it has.
inline QString rifiutoTroppoLungo(const platform::Control &box, const QString &testo, qsizetype posto)
{
    NonIncollato cosa;
    cosa.troppoLungo = testo;
    cosa.caratteri = testo.size();
    cosa.posto = posto;
    return rifiutoIncollato(box, cosa);
}
