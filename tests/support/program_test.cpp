/*
 * Installs and clears the program's shared state around one test. Globals are reset and the
 * desktop is set. The folders point at the test's own directories in native form, the temporary
 * one ending with a separator.
 */
#include "tests/support/program_test.h"

#include <QDir>

#include "core/globals.h"
#include "platform/paths.h"

void beginProgramState(platform::Desktop &desktop, const QTemporaryDir &programDir,
                       const QTemporaryDir &tempDir)
{
    core::resetGlobals();
    platform::setDesktop(&desktop);
    platform::setProgramFolder(QDir::toNativeSeparators(programDir.path()));
    platform::setTempFolder(QDir::toNativeSeparators(tempDir.path()) + QDir::separator());
}

void endProgramState()
{
    platform::setDesktop(nullptr);
    platform::setProgramFolder(QString());
    platform::setTempFolder(QString());
}
