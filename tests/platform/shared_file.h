#pragma once

// What the tests of a file shared by two names (a hard link) share: the two program folders, archive
// texts, the changes the windows make, and the file calls a test scripts: a disk of a given kind and
// room, a call at which the process is killed or fails, and the log of the archive's changes from which
// a power cut is played.

#include "platform/textfile.h"
#include "tests/support/files.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <random>
#include <string>
#include <vector>

// count records "<stem><i>;...", each ended by CR LF.
QByteArray records(int count, const QByteArray &stem = "R");
QList<QByteArray> linesOf(const QByteArray &text);
QByteArray textOf(const QList<QByteArray> &lines);

// The one text a file holds, as its mark says where it lies; refusal, the mark that refuses the file.
struct Whole {
    QByteArray text;
    std::optional<QByteArray> refusal;
    bool operator==(const Whole &) const = default;
};
std::string shown(const Whole &whole);

// The whole text of the file as it lies, read by the protocol and nothing else: no mark, the file; a
// growth mark, the old text before it (with the refusal a restore kept aside); a copy mark, the new text
// past the front or, the copy done, the file; a mark that fits nothing refuses the file as it is.
Whole wholeOf(const RawFile &raw);

// Two program folders whose ici.dat is one file with two names.
struct TwoNames {
    QTemporaryDir a{markedFolderTemplate()}, b{markedFolderTemplate()};
    QString aPath() const { return a.filePath("ici.dat"); }
    QString bPath() const { return b.filePath("ici.dat"); }

    explicit TwoNames(const QByteArray &text);
    // Both names on one file, holding text, without a mark.
    void expectOneFile(const QByteArray &text, const std::string &what) const;
    // Both names on one file, whatever it holds.
    void expectOneName(const std::string &what) const;
};

// The line rewrite that a deletion of the record at i makes, and one that puts text in its place.
platform::FileStatus deleteLine(const QString &path, qsizetype i);
platform::FileStatus overwriteLine(const QString &path, qsizetype i, const QByteArray &text);

// The file calls that the tests script.
namespace scripted
{

// The disks a test runs on.
enum class Disk {
    Plain,
    NoRoomAhead, // fallocate refused
    NoMarks,     // no extended attributes: changes of the shared file refused, appends go through
    // Copy on write (btrfs, as statfs tells it): an overwrite needs room as a write past the end does.
    CopyOnWrite,
    // The same where statfs does not tell it: the room is found short only by the writes.
    UntoldCopyOnWrite,
    // Copy on write as statfs tells it, with fallocate refused: room for the front is had by writing it
    // back over itself, which takes free room of its own.
    CopyOnWriteNoRoomAhead,
};

// The room left on the disk: -1 without end. Every byte written counts, or on a disk that keeps room
// ahead only those that need new room (past the end, or into a hole).
extern qint64 room;
// The most bytes a mark holds: -1 as many as the system allows. An ext4 file keeps about 4 KB of marks
// in all, and a longer one is refused for want of room.
extern qsizetype largestMark;

// The calls, for setFileCalls, on a disk of this kind with the room above.
platform::FileCalls on(Disk disk);

// At the calls-th call from now the process is killed (a write at a given place first putting half its
// bytes, when halfWrite: an append of a record is one write(2), which a kill does not part), or, with
// error, that one call fails with it. -1 calls: never.
void interruptAt(int calls, int error = 0, bool halfWrite = false);

// A change of the file's bytes, length or marks, as the disk is asked to make it. A write past the end
// is two changes: the longer length (Grow), which the disk may keep without the bytes, and the bytes.
struct Change {
    enum Kind { Write, Grow, Cut, SetMark, RemoveMark, Sync, FullSync } kind;
    qint64 at = 0;   // Write: where; Grow, Cut: the length
    QByteArray data; // Write: the bytes; SetMark: the mark
};

// Logs every change of the file at path, from this process or a child, until stopLogging.
void logChangesOf(const QString &path);
std::vector<Change> loggedChanges();
// The same, the log emptied: the changes since the last take.
std::vector<Change> takeChanges();
void stopLogging();

// Every state a power cut may leave the file in, from start (the file as it last stood on the disk)
// and the changes asked since: all that a sync covered (a full sync every change before it, a data sync
// the writes, lengths and cuts), and any subset of the rest, made in their order. A disk without a
// journal keeps no order among what no sync covered; a length kept without its bytes reads as zeros.
std::vector<RawFile> powerCutStates(const RawFile &start, const std::vector<Change> &changes);

// Folds into durable the changes at the head of pending that every power cut keeps, and drops them from
// pending.
void foldDurable(RawFile &durable, std::vector<Change> &pending);

} // namespace scripted
