// A file shared by two names (a hard link), changed in its place under a mark: changes cut short by this
// version or the previous one, marks that do not fit, marks that cannot be read or removed, power cuts,
// disks short of room, and the readers who meet them.

#include <gtest/gtest.h>

#include "tests/platform/shared_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

using namespace platform;
using scripted::Disk;

namespace
{

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

void setMarkOn(const QString &path, const QByteArray &mark)
{
    ASSERT_EQ(::setxattr(native(path).constData(), ChangeMarkName, mark.constData(), size_t(mark.size()), 0),
              0);
}

// A change, as the windows make one, from old to the text it returns.
struct Shape {
    const char *what;
    FileStatus (*change)(const QString &path);
    QByteArray (*changed)(QList<QByteArray> lines);
};
const Shape Shapes[] = {
    {"a deletion", [](const QString &p) { return deleteLine(p, 50); },
     [](QList<QByteArray> l) {
         l.removeAt(50);
         return textOf(l);
     }},
    {"an overwrite that grows the file",
     [](const QString &p) { return overwriteLine(p, 3, "R3;" + QByteArray(20000, 'x')); },
     [](QList<QByteArray> l) {
         l[3] = "R3;" + QByteArray(20000, 'x');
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
    {"the deletion of every record",
     [](const QString &p) {
         return rewriteLines(
             p, [](const TextLines &, LinePlan &) { return FileStatus(); }, WhenEmpty::Remove);
     },
     [](QList<QByteArray>) { return QByteArray(); }},
};

// A call of the disk that fails with EINTR once before it is made.
template <typename Result, typename... Args> Result (*interruptedOnce(Result (*call)(Args...)))(Args...)
{
    static Result (*real)(Args...) = call;
    static bool interrupted = false;
    interrupted = false;
    return [](Args... args) -> Result {
        if (!std::exchange(interrupted, true))
            return errno = EINTR, Result(-1);
        return real(args...);
    };
}

} // namespace

// A change of a shared file cut short (killed just before the cut to length, as this version or the
// previous one leaves it, or failed for want of room on a disk that copies on write without saying so,
// nothing killed), then a change through the other name: the cut-short change comes out finished, and the
// second one keeps every record it does not touch.
TEST(InPlace, TheChangeAfterACutShortChangeKeepsEveryOtherRecord)
{
    const QByteArray old = records(200);
    QList<QByteArray> afterA = linesOf(old);
    afterA.removeAt(10); // A deletes the record at 10
    const QByteArray changedByA = textOf(afterA);
    const char *const cuts[] = {"killed before the cut", "left so by the previous version",
                                "its copy failed for want of room"};
    for (const char *cut : cuts) {
        for (const Shape &next : std::span(Shapes).first(3)) {
            const std::string what = std::string(cut) + ", then " + next.what;
            TwoNames names(old);
            if (cut == cuts[0]) {
                killChangeBeforeTheCut(names.aPath(), changedByA);
            } else if (cut == cuts[1]) {
                leaveEarlierCopyCutShort(names.aPath(), changedByA);
            } else {
                // Room for the new text past the old one, none for the copy over the front.
                scripted::room = changedByA.size();
                setFileCalls(scripted::on(Disk::UntoldCopyOnWrite));
                const FileStatus failed = deleteLine(names.aPath(), 10);
                setFileCalls({});
                scripted::room = -1;
                EXPECT_EQ(failed.error(), FileError::Pending) << what;
                EXPECT_TRUE(failed.message().endsWith(
                    "Il cambiamento sarà completato appena il file sarà aperto di nuovo."))
                    << failed.message().toStdString();
            }
            const FileStatus changed = next.change(names.bPath());
            ASSERT_TRUE(changed) << what << ": " << changed.message().toStdString();
            names.expectOneFile(next.changed(afterA), what);
        }
    }
}

// The previous version's changes (a deletion, an overwrite that grows the file, a whole-file change, the
// deletion of the last records), killed at each of its file calls, a write also halfway: this version's
// start through the other name finds the old text where the new one was not yet whole and marked for its
// copy, the new one from then on, with no mark and no refusal, and a read gives the same.
TEST(InPlace, ThePreviousVersionsChangesKilledAtAnyCallAreUndoneOrFinished)
{
    const QByteArray old = records(200);
    for (const Shape &shape : Shapes) {
        const QByteArray changed = shape.changed(linesOf(old));
        const std::vector<CutShort> kills = previousBuildKills(old, changed);
        for (size_t k = 0; k < kills.size(); ++k) {
            const std::string what = std::string(shape.what) + " killed at state " + std::to_string(k) +
                                     ", " + kills[k].raw.mark.value_or("no mark").toStdString();
            TwoNames names(old);
            putRawFile(names.aPath(), kills[k].raw);
            removeReplaceLeftovers(names.bPath());
            const QByteArray text = kills[k].newText ? changed : old;
            names.expectOneFile(text, what);
            QByteArray read;
            const FileStatus status = readBytes(names.aPath(), read);
            EXPECT_TRUE(status) << what << ": " << status.message().toStdString();
            EXPECT_EQ(read, text) << what;
        }
    }
}

// Marks that do not fit the file they stand on (set by hand, copied with the file by a tool, of a kind the
// program does not know, those of the previous version that fit the file by size alone but split a line,
// one that names a file of its own beside the shared one, as a version before the previous one did):
// every read and change is refused with a message that names the file and only remedies that lose and
// duplicate nothing; nothing is cut or copied, the file beside it neither read nor removed, the mark stays.
TEST(InPlace, AMarkThatDoesNotFitTheFileIsRefusedAndTouchesNothing)
{
    const QByteArray old = records(1200);
    ASSERT_GT(old.size(), 70000);
    const qsizetype half = old.size() / 2 + 13;
    ASSERT_NE(old[half - 1], '\n');
    QTemporaryDir dir(markedFolderTemplate());
    const QString path = dir.filePath("ici.dat"), beside = path + ".fiscoro-copia";
    const QByteArray marks[] = {
        "copia 0 0",
        "crescita 99999999",
        "copia 50000 20000",
        "copia 99999999 5",
        "copia 9223372036854775807 1",
        "copia " + QByteArray::number(half) + ' ' + QByteArray::number(old.size() - half),
        // The previous version's growth, where no old text of its could end: inside a line.
        "crescita 5",
        "crescita " + QByteArray::number(half),
        // Sizes that fit, and a checksum that the text does not have.
        "crescita " + QByteArray::number(old.size()) + " 10 0123456789abcdef",
        "copia " + QByteArray::number(old.size() - 1000) + " 1000 0123456789abcdef",
        native(beside),
        "qualcosa d'altro",
    };
    for (const QByteArray &mark : marks) {
        putBytes(path, old);
        putBytes(beside, records(3));
        setMarkOn(path, mark);
        QStringList lines;
        const FileStatus read = readLines(path, lines);
        const FileStatus deleted = deleteLine(path, 0);
        const FileStatus appended = appendLine(path, "E;5");
        removeReplaceLeftovers(path);
        for (const FileStatus *status : {&read, &deleted, &appended}) {
            EXPECT_EQ(status->error(), FileError::MarkUnfit) << mark.constData();
            EXPECT_TRUE(
                status->message().startsWith(QDir::toNativeSeparators(path) + ": il file porta il segno"))
                << mark.constData();
            EXPECT_TRUE(status->message().contains("togli soltanto il segno con il comando setfattr -x "
                                                   "user.fiscoro.copia"))
                << status->message().toStdString();
            EXPECT_FALSE(status->message().contains("fanne un file a sé")) << status->message().toStdString();
        }
        EXPECT_EQ(rawFile(path), (RawFile{old, mark})) << mark.constData();
        EXPECT_EQ(fileBytes(beside), records(3)) << mark.constData();
    }
}

// A restore over a file that a mark refuses (shared, so changed in its place), failing at any file call
// for want of room or killed at any, leaves the file and its mark as they were, refused still, until its
// own text is whole on the disk; from then on, or done, the restored text is in place, without a mark. The
// same over a mark as long as a disk lets a mark be, where the restore's own mark cannot keep it whole
// beside it: the refusal comes back cut short, and refuses still.
TEST(InPlace, ARestoreOverARefusedFileLiftsTheRefusalOnlyOnceItsTextIsWhole)
{
    const QByteArray old = records(1000), restored = records(300, "B");
    const QByteArray shortMark = "copia " + QByteArray::number(old.size() / 2 + 7) + ' ' +
                                 QByteArray::number(old.size() - old.size() / 2 - 7);
    const QByteArray longMark = "qualcosa d'altro " + QByteArray(4003, 'x');
    for (const QByteArray &mark : {shortMark, longMark}) {
        // Still refused: the old text, and the mark or, cut short, its start.
        const auto refusedStill = [&](const RawFile &now) {
            return now.bytes == old && now.mark &&
                   (*now.mark == mark ||
                    (now.mark->startsWith("accorciato: ") && mark.startsWith(now.mark->sliced(12))));
        };
        for (const bool killed : {false, true}) {
            bool done = false;
            for (int calls = 0; !done; ++calls) {
                ASSERT_LT(calls, 100) << mark.size() << "-byte mark: the restore never went through";
                const std::string what = std::to_string(mark.size()) + "-byte mark, " +
                                         (killed ? "killed at call " : "failed at call ") +
                                         std::to_string(calls);
                TwoNames names(old);
                setMarkOn(names.aPath(), mark);
                const QString backup = names.a.filePath("copia.dat");
                putBytes(backup, restored);
                scripted::largestMark = 4020;
                if (killed) {
                    const pid_t pid = ::fork();
                    if (pid == 0) {
                        setFileCalls(scripted::on(Disk::Plain));
                        scripted::interruptAt(calls);
                        ::_exit(copyFile(backup, names.bPath(), Turn::Take) ? 0 : 1);
                    }
                    done = WIFEXITED(waitFor(pid));
                    removeReplaceLeftovers(names.aPath());
                } else {
                    setFileCalls(scripted::on(Disk::Plain));
                    scripted::interruptAt(calls, ENOSPC);
                    const FileStatus status = copyFile(backup, names.bPath(), Turn::Take);
                    scripted::interruptAt(-1);
                    setFileCalls({});
                    done = status.ok();
                    if (!done) {
                        EXPECT_TRUE(status.message().endsWith("spazio insufficiente sul disco"))
                            << what << ": " << status.message().toStdString();
                    }
                }
                scripted::largestMark = -1;
                const RawFile now = rawFile(names.aPath());
                EXPECT_TRUE(refusedStill(now) || now == (RawFile{restored, std::nullopt}))
                    << what << ": " << now.bytes.size() << " bytes, "
                    << now.mark.value_or("no mark").left(100).toStdString();
                if (!killed) {
                    EXPECT_EQ(now.mark.has_value(), !done) << what;
                }
                if (now.mark) {
                    QByteArray bytes;
                    EXPECT_EQ(readBytes(names.bPath(), bytes).error(), FileError::MarkUnfit) << what;
                }
                names.expectOneName(what);
            }
        }
    }
}

// A restore whose backup is the shared file itself, under its other name, restores nothing: it is refused
// at once, saying why, and the file is left as it is; where a mark refuses the file, the refusal stands
// and is told too.
TEST(InPlace, ARestoreFromTheFileItselfIsRefusedAndARefusalStands)
{
    TwoNames names(records(5));
    const QString itself =
        QDir::toNativeSeparators(names.bPath()) +
        ": non è una copia di sicurezza ma l'archivio stesso sotto un altro nome (un "
        "collegamento), per cui non è stato ripristinato. Scegli la cartella delle copie di "
        "sicurezza.";
    QElapsedTimer took;
    took.start();
    const FileStatus restored = copyFile(names.bPath(), names.aPath(), Turn::Take);
    EXPECT_LT(took.elapsed(), 1000);
    EXPECT_EQ(restored.message(), itself);
    names.expectOneFile(records(5), "restored from itself");
    setMarkOn(names.aPath(), "qualcosa d'altro");
    const FileStatus refused = copyFile(names.bPath(), names.aPath(), Turn::Take);
    EXPECT_EQ(refused.error(), FileError::MarkUnfit);
    EXPECT_EQ(refused.message(),
              itself + "\r\n" + FileStatus::failure(names.aPath(), FileError::MarkUnfit).message());
    EXPECT_EQ(rawFile(names.aPath()), (RawFile{records(5), "qualcosa d'altro"}));
}

// A backup onto the archive's other name would copy nothing and leave a "backup" that every change
// changes: it is refused, saying why, and the file stays as it is.
TEST(InPlace, ABackupOntoTheFileItselfIsRefused)
{
    TwoNames names(records(5));
    const FileStatus copied = copyFile(names.aPath(), names.bPath(), Turn::Skip);
    EXPECT_FALSE(copied);
    EXPECT_EQ(copied.message(),
              QDir::toNativeSeparators(names.bPath()) +
                  ": non è una copia ma l'archivio stesso sotto un altro nome (un "
                  "collegamento), per cui la copia di sicurezza non è stata fatta. Scegli una "
                  "cartella i cui archivi non siano quelli del programma.");
    names.expectOneFile(records(5), "backed up onto itself");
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

// A mark that cannot be read, or cannot be removed once the change it stands for is put right, stops
// whoever meets it: nothing is changed or added on a guess, the failure is told, and the file keeps
// every record for the next who can.
TEST(InPlace, AMarkThatCannotBeReadOrRemovedStopsWhoeverMeetsIt)
{
    const QByteArray old = records(200);
    QList<QByteArray> lines = linesOf(old);
    lines.removeAt(10);
    const QByteArray changedByA = textOf(lines);
    struct Failing {
        const char *what;
        FileCalls calls;
    };
    FileCalls unreadable, unremovable;
    unreadable.getMark = [](int, const char *, void *, size_t) -> ssize_t { return errno = EIO, -1; };
    unremovable.removeMark = [](int, const char *) { return errno = ENOSPC, -1; };
    for (const Failing &failing :
         {Failing{"the mark unreadable", unreadable}, Failing{"the mark not removable", unremovable}}) {
        for (const bool copyMarked : {true, false}) {
            const std::string what =
                std::string(failing.what) + (copyMarked ? ", copy mark" : ", growth mark");
            TwoNames names(old);
            if (copyMarked) {
                killChangeBeforeTheCut(names.aPath(), changedByA);
            } else {
                const std::vector<CutShort> kills = previousBuildKills(old, changedByA);
                putRawFile(names.aPath(), kills[4].raw); // its new text written in part
                ASSERT_TRUE(kills[4].raw.mark->startsWith("crescita")) << what;
            }
            const RawFile cut = rawFile(names.aPath());
            setFileCalls(failing.calls);
            const FileStatus deleted = deleteLine(names.bPath(), 50);
            const FileStatus appended = appendLine(names.bPath(), "E;5");
            setFileCalls({});
            for (const FileStatus *status : {&deleted, &appended}) {
                EXPECT_FALSE(*status) << what;
                EXPECT_NE(status->error(), FileError::MarkUnfit) << what;
            }
            if (failing.calls.getMark) {
                EXPECT_EQ(rawFile(names.aPath()), cut) << what;
            }
            removeReplaceLeftovers(names.aPath());
            names.expectOneFile(copyMarked ? changedByA : old, what);
        }
    }
}

// A power cut at any point of a change, the disk keeping what was synced and any subset of the rest: the
// file holds the old text or the new one, whole, and the next start puts it in place without a mark.
TEST(InPlace, APowerCutAnywhereInAChangeLeavesTheOldOrTheNewText)
{
    const QByteArray old = records(200);
    for (const Shape &shape : Shapes) {
        const QByteArray changed = shape.changed(linesOf(old));
        TwoNames names(old);
        scripted::logChangesOf(names.aPath());
        setFileCalls(scripted::on(Disk::Plain));
        const FileStatus done = shape.change(names.bPath());
        setFileCalls({});
        scripted::stopLogging();
        ASSERT_TRUE(done) << shape.what;
        const std::vector<scripted::Change> changes = scripted::loggedChanges();
        int states = 0;
        for (size_t k = 0; k <= changes.size(); ++k) {
            const std::vector<scripted::Change> issued(changes.begin(), changes.begin() + qsizetype(k));
            for (const RawFile &left : scripted::powerCutStates({old, std::nullopt}, issued)) {
                const std::string what = std::string(shape.what) + ", cut after change " + std::to_string(k);
                const Whole whole = wholeOf(left);
                ASSERT_TRUE(whole == (Whole{old, std::nullopt}) || whole == (Whole{changed, std::nullopt}))
                    << what << ": " << shown(whole);
                putRawFile(names.aPath(), left);
                removeReplaceLeftovers(names.aPath());
                names.expectOneFile(whole.text, what);
                ++states;
            }
        }
        EXPECT_GT(states, int(changes.size())) << shape.what;
    }
}

namespace
{

// A pipe between a paused writer and the test: the writer says it is there, and waits for the word.
int s_paused[2], s_go[2];

int pausedMark(int fd, const char *name, const void *value, size_t size, int flags)
{
    char byte = 1;
    [[maybe_unused]] const ssize_t told = ::write(s_paused[1], &byte, 1);
    [[maybe_unused]] const ssize_t heard = ::read(s_go[0], &byte, 1);
    return ::fsetxattr(fd, name, value, size, flags);
}

} // namespace

// A writer at work on the shared file, holding its turn; meanwhile the other name goes, so that the file
// has one name left. A read then waits for the change and reads its new text whole: it never reads the
// file while the change writes it.
TEST(InPlace, AReadWaitsForAChangeEvenOnceTheOtherNameHasGone)
{
    TwoNames names(records(50));
    ASSERT_EQ(::pipe(s_paused), 0);
    ASSERT_EQ(::pipe(s_go), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        FileCalls calls;
        calls.setMark = pausedMark;
        setFileCalls(calls);
        ::_exit(deleteLine(names.aPath(), 0) ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(s_paused[0], &byte, 1), 1);
    ASSERT_EQ(::unlink(native(names.bPath()).constData()), 0);
    std::atomic<bool> read{false};
    QByteArray bytes;
    std::thread reader([&] {
        EXPECT_TRUE(readBytes(names.aPath(), bytes));
        read = true;
    });
    ::usleep(300000);
    EXPECT_FALSE(read) << "the read did not wait for the change";
    ASSERT_EQ(::write(s_go[1], &byte, 1), 1); // the growth mark
    ASSERT_EQ(::write(s_go[1], &byte, 1), 1); // the copy mark
    reader.join();
    const int status = waitFor(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(bytes, textOf(linesOf(records(50)).mid(1)));
    for (const int fd : {s_paused[0], s_paused[1], s_go[0], s_go[1]})
        ::close(fd);
}

// On a disk that copies on write, where fallocate keeps no room for overwriting the front: a change
// short of the room its copy needs is refused before anything is written, the file untouched; with room it
// goes through. One whose copy fails halfway all the same (the disk fuller than it said), its undo failing
// too, leaves the file marked: every reader, who can write nothing, reads the text its mark vouches for,
// and the next writer with room completes it.
TEST(InPlace, OnADiskThatCopiesOnWriteAChangeShortOfRoomIsRefusedAndAHalfOneStaysReadable)
{
    const QByteArray old = records(2000);
    QList<QByteArray> lines = linesOf(old);
    lines.removeAt(0);
    const QByteArray changed = textOf(lines);

    TwoNames names(old);
    scripted::room = changed.size() + changed.size() / 2; // the new text, half its copy
    setFileCalls(scripted::on(Disk::CopyOnWrite));
    const FileStatus refused = deleteLine(names.aPath(), 0);
    setFileCalls({});
    EXPECT_EQ(refused.error(), FileError::DiskFull) << refused.message().toStdString();
    names.expectOneFile(old, "refused");

    for (const qint64 room : {qint64(changed.size() / 2), qint64(changed.size() + changed.size() / 2)}) {
        const std::string what = room < changed.size() ? "failed writing its text" : "failed in its copy";
        // The disk says there is room, but its writes and cuts find none past this much.
        scripted::room = -1;
        FileCalls calls = scripted::on(Disk::CopyOnWrite);
        static qint64 s_left;
        s_left = room;
        calls.writeAt = [](int fd, const void *data, size_t size, off_t at) -> ssize_t {
            if (s_left == 0)
                return errno = ENOSPC, -1;
            const ssize_t written = ::pwrite(fd, data, size_t(std::min<qint64>(qint64(size), s_left)), at);
            s_left -= std::max<ssize_t>(written, 0);
            return written;
        };
        calls.truncate = [](int, off_t) { return errno = ENOSPC, -1; };
        setFileCalls(calls);
        const FileStatus failed = deleteLine(names.aPath(), 0);
        EXPECT_EQ(failed.error(), FileError::Pending) << what << ": " << failed.message().toStdString();
        QByteArray read;
        const FileStatus status = readBytes(names.bPath(), read);
        setFileCalls({});
        EXPECT_TRUE(status) << what << ": " << status.message().toStdString();
        EXPECT_EQ(read, room < changed.size() ? old : changed) << what;
        EXPECT_TRUE(rawFile(names.aPath()).mark) << what;
        ASSERT_TRUE(appendLine(names.bPath(), "E;5")) << what;
        names.expectOneFile((room < changed.size() ? old : changed) + "E;5\r\n", what);
        ASSERT_TRUE(replaceFile(names.aPath(), old)) << what;
    }
}

// A call that a signal breaks off (fsync, fdatasync, ftruncate, the mark's calls) is made again: the change
// goes through. A read that fails while a mark's checksum is checked says so, not that the mark does not
// fit.
TEST(InPlace, ACallBrokenOffBySignalIsMadeAgainAndAFailedReadIsToldAsSuch)
{
    TwoNames names(records(100));
    FileCalls calls;
    calls.sync = interruptedOnce(+[](int fd, bool all) { return all ? ::fsync(fd) : ::fdatasync(fd); });
    calls.truncate = interruptedOnce(&::ftruncate);
    calls.setMark = interruptedOnce(&::fsetxattr);
    calls.removeMark = interruptedOnce(&::fremovexattr);
    calls.getMark = interruptedOnce(&::fgetxattr);
    setFileCalls(calls);
    const FileStatus deleted = deleteLine(names.aPath(), 0);
    setFileCalls({});
    ASSERT_TRUE(deleted) << deleted.message().toStdString();
    names.expectOneFile(textOf(linesOf(records(100)).mid(1)), "broken off");

    killChangeBeforeTheCut(names.aPath(), records(10));
    FileCalls unreadable;
    unreadable.readAt = [](int, void *, size_t, off_t) -> ssize_t { return errno = EIO, -1; };
    setFileCalls(unreadable);
    const FileStatus read = appendLine(names.bPath(), "E;5");
    setFileCalls({});
    EXPECT_EQ(read.message(), FileStatus::fromErrno(names.bPath(), EIO).message());
    removeReplaceLeftovers(names.aPath());
    names.expectOneFile(records(10), "read again");
}

// One who may read the shared file but not write it, while a change cut short in the other folder
// stands, reads the text the change's mark vouches for, writes nothing and is told nothing; the file
// stays as it lies for one who may write it.
TEST(InPlace, OneWhoMayOnlyReadReadsTheTextACutShortChangeVouchesFor)
{
    TwoNames names(records(20));
    killChangeBeforeTheCut(names.aPath(), records(10));
    const RawFile cut = rawFile(names.aPath());
    ASSERT_EQ(::chmod(native(names.aPath()).constData(), 0444), 0);
    for (const QTemporaryDir *dir : {&names.a, &names.b})
        ASSERT_EQ(::chmod(native(dir->path()).constData(), 0755), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // As root, the check of permissions is made as another user.
        if (::getuid() == 0 && ::setuid(65534) != 0)
            ::_exit(3);
        QByteArray bytes;
        ::_exit(readBytes(names.bPath(), bytes) && bytes == records(10) ? 0 : 1);
    }
    const int status = waitFor(pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(rawFile(names.aPath()), cut);
    ASSERT_EQ(::chmod(native(names.aPath()).constData(), 0644), 0);
    QByteArray bytes;
    ASSERT_TRUE(readBytes(names.aPath(), bytes));
    EXPECT_EQ(bytes, records(10));
}
