#include "platform/changemark.h"

#include <algorithm>
#include <cerrno>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fileio
{

namespace
{

// Past any file's length: a mark naming more is no mark of ours.
constexpr qint64 Largest = qint64(1) << 60;
// The most an extended attribute holds on Linux.
constexpr qsizetype LargestMark = 65536;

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

QByteArray sumText(quint64 sum)
{
    return QByteArray::number(sum, 16).rightJustified(16, '0');
}

// What a mark's text says; Unknown when it is no mark of this version or the previous one. A mark that
// names a file of its own (the format before the previous version) is one of those.
void parse(Mark &mark)
{
    QByteArray head = mark.text;
    if (const qsizetype end = head.indexOf('\n'); end >= 0) {
        mark.keepsRefusal = true;
        mark.refusal = head.sliced(end + 1);
        head.truncate(end);
    }
    mark.kind = Mark::Unknown;
    const QList<QByteArray> parts = head.split(' ');
    const qsizetype n = parts.size();
    if (parts[0] == "crescita" && (n == 4 || (n == 2 && !mark.keepsRefusal))) {
        mark.checked = n == 4;
        if (readSize(parts[1], mark.old) &&
            (!mark.checked || (readSize(parts[2], mark.size) && readSum(parts[3], mark.sum)))) {
            mark.at = std::max(mark.old, mark.size);
            mark.kind = Mark::Growth;
        }
    } else if (parts[0] == "copia" && (n == 3 || n == 4) && !mark.keepsRefusal) {
        mark.checked = n == 4;
        if (readSize(parts[1], mark.at) && readSize(parts[2], mark.size) && mark.size <= mark.at &&
            (!mark.checked || readSum(parts[3], mark.sum)))
            mark.kind = Mark::Copy;
    }
}

FileStatus unfit(const QString &path)
{
    return FileStatus::failure(path, FileError::MarkUnfit);
}

FileStatus readByte(int fd, const QString &path, qint64 at, char &byte)
{
    const ssize_t got = readAt(fd, &byte, 1, at);
    if (got == 1)
        return {};
    return got < 0 ? FileStatus::fromErrno(path, errno) : unfit(path);
}

// Whether [at, at + size) starts after a line end and ends with CR LF, as every text of the previous
// version's changes does, the old one and the new: where its mark names a place that splits a line, the
// mark is no mark of its. A text that grows is written after zeros up to its own length, which lie before
// it until the copy's last piece reaches them.
FileStatus lineBounded(int fd, const QString &path, qint64 at, qint64 size, bool &bounded)
{
    char before = '\n', cr = '\r', lf = '\n';
    if (at > 0) {
        if (FileStatus status = readByte(fd, path, at - 1, before); !status)
            return status;
    }
    if (size >= 2) {
        if (FileStatus status = readByte(fd, path, at + size - 2, cr); !status)
            return status;
        if (FileStatus status = readByte(fd, path, at + size - 1, lf); !status)
            return status;
    }
    bounded = (before == '\n' || (before == '\0' && at == size)) && size != 1 && cr == '\r' && lf == '\n';
    return {};
}

// Whether [from, from + size) of the file holds the text whose checksum the mark carries.
FileStatus holds(int fd, const QString &path, const Mark &mark, qint64 from, qint64 size,
                 std::vector<char> &buffer, bool &same)
{
    quint64 sum = 0;
    FileStatus status = sumOf(fd, path, from, size, buffer, sum);
    same = status.ok() && sum == mark.sum;
    return status.error() == FileError::MarkUnfit ? FileStatus() : status;
}

} // namespace

quint64 addToSum(quint64 sum, QByteArrayView bytes)
{
    for (const char b : bytes) {
        sum ^= quint8(b);
        sum *= 0x100000001b3ULL;
    }
    return sum;
}

FileStatus readMark(int fd, const QString &path, Mark &mark)
{
    mark = Mark();
    QByteArray value(4096, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = getMark(fd, ChangeMark, value.data(), size_t(value.size()));
        if (got >= 0) {
            value.truncate(got);
            break;
        }
        if (errno == ENODATA || errno == ENOTSUP)
            return {};
        if (errno != ERANGE || value.size() == LargestMark)
            return FileStatus::fromErrno(path, errno);
        value.resize(LargestMark);
    }
    mark.text = value;
    parse(mark);
    return {};
}

int setGrowthMark(int fd, qint64 old, qint64 size, quint64 sum, const Mark &refusing)
{
    const QByteArray mark =
        "crescita " + QByteArray::number(old) + ' ' + QByteArray::number(size) + ' ' + sumText(sum);
    if (refusing.kind == Mark::None)
        return setMark(fd, ChangeMark, mark);
    QByteArray kept = refusing.text;
    for (qsizetype keep = kept.size();;) {
        if (setMark(fd, ChangeMark, mark + '\n' + kept) == 0)
            return 0;
        // Too long for the disk: half as much of it, down to the word alone.
        if ((errno != ENOSPC && errno != E2BIG && errno != ERANGE) || keep == 0)
            return -1;
        keep /= 2;
        kept = QByteArrayLiteral("accorciato: ") + refusing.text.left(keep);
    }
}

QByteArray copyMark(qint64 at, qint64 size, quint64 sum)
{
    return "copia " + QByteArray::number(at) + ' ' + QByteArray::number(size) + ' ' + sumText(sum);
}

FileStatus sumOf(int fd, const QString &path, qint64 from, qint64 size, std::vector<char> &buffer,
                 quint64 &sum)
{
    sum = SumStart;
    for (qint64 at = 0; at < size;) {
        const ssize_t got =
            readAt(fd, buffer.data(), size_t(std::min<qint64>(qint64(buffer.size()), size - at)), from + at);
        if (got < 0)
            return FileStatus::fromErrno(path, errno);
        if (got == 0)
            return unfit(path); // shorter than the mark says
        sum = addToSum(sum, QByteArrayView(buffer.data(), got));
        at += got;
    }
    return {};
}

bool copyBytes(int source, qint64 from, int to, qint64 size, std::vector<char> &buffer,
               bool (*write)(int fd, qint64 at, QByteArrayView bytes))
{
    for (qint64 at = 0; at < size;) {
        const ssize_t got = readAt(source, buffer.data(),
                                   size_t(std::min<qint64>(qint64(buffer.size()), size - at)), from + at);
        if (got <= 0) {
            if (got == 0)
                errno = EIO; // the file shrank under the turn
            return false;
        }
        if (!write(to, at, QByteArrayView(buffer.data(), got)))
            return false;
        at += got;
    }
    return true;
}

FileStatus findWholeText(int fd, const QString &path, const Mark &mark, std::vector<char> &buffer,
                         WholeText &whole)
{
    struct stat st {
    };
    if (::fstat(fd, &st) != 0)
        return FileStatus::fromErrno(path, errno);
    const qint64 size = st.st_size;
    bool fits = false;
    if (mark.kind == Mark::Growth) {
        // The old text whole at the front, the new one past it in part or whole.
        // The previous version set its growth mark only at the end of its old text, which ends a line.
        whole = {0, mark.old};
        fits = mark.old <= size && (!mark.checked || size <= mark.at + mark.size);
        if (fits) {
            if (FileStatus status = mark.checked ? holds(fd, path, mark, 0, mark.old, buffer, fits)
                                                 : lineBounded(fd, path, 0, mark.old, fits);
                !status)
                return status;
        }
        // Longer than the change could make it: undone, and grown since (see below).
        if (!fits && mark.checked && size > mark.at + mark.size) {
            whole = {0, size};
            if (FileStatus status = holds(fd, path, mark, 0, mark.old, buffer, fits); !status)
                return status;
        }
    } else if (mark.kind == Mark::Copy) {
        // The new text whole past the front, or the copy done and the file cut to it.
        whole = {mark.at, mark.size};
        if (size == mark.at + mark.size) {
            if (FileStatus status = mark.checked ? holds(fd, path, mark, mark.at, mark.size, buffer, fits)
                                                 : lineBounded(fd, path, mark.at, mark.size, fits);
                !status)
                return status;
        }
        if (!fits && (size == mark.size || (mark.checked && size > mark.size))) {
            whole = {0, size};
            fits = true;
            if (mark.checked) {
                if (FileStatus status = holds(fd, path, mark, 0, mark.size, buffer, fits); !status)
                    return status;
            }
        }
    }
    return fits ? FileStatus() : unfit(path);
}

FileStatus readWholeText(int fd, const QString &path, OpenFile &text)
{
    Mark mark;
    if (FileStatus status = readMark(fd, path, mark); !status || mark.kind == Mark::None)
        return status;
    if (mark.kind == Mark::Unknown || mark.keepsRefusal)
        return unfit(path);
    std::vector<char> buffer(static_cast<size_t>(Piece));
    WholeText whole;
    if (FileStatus status = findWholeText(fd, path, mark, buffer, whole); !status)
        return status;
    OpenFile memory(::memfd_create("fiscoro-testo", MFD_CLOEXEC));
    if (!memory.isOpen() || !copyBytes(fd, whole.from, memory.fd(), whole.size, buffer, writeInMemoryAt))
        return FileStatus::fromErrno(path, errno);
    text = std::move(memory);
    return {};
}

} // namespace platform::fileio
