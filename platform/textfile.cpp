#include "platform/textfile.h"

#include "platform/textlines.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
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

WriteCall s_writeCall = nullptr;

// How long an append or a rewrite waits for another one to let go of the file.
constexpr int LockWaitMs = 2000;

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
    // Closes now: a close can fail on a delayed write, and that failure belongs to the caller.
    bool close()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd = -1;
};

QByteArray nativeName(const QString &path)
{
    return QFile::encodeName(path);
}

// What a replace adds to the target's name for its new file; mkostemp fills the six X.
constexpr char NewFileSuffix[] = ".fiscoro-XXXXXX";

// Opens a file that must be a regular one. The open itself does not wait (a pipe would block it until
// someone writes to it); once the file is known to be a plain one it reads and writes as usual.
FileStatus openRegular(const QString &path, int flags, OpenFile &file)
{
    OpenFile opened(::open(nativeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666));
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

// Writes every byte, going on after a short write; false with errno set when a write fails.
bool writeAll(int fd, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written =
            s_writeCall ? s_writeCall(fd, data, size_t(left)) : ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC; // nothing written and no error: the device takes no more
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

FileStatus readAll(int fd, const QString &path, QByteArray &bytes)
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
        const ssize_t got = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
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

// The file a name finally stands for once every link is followed; a link to nothing gives the name it
// points to, so that the replace creates the file there.
QString followLinks(const QString &path)
{
    QString target = path;
    for (int hops = 0; hops < 40 && QFileInfo(target).isSymLink(); ++hops)
        target = QFileInfo(target).symLinkTarget();
    return target;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the file and takes the advisory lock on it. A rewrite puts a new file under the name while
// others wait on the old one, so once the lock is had the name must still lead to the file locked;
// when it does not, the file now under the name is locked instead.
FileStatus openLocked(const QString &path, int flags, OpenFile &file)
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
            if (waited.elapsed() > LockWaitMs)
                return FileStatus::failure(path, FileError::InUse);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        struct stat held {
        }, named{};
        if (::fstat(candidate.fd(), &held) == 0 && ::stat(name.constData(), &named) == 0 &&
            sameFile(held, named)) {
            file = std::move(candidate);
            return {};
        }
        if (waited.elapsed() > LockWaitMs)
            return FileStatus::failure(path, FileError::InUse);
    }
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

void setWriteCall(WriteCall call)
{
    s_writeCall = call;
}

bool canReadFile(const QString &path)
{
    OpenFile file;
    return !path.isEmpty() && openRegular(path, O_RDONLY, file).ok();
}

FileStatus readBytes(const QString &path, QByteArray &bytes)
{
    OpenFile file;
    if (FileStatus status = openRegular(path, O_RDONLY, file); !status)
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

namespace
{

// How much a read, a copy or a rewrite moves at a time, and the most its buffers hold.
constexpr qsizetype Piece = qsizetype(1) << 20;

// Reads a file into buffer piece by piece, from where it stands; false at the end, with status set on
// a failure.
bool readPiece(int fd, const QString &path, char *into, qsizetype size, qsizetype &got, FileStatus &status)
{
    for (;;) {
        const ssize_t n = ::read(fd, into, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            status = FileStatus::fromErrno(path, errno);
        got = n > 0 ? qsizetype(n) : 0;
        return n > 0;
    }
}

// The file's lines, each cut to LongestLine, read in pieces: a damaged line never comes into memory
// beyond what is kept of it. spans, when given, gets where each whole line lies in the file.
FileStatus readCut(int fd, const QString &path, TextLines &lines,
                   std::vector<TextLines::Reader::Span> *spans = nullptr)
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
    for (;;) {
        const std::span<char> room = reader.room(Piece);
        qsizetype got = 0;
        if (!readPiece(fd, path, room.data(), qsizetype(room.size()), got, status))
            break;
        reader.took(got);
    }
    if (!status)
        return status;
    lines = reader.finish(spans);
    return {};
}

} // namespace

FileStatus readLines(const QString &path, TextLines &lines, WhenMissing whenMissing)
{
    using Shared = std::shared_ptr<const TextLines::Shared>;
    // The lines of earlier reads, while others keep them: nothing here keeps them alive.
    static std::mutex guard;
    static std::vector<std::weak_ptr<const TextLines::Shared>> earlier;

    OpenFile file;
    if (FileStatus status = openRegular(path, O_RDONLY, file); !status) {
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
            const ssize_t got = ::read(file.fd(), piece.data(), piece.size());
            if (got < 0 && errno == EINTR)
                continue;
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
        if (::lseek(file.fd(), 0, SEEK_SET) != 0) {
            lines = TextLines();
            return FileStatus::fromErrno(path, errno);
        }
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

namespace
{

bool allZero(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return b == 0; });
}

// The new file of a whole-file replace, beside the file it replaces and under a name of its own. It
// holds a lock of its own from its creation to its rename, so that the clean-up at another copy's
// start, which removes the new files of replaces killed before their rename, leaves it alone. Written
// through a buffer of a Piece; a whole Piece of zeros (the damage a crash leaves) is left as a hole,
// which reads back as the same zeros. Removed unless put in place.
class NewFile
{
public:
    NewFile() = default;
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;
    ~NewFile()
    {
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }

    // target: the file's own name, links followed as the caller wants; path names it in messages.
    FileStatus create(const QString &path, const QByteArray &target, bool keepReadOnly)
    {
        m_path = path;
        m_target = target;
        // A file that the user made read-only stays as it is.
        struct stat old {
        };
        const bool exists = ::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);
        if (exists && keepReadOnly && ::access(target.constData(), W_OK) != 0)
            return FileStatus::fromErrno(path, errno);
        for (;;) {
            QByteArray name = target + NewFileSuffix;
            OpenFile file(::mkostemp(name.data(), O_CLOEXEC));
            if (!file.isOpen())
                return FileStatus::fromErrno(path, errno);
            // A clean-up may have taken the file between its creation and the lock, to remove it: then
            // another name is taken.
            if (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0) {
                if (errno == EWOULDBLOCK || errno == EINTR)
                    continue;
                const int why = errno;
                ::unlink(name.constData());
                return FileStatus::fromErrno(path, why);
            }
            struct stat held {
            }, named{};
            if (::fstat(file.fd(), &held) != 0) {
                const int why = errno;
                ::unlink(name.constData());
                return FileStatus::fromErrno(path, why);
            }
            if (::lstat(name.constData(), &named) != 0 || !sameFile(held, named))
                continue;
            // The lock stays with this second descriptor until the rename is done.
            m_lock = OpenFile(::fcntl(file.fd(), F_DUPFD_CLOEXEC, 0));
            if (!m_lock.isOpen()) {
                const int why = errno;
                ::unlink(name.constData());
                return FileStatus::fromErrno(path, why);
            }
            m_name = name;
            m_file = std::move(file);
            break;
        }
        // The new file keeps the old one's permissions; a first one gets the usual ones.
        ::fchmod(m_file.fd(), exists ? (old.st_mode & 07777) : (0666 & ~currentUmask()));
        m_buffer.resize(size_t(Piece));
        return {};
    }

    FileStatus write(QByteArrayView bytes)
    {
        while (!bytes.isEmpty()) {
            const qsizetype room = Piece - m_used;
            if (m_used == 0 && bytes.size() >= Piece) {
                if (!put(bytes.first(Piece)))
                    return FileStatus::fromErrno(m_path, errno);
                bytes = bytes.sliced(Piece);
                continue;
            }
            const qsizetype taken = std::min(room, bytes.size());
            std::memcpy(m_buffer.data() + m_used, bytes.data(), size_t(taken));
            m_used += taken;
            bytes = bytes.sliced(taken);
            if (m_used == Piece && !flush())
                return FileStatus::fromErrno(m_path, errno);
        }
        return {};
    }

    // Flushed to the disk and renamed over the target; the lock goes only then.
    FileStatus commit()
    {
        const bool done = flush() && (!m_hole || ::ftruncate(m_file.fd(), m_size) == 0) &&
                          ::fdatasync(m_file.fd()) == 0 && m_file.close() &&
                          ::rename(m_name.constData(), m_target.constData()) == 0;
        if (!done)
            return FileStatus::fromErrno(m_path, errno);
        m_name.clear();
        m_lock.close();
        return {};
    }

private:
    bool flush()
    {
        const bool done = put(QByteArrayView(m_buffer.data(), m_used));
        m_used = 0;
        return done;
    }
    bool put(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return true; // a hole at the end stays one
        m_size += bytes.size();
        m_hole = bytes.size() == Piece && allZero(bytes);
        if (m_hole)
            return ::lseek(m_file.fd(), off_t(bytes.size()), SEEK_CUR) != -1;
        return writeAll(m_file.fd(), bytes);
    }

    QString m_path;
    QByteArray m_target, m_name;
    OpenFile m_file, m_lock;
    std::vector<char> m_buffer; // allocated once: a rewrite's pieces never make the heap grow
    qsizetype m_used = 0;
    qint64 m_size = 0;
    bool m_hole = false; // the file ends in a hole, which only its length makes
};

// Copies bytes [from, from + size) of the file into the new one, a Piece at a time.
FileStatus copyRange(int fd, const QString &path, qint64 from, qint64 size, NewFile &to,
                     std::vector<char> &buffer)
{
    while (size > 0) {
        const ssize_t got =
            ::pread(fd, buffer.data(), size_t(std::min<qint64>(size, qint64(buffer.size()))), off_t(from));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return FileStatus::fromErrno(path, got == 0 ? EIO : errno); // the file shrank under the lock
        if (FileStatus status = to.write(QByteArrayView(buffer.data(), got)); !status)
            return status;
        from += got;
        size -= got;
    }
    return {};
}

// A file that a change leaves without a byte, under its lock. A link stays, and the file it leads to is
// left empty; a plain file goes.
FileStatus removeOrEmpty(const QString &path)
{
    if (QFileInfo(path).isSymLink())
        return replaceFile(path, {});
    if (::unlink(nativeName(path).constData()) != 0 && errno != ENOENT)
        return FileStatus::fromErrno(path, errno);
    return {};
}

} // namespace

FileStatus replaceFile(const QString &path, QByteArrayView bytes, AtLink atLink)
{
    const QString target = atLink == AtLink::Follow ? followLinks(path) : path;
    NewFile file;
    if (FileStatus status = file.create(path, nativeName(target), atLink == AtLink::Follow); !status)
        return status;
    if (FileStatus status = file.write(bytes); !status)
        return status;
    return file.commit();
}

void removeReplaceLeftovers(const QString &path)
{
    // The replace puts its new file beside the file it replaces, links followed.
    const QFileInfo target(followLinks(path));
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(target.fileName() + QString::fromLatin1(NewFileSuffix).chopped(6)) +
        QStringLiteral("[A-Za-z0-9]{6}")));
    const QDir dir = target.dir();
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!leftover.match(name).hasMatch())
            continue;
        const QByteArray file = nativeName(dir.filePath(name));
        // A replace at work holds the lock of its new file: only a file whose lock is free is a leftover,
        // and only while it is still the one under the name.
        OpenFile opened(::open(file.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat held {
        }, named{};
        if (opened.isOpen() && ::fstat(opened.fd(), &held) == 0 && S_ISREG(held.st_mode) &&
            ::flock(opened.fd(), LOCK_EX | LOCK_NB) == 0 && ::lstat(file.constData(), &named) == 0 &&
            sameFile(held, named))
            ::unlink(file.constData());
    }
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
    if (oldSize > 0 && ::pread(file.fd(), &last, 1, oldSize - 1) != 1)
        return FileStatus::fromErrno(path, errno);
    if (last == '\r')
        bytes = "\n";
    else if (last != '\n')
        bytes = "\r\n";
    bytes += joinLines(lines);
    if (writeAll(file.fd(), bytes))
        return {};
    const int why = errno;
    // Should the cut fail too, the message still names the first failure.
    [[maybe_unused]] const int cut = ::ftruncate(file.fd(), oldSize);
    return FileStatus::fromErrno(path, why);
}

