#include "tests/support/window_test.h"

#include <QDir>

#include "core/globals.h"
#include "platform/form.h"
#if __has_include("platform/paths.h")
#include "platform/paths.h"
#define FISCORO_HAS_PATHS 1
#endif

void WindowTest::SetUp()
{
    ASSERT_TRUE(programDir.isValid());
    ASSERT_TRUE(tempDir.isValid());
    resetGlobals();
    desktop = std::make_unique<ScriptedDesktop>();
    platform::setDesktop(desktop.get());
#ifdef FISCORO_HAS_PATHS
    platform::setProgramFolder(QDir::toNativeSeparators(programDir.path()));
    platform::setTempFolder(QDir::toNativeSeparators(tempDir.path()) + QDir::separator());
#endif
}

void WindowTest::TearDown()
{
    platform::destroyAllForms();
    desktop->verifyAllUsed();
    platform::setDesktop(nullptr);
#ifdef FISCORO_HAS_PATHS
    platform::setProgramFolder(QString());
    platform::setTempFolder(QString());
#endif
}

QString WindowTest::programPath(const QString &name) const
{
    return programDir.filePath(name);
}

QString WindowTest::tempPath(const QString &name) const
{
    return tempDir.filePath(name);
}
