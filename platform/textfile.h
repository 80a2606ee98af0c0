#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <sys/types.h>
#include <sys/vfs.h>
#include <vector>

#include "platform/filestatus.h"
#include "platform/rewrite.h"
#include "platform/textlines.h"
#include "platform/windows1252.h"

// The archive files are Windows-1252 text with CR LF lines, so that archives written by the
// original Windows program load unchanged. Every operation here tells its caller whether it worked.
namespace platform
{

// Every line followed by CR LF, in Windows-1252.
QByteArray joinLines(const QStringList &lines);

// Reading and changing a file refuse a name that stands for no regular file (a folder, a pipe, a
// device) with a message, and never wait on it the way an open of a pipe would.

// Whether a regular file stands at the path and opens for reading.
bool canReadFile(const QString &path);

// What a read makes of a file that is not there.
enum class WhenMissing : int {
    Fails,
    ReadsEmpty, // an archive not yet written: no lines, and no failure
};

FileStatus readBytes(const QString &path, QByteArray &bytes);
// cutLines, when given, gets the number of lines longer than LongestLine, kept cut.
FileStatus readLines(const QString &path, QStringList &lines, WhenMissing whenMissing = WhenMissing::Fails,
                     qsizetype *cutLines = nullptr);

// Reads the file's lines. When the file holds the same bytes as lines, or as any other TextLines of
// an earlier read still alive, the result shares them, so that two windows showing one archive hold its
// bytes once; the file is read in pieces and compared, never held a second time. Otherwise what lines
// held goes before the new bytes come. On a failure lines is empty.
FileStatus readLines(const QString &path, TextLines &lines, WhenMissing whenMissing = WhenMissing::Fails);

FileStatus writeLines(const QString &path, const QStringList &lines);

// Appends and rewrites of one file take turns: each holds an advisory lock on the file while it works,
// and waits a little for another one to finish before it reports the file as in use.

// Adds lines at the end, creating the file when it is missing. A last line that lacks its ending (a
// file edited by hand, or cut short) gets CR LF first, so the new line never joins it. A failed append
// cuts the file back to its old length, so no half-written record is left behind.
FileStatus appendLines(const QString &path, const QStringList &lines);
inline FileStatus appendLine(const QString &path, const QString &line)
{
    return appendLines(path, QStringList{line});
}

// For tests: the system calls that writes, the marks on a file, the room kept for it, its cuts, its
// syncs, what its disk tells of itself, its reads and the renames go through, in place of write(2),
// pwrite(2), fsetxattr(2), fremovexattr(2), fallocate(2), ftruncate(2), fdatasync(2) or, with all,
// fsync(2), fgetxattr(2), fstatfs(2), pread(2) and rename(2); a member left null is the system's.
struct FileCalls {
    ssize_t (*write)(int fd, const void *data, size_t size) = nullptr;
    int (*setMark)(int fd, const char *name, const void *value, size_t size, int flags) = nullptr;
    int (*removeMark)(int fd, const char *name) = nullptr;
    int (*reserve)(int fd, int mode, off_t offset, off_t length) = nullptr;
    ssize_t (*writeAt)(int fd, const void *data, size_t size, off_t at) = nullptr;
    int (*truncate)(int fd, off_t size) = nullptr;
    int (*sync)(int fd, bool all) = nullptr;
    ssize_t (*getMark)(int fd, const char *name, void *value, size_t size) = nullptr;
    int (*statDisk)(int fd, struct statfs *disk) = nullptr;
    ssize_t (*readAt)(int fd, void *into, size_t size, off_t at) = nullptr;
    int (*rename)(const char *from, const char *to) = nullptr;
};
void setFileCalls(const FileCalls &calls);
// The write call alone; nullptr goes back to write(2).
using WriteCall = ssize_t (*)(int fd, const void *data, size_t size);
void setWriteCall(WriteCall call);

} // namespace platform
