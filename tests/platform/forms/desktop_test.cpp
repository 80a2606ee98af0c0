#include <QDir>
#include <QFile>
#include <QLockFile>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/desktop.h"
#include "platform/forms/qtdesktop.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

using DesktopTest = WindowTest;

TEST_F(DesktopTest, OnlyOneInstanceHoldsTheLockAndAStaleLockDoesNotBlock)
{
    const QString lockPath = tempPath("fiscoro.lock");
    // A run that crashed: its process took the lock and ended without releasing it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile crashed(lockPath);
        _exit(crashed.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(lockPath));

    std::unique_ptr<Desktop> first = makeQtDesktop();
    EXPECT_FALSE(first->anotherInstanceRunning());
    EXPECT_FALSE(first->anotherInstanceRunning()); // asking again does not find itself
    std::unique_ptr<Desktop> second = makeQtDesktop();
    EXPECT_TRUE(second->anotherInstanceRunning());
    first.reset();
    EXPECT_FALSE(second->anotherInstanceRunning());
}

TEST_F(DesktopTest, InputBoxAndMousePointerThroughTheScript)
{
    desktop->expectInputBox("Nome del file:", "archivio");
    EXPECT_EQ(InputBox("Nome del file:"), "archivio");
    desktop->setMousePointer(vbHourglass);
    desktop->setMousePointer(vbDefault);
    EXPECT_EQ(desktop->pointers, std::vector<int>({vbHourglass, vbDefault}));
}

} // namespace
