#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <cerrno>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/filestatus.h"
#include "platform/textlines.h"

// The file calls that reading, appending and rewriting share; for platform/ alone.
namespace platform::fileio
{
// An open file that closes itself.
class OpenFile
{
public:
    OpenFile() = default;
    explicit OpenFile(int fd) : m_fd(fd) {}
    OpenFile(OpenFile &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    OpenFile &operator=(OpenFile &&other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    ~OpenFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Closes now: a close can fail on a delayed write, and that failure belongs to the caller. One that a
    // signal broke off has closed the descriptor all the same (Linux frees it first), so it is never made
    // again: by then the number may stand for a file another thread opened.
    bool close()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0 || errno == EINTR;
    }

private:
    int m_fd = -1;
};

inline QByteArray nativeName(const QString &path)
{
    return QFile::encodeName(path);
}

inline bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// How much a read, a copy or a rewrite moves at a time, and the most its buffers hold.
constexpr qsizetype Piece = qsizetype(1) << 20;

// Opens a file that must be a regular one. The open itself does not wait (a pipe would block it until
// someone writes to it); once the file is known to be a plain one it reads and writes as usual.
FileStatus openRegular(const QString &path, int flags, OpenFile &file);

// Writes every byte, going on after a short write; false with errno set when a write fails.
bool writeAll(int fd, QByteArrayView bytes);
// The same from byte at of the file on; the descriptor's position does not move.
bool writeAllAt(int fd, qint64 at, QByteArrayView bytes);
// The same into a file held in memory (memfd_create(2)), which no call of the disk stands for.
bool writeInMemoryAt(int fd, qint64 at, QByteArrayView bytes);
// pread(2), ftruncate(2), and fdatasync(2) or, with all, fsync(2), through the tests' calls when set; a
// call that a signal broke off is made again.
ssize_t readAt(int fd, void *into, size_t size, qint64 at);
int truncateFile(int fd, qint64 size);
int syncFile(int fd, bool all);
// rename(2), the same way.
int renameFile(const QByteArray &from, const QByteArray &to);
// Puts on the disk the names in the folder that holds path (a file made, renamed or removed there), so
// that a power cut after a rename or a first write reported done does not take the name back. A disk that
// cannot sync a folder (EINVAL) keeps its names its own way.
int syncFolderOf(const QByteArray &path);

// The marks on a file (extended attributes), the room kept for it and what its disk tells of itself
// (statfs(2)), through the tests' calls when set; a call that a signal broke off is made again.
ssize_t getMark(int fd, const char *name, void *value, size_t size);
int setMark(int fd, const char *name, QByteArrayView value);
int removeMark(int fd, const char *name);
int reserve(int fd, int mode, off_t offset, off_t length);
int diskOf(int fd, struct statfs &disk);

// Reading names its place in the file: a descriptor's position, which putting a change right may have
// moved under another caller, is never relied on.

// The whole file, from its first byte.
FileStatus readAll(int fd, const QString &path, QByteArray &bytes);

// Reads a file into buffer piece by piece, from byte at on, which moves past what was read; false at the
// end, with status set on a failure.
bool readPiece(int fd, const QString &path, qint64 &at, char *into, qsizetype size, qsizetype &got,
               FileStatus &status);

// The file's lines from its first byte, each cut to LongestLine, read in pieces: a damaged line never
// comes into memory beyond what is kept of it. spans, when given, gets where each whole line lies in the
// file.
FileStatus readCut(int fd, const QString &path, TextLines &lines,
                   std::vector<TextLines::Reader::Span> *spans = nullptr);

// The file a name finally stands for once every link is followed; a link to nothing gives the name it
// points to, so that the replace creates the file there.
QString followLinks(const QString &path);

// How long taking the turn on a file waits for another one to let go of it.
constexpr int LockWaitMs = 2000;

// What the turn is taken for.
enum class TurnFor {
    Change, // reading the file and changing it, or adding to it
    // Putting a whole new text in its place (a restore): the old text is not read, so a mark on the file
    // that does not fit it does not stand in the way; the restore keeps that mark aside, and the file
    // refused, until its own text is whole on the disk.
    Replace,
};

// Opens the file and takes the advisory lock on it: the turn that appends and rewrites take, waited for
// at most waitMs. A rewrite puts a new file under the name while others wait on the old one, so once
// the lock is had the name must still lead to the file locked; when it does not, the file now under the
// name is locked instead. A change in place that the last holder of the turn left cut short is put
// right (settleChange) before the turn is handed over.
FileStatus openLocked(const QString &path, int flags, OpenFile &file, int waitMs = LockWaitMs,
                      TurnFor turnFor = TurnFor::Change);

// Opens a file to read it whole, under a shared turn, so that no read sees a change half made (a file
// whose other names go meanwhile is changed in its place all the same). One that a change cut short left
// marked is first put right under the file's turn, as the next change would put it right; where this
// user cannot (no room, no right to write, a disk that is read only), file reads the text the mark
// vouches for, held in memory, and nothing is written. A file whose turn this thread holds (a read made
// inside the change: a backup of the file as it is) is read at once, never waiting on that turn.
FileStatus openForReading(const QString &path, OpenFile &file);

// While it lives, this thread holds the turn on the file open at fd: reads of that file made meanwhile go
// through without waiting on it.
class HoldingTurn
{
public:
    explicit HoldingTurn(int fd);
    HoldingTurn(const HoldingTurn &) = delete;
    HoldingTurn &operator=(const HoldingTurn &) = delete;
    ~HoldingTurn();

private:
    dev_t m_dev = 0;
    ino_t m_ino = 0;
    bool m_held = false;
};

} // namespace platform::fileio
