#include "pdf/clsPDFWriter.h"
#include "shell/pulizia_avvio.h"
#include "tests/support/files.h"
#include "tests/support/program_test.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using PuliziaAvvio = ProgramTest;

} // namespace

// A run killed halfway through the archive report, and one killed as another print's file was being
// put in place, leave no file of theirs in the temporary folder after the next start. A print that
// another running copy is putting in place right now (its file locked), the finished prints and files
// that only look like the program's stay.
TEST_F(PuliziaAvvio, RemovesOnlyTheProgramsUnfinishedPrints)
{
    const pid_t pid = fork();
    if (pid == 0) {
        clsPDFWriter pdf;
        if (pdf.InitPDFFile(tempPath("archivioici.pdf")))
            pdf.BeginPage();
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    const struct {
        const char *nome;
        bool tolto;
    } nomi[] = {
        {"comuneici.pdf.QwErTy", true}, // killed once the file had its name, before the rename
        {"f24.pdf.HeLdOn", false},      // held by another copy, below
        {"fiscoro.pdf", false},         // a finished print
        {"Lettera.pdf.AbCdEf", false},  // the user's own
        {"archivioici.pdf.bak", false}, {"archivioici.pdf.AbCdEfG", false}, {"ici.dat.AbCdEf", false},
    };
    QStringList attesi;
    for (const auto &n : nomi) {
        putBytes(tempPath(n.nome), "theirs");
        if (!n.tolto)
            attesi << n.nome;
    }
    QFile tenuto(tempPath("f24.pdf.HeLdOn"));
    ASSERT_TRUE(tenuto.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(tenuto.handle(), LOCK_EX | LOCK_NB), 0);

    shell::PuliziaAvvio();
    attesi.sort();
    EXPECT_EQ(
        QDir(tempDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
        attesi);
}
