// Seeded random sequences over one archive with two names, each step now and then killed, failed at one
// file call or cut by a power cut; rows of such steps, each aimed at one way a writer can go wrong; and two
// processes at work on the two names at once.

#include <gtest/gtest.h>

#include "tests/platform/crash_sequence.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace crash;
using namespace platform;
using scripted::Disk;

namespace
{

// A row: steps aimed at one way a writer can go wrong, run on a fresh pair of names, runs times, vary
// changing what moves from one run to the next.
struct Row {
    const char *what;
    Disk disk;
    std::vector<Plan> plans;
    int runs = 1;
    void (*vary)(std::vector<Plan> &plans, int run) = nullptr;
};

void atEachCall(std::vector<Plan> &plans, int run)
{
    plans[0].calls = run;
}

} // namespace

// Seeded random sequences over one file with two names: changes (a deletion, an overwrite, a larger and a
// smaller text), appends, reads (some by one who may only read), restores, upgrades, starts, backups (into
// a folder of their own, and onto the archive's other name), the previous version's changes killed at a
// random call, hand-made marks that refuse the file, and the mark taken off by hand as the refusal says,
// from either name, on a plain disk, one that keeps no room ahead, one that keeps no marks and three that
// copy on write (one not saying so, one keeping no room ahead). One step in three is killed at a random
// file call, fails at one (EIO or ENOSPC), or is cut by a power cut anywhere (every state the disk may keep
// is checked); after every other step too, every state a power cut may leave holds what the step told.
// FISCORO_CRASH_SEED=<seed> replays a sequence; FISCORO_CRASH_SEQUENCES=<n> runs n of them.
TEST(CrashSequences, EveryNameHoldsAWholeTextWhateverCutsAStepShort)
{
    const char *given = std::getenv("FISCORO_CRASH_SEED");
    const char *count = std::getenv("FISCORO_CRASH_SEQUENCES");
    const unsigned first = given ? unsigned(std::strtoul(given, nullptr, 10)) : std::random_device()();
    const int sequences = given ? 1 : count ? std::atoi(count) : 6;
    constexpr int Steps = 250;
    for (int n = 0; n < sequences; ++n) {
        const unsigned seed = first + unsigned(n);
        SCOPED_TRACE("FISCORO_CRASH_SEED=" + std::to_string(seed));
        Sequence seq(seed, Disk(seed % 6), records(12));
        for (int i = 0; i < Steps && !HasFailure(); ++i)
            seq.step(i, seq.draw());
        if (HasFailure())
            return;
        // At the end the program reads what the file vouches for.
        QByteArray last;
        if (!seq.model.refusal) {
            ASSERT_TRUE(readBytes(seq.names.bPath(), last));
            EXPECT_EQ(last, seq.model.text);
        }
    }
}

// Rows of steps, each aimed at one way a writer can go wrong, checked as the sequences check theirs.
TEST(CrashSequences, RowsAimedAtEachWayAWriterCanGoWrong)
{
    const Row rows[] = {
        // An append is on the disk before it is told done.
        {"an append, then one cut by a power cut",
         Disk::Plain,
         {{.kind = Append}, {.kind = Append, .powerCut = true}}},
        // An append that fails is cut back, and that is on the disk.
        {"an append failing at any call", Disk::Plain, {{.kind = Append, .cut = Cut::Fail}}, 4, atEachCall},
        // A power cut may keep an append's longer length and lose the removal of a mark before it: the mark
        // then stands over a file that grew since, and goes.
        {"a change, then an append cut by a power cut",
         Disk::Plain,
         {{.kind = Delete}, {.kind = Append, .powerCut = true}}},
        // A mark of the previous version, which no checksum vouches for, goes for good before the turn that
        // put its change right appends.
        {"the previous version's change killed at any call, then an append cut by a power cut",
         Disk::Plain,
         {{.kind = PreviousBuild}, {.kind = Append, .powerCut = true}},
         24},
        // An append's sync puts on the disk a mark's removal that a killed undo left unsynced: a data sync
        // alone would keep the record under the growth mark that cuts it off again.
        {"a change killed at any call, its undo killed at any call, then an append",
         Disk::Plain,
         {{.kind = Delete, .cut = Cut::Kill}, {.kind = Start, .cut = Cut::Kill}, {.kind = Append}},
         9 * 7,
         [](std::vector<Plan> &plans, int run) {
             plans[0].calls = run / 7;
             plans[1].calls = run % 7;
         }},
        // A change puts on the disk the text its growth mark vouches for before it sets the mark.
        {"an append killed at any call, then a change cut by a power cut",
         Disk::Plain,
         {{.kind = Append, .cut = Cut::Kill}, {.kind = Delete, .powerCut = true}},
         5,
         atEachCall},
        // A change undone, or finished, syncs its cut before its mark goes.
        {"a change failing at any call, cut by a power cut",
         Disk::Plain,
         {{.kind = Delete, .cut = Cut::Fail, .error = ENOSPC, .powerCut = true}},
         24,
         atEachCall},
        {"a restore over a refused file failing at any call, cut by a power cut",
         Disk::Plain,
         {{.kind = Refuse}, {.kind = Restore, .cut = Cut::Fail, .powerCut = true}},
         24,
         [](std::vector<Plan> &plans, int run) { plans[1].calls = run; }},
        // Where the disk copies on write and keeps no room ahead, writing the front back over itself takes
        // room: the copy's room is checked again before its mark.
        {"a change with room for its text but not for its copy",
         Disk::CopyOnWriteNoRoomAhead,
         {{.kind = Delete}},
         75,
         [](std::vector<Plan> &plans, int run) { plans[0].room = 40 * run; }},
        // One who may only read reads from memory what a mark vouches for, its checksum checked.
        {"one who may only read, over a mark of this version whose checksum is another text's",
         Disk::Plain,
         {{.kind = Refuse}, {.kind = Read, .readOnly = true}},
         2,
         [](std::vector<Plan> &plans, int run) { plans[0].refusal = 5 + run; }},
        // The previous version's growth mark, where no text of its could end.
        {"the previous version's growth mark inside a line",
         Disk::Plain,
         {{.kind = Refuse, .refusal = 4}, {.kind = Start}, {.kind = Read}, {.kind = Delete}}},
    };
    for (const Row &row : rows) {
        std::vector<Plan> plans = row.plans;
        for (int run = 0; run < row.runs && !HasFailure(); ++run) {
            SCOPED_TRACE(std::string(row.what) + ", run " + std::to_string(run));
            if (row.vary)
                row.vary(plans, run);
            Sequence seq(unsigned(run), row.disk, records(12));
            for (size_t i = 0; i < plans.size() && !HasFailure(); ++i)
                seq.step(int(i), plans[i]);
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
