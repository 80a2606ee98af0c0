#pragma once

#include <QFileDialog>
#include <QSize>
#include <memory>

#include "platform/desktop.h"

namespace platform
{

// The desktop services on Qt Widgets: real message boxes, clipboard, screen and the single-instance
// lock. The program installs one at start (setDesktop); tests make their own where they need the real one.
std::unique_ptr<Desktop> makeQtDesktop();

// The folder picker of the backup and restore, in Italian whatever the machine's language: its
// rows' types and dates too, every heading of its detail view whole.
std::unique_ptr<QFileDialog> makeFolderPicker(QWidget *parent, const QString &title);

// The size of the message box that msgBox shows for these arguments, its window frame aside: what
// has to fit the smallest screen the program runs on.
QSize messageBoxSize(const QString &prompt, int buttons, const QString &title);

} // namespace platform
