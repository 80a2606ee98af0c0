#include <gtest/gtest.h>

#include "platform/textfile.h"
#include "tests/support/files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace platform;

namespace
{

constexpr char Mark[] = "user.fiscoro.copia";

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

bool marked(const QString &path)
{
    return ::getxattr(native(path).constData(), Mark, nullptr, 0) >= 0;
}

QByteArray records(int count, const QByteArray &stem = "R")
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += stem + QByteArray::number(i) + ";dati del record " + QByteArray::number(i * 7) +
                ";via dei Mille 12;Bologna;1.234,56;0;0;1\r\n";
    return text;
}

// Where folders are made: in memory when the machine offers it (the long sequences sync the file at
// every step, which a disk makes slow), else the usual temporary folder.
QString folderTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return QDir(shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath())
        .filePath(QStringLiteral("fiscoro-XXXXXX"));
}

// Two program folders whose ici.dat is one file with two names (a hard link).
struct TwoNames {
    QTemporaryDir a{folderTemplate()}, b{folderTemplate()};
    QString aPath() const { return a.filePath("ici.dat"); }
    QString bPath() const { return b.filePath("ici.dat"); }

    explicit TwoNames(const QByteArray &text)
    {
        putBytes(aPath(), text);
        EXPECT_EQ(::link(native(aPath()).constData(), native(bPath()).constData()), 0);
    }

    // Both names on one file, holding text, without a mark.
    void expectOneFile(const QByteArray &text, const std::string &what) const
    {
        EXPECT_EQ(fileBytes(aPath()), text) << what;
        struct stat sa {
        }, sb{};
        ASSERT_EQ(::stat(native(aPath()).constData(), &sa), 0) << what;
        ASSERT_EQ(::stat(native(bPath()).constData(), &sb), 0) << what;
        EXPECT_EQ(sa.st_ino, sb.st_ino) << what;
        EXPECT_EQ(sa.st_nlink, 2u) << what;
        EXPECT_FALSE(marked(aPath())) << what;
    }
};

QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast();
    for (QByteArray &line : lines)
        line.chop(1);
    return lines;
}

QByteArray textOf(const QList<QByteArray> &lines)
{
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + "\r\n";
    return text;
}

// The line rewrite that a deletion of the record at i makes, and one that puts text in its place.
FileStatus deleteLine(const QString &path, qsizetype i)
{
    return rewriteLines(path, [i](const TextLines &lines, LinePlan &plan) {
        for (qsizetype k = 0; k < lines.size(); ++k) {
            if (k != i)
                plan.keep(k);
        }
        return FileStatus();
    });
}

FileStatus overwriteLine(const QString &path, qsizetype i, const QByteArray &text)
{
    return rewriteLines(path, [&](const TextLines &lines, LinePlan &plan) {
        for (qsizetype k = 0; k < lines.size(); ++k) {
            if (k == i)
                plan.add(QString::fromLatin1(text));
            else
                plan.keep(k);
        }
        return FileStatus();
    });
}

// A disk whose room runs out: every byte written counts (a copy-on-write disk), or only those that need
// new room (past the end, or into a hole).
qint64 s_room = -1; // -1: without end
bool s_overwritesFree = false;

qint64 needsRoom(int fd, off_t at, size_t size)
{
    if (!s_overwritesFree)
        return qint64(size);
    const off_t hole = ::lseek(fd, at, SEEK_HOLE);
    return hole < 0 ? qint64(size) : std::max<qint64>(0, qint64(at) + qint64(size) - qint64(hole));
}

bool takeRoom(int fd, off_t at, size_t size)
{
    if (s_room < 0)
        return true;
    const qint64 needed = needsRoom(fd, at, size);
    if (needed > s_room) {
        errno = ENOSPC;
        return false;
    }
    s_room -= needed;
    return true;
}

ssize_t writeWithin(int fd, const void *data, size_t size)
{
    return takeRoom(fd, ::lseek(fd, 0, SEEK_CUR), size) ? ::write(fd, data, size) : -1;
}

ssize_t writeAtWithin(int fd, const void *data, size_t size, off_t at)
{
    return takeRoom(fd, at, size) ? ::pwrite(fd, data, size, at) : -1;
}

