#pragma once

#include "forms/boxes.h"
#include "platform/forms/control.h"
#include "tests/support/window_test.h"

// The ways a text comes into a box whole, the desktop's clipboard and selection holding it: Ctrl+V,
// Shift+Insert, the middle button, a drop, the box's menu.
inline constexpr int ModiDiIncollare = 5;
inline void incolla(WindowDesktop &desktop, platform::Control &box, const QString &testo, int modo)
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
        platform::middleClick(box);
        break;
    case 3:
        platform::dropText(box, testo);
        break;
    default:
        desktop.expectPopupMenuItem("Incolla");
        platform::openEditMenu(box);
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
