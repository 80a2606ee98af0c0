#pragma once

#include "core/globals.h"
#include "payments/comuni.h"
#include "platform/paths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Fresh globals and an empty temporary folder of its own for every test; a test loads the table it
// needs as a window would, from codfis.ici in that folder.
class ComuniTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        resetGlobals();
        platform::setTempFolder(temp.path() + u'/');
    }
    void TearDown() override
    {
        platform::setTempFolder(QString());
        resetGlobals();
    }

    QString tablePath() const { return temp.path() + u'/' + QString::fromUtf16(kFileComuni); }

    // The small hand-made table: duplicates, a five-character code, a short line, an extra field and
    // the NUL bytes the original resource ended with.
    void loadSmallTable()
    {
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(FISCORO_SOURCE_DIR "/tests/fixtures/codfis-small.ici"), tablePath()));
        CaricaComuni();
    }

    // The table carried in the program, written and loaded as at start-up.
    void loadRealTable()
    {
        CreaFileComuni();
        ASSERT_TRUE(QFile::exists(tablePath()));
        CaricaComuni();
    }

    QTemporaryDir temp;
};