int noRoomAhead(int, int, off_t, off_t)
{
    errno = EOPNOTSUPP;
    return -1;
}

FileCalls withinRoom(bool roomAhead)
{
    FileCalls calls;
    calls.write = writeWithin;
    calls.writeAt = writeAtWithin;
    if (!roomAhead)
        calls.reserve = noRoomAhead;
    return calls;
}

} // namespace

// A change of a shared file cut short (killed just before the cut to length, as this version or the
// previous one leaves it, or failed for want of room on a copy-on-write disk with nothing killed), then
// a change through the other name: the cut-short change comes out finished, and the second one keeps every
// record it does not touch.
TEST(InPlace, TheChangeAfterACutShortChangeKeepsEveryOtherRecord)
{
    const QByteArray old = records(200);
    QList<QByteArray> afterA = linesOf(old);
    afterA.removeAt(10); // A deletes the record at 10
    const QByteArray changedByA = textOf(afterA);
    struct Next {
        const char *what;
        FileStatus (*change)(const QString &path);
        QByteArray (*expected)(QList<QByteArray> lines);
    };
    const Next nexts[] = {
        {"a deletion", [](const QString &p) { return deleteLine(p, 50); },
         [](QList<QByteArray> l) {
             l.removeAt(50);
             return textOf(l);
         }},
        {"an overwrite", [](const QString &p) { return overwriteLine(p, 3, "R3;un testo nuovo, più lungo"); },
         [](QList<QByteArray> l) {
             l[3] = "R3;un testo nuovo, più lungo";
             return textOf(l);
         }},
        {"a whole-file change",
         [](const QString &p) {
             return rewriteFile(p, [](QByteArray &bytes) {
                 bytes += "NUOVO;1\r\n";
                 return FileStatus();
             });
         },
         [](QList<QByteArray> l) { return textOf(l) + "NUOVO;1\r\n"; }},
    };
    const char *const cuts[] = {"killed before the cut", "left so by the previous version",
                                "its copy failed for want of room"};
    for (const char *cut : cuts) {
        for (const Next &next : nexts) {
            const std::string what = std::string(cut) + ", then " + next.what;
            TwoNames names(old);
            if (cut == cuts[0]) {
                killChangeBeforeTheCut(names.aPath(), changedByA);
            } else if (cut == cuts[1]) {
                leaveEarlierCopyCutShort(names.aPath(), changedByA);
            } else {
                // Room for the new text past the old one, none for the copy over the front.
                s_room = changedByA.size();
                s_overwritesFree = false;
                setFileCalls(withinRoom(true));
                const FileStatus failed = deleteLine(names.aPath(), 10);
                setFileCalls({});
                s_room = -1;
                EXPECT_EQ(failed.error(), FileError::Pending) << what;
                EXPECT_TRUE(failed.message().endsWith(
                    "Il cambiamento sarà completato appena il file sarà aperto di nuovo."))
                    << failed.message().toStdString();
            }
            const FileStatus changed = next.change(names.bPath());
            ASSERT_TRUE(changed) << what << ": " << changed.message().toStdString();
            names.expectOneFile(next.expected(afterA), what);
        }
    }
}

