#include "platform/paths.h"
#include "shell/pulizia_avvio.h"
#include "tests/support/files.h"
#include "tests/support/program_test.h"

#include <QDir>
#include <QFile>

#include <sys/file.h>

namespace
{

using PuliziaAvvio = ProgramTest;

} // namespace

// The prints of a run killed before they were put in place leave their files behind under the print's
// name and a suffix of the writer's own (where the file system makes no unnamed files, or once the file
// had its name): the next start removes them. A print that another running copy is putting in place
// right now (its file locked), the finished prints and the user's files stay, however alike: in the
// temporary folder, and in the program folder when that stands in for it.
TEST_F(PuliziaAvvio, RemovesOnlyTheProgramsUnfinishedPrints)
{
    const struct {
        const char *nome;
        bool tolto;
    } nomi[] = {
        {"archivioici.pdf.fiscoro-AbC123", true}, // killed leftovers
        {"comuneici.pdf.fiscoro-QwErTy", true},
        {"f24.pdf.fiscoro-HeLdOn", false}, // held by another copy, below
        {"fiscoro.pdf", false},            // a finished print
        // the user's own
        {"archivioici.pdf.backup", false},
        {"ici.pdf.Copia1", false},
        {"f24.pdf.vecchi", false},
        {"fiscoro.pdf.123456", false},
        {"comuneici.pdf.QwErTy", false},
        {"Lettera.pdf.fiscoro-AbCdEf", false},
        {"archivioici.pdf.fiscoro-AbCdEfG", false},
    };
    for (const bool cartellaProgramma : {false, true}) {
        const QString cartella = cartellaProgramma ? programDir.path() : tempDir.path();
        if (cartellaProgramma)
            platform::setTempFolder(QDir::toNativeSeparators(cartella) + QDir::separator());
        QStringList attesi = QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const auto &n : nomi) {
            putBytes(QDir(cartella).filePath(n.nome), "theirs");
            if (!n.tolto)
                attesi << n.nome;
        }
        QFile tenuto(QDir(cartella).filePath("f24.pdf.fiscoro-HeLdOn"));
        ASSERT_TRUE(tenuto.open(QIODevice::ReadOnly));
        ASSERT_EQ(::flock(tenuto.handle(), LOCK_EX | LOCK_NB), 0);

        shell::PuliziaAvvio();
        attesi.sort();
        EXPECT_EQ(
            QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            attesi)
            << (cartellaProgramma ? "in the program folder" : "in the temporary folder");
    }
}
