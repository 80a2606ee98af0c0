#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

#include "platform/fileio.h"

// The mark that a file shared by other names bears while it is changed in its place: what it says, and
// where it finds the one whole text of the file; for platform/ alone. The protocol is written at the top
// of inplace.cpp.
namespace platform::fileio
{

// The extended attribute that holds the mark.
inline constexpr char ChangeMark[] = "user.fiscoro.copia";

// FNV-1a over 64 bits: a change of any byte changes it, which is all a mark asks of it.
inline constexpr quint64 SumStart = 0xcbf29ce484222325ULL;
quint64 addToSum(quint64 sum, QByteArrayView bytes);

// A change's mark, read.
struct Mark {
    enum Kind { None, Growth, Copy, Unknown } kind = None;
    bool checked = false; // carries a checksum: a mark of this version
    qint64 old = 0;       // Growth: the old text's length, L
    qint64 at = 0;        // where the new text lies: P
    qint64 size = 0;      // the new text's length: N
    quint64 sum = 0;      // Growth: of the old text; Copy: of the new one
    // Growth: the mark that refused the file before a restore began over it; it comes back with the old
    // text, and with it the refusal.
    bool keepsRefusal = false;
    QByteArray refusal;
    QByteArray text; // the mark as it stands on the file
};

// Reads the file's mark. Only "no such attribute" and a disk that keeps no attributes mean no mark; any
// other failure is told, and the file is then neither read nor changed on a guess.
FileStatus readMark(int fd, const QString &path, Mark &mark);

// Sets the growth mark, carrying the mark that refuses the file, if any, on a second line. A refusal too
// long to stand beside it (an ext4 file keeps about 4 KB of marks in all) is kept cut short, behind a word
// that no mark begins with, so that it refuses the file still when it comes back. 0, or -1 with errno set.
int setGrowthMark(int fd, qint64 old, qint64 size, quint64 sum, const Mark &refusing);
// The copy mark.
QByteArray copyMark(qint64 at, qint64 size, quint64 sum);

// The checksum of [from, from + size) of the file; a failed read is told as such, a file shorter than
// that as a mark that does not fit.
FileStatus sumOf(int fd, const QString &path, qint64 from, qint64 size, std::vector<char> &buffer,
                 quint64 &sum);

// Where the one whole text of a marked file lies: [from, from + size).
struct WholeText {
    qint64 from = 0, size = 0;
};

// Copies size bytes from byte from of one file to byte 0 of another, or of the same one, a piece at a
// time, written by write; false with errno set, EIO when the file copied from comes short.
bool copyBytes(int source, qint64 from, int to, qint64 size, std::vector<char> &buffer,
               bool (*write)(int fd, qint64 at, QByteArrayView bytes) = writeAllAt);

// The whole text that the mark (of a kind the program knows) vouches for, once its sizes and checksum,
// or for a mark of the previous version its sizes and line ends, fit the file. A mark of this version over
// a file longer than its change leaves one, whose text checks out at the front, is one whose removal a
// power cut undid once an append had made the file longer (a disk that keeps no order among what no sync
// separates): its change is over, and the file is whole as it is. A mark that does not fit is
// FileError::MarkUnfit.
FileStatus findWholeText(int fd, const QString &path, const Mark &mark, std::vector<char> &buffer,
                         WholeText &whole);

// For a reader who cannot put a change cut short right (no room, no right to write, a disk that is read
// only): the text the file's mark vouches for, in a file of memory of its own, opened for reading at
// text; nothing is written to the disk. A mark that refuses the file refuses the read; with no mark
// (the change put right meanwhile) text stays closed.
FileStatus readWholeText(int fd, const QString &path, OpenFile &text);

} // namespace platform::fileio
