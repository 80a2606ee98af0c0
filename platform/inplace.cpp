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
//                    A restore begun over a file refused for its mark M carries M on a second line: M
//                    comes back with the old text, and the file stays refused, as it was. An M too long
//                    for the disk to keep beside the growth mark is kept cut short, after the word
//                    "accorciato:", which refuses the file all the same.
//   "copia P N S"    copy: the new text lies whole in [P, P + N), S the checksum of it, and is being copied
//                    to the front: the file is P + N bytes long, its front partly copied; or, the copy
//                    done and the file cut, exactly the new text, N bytes.
//
// The writer's steps (InPlaceChange), each mark set only on a file that bears none (a restore's aside):
//   1. on a disk that copies on write, makes sure of the free room for what the change writes; reads the
//      old text's checksum; syncs the file, so that the old text is on the disk (an append of an earlier
//      turn may not be yet); sets the growth mark; syncs.
//   2. makes sure of the room the copy to the front needs: fallocate over [0, min(L, N)), or where the
//      disk cannot keep room, the old text's front written back over itself, so that every block of it
//      stands on the disk (the same bytes: the growth state holds through it); zeros over [L, P).
//   3. writes the new text from P on, counting its checksum; syncs its data.
//   4. on a disk that copies on write, where fallocate over blocks in use keeps no room, checks the free
//      room against what the copy needs; sets the copy mark; syncs.
//   5. copies [P, P + N) to [0, N), syncs its data; cuts the file to N, syncs: the new text is on the disk
//      at the front before the cut, and the cut before the mark goes.
//   6. removes the mark.
// No disk is trusted to keep the order of what no sync separates: every step that a later one relies on
// is synced before it, and every writer syncs the file before it marks it or reports an append done.
//
// Who finishes what (settleChange, the one routine for every one of them: the next opener of the file
// under any of its names, a reader, the start's clean-up, and the writer itself after any failure), the
// mark first synced, as its writer may have died before syncing it, and its removal synced before the
// turn goes on to change the file:
//   growth: cut back to L, synced: the old text. Cut short before step 4 the change never happened.
//   copy:   the file P + N bytes long: step 5 made again from the start (the copy never reaches what it
//           copies from, as N <= P); the file N bytes long: synced, then step 6.
// A mark acts only when it fits: its sizes agree with the file's, and the checksum with the text the mark
// keeps or copies. On a disk that keeps no order, a power cut may undo a mark's removal that no sync
// covered yet while keeping the longer length of an append made since: a mark over a file longer than its
// change leaves, its text checking out at the front, is such a mark, and goes, the file kept as it is. One
// that does not fit, or that the program does not know, leaves the file untouched and refused, with a
// message. A reader who cannot put a change right reads the text that a fitting mark vouches for and
// writes nothing. Every read and write here names its place: no descriptor's position moves.
//
// Marks of the previous version, without a checksum, are acted on only in the shape its own protocol left
// the file: under "crescita L" its old text lies whole in [0, L), as it never wrote the front under that
// mark, when L is 0 or [0, L) ends with CR LF, and the file is cut back to L; under "copia P N" its new
// text lies whole in [P, P + N) when the file is P + N bytes long and that span starts after a line end
// (or, for a text that grew, after the zeros before it) and ends with CR LF, and the copy is done when
// the file is N bytes long. Any other mark, among them those that named a file of their own beside the
// shared one, is refused.
#include "platform/inplace.h"

