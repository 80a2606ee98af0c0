#include "platform/rewrite.h"

#include "platform/fileio.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform
{

using namespace fileio;

namespace
{

// What a replace adds to the target's name for its new file; mkostemp fills the six X.
constexpr char NewFileSuffix[] = ".fiscoro-XXXXXX";

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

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