// An old text with a hole in its front, on a disk that can keep no room ahead and whose blocks past the
// end make it look whole, with room for the new text alone: the change is refused before its copy, with
// the file as it was and no mark, never left half copied; with room, it goes through.
TEST(InPlace, AHoleOnADiskWithoutRoomAheadIsNeverGuessedAway)
{
    const QByteArray tail = records(50);
    TwoNames names("A;1\r\n");
    {
        const int fd = ::open(native(names.aPath()).constData(), O_RDWR);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, tail.constData(), size_t(tail.size()), 5 + 65536), tail.size());
        // Blocks kept past the end: the file's blocks then cover its length though it has a hole.
        ASSERT_EQ(::fallocate(fd, FALLOC_FL_KEEP_SIZE, 5 + 65536, 4 << 20), 0);
        ::close(fd);
    }
    const QByteArray old = fileBytes(names.aPath());
    struct stat st {
    };
    ASSERT_EQ(::stat(native(names.aPath()).constData(), &st), 0);
    ASSERT_GE(qint64(st.st_blocks) * 512, qint64(st.st_size));
    QList<QByteArray> lines = linesOf(old);
    lines.removeAt(0);
    const QByteArray changed = textOf(lines);

    s_room = changed.size();
    s_overwritesFree = true;
    setFileCalls(withinRoom(false));
    const FileStatus refused = deleteLine(names.bPath(), 0);
    setFileCalls({});
    EXPECT_EQ(refused.error(), FileError::DiskFull) << refused.message().toStdString();
    names.expectOneFile(old, "refused");

    s_room = -1;
    setFileCalls(withinRoom(false));
    const FileStatus done = deleteLine(names.bPath(), 0);
    setFileCalls({});
    ASSERT_TRUE(done) << done.message().toStdString();
    names.expectOneFile(changed, "with room");
}

// Marks that do not fit the file they stand on (set by hand, copied with the file by a tool, or of a
// kind the program does not know): every read and change is refused with a message that names the file
// and what to do, nothing is cut or copied, the mark stays; a restore from a backup is the way out.
TEST(InPlace, AMarkThatDoesNotFitTheFileIsRefusedAndTouchesNothing)
{
    const QByteArray old = records(1200);
    ASSERT_GT(old.size(), 70000);
    const QByteArray marks[] = {
        "copia 0 0",
        "crescita 0",
        "copia 50000 20000",
        "crescita 99999999",
        "copia 99999999 5",
        "copia 9223372036854775807 1",
        // Sizes that fit, and a checksum that the text does not have.
        "crescita " + QByteArray::number(old.size()) + " 10 0123456789abcdef",
        "copia " + QByteArray::number(old.size() - 1000) + " 1000 0123456789abcdef",
        "qualcosa d'altro",
    };
    for (const QByteArray &mark : marks) {
        QTemporaryDir dir;
        const QString path = dir.filePath("ici.dat"), backup = dir.filePath("copia.dat");
        putBytes(path, old);
        putBytes(backup, records(3));
        ASSERT_EQ(::setxattr(native(path).constData(), Mark, mark.constData(), size_t(mark.size()), 0), 0);
        QStringList lines;
        const FileStatus read = readLines(path, lines);
        const FileStatus deleted = deleteLine(path, 0);
        const FileStatus appended = appendLine(path, "E;5");
        for (const FileStatus *status : {&read, &deleted, &appended}) {
            EXPECT_EQ(status->error(), FileError::MarkUnfit) << mark.constData();
            EXPECT_TRUE(status->message().startsWith(QDir::toNativeSeparators(path))) << mark.constData();
            EXPECT_TRUE(status->message().contains("ripristina gli archivi da una copia di sicurezza"))
                << status->message().toStdString();
        }
        EXPECT_EQ(fileBytes(path), old) << mark.constData();
        EXPECT_TRUE(marked(path)) << mark.constData();
        const FileStatus restored = copyFile(backup, path, Turn::Take);
        ASSERT_TRUE(restored) << mark.constData() << ": " << restored.message().toStdString();
        EXPECT_EQ(fileBytes(path), records(3)) << mark.constData();
        EXPECT_FALSE(marked(path)) << mark.constData();
    }
}

// A restore whose backup is the shared file itself, under its other name: nothing to copy, done at once.
TEST(InPlace, ARestoreFromTheSameFileIsDoneAtOnce)
{
    TwoNames names(records(5));
    QElapsedTimer took;
    took.start();
    const FileStatus restored = copyFile(names.bPath(), names.aPath(), Turn::Take);
    EXPECT_TRUE(restored) << restored.message().toStdString();
    EXPECT_LT(took.elapsed(), 1000);
    names.expectOneFile(records(5), "restored from itself");
}

