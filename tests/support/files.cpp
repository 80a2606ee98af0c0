/*
 * Gives the file tests their tools: whole-file reads and writes, raw access to a file's bytes with
 * its change mark (a user extended attribute), and a folder that keeps such attributes.
 * previousBuildKills replays the previous version's change protocol call by call and lists each
 * state a kill leaves. leaveEarlierCopyCutShort puts one of those states on a file.
 * killChangeBeforeTheCut forks a child that runs platform::replaceFile with its truncate call
 * swapped for a self-kill.
 */
#include "tests/support/files.h"

#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        ADD_FAILURE() << "cannot write " << qPrintable(path);
}

RawFile rawFile(const QString &path)
{
    RawFile raw{fileBytes(path), std::nullopt};
    QByteArray mark(65536, '\0');
    // getxattr gives the attribute's length, or a negative value when it is absent or unreadable;
    // only the first got bytes are kept, and an empty mark (got 0) still counts as a mark, unlike
    // none.
    const ssize_t got = ::getxattr(QFile::encodeName(path).constData(), ChangeMarkName, mark.data(), 65536);
    if (got >= 0)
        raw.mark = mark.left(got);
    return raw;
}

void PrintTo(const RawFile &raw, std::ostream *out)
{
    *out << raw.bytes.size() << " bytes «" << raw.bytes.left(200).toStdString()
         << (raw.bytes.size() > 200 ? "…" : "") << "», "
         << (raw.mark ? "mark «" + raw.mark->toStdString() + "»" : std::string("no mark"));
}

void putRawFile(const QString &path, const RawFile &raw)
{
    // Written through a descriptor on the existing file, not by replacing it, so hard links see
    // the new bytes; ftruncate after pwrite drops the tail of a longer old text.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    ASSERT_GE(fd, 0) << qPrintable(path);
    EXPECT_EQ(::pwrite(fd, raw.bytes.constData(), size_t(raw.bytes.size()), 0), raw.bytes.size());
    EXPECT_EQ(::ftruncate(fd, raw.bytes.size()), 0);
    if (raw.mark) {
        EXPECT_EQ(::fsetxattr(fd, ChangeMarkName, raw.mark->constData(), size_t(raw.mark->size()), 0), 0);
    } else if (::fremovexattr(fd, ChangeMarkName) != 0) {
        // A file without the mark makes the removal fail with ENODATA, which is what no mark means
        // here; any other errno fails the test.
        EXPECT_EQ(errno, ENODATA);
    }
    ::close(fd);
}

QString markedFolderTemplate()
{
    // Probed once per process: each folder in turn gets a temporary file with a user attribute set
    // on it, and the probe file goes when it leaves scope.
    static const QString chosen = [] {
        for (const QString &folder : {QStringLiteral("/dev/shm"), QDir::tempPath(), QDir::currentPath()}) {
            QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("fiscoro-prova-XXXXXX")));
            if (probe.open() && ::fsetxattr(probe.handle(), "user.fiscoro.prova", "1", 1, 0) == 0)
                return QDir(folder).filePath(QStringLiteral("fiscoro-XXXXXX"));
        }
        ADD_FAILURE() << "no folder keeps user extended attributes";
        return QDir(QDir::tempPath()).filePath(QStringLiteral("fiscoro-XXXXXX"));
    }();
    return chosen;
}

