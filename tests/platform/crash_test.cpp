// Seeded random sequences over one archive with two names, each step now and then killed, failed at one
// file call or cut by a power cut, and the next step meeting the file as the step left it; and two
// processes at work on the two names at once.

#include <gtest/gtest.h>

#include "tests/platform/shared_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace platform;
using scripted::Disk;

namespace
{

// How a step ended, as its status tells.
enum class Outcome {
    New,    // it worked: the new text
    Old,    // it failed and said so: the old text
    Either, // killed, or left to be completed: the old text or the new one, whole
};

Outcome outcomeOf(const FileStatus &status)
{
    return status ? Outcome::New : status.error() == FileError::Pending ? Outcome::Either : Outcome::Old;
}

int exitCodeOf(const FileStatus &status)
{
    return status ? 0 : status.error() == FileError::Pending ? 2 : 1;
}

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

// How a step is cut short.
enum class Cut { None, Kill, Fail, PowerCut };

struct Sequence {
    TwoNames names;
    QTemporaryDir backups{markedFolderTemplate()}, copies{markedFolderTemplate()};
    std::mt19937 random;
    Whole model;
    int serial = 0;

    Sequence(unsigned seed, const QByteArray &text) : names(text), random(seed), model{text, std::nullopt} {}

    int below(int n) { return int(random() % unsigned(n)); }
    QByteArray record()
    {
        const QByteArray payload(below(40), char('a' + below(26)));
        return "S" + QByteArray::number(++serial) + (below(4) == 0 ? "," : ";") + payload;
    }
    // A mark that refuses the file: one of no known kind, one that named a file of its own, one whose
    // sizes fit nothing, and one of the previous version that fits by size alone, its span splitting a line.
    QByteArray refusal()
    {
        const QByteArray &text = model.text;
        switch (below(4)) {
        case 0:
            return "qualcosa d'altro";
        case 1:
            return QFile::encodeName(names.a.filePath("ici.dat.fiscoro-copia"));
        case 2:
            return "crescita 99999999";
        default:
            for (qsizetype at = (text.size() + 1) / 2; at < text.size(); ++at) {
                if (text[at - 1] != '\n')
                    return "copia " + QByteArray::number(at) + ' ' + QByteArray::number(text.size() - at);
            }
            return "qualcosa d'altro";
        }
    }
};

// The steps, by what they do; the rarer ones last.
enum Kind {
    Delete,
    Overwrite,
    Larger,
    Smaller,
    Append,
    Read,
    Restore,
    Upgrade,
    Start,
    Backup,
    BackupOntoItself,
    PreviousBuild,
    Refuse,
    Unmark,
    Kinds
};
const char *const KindNames[] = {"delete",
                                 "overwrite",
                                 "larger",
                                 "smaller",
                                 "append",
                                 "read",
                                 "restore",
                                 "upgrade",
                                 "start",
                                 "backup",
                                 "backup onto itself",
                                 "previous build's change",
                                 "refuse",
                                 "unmark"};

bool readsOnly(int kind)
{
    return kind == Read || kind == Start || kind == Backup || kind == BackupOntoItself;
}

} // namespace