// A read that a change makes of the file it changes (the backup of an upgrade) reads the file as it is,
// under the change's own turn, never waiting on it.
TEST(InPlace, AReadInsideAChangeOfASharedFileNeverWaitsOnItself)
{
    TwoNames names(records(5));
    const QString backup = names.a.filePath("iciold.dat");
    QElapsedTimer took;
    took.start();
    const FileStatus changed = rewriteLines(names.aPath(), [&](const TextLines &lines, LinePlan &plan) {
        if (FileStatus copied = copyFile(names.aPath(), backup, Turn::Skip); !copied)
            return copied;
        for (qsizetype k = 1; k < lines.size(); ++k)
            plan.keep(k);
        return FileStatus();
    });
    ASSERT_TRUE(changed) << changed.message().toStdString();
    EXPECT_LT(took.elapsed(), 1000);
    EXPECT_EQ(fileBytes(backup), records(5));
    names.expectOneFile(textOf(linesOf(records(5)).mid(1)), "upgraded");
}

namespace
{

// The kill of a step: at its k-th file call the child process dies, a write first putting half its bytes
// when the sequence says so. -1: never.
int s_callsBeforeKill = -1;
bool s_halfWrite = false;

void callOrDie()
{
    if (s_callsBeforeKill >= 0 && s_callsBeforeKill-- == 0) {
        ::kill(::getpid(), SIGKILL);
        std::abort();
    }
}

bool s_noMarks = false;

ssize_t writeCall(int fd, const void *data, size_t size)
{
    callOrDie();
    return writeWithin(fd, data, size);
}

ssize_t writeAtCall(int fd, const void *data, size_t size, off_t at)
{
    if (s_callsBeforeKill == 0 && s_halfWrite && size > 1) {
        [[maybe_unused]] const ssize_t half = writeAtWithin(fd, data, size / 2, at);
    }
    callOrDie();
    return writeAtWithin(fd, data, size, at);
}

int markCall(int fd, const char *name, const void *value, size_t size, int flags)
{
    callOrDie();
    if (s_noMarks) {
        errno = ENOTSUP;
        return -1;
    }
    return ::fsetxattr(fd, name, value, size, flags);
}

int unmarkCall(int fd, const char *name)
{
    callOrDie();
    return ::fremovexattr(fd, name);
}

bool s_roomAhead = true;
int reserveCall(int fd, int mode, off_t at, off_t size)
{
    callOrDie();
    return s_roomAhead ? ::fallocate(fd, mode, at, size) : noRoomAhead(fd, mode, at, size);
}

int truncateCall(int fd, off_t size)
{
    callOrDie();
    return ::ftruncate(fd, size);
}

int syncCall(int fd, bool all)
{
    callOrDie();
    return all ? ::fsync(fd) : ::fdatasync(fd);
}

// The disks a sequence runs on.
enum class Disk {
    Plain,
    NoRoomAhead, // fallocate refused, and at times little room
    NoMarks,     // no extended attributes: changes of the shared file refused, appends go through
    // Copy on write, at times with little room: an overwrite needs room too, so that a copy to the front
    // can fail, left to be completed.
    CopyOnWrite,
};

// What a step did to the file.
enum class Outcome {
    New,    // it worked: the new text
    Old,    // it failed and said so: the old text
    Either, // killed, or left to be completed: the old text or the new one, whole
};

Outcome outcomeOf(const FileStatus &status)
{
    return status ? Outcome::New : status.error() == FileError::Pending ? Outcome::Either : Outcome::Old;
}

struct Sequence {
    TwoNames names;
    QTemporaryDir backups{folderTemplate()};
    std::mt19937 random;
    QByteArray model;
    int serial = 0;

    Sequence(unsigned seed, const QByteArray &text) : names(text), random(seed), model(text) {}

    int below(int n) { return int(random() % unsigned(n)); }
    QByteArray record()
    {
        const QByteArray payload(below(40), char('a' + below(26)));
        return "S" + QByteArray::number(++serial) + (below(4) == 0 ? "," : ";") + payload;
    }
};

// Turns every line with a comma and no semicolon into the current layout, the old file's bytes going
// first to iciold.dat, read inside the change as the start's upgrade reads them.
FileStatus upgrade(const QString &path, const QString &backup)
{
    return rewriteLines(path, [&](const TextLines &lines, LinePlan &plan) {
        if (FileStatus copied = copyFile(path, backup, Turn::Skip); !copied)
            return copied;
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const QByteArrayView line = lines.bytes(k);
            if (line.contains(',') && !line.contains(';'))
                plan.add(QString::fromLatin1(line.toByteArray().replace(',', ';')));
            else
                plan.keep(k);
        }
        return FileStatus();
    });
}