FileStatus rewriteFile(const QString &path, const std::function<FileStatus(QByteArray &bytes)> &change,
                       WhenEmpty whenEmpty)
{
    OpenFile file;
    if (FileStatus status = openLocked(path, O_RDWR | O_CREAT, file); !status)
        return status;
    QByteArray bytes;
    if (FileStatus status = readAll(file.fd(), path, bytes); !status)
        return status;
    const QByteArray before = bytes;
    if (FileStatus status = change(bytes); !status)
        return status;
    // Also a file that the open above has just created for nothing.
    if (bytes.isEmpty() && whenEmpty == WhenEmpty::Remove)
        return removeOrEmpty(path);
    if (bytes == before)
        return {};
    return replaceFile(path, bytes);
}

void LinePlan::add(QStringView text)
{
    const qsizetype start = m_added.size();
    m_added += toWindows1252(text);
    m_entries.push_back({-1, start, m_added.size() - start});
}

FileStatus rewriteLines(const QString &path,
                        const std::function<FileStatus(const TextLines &, LinePlan &)> &change,
                        WhenEmpty whenEmpty, TextLines *written)
{
    OpenFile file;
    if (FileStatus status = openLocked(path, O_RDWR | O_CREAT, file); !status)
        return status;
    // The lines as a read keeps them, and where each lies in the file.
    TextLines lines;
    std::vector<TextLines::Reader::Span> spans;
    if (FileStatus status = readCut(file.fd(), path, lines, &spans); !status)
        return status;
    LinePlan plan;
    if (FileStatus status = change(lines, plan); !status)
        return status;
    for (const LinePlan::Entry &e : plan.m_entries) {
        if (e.line >= lines.size())
            return FileStatus::failure(path, FileError::Other);
    }
    bool same = plan.size() == lines.size();
    for (qsizetype k = 0; same && k < plan.size(); ++k)
        same = plan.m_entries[size_t(k)].line == k;
    const auto keptBytes = [&](const LinePlan::Entry &e) {
        return e.line >= 0 ? lines.bytes(e.line) : QByteArrayView(plan.m_added).sliced(e.start, e.size);
    };
    if (written) {
        TextLines::Reader reader;
        for (const LinePlan::Entry &e : plan.m_entries) {
            reader.add(keptBytes(e));
            reader.add("\r\n");
        }
        *written = same ? lines : reader.finish();
    }
    // Also a file that the open above has just created for nothing.
    if (plan.m_entries.empty() && whenEmpty == WhenEmpty::Remove)
        return removeOrEmpty(path);
    if (same)
        return {};
    NewFile out;
    if (FileStatus status = out.create(path, nativeName(followLinks(path)), true); !status)
        return status;
    std::vector<char> buffer(static_cast<size_t>(Piece));
    for (const LinePlan::Entry &e : plan.m_entries) {
        if (e.line >= 0 &&
            spans[size_t(e.line)].end - spans[size_t(e.line)].start > lines.bytes(e.line).size()) {
            // A line longer than what was kept of it comes from the file.
            const TextLines::Reader::Span &span = spans[size_t(e.line)];
            if (FileStatus status =
                    copyRange(file.fd(), path, span.start, span.end - span.start, out, buffer);
                !status)
                return status;
        } else if (FileStatus status = out.write(keptBytes(e)); !status) {
            return status;
        }
        if (FileStatus status = out.write("\r\n"); !status)
            return status;
    }
    return out.commit();
}

FileStatus copyFile(const QString &source, const QString &path, Turn turn)
{
    OpenFile from, locked;
    if (FileStatus status = openRegular(source, O_RDONLY, from); !status)
        return status;
    if (turn == Turn::Take) {
        if (FileStatus status = openLocked(path, O_RDWR | O_CREAT, locked); !status)
            return status;
    }
    NewFile out;
    if (FileStatus status = out.create(path, nativeName(followLinks(path)), true); !status)
        return status;
    std::vector<char> buffer(static_cast<size_t>(Piece));
    FileStatus status;
    qsizetype got = 0;
    while (readPiece(from.fd(), source, buffer.data(), Piece, got, status)) {
        if (FileStatus written = out.write(QByteArrayView(buffer.data(), got)); !written)
            return written;
    }
    if (!status)
        return status;
    return out.commit();
}

} // namespace platform
