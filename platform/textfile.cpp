#include "platform/textfile.h"

#include "platform/changemark.h"
#include "platform/fileio.h"
#include "platform/inplace.h"
#include "platform/textlines.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace platform
{

QByteArray joinLines(const QStringList &lines)
{
    QByteArray out;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    out.reserve(size);
    for (const QString &line : lines) {
        out += toWindows1252(line);
        out += "\r\n";
    }
    return out;
}

namespace
{

FileCalls s_calls;

} // namespace

using namespace fileio;

namespace
{

// A call that a signal broke off is made again: the one place that does so, for every file call.
template <typename Call> auto retried(Call call)
{
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR)
            return result;
    }
}

} // namespace

FileStatus fileio::openRegular(const QString &path, int flags, OpenFile &file)
{
    const QByteArray name = nativeName(path);
    OpenFile opened(retried([&] { return ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666); }));
    if (!opened.isOpen())
        return FileStatus::fromErrno(path, errno);
    struct stat st {
    };
    if (::fstat(opened.fd(), &st) != 0)
        return FileStatus::fromErrno(path, errno);
    if (S_ISDIR(st.st_mode))
        return FileStatus::fromErrno(path, EISDIR);
    if (!S_ISREG(st.st_mode))
        return FileStatus::failure(path, FileError::NotAFile);
    const int status = ::fcntl(opened.fd(), F_GETFL);
    if (status == -1 || ::fcntl(opened.fd(), F_SETFL, status & ~O_NONBLOCK) == -1)
        return FileStatus::fromErrno(path, errno);
    file = std::move(opened);
    return {};
}

namespace
{

// Writes every byte through write(data, size, done), going on after a short write; false with errno set
// when a write fails.
template <typename Write> bool writeEvery(QByteArrayView bytes, Write write)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            retried([&] { return write(bytes.data() + done, size_t(bytes.size() - done), done); });
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC; // nothing written and no error: the device takes no more
            return false;
        }
        done += written;
    }
    return true;
}

} // namespace

bool fileio::writeAll(int fd, QByteArrayView bytes)
{
    return writeEvery(bytes, [fd](const char *data, size_t size, qsizetype) {
        return s_calls.write ? s_calls.write(fd, data, size) : ::write(fd, data, size);
    });
}

bool fileio::writeAllAt(int fd, qint64 at, QByteArrayView bytes)
{
    return writeEvery(bytes, [fd, at](const char *data, size_t size, qsizetype done) {
        const off_t place = off_t(at + done);
        return s_calls.writeAt ? s_calls.writeAt(fd, data, size, place) : ::pwrite(fd, data, size, place);
    });
}

ssize_t fileio::readAt(int fd, void *into, size_t size, qint64 at)
{
    return retried([&] {
        return s_calls.readAt ? s_calls.readAt(fd, into, size, off_t(at))
                              : ::pread(fd, into, size, off_t(at));
    });
}

bool fileio::writeInMemoryAt(int fd, qint64 at, QByteArrayView bytes)
{
    return writeEvery(bytes, [fd, at](const char *data, size_t size, qsizetype done) {
        return ::pwrite(fd, data, size, off_t(at + done));
    });
}

int fileio::truncateFile(int fd, qint64 size)
{
    return retried(
        [&] { return s_calls.truncate ? s_calls.truncate(fd, off_t(size)) : ::ftruncate(fd, off_t(size)); });
}

int fileio::syncFile(int fd, bool all)
{
    return retried([&] {
        return s_calls.sync ? s_calls.sync(fd, all) : all ? ::fsync(fd) : ::fdatasync(fd);
    });
}

int fileio::renameFile(const QByteArray &from, const QByteArray &to)
{
    return retried([&] {
        return s_calls.rename ? s_calls.rename(from.constData(), to.constData())
                              : ::rename(from.constData(), to.constData());
    });
}