// Seeded random sequences over one file with two names: changes (a deletion, an overwrite, a larger and a
// smaller text), appends, reads, restores, upgrades, starts, backups (into a folder of their own, and
// onto the archive's other name), the previous version's changes killed at a random call, hand-made
// marks that refuse the file, and the mark taken off by hand as the refusal says, from either name, on a
// plain disk, one that keeps no room ahead, one that keeps no marks and two that copy on write (one
// saying so). One step in three is killed at a random file call, fails at one (EIO or ENOSPC), or is cut
// by a power cut anywhere (every state the disk may keep is checked), and the next step meets the file as
// it lies. After every step the file as it lies, mark and bytes, read without its turn, holds the model's
// text or the step's, whole, and both names stand for it; a refused file stays refused, untouched, until
// a restore puts a whole text in its place. FISCORO_CRASH_SEED=<seed> replays a sequence;
// FISCORO_CRASH_SEQUENCES=<n> runs n of them.
TEST(CrashSequences, EveryNameHoldsAWholeTextWhateverCutsAStepShort)
{
    const char *given = std::getenv("FISCORO_CRASH_SEED");
    const char *count = std::getenv("FISCORO_CRASH_SEQUENCES");
    const unsigned first = given ? unsigned(std::strtoul(given, nullptr, 10)) : std::random_device()();
    const int sequences = given ? 1 : count ? std::atoi(count) : 6;
    constexpr int Steps = 250;
    for (int n = 0; n < sequences; ++n) {
        const unsigned seed = first + unsigned(n);
        const Disk disk = Disk(seed % 5);
        SCOPED_TRACE("FISCORO_CRASH_SEED=" + std::to_string(seed));
        Sequence seq(seed, records(12));
        for (int i = 0; i < Steps; ++i) {
            // Marks are for disks that keep them; the refusals come now and then.
            int kind = seq.below(Kinds);
            if (kind >= PreviousBuild)
                kind = disk == Disk::NoMarks || seq.below(4) != 0 ? seq.below(PreviousBuild) : kind;
            if (seq.model.refusal && seq.below(3) == 0)
                kind = seq.below(2) == 0 ? Restore : Unmark;
            const QString path = seq.below(2) == 0 ? seq.names.aPath() : seq.names.bPath();
            const QString folder = QFileInfo(path).absolutePath();
            const std::string what = "step " + std::to_string(i) + ", " + KindNames[kind] + " through " +
                                     (path == seq.names.aPath() ? "A" : "B");
            const RawFile before = rawFile(path);
            const Whole &model = seq.model;
            QList<QByteArray> lines = linesOf(model.text);
            const qsizetype at = lines.isEmpty() ? 0 : seq.below(int(lines.size()));
            Whole expected = model;
            QByteArray text = seq.record();
            const QString backup = seq.copies.filePath("ici.dat");
            const QByteArray backupBefore = fileBytes(backup);
            std::function<FileStatus()> step;
            switch (kind) {
            case Delete:
                if (!lines.isEmpty())
                    lines.removeAt(at);
                expected.text = textOf(lines);
                step = [=] { return deleteLine(path, at); };
                break;
            case Overwrite:
                if (!lines.isEmpty())
                    lines[at] = text;
                expected.text = textOf(lines);
                step = [=] { return overwriteLine(path, at, text); };
                break;
            case Larger:
                expected.text = model.text + text + "\r\n" + seq.record() + "\r\n";
                step = [=] { return replaceFile(path, expected.text); };
                break;
            case Smaller:
                expected.text = textOf(lines.mid(0, lines.size() / 2));
                step = [=] {
                    return rewriteFile(path, [&](QByteArray &bytes) {
                        bytes = expected.text;
                        return FileStatus();
                    });
                };
                break;
            case Append:
                expected.text = model.text + text + "\r\n";
                step = [=] { return appendLine(path, QString::fromLatin1(text)); };
                break;
            case Read:
                step = [=] {
                    QByteArray bytes;
                    const FileStatus read = readBytes(path, bytes);
                    return read && bytes != model.text ? FileStatus::failure("read " + bytes) : read;
                };
                break;
            case Restore: {
                expected = {records(seq.below(8) + 1, "B" + QByteArray::number(i) + "-"), std::nullopt};
                const QString from = seq.backups.filePath("ici.dat");
                putBytes(from, expected.text);
                step = [=] { return copyFile(from, path, Turn::Take); };
                break;
            }
            case Upgrade:
                expected.text = upgraded(model.text);
                step = [=] { return upgrade(path, QDir(folder).filePath("iciold.dat")); };
                break;
            case Start:
                step = [=] {
                    removeReplaceLeftovers(path);
                    return FileStatus();
                };
                break;
            case Backup:
                step = [=] { return copyFile(path, backup, Turn::Skip); };
                break;
            case BackupOntoItself:
                // Refused, saying why, whatever the file holds.
                step = [path, other = path == seq.names.aPath() ? seq.names.bPath() : seq.names.aPath()] {
                    const FileStatus copied = copyFile(path, other, Turn::Skip);
                    return copied.message().contains("non è una copia ma l'archivio stesso")
                               ? FileStatus()
                               : FileStatus::failure("a backup onto the archive itself: " + copied.message());
                };
                break;
            default:
                break;
            }
            if (model.refusal && kind != Restore)
                expected = model; // refused: nothing but a restore changes it

            // Steps of no program: the previous version's change killed, a mark set or taken off by hand.
            if (kind >= PreviousBuild) {
                if (kind == PreviousBuild && !before.mark && !model.refusal) {
                    QList<QByteArray> changed = linesOf(model.text);
                    if (seq.below(4) == 0)
                        changed.clear();
                    else if (!changed.isEmpty())
                        changed[seq.below(int(changed.size()))] =
                            seq.below(2) == 0 ? text + text : QByteArray();
                    changed.removeAll(QByteArray());
                    const std::vector<CutShort> kills = previousBuildKills(model.text, textOf(changed));
                    const CutShort &left = kills[size_t(seq.below(int(kills.size())))];
                    putRawFile(path, left.raw);
                    seq.model = {left.newText ? textOf(changed) : model.text, std::nullopt};
                } else if (kind == Refuse && !before.mark && !model.refusal) {
                    const QByteArray mark = seq.refusal();
                    ASSERT_EQ(::setxattr(QFile::encodeName(path).constData(), ChangeMarkName,
                                         mark.constData(), size_t(mark.size()), 0),
                              0);
                    seq.model.refusal = mark;
                } else if (kind == Unmark && model.refusal && before == RawFile{model.text, model.refusal}) {
                    ASSERT_EQ(::removexattr(QFile::encodeName(path).constData(), ChangeMarkName), 0);
                    seq.model.refusal.reset();
                }
                ASSERT_EQ(wholeOf(rawFile(path)), seq.model) << what;
                continue;
            }

            // Now and then little room, where no room can be kept ahead.
            const bool littleRoom = disk != Disk::Plain && disk != Disk::NoMarks;
            const qint64 room = littleRoom && seq.below(3) == 0 ? seq.below(3000) : -1;
            const Cut cut = seq.below(3) != 0 ? Cut::None : Cut(1 + seq.below(kind == Append ? 2 : 3));
            const int callsBefore = seq.below(24);
            const bool halfWrite = seq.below(2) == 0;
            const int error = seq.below(2) == 0 ? EIO : ENOSPC;
            Outcome outcome = Outcome::Either;
            if (cut != Cut::Kill) {
                if (cut == Cut::PowerCut)
                    scripted::logChangesOf(path);
                scripted::room = room;
                setFileCalls(scripted::on(disk));
                scripted::interruptAt(cut == Cut::Fail ? callsBefore : -1, error);
                const FileStatus status = step();
                scripted::interruptAt(-1);
                setFileCalls({});
                scripted::stopLogging();
                outcome = outcomeOf(status);
                // Uncut and with room: what a refused file allows, and everything else on a disk that keeps
                // marks, copying on write or not; where it keeps none, reads and appends.
                if (cut == Cut::None && room < 0) {
                    if (model.refusal && kind != Start && kind != BackupOntoItself) {
                        EXPECT_EQ(status.error(), kind == Restore ? FileError::None : FileError::MarkUnfit)
                            << what << ": " << status.message().toStdString();
                    } else if (disk != Disk::NoMarks || readsOnly(kind) || kind == Append) {
                        EXPECT_TRUE(status) << what << ": " << status.message().toStdString();
                    }
                }
            } else {
                const pid_t pid = ::fork();
                if (pid == 0) {
                    scripted::room = room;
                    setFileCalls(scripted::on(disk));
                    scripted::interruptAt(callsBefore, 0, halfWrite);
                    ::_exit(exitCodeOf(step()));
                }
                const int status = waitFor(pid);
                if (WIFEXITED(status))
                    outcome = WEXITSTATUS(status) == 0   ? Outcome::New
                              : WEXITSTATUS(status) == 1 ? Outcome::Old
                                                         : Outcome::Either;
            }
            if (readsOnly(kind))
                expected = model;
            // The file as it lies: a whole text, the model's or the step's.
            const auto wholeAsItEnded = [&](const RawFile &raw, Outcome ended) {
                const Whole now = wholeOf(raw);
                const bool isNew = now == expected, isOld = now == model;
                if (ended == Outcome::New)
                    EXPECT_TRUE(isNew) << what << ": " << shown(now) << " for " << shown(expected);
                else if (ended == Outcome::Old)
                    EXPECT_TRUE(isOld) << what << ": " << shown(now) << " for " << shown(model);
                else
                    EXPECT_TRUE(isNew || isOld) << what << ": " << shown(now);
                return now;
            };
            // A power cut anywhere in the step: every state the disk may keep, after any of the step's
            // changes; the next step meets one of them.
            if (cut == Cut::PowerCut) {
                const std::vector<scripted::Change> changes = scripted::loggedChanges();
                const size_t cutAt = size_t(seq.below(int(changes.size()) + 1));
                for (size_t k = 0; k <= changes.size(); ++k) {
                    const std::vector<RawFile> states =
                        scripted::powerCutStates(before, {changes.begin(), changes.begin() + qsizetype(k)});
                    for (const RawFile &state : states)
                        wholeAsItEnded(state, k == changes.size() ? outcome : Outcome::Either);
                    if (k == cutAt)
                        putRawFile(path, states[size_t(seq.below(int(states.size())))]);
                }
                outcome = cutAt == changes.size() ? outcome : Outcome::Either;
            }
            const Whole now = wholeAsItEnded(rawFile(seq.names.aPath()), outcome);
            seq.names.expectOneName(what);
            if (kind == Backup) {
                const QByteArray copied = fileBytes(backup);
                EXPECT_TRUE(copied == backupBefore || (copied == model.text && !model.refusal)) << what;
                if (outcome == Outcome::New) {
                    EXPECT_EQ(copied, model.text) << what;
                }
            }
            seq.model = now;
            if (HasFailure())
                return;
        }
        // At the end the program reads what the file vouches for.
        QByteArray last;
        if (!seq.model.refusal) {
            ASSERT_TRUE(readBytes(seq.names.bPath(), last));
            EXPECT_EQ(last, seq.model.text);
        }
    }
}

