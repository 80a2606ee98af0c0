// A change in place of a file that other names share.
//
// A rename would part the file from its other names, so a file with names in other folders (a hard link)
// is changed inside itself, under its turn (the exclusive advisory lock every change and append takes).
// Such a change cannot be one step, so the file bears a mark (the extended attribute user.fiscoro.copia)
// while it is under way, and the mark tells whoever takes the turn next how to bring the file back to a
// whole text. The states, with L the old text's length, N the new text's, P = max(L, N):
//
//   no mark          the file holds one text, whole.
//   "crescita L N S" growth: the old text lies whole in [0, L), S the checksum of it; past it come zeros up
//                    to P and the new text from P on, whole or in part. The file is L to P + N bytes long.
//   "copia P N S"    copy: the new text lies whole in [P, P + N), S the checksum of it, and is being copied
//                    to the front: the file is P + N bytes long, its front partly copied; or, the copy
//                    done and the file cut, exactly the new text, N bytes.
//
// The writer's steps (InPlaceChange):
//   1. reads the old text's checksum; sets the growth mark; syncs.
//   2. makes sure of the room the copy to the front needs: fallocate over [0, min(L, N)), or where the
//      disk cannot keep room, the old text's front written back over itself, so that every block of it
//      stands on the disk (the same bytes: the growth state holds through it); zeros over [L, P).
//   3. writes the new text from P on, counting its checksum; syncs its data.
//   4. sets the copy mark; syncs.
//   5. copies [P, P + N) to [0, N), cuts the file to N, syncs its data.
//   6. removes the mark.
//
// Who finishes what (settleChange, the one routine for every one of them: the next opener of the file
// under any of its names, a reader, the start's clean-up, and the writer itself after any failure):
//   growth: cut back to L: the old text. Cut short before step 4 the change never happened.
//   copy:   the file P + N bytes long: steps 5 and 6 made again from the start (the copy never reaches
//           what it copies from, as N <= P); the file N bytes long: step 6.
// A mark acts only when it fits: its sizes agree with the file's, and the checksum with the text the mark
// keeps or copies. One that does not fit, or that the program does not know, leaves the file untouched and
// refused, with a message. Every read and write here names its place: no descriptor's position moves.
//
// Marks of the previous version, without a checksum ("crescita L", "copia P N"), are acted on only where
// the sizes leave no doubt: a growth mark on a file of exactly L bytes (nothing was written past the old
// text) is cleared; a copy mark on a file of exactly P + N bytes, 0 < N <= P, is finished, and on one of
// exactly N bytes cleared. The version before that kept the new text in a file of its own, beside the
// shared one, which its mark names by path: its change is finished from that file.
#include "platform/inplace.h"

