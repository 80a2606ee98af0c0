#pragma once

#include <QString>

namespace shell
{

// The folder picker of the tools window.

// The folder the user picks, with the given title over the picker; "" when the picker is cancelled.
QString BrowseForFolder(const QString &titolo);

// The path without one final separator ("/media/usb/" gives "/media/usb", the root "/" gives ""),
// so that "/ici.dat" can be appended; any other path, and "", unchanged.
QString StripTrailingBackslash(const QString &percorso);

} // namespace shell
