#include <gtest/gtest.h>

#include "platform/textfile.h"
#include "platform/textlines.h"
#include "tests/support/files.h"
#include "tests/support/memory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <string_view>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace
{

// Runs the action in a child whose files may not grow beyond the limit, as on a full disk; the
// child exits 0 when the action reported its failure.
int underFileSizeLimit(rlim_t limit, const std::function<FileStatus()> &action)
{
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN); // the write must fail with an error, not kill the process
        rlimit rl{limit, limit};
        setrlimit(RLIMIT_FSIZE, &rl);
        _exit(action() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(Windows1252, CharactersAndTheirBytes)
{
    const struct {
        const char16_t *text;
        QByteArray bytes;
    } cases[] = {
        {u"è", "\xE8"}, {u"à", "\xE0"},      {u"€", "\x80"}, {u"'", "'"},          {u"\u2019", "\x92"},
        {u"Ÿ", "\x9F"}, {u"\u0081", "\x81"}, {u"ā", "?"},    {u"\U0001F600", "?"}, {u"a\u0100b", "a?b"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(toWindows1252(text), c.bytes) << text.toStdString();
        if (!c.bytes.contains('?')) {
            EXPECT_EQ(fromWindows1252(c.bytes), text) << text.toStdString();
        }
    }
}

TEST(Windows1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
}

TEST(TextFile, WritesAndReadsBackByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ici.dat");
    const QStringList lines = {"Perché l'ICI è già;1.234,56 €", "", "ROSSI MARIO;Via dell'Olmo, 3"};
    ASSERT_TRUE(writeLines(path, lines));
    EXPECT_EQ(fileBytes(path), QByteArray("Perch\xE9 l'ICI \xE8 gi\xE0;1.234,56 \x80\r\n"
                                          "\r\n"
                                          "ROSSI MARIO;Via dell'Olmo, 3\r\n"));
    QStringList back;
    ASSERT_TRUE(readLines(path, back));
    EXPECT_EQ(back, lines);

    ASSERT_TRUE(appendLine(path, "àè"));
    ASSERT_TRUE(readLines(path, back));
    EXPECT_EQ(back, lines + QStringList{"àè"});
}

TEST(TextFile, AppendCreatesAMissingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("icibol.dat");
    ASSERT_TRUE(appendLines(path, {"a;b", "c"}));
    EXPECT_EQ(fileBytes(path), QByteArray("a;b\r\nc\r\n"));
}

TEST(TextFile, FailuresAreReportedWithThePath)
{
    QTemporaryDir dir;
    QStringList lines{"kept"};
    const FileStatus missing = readLines(dir.filePath("none.dat"), lines);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error(), FileError::NotFound);
    EXPECT_EQ(missing.message(), dir.filePath("none.dat") + ": file o cartella inesistente");
    EXPECT_EQ(lines, QStringList{"kept"});

    const QString inMissingFolder = dir.filePath("no/such/folder/ici.dat");
    EXPECT_FALSE(writeLines(inMissingFolder, {"x"}));
    EXPECT_FALSE(appendLine(inMissingFolder, "x"));
    EXPECT_FALSE(writeLines(dir.path(), {"x"})); // a folder is not a file
}

TEST(TextFile, FailedReplaceKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ici.dat");
    const QByteArray old = "ROSSI;Via Roma;Milano\r\n";
    putBytes(path, old);

    const QStringList big(500, QString(40, u'x'));
    EXPECT_EQ(underFileSizeLimit(1000, [&] { return writeLines(path, big); }), 0);
    EXPECT_EQ(fileBytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ici.dat"}); // no temporary left over

    // Without the limit the same replace goes through.
    ASSERT_TRUE(writeLines(path, big));
    EXPECT_EQ(fileBytes(path).size(), 500 * 42);
}

TEST(TextFile, FailedAppendLeavesNoPartialRecord)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("icicat.dat");
    const QByteArray old = "BIANCHI;1\r\n";
    putBytes(path, old);

    EXPECT_EQ(underFileSizeLimit(100, [&] { return appendLine(path, QString(300, u'y')); }), 0);
    EXPECT_EQ(fileBytes(path), old);
}

TEST(TextFile, AppendEndsAnUnterminatedLastLineFirst)
{
    // A file edited by hand or cut short by a crash: the new record must not be glued onto its last line.
    const struct {
        QByteArray before, after;
    } cases[] = {
        {"A;0,00;0", "A;0,00;0\r\nNUOVO;9\r\n"}, {"A;0\r\nB;0", "A;0\r\nB;0\r\nNUOVO;9\r\n"},
        {"A;0\r", "A;0\r\nNUOVO;9\r\n"}, // a lone CR gets its LF
        {"A;0\n", "A;0\nNUOVO;9\r\n"},   // a lone LF already ends the line
        {"A;0\r\n", "A;0\r\nNUOVO;9\r\n"},       {"", "NUOVO;9\r\n"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("ici.dat");
    for (const auto &c : cases) {
        putBytes(path, c.before);
        ASSERT_TRUE(appendLine(path, "NUOVO;9"));
        EXPECT_EQ(fileBytes(path), c.after) << c.before.toHex().constData();
    }
}

TEST(TextFile, FailureMessagesNameTheCauseInItalian)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ici.dat");
    putBytes(path, "A;0\r\n");
    // A write cut short by the size limit, as on a full disk: part of the bytes go, then the write fails.
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit rl{100, 100};
        setrlimit(RLIMIT_FSIZE, &rl);
        const FileStatus status = appendLine(path, QString(300, u'y'));
        QFile out(dir.filePath("message"));
        if (!out.open(QIODevice::WriteOnly))
            _exit(2);
        out.write(status.message().toUtf8());
        out.close();
        _exit(status ? 1 : 0);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    ASSERT_TRUE(WIFEXITED(wstatus));
    EXPECT_EQ(WEXITSTATUS(wstatus), 0);
    EXPECT_EQ(QString::fromUtf8(fileBytes(dir.filePath("message"))),
              QDir::toNativeSeparators(path) + ": il file supera la dimensione massima consentita");
    EXPECT_EQ(fileBytes(path), "A;0\r\n");
}

namespace
{

// A disk that fills up during a write: the first call takes half of what it is given, the next fails.
int s_writeCalls = 0;
ssize_t halfThenFull(int fd, const void *data, size_t size)
{
    if (s_writeCalls++ == 0)
        return ::write(fd, data, size / 2);
    errno = ENOSPC;
    return -1;
}

class FullDisk
{
public:
    FullDisk()
    {
        s_writeCalls = 0;
        setWriteCall(halfThenFull);
    }
    ~FullDisk() { setWriteCall(nullptr); }
};

// Another program's turn on a file: the same advisory lock, on a file description of its own.
class HeldLock
{
public:
    explicit HeldLock(const QString &path) : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY))
    {
        EXPECT_EQ(::flock(m_fd, LOCK_EX), 0);
    }
    ~HeldLock() { release(); }
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

} // namespace

TEST(TextFile, PartialWriteOnAFullDiskIsUndoneAndNamedInItalian)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ici.dat");
    const QByteArray old = "A;0\r\n";
    putBytes(path, old);
    const QString full = path + ": spazio insufficiente sul disco";
    {
        FullDisk disk;
        const FileStatus appended = appendLine(path, QString(300, u'y'));
        EXPECT_EQ(appended.error(), FileError::DiskFull);
        EXPECT_EQ(appended.message(), full);
    }
    EXPECT_EQ(fileBytes(path), old);
    {
        FullDisk disk;
        const FileStatus replaced = writeLines(path, {QString(300, u'z')});
        EXPECT_EQ(replaced.message(), full);
    }
    EXPECT_EQ(fileBytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ici.dat"});
}

TEST(TextFile, CommonCausesInItalian)
{
    const struct {
        int errorNumber;
        FileError error;
        const char *cause;
    } cases[] = {
        {ENOSPC, FileError::DiskFull, "spazio insufficiente sul disco"},
        {EDQUOT, FileError::DiskFull, "spazio insufficiente sul disco"},
        {EACCES, FileError::NoPermission, "accesso negato"},
        {EPERM, FileError::NoPermission, "accesso negato"},
        {EROFS, FileError::ReadOnlyDisk, "il disco è di sola lettura"},
        {ETXTBSY, FileError::InUse, "il file è in uso da un altro programma"},
        {ENOENT, FileError::NotFound, "file o cartella inesistente"},
        {EIO, FileError::Other, "errore di lettura o scrittura sul disco"},
        {EXDEV, FileError::Other, "errore di sistema n. 18"},
    };
    for (const auto &c : cases) {
        const FileStatus status = FileStatus::fromErrno("/opt/fiscoro/ici.dat", c.errorNumber);
        EXPECT_FALSE(status);
        EXPECT_EQ(status.error(), c.error) << c.errorNumber;
        EXPECT_EQ(status.message(), "/opt/fiscoro/ici.dat: " + QString::fromUtf8(c.cause));
    }
    EXPECT_TRUE(FileStatus());
    EXPECT_EQ(FileStatus().message(), "");
}

TEST(TextFile, AppendsAndRewritesTakeTurns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ici.dat");
    putBytes(path, "A\r\n");

    // A turn that ends soon is waited for; the rewrite then reads what that turn left.
    HeldLock other(path);
    std::thread replaceThenLetGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ASSERT_TRUE(replaceFile(path, "A\r\nB\r\n")); // a new file under the name, as a rewrite leaves it
        other.release();
    });
    const FileStatus rewritten = rewriteLines(path, [](const TextLines &lines, LinePlan &plan) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            plan.keep(i);
        plan.add(u"C");
        return FileStatus();
    });
    replaceThenLetGo.join();
    EXPECT_TRUE(rewritten) << rewritten.message().toStdString();
    EXPECT_EQ(fileBytes(path), "A\r\nB\r\nC\r\n");

    // One that does not end is reported as the file being in use, and nothing is written.
    HeldLock stuck(path);
    const FileStatus appended = appendLine(path, "D");
    EXPECT_EQ(appended.error(), FileError::InUse);
    EXPECT_EQ(appended.message(), path + ": il file è in uso da un altro programma");
    EXPECT_EQ(fileBytes(path), "A\r\nB\r\nC\r\n");
}