std::vector<CutShort> previousBuildKills(const QByteArray &old, const QByteArray &newText)
{
    // Worked example: old "abc" (L 3) and new "hello" (N 5) give P 5; the zeros make "abc" plus
    // two zero bytes, the new text at 5 makes ten bytes, the copy gives "hellohello", the cut
    // leaves "hello".
    const qsizetype L = old.size(), N = newText.size(), P = std::max(L, N);
    enum Kind { Mark, Unmark, Write, Cut, Other };
    struct Call {
        Kind kind;
        qsizetype at;
        QByteArray bytes; // Mark: its text; Write: what is written
    };
    // A call with nothing to write (no growth when P equals L, or an empty new text) becomes
    // Other, so it adds no half-written state.
    const Call calls[] = {
        {Mark, 0, "crescita " + QByteArray::number(L)},
        {Other, 0, "fsync"},
        {P > L ? Write : Other, L, QByteArray(P - L, '\0')}, // the zeros
        {N > 0 ? Write : Other, P, newText},
        {Other, 0, "fallocate, fdatasync"},
        {Mark, 0, "copia " + QByteArray::number(P) + ' ' + QByteArray::number(N)},
        {Other, 0, "fsync"},
        {N > 0 ? Write : Other, 0, newText}, // the copy to the front
        {Cut, N, {}},
        {Other, 0, "fdatasync"},
        {Unmark, 0, {}},
    };
    std::vector<CutShort> states;
    CutShort state{{old, std::nullopt}, false};
    const auto write = [](QByteArray &bytes, qsizetype at, const QByteArray &what) {
        if (bytes.size() < at + what.size())
            bytes.resize(at + what.size(), '\0');
        bytes.replace(at, what.size(), what);
    };
    for (const Call &call : calls) {
        // Recorded before the call runs: a kill at a call leaves what the earlier calls made.
        states.push_back(state); // killed at this call
        switch (call.kind) {
        case Mark:
            state.raw.mark = call.bytes;
            // Once a copia mark is set the new text counts as whole; the crescita mark does not
            // set it.
            state.newText = state.newText || call.bytes.startsWith("copia");
            break;
        case Unmark:
            state.raw.mark.reset();
            break;
        case Write: {
            CutShort half = state;
            // A write killed halfway has written half its bytes, rounded down, but at least one:
            // five bytes give two.
            write(half.raw.bytes, call.at, call.bytes.left(std::max<qsizetype>(call.bytes.size() / 2, 1)));
            states.push_back(half);
            write(state.raw.bytes, call.at, call.bytes);
            break;
        }
        case Cut:
            state.raw.bytes.truncate(call.at);
            break;
        case Other:
            break;
        }
    }
    states.push_back(state);
    return states;
}

int waitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            ADD_FAILURE() << "cannot wait for process " << pid << ": " << std::strerror(errno);
            return -1;
        }
    }
    return status;
}

void leaveEarlierCopyCutShort(const QString &path, const QByteArray &newText)
{
    // Killed at its cut: the new text copied to the front, the file still P + N bytes long.
    const QByteArray old = fileBytes(path);
    // longest is P + N; of the states that match, the last wins: the one recorded at the Cut,
    // after the copy to the front.
    const qsizetype longest = std::max(old.size(), newText.size()) + newText.size();
    std::optional<RawFile> atTheCut;
    for (const CutShort &state : previousBuildKills(old, newText)) {
        if (state.newText && state.raw.mark && state.raw.bytes.size() == longest)
            atTheCut = state.raw;
    }
    ASSERT_TRUE(atTheCut && atTheCut->bytes.startsWith(newText));
    putRawFile(path, *atTheCut);
}

namespace
{

// Takes the place of truncate with its parameters; abort is reached only if the process outlives
// its own SIGKILL.
int killedAtTheCut(int, off_t)
{
    ::kill(::getpid(), SIGKILL);
    std::abort();
}

} // namespace

void killChangeBeforeTheCut(const QString &path, const QByteArray &newText)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        platform::FileCalls calls;
        calls.truncate = killedAtTheCut;
        platform::setFileCalls(calls);
        [[maybe_unused]] const platform::FileStatus never = platform::replaceFile(path, newText);
        ::_exit(0);
    }
    EXPECT_TRUE(WIFSIGNALED(waitFor(pid))) << "the change was not cut short";
    // With a null buffer and size 0 getxattr returns the mark's length, so a value above 0 means a
    // non-empty mark stayed on the file.
    EXPECT_GT(::getxattr(QFile::encodeName(path).constData(), ChangeMarkName, nullptr, 0), 0);
}
