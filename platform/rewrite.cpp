#include "platform/rewrite.h"

#include "platform/fileio.h"
#include "platform/inplace.h"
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
#include <memory>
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

// The new text of a whole-file replace. Where the target is a file of its own, a new file beside it,
// under a name of the replace's own, renamed over it once whole on the disk. Where other names share the
// target (a hard link), the target itself, changed in its place (InPlaceChange): a rename would leave the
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
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }

    // target: the file's own name, links followed as the caller wants; path names it in messages. held:
    // the target, open under the turn that the caller holds on it, or -1; size: the new text's length;
    // overMark: what a change in the target's place makes of a mark that refuses it.
    FileStatus create(const QString &path, const QByteArray &target, bool keepReadOnly, int held = -1,
                      qint64 size = 0, OverMark overMark = OverMark::Refuse)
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
        if (sharedByNames(held)) {
            m_inPlace = std::make_unique<InPlaceChange>(held, path, m_buffer, overMark);
            return m_inPlace->begin(size);
        }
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
                if (FileStatus status = put(bytes.first(Piece)); !status)
                    return status;
                bytes = bytes.sliced(Piece);
                continue;
            }
            const qsizetype taken = std::min(room, bytes.size());
            std::memcpy(m_buffer.data() + m_used, bytes.data(), size_t(taken));
            m_used += taken;
            bytes = bytes.sliced(taken);
            if (m_used == Piece) {
                if (FileStatus status = flush(); !status)
                    return status;
            }
        }
        return {};
    }

    // Puts the new text in place: flushed to the disk and renamed over the target, the lock going only
    // then; or, in the target's place, copied to its front.
    FileStatus commit()
    {
        if (FileStatus status = flush(); !status)
            return status;
        if (m_inPlace)
            return m_inPlace->commit();
        if ((m_hole && truncateFile(m_file.fd(), m_size) != 0) || syncFile(m_file.fd(), false) != 0 ||
            !m_file.close() || renameFile(m_name, m_target) != 0)
            return FileStatus::fromErrno(m_path, errno);
        m_name.clear();
        m_lock.close();
        // Reported done once the rename is on the disk too: a power cut then leaves the new text.
        if (syncFolderOf(m_target) != 0)
            return FileStatus::fromErrno(m_path, errno);
        return {};
    }

private:
    FileStatus flush()
    {
        FileStatus status = put(QByteArrayView(m_buffer.data(), m_used));
        m_used = 0;
        return status;
    }
    FileStatus put(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return {}; // a hole at the end stays one
        m_size += bytes.size();
        if (m_inPlace)
            return m_inPlace->write(bytes);
        m_hole = bytes.size() == Piece && allZero(bytes);
        if (m_hole ? ::lseek(m_file.fd(), off_t(bytes.size()), SEEK_CUR) == -1
                   : !writeAll(m_file.fd(), bytes))
            return FileStatus::fromErrno(m_path, errno);
        return {};
    }

    QString m_path;
    QByteArray m_target, m_name;
    OpenFile m_file, m_lock;
    std::vector<char> m_buffer; // allocated once: a rewrite's pieces never make the heap grow
    qsizetype m_used = 0;
    qint64 m_size = 0;
    bool m_hole = false; // the file ends in a hole, which only its length makes
    // A file that other names share: changed in its place, under the turn the caller holds.
    std::unique_ptr<InPlaceChange> m_inPlace;
};

// Copies bytes [from, from + size) of the file into the new one, a Piece at a time.
FileStatus copyRange(int fd, const QString &path, qint64 from, qint64 size, NewFile &to,
                     std::vector<char> &buffer)
{
    while (size > 0) {
        const ssize_t got =
            readAt(fd, buffer.data(), size_t(std::min<qint64>(size, qint64(buffer.size()))), from);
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
    const QByteArray name = nativeName(path);
    if (::unlink(name.constData()) != 0) {
        if (errno != ENOENT)
            return FileStatus::fromErrno(path, errno);
    } else if (syncFolderOf(name) != 0) {
        return FileStatus::fromErrno(path, errno);
    }
    return {};
}

} // namespace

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
    FileStatus changed;
    {
        const HoldingTurn holding(file.fd());
        changed = change(bytes);
    }
    if (!changed)
        return changed;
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
    FileStatus changed;
    {
        const HoldingTurn holding(file.fd());
        changed = change(lines, plan);
    }
    if (!changed)
        return changed;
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

namespace
{

// A restore whose copy is the file itself under another name restores nothing: it is refused, and a
// refusal of the file for its mark stands and is told beside it.
FileStatus restoreFromItself(const QString &source, const QString &path)
{
    const QString itself =
        QDir::toNativeSeparators(source) +
        QStringLiteral(": non è una copia di sicurezza ma l'archivio stesso sotto un altro nome (un "
                       "collegamento), per cui non è stato ripristinato. Scegli la cartella delle copie di "
                       "sicurezza.");
    OpenFile file;
    const FileStatus refused = openForReading(path, file);
    if (refused.error() == FileError::MarkUnfit)
        return FileStatus::failure(FileError::MarkUnfit, itself + QStringLiteral("\r\n") + refused.message());
    return FileStatus::failure(itself);
}

} // namespace

FileStatus moveFile(const QString &from, const QString &to)
{
    if (renameFile(nativeName(from), nativeName(to)) != 0)
        return FileStatus::fromErrno(from, errno);
    return {};
}

FileStatus copyFile(const QString &source, const QString &path, Turn turn)
{
    // The other name of the same file (a hard link, or a link to it): a restore finds it already in place,
    // while a backup there would be no copy at all.
    struct stat st {
    }, target{};
    if (::stat(nativeName(source).constData(), &st) == 0 &&
        ::stat(nativeName(path).constData(), &target) == 0 && sameFile(st, target)) {
        if (turn == Turn::Take)
            return restoreFromItself(source, path);
        return FileStatus::failure(
            QDir::toNativeSeparators(path) +
            QStringLiteral(
                ": non è una copia ma l'archivio stesso sotto un altro nome (un collegamento), per cui "
                "la copia di sicurezza non è stata fatta. Scegli una cartella i cui archivi non siano "
                "quelli del programma."));
    }
    OpenFile from, locked;
    if (FileStatus status = openForReading(source, from); !status)
        return status;
    if (::fstat(from.fd(), &st) != 0)
        return FileStatus::fromErrno(source, errno);
    // A missing file is not made for the turn: a copy that fails leaves none behind, and one that
    // succeeds makes it by its rename.
    if (turn == Turn::Take) {
        if (FileStatus status = openLocked(path, O_RDWR, locked, LockWaitMs, TurnFor::Replace);
            !status && status.error() != FileError::NotFound)
            return status;
    }
    NewFile out;
    if (FileStatus status = out.create(path, nativeName(followLinks(path)), true, locked.fd(), st.st_size,
                                       OverMark::KeepUntilWhole);
        !status)
        return status;
    std::vector<char> buffer(static_cast<size_t>(Piece));
    FileStatus status;
    qsizetype got = 0;
    qint64 at = 0;
    while (readPiece(from.fd(), source, at, buffer.data(), Piece, got, status)) {
        if (FileStatus written = out.write(QByteArrayView(buffer.data(), got)); !written)
            return written;
    }
    if (!status)
        return status;
    return out.commit();
}

} // namespace platform
