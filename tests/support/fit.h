#pragma once

#include <QStringList>

class QWidget;
namespace platform
{
class Form;
} // namespace platform

// What a user would not see whole in a window: each visible control that sticks out of the area
// (a window inside the main frame: the frame's client area; else the window itself), and each
// caption, label or frame title that its control cuts. One line per fault, naming the control by
// its text and class; empty when everything shows.
QStringList notShownWhole(QWidget &window, QWidget &area);

// Expects a child window of the main frame to fit the frame's client area whole, title bar included,
// with a fixed border, no scroll bar needed in the frame and nothing of it cut.
void expectFitsTheFrame(platform::Form &child);

// Expects a child window taller than the frame's client area (the F24 form) to fit it across, title
// bar included, with the frame scrolling down to its foot and nothing of it cut.
void expectFitsTheFrameAcrossAndScrolls(platform::Form &child);
