// The four archives shared with another program folder by a hard link (one file, two names): every
// change the program makes to an archive, a restore and the deletion of the last record included,
// keeps the two names on one file.

#include "archives/archiviodati.h"
#include "archives/catasto.h"
#include "core/archivio.h"
#include "payments/archiviopagamenti.h"
#include "payments/bollettino.h"
#include "payments/f24.h"
#include "platform/textfile.h"
#include "shell/strumenti.h"
#include "tests/support/files.h"
#include "tests/support/program_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using platform::FileStatus;

namespace
{

// One archive as its own code changes it. record(n, valore) is record n, whose key stays while valore
// changes; cambia stores nuovo over vecchio, the record of the same key, as its window does on an
// answered overwrite; elimina deletes one record as its window does.
struct Archivio {
    const char *nome;
    std::function<QString(int n, const QString &valore)> record;
    std::function<FileStatus(const QString &percorso, const QString &vecchio, const QString &nuovo)> cambia;
    std::function<FileStatus(const QString &percorso, const QString &record)> elimina;
};

const auto sempre = [] { return true; };

FileStatus salvaPagamento(const QString &percorso, const QString &record, std::span<const int> chiave)
{
    QStringList archivio;
    payments::EsitoSalvataggio esito{};
    return payments::SalvaRecordPagamento(percorso, record, chiave, sempre, archivio, esito);
}

FileStatus eliminaPagamento(const QString &percorso, const QString &record)
{
    QStringList archivio;
    if (FileStatus letto = payments::LeggiArchivioPagamenti(percorso, archivio); !letto)
        return letto;
    return payments::EliminaRecordPagamento(percorso, archivio, int(archivio.indexOf(record)) + 1);
}

FileStatus eliminaCatastale(const QString &percorso, const QString &record)
{
    return archives::RiscriviCatasto(
        percorso, [&](QStringView r) { return r == record; }, std::nullopt);
}

const Archivio Archivi[] = {
    {"ici.dat",
     [](int n, const QString &v) {
         return QStringLiteral(
                    "ROSSI %1;VIA ROMA %1;MILANO;2007;1.000,00;6.5;5;25;0;12;6;6;100;0;0;%2;%2;0,00;"
                    "50,00;0,00;50,00;0,00;0")
             .arg(n)
             .arg(v);
     },
     [](const QString &percorso, const QString &vecchio, const QString &nuovo) {
         // The window's copy of the file holds the record of the key: the new one replaces it.
         core::EsitoArchiviazione esito{};
         platform::TextLines scritte;
         const auto presenti = [&](const auto &visita) { visita(vecchio); };
         return core::ArchiviaRecord(percorso, presenti, nuovo, sempre, esito, scritte);
     },
     archives::EliminaRecord},
    {"icicat.dat",
     [](int n, const QString &v) {
         return QStringLiteral("ROSSI %1;MILANO;VIA ROMA %1;0;;;;;;A/2;;;;100;%2;;;").arg(n).arg(v);
     },
     [](const QString &percorso, const QString &vecchio, const QString &nuovo) {
         return archives::RiscriviCatasto(
             percorso, [&](QStringView r) { return r == vecchio; }, nuovo);
     },
     eliminaCatastale},
    {"icibol.dat",
     [](int n, const QString &v) {
         return QStringLiteral(
                    "%2;12345678;POSTE;RSSMRA70A01H501S;ROSSI %1 MARIO - ROMA - VIA APPIA;MILANO;20100;;;;;;"
                    "2007;1;A;;ROSSI %1;MARIO")
             .arg(n)
             .arg(v);
     },
     [](const QString &percorso, const QString &, const QString &nuovo) {
         return salvaPagamento(percorso, nuovo, payments::ChiaveBollettino);
     },
     eliminaPagamento},
    {"icif24.dat",
     [](int n, const QString &v) {
         return QStringLiteral("ROSSI %1;MARIO;RSSMRA70A01H501S;F205;A;;;1;3901;2007;;%2;;;;;;;;;;;")
             .arg(n)
             .arg(v);
     },
     [](const QString &percorso, const QString &, const QString &nuovo) {
         return salvaPagamento(percorso, nuovo, payments::ChiaveF24);
     },
     eliminaPagamento},
};

class ArchiviCondivisi : public ProgramTest
{
protected:
    // The program folder's archive and its other name hold one file with these records, in any order.
    void unFileCon(const char *nome, QStringList attesi)
    {
        const QString qui = programPath(nome), la = altra.filePath(nome);
        struct stat a {
        }, b{};
        ASSERT_EQ(::stat(QFile::encodeName(qui).constData(), &a), 0) << nome << ": the name is gone";
        ASSERT_EQ(::stat(QFile::encodeName(la).constData(), &b), 0) << nome << ": the other name is gone";
        EXPECT_EQ(a.st_ino, b.st_ino) << nome << ": the names now stand for two files";
        EXPECT_EQ(a.st_nlink, 2u) << nome;
        QStringList righe =
            QString::fromLatin1(fileBytes(qui)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        righe.sort();
        attesi.sort();
        EXPECT_EQ(righe, attesi) << nome;
    }

    static QByteArray file(const QStringList &righe) { return (righe.join("\r\n") + "\r\n").toLatin1(); }

    QTemporaryDir altra, copie;
};

} // namespace

TEST_F(ArchiviCondivisi, EveryChangeKeepsTheTwoNamesOnOneFile)
{
    for (const Archivio &a : Archivi) {
        const QString percorso = programPath(a.nome);
        putBytes(percorso, file({a.record(1, "100"), a.record(2, "100"), a.record(3, "100")}));
        ASSERT_EQ(::link(QFile::encodeName(percorso).constData(),
                         QFile::encodeName(altra.filePath(a.nome)).constData()),
                  0);
        putBytes(copie.filePath(a.nome), file({a.record(7, "700"), a.record(8, "800")}));

        ASSERT_TRUE(a.cambia(percorso, a.record(2, "100"), a.record(2, "200"))) << a.nome;
        unFileCon(a.nome, {a.record(1, "100"), a.record(2, "200"), a.record(3, "100")});
        ASSERT_TRUE(a.elimina(percorso, a.record(1, "100"))) << a.nome;
        unFileCon(a.nome, {a.record(2, "200"), a.record(3, "100")});
    }

    desktop->expectMsgBox(
        "Attenzione: i file presenti nella cartella del programma verranno sovrascritti.\r\n"
        "Vuoi continuare?",
        platform::vbYes);
    desktop->expectFolder(copie.path());
    desktop->expectMsgBox("Copia di sicurezza ripristinate.\r\nRipristinati 4 archivi.");
    shell::RipristinoArchivi();

    for (const Archivio &a : Archivi) {
        unFileCon(a.nome, {a.record(7, "700"), a.record(8, "800")});
        // The last deletion leaves the shared file empty, under both names.
        ASSERT_TRUE(a.elimina(programPath(a.nome), a.record(7, "700"))) << a.nome;
        ASSERT_TRUE(a.elimina(programPath(a.nome), a.record(8, "800"))) << a.nome;
        unFileCon(a.nome, {});
        EXPECT_EQ(fileBytes(programPath(a.nome)), "") << a.nome;
    }
}

// An archive refused for a mark that fits nothing, shared with the other folder: a restore that fails for
// want of room leaves it, and its mark, as they were, refused still; one that works puts the copy in
// place, whole and without the mark, under both names.
TEST_F(ArchiviCondivisi, ARestoreOverARefusedArchiveLiftsTheRefusalOnlyWithTheWholeCopy)
{
    const Archivio &a = Archivi[0];
    const QByteArray vecchio = file({a.record(1, "100"), a.record(2, "100")});
    const QString percorso = programPath(a.nome);
    putBytes(percorso, vecchio);
    ASSERT_EQ(::link(QFile::encodeName(percorso).constData(),
                     QFile::encodeName(altra.filePath(a.nome)).constData()),
              0);
    ASSERT_EQ(::setxattr(QFile::encodeName(percorso).constData(), ChangeMarkName, "qualcosa d'altro", 16, 0),
              0);
    putBytes(copie.filePath(a.nome), file({a.record(7, "700")}));

    platform::FileCalls pieno;
    pieno.writeAt = [](int, const void *, size_t, off_t) -> ssize_t { return errno = ENOSPC, -1; };
    platform::setFileCalls(pieno);
    desktop->expectMsgBox(
        "Attenzione: i file presenti nella cartella del programma verranno sovrascritti.\r\nVuoi continuare?",
        platform::vbYes);
    desktop->expectFolder(copie.path());
    desktop->expectMsgBox("Ripristino non effettuato.\r\nNon ripristinato:\r\n" +
                          FileStatus::fromErrno(percorso, ENOSPC).message());
    shell::RipristinoArchivi();
    platform::setFileCalls({});
    EXPECT_EQ(rawFile(percorso), (RawFile{vecchio, QByteArray("qualcosa d'altro")}));

    desktop->expectMsgBox(
        "Attenzione: i file presenti nella cartella del programma verranno sovrascritti.\r\nVuoi continuare?",
        platform::vbYes);
    desktop->expectFolder(copie.path());
    desktop->expectMsgBox("Copia di sicurezza ripristinate.\r\nRipristinato 1 archivio.");
    shell::RipristinoArchivi();
    EXPECT_EQ(rawFile(percorso), (RawFile{file({a.record(7, "700")}), std::nullopt}));
    unFileCon(a.nome, {a.record(7, "700")});
}

// A backup into the other folder, whose archive is the program's own under another name: no copy is
// made there, and the message says so; the archive and its two names stay as they were, and the other
// archives are copied.
TEST_F(ArchiviCondivisi, ABackupIntoAFolderWhoseArchiveIsTheProgramsOwnIsRefused)
{
    const Archivio &a = Archivi[0], &b = Archivi[1];
    const QByteArray righe = file({a.record(1, "100")});
    putBytes(programPath(a.nome), righe);
    putBytes(programPath(b.nome), file({b.record(1, "100")}));
    ASSERT_EQ(::link(QFile::encodeName(programPath(a.nome)).constData(),
                     QFile::encodeName(altra.filePath(a.nome)).constData()),
              0);
    desktop->expectFolder(altra.path());
    desktop->expectMsgBox(
        "Copia di sicurezza incompleta.\r\nSalvato 1 archivio: icicat.dat.\r\nNon salvato:\r\n" +
        QDir::toNativeSeparators(altra.filePath(a.nome)) +
        ": non è una copia ma l'archivio stesso sotto un altro nome (un collegamento), per cui la copia di "
        "sicurezza non è stata fatta. Scegli una cartella i cui archivi non siano quelli del programma.");
    shell::CopiaSicurezzaArchivi();
    unFileCon(a.nome, {a.record(1, "100")});
    EXPECT_EQ(fileBytes(altra.filePath(b.nome)), file({b.record(1, "100")}));
}

// A restore from the other folder, whose archive is the program's own under another name, restores
// nothing, and the message says so; over an archive a mark refuses, the refusal stands and is told too.
// The archive, its mark and its two names stay as they were.
TEST_F(ArchiviCondivisi, ARestoreFromTheFolderSharingTheArchiveRestoresNothing)
{
    const Archivio &a = Archivi[0];
    const QByteArray righe = file({a.record(1, "100")});
    const QString percorso = programPath(a.nome);
    putBytes(percorso, righe);
    ASSERT_EQ(::link(QFile::encodeName(percorso).constData(),
                     QFile::encodeName(altra.filePath(a.nome)).constData()),
              0);
    const QString stesso =
        QDir::toNativeSeparators(altra.filePath(a.nome)) +
        ": non è una copia di sicurezza ma l'archivio stesso sotto un altro nome (un "
        "collegamento), per cui non è stato ripristinato. Scegli la cartella delle copie di "
        "sicurezza.";
    for (const bool rifiutato : {false, true}) {
        if (rifiutato) {
            ASSERT_EQ(::setxattr(QFile::encodeName(percorso).constData(), ChangeMarkName, "qualcosa", 8, 0),
                      0);
        }
        desktop->expectMsgBox("Attenzione: i file presenti nella cartella del programma verranno "
                              "sovrascritti.\r\nVuoi continuare?",
                              platform::vbYes);
        desktop->expectFolder(altra.path());
        desktop->expectMsgBox(
            "Ripristino non effettuato.\r\nNon ripristinato:\r\n" + stesso +
            (rifiutato ? "\r\n" + FileStatus::failure(percorso, platform::FileError::MarkUnfit).message()
                       : QString()));
        shell::RipristinoArchivi();
        EXPECT_EQ(rawFile(percorso),
                  (RawFile{righe, rifiutato ? std::optional<QByteArray>("qualcosa") : std::nullopt}));
        unFileCon(a.nome, {a.record(1, "100")});
    }
}
