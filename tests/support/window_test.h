#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "tests/support/input.h"
#include "tests/support/printers.h"
#include "tests/support/scripted_desktop.h"

// The fixture of every test that touches windows or files: fresh program state, the scripted
// desktop, empty program and temporary folders of its own. At the end every window is destroyed
// and every expected message box must have been shown.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Full paths of a file in the test's program folder and temporary folder.
    QString programPath(const QString &name) const;
    QString tempPath(const QString &name) const;

    std::unique_ptr<ScriptedDesktop> desktop;
    QTemporaryDir programDir;
    QTemporaryDir tempDir;
};
