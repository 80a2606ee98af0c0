#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// A program folder of the test's own holding the built program, so that the lock beside the archives
// is not the one of the build folder, which other tests and a developer's running copy share.
class ProgramFolder
{
public:
    ProgramFolder()
    {
        const QString built = QCoreApplication::applicationDirPath() + "/../fiscoro";
        m_program = m_dir.filePath("fiscoro");
        // A hard link costs nothing; across file systems, a copy.
        if (::link(QFile::encodeName(built).constData(), QFile::encodeName(m_program).constData()) != 0)
            QFile::copy(built, m_program);
    }
    QString program() const { return m_program; }
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_program;
};

// A system temporary folder of the test's own, closed to others as the real one would be for the
// program's private folder under it.
class SystemTemp
{
public:
    SystemTemp()
    {
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path() const { return m_dir.path(); }
    // The program's private folder under it.
    QString privateFolder() const { return m_dir.filePath(QStringLiteral("fiscoro-%1").arg(geteuid())); }

private:
    QTemporaryDir m_dir;
};

// Runs the built program on the offscreen platform with the given program and temporary folders.
class ProgramRun
{
public:
    ProgramRun(const ProgramFolder &folder, const SystemTemp &temp)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_RUNTIME_DIR", temp.path());
        environment.insert("TMPDIR", temp.path());
        m_process.setProcessEnvironment(environment);
        m_process.setProgram(folder.program());
        m_process.start();
    }
    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool started() { return m_process.waitForStarted(5000); }
    // Ended by itself, silently and with status 0, within the time.
    bool endsQuietly(int milliseconds)
    {
        return m_process.waitForFinished(milliseconds) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0 && m_process.readAllStandardOutput().isEmpty();
    }
    bool stillRunningAfter(int milliseconds) { return !m_process.waitForFinished(milliseconds); }
    void killHard()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

bool waitFor(const std::function<bool()> &condition, int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 50) {
        if (condition())
            return true;
        QThread::msleep(50);
    }
    return condition();
}

// Start-up writes the municipality table once it holds the lock: from then on a second start meets it.
bool upAndRunning(const SystemTemp &temp)
{
    return waitFor([&] { return QFile::exists(temp.privateFolder() + "/codfis.ici"); }, 20000);
}

} // namespace

TEST(SingleInstance, SecondStartEndsSilentlyAndTheFirstRunsOn)
{
    ProgramFolder folder;
    SystemTemp temp;
    auto first = std::make_unique<ProgramRun>(folder, temp);
    ASSERT_TRUE(first->started());
    ASSERT_TRUE(upAndRunning(temp));

    ProgramRun second(folder, temp);
    EXPECT_TRUE(second.endsQuietly(20000)) << "the second start ends by itself, silently";
    EXPECT_EQ(QDir(temp.privateFolder()).entryList(QDir::Files), QStringList{"codfis.ici"})
        << "nothing written";
    EXPECT_TRUE(first->stillRunningAfter(500)) << "the first one is not disturbed";

    // A run that was killed leaves its lock file behind; the next start must not be blocked by it.
    first->killHard();
    ASSERT_TRUE(QFile::exists(folder.path("fiscoro.lock")));
    ProgramRun third(folder, temp);
    ASSERT_TRUE(third.started());
    EXPECT_TRUE(third.stillRunningAfter(4000)) << "the lock of a dead run is free";
}

TEST(SingleInstance, OneProgramFolderOneRunningCopyWhateverTheTemporaryFolder)
{
    // Another TMPDIR, or the private folder taken by someone else: each start has a temporary folder of
    // its own, yet both would work on the same archives.
    ProgramFolder folder;
    SystemTemp temp1, temp2;
    ProgramRun first(folder, temp1);
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(upAndRunning(temp1));

    ProgramRun second(folder, temp2);
    EXPECT_TRUE(second.endsQuietly(20000)) << "the archives of that folder are in use";
    EXPECT_TRUE(first.stillRunningAfter(500));
    EXPECT_FALSE(QFile::exists(temp2.privateFolder())) << "the second wrote nothing";
}

TEST(SingleInstance, DamagedLockFilesDoNotStopTheStart)
{
    // Left by a crash, a hand edit or an earlier version: whatever stands under the lock's name, with no
    // running holder the program starts. Each case in the program folder and in the private folder.
    const std::vector<std::function<void(const QString &)>> damage{
        [](const QString &lock) { QFile(lock).open(QIODevice::WriteOnly); },
        [](const QString &lock) {
            QFile file(lock);
            file.open(QIODevice::WriteOnly);
            file.write("\x01\xff garbage\n-1\nnot a host\n\n\n");
        },
        [](const QString &lock) { QFile::link(lock + ".gone/nowhere", lock); },
    };
    struct Case {
        ProgramFolder folder;
        SystemTemp temp;
        std::unique_ptr<ProgramRun> run;
    };
    std::vector<std::unique_ptr<Case>> cases;
    for (const auto &spoil : damage) {
        auto c = std::make_unique<Case>();
        ASSERT_EQ(mkdir(QFile::encodeName(c->temp.privateFolder()).constData(), 0700), 0);
        spoil(c->folder.path("fiscoro.lock"));
        spoil(c->temp.privateFolder() + "/fiscoro.lock");
        c->run = std::make_unique<ProgramRun>(c->folder, c->temp);
        cases.push_back(std::move(c));
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(cases[i]->run->started());
        EXPECT_TRUE(cases[i]->run->stillRunningAfter(i == 0 ? 5000 : 0)) << "damage case " << i;
        EXPECT_TRUE(upAndRunning(cases[i]->temp)) << "damage case " << i;
    }
}
