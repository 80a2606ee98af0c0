#include <gtest/gtest.h>

#include "platform/textfile.h"
#include "tests/support/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace
{

// The program killed at one write: the one numbered s_killAt, once it has put down all of its bytes, or
// only the first half of them.
int s_writes = 0;
int s_killAt = 0;
bool s_half = false;
ssize_t killAtWrite(int fd, const void *data, size_t size)
{
    if (++s_writes == s_killAt) {
        [[maybe_unused]] const ssize_t put = ::write(fd, data, s_half ? size / 2 : size);
        ::kill(::getpid(), SIGKILL);
    }
    return ::write(fd, data, size);
}

struct stat statOf(const QString &path)
{
    struct stat st {
    };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << qPrintable(path);
    return st;
}

} // namespace

// Two program folders share ici.dat by a hard link. A rewrite made through one name is killed at points
// inside it: while its new file is written, halfway through copying it over the shared file, and once
// the copy is written but not yet marked done. Whatever comes next, the start of the program in either
// folder or an append through the other name, finds the old text or the new one whole, under both
// names, which stay one file; nothing of the rewrite is left in either folder.
TEST(Rewrite, AFileSharedByAHardLinkStaysOneWheneverTheRewriteIsKilled)
{
    const QByteArray old = "A;1\r\nB;2\r\nC;3\r\n", changed = "B;2\r\nC;3\r\nD;4\r\n";
    const struct {
        const char *point;
        int killAt; // the new file's one write is the first, the copy's the second
        bool half;
        const char *next; // "start A", "start B" or "append B"
        QByteArray expected;
    } cases[] = {
        {"while the new file is written", 1, true, "start B", old},
        {"halfway through the copy", 2, true, "start B", changed},
        {"halfway through the copy", 2, true, "append B", changed + "E;5\r\n"},
        {"once the copy is written", 2, false, "start A", changed},
    };
    for (const auto &c : cases) {
        const std::string what = std::string(c.point) + ", then " + c.next;
        QTemporaryDir a, b;
        const QString inA = a.filePath("ici.dat"), inB = b.filePath("ici.dat");
        putBytes(inA, old);
        ASSERT_EQ(::link(QFile::encodeName(inA).constData(), QFile::encodeName(inB).constData()), 0);

        const pid_t pid = fork();
        if (pid == 0) {
            s_killAt = c.killAt;
            s_half = c.half;
            setWriteCall(killAtWrite);
            [[maybe_unused]] const FileStatus never =
                rewriteLines(inA, [](const TextLines &lines, LinePlan &plan) {
                    for (qsizetype i = 1; i < lines.size(); ++i)
                        plan.keep(i);
                    plan.add(u"D;4");
                    return FileStatus();
                });
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << what;
        if (c.killAt == 2 && c.half) {
            EXPECT_NE(fileBytes(inB), old) << what;
            EXPECT_NE(fileBytes(inB), changed) << what << ": the copy was cut short";
        }

        const std::string next = c.next;
        if (next == "append B") {
            ASSERT_TRUE(appendLine(inB, "E;5")) << what;
        }
        removeReplaceLeftovers(next == "start A" ? inA : inB);
        removeReplaceLeftovers(inA);
        removeReplaceLeftovers(inB);

        EXPECT_EQ(fileBytes(inA), c.expected) << what;
        EXPECT_EQ(fileBytes(inB), c.expected) << what;
        const struct stat sa = statOf(inA), sb = statOf(inB);
        EXPECT_EQ(sa.st_ino, sb.st_ino) << what;
        EXPECT_EQ(sa.st_nlink, 2u) << what;
        for (const QTemporaryDir *dir : {&a, &b}) {
            EXPECT_EQ(QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{"ici.dat"})
                << what;
        }
    }
}
