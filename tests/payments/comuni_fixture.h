#pragma once

#include "core/globals.h"
#include "payments/comuni.h"
#include "tests/support/program_test.h"

#include <QFile>

// Fresh globals, the scripted desktop and an empty temporary folder for every test; a test loads the
// table it needs as a window would, from codfis.ici in that folder.
class ComuniTest : public ProgramTest
{
protected:
    QString tablePath() const { return tempPath(QString::fromUtf16(payments::FileComuni)); }

    // The small hand-made table: duplicates, a five-character code, a short line, an extra field and
    // the NUL bytes the original resource ended with.
    void loadSmallTable()
    {
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(FISCORO_SOURCE_DIR "/tests/fixtures/codfis-small.ici"), tablePath()));
        payments::CaricaComuni();
    }

    // The table carried in the program, written and loaded as at start-up.
    void loadRealTable()
    {
        payments::CreaFileComuni();
        ASSERT_TRUE(QFile::exists(tablePath()));
        payments::CaricaComuni();
    }

    // The message of a search that finds nothing, which the next search must show.
    void expectNotFound() { desktop->expectMsgBox(QString::fromUtf16(payments::MessaggioComuneNonTrovato)); }
};
