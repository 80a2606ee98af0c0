#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <ostream>
#include <sys/types.h>
#include <vector>

// The bytes of a file as they stand on disk, or "<missing>" when it cannot be read, so that a file that
// is not there never passes for an empty one.
QByteArray fileBytes(const QString &path);
// Puts the bytes in the file, as they are; a file that cannot be written fails the test.
void putBytes(const QString &path, const QByteArray &bytes);

// The mark a shared file bears while it is changed in its place.
inline constexpr char ChangeMarkName[] = "user.fiscoro.copia";

// A file as it lies on the disk, read without taking its turn or putting anything right: its bytes and
// its change mark, if any.
struct RawFile {
    QByteArray bytes;
    std::optional<QByteArray> mark;
    bool operator==(const RawFile &) const = default;
};
RawFile rawFile(const QString &path);
// How a failed test shows one.
void PrintTo(const RawFile &raw, std::ostream *out);
// Puts bytes and mark on the file in its place, so that its other names show them too.
void putRawFile(const QString &path, const RawFile &raw);

// A folder template for QTemporaryDir on a disk that keeps user extended attributes (the change marks):
// in memory where it keeps them (tmpfs does from Linux 6.6), else the usual temporary folder, else the
// folder the tests run in.
QString markedFolderTemplate();

// A state in which the previous version of the program left a shared file when a change of it was
// killed: newText tells whether its new text was whole, marked for its copy to the front, by then.
struct CutShort {
    RawFile raw;
    bool newText = false;
};
// Every state the previous version leaves a shared file in when its change from old to newText is killed
// at one of its file calls, in order, by its own protocol: the growth mark "crescita L" set and synced;
// zeros from L to P = max(L, N) and the new text from P on, then its data synced; the copy mark
// "copia P N" set and synced; [P, P + N) copied to the front, the file cut to N and synced; the mark
// removed. A write killed halfway leaves a state of its own; the last state is the change done.
std::vector<CutShort> previousBuildKills(const QByteArray &old, const QByteArray &newText);

// Waits for the child process to end, however often a signal breaks the wait off: its wait status, or
// -1 (neither exited nor killed) when it cannot be had, which fails the test.
int waitFor(pid_t pid);

// A file that other names share (a hard link) changed in its place to newText and cut short just before
// the file is cut to the new text's length, as the previous version of the program left it: the old text
// copied over in part, zeros, and the new text whole past them, marked "copia P N".
void leaveEarlierCopyCutShort(const QString &path, const QByteArray &newText);
// The same as this version leaves it: the change to newText made in a child process, killed at the cut.
void killChangeBeforeTheCut(const QString &path, const QByteArray &newText);