// Two processes at work at once, one through each name, on a disk whose reads are slow: each adds records
// of its own, overwrites and deletes some of them, and reads the file now and then. Every read finds
// whole records, each once, and at the end the file holds the first records and every one that each
// process kept, once.
TEST(CrashSequences, TwoProcessesAtOnceKeepEveryRecordOnce)
{
    constexpr int First = 2000; // enough for a read to take a while
    const QByteArray first = records(First);
    TwoNames names(first);
    pid_t pids[2];
    for (int who = 0; who < 2; ++who) {
        pids[who] = ::fork();
        if (pids[who] != 0)
            continue;
        const QString path = who == 0 ? names.aPath() : names.bPath();
        std::mt19937 random{unsigned(who)};
        // A slow disk: every read takes a while, so that the other process is at work meanwhile.
        FileCalls slow;
        slow.readAt = [](int fd, void *into, size_t size, off_t at) {
            ::usleep(500);
            return ::pread(fd, into, size, at);
        };
        setFileCalls(slow);
        QList<QByteArray> mine;
        for (int i = 0; i < 300; ++i) {
            const QByteArray record = QByteArray(who == 0 ? "A" : "B") + QByteArray::number(i) + ";" +
                                      QByteArray(int(random() % 200), 'x');
            const qsizetype pick = mine.isEmpty() ? -1 : qsizetype(random() % mine.size());
            FileStatus status;
            switch (random() % 6) {
            case 0:
                status = appendLine(path, QString::fromLatin1(record));
                mine << record;
                break;
            case 1:
            case 2:
                if (pick < 0)
                    break;
                status = rewriteLines(path, [&](const TextLines &lines, LinePlan &plan) {
                    for (qsizetype k = 0; k < lines.size(); ++k) {
                        if (lines.bytes(k) != mine[pick])
                            plan.keep(k);
                        else if (i % 2 == 0)
                            plan.add(QString::fromLatin1(record));
                    }
                    return FileStatus();
                });
                if (i % 2 == 0)
                    mine[pick] = record;
                else
                    mine.removeAt(pick);
                break;
            default: {
                QByteArray bytes;
                status = readBytes(path, bytes);
                QList<QByteArray> lines = linesOf(bytes);
                const qsizetype count = lines.size();
                std::sort(lines.begin(), lines.end());
                if (std::unique(lines.begin(), lines.end()) != lines.end() ||
                    textOf(linesOf(bytes)) != bytes || count < First)
                    ::_exit(3);
            }
            }
            if (!status)
                ::_exit(2);
        }
        putBytes(QFileInfo(path).absolutePath() + "/mine.txt", textOf(mine));
        ::_exit(0);
    }
    for (const pid_t pid : pids) {
        const int status = waitFor(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit " << WEXITSTATUS(status);
    }
    QList<QByteArray> expected =
        linesOf(first + fileBytes(names.a.filePath("mine.txt")) + fileBytes(names.b.filePath("mine.txt")));
    QList<QByteArray> held = linesOf(fileBytes(names.aPath()));
    std::sort(expected.begin(), expected.end());
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, expected);
    names.expectOneName("two at once");
}
