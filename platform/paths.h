#pragma once

#include <QString>

// Where the program keeps its archives and where it writes what it generates.
namespace platform
{

// The folder of the executable, without a trailing separator ("" for the root folder, so that
// appending "/ici.dat" names the right file).
QString programFolder();

// A private per-user folder (mode 0700) under the system temporary folder (TMPDIR when it names a
// folder by an absolute path, otherwise /tmp), ending with the separator. Generated files go there under fixed names, so the folder must not be shared with
// other users; when none can be made, the program folder (with a trailing separator).
QString tempFolder();

// For tests: use these folders instead; an empty text goes back to the real ones.
void setProgramFolder(const QString &folder);
void setTempFolder(const QString &folder);

} // namespace platform
