#include "platform/rewrite.h"

#include "platform/fileio.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace platform
{

using namespace fileio;

namespace
{

// What a replace adds to the target's name for its new file; mkostemp fills the six X.
constexpr char NewFileSuffix[] = ".fiscoro-XXXXXX";
// Where that new file waits, whole and on the disk, while it is copied over a file that other names
// share; and the mark on that file that names it until the copy is done.
constexpr char PendingSuffix[] = ".fiscoro-copia";
constexpr char PendingMark[] = "user.fiscoro.copia";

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

// Whether the file has names in other places too (hard links), which a rename would part from it.
bool sharedByNames(int fd)
{
    struct stat st {
    };
    return fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

// The name a file has just been given, on the disk: its folder synced.
bool syncFolder(const QByteArray &file)
{
    const OpenFile folder(::open(nativeName(QFileInfo(QFile::decodeName(file)).absolutePath()).constData(),
                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.isOpen() && ::fsync(folder.fd()) == 0;
}

// Copies the whole of from over to, from its first byte, cuts to to the same length and puts it on the
// disk. to keeps its place, so every name it has goes on showing it.
FileStatus copyWhole(int from, int to, const QString &path, std::vector<char> &buffer)
{
    struct stat st {
    };
    const int flags = ::fcntl(to, F_GETFL);
    if (::fstat(from, &st) != 0 || flags == -1)
        return FileStatus::fromErrno(path, errno);
    // An append's descriptor writes only at the end; the copy writes where it stands.
    bool done = ((flags & O_APPEND) == 0 || ::fcntl(to, F_SETFL, flags & ~O_APPEND) == 0) &&
                ::lseek(to, 0, SEEK_SET) == 0;
    for (off_t at = 0; done && at < st.st_size;) {
        const ssize_t got =
            ::pread(from, buffer.data(), size_t(std::min<off_t>(off_t(buffer.size()), st.st_size - at)), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = EIO; // the new file shrank: not to be copied as it is
            done = false;
            break;
        }
        done = writeAll(to, QByteArrayView(buffer.data(), got));
        at += got;
    }
    done = done && ::ftruncate(to, st.st_size) == 0 && ::fdatasync(to) == 0;
    const int why = errno;
    if (flags & O_APPEND)
        ::fcntl(to, F_SETFL, flags);
    return done ? FileStatus() : FileStatus::fromErrno(path, why);
}

// A copy over a shared file done: its mark goes, then the new file it named.
void endCopy(int fd, const QByteArray &pending)
{
    ::fremovexattr(fd, PendingMark);
    ::unlink(pending.constData());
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

    // Flushed to the disk and renamed over the target; the lock goes only then. held: the target, open
    // under the turn that the caller holds on it, or -1. A target that other names share (a hard link)
    // keeps its place instead, and gets the new text copied over it: a rename would leave the other names
    // on the old file, each folder from then on writing a file the others never read.
    FileStatus commit(int held = -1)
    {
        if (!flush() || (m_hole && ::ftruncate(m_file.fd(), m_size) != 0) || ::fdatasync(m_file.fd()) != 0)
            return FileStatus::fromErrno(m_path, errno);
        if (sharedByNames(held))
            return copyOver(held);
        if (!m_file.close() || ::rename(m_name.constData(), m_target.constData()) != 0)
            return FileStatus::fromErrno(m_path, errno);
        m_name.clear();
        m_lock.close();
        return {};
    }

private:
    // A copy cannot be one step as a rename is, so it is made to be finished by whoever comes next: the
    // whole new file takes a name of the replace's own, and the shared file is marked with that name
    // before its first byte changes. The next turn on the file, from whichever name, or the next start
    // of the program, finishes a copy cut short from it (finishCopyOver): a copy killed before the mark
    // leaves the old text, one killed after it ends as the new text.
    FileStatus copyOver(int held)
    {
        const QByteArray pending =
            nativeName(QFileInfo(QFile::decodeName(m_target)).absoluteFilePath()) + PendingSuffix;
        if (::rename(m_name.constData(), pending.constData()) != 0)
            return FileStatus::fromErrno(m_path, errno);
        m_name = pending;
        // Room for the new text first: a disk too full for it stops the change with the file as it was.
        if (!syncFolder(pending) ||
            (m_size > 0 && ::fallocate(held, FALLOC_FL_KEEP_SIZE, 0, off_t(m_size)) != 0 &&
             errno != EOPNOTSUPP))
            return FileStatus::fromErrno(m_path, errno);
        // Where the file system keeps no marks, the new file's name is the trace the next start in this
        // folder finds.
        if (::fsetxattr(held, PendingMark, pending.constData(), size_t(pending.size()), 0) == 0
                ? ::fsync(held) != 0
                : errno != ENOTSUP)
            return FileStatus::fromErrno(m_path, errno);
        m_name.clear(); // from here on it stays for the next turn, should the copy stop short
        FileStatus status = copyWhole(m_file.fd(), held, m_path, m_buffer);
        if (status)
            endCopy(held, pending);
        m_lock.close();
        return status;
    }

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

// A whole-file replace, under the turn held on the target (-1: none).
FileStatus replaceHeld(const QString &path, QByteArrayView bytes, AtLink atLink, int held)
{
    const QString target = atLink == AtLink::Follow ? followLinks(path) : path;
    NewFile file;
    if (FileStatus status = file.create(path, nativeName(target), atLink == AtLink::Follow); !status)
        return status;
    if (FileStatus status = file.write(bytes); !status)
        return status;
    return file.commit(held);
}

// A file that a change leaves without a byte, under its turn (held). One that other names share (a link
// leading to it, or a hard link) stays, left empty, so that every name goes on showing one file; a
// plain file goes.
FileStatus removeOrEmpty(const QString &path, int held)
{
    if (QFileInfo(path).isSymLink() || sharedByNames(held))
        return replaceHeld(path, {}, AtLink::Follow, held);
    if (::unlink(nativeName(path).constData()) != 0 && errno != ENOENT)
        return FileStatus::fromErrno(path, errno);
    return {};
}

} // namespace

FileStatus fileio::finishCopyOver(int fd, const QString &path)
{
    std::array<char, PATH_MAX> name{};
    const ssize_t size = ::fgetxattr(fd, PendingMark, name.data(), name.size());
    if (size <= 0)
        return {}; // no copy under way, or a file system that keeps no marks
    const QByteArray pending(name.data(), size);
    if (!pending.endsWith(PendingSuffix)) {
        ::fremovexattr(fd, PendingMark); // not a mark of ours: nothing is taken from what it names
        return {};
    }
    // A mark whose new file is gone was left by a replace that failed before its copy began.
    OpenFile from(::open(pending.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {
    };
    if (from.isOpen() && ::fstat(from.fd(), &st) == 0 && S_ISREG(st.st_mode)) {
        std::vector<char> buffer(static_cast<size_t>(Piece));
        if (FileStatus status = copyWhole(from.fd(), fd, path, buffer); !status)
            return status;
    }
    endCopy(fd, pending);
    return {};
}

FileStatus replaceFile(const QString &path, QByteArrayView bytes, AtLink atLink)
{
    // A file that other names share is changed in its place, under its turn, as a rewrite changes it.
    OpenFile held;
    struct stat st {
    };
    if (atLink == AtLink::Follow && ::stat(nativeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
        st.st_nlink > 1) {
        if (FileStatus status = openLocked(path, O_RDWR, held); !status)
            return status;
    }
    return replaceHeld(path, bytes, atLink, held.fd());
}

void removeUnfinishedFiles(const QString &path, QStringView suffix)
{
    const QFileInfo target(path);
    const qsizetype random = suffix.indexOf(u"XXXXXX");
    const QRegularExpression unfinished(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(target.fileName() + suffix.first(random).toString()) +
        QStringLiteral("[A-Za-z0-9]{6}") + QRegularExpression::escape(suffix.sliced(random + 6))));
    const QDir dir = target.dir();
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!unfinished.match(name).hasMatch())
            continue;
        const QByteArray file = nativeName(dir.filePath(name));
        // A writer at work holds the lock of its file: only a file whose lock is free is a leftover, and
        // only while it is still the one under the name.
        OpenFile opened(::open(file.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat held {
        }, named{};
        if (opened.isOpen() && ::fstat(opened.fd(), &held) == 0 && S_ISREG(held.st_mode) &&
            ::flock(opened.fd(), LOCK_EX | LOCK_NB) == 0 && ::lstat(file.constData(), &named) == 0 &&
            sameFile(held, named))
            ::unlink(file.constData());
    }
}

void removeReplaceLeftovers(const QString &path)
{
    // The replace puts its new file beside the file it replaces, links followed.
    const QString target = followLinks(path);
    removeUnfinishedFiles(target, QString::fromLatin1(NewFileSuffix));

    // A copy over a file that other names share, cut short, is finished by taking the turn on the file.
    // A running copy of the program that holds the turn finishes its own, so the turn is not waited for.
    OpenFile held;
    const FileStatus turn = openLocked(path, O_RDWR, held, 0);
    if (!turn && turn.error() != FileError::NotFound)
        return;
    const QByteArray pending = nativeName(QFileInfo(target).absoluteFilePath()) + PendingSuffix;
    struct stat st {
    };
    if (::lstat(pending.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    // Where the file system keeps no marks, the new file's name alone tells that its copy was under way.
    if (turn && ::fgetxattr(held.fd(), PendingMark, nullptr, 0) < 0 && errno == ENOTSUP) {
        OpenFile from(::open(pending.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        std::vector<char> buffer(static_cast<size_t>(Piece));
        if (!from.isOpen() || !copyWhole(from.fd(), held.fd(), path, buffer))
            return;
    }
    // Otherwise it is one that no mark names: its copy never began, or it is done.
    ::unlink(pending.constData());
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
        return removeOrEmpty(path, file.fd());
    if (bytes == before)
        return {};
    return replaceHeld(path, bytes, AtLink::Follow, file.fd());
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
        return removeOrEmpty(path, file.fd());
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
    return out.commit(file.fd());
}

FileStatus copyFile(const QString &source, const QString &path, Turn turn)
{
    OpenFile from, locked;
    if (FileStatus status = openRegular(source, O_RDONLY, from); !status)
        return status;
    // A missing file is not made for the turn: a copy that fails leaves none behind, and one that
    // succeeds makes it by its rename.
    if (turn == Turn::Take) {
        if (FileStatus status = openLocked(path, O_RDWR, locked);
            !status && status.error() != FileError::NotFound)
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
    return out.commit(locked.fd());
}

} // namespace platform
