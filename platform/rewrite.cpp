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

// The mark a file that other names share carries while it is changed in its place, telling how far the
// change went: "crescita L" while the new text is written after the old one, which is L bytes long;
// "copia P N" once the new text, N bytes, lies whole on the disk from byte P on, to be copied to the
// front of the file, which is then cut to N bytes.
constexpr char ChangeMark[] = "user.fiscoro.copia";
// Changes made by an earlier version kept the new text in a file of their own beside the shared one,
// which the mark named by its path.
constexpr char PendingSuffix[] = ".fiscoro-copia";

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

QByteArray growthMark(qint64 old)
{
    return "crescita " + QByteArray::number(old);
}

QByteArray copyMark(qint64 at, qint64 size)
{
    return "copia " + QByteArray::number(at) + ' ' + QByteArray::number(size);
}

// A change's mark, read.
struct Mark {
    enum Kind { None, Growth, Copy, Earlier, Foreign } kind = None;
    qint64 old = 0;     // Growth: the old text's length
    qint64 at = 0;      // Copy: where the new text lies
    qint64 size = 0;    // Copy: its length
    QByteArray pending; // Earlier: the file that holds the new text
};

Mark readMark(int fd)
{
    Mark mark;
    std::array<char, PATH_MAX> value{};
    const ssize_t got = ::fgetxattr(fd, ChangeMark, value.data(), value.size());
    if (got <= 0) {
        // None, or a file system that keeps no marks; a value too long for a mark of ours is not one.
        mark.kind = got < 0 && errno == ERANGE ? Mark::Foreign : Mark::None;
        return mark;
    }
    const QByteArray text(value.data(), got);
    mark.kind = Mark::Foreign;
    if (text.startsWith('/') && text.endsWith(PendingSuffix)) {
        mark.kind = Mark::Earlier;
        mark.pending = text;
        return mark;
    }
    const QList<QByteArray> parts = text.split(' ');
    bool ok[2] = {false, false};
    if (parts.size() == 2 && parts[0] == "crescita") {
        mark.old = parts[1].toLongLong(ok);
        if (ok[0] && mark.old >= 0)
            mark.kind = Mark::Growth;
    } else if (parts.size() == 3 && parts[0] == "copia") {
        mark.at = parts[1].toLongLong(ok);
        mark.size = parts[2].toLongLong(ok + 1);
        if (ok[0] && ok[1] && mark.size >= 0 && mark.size <= mark.at)
            mark.kind = Mark::Copy;
    }
    return mark;
}

// An append's descriptor writes only at the end; a change in place writes where it says. The file's
// flags come back as they were.
class WritesAnywhere
{
public:
    WritesAnywhere() = default;
    WritesAnywhere(const WritesAnywhere &) = delete;
    WritesAnywhere &operator=(const WritesAnywhere &) = delete;
    ~WritesAnywhere()
    {
        if (m_fd >= 0)
            ::fcntl(m_fd, F_SETFL, m_flags);
    }
    bool take(int fd)
    {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags == -1)
            return false;
        if ((flags & O_APPEND) == 0)
            return true;
        if (::fcntl(fd, F_SETFL, flags & ~O_APPEND) != 0)
            return false;
        m_fd = fd;
        m_flags = flags;
        return true;
    }

private:
    int m_fd = -1;
    int m_flags = 0;
};

// Writes bytes at a place of the file, through the write calls that every write goes through.
bool writeAt(int fd, off_t at, QByteArrayView bytes)
{
    return ::lseek(fd, at, SEEK_SET) == at && writeAll(fd, bytes);
}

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
        if (!writeAt(to, off_t(at), QByteArrayView(buffer.data(), got)))
            return false;
        at += got;
    }
    return true;
}

// Copies size bytes of the file from byte from on to its front, cuts it to size and puts it on the disk.
// The new text lies beyond where the copy writes, so a copy cut short can be made again from the start.
bool copyToFront(int fd, qint64 from, qint64 size, std::vector<char> &buffer)
{
    return copyBytes(fd, from, fd, size, buffer) && ::ftruncate(fd, off_t(size)) == 0 && ::fdatasync(fd) == 0;
}