QByteArray upgraded(const QByteArray &text)
{
    QList<QByteArray> lines = linesOf(text);
    for (QByteArray &line : lines) {
        if (line.contains(',') && !line.contains(';'))
            line.replace(',', ';');
    }
    return textOf(lines);
}

} // namespace

// Seeded random sequences over one file with two names: changes (a deletion, an overwrite, a larger and
// a smaller text), appends, reads, restores, upgrades and starts, from either name, one step now and then
// killed at a random file call, the sequence going on. After every step each name holds the text the
// steps made (for a step killed or left to be completed, the old or the new one, whole), and nothing
// appended is lost. FISCORO_CRASH_SEED=<seed> replays a sequence.
TEST(InPlace, RandomSequencesWithKillsAlwaysLeaveAWholeText)
{
    const char *given = std::getenv("FISCORO_CRASH_SEED");
    const unsigned first = given ? unsigned(std::strtoul(given, nullptr, 10)) : std::random_device()();
    const int sequences = given ? 1 : 4;
    constexpr int Steps = 600;
    const char *const steps[] = {"delete", "overwrite", "larger",  "smaller", "append",
                                 "read",   "restore",   "upgrade", "start"};
    for (int n = 0; n < sequences; ++n) {
        const unsigned seed = first + unsigned(n);
        const Disk disk = Disk(seed % 4);
        SCOPED_TRACE("FISCORO_CRASH_SEED=" + std::to_string(seed));
        Sequence seq(seed, records(12));
        s_noMarks = disk == Disk::NoMarks;
        s_roomAhead = disk != Disk::NoRoomAhead;
        s_overwritesFree = disk != Disk::CopyOnWrite;
        FileCalls calls{writeCall, markCall, unmarkCall, reserveCall, writeAtCall, truncateCall, syncCall};
        for (int i = 0; i < Steps; ++i) {
            const int kind = seq.below(int(std::size(steps)));
            const QString path = seq.below(2) == 0 ? seq.names.aPath() : seq.names.bPath();
            const QString folder = QFileInfo(path).absolutePath();
            const std::string what = "step " + std::to_string(i) + ", " + steps[kind] + " through " +
                                     (path == seq.names.aPath() ? "A" : "B");
            QList<QByteArray> lines = linesOf(seq.model);
            const qsizetype at = lines.isEmpty() ? 0 : seq.below(int(lines.size()));
            QByteArray expected = seq.model;
            QByteArray text = seq.record();
            std::function<FileStatus()> step;
            switch (kind) {
            case 0:
                if (!lines.isEmpty())
                    lines.removeAt(at);
                expected = textOf(lines);
                step = [=] { return deleteLine(path, at); };
                break;
            case 1:
                if (!lines.isEmpty())
                    lines[at] = text;
                expected = textOf(lines);
                step = [=] { return lines.isEmpty() ? FileStatus() : overwriteLine(path, at, text); };
                break;
            case 2:
                expected = seq.model + text + "\r\n" + seq.record() + "\r\n";
                step = [=] { return replaceFile(path, expected); };
                break;
            case 3:
                expected = textOf(lines.mid(0, lines.size() / 2));
                step = [=] {
                    return rewriteFile(path, [&](QByteArray &bytes) {
                        bytes = expected;
                        return FileStatus();
                    });
                };
                break;
            case 4:
                expected = seq.model + text + "\r\n";
                step = [=] { return appendLine(path, QString::fromLatin1(text)); };
                break;
            case 5:
                step = [=] {
                    QByteArray bytes;
                    const FileStatus read = readBytes(path, bytes);
                    EXPECT_TRUE(!read || bytes == expected) << what;
                    return read;
                };
                break;
            case 6: {
                expected = records(seq.below(8) + 1, "B" + QByteArray::number(i) + "-");
                const QString backup = seq.backups.filePath("ici.dat");
                putBytes(backup, expected);
                step = [=] { return copyFile(backup, path, Turn::Take); };
                break;
            }
            case 7:
                expected = upgraded(seq.model);
                step = [=] { return upgrade(path, QDir(folder).filePath("iciold.dat")); };
                break;
            default:
                step = [=] {
                    removeReplaceLeftovers(path);
                    return FileStatus();
                };
                break;
            }
            // Now and then little room, where no room can be kept ahead.
            const bool littleRoom = disk == Disk::NoRoomAhead || disk == Disk::CopyOnWrite;
            s_room = littleRoom && seq.below(3) == 0 ? seq.below(3000) : -1;
            Outcome outcome = Outcome::Either;
            if (seq.below(3) == 0) {
                const int callsBeforeKill = seq.below(16);
                const bool halfWrite = seq.below(2) == 0;
                const pid_t pid = ::fork();
                if (pid == 0) {
                    s_callsBeforeKill = callsBeforeKill;
                    s_halfWrite = halfWrite;
                    setFileCalls(calls);
                    const FileStatus status = step();
                    ::_exit(status ? 0 : status.error() == FileError::Pending ? 2 : 1);
                }
                int status = 0;
                ::waitpid(pid, &status, 0);
                if (WIFEXITED(status))
                    outcome = WEXITSTATUS(status) == 0   ? Outcome::New
                              : WEXITSTATUS(status) == 1 ? Outcome::Old
                                                         : Outcome::Either;
            } else {
                setFileCalls(calls);
                const FileStatus status = step();
                setFileCalls({});
                outcome = outcomeOf(status);
                // An append, a read or a start does what it is for, unless the disk is full: an append
                // then fails whole, and a change left to be completed waits for room.
                if (disk == Disk::Plain || ((kind == 4 || kind == 5 || kind == 8) && s_room < 0)) {
                    EXPECT_TRUE(status) << what << ": " << status.message().toStdString();
                }
            }
            s_room = -1;
            if (kind == 5 || kind == 8)
                expected = seq.model;
            // Each name shows a whole text: the model's, or the step's.
            setFileCalls({});
            QByteArray inA, inB;
            ASSERT_TRUE(readBytes(seq.names.aPath(), inA)) << what;
            ASSERT_TRUE(readBytes(seq.names.bPath(), inB)) << what;
            ASSERT_EQ(inA, inB) << what;
            const bool isNew = inA == expected, isOld = inA == seq.model;
            if (outcome == Outcome::New)
                ASSERT_TRUE(isNew) << what;
            else if (outcome == Outcome::Old)
                ASSERT_TRUE(isOld) << what;
            else
                ASSERT_TRUE(isNew || isOld) << what << "\n" << inA.constData();
            seq.names.expectOneFile(inA, what);
            seq.model = inA;
            if (HasFatalFailure() || HasFailure())
                return;
        }
    }
}

// One who may read the shared file but not write it, while a change cut short in the other folder
// stands, is told that the change was cut short and who can put it right, not a bare "access denied".
TEST(InPlace, OneWhoMayOnlyReadIsToldWhoCanPutACutShortChangeRight)
{
    TwoNames names(records(20));
    killChangeBeforeTheCut(names.aPath(), records(10));
    ASSERT_EQ(::chmod(native(names.aPath()).constData(), 0444), 0);
    for (const QTemporaryDir *dir : {&names.a, &names.b})
        ASSERT_EQ(::chmod(native(dir->path()).constData(), 0755), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // As root, the check of permissions is made as another user.
        if (::getuid() == 0 && ::setuid(65534) != 0)
            ::_exit(3);
        QStringList lines;
        const FileStatus read = readLines(names.bPath(), lines);
        ::_exit(read.error() == FileError::Unfinished &&
                        read.message().endsWith("Apri il programma una volta come un utente che può scrivere "
                                                "il file.")
                    ? 0
                    : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(::chmod(native(names.aPath()).constData(), 0644), 0);
    QByteArray bytes;
    ASSERT_TRUE(readBytes(names.aPath(), bytes));
    EXPECT_EQ(bytes, records(10));
}
