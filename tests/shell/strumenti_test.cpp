#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <cerrno>
#include <unistd.h>

#include "platform/textfile.h"
#include "shell/FolderBas.h"
#include "shell/strumenti.h"
#include "tests/support/files.h"
#include "tests/support/program_test.h"

using namespace platform;
using namespace shell;

namespace
{

const QString CrLf = QStringLiteral("\r\n");
const QString Conferma = QStringLiteral("Attenzione: i file presenti nella cartella del programma verranno "
                                        "sovrascritti.\r\nVuoi continuare?");

// What an archive carried over from the old program holds: Windows-1252 bytes, CR LF line ends, a
// last line without its end; each archive its own, so that no two can be mistaken.
QByteArray archivio(const QString &nome)
{
    return "ROSSI MARIO;VIA DEL CORSO 1;FORL\xCC;2007;" + nome.toLatin1() +
           "\r\nBIANCHI \x80 LUCA;;ROMA\r\nultima riga senza a capo";
}

// Backup and restore as the tools window runs them, with a folder of the user's own to copy to.
class CopieSicurezza : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(copie.isValid());
    }

    static void scrivi(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
        file.write(bytes);
    }
    // The archives of the program folder, each with its own content.
    void nelProgramma(const QStringList &nomi)
    {
        for (const QString &nome : nomi)
            scrivi(programPath(nome), archivio(nome));
    }
    QString copia(const QString &nome) const { return copie.filePath(nome); }
    // Every file in a folder, by name.
    static QStringList contenutoDi(const QString &cartella)
    {
        return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Backs up into the folder the user picks, expecting this message.
    void copiaSicurezza(const QString &cartella, const QString &messaggio)
    {
        desktop->expectFolder(cartella);
        desktop->expectMsgBox(messaggio);
        CopiaSicurezzaArchivi();
    }
    void ripristino(const QString &cartella, const QString &messaggio)
    {
        desktop->expectMsgBox(Conferma, vbYes);
        desktop->expectFolder(cartella);
        desktop->expectMsgBox(messaggio);
        RipristinoArchivi();
    }

    QTemporaryDir copie;
};

} // namespace

TEST_F(CopieSicurezza, BackupOfOneArchiveAndOfAll)
{
    nelProgramma({"ici.dat"});
    copiaSicurezza(copie.path(), "Copia di sicurezza effettuata.\r\nSalvato 1 archivio.");
    EXPECT_EQ(contenutoDi(copie.path()), QStringList{"ici.dat"});
    EXPECT_EQ(fileBytes(copia("ici.dat")), archivio("ici.dat"));
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbInformation);

    nelProgramma(ArchiviProgramma());
    copiaSicurezza(copie.path() + "/", "Copia di sicurezza effettuata.\r\nSalvati 4 archivi.");
    EXPECT_EQ(contenutoDi(copie.path()), (QStringList{"ici.dat", "icibol.dat", "icicat.dat", "icif24.dat"}))
        << "the four archives and nothing else: no temporary file is left behind";
    for (const QString &nome : ArchiviProgramma())
        EXPECT_EQ(fileBytes(copia(nome)), archivio(nome)) << qPrintable(nome);
}

TEST_F(CopieSicurezza, NoArchiveToBackUpAsksForNoFolder)
{
    scrivi(programPath("iciold.dat"), "not one of the four");
    desktop->expectMsgBox("La cartella del programma non contiene nessun archivio.");
    CopiaSicurezzaArchivi();
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbInformation);
}

TEST_F(CopieSicurezza, ARoundTripGivesBackTheArchivesByteForByte)
{
    nelProgramma(ArchiviProgramma());
    copiaSicurezza(copie.path(), "Copia di sicurezza effettuata.\r\nSalvati 4 archivi.");

    // Meanwhile one archive is changed, one is lost and one is cut short.
    scrivi(programPath("ici.dat"), "CHANGED;RECORD\r\n");
    QFile::remove(programPath("icicat.dat"));
    scrivi(programPath("icif24.dat"), "");
    ripristino(copie.path(), "Copia di sicurezza ripristinate.\r\nRipristinati 4 archivi.");
    for (const QString &nome : ArchiviProgramma())
        EXPECT_EQ(fileBytes(programPath(nome)), archivio(nome)) << qPrintable(nome);
    EXPECT_EQ(contenutoDi(programDir.path()),
              (QStringList{"ici.dat", "icibol.dat", "icicat.dat", "icif24.dat"}));
}

