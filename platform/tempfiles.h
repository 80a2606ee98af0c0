#pragma once

#include <QByteArrayView>
#include <QString>

#include "platform/filestatus.h"

// The files this run wrote into the temporary folder. The clean-up at exit deletes those and nothing
// else: not a user's file of the same fixed name in the program folder, when that folder stands in for
// the temporary one, and not a file that another running copy has written over ours since.
namespace platform
{

// Writes a file of the temporary folder (full path) as a new file put under the name, so that a link
// planted there is replaced, never followed, and notes it as this run's.
FileStatus writeTempFile(const QString &path, QByteArrayView bytes);

// Notes a file that this run has just written by other means (the PDF writer).
void noteTempFile(const QString &path);

// Deletes the file when it is still the very file this run wrote; a failure is ignored (a file the
// viewer still holds simply stays).
void removeTempFile(const QString &path);

// Deletes, as removeTempFile does, every file this run wrote directly into the folder (full path with its
// trailing separator) whose name ends with the ending.
void removeTempFiles(const QString &folder, QStringView ending);

} // namespace platform
