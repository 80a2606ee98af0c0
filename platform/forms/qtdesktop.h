#pragma once

#include <memory>

#include "platform/desktop.h"

namespace platform
{

// The desktop services on Qt Widgets: real message boxes, clipboard, screen and the single-instance
// lock. The program installs one at start (setDesktop); tests make their own where they need the real one.
std::unique_ptr<Desktop> makeQtDesktop();

} // namespace platform