int fileio::syncFolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    const OpenFile dir(
        retried([&] { return ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (!dir.isOpen())
        return -1;
    return syncFile(dir.fd(), true) == 0 || errno == EINVAL ? 0 : -1;
}

ssize_t fileio::getMark(int fd, const char *name, void *value, size_t size)
{
    return retried([&] {
        return s_calls.getMark ? s_calls.getMark(fd, name, value, size) : ::fgetxattr(fd, name, value, size);
    });
}

int fileio::setMark(int fd, const char *name, QByteArrayView value)
{
    return retried([&] {
        return s_calls.setMark ? s_calls.setMark(fd, name, value.data(), size_t(value.size()), 0)
                               : ::fsetxattr(fd, name, value.data(), size_t(value.size()), 0);
    });
}

int fileio::removeMark(int fd, const char *name)
{
    return retried(
        [&] { return s_calls.removeMark ? s_calls.removeMark(fd, name) : ::fremovexattr(fd, name); });
}

int fileio::reserve(int fd, int mode, off_t offset, off_t length)
{
    return retried([&] {
        return s_calls.reserve ? s_calls.reserve(fd, mode, offset, length)
                               : ::fallocate(fd, mode, offset, length);
    });
}

int fileio::diskOf(int fd, struct statfs &disk)
{
    return retried([&] { return s_calls.statDisk ? s_calls.statDisk(fd, &disk) : ::fstatfs(fd, &disk); });
}

FileStatus fileio::readAll(int fd, const QString &path, QByteArray &bytes)
{
    bytes.clear();
    // A whole archive is read at once: room for it from the start, not grown by doubling.
    struct stat st {
    };
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        bytes.reserve(qsizetype(st.st_size) + 1); // the last read finds the end in the spare byte
    // Straight into the array, which grows only when the file has grown since.
    qsizetype size = 0;
    for (;;) {
        if (bytes.capacity() == size)
            bytes.reserve(std::max<qsizetype>(2 * size, 65536));
        bytes.resize(bytes.capacity());
        const ssize_t got = readAt(fd, bytes.data() + size, size_t(bytes.size() - size), size);
        if (got < 0) {
            bytes.clear();
            return FileStatus::fromErrno(path, errno);
        }
        if (got == 0) {
            bytes.resize(size);
            return {};
        }
        size += got;
    }
}

QString fileio::followLinks(const QString &path)
{
    QString target = path;
    for (int hops = 0; hops < 40 && QFileInfo(target).isSymLink(); ++hops)
        target = QFileInfo(target).symLinkTarget();
    return target;
}

FileStatus fileio::openLocked(const QString &path, int flags, OpenFile &file, int waitMs, TurnFor turnFor)
{
    const QByteArray name = nativeName(path);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        OpenFile candidate;
        if (FileStatus status = openRegular(path, flags, candidate); !status)
            return status;
        if (::flock(candidate.fd(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return FileStatus::fromErrno(path, errno);
            if (waited.elapsed() > waitMs)
                return FileStatus::failure(path, FileError::InUse);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        struct stat held {
        }, named{};
        if (::fstat(candidate.fd(), &held) == 0 && ::stat(name.constData(), &named) == 0 &&
            sameFile(held, named)) {
            if (FileStatus status = settleChange(candidate.fd(), path);
                !status && !(turnFor == TurnFor::Replace && status.error() == FileError::MarkUnfit))
                return status;
            file = std::move(candidate);
            return {};
        }
        if (waited.elapsed() > waitMs)
            return FileStatus::failure(path, FileError::InUse);
    }
}

namespace
{

// The files whose turn this thread holds.
thread_local std::vector<std::pair<dev_t, ino_t>> t_held;

bool holdsTurn(const struct stat &st)
{
    return std::find(t_held.begin(), t_held.end(), std::pair(st.st_dev, st.st_ino)) != t_held.end();
}

} // namespace

fileio::HoldingTurn::HoldingTurn(int fd)
{
    struct stat st {
    };
    if (::fstat(fd, &st) != 0)
        return;
    m_dev = st.st_dev;
    m_ino = st.st_ino;
    m_held = true;
    t_held.emplace_back(m_dev, m_ino);
}

fileio::HoldingTurn::~HoldingTurn()
{
    if (!m_held)
        return;
    const auto it = std::find(t_held.begin(), t_held.end(), std::pair(m_dev, m_ino));
    if (it != t_held.end())
        t_held.erase(it);
}

namespace
{

// Takes the shared turn on the file, waited for as long as the exclusive one.
FileStatus takeSharedTurn(int fd, const QString &path)
{
    QElapsedTimer waited;
    waited.start();
    while (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return FileStatus::fromErrno(path, errno);
        if (waited.elapsed() > LockWaitMs)
            return FileStatus::failure(path, FileError::InUse);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

// Opens the file for reading under its shared turn; marked tells whether a change cut short left its mark.
// As with the exclusive turn, the name must still lead to the file once its turn is had.
FileStatus openShared(const QString &path, OpenFile &file, bool &marked)
{
    marked = false;
    for (;;) {
        if (FileStatus status = openRegular(path, O_RDONLY, file); !status)
            return status;
        struct stat held {
        }, named{};
        if (::fstat(file.fd(), &held) != 0)
            return FileStatus::fromErrno(path, errno);
        // Under a turn of this thread's own the file is whole: the turn was had with the file put right.
        if (holdsTurn(held))
            return {};
        if (FileStatus status = takeSharedTurn(file.fd(), path); !status)
            return status;
        if (::stat(nativeName(path).constData(), &named) == 0 && sameFile(held, named))
            break;
    }
    Mark mark;
    FileStatus status = readMark(file.fd(), path, mark);
    marked = mark.kind != Mark::None;
    return status;
}

} // namespace

FileStatus fileio::openForReading(const QString &path, OpenFile &file)
{
    OpenFile opened;
    bool marked = false;
    if (FileStatus status = openShared(path, opened, marked); !status || !marked) {
        if (status)
            file = std::move(opened);
        return status;
    }
    opened.close();
    const FileStatus settled = openLocked(path, O_RDWR, file);
    switch (settled.error()) {
    case FileError::None:
    case FileError::NotFound:
    case FileError::NotAFile:
    case FileError::InUse:
    case FileError::MarkUnfit:
        return settled;
    default:
        break;
    }
    // Putting it right writes the file, which this user cannot do now: the text the mark vouches for.
    if (FileStatus status = openShared(path, opened, marked); !status || !marked) {
        if (status)
            file = std::move(opened);
        return status;
    }
    if (FileStatus status = readWholeText(opened.fd(), path, file); !status)
        return status;
    if (!file.isOpen())
        file = std::move(opened);
    return {};
}

bool fileio::readPiece(int fd, const QString &path, qint64 &at, char *into, qsizetype size, qsizetype &got,
                       FileStatus &status)
{
    const ssize_t n = readAt(fd, into, size_t(size), at);
    if (n < 0)
        status = FileStatus::fromErrno(path, errno);
    got = n > 0 ? qsizetype(n) : 0;
    at += got;
    return n > 0;
}

FileStatus fileio::readCut(int fd, const QString &path, TextLines &lines,
                           std::vector<TextLines::Reader::Span> *spans)
{
    // Room for a whole archive from the start. A file larger than any archive gets its room as what is
    // kept of it grows: a damaged one never gets room for what is cut.
    constexpr qsizetype LargestReserve = qsizetype(64) << 20;
    struct stat st {
    };
    if (::fstat(fd, &st) != 0)
        return FileStatus::fromErrno(path, errno);
    TextLines::Reader reader;
    if (st.st_size <= LargestReserve)
        reader.reserve(qsizetype(st.st_size) + 1);
    if (spans)
        reader.noteSpans();
    FileStatus status;
    qint64 at = 0;
    for (;;) {
        const std::span<char> room = reader.room(Piece);
        qsizetype got = 0;
        if (!readPiece(fd, path, at, room.data(), qsizetype(room.size()), got, status))
            break;
        reader.took(got);
    }
    if (!status)
        return status;
    lines = reader.finish(spans);
    return {};
}

void setFileCalls(const FileCalls &calls)
{
    s_calls = calls;
}

void setWriteCall(WriteCall call)
{
    s_calls.write = call;
}

bool canReadFile(const QString &path)
{
    OpenFile file;
    return !path.isEmpty() && openRegular(path, O_RDONLY, file).ok();
}

FileStatus readBytes(const QString &path, QByteArray &bytes)
{
    OpenFile file;
    if (FileStatus status = openForReading(path, file); !status)
        return status;
    QByteArray read;
    FileStatus status = readAll(file.fd(), path, read);
    if (status)
        bytes = std::move(read);
    return status;
}

FileStatus readLines(const QString &path, QStringList &lines, WhenMissing whenMissing, qsizetype *cutLines)
{
    TextLines read;
    FileStatus status = readLines(path, read, whenMissing);
    if (status)
        lines = read.texts();
    if (cutLines)
        *cutLines = read.cutLines();
    return status;
}

FileStatus readLines(const QString &path, TextLines &lines, WhenMissing whenMissing)
{
    using Shared = std::shared_ptr<const TextLines::Shared>;
    // The lines of earlier reads, while others keep them: nothing here keeps them alive.
    static std::mutex guard;
    static std::vector<std::weak_ptr<const TextLines::Shared>> earlier;

    OpenFile file;
    if (FileStatus status = openForReading(path, file); !status) {
        lines = TextLines();
        if (whenMissing == WhenMissing::ReadsEmpty && status.error() == FileError::NotFound)
            return {};
        return status;
    }
    struct stat st {
    };
    if (::fstat(file.fd(), &st) != 0) {
        lines = TextLines();
        return FileStatus::fromErrno(path, errno);
    }
    std::vector<Shared> same; // those as long as the file, until a byte differs
    {
        const std::lock_guard lock(guard);
        std::erase_if(earlier, [](const auto &weak) { return weak.expired(); });
        for (const auto &weak : earlier) {
            if (Shared shared = weak.lock(); shared && shared->bytes.size() == st.st_size)
                same.push_back(std::move(shared));
        }
    }
    if (lines.m_shared && lines.m_shared->bytes.size() == st.st_size &&
        std::find(same.begin(), same.end(), lines.m_shared) == same.end())
        same.push_back(lines.m_shared);
    if (!same.empty()) {
        // In pieces small enough to stay in the cache: the file's bytes never exist twice.
        std::vector<char> piece(size_t(1) << 16);
        qsizetype at = 0;
        for (;;) {
            const ssize_t got = readAt(file.fd(), piece.data(), piece.size(), at);
            if (got < 0) {
                lines = TextLines();
                return FileStatus::fromErrno(path, errno);
            }
            if (got == 0)
                break;
            std::erase_if(same, [&](const Shared &shared) {
                return at + got > shared->bytes.size() ||
                       std::memcmp(shared->bytes.constData() + at, piece.data(), size_t(got)) != 0;
            });
            at += got;
            if (same.empty())
                break;
        }
        if (!same.empty() && at == same.front()->bytes.size()) {
            lines.m_shared = same.front();
            return {};
        }
        same.clear();
    }
    lines = TextLines();
    if (FileStatus status = readCut(file.fd(), path, lines); !status)
        return status;
    if (lines.m_shared) {
        const std::lock_guard lock(guard);
        earlier.push_back(lines.m_shared);
    }
    return {};
}

FileStatus writeLines(const QString &path, const QStringList &lines)
{
    return replaceFile(path, joinLines(lines));
}

FileStatus appendLines(const QString &path, const QStringList &lines)
{
    OpenFile file;
    if (FileStatus status = openLocked(path, O_RDWR | O_APPEND | O_CREAT, file); !status)
        return status;
    struct stat st {
    };
    if (::fstat(file.fd(), &st) != 0)
        return FileStatus::fromErrno(path, errno);
    const off_t oldSize = st.st_size;
    QByteArray bytes;
    char last = '\n';
    if (oldSize > 0 && readAt(file.fd(), &last, 1, oldSize - 1) != 1)
        return FileStatus::fromErrno(path, errno);
    if (last == '\r')
        bytes = "\n";
    else if (last != '\n')
        bytes = "\r\n";
    bytes += joinLines(lines);
    // Done once on the disk: its bytes and its length, with whatever an earlier turn left unsynced of the
    // file's marks, and the file's name where the append may have made it; a record reported archived
    // survives a power cut.
    if (writeAll(file.fd(), bytes) && syncFile(file.fd(), true) == 0 &&
        (oldSize > 0 || syncFolderOf(nativeName(followLinks(path))) == 0))
        return {};
    const int why = errno;
    // Not done: the file back to its old length, and that on the disk, so that no power cut brings the
    // record back after its failure was told. Should the cut fail too, the message still names the first
    // failure.
    if (truncateFile(file.fd(), oldSize) == 0) {
        [[maybe_unused]] const int synced = syncFile(file.fd(), true);
    }
    return FileStatus::fromErrno(path, why);
}

} // namespace platform
