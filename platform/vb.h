#pragma once

#include <QString>
#include <stdexcept>

// Constants and conventions the windows share with the original desktop: key codes, message box
// styles and answers, mouse pointers, colours and the twip unit of positions.
namespace platform
{

// Virtual-key codes delivered to KeyDown/KeyUp (KeyPress gets character codes instead).
enum KeyCode : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKeyApps = 93, // the menu key, which opens a control's pop-up menu
    vbKeyF1 = 112,
};

// Shift state bits of KeyDown/KeyUp and of the mouse events.
enum ShiftState : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
// Mouse buttons of the mouse events.
enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// Message box buttons and icons (added together) and answers.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
};
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

// Check box values.
enum CheckValue : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

// Alignment of the text of a text box or a label.
enum AlignmentConstants : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };
// Border of a label, picture box or image.
enum BorderStyleConstants : int { vbBSNone = 0, vbFixedSingle = 1 };
// Background of a label: the container shows through, or the label's own colour.
enum BackStyleConstants : int { vbTransparent = 0, vbOpaque = 1 };
// The unit of a picture box's scale and of its mouse events.
enum ScaleModeConstants : int { vbTwips = 1, vbPixels = 3 };

// Application-wide mouse pointers.
enum MousePointer : int { vbDefault = 0, vbArrow = 1, vbHourglass = 11 };

// Show modes of a form.
enum ShowMode : int { vbModeless = 0, vbModal = 1 };

// Why a form is being unloaded (QueryUnload's UnloadMode).
enum UnloadMode : int { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbFormMDIForm = 4 };

// Positions and sizes of controls are given in twips, as the window designs state them.
constexpr int TwipsPerPixel = 15;
inline int twipsToPixels(int twips)
{
    return (twips + (twips >= 0 ? TwipsPerPixel / 2 : -TwipsPerPixel / 2)) / TwipsPerPixel;
}
inline int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

// Colours are written as in the designs: &H00BBGGRR.
constexpr unsigned vbBlack = 0x000000, vbWhite = 0xFFFFFF, vbRed = 0x0000FF, vbGreen = 0x00FF00,
                   vbBlue = 0xFF0000;

// A run-time error of the kind the original raised (an index outside a list, ...). It carries the
// error number and description that an error message shows.
class RuntimeError : public std::runtime_error
{
public:
    RuntimeError(int number, const QString &description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
    {
    }
    int Number() const { return m_number; }
    QString Description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

} // namespace platform
