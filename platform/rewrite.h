#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

#include "platform/filestatus.h"
#include "platform/textlines.h"

// Changes of a whole file: the new text is written beside the file, then put in its place, so that the
// file always holds the old text or the new one, whole.
namespace platform
{

// What a whole-file replace puts under the name when a link stands there.
enum class AtLink {
    Follow,  // the file the link points to is replaced (an archive the user has linked elsewhere)
    Replace, // the link itself gives way to the new file (the temporary folder, where a link can be planted)
};

// What a whole-file replace adds to the target's name for its new file, the six X standing for letters or
// digits: a name no user gives a file.
inline constexpr char NewFileSuffix[] = ".fiscoro-XXXXXX";

// Whole-file replace: the bytes go to a new file beside the target, which is flushed and renamed
// over it; when anything fails the old file stays as it was. The new file is locked while it is
// written, so that another copy's start-up clean-up leaves it alone.
//
// A file that has names in other places too (a hard link: two program folders sharing one archive)
// would be parted from them by the rename. It is changed in its place instead, under its turn, marked
// on itself while the change is under way, so that whoever takes its turn next, from any of its names,
// puts right a change cut short: the old text or the new one, whole. Where the file system keeps no
// marks on files such a file is not changed at all, and the failure says why. Not to be called under
// the file's turn, which it takes itself.
FileStatus replaceFile(const QString &path, QByteArrayView bytes, AtLink atLink = AtLink::Follow);

// A writer that works on a file of its own beside path, and puts it in place once done, leaves that
// file behind when it is killed: path's file name followed by suffix, in which "XXXXXX" stands for six
// letters or digits. Removes such files beside path: plain files of that name only, never a link or a
// folder, and never one whose lock cannot be had: a writer of another running copy at work on it.
void removeUnfinishedFiles(const QString &path, QStringView suffix);
// The same in folder, for every file name that names (a regular expression) matches whole.
void removeUnfinishedFiles(const QString &folder, const QString &names, QStringView suffix);

// The clean-up at start of the replaces of path killed before they were done. A replace killed between
// writing its new file and the rename leaves that file behind, beside the file it replaces (the one a
// link at path leads to) and under a name of the replace's own (NewFileSuffix). A change in place cut
// short is put right, unless another running copy holds the file's turn.
void removeReplaceLeftovers(const QString &path);

// What a rewrite does with a file that the change leaves without a byte.
enum class WhenEmpty {
    Keep, // an empty file stays
    // The file is deleted, still under the lock: an append waiting for its turn makes it anew. Where a
    // link stands under the name, or the file has names in other places too (a hard link), the names
    // stay and the file is left empty, so that every copy sharing that file goes on sharing it.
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
// or keeps every line in its place and adds none, nothing is written; nor when the file already holds,
// byte for byte, what would be written. written, when given, gets the lines of the new file as a read of
// it keeps them.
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
    // Line k of the new file, as what is kept of it: lines are the lines the change was given.
    QByteArrayView bytes(qsizetype k, const TextLines &lines) const
    {
        const Entry &e = m_entries[size_t(k)];
        return e.line >= 0 ? lines.bytes(e.line) : QByteArrayView(m_added).sliced(e.start, e.size);
    }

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

// Puts a byte copy of source in place of path by a whole-file replace, read and written in pieces. A
// copy that fails leaves path as it was, a missing file missing. A path that stands for source itself
// (its other name) is refused, as it would hold no copy, or, restored, nothing restored.
enum class Turn {
    // A plain replace (a backup into a folder of the user's).
    Skip,
    // Under path's lock, as appends and rewrites of an archive take turns (a restore). A file refused for
    // its mark is replaced, the mark kept until the copy is whole; restored from itself, it stays refused,
    // and the failure tells the refusal too.
    Take,
};
FileStatus copyFile(const QString &source, const QString &path, Turn turn);

// Gives a file another name, in the same folder or on the same disk (rename(2)).
FileStatus moveFile(const QString &from, const QString &to);

} // namespace platform
