#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <unistd.h>
#include <gtest/gtest.h>

namespace
{

// Runs the built program itself, on the offscreen platform, with a temporary folder of the test's own
// so that the single-instance lock of a program the developer is running does not count.
class ProgramRun
{
public:
    explicit ProgramRun(const QString &runtime)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_RUNTIME_DIR", runtime);
        environment.insert("TMPDIR", runtime);
        process.setProcessEnvironment(environment);
        process.setProgram(QCoreApplication::applicationDirPath() + "/../fiscoro");
    }
    ~ProgramRun()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    QProcess process;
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

} // namespace

TEST(SingleInstance, SecondStartEndsSilentlyAndTheFirstRunsOn)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The lock lives in the program's private temporary folder, under the test's temporary folder.
    const QString lock = runtime.filePath(QStringLiteral("fiscoro-%1/fiscoro.lock").arg(geteuid()));

    ProgramRun first(runtime.path());
    first.process.start();
    ASSERT_TRUE(first.process.waitForStarted(5000));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(lock); }, 20000)) << "the first start takes the lock";

    ProgramRun second(runtime.path());
    second.process.start();
    ASSERT_TRUE(second.process.waitForFinished(20000)) << "the second start ends by itself";
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0);
    EXPECT_EQ(second.process.readAllStandardOutput(), "");
    EXPECT_FALSE(first.process.waitForFinished(500)) << "the first one is not disturbed";

    // A run that crashed leaves its lock behind; the next start must not be blocked by it.
    ::kill(pid_t(first.process.processId()), SIGKILL);
    ASSERT_TRUE(first.process.waitForFinished(5000));
    ASSERT_TRUE(QFile::exists(lock));
    ProgramRun third(runtime.path());
    third.process.start();
    ASSERT_TRUE(third.process.waitForStarted(5000));
    EXPECT_FALSE(third.process.waitForFinished(4000)) << "the stale lock is taken over";
}