TEST(TextFile, ARewriteThatLeavesNothingCanRemoveTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("icibol.dat");
    const auto removeAll = [](const TextLines &, LinePlan &) { return FileStatus(); };

    // Kept by default, removed on request; a missing file is not created for nothing.
    putBytes(path, "A\r\n");
    ASSERT_TRUE(rewriteLines(path, removeAll));
    EXPECT_EQ(fileBytes(path), "");
    ASSERT_TRUE(rewriteLines(path, removeAll, WhenEmpty::Remove));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(rewriteLines(path, removeAll, WhenEmpty::Remove));
    EXPECT_FALSE(QFile::exists(path));

    // Under a link, as when two program folders share an archive, the link stays and the file it
    // leads to is left empty: both copies go on sharing it.
    QTemporaryDir shared;
    putBytes(shared.filePath("icicat.dat"), "A\r\n");
    const QString linked = dir.filePath("icicat.dat");
    ASSERT_TRUE(QFile::link(shared.filePath("icicat.dat"), linked));
    ASSERT_TRUE(rewriteLines(linked, removeAll, WhenEmpty::Remove));
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(fileBytes(shared.filePath("icicat.dat")), "");
    ASSERT_TRUE(appendLine(linked, "B"));
    EXPECT_EQ(fileBytes(shared.filePath("icicat.dat")), "B\r\n");

    // An append that waits for the removal's turn writes its line into a new file.
    putBytes(path, "A\r\n");
    std::thread append;
    ASSERT_TRUE(rewriteLines(
        path,
        [&](const TextLines &, LinePlan &) {
            append = std::thread([&] { EXPECT_TRUE(appendLine(path, "B")); });
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            return FileStatus();
        },
        WhenEmpty::Remove));
    append.join();
    EXPECT_EQ(fileBytes(path), "B\r\n");
}

