/*
 * Wrappers that show the desktop's folder picker and drop one final '/' from a path.
 */
#include "shell/FolderBas.h"

#include "platform/desktop.h"

namespace shell
{

QString BrowseForFolder(const QString &titolo)
{
    return platform::desktop().browseForFolder(titolo);
}

QString StripTrailingBackslash(const QString &percorso)
{
    return percorso.endsWith(u'/') ? percorso.chopped(1) : percorso;
}

} // namespace shell