TEST_F(CopieSicurezza, RestoreFromAFolderHoldingOnlyTheF24Archive)
{
    scrivi(programPath("ici.dat"), "the calculations of today\r\n");
    scrivi(copia("icif24.dat"), archivio("icif24.dat"));
    ripristino(copie.path(), "Copia di sicurezza ripristinate.\r\nRipristinato 1 archivio.");
    EXPECT_EQ(fileBytes(programPath("icif24.dat")), archivio("icif24.dat"));
    EXPECT_EQ(fileBytes(programPath("ici.dat")), "the calculations of today\r\n") << "no copy, no change";
    EXPECT_FALSE(QFile::exists(programPath("icicat.dat")));
}

TEST_F(CopieSicurezza, RestoreAsksFirstAndNeedsAFolderWithArchives)
{
    nelProgramma({"ici.dat"});
    desktop->expectMsgBox(Conferma, vbNo); // no folder picker follows
    RipristinoArchivi();
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbYesNo + vbQuestion);

    desktop->expectMsgBox(Conferma, vbYes);
    desktop->expectFolder(""); // cancelled: nothing more is shown
    RipristinoArchivi();

    ripristino(copie.path(),
               "La cartella selezionata non conteneva nessun archivio.\r\nSeleziona una cartella valida.");
    EXPECT_EQ(fileBytes(programPath("ici.dat")), archivio("ici.dat"));

    desktop->expectFolder(""); // a cancelled backup shows nothing either
    CopiaSicurezzaArchivi();
    EXPECT_TRUE(contenutoDi(copie.path()).isEmpty());
}

// Copying the archives onto themselves: the program folder is refused as the folder of the copies,
// by any path that leads to it.
TEST_F(CopieSicurezza, TheProgramFolderIsNeverTheFolderOfTheCopies)
{
    nelProgramma(ArchiviProgramma());
    const QString collegamento = copia("programma");
    ASSERT_TRUE(QFile::link(programDir.path(), collegamento));
    const QString rifiuto = QStringLiteral("La cartella selezionata è la cartella del programma.\r\n");
    for (const QString &cartella : {programDir.path(), programDir.path() + "/", collegamento}) {
        copiaSicurezza(cartella, rifiuto + "Seleziona un'altra cartella per le copie di sicurezza.");
        EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation);
        ripristino(cartella, rifiuto + "Seleziona la cartella delle copie di sicurezza.");
    }
    for (const QString &nome : ArchiviProgramma())
        EXPECT_EQ(fileBytes(programPath(nome)), archivio(nome)) << qPrintable(nome);
    EXPECT_EQ(contenutoDi(programDir.path()).size(), 4);
}

// A copy that fails leaves the file it would have replaced whole, and the message names what was
// copied and what was not, with the reason.
TEST_F(CopieSicurezza, FailedCopiesAreReportedAndReplaceNothing)
{
    nelProgramma(ArchiviProgramma());
    // A folder stands where one copy should go.
    ASSERT_TRUE(QDir(copie.path()).mkdir("icicat.dat"));
    copiaSicurezza(copie.path(),
                   "Copia di sicurezza incompleta.\r\nSalvati 3 archivi: ici.dat, icibol.dat, icif24.dat.\r\n"
                   "Non salvato:\r\n" +
                       FileStatus::fromErrno(copia("icicat.dat"), EISDIR).message());
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation);

    // The disk is full: no copy is made, and the copies already there stay as they were.
    struct DiscoPieno {
        DiscoPieno()
        {
            setWriteCall([](int, const void *, size_t) -> ssize_t { return errno = ENOSPC, -1; });
        }
        ~DiscoPieno() { setWriteCall(nullptr); }
    };
    scrivi(programPath("ici.dat"), "newer calculations\r\n");
    {
        DiscoPieno pieno;
        QStringList errori;
        for (const QString &nome : ArchiviProgramma())
            errori << FileStatus::fromErrno(copia(nome), ENOSPC).message();
        copiaSicurezza(copie.path(),
                       "Copia di sicurezza non effettuata.\r\nNon salvati:\r\n" + errori.join(CrLf));
    }
    EXPECT_EQ(fileBytes(copia("ici.dat")), archivio("ici.dat"));
    EXPECT_EQ(contenutoDi(copie.path()), (QStringList{"ici.dat", "icibol.dat", "icicat.dat", "icif24.dat"}));

    // The same on the way back: a folder stands where an archive of the program should be.
    QFile::remove(programPath("icibol.dat"));
    ASSERT_TRUE(QDir(programDir.path()).mkdir("icibol.dat"));
    ripristino(copie.path(), "Ripristino incompleto.\r\nRipristinati 2 archivi: ici.dat, icif24.dat.\r\n"
                             "Non ripristinato:\r\n" +
                                 FileStatus::fromErrno(programPath("icibol.dat"), EISDIR).message());
    EXPECT_EQ(fileBytes(programPath("ici.dat")), archivio("ici.dat"));
}

