#include "tests/support/window_test.h"

#include <QDir>

#include "core/globals.h"
#include "platform/form.h"
#include "platform/paths.h"

void WindowTest::SetUp()
{
    ASSERT_TRUE(programDir.isValid());
    ASSERT_TRUE(tempDir.isValid());
    resetGlobals();
    desktop = std::make_unique<ScriptedDesktop>();
    platform::setDesktop(desktop.get());
    platform::setProgramFolder(QDir::toNativeSeparators(programDir.path()));
    platform::setTempFolder(QDir::toNativeSeparators(tempDir.path()) + QDir::separator());
}

void WindowTest::TearDown()
{
    platform::destroyAllForms();
    desktop->verifyAllUsed();
    platform::setDesktop(nullptr);
    platform::setProgramFolder(QString());
    platform::setTempFolder(QString());
}

QString WindowTest::programPath(const QString &name) const
{
    return programDir.filePath(name);
}

QString WindowTest::tempPath(const QString &name) const
{
    return tempDir.filePath(name);
}
