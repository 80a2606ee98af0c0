#include <gtest/gtest.h>

#include "platform/textfile.h"
#include "tests/support/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace platform;

namespace
{

// The stages of a change of a file that other names share, at which the program is killed: before the
// file is marked, while the new text is written after the old one, once it is whole and marked for the
// copy, halfway through the copy to the front, and before the mark goes.
enum class Kill { BeforeMark, WhileWriting, BeforeCopy, MidCopy, BeforeUnmark };

Kill s_kill = Kill::BeforeMark;
int s_marks = 0; // marks set so far

[[noreturn]] void die()
{
    ::kill(::getpid(), SIGKILL);
    std::abort();
}

ssize_t writeOrDie(int fd, const void *data, size_t size)
{
    if ((s_kill == Kill::WhileWriting && s_marks == 1) || (s_kill == Kill::MidCopy && s_marks == 2)) {
        [[maybe_unused]] const ssize_t put = ::write(fd, data, std::max<size_t>(size / 2, 1));
        die();
    }
    return ::write(fd, data, size);
}

ssize_t writeAtOrDie(int fd, const void *data, size_t size, off_t at)
{
    if ((s_kill == Kill::WhileWriting && s_marks == 1) || (s_kill == Kill::MidCopy && s_marks == 2)) {
        [[maybe_unused]] const ssize_t put = ::pwrite(fd, data, std::max<size_t>(size / 2, 1), at);
        die();
    }
    return ::pwrite(fd, data, size, at);
}

int markOrDie(int fd, const char *name, const void *value, size_t size, int flags)
{
    if (s_kill == Kill::BeforeMark)
        die();
    const int set = ::fsetxattr(fd, name, value, size, flags);
    if (++s_marks == 2 && s_kill == Kill::BeforeCopy)
        die();
    return set;
}

int unmarkOrDie(int fd, const char *name)
{
    if (s_kill == Kill::BeforeUnmark)
        die();
    return ::fremovexattr(fd, name);
}

// A disk that keeps no marks on files, and one that cannot keep room for a file.
int noMarks(int, const char *, const void *, size_t, int)
{
    errno = ENOTSUP;
    return -1;
}

int noRoom(int, int, off_t, off_t)
{
    errno = EOPNOTSUPP;
    return -1;
}

// A disk with room for this many more bytes.
qint64 s_room = 0;
ssize_t writeWithin(int fd, const void *data, size_t size)
{
    if (s_room <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const size_t put = size_t(std::min<qint64>(s_room, qint64(size)));
    const ssize_t written = ::write(fd, data, put);
    if (written > 0)
        s_room -= written;
    return written;
}
ssize_t writeAtWithin(int fd, const void *data, size_t size, off_t at)
{
    if (s_room <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const size_t put = size_t(std::min<qint64>(s_room, qint64(size)));
    const ssize_t written = ::pwrite(fd, data, put, at);
    if (written > 0)
        s_room -= written;
    return written;
}

struct stat statOf(const QString &path)
{
    struct stat st {
    };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << qPrintable(path);
    return st;
}

// Two program folders, A and B, whose ici.dat is one file with two names (a hard link).
struct TwoFolders {
    QTemporaryDir a{markedFolderTemplate()}, b{markedFolderTemplate()};
    QString aPath() const { return a.filePath("ici.dat"); }
    QString bPath() const { return b.filePath("ici.dat"); }

    explicit TwoFolders(const QByteArray &text)
    {
        putBytes(aPath(), text);
        EXPECT_EQ(::link(QFile::encodeName(aPath()).constData(), QFile::encodeName(bPath()).constData()), 0);
    }

    // Both names still on one file, each folder holding that name alone, and the text under both.
    void expectOneFile(const QByteArray &text, const QString &aFolder, const std::string &what) const
    {
        const QString inA = QDir(aFolder).filePath("ici.dat");
        EXPECT_EQ(fileBytes(inA), text) << what;
        EXPECT_EQ(fileBytes(bPath()), text) << what;
        const struct stat sa = statOf(inA), sb = statOf(bPath());
        EXPECT_EQ(sa.st_ino, sb.st_ino) << what;
        EXPECT_EQ(sa.st_nlink, 2u) << what;
        for (const QString &folder : {aFolder, b.path()}) {
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{"ici.dat"})
                << what;
        }
    }
};

// The change that A makes: a deletion and an addition, which moves the records.
FileStatus changeInA(const QString &path)
{
    return rewriteLines(path, [](const TextLines &lines, LinePlan &plan) {
        for (qsizetype i = 1; i < lines.size(); ++i)
            plan.keep(i);
        plan.add(u"D;4");
        return FileStatus();
    });
}

const QByteArray Old = "A;1\r\nB;2\r\nC;3\r\n", New = "B;2\r\nC;3\r\nD;4\r\n";

} // namespace

// Two program folders share ici.dat by a hard link. A change made through A's name is killed at every
// stage, and whatever comes next, in either folder and in either order, A's folder moved meanwhile
// included, finds the old text or the new one whole under both names, which stay one file; a record
// that B adds and what B reads come after the change, never into the middle of it, and nothing of the
// change is left in either folder. The same where the disk can keep no room for a file ahead.
TEST(Rewrite, ASharedFileKilledAnywhereInAChangeEndsOldOrNewUnderBothNames)
{
    const Kill kills[] = {Kill::BeforeMark, Kill::WhileWriting, Kill::BeforeCopy, Kill::MidCopy,
                          Kill::BeforeUnmark};
    const char *const kinds[] = {"before the mark", "while the new text is written", "before the copy",
                                 "halfway through the copy", "before the unmark"};
    const char *const nexts[] = {"start A", "start B", "read B", "append B", "A moved, start B, start A"};
    for (const bool room : {true, false}) {
        for (size_t k = 0; k < std::size(kills); ++k) {
            for (const std::string next : nexts) {
                const std::string what = std::string(kinds[k]) + ", then " + next +
                                         (room ? "" : ", on a disk that keeps no room ahead");
                TwoFolders folders(Old);
                const pid_t pid = fork();
                if (pid == 0) {
                    s_kill = kills[k];
                    setFileCalls({writeOrDie, markOrDie, unmarkOrDie, room ? nullptr : noRoom, writeAtOrDie});
                    [[maybe_unused]] const FileStatus never = changeInA(folders.aPath());
                    _exit(0);
                }
                const int status = waitFor(pid);
                ASSERT_TRUE(WIFSIGNALED(status)) << what;
                // Cut short, the file is marked, and holds neither text whole.
                const bool marked = ::getxattr(QFile::encodeName(folders.bPath()).constData(),
                                               "user.fiscoro.copia", nullptr, 0) > 0;
                EXPECT_EQ(marked, kills[k] != Kill::BeforeMark) << what;
                // (Where no room is kept ahead, the first write puts the old front back over itself.)
                if (kills[k] != Kill::BeforeMark && kills[k] != Kill::BeforeUnmark &&
                    (room || kills[k] != Kill::WhileWriting)) {
                    EXPECT_NE(fileBytes(folders.bPath()), Old) << what;
                    EXPECT_NE(fileBytes(folders.bPath()), New) << what;
                }
                QByteArray expected = kills[k] >= Kill::BeforeCopy ? New : Old;

                QString aFolder = folders.a.path();
                if (next == "start A") {
                    removeReplaceLeftovers(folders.aPath());
                } else if (next == "start B") {
                    removeReplaceLeftovers(folders.bPath());
                } else if (next == "read B") {
                    QStringList lines;
                    ASSERT_TRUE(readLines(folders.bPath(), lines)) << what;
                    EXPECT_EQ(joinLines(lines), expected) << what;
                } else if (next == "append B") {
                    ASSERT_TRUE(appendLine(folders.bPath(), "E;5")) << what;
                    expected += "E;5\r\n";
                } else {
                    aFolder += "-moved";
                    ASSERT_EQ(std::rename(QFile::encodeName(folders.a.path()).constData(),
                                          QFile::encodeName(aFolder).constData()),
                              0);
                    removeReplaceLeftovers(folders.bPath());
                    removeReplaceLeftovers(QDir(aFolder).filePath("ici.dat"));
                }
                removeReplaceLeftovers(QDir(aFolder).filePath("ici.dat"));
                removeReplaceLeftovers(folders.bPath());
                folders.expectOneFile(expected, aFolder, what);
                if (aFolder != folders.a.path())
                    std::rename(QFile::encodeName(aFolder).constData(),
                                QFile::encodeName(folders.a.path()).constData());
            }
        }
    }
}

// Where the disk keeps no marks on files, a change of a shared file could not be put right once cut
// short: it is refused, saying why and what to do, and the file stays as it was under both names.
TEST(Rewrite, WhereTheDiskKeepsNoMarksASharedFileIsNotChanged)
{
    TwoFolders folders(Old);
    setFileCalls({nullptr, noMarks, nullptr, nullptr});
    const FileStatus changed = changeInA(folders.aPath());
    const FileStatus replaced = replaceFile(folders.bPath(), "X;9\r\n");
    const FileStatus appended = appendLine(folders.bPath(), "E;5");
    setFileCalls({});
    EXPECT_FALSE(changed);
    EXPECT_EQ(changed.error(), FileError::SharedWithoutMarks);
    EXPECT_TRUE(changed.message().contains("collegamento fisso")) << changed.message().toStdString();
    EXPECT_TRUE(changed.message().contains("fanne di nuovo un file a sé")) << changed.message().toStdString();
    EXPECT_EQ(replaced.error(), FileError::SharedWithoutMarks);
    EXPECT_TRUE(appended) << "an append changes nothing in place";
    folders.expectOneFile(Old + "E;5\r\n", folders.a.path(), "no marks");
}

// Where the disk can keep no room ahead and has too little of it, a change of a shared file that does
// not fit stops with the disk full, the file as it was under both names and no room held: a smaller
// change goes through at once, and nothing of the refused one comes back later.
TEST(Rewrite, WithoutRoomASharedFileStaysAsItWasAndHoldsNone)
{
    QByteArray records;
    for (int i = 0; i < 1000; ++i)
        records += "R;" + QByteArray::number(i) + "\r\n";
    for (const qint64 room : {qint64(0), qint64(10), qint64(records.size() / 2)}) {
        const std::string what = "room for " + std::to_string(room) + " bytes";
        TwoFolders folders(Old);
        s_room = room;
        setFileCalls({writeWithin, nullptr, nullptr, noRoom, writeAtWithin});
        const FileStatus restored = replaceFile(folders.aPath(), records);
        setFileCalls({});
        EXPECT_EQ(restored.error(), FileError::DiskFull) << what;
        folders.expectOneFile(Old, folders.a.path(), what);
        EXPECT_EQ(
            ::getxattr(QFile::encodeName(folders.bPath()).constData(), "user.fiscoro.copia", nullptr, 0), -1)
            << what;
        ASSERT_TRUE(changeInA(folders.bPath())) << what;
        removeReplaceLeftovers(folders.aPath());
        folders.expectOneFile(New, folders.a.path(), what);
    }
}

// An old text with a hole (the zeros a crash leaves), shared and changed where the disk cannot keep room
// ahead: the copy to the front finds the room it needs, and the new text comes out whole.
TEST(Rewrite, ASharedFileWithAHoleIsChangedWithoutRoomKeptAhead)
{
    TwoFolders folders("A;1\r\n");
    {
        QFile f(folders.aPath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(5 + (qint64(4) << 20))); // zeros, kept as a hole
        f.seek(f.size());
        f.write("\r\nC;3\r\n");
    }
    setFileCalls({nullptr, nullptr, nullptr, noRoom});
    const FileStatus changed = rewriteLines(folders.bPath(), [](const TextLines &, LinePlan &plan) {
        plan.keep(1);
        plan.keep(0);
        plan.keep(2);
        return FileStatus();
    });
    setFileCalls({});
    ASSERT_TRUE(changed) << changed.message().toStdString();
    folders.expectOneFile(QByteArray(4 << 20, '\0') + "\r\nA;1\r\nC;3\r\n", folders.a.path(), "a hole");
}

namespace
{

// The file calls made, in order, each broken off by a signal (EINTR) the first time it is asked for.
std::vector<std::string> s_made;
std::set<std::string> s_broken;

bool brokenOff(const std::string &call)
{
    if (s_broken.insert(call).second) {
        errno = EINTR;
        return true;
    }
    s_made.push_back(call);
    return false;
}

FileCalls brokenOnce()
{
    s_made.clear();
    s_broken.clear();
    FileCalls calls;
    calls.write = [](int fd, const void *data, size_t size) -> ssize_t {
        return brokenOff("write") ? -1 : ::write(fd, data, size);
    };
    calls.truncate = [](int fd, off_t size) { return brokenOff("ftruncate") ? -1 : ::ftruncate(fd, size); };
    calls.sync = [](int fd, bool all) {
        struct stat st {
        };
        const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
        if (brokenOff(folder ? "fsync of the folder" : all ? "fsync" : "fdatasync"))
            return -1;
        return all ? ::fsync(fd) : ::fdatasync(fd);
    };
    calls.rename = [](const char *from, const char *to) {
        return brokenOff("rename") ? -1 : ::rename(from, to);
    };
    return calls;
}

// Whether the calls were made in this order, others between them.
bool madeInOrder(const std::vector<std::string> &calls)
{
    auto at = s_made.begin();
    for (const std::string &call : calls) {
        at = std::find(at, s_made.end(), call);
        if (at == s_made.end())
            return false;
    }
    return true;
}

} // namespace

// Every file call of the rename writer, and of an append, goes through the one place that makes a call
// again when a signal broke it off: a replace of a file of its own (ending in a hole, which its cut makes),
// a backup and an append, each call broken off once, go through. The new file is on the disk before its
// rename, and the rename before the replace is told done; an append, before it is told done.
TEST(Rewrite, EveryFileCallIsMadeAgainWhenASignalBreaksItOff)
{
    QTemporaryDir dir, copies;
    const QString path = dir.filePath("ici.dat"), backup = copies.filePath("ici.dat");
    const QByteArray text = QByteArray(1 << 20, 'x') + QByteArray(1 << 20, '\0');
    putBytes(backup, Old);
    setFileCalls(brokenOnce());
    const FileStatus replaced = replaceFile(path, text);
    setFileCalls({});
    ASSERT_TRUE(replaced) << replaced.message().toStdString();
    EXPECT_EQ(fileBytes(path), text);
    EXPECT_EQ(s_broken,
              (std::set<std::string>{"write", "ftruncate", "fdatasync", "rename", "fsync of the folder"}));
    EXPECT_TRUE(madeInOrder({"ftruncate", "fdatasync", "rename", "fsync of the folder"}));

    setFileCalls(brokenOnce());
    const FileStatus copied = copyFile(path, backup, Turn::Skip);
    setFileCalls({});
    ASSERT_TRUE(copied) << copied.message().toStdString();
    EXPECT_EQ(fileBytes(backup), text);
    EXPECT_TRUE(madeInOrder({"fdatasync", "rename", "fsync of the folder"}));

    setFileCalls(brokenOnce());
    const FileStatus appended = appendLine(backup, "E;5");
    setFileCalls({});
    ASSERT_TRUE(appended) << appended.message().toStdString();
    EXPECT_EQ(fileBytes(backup), text + "\r\nE;5\r\n");
    EXPECT_TRUE(madeInOrder({"write", "fsync"}));
}