// The backup's register does not fit on the disk, and the program folder had none: the restore says so,
// and leaves no register behind, not even an empty one.
TEST_F(CopieSicurezza, AnArchiveNotRestoredIsLeftAsItWasAbsentIncluded)
{
    scrivi(programPath("ici.dat"), "the calculations of today\r\n");
    scrivi(copia("ici.dat"), archivio("ici.dat"));
    scrivi(copia("icicat.dat"), archivio("icicat.dat").repeated(1000));
    setWriteCall([](int fd, const void *data, size_t size) -> ssize_t {
        return size > 4096 ? (errno = ENOSPC, -1) : ::write(fd, data, size);
    });
    ripristino(copie.path(),
               "Ripristino incompleto.\r\nRipristinato 1 archivio: ici.dat.\r\nNon ripristinato:\r\n" +
                   FileStatus::fromErrno(programPath("icicat.dat"), ENOSPC).message());
    setWriteCall(nullptr);
    EXPECT_EQ(contenutoDi(programDir.path()), QStringList{"ici.dat"});
    EXPECT_EQ(fileBytes(programPath("ici.dat")), archivio("ici.dat"));
}

TEST(FolderBas, StripTrailingBackslashTakesOffOneFinalSeparator)
{
    const struct {
        QString path, expected;
    } cases[] = {
        {"/media/chiavetta/", "/media/chiavetta"},
        {"/media/chiavetta", "/media/chiavetta"},
        {"/", ""}, // the root: the copies go to /ici.dat and so on
        {"", ""},
        {"/copie//", "/copie/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StripTrailingBackslash(c.path), c.expected) << qPrintable(c.path);
}

// The typed name reaches the rates site as typed: percent-encoded in the query, so that an apostrophe,
// a blank, "&", "=", "+" or an accented letter can neither end the value nor add a key.
TEST(RicercaAliquote, TheNameIsPercentEncodedInTheQuery)
{
    const QString sito = QString::fromLatin1(SitoAliquote) + "/ici/elencoici.asp?";
    const struct {
        bool provincia;
        QString nome, query;
    } cases[] = {
        {false, "ROMA", "provincia=&Comune=ROMA&B1=Inizia+ricerca"},
        {false, "SAN DONA' DI PIAVE", "provincia=&Comune=SAN%20DONA%27%20DI%20PIAVE&B1=Inizia+ricerca"},
        {false, "BORGO & C=1+2", "provincia=&Comune=BORGO%20%26%20C%3D1%2B2&B1=Inizia+ricerca"},
        {false, QString::fromUtf8("FORLÌ"), "provincia=&Comune=FORL%C3%8C&B1=Inizia+ricerca"},
        {true, "L'AQUILA", "provincia=L%27AQUILA&Comune=&B1=Inizia+ricerca"},
        {true, "MASSA CARRARA", "provincia=MASSA%20CARRARA&Comune=&B1=Inizia+ricerca"},
    };
    for (const auto &c : cases) {
        const QString indirizzo =
            c.provincia ? IndirizzoAliquoteProvincia(c.nome) : IndirizzoAliquoteComune(c.nome);
        EXPECT_EQ(indirizzo, sito + c.query);
        // What the site reads back: the three keys, the name whole in its own.
        const QUrlQuery query(QUrl(indirizzo, QUrl::StrictMode));
        EXPECT_EQ(query.queryItems().size(), 3) << qPrintable(indirizzo);
        EXPECT_EQ(query.queryItemValue(c.provincia ? "provincia" : "Comune", QUrl::FullyDecoded), c.nome);
    }
}
