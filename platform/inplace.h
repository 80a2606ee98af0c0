#pragma once

#include <QByteArrayView>
#include <QString>

#include <sys/types.h>
#include <vector>

#include "platform/changemark.h"
#include "platform/filestatus.h"

// The change in its place of a file that other names share (a hard link: two program folders sharing one
// archive), and the putting right of one cut short; for platform/ alone. The protocol is written at the
// top of inplace.cpp.
namespace platform::fileio
{

// What putting a file right did.
enum class Settled {
    Nothing,  // there was no mark, or it did not fit
    Undone,   // a change cut short before its new text was whole: the old text stays
    Finished, // a change cut short once its new text was whole: the new text is in place
};

// Brings a marked file back to no mark, under the turn held on fd: the one routine that puts right a
// change in place, whoever comes next (an opener, a reader, the writer itself after a failure). Reads and
// writes at given places only: the descriptor's position is never moved. A mark that does not fit the
// file, or that the program does not know, is refused (FileError::MarkUnfit) and nothing is touched; so
// is the file once a restore begun over such a mark is undone, its old mark back. A mark that cannot be
// read or removed is a failure too: whoever asked stops there. settled gets what it did or, when it
// failed on the way, what it was doing.
FileStatus settleChange(int fd, const QString &path, Settled *settled = nullptr);

// What a change in place may find on the file when it begins.
enum class OverMark {
    Refuse, // a change of what the file holds: it never takes over a mark it did not set
    // A restore, which puts a whole new text in place whatever the file holds: a mark that refuses the
    // file stays, kept in the restore's own mark, until the new text is whole on the disk.
    KeepUntilWhole,
};

// The new text of a whole-file replace, written into the file itself, held under its turn. begin marks
// the file, write adds the new text piece by piece, commit puts it in place. A change that fails, or is
// dropped before its commit, is put right by settleChange: the old text, or the new one once whole. A
// failure that leaves the file to be put right by the next opener is FileError::Pending.
class InPlaceChange
{
public:
    // fd: the file, open for reading and writing under its turn; buffer: a Piece, for the work of begin
    // and commit (the caller's writes may share it between those).
    InPlaceChange(int fd, const QString &path, std::vector<char> &buffer,
                  OverMark overMark = OverMark::Refuse);
    InPlaceChange(const InPlaceChange &) = delete;
    InPlaceChange &operator=(const InPlaceChange &) = delete;
    ~InPlaceChange();

    // size: the new text's length, as the caller will write it at most.
    FileStatus begin(qint64 size);
    FileStatus write(QByteArrayView bytes);
    FileStatus commit();

private:
    FileStatus failed(int why);

    int m_fd;
    QString m_path;
    std::vector<char> &m_buffer;
    OverMark m_overMark;
    int m_flags = -1; // the file's flags, given back as they were
    bool m_marked = false, m_copyMarked = false;
    qint64 m_old = 0, m_announced = 0, m_at = 0, m_written = 0;
    quint64 m_sum = 0;
};

} // namespace platform::fileio
