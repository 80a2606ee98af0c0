#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "tests/support/printers.h"
#include "tests/support/scripted_desktop.h"

// The program's shared state made fresh for one test: the globals, the given desktop installed, and
// program and temporary folders of the test's own. endProgramState puts everything back.
void beginProgramState(platform::Desktop &desktop, const QTemporaryDir &programDir,
                       const QTemporaryDir &tempDir);
void endProgramState();

// The fixture of every test that touches the program's state or files, with the desktop D (the
// scripted one, or the window tests' one with modal windows). At the end every expected message box
// must have been shown.
template <class D> class ProgramFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programDir.isValid());
        ASSERT_TRUE(tempDir.isValid());
        desktop = std::make_unique<D>();
        beginProgramState(*desktop, programDir, tempDir);
    }
    void TearDown() override
    {
        desktop->verifyAllUsed();
        endProgramState();
    }

    // Full paths of a file in the test's program folder and temporary folder.
    QString programPath(const QString &name) const { return programDir.filePath(name); }
    QString tempPath(const QString &name) const { return tempDir.filePath(name); }

    std::unique_ptr<D> desktop;
    QTemporaryDir programDir;
    QTemporaryDir tempDir;
};

// The fixture of the logic tests.
using ProgramTest = ProgramFixture<ScriptedDesktop>;
