#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <sys/types.h>
#include <vector>

#include "platform/filestatus.h"
#include "platform/textlines.h"
#include "platform/windows1252.h"

// The archive files are Windows-1252 text with CR LF lines, so that archives written by the
// original Windows program load unchanged. Every operation here tells its caller whether it worked.
namespace platform
{

// Every line followed by CR LF, in Windows-1252.
QByteArray joinLines(const QStringList &lines);

// Reading and changing a file refuse a name that stands for no regular file (a folder, a pipe, a
// device) with a message, and never wait on it the way an open of a pipe would.

// Whether a regular file stands at the path and opens for reading.
bool canReadFile(const QString &path);

// What a read makes of a file that is not there.
enum class WhenMissing : int {
    Fails,
    ReadsEmpty, // an archive not yet written: no lines, and no failure
};

FileStatus readBytes(const QString &path, QByteArray &bytes);
// cutLines, when given, gets the number of lines longer than LongestLine, kept cut.
FileStatus readLines(const QString &path, QStringList &lines, WhenMissing whenMissing = WhenMissing::Fails,
                     qsizetype *cutLines = nullptr);

// Reads the file's lines. When the file holds the same bytes as lines, or as any other TextLines of
// an earlier read still alive, the result shares them, so that two windows showing one archive hold its
// bytes once; the file is read in pieces and compared, never held a second time. Otherwise what lines
// held goes before the new bytes come. On a failure lines is empty.
FileStatus readLines(const QString &path, TextLines &lines, WhenMissing whenMissing = WhenMissing::Fails);

// What a whole-file replace puts under the name when a link stands there.
enum class AtLink {
    Follow,  // the file the link points to is replaced (an archive the user has linked elsewhere)
    Replace, // the link itself gives way to the new file (the temporary folder, where a link can be planted)
};

// Whole-file replace: the bytes go to a new file beside the target, which is flushed and renamed
// over it; when anything fails the old file stays as it was. The new file is locked while it is
// written, so that another copy's start-up clean-up leaves it alone.
FileStatus replaceFile(const QString &path, QByteArrayView bytes, AtLink atLink = AtLink::Follow);

// A replace killed between writing its new file and the rename leaves that file behind, beside the file
// it replaces (the one a link at path leads to) and under a name of the replace's own: that file's
// name, ".fiscoro-" and six letters or digits. Removes such files of the replace of path: plain files
// of that name only, never a link, a folder, or the leftovers of any other file, and never one whose
// lock cannot be had: a replace that another running copy is writing.
void removeReplaceLeftovers(const QString &path);
FileStatus writeLines(const QString &path, const QStringList &lines);

// Appends and rewrites of one file take turns: each holds an advisory lock on the file while it works,
// and waits a little for another one to finish before it reports the file as in use.

// Adds lines at the end, creating the file when it is missing. A last line that lacks its ending (a
// file edited by hand, or cut short) gets CR LF first, so the new line never joins it. A failed append
// cuts the file back to its old length, so no half-written record is left behind.
FileStatus appendLines(const QString &path, const QStringList &lines);
inline FileStatus appendLine(const QString &path, const QString &line)
{
    return appendLines(path, QStringList{line});
}

// What a rewrite does with a file that the change leaves without a byte.
enum class WhenEmpty {
    Keep, // an empty file stays
    // The file is deleted, still under the lock: an append waiting for its turn makes it anew. Where a
    // link stands under the name, the link stays and the file it leads to is left empty, so that every
    // copy sharing that file goes on sharing it.
    Remove,
};

// A change made to a whole file: reads the file as it is now, under the lock, lets change edit what it
// read (a missing file reads as empty), and puts the result in place by a whole-file replace before
// the lock goes. Changes made by others since the caller last read the file are kept. When change
// fails, or leaves the content as it was, nothing is written.
FileStatus rewriteFile(const QString &path, const std::function<FileStatus(QByteArray &bytes)> &change,
                       WhenEmpty whenEmpty = WhenEmpty::Keep);

class LinePlan;

// A change made line by line to a whole file, in memory that does not grow with a long line. Reads the
// file under the lock as a read keeps it (every line cut to LongestLine: enough to find a record, its
// key and its place in a sorted list), lets change say in plan what the new file holds, and puts that
// in place by a whole-file replace before the lock goes. The kept lines are copied from the file in
// pieces, each ended by CR LF, so a damaged line of any length is never held whole. When change fails,
// or keeps every line in its place and adds none, nothing is written. written, when given, gets the
// lines of the new file as a read of it keeps them.
FileStatus rewriteLines(const QString &path,
                        const std::function<FileStatus(const TextLines &lines, LinePlan &plan)> &change,
                        WhenEmpty whenEmpty = WhenEmpty::Keep, TextLines *written = nullptr);

// The lines of the file a line rewrite writes, in order: lines of the file as it was, each copied byte
// for byte whatever its length, and new texts.
class LinePlan
{
public:
    // Line i of the file, as the change was given it.
    void keep(qsizetype i) { m_entries.push_back({i, 0, 0}); }
    // A new line, in Windows-1252.
    void add(QStringView text);
    qsizetype size() const { return qsizetype(m_entries.size()); }

private:
    friend FileStatus rewriteLines(const QString &,
                                   const std::function<FileStatus(const TextLines &, LinePlan &)> &,
                                   WhenEmpty, TextLines *);
    struct Entry {
        qsizetype line;        // of the file; -1 for a new text
        qsizetype start, size; // of a new text in m_added
    };
    std::vector<Entry> m_entries;
    QByteArray m_added;
};

// Puts a byte copy of source in place of path by a whole-file replace, read and written in pieces.
enum class Turn {
    Skip, // a plain replace (a copy into a folder of the user's)
    Take, // under path's lock, as appends and rewrites of an archive take turns
};
FileStatus copyFile(const QString &source, const QString &path, Turn turn);

// For tests: every write goes through this call in place of the system's write(2); nullptr goes back.
using WriteCall = ssize_t (*)(int fd, const void *data, size_t size);
void setWriteCall(WriteCall call);

} // namespace platform