TEST(TextFile, NamesThatStandForNoFileAreRefusedWithoutWaiting)
{
    // A pipe would hold an open until someone writes into it; a device or a folder holds no archive.
    QTemporaryDir dir;
    const QString notAFile = QString::fromUtf8(": non è un file di dati ma una pipe o un dispositivo");
    const struct {
        const char *name;
        std::function<bool(const QString &)> make;
        QString cause;
    } cases[] = {
        {"ici.dat", [](const QString &p) { return mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         notAFile},
        {"icicat.dat", [](const QString &p) { return QFile::link("/dev/null", p); }, notAFile},
        {"icibol.dat", [](const QString &p) { return QDir().mkdir(p); },
         QString::fromUtf8(": è una cartella, non un file")},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(c.make(path)) << c.name;
        EXPECT_FALSE(canReadFile(path)) << c.name;
        QStringList lines{"kept"};
        const FileStatus read = readLines(path, lines, WhenMissing::ReadsEmpty);
        EXPECT_EQ(read.message(), path + c.cause) << c.name;
        EXPECT_EQ(lines, QStringList{"kept"}) << c.name;
        EXPECT_EQ(appendLine(path, "A;1").message(), path + c.cause) << c.name;
        EXPECT_EQ(rewriteLines(path, [](const TextLines &, LinePlan &) { return FileStatus(); }).message(),
                  path + c.cause)
            << c.name;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 3);

    // Only a name with nothing under it reads as an empty archive, when the reader asks for that.
    QStringList lines{"kept"};
    EXPECT_TRUE(readLines(dir.filePath("icif24.dat"), lines, WhenMissing::ReadsEmpty));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(readLines(dir.filePath("icif24.dat"), lines).error(), FileError::NotFound);
}

namespace
{
// The program killed once a replace has written its new file, before the rename.
ssize_t writeThenDie(int fd, const void *data, size_t size)
{
    const ssize_t written = ::write(fd, data, size);
    ::kill(::getpid(), SIGKILL);
    return written;
}
} // namespace

// Replaces killed once they have written their new file: beside an archive, and beside the file an
// archive's link leads to. The start-up's clean-up of that archive removes those two and nothing else:
// not the leftovers of other files, not names that only look alike, nothing but plain files.
TEST(TextFile, LeftoversOfAKilledReplaceAreRemovedAndNothingElse)
{
    QTemporaryDir dir, elsewhere;
    const auto killedReplace = [](const QString &path) {
        const pid_t pid = fork();
        if (pid == 0) {
            setWriteCall(writeThenDie);
            [[maybe_unused]] const FileStatus never = writeLines(path, {"B;2"});
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    };
    const QString archive = dir.filePath("ici.dat");
    putBytes(archive, "A;1\r\n");
    killedReplace(archive);
    const QStringList left = QDir(dir.path()).entryList({"ici.dat?*"}, QDir::Files);
    ASSERT_EQ(left.size(), 1) << "the killed replace's new file";
    EXPECT_EQ(fileBytes(dir.filePath(left[0])), "B;2\r\n");
    const QString linked = dir.filePath("icicat.dat");
    putBytes(elsewhere.filePath("icicat.dat"), "C;3\r\n");
    ASSERT_TRUE(QFile::link(elsewhere.filePath("icicat.dat"), linked));
    killedReplace(linked);
    ASSERT_EQ(QDir(elsewhere.path()).entryList({"icicat.dat?*"}, QDir::Files).size(), 1);

    const struct {
        const char *name;
        bool removed;
    } names[] = {
        {"ici.dat.fiscoro-Zz9Zz9", true}, // another killed replace of ici.dat
        {"ici.dat.fiscoro-copia",
         false}, // an earlier version's copy over a shared file: only its mark takes it
        {"Lettera.fiscoro-2026ab", false}, // the user's own files
        {"foto.JPG.fiscoro-vacanz", false},
        {"icibol.dat.fiscoro-aB3dE6", false}, // another archive's: its own clean-up takes it
        {"ICI.DAT.fiscoro-abc123", false},    // names near the replace's own
        {"xici.dat.fiscoro-abc123", false},
        {"ici.dat.fiscoro-abc", false},
        {"ici.dat.fiscoro-abcdefg", false},
        {"ici.dat.fiscoro-ab_cd.", false},
        {"ici.dat.backup", false},
    };
    for (const auto &n : names)
        putBytes(dir.filePath(n.name), "theirs");
    // Things of the replace's own name that are no plain file stay too.
    putBytes(elsewhere.filePath("target"), "theirs");
    ASSERT_TRUE(QFile::link(elsewhere.filePath("target"), dir.filePath("ici.dat.fiscoro-Link12")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("ici.dat.fiscoro-Folder"));

    removeReplaceLeftovers(archive);
    removeReplaceLeftovers(linked);
    QStringList expected{"ici.dat", "icicat.dat", "ici.dat.fiscoro-Link12", "ici.dat.fiscoro-Folder"};
    for (const auto &n : names) {
        if (!n.removed)
            expected << n.name;
    }
    expected.sort();
    QStringList now = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    now.sort();
    EXPECT_EQ(now, expected);
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList({"icicat.dat", "target"}));
    EXPECT_EQ(fileBytes(archive), "A;1\r\n");
    EXPECT_EQ(fileBytes(linked), "C;3\r\n");
    EXPECT_EQ(fileBytes(elsewhere.filePath("target")), "theirs");
}

namespace
{

// A rewrite held in its first write to its new file, until let go.
std::atomic<int> s_heldWrites{0};
std::atomic<bool> s_letGo{false};
ssize_t holdFirstWrite(int fd, const void *data, size_t size)
{
    if (s_heldWrites++ == 0) {
        while (!s_letGo)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ::write(fd, data, size);
}

} // namespace

// A damaged line of 256 MB between two records (a hole in the file, as a crash leaves zeros): a rewrite
// that moves and adds records copies it whole, byte for byte, without ever holding it, and so does a
// copy of the file. Measured in a child, whose peak starts again from what it holds.
TEST(TextFile, ARewriteCopiesAHugeLineWithoutHoldingIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ici.dat");
    constexpr qint64 Huge = qint64(256) << 20;
    putBytes(path, "A;1\r\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(5 + Huge)); // zeros, kept as a hole
        f.seek(5 + Huge);
        f.write("\r\nC;3\r\n");
    }
    const MemoryGrowth growth = memoryGrowthInChild([&] {
        const FileStatus status = rewriteLines(path, [](const TextLines &lines, LinePlan &plan) {
            if (lines.size() != 3 || lines.bytes(1).size() != LongestLine)
                return FileStatus::failure(QStringLiteral("read wrong"));
            plan.keep(2);
            plan.keep(1);
            plan.add(u"B;2");
            return FileStatus();
        });
        // A restore copies the archive back whole, in pieces too.
        return status && copyFile(path, dir.filePath("copia.dat"), Turn::Take);
    });
    ASSERT_GE(growth.peak, 0) << "the rewrite or the copy failed";
    EXPECT_LT(growth.peak, qint64(64) << 20) << "the line was held";

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_EQ(f.size(), 5 + Huge + 2 + 5);
    EXPECT_EQ(f.read(5), "C;3\r\n");
    // Zeros all along, checked in pieces.
    for (qint64 at = 5; at < 5 + Huge; at += qint64(1) << 20) {
        f.seek(at);
        const QByteArray piece = f.read(std::min<qint64>(qint64(1) << 20, 5 + Huge - at));
        ASSERT_EQ(piece.count('\0'), piece.size()) << at;
    }
    f.seek(5 + Huge);
    EXPECT_EQ(f.readAll(), "\r\nB;2\r\n");
    QFile copy(dir.filePath("copia.dat"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.size(), f.size());
    copy.seek(5 + Huge);
    EXPECT_EQ(copy.readAll(), "\r\nB;2\r\n");

    // A file that ends in zeros, all of them left as a hole, keeps its length.
    const QString zeros = dir.filePath("zeri.dat");
    {
        QFile z(zeros);
        ASSERT_TRUE(z.open(QIODevice::WriteOnly));
        ASSERT_TRUE(z.resize(qint64(2) << 20));
    }
    ASSERT_TRUE(copyFile(zeros, dir.filePath("copia-zeri.dat"), Turn::Skip));
    EXPECT_EQ(fileBytes(dir.filePath("copia-zeri.dat")), QByteArray(2 << 20, '\0'));
}

// Another copy of the program, sharing the archive, starts while a rewrite of it is writing its new
// file: its clean-up leaves that file alone, and the rewrite ends as it should. A leftover that no
// one holds goes.
TEST(TextFile, TheCleanUpLeavesARewriteAtWorkAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ici.dat");
    putBytes(path, "A;1\r\nB;2\r\n");
    putBytes(dir.filePath("ici.dat.fiscoro-Zz9Zz9"), "killed");
    s_heldWrites = 0;
    s_letGo = false;
    setWriteCall(holdFirstWrite);
    FileStatus rewritten = FileStatus::failure(QStringLiteral("not run"));
    std::thread rewrite([&] {
        rewritten = rewriteLines(path, [](const TextLines &, LinePlan &plan) {
            plan.keep(1);
            return FileStatus();
        });
    });
    while (s_heldWrites == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const QStringList atWork = QDir(dir.path()).entryList({"ici.dat.fiscoro-*"}, QDir::Files);
    ASSERT_EQ(atWork.size(), 2);
    removeReplaceLeftovers(path);
    const QStringList left = QDir(dir.path()).entryList({"ici.dat.fiscoro-*"}, QDir::Files);
    s_letGo = true;
    rewrite.join();
    setWriteCall(nullptr);
    ASSERT_EQ(left.size(), 1);
    EXPECT_NE(left[0], "ici.dat.fiscoro-Zz9Zz9");
    EXPECT_TRUE(rewritten) << rewritten.message().toStdString();
    EXPECT_EQ(fileBytes(path), "B;2\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ici.dat"});
}