#include "platform/fileio.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform::fileio
{

namespace
{

constexpr char ChangeMark[] = "user.fiscoro.copia";
// The file beside the shared one in which the version before the previous one kept its new text.
constexpr char PendingSuffix[] = ".fiscoro-copia";
// Past any file's length: a mark naming more is no mark of ours.
constexpr qint64 Largest = qint64(1) << 60;

// FNV-1a over 64 bits: a change of any byte changes it, which is all a mark asks of it.
constexpr quint64 SumStart = 0xcbf29ce484222325ULL;
quint64 addToSum(quint64 sum, QByteArrayView bytes)
{
    for (const char b : bytes) {
        sum ^= quint8(b);
        sum *= 0x100000001b3ULL;
    }
    return sum;
}

QByteArray sumText(quint64 sum)
{
    return QByteArray::number(sum, 16).rightJustified(16, '0');
}

// The checksum of [from, from + size) of the file; false when it cannot be read whole.
bool sumOf(int fd, qint64 from, qint64 size, std::vector<char> &buffer, quint64 &sum)
{
    sum = SumStart;
    for (qint64 at = 0; at < size;) {
        const ssize_t got = ::pread(
            fd, buffer.data(), size_t(std::min<qint64>(qint64(buffer.size()), size - at)), off_t(from + at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = EIO; // shorter than the mark says
            return false;
        }
        sum = addToSum(sum, QByteArrayView(buffer.data(), got));
        at += got;
    }
    return true;
}

// A change's mark, read.
struct Mark {
    enum Kind { None, Growth, Copy, Earlier, Unknown } kind = None;
    bool checked = false; // carries a checksum: a mark of this version
    qint64 old = 0;       // Growth: the old text's length
    qint64 at = 0;        // where the new text lies: P
    qint64 size = 0;      // the new text's length: N
    quint64 sum = 0;      // Growth: of the old text; Copy: of the new one
    QByteArray pending;   // Earlier: the file that holds the new text
};

bool readSize(const QByteArray &text, qint64 &value)
{
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok && value >= 0 && value < Largest && !text.startsWith('+');
}

bool readSum(const QByteArray &text, quint64 &sum)
{
    bool ok = false;
    sum = text.toULongLong(&ok, 16);
    return ok && text.size() == 16;
}

Mark readMark(int fd)
{
    Mark mark;
    std::array<char, PATH_MAX> value{};
    const ssize_t got = ::fgetxattr(fd, ChangeMark, value.data(), value.size());
    if (got < 0) {
        // None, or a file system that keeps no marks; a value too long for a mark of ours is not one.
        mark.kind = errno == ERANGE ? Mark::Unknown : Mark::None;
        return mark;
    }
    const QByteArray text(value.data(), got);
    mark.kind = Mark::Unknown;
    if (text.startsWith('/') && text.endsWith(PendingSuffix)) {
        mark.kind = Mark::Earlier;
        mark.pending = text;
        return mark;
    }
    const QList<QByteArray> parts = text.split(' ');
    const qsizetype n = parts.size();
    if (parts[0] == "crescita" && (n == 2 || n == 4)) {
        mark.checked = n == 4;
        if (readSize(parts[1], mark.old) &&
            (!mark.checked || (readSize(parts[2], mark.size) && readSum(parts[3], mark.sum)))) {
            mark.at = std::max(mark.old, mark.size);
            mark.kind = Mark::Growth;
        }
    } else if (parts[0] == "copia" && (n == 3 || n == 4)) {
        mark.checked = n == 4;
        if (readSize(parts[1], mark.at) && readSize(parts[2], mark.size) && mark.size <= mark.at &&
            (!mark.checked || readSum(parts[3], mark.sum)))
            mark.kind = Mark::Copy;
    }
    return mark;
}

// An append's descriptor writes only at the end, even where a write names its place; a change in place
// writes where it says. The flags the file had come back as they were.
class WritesAnywhere
{
public:
    explicit WritesAnywhere(int fd) : m_fd(fd), m_flags(::fcntl(fd, F_GETFL)) {}
    WritesAnywhere(const WritesAnywhere &) = delete;
    WritesAnywhere &operator=(const WritesAnywhere &) = delete;
    ~WritesAnywhere()
    {
        if (m_flags != -1 && (m_flags & O_APPEND) != 0)
            ::fcntl(m_fd, F_SETFL, m_flags);
    }
    bool ok() const
    {
        return m_flags != -1 &&
               ((m_flags & O_APPEND) == 0 || ::fcntl(m_fd, F_SETFL, m_flags & ~O_APPEND) == 0);
    }

private:
    int m_fd;
    int m_flags;
};

// Copies size bytes from byte from of one file to byte 0 of another, or of the same one, a piece at a
// time; the file copied from must not come short.
bool copyBytes(int source, qint64 from, int to, qint64 size, std::vector<char> &buffer)
{
    for (qint64 at = 0; at < size;) {
        const ssize_t got =
            ::pread(source, buffer.data(), size_t(std::min<qint64>(qint64(buffer.size()), size - at)),
                    off_t(from + at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = EIO; // the file shrank under the turn
            return false;
        }
        if (!writeAllAt(to, at, QByteArrayView(buffer.data(), got)))
            return false;
        at += got;
    }
    return true;
}

// Steps 5 of the protocol: the new text, size bytes from byte from on, copied to the front, the file cut
// to it and put on the disk.
bool copyToFront(int fd, qint64 from, qint64 size, std::vector<char> &buffer)
{
    return copyBytes(fd, from, fd, size, buffer) && truncateFile(fd, size) == 0 && syncFile(fd, false) == 0;
}

// A change made by the version before the previous one, cut short: its new text is copied over the file
// from the file the mark names, or from the same name beside this one when the folder has moved since.
// Without either it cannot be finished: nothing is cleared, and the file is neither read nor changed until
// that file is back.
FileStatus finishEarlier(int fd, const QString &path, const QByteArray &named, std::vector<char> &buffer)
{
    const QByteArray beside = nativeName(QFileInfo(followLinks(path)).absoluteFilePath()) + PendingSuffix;
    for (const QByteArray &pending : {named, beside}) {
        const OpenFile from(::open(pending.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {
        };
        if (!from.isOpen() || ::fstat(from.fd(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (!copyBytes(from.fd(), 0, fd, st.st_size, buffer) || truncateFile(fd, st.st_size) != 0 ||
            syncFile(fd, false) != 0)
            return FileStatus::fromErrno(path, errno);
        removeMark(fd, ChangeMark);
        ::unlink(pending.constData());
        return {};
    }
    return FileStatus::failure(
        QDir::toNativeSeparators(path) +
        QStringLiteral(
            ": un cambiamento del file fatto da un'altra cartella che lo condivide si è interrotto, e "
            "il file che serve a completarlo, %1, non si trova più. Finché quel file non torna al "
            "suo posto, questo non può essere né letto né cambiato.")
            .arg(QDir::toNativeSeparators(QFile::decodeName(named))));
}

// Whether [from, from + size) of the file holds the text a mark was written for; a mark without a
// checksum passes.
bool holds(int fd, const Mark &mark, qint64 from, qint64 size, std::vector<char> &buffer)
{
    quint64 sum = 0;
    return !mark.checked || (sumOf(fd, from, size, buffer, sum) && sum == mark.sum);
}

} // namespace

bool changeUnderWay(int fd)
{
    return ::fgetxattr(fd, ChangeMark, nullptr, 0) >= 0;
}

FileStatus settleChange(int fd, const QString &path, Settled *settled)
{
    if (settled)
        *settled = Settled::Nothing;
    const Mark mark = readMark(fd);
    if (mark.kind == Mark::None)
        return {};
    if (mark.kind == Mark::Unknown)
        return FileStatus::failure(path, FileError::MarkUnfit);
    const WritesAnywhere anywhere(fd);
    struct stat st {
    };
    if (!anywhere.ok() || ::fstat(fd, &st) != 0)
        return FileStatus::fromErrno(path, errno);
    std::vector<char> buffer(static_cast<size_t>(Piece));
    if (mark.kind == Mark::Earlier) {
        if (settled)
            *settled = Settled::Finished;
        return finishEarlier(fd, path, mark.pending, buffer);
    }
    const qint64 size = st.st_size;
    if (mark.kind == Mark::Growth) {
        // The old text whole at the front; a mark of the previous version only when nothing follows it.
        const bool fits = mark.checked ? mark.old <= size && size <= mark.at + mark.size : size == mark.old;
        if (!fits || !holds(fd, mark, 0, mark.old, buffer))
            return FileStatus::failure(path, FileError::MarkUnfit);
        if (settled)
            *settled = Settled::Undone; // from here on, even should it fail
        if (size != mark.old && (truncateFile(fd, mark.old) != 0 || syncFile(fd, false) != 0))
            return FileStatus::fromErrno(path, errno);
    } else {
        // The new text whole past the front, or the copy done and the file cut to it.
        if (settled)
            *settled = Settled::Finished;
        if (size == mark.at + mark.size && (mark.checked || mark.size > 0) &&
            holds(fd, mark, mark.at, mark.size, buffer)) {
            if (!copyToFront(fd, mark.at, mark.size, buffer))
                return FileStatus::fromErrno(path, errno);
        } else if (size != mark.size || !holds(fd, mark, 0, mark.size, buffer)) {
            if (settled)
                *settled = Settled::Nothing;
            return FileStatus::failure(path, FileError::MarkUnfit);
        }
    }
    // Should it stay, the next turn finds the work done and removes it.
    removeMark(fd, ChangeMark);
    return {};
}

InPlaceChange::InPlaceChange(int fd, const QString &path, std::vector<char> &buffer)
    : m_fd(fd), m_path(path), m_buffer(buffer)
{
}

InPlaceChange::~InPlaceChange()
{
    // Dropped before its commit: the caller's failure is already told, the file goes back to its old text.
    if (m_marked) {
        [[maybe_unused]] const FileStatus settled = settleChange(m_fd, m_path);
    }
    if (m_flags != -1)
        ::fcntl(m_fd, F_SETFL, m_flags);
}

FileStatus InPlaceChange::begin(qint64 size)
{
    // Written at given places, which an append's descriptor would not heed.
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags == -1)
        return FileStatus::fromErrno(m_path, errno);
    if ((flags & O_APPEND) != 0) {
        if (::fcntl(m_fd, F_SETFL, flags & ~O_APPEND) != 0)
            return FileStatus::fromErrno(m_path, errno);
        m_flags = flags;
    }
    struct stat st {
    };
    if (::fstat(m_fd, &st) != 0)
        return FileStatus::fromErrno(m_path, errno);
    m_old = st.st_size;
    m_announced = size;
    m_at = std::max(m_old, size);
    // Step 1.
    quint64 sum = 0;
    if (!sumOf(m_fd, 0, m_old, m_buffer, sum))
        return FileStatus::fromErrno(m_path, errno);
    const QByteArray growth =
        "crescita " + QByteArray::number(m_old) + ' ' + QByteArray::number(size) + ' ' + sumText(sum);
    if (setMark(m_fd, ChangeMark, growth) != 0)
        return errno == ENOTSUP ? FileStatus::failure(m_path, FileError::SharedWithoutMarks)
                                : FileStatus::fromErrno(m_path, errno);
    m_marked = true;
    if (syncFile(m_fd, true) != 0)
        return failed(errno);
    // Step 2: the front that the copy fills stands on the disk beforehand.
    const qint64 front = std::min(m_old, size);
    if (front > 0 && reserve(m_fd, FALLOC_FL_KEEP_SIZE, 0, off_t(front)) != 0) {
        if (errno != EOPNOTSUPP && errno != ENOSYS)
            return failed(errno);
        if (!copyBytes(m_fd, 0, m_fd, front, m_buffer))
            return failed(errno);
    }
    const qint64 piece = std::min<qint64>(qint64(m_buffer.size()), m_at - m_old);
    std::fill_n(m_buffer.begin(), std::max<qint64>(piece, 0), 0);
    for (qint64 at = m_old; at < m_at;) {
        const qint64 zeros = std::min(piece, m_at - at);
        if (!writeAllAt(m_fd, at, QByteArrayView(m_buffer.data(), zeros)))
            return failed(errno);
        at += zeros;
    }
    m_sum = SumStart;
    return {};
}

FileStatus InPlaceChange::write(QByteArrayView bytes)
{
    // Step 3. More than was announced would not fit the growth mark, and could reach where the copy writes.
    if (m_written + bytes.size() > m_announced)
        return failed(EIO);
    if (!writeAllAt(m_fd, m_at + m_written, bytes))
        return failed(errno);
    m_sum = addToSum(m_sum, bytes);
    m_written += bytes.size();
    return {};
}

FileStatus InPlaceChange::commit()
{
    if (syncFile(m_fd, false) != 0)
        return failed(errno);
    // Step 4.
    const QByteArray copy =
        "copia " + QByteArray::number(m_at) + ' ' + QByteArray::number(m_written) + ' ' + sumText(m_sum);
    if (setMark(m_fd, ChangeMark, copy) != 0 || syncFile(m_fd, true) != 0)
        return failed(errno);
    // Steps 5 and 6.
    if (!copyToFront(m_fd, m_at, m_written, m_buffer))
        return failed(errno);
    m_marked = false;
    removeMark(m_fd, ChangeMark); // should it stay, the next turn finds the copy done and removes it
    return {};
}

// A step failed with why: the file is put right at once, as the next opener would put it right. A copy
// finished that way is the change done; one that cannot be put right now is left to the next opener.
FileStatus InPlaceChange::failed(int why)
{
    m_marked = false;
    Settled settled = Settled::Nothing;
    const FileStatus status = settleChange(m_fd, m_path, &settled);
    if (status)
        return settled == Settled::Finished ? FileStatus() : FileStatus::fromErrno(m_path, why);
    if (status.error() == FileError::MarkUnfit)
        return status;
    return FileStatus::failure(
        FileError::Pending,
        FileStatus::fromErrno(m_path, why).message() +
            (settled == Settled::Undone
                 ? QStringLiteral(". Il file sarà rimesso com'era appena sarà aperto di nuovo.")
                 : QStringLiteral(". Il cambiamento sarà completato appena il file sarà aperto di nuovo.")));
}

} // namespace platform::fileio