#include "platform/fileio.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform::fileio
{

namespace
{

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

// Step 5 of the protocol: the new text, size bytes from byte from on, copied to the front and put on the
// disk, then the file cut to it and that put on the disk.
bool copyToFront(int fd, qint64 from, qint64 size, std::vector<char> &buffer)
{
    return copyBytes(fd, from, fd, size, buffer) && syncFile(fd, false) == 0 && truncateFile(fd, size) == 0 &&
           syncFile(fd, false) == 0;
}

// Disks that write every changed block to a new place (btrfs, zfs, bcachefs, nilfs2): an overwrite takes
// as much free room as it writes, and fallocate over blocks in use keeps none ahead.
bool copiesOnWrite(const struct statfs &disk)
{
    switch (static_cast<quint32>(disk.f_type)) {
    case 0x9123683eU:
    case 0x2fc12fc1U:
    case 0xca451a4eU:
    case 0x3434U:
        return true;
    default:
        return false;
    }
}

// On a disk that copies on write, whether bytes more fit in its free room, with a margin for what the
// disk writes of its own. Elsewhere the room is kept ahead, or the writes themselves say there is none.
FileStatus roomFor(int fd, const QString &path, qint64 bytes)
{
    struct statfs disk {
    };
    if (diskOf(fd, disk) != 0 || !copiesOnWrite(disk))
        return {};
    const qint64 block = std::max<qint64>(disk.f_frsize > 0 ? disk.f_frsize : disk.f_bsize, 1);
    constexpr qint64 MarginBlocks = 64;
    if (qint64(disk.f_bavail) >= (bytes + block - 1) / block + MarginBlocks)
        return {};
    return FileStatus::fromErrno(path, ENOSPC);
}

} // namespace

FileStatus settleChange(int fd, const QString &path, Settled *settled)
{
    if (settled)
        *settled = Settled::Nothing;
    Mark mark;
    if (FileStatus status = readMark(fd, path, mark); !status || mark.kind == Mark::None)
        return status;
    if (mark.kind == Mark::Unknown)
        return FileStatus::failure(path, FileError::MarkUnfit);
    const WritesAnywhere anywhere(fd);
    if (!anywhere.ok())
        return FileStatus::fromErrno(path, errno);
    std::vector<char> buffer(static_cast<size_t>(Piece));
    WholeText whole;
    if (FileStatus status = findWholeText(fd, path, mark, buffer, whole); !status)
        return status;
    // From here on what it does, even should it fail.
    if (settled)
        *settled = mark.kind == Mark::Growth ? Settled::Undone : Settled::Finished;
    // The mark it acts on is on the disk first: one whose writer died, or whose sync failed, before it was
    // synced could otherwise be lost to a power cut once its text is copied over the front.
    struct stat st {
    };
    if (syncFile(fd, true) != 0 || ::fstat(fd, &st) != 0)
        return FileStatus::fromErrno(path, errno);
    const bool done = mark.kind == Mark::Growth
                          ? st.st_size == whole.size || truncateFile(fd, whole.size) == 0
                          : whole.from == 0 || copyToFront(fd, whole.from, whole.size, buffer);
    // A cut that an earlier turn made but did not sync is on the disk before the mark goes.
    if (!done || syncFile(fd, false) != 0)
        return FileStatus::fromErrno(path, errno);
    if (mark.keepsRefusal) {
        if (setMark(fd, ChangeMark, mark.refusal) != 0)
            return FileStatus::fromErrno(path, errno);
        return FileStatus::failure(path, FileError::MarkUnfit);
    }
    // The mark goes, and that is on the disk before the turn changes the file further: a mark of the
    // previous version, which carries no checksum to check it by, back after a power cut over a file that an
    // append has made longer, would fit it no more.
    if ((removeMark(fd, ChangeMark) != 0 && errno != ENODATA) || syncFile(fd, true) != 0)
        return FileStatus::fromErrno(path, errno);
    return {};
}

InPlaceChange::InPlaceChange(int fd, const QString &path, std::vector<char> &buffer, OverMark overMark)
    : m_fd(fd), m_path(path), m_buffer(buffer), m_overMark(overMark)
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
    // A mark still there is one that the turn could not put right: the file stays as it is, unless a
    // restore keeps the mark aside until its new text is whole.
    Mark found;
    if (FileStatus status = readMark(m_fd, m_path, found); !status)
        return status;
    if (found.kind != Mark::None && m_overMark == OverMark::Refuse)
        return FileStatus::failure(m_path, FileError::MarkUnfit);
    // Step 1: the zeros, the new text and its copy to the front.
    if (FileStatus status = roomFor(m_fd, m_path, m_at - m_old + 2 * size); !status)
        return status;
    quint64 sum = 0;
    if (FileStatus status = sumOf(m_fd, m_path, 0, m_old, m_buffer, sum); !status)
        return status;
    // The old text the mark vouches for is on the disk before the mark: an append that an earlier turn
    // left unsynced would otherwise lie as zeros under a mark whose checksum refuses them after a power cut.
    if (syncFile(m_fd, true) != 0)
        return FileStatus::fromErrno(m_path, errno);
    if (setGrowthMark(m_fd, m_old, size, sum, found) != 0)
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
    // Step 4: short of room, the change is given up before the copy.
    if (!roomFor(m_fd, m_path, m_written))
        return failed(ENOSPC);
    if (setMark(m_fd, ChangeMark, copyMark(m_at, m_written, m_sum)) != 0)
        return failed(errno);
    m_copyMarked = true;
    if (syncFile(m_fd, true) != 0)
        return failed(errno);
    // Steps 5 and 6.
    if (!copyToFront(m_fd, m_at, m_written, m_buffer))
        return failed(errno);
    m_marked = false;
    if (removeMark(m_fd, ChangeMark) != 0)
        return failed(errno);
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
        // A restore over a refused file, undone: the file as it was, refused still.
        return settled == Settled::Undone ? FileStatus::fromErrno(m_path, why) : status;
    return FileStatus::failure(
        FileError::Pending,
        FileStatus::fromErrno(m_path, why).message() +
            (m_copyMarked
                 ? QStringLiteral(". Il cambiamento sarà completato appena il file sarà aperto di nuovo.")
                 : QStringLiteral(". Il file sarà rimesso com'era appena sarà aperto di nuovo.")));
}

} // namespace platform::fileio