// A change made by an earlier version, cut short: its new text is copied over the file from the file the
// mark names, or from the same name beside this one when the folder has moved since. Without either it
// cannot be finished: nothing is cleared, and the file is neither read nor changed until that file is back.
FileStatus finishEarlier(int fd, const QString &path, const QByteArray &named)
{
    const QByteArray beside = nativeName(QFileInfo(followLinks(path)).absoluteFilePath()) + PendingSuffix;
    for (const QByteArray &pending : {named, beside}) {
        const OpenFile from(::open(pending.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {
        };
        if (!from.isOpen() || ::fstat(from.fd(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        std::vector<char> buffer(static_cast<size_t>(Piece));
        if (!copyBytes(from.fd(), 0, fd, st.st_size, buffer) || ::ftruncate(fd, st.st_size) != 0 ||
            ::fdatasync(fd) != 0)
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

// The new text of a whole-file replace. Where the target is a file of its own, a new file beside it,
// under a name of the replace's own, renamed over it once whole on the disk. Where other names share the
// target (a hard link), the target itself, changed in its place (beginInPlace): a rename would leave the
// other names on the old file, each folder from then on writing a file the others never read.
//
// The new file holds a lock of its own from its creation to its rename, so that the clean-up at another
// copy's start, which removes the new files of replaces killed before their rename, leaves it alone. It is
// written through a buffer of a Piece; a whole Piece of zeros (the damage a crash leaves) is left as a
// hole, which reads back as the same zeros. Removed unless put in place.
class NewFile
{
public:
    NewFile() = default;
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;
    ~NewFile()
    {
        if (m_inPlace == InPlace::Writing)
            undo();
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }

    // target: the file's own name, links followed as the caller wants; path names it in messages. held:
    // the target, open under the turn that the caller holds on it, or -1; size: the new text's length.
    FileStatus create(const QString &path, const QByteArray &target, bool keepReadOnly, int held = -1,
                      qint64 size = 0)
    {
        m_path = path;
        m_target = target;
        // A file that the user made read-only stays as it is.
        struct stat old {
        };
        const bool exists = ::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);
        if (exists && keepReadOnly && ::access(target.constData(), W_OK) != 0)
            return FileStatus::fromErrno(path, errno);
        m_buffer.resize(size_t(Piece));
        if (sharedByNames(held))
            return beginInPlace(held, size);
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
            struct stat made {
            }, named{};
            if (::fstat(file.fd(), &made) != 0) {
                const int why = errno;
                ::unlink(name.constData());
                return FileStatus::fromErrno(path, why);
            }
            if (::lstat(name.constData(), &named) != 0 || !sameFile(made, named))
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

    // Puts the new text in place: flushed to the disk and renamed over the target, the lock going only
    // then; or, in the target's place, copied to its front.
    FileStatus commit()
    {
        if (m_inPlace != InPlace::No)
            return commitInPlace();
        if (!flush() || (m_hole && ::ftruncate(m_file.fd(), m_size) != 0) || ::fdatasync(m_file.fd()) != 0 ||
            !m_file.close() || ::rename(m_name.constData(), m_target.constData()) != 0)
            return FileStatus::fromErrno(m_path, errno);
        m_name.clear();
        m_lock.close();
        return {};
    }

private:
    // A change in place cannot be one step as a rename is, so it is made to be put right by whoever takes
    // the file's turn next, under any of its names (finishCopyOver): the file is marked before its first
    // byte changes, the new text is written after the old one, from where neither the old text nor the copy
    // to the front reaches it, and is copied to the front only once it is whole on the disk. A change cut
    // short before the copy is undone by cutting the file back to its old text; one cut short from the
    // copy on is finished. Writing the new text keeps the room it needs: a disk too full for it stops the
    // change with the file as it was. Where the file system keeps no marks no change is made at all.
    FileStatus beginInPlace(int held, qint64 size)
    {
        struct stat st {
        };
        if (!m_anywhere.take(held) || ::fstat(held, &st) != 0)
            return FileStatus::fromErrno(m_path, errno);
        m_held = held;
        m_old = st.st_size;
        m_at = std::max<qint64>(m_old, size);
        if (setMark(held, ChangeMark, growthMark(m_old)) != 0)
            return errno == ENOTSUP ? FileStatus::failure(m_path, FileError::SharedWithoutMarks)
                                    : FileStatus::fromErrno(m_path, errno);
        m_inPlace = InPlace::Writing;
        if (::fsync(held) != 0 || ::lseek(held, off_t(m_old), SEEK_SET) != off_t(m_old))
            return FileStatus::fromErrno(m_path, errno);
        // Zeros between the old text's end and the new text's place: the whole front that the copy
        // fills lies on the disk beforehand.
        std::fill(m_buffer.begin(), m_buffer.end(), 0);
        for (qint64 at = m_old; at < m_at;) {
            const qint64 zeros = std::min<qint64>(Piece, m_at - at);
            if (!writeAll(held, QByteArrayView(m_buffer.data(), zeros)))
                return FileStatus::fromErrno(m_path, errno);
            at += zeros;
        }
        return {};
    }

    FileStatus commitInPlace()
    {
        if (!flush() || !keepFront() || ::fdatasync(m_held) != 0)
            return FileStatus::fromErrno(m_path, errno);
        m_copyMarked = true;
        if (setMark(m_held, ChangeMark, copyMark(m_at, m_size)) != 0 || ::fsync(m_held) != 0)
            return FileStatus::fromErrno(m_path, errno);
        m_inPlace = InPlace::Copying;
        if (!copyToFront(m_held, m_at, m_size, m_buffer))
            return FileStatus::failure(FileStatus::fromErrno(m_path, errno).message() +
                                       QStringLiteral(". Il cambiamento sarà completato appena il file sarà "
                                                      "aperto di nuovo."));
        removeMark(m_held, ChangeMark); // should it stay, the next turn finds the copy done and clears it
        return {};
    }

    // Room on the disk for the copy to the front: the old text may hold holes (the zeros a crash left),
    // which the copy would have to find room for. Where the file system cannot keep room for them, they
    // are filled by writing back what they read.
    bool keepFront()
    {
        const qint64 front = std::min(m_old, m_size);
        if (front == 0 || reserve(m_held, FALLOC_FL_KEEP_SIZE, 0, off_t(front)) == 0)
            return true;
        if (errno != EOPNOTSUPP && errno != ENOSYS)
            return false;
        struct stat st {
        };
        if (::fstat(m_held, &st) != 0)
            return false;
        return qint64(st.st_blocks) * 512 >= qint64(st.st_size) // no hole anywhere
               || copyBytes(m_held, 0, m_held, front, m_buffer);
    }

    // The change given up before its copy began: the file goes back to its old text. When that cannot
    // be done the mark stays, and the next turn on the file does it.
    void undo()
    {
        if (m_copyMarked && setMark(m_held, ChangeMark, growthMark(m_old)) != 0)
            return; // the new text is whole: the next turn finishes the copy instead
        if (::ftruncate(m_held, off_t(m_old)) == 0 && ::fdatasync(m_held) == 0)
            removeMark(m_held, ChangeMark);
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
        if (m_inPlace != InPlace::No) {
            // More than was announced would reach the place where the copy writes.
            if (m_size + bytes.size() > m_at) {
                errno = EIO;
                return false;
            }
            m_size += bytes.size();
            return writeAll(m_held, bytes);
        }
        m_size += bytes.size();
        m_hole = bytes.size() == Piece && allZero(bytes);
        if (m_hole)
            return ::lseek(m_file.fd(), off_t(bytes.size()), SEEK_CUR) != -1;
        return writeAll(m_file.fd(), bytes);
    }

    enum class InPlace { No, Writing, Copying };

    QString m_path;
    QByteArray m_target, m_name;
    OpenFile m_file, m_lock;
    std::vector<char> m_buffer; // allocated once: a rewrite's pieces never make the heap grow
    qsizetype m_used = 0;
    qint64 m_size = 0;
    bool m_hole = false; // the file ends in a hole, which only its length makes
    // A change in place: the target open under its turn, its old length and where the new text goes.
    InPlace m_inPlace = InPlace::No;
    int m_held = -1;
    qint64 m_old = 0, m_at = 0;
    bool m_copyMarked = false;
    WritesAnywhere m_anywhere;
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
    if (FileStatus status =
            file.create(path, nativeName(target), atLink == AtLink::Follow, held, bytes.size());
        !status)
        return status;
    if (FileStatus status = file.write(bytes); !status)
        return status;
    return file.commit();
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

bool fileio::changeUnderWay(int fd)
{
    return ::fgetxattr(fd, ChangeMark, nullptr, 0) > 0;
}

FileStatus fileio::finishCopyOver(int fd, const QString &path)
{
    const Mark mark = readMark(fd);
    if (mark.kind == Mark::None)
        return {};
    if (mark.kind == Mark::Foreign) {
        removeMark(fd, ChangeMark); // not a mark of ours: nothing is taken from what it holds
        return {};
    }
    WritesAnywhere anywhere;
    struct stat st {
    };
    if (!anywhere.take(fd) || ::fstat(fd, &st) != 0)
        return FileStatus::fromErrno(path, errno);
    switch (mark.kind) {
    case Mark::Growth:
        // Cut short before its copy began: the old text is whole at the front.
        if (st.st_size < mark.old)
            return FileStatus::failure(path, FileError::Unfinished);
        if (::ftruncate(fd, off_t(mark.old)) != 0 || ::fdatasync(fd) != 0)
            return FileStatus::fromErrno(path, errno);
        break;
    case Mark::Copy:
        // Cut short from the copy on: the new text is whole where the mark says, unless the file was
        // already cut to it, the copy done.
        if (st.st_size >= mark.at + mark.size) {
            std::vector<char> buffer(static_cast<size_t>(Piece));
            if (!copyToFront(fd, mark.at, mark.size, buffer))
                return FileStatus::fromErrno(path, errno);
        } else if (st.st_size != mark.size) {
            return FileStatus::failure(path, FileError::Unfinished);
        }
        break;
    case Mark::Earlier:
        return finishEarlier(fd, path, mark.pending);
    case Mark::None:
    case Mark::Foreign:
        break;
    }
    removeMark(fd, ChangeMark); // should it stay, the next turn finds the work done and clears it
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
    removeUnfinishedFiles(target.absolutePath(), QRegularExpression::escape(target.fileName()), suffix);
}

void removeUnfinishedFiles(const QString &folder, const QString &names, QStringView suffix)
{
    const qsizetype random = suffix.indexOf(u"XXXXXX");
    const QRegularExpression unfinished(QRegularExpression::anchoredPattern(
        QStringLiteral("(?:") + names + QStringLiteral(")") +
        QRegularExpression::escape(suffix.first(random).toString()) + QStringLiteral("[A-Za-z0-9]{6}") +
        QRegularExpression::escape(suffix.sliced(random + 6).toString())));
    const QDir dir(folder);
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
    removeUnfinishedFiles(followLinks(path), QString::fromLatin1(NewFileSuffix));
    // A change in place cut short is put right by taking the file's turn. A running copy of the program
    // that holds the turn puts right its own, so the turn is not waited for; one that cannot be put right
    // keeps its mark, and every read and change of the file says so.
    OpenFile held;
    [[maybe_unused]] const FileStatus turn = openLocked(path, O_RDWR, held, 0);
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

namespace
{

// Whether the file already holds, byte for byte, what the plan would write: the same lines, whole, each
// ended by CR LF.
bool sameBytes(int fd, const TextLines &lines, const std::vector<TextLines::Reader::Span> &spans,
               const LinePlan &plan)
{
    struct stat st {
    };
    if (plan.size() != lines.size() || ::fstat(fd, &st) != 0)
        return false;
    qint64 next = 0;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const TextLines::Reader::Span &span = spans[size_t(k)];
        if (span.start != next || span.end - span.start != lines.bytes(k).size() ||
            plan.bytes(k, lines) != lines.bytes(k))
            return false;
        next = span.end + 2;
    }
    return next == st.st_size;
}

} // namespace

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
    if (written) {
        TextLines::Reader reader;
        for (qsizetype k = 0; k < plan.size(); ++k) {
            reader.add(plan.bytes(k, lines));
            reader.add("\r\n");
        }
        *written = same ? lines : reader.finish();
    }
    // Also a file that the open above has just created for nothing.
    if (plan.m_entries.empty() && whenEmpty == WhenEmpty::Remove)
        return removeOrEmpty(path, file.fd());
    if (same || sameBytes(file.fd(), lines, spans, plan))
        return {};
    qint64 size = 0;
    for (const LinePlan::Entry &e : plan.m_entries)
        size += (e.line >= 0 ? spans[size_t(e.line)].end - spans[size_t(e.line)].start : e.size) + 2;
    NewFile out;
    if (FileStatus status = out.create(path, nativeName(followLinks(path)), true, file.fd(), size); !status)
        return status;
    std::vector<char> buffer(static_cast<size_t>(Piece));
    for (qsizetype k = 0; k < plan.size(); ++k) {
        const LinePlan::Entry &e = plan.m_entries[size_t(k)];
        if (e.line >= 0 &&
            spans[size_t(e.line)].end - spans[size_t(e.line)].start > lines.bytes(e.line).size()) {
            // A line longer than what was kept of it comes from the file.
            const TextLines::Reader::Span &span = spans[size_t(e.line)];
            if (FileStatus status =
                    copyRange(file.fd(), path, span.start, span.end - span.start, out, buffer);
                !status)
                return status;
        } else if (FileStatus status = out.write(plan.bytes(k, lines)); !status) {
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
    if (FileStatus status = openForReading(source, from); !status)
        return status;
    // A missing file is not made for the turn: a copy that fails leaves none behind, and one that
    // succeeds makes it by its rename.
    if (turn == Turn::Take) {
        if (FileStatus status = openLocked(path, O_RDWR, locked);
            !status && status.error() != FileError::NotFound)
            return status;
    }
    struct stat st {
    };
    if (::fstat(from.fd(), &st) != 0)
        return FileStatus::fromErrno(source, errno);
    NewFile out;
    if (FileStatus status = out.create(path, nativeName(followLinks(path)), true, locked.fd(), st.st_size);
        !status)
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
