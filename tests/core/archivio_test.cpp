/*
 * Tests the archive ici.dat. It covers composing a record of 23 semicolon-separated fields and
 * reading it back, finding records by their four-field key, and turning the calculation sheet into
 * a record. It covers ArchiviaRecord appending a new key or, after confirmation, moving the
 * replaced record to the end, and CaricaListe filling the window's boxes. It also covers
 * AggiornaArchivio converting older comma layouts with backups. The Archivio fixture gives each
 * test an empty temporary folder and mirrors the window's in-memory copy of the lines;
 * Aggiornamento adds a scripted dialogue. DiscoPieno makes writes that grow a file fail.
 */
#include "core/archivio.h"
#include "core/globals.h"
#include "platform/desktop.h"
#include "platform/textfile.h"
#include "platform/textlines.h"
#include "tests/support/files.h"
#include "tests/support/memory.h"
#include "tests/support/scripted_desktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace core;

namespace
{

// Writes raw bytes so a test can lay out a file in any layout or encoding; the ASSERT ends only
// this helper when the file cannot be opened.
void scrivi(const QString &percorso, const QByteArray &byte)
{
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(byte);
}

// Address and municipality are fixed, so two lines share a key exactly when taxpayer and year
// match. Both instalments take rata, so passing it gives another text under the same key.
QString riga(const QString &contribuente, const QString &anno, const QString &rata = QStringLiteral("367,50"))
{
    RecordArchivio r;
    r.Contribuente = contribuente;
    r.IndirizzoImmobile = QStringLiteral("VIA ROMA 1");
    r.ComuneUbicazione = QStringLiteral("MILANO");
    r.AnnoContributivo = anno;
    r.ImportoAcconto = rata;
    r.ImportoSaldo = rata;
    return r.Riga();
}

// Files that may not grow past a few bytes: even as root a write then fails, as on a full disk.
class DiscoPieno
{
public:
    // SIGXFSZ is ignored first, because going past the size limit would otherwise end the test
    // process. Then only the soft limit drops to 8 bytes, so the destructor can raise it back. Any
    // write that grows a file past 8 bytes then fails with an error.
    DiscoPieno()
    {
        getrlimit(RLIMIT_FSIZE, &vecchio_);
        segnale_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = vecchio_;
        limite.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~DiscoPieno()
    {
        setrlimit(RLIMIT_FSIZE, &vecchio_);
        std::signal(SIGXFSZ, segnale_);
    }

private:
    // The limit and the handler in force before, restored in reverse order.
    rlimit vecchio_{};
    void (*segnale_)(int) = nullptr;
};

class Archivio : public ::testing::Test
{
protected:
    // Each test starts from reset globals and an archive path inside its own empty folder.
    void SetUp() override
    {
        resetGlobals();
        percorso = PercorsoArchivio(cartella.path());
    }
    // Reads back through the program's own reader and fails the test if that read fails.
    QStringList righeFile() const
    {
        QStringList righe;
        EXPECT_TRUE(LeggiArchivio(percorso, righe));
        return righe;
    }

    // Archives one record as the window does; no outcome when the file could not be written.
    std::optional<EsitoArchiviazione> archivia(QStringList &copia, const QString &record,
                                               const std::function<bool()> &conferma)
    {
        // ArchiviaRecord reads copia through the visitor and decides whether to append, replace or
        // give up; stato keeps any failure so tests can read its message.
        EsitoArchiviazione esito{};
        platform::TextLines scritte;
        const auto presenti = [&copia](const auto &visita) {
            for (const QString &riga : copia)
                visita(riga);
        };
        stato = ArchiviaRecord(percorso, presenti, record, conferma, esito, scritte);
        if (!stato)
            return std::nullopt;
        // copia then follows the file: a new key is appended, a replacement takes the lines
        // actually written, and a refusal leaves it as it was.
        if (esito == EsitoArchiviazione::Aggiunto)
            copia.append(record);
        else if (esito == EsitoArchiviazione::Sostituito)
            copia = scritte.texts();
        return esito;
    }

    // Removed with its contents when the fixture ends, so no archive outlives a test.
    QTemporaryDir cartella;
    QString percorso;
    platform::FileStatus stato;
};

TEST(RecordArchivioTest, ComposesTwentyThreeFieldsAndReadsThemBack)
{
    // Only four fields are set, yet the nineteen empty ones keep their separators, giving 22
    // semicolons; "6.5" keeps its dot, and the key is the first four fields.
    RecordArchivio r;
    r.Contribuente = QStringLiteral("ROSSI MARIO");
    r.AnnoContributivo = QStringLiteral("2011");
    r.AliquotaIci = QStringLiteral("6.5");
    r.NumeroProprietari = QStringLiteral("2");
    const QString testo = r.Riga();
    EXPECT_EQ(testo.count(u';'), 22);
    EXPECT_TRUE(testo.startsWith(QStringLiteral("ROSSI MARIO;;;2011;;6.5;")));
    EXPECT_TRUE(testo.endsWith(QStringLiteral(";2")));
    const RecordArchivio letto = RecordArchivio::DaRiga(testo);
    EXPECT_EQ(letto.AliquotaIci, QStringLiteral("6.5"));
    EXPECT_EQ(letto.NumeroProprietari, QStringLiteral("2"));
    EXPECT_EQ(letto.Chiave(), QStringLiteral("ROSSI MARIO;;;2011"));
}

TEST(RecordArchivioTest, SeparatorsTypedIntoNamesNeverSplitTheRecord)
{
    RecordArchivio r;
    // A typed semicolon becomes a blank, and CR and LF each become one, so "VIA ROMA 1\r\nSCALA B"
    // reads back with two blanks.
    r.Contribuente = QStringLiteral("ROSSI;MARIO");
    r.IndirizzoImmobile = QStringLiteral("VIA ROMA 1\r\nSCALA B");
    r.ComuneUbicazione = QStringLiteral("MILANO\n");
    r.NumeroProprietari = QStringLiteral("1");
    const QString testo = r.Riga();
    EXPECT_EQ(testo.count(u';'), 22);
    EXPECT_FALSE(testo.contains(u'\r') || testo.contains(u'\n'));
    const RecordArchivio letto = RecordArchivio::DaRiga(testo);
    EXPECT_EQ(letto.Contribuente, QStringLiteral("ROSSI MARIO"));
    EXPECT_EQ(letto.IndirizzoImmobile, QStringLiteral("VIA ROMA 1  SCALA B"));
    EXPECT_EQ(letto.NumeroProprietari, QStringLiteral("1"));
    EXPECT_EQ(r.Chiave(), ChiaveRiga(testo));
}

TEST(RecordArchivioTest, ShortAndLongLinesReadWithoutFault)
{
    // A two-field line leaves the other fields empty, and an empty line gives an empty record; a
    // 25-field line keeps field 23 as the last and ignores the rest.
    const RecordArchivio corta = RecordArchivio::DaRiga(QStringLiteral("ROSSI;VIA"));
    EXPECT_EQ(corta.IndirizzoImmobile, QStringLiteral("VIA"));
    EXPECT_EQ(corta.ComuneUbicazione, QString());
    EXPECT_EQ(corta.NumeroProprietari, QString());
    EXPECT_EQ(RecordArchivio::DaRiga(QString()).Contribuente, QString());
    QStringList campi;
    for (int i = 1; i <= 25; ++i)
        campi << QString::number(i);
    EXPECT_EQ(RecordArchivio::DaRiga(campi.join(u';')).NumeroProprietari, QStringLiteral("23"));
    EXPECT_EQ(ChiaveRiga(QStringLiteral("a;b")), QStringLiteral("a;b;;"));
    // The search matches the key of short lines as ChiaveRiga pads it.
    const QStringList righe{"a;b;;;x", "a;b", "a;b;c;d;e", "a;b;c;d", "a;b;c"};
    // "a;b;;" matches the first line, whose key it is, and also the short "a;b" once padded.
    // "a;b;c;d" stops at the first line with those fields, and "a;b;c;" finds the padded "a;b;c".
    // Keys of three fields or fewer find nothing, giving -1.
    EXPECT_EQ(CercaChiave(righe, "a;b;;"), 0);
    EXPECT_EQ(CercaChiave(righe.mid(1), "a;b;;"), 0);
    EXPECT_EQ(CercaChiave(righe, "a;b;c;d"), 2);
    EXPECT_EQ(CercaChiave(righe, "a;b;c;"), 4);
    EXPECT_EQ(CercaChiave(righe, "a;b;c"), -1);
    EXPECT_EQ(CercaChiave(righe, "a;b"), -1);
}

TEST(RecordArchivioTest, CalculationTextsGetTheStoredForms)
{
    // Stored forms: comma decimals turn into dots, blanks around a revaluation are trimmed, type
    // -1 stores "0", and the main-home flag stores "1".
    SchedaCalcolo testi;
    testi.dati.aliquotaPerMille = QStringLiteral("6,5");
    testi.dati.rivalutazioneCatastale = QStringLiteral(" 5 ");
    testi.dati.rivalutazioneDominicale = QStringLiteral("0");
    testi.dati.quota = QStringLiteral("33,33");
    testi.dati.tipo = -1;
    testi.dati.abitazionePrincipale = true;
    testi.impostaTotale = QStringLiteral("735,00");
    Globals g;
    // Instalments come from the globals, not the sheet; December's is copied as typed, comma
    // included.
    g.RataSaldo = QStringLiteral("367,50");
    const RecordArchivio r = RecordDaScheda(testi, g);
    EXPECT_EQ(r.TipologiaImmobile, QStringLiteral("0")) << "no type selected stores the first";
    EXPECT_EQ(r.AbitazionePrincipale, QStringLiteral("1"));
    EXPECT_EQ(r.AliquotaIci, QStringLiteral("6.5"));
    EXPECT_EQ(r.RivalutazioneCatastale, QStringLiteral("5"));
    EXPECT_EQ(r.RivalutazioneDominicale, QStringLiteral("0"));
    EXPECT_EQ(r.PercentualePossesso, QStringLiteral("33.33"));
    EXPECT_EQ(r.ImpostaTotale, QStringLiteral("735,00"));
    // Empty instalments are stored, and kept, as "0.00".
    EXPECT_EQ(r.ImportoAcconto, QStringLiteral("0.00"));
    EXPECT_EQ(g.RataAcconto, QStringLiteral("0.00"));
    EXPECT_EQ(r.ImportoSaldo, QStringLiteral("367,50"));
}

TEST_F(Archivio, FirstRecordCreatesTheFile)
{
    QStringList copia;
    const QString r = riga(QStringLiteral("ROSSI MARIO"), QStringLiteral("2011"));
    // With no file yet, a new key needs no question; the file then holds the record in
    // Windows-1252 followed by CR LF.
    EXPECT_EQ(archivia(copia, r, [] { return false; }), EsitoArchiviazione::Aggiunto);
    EXPECT_EQ(fileBytes(percorso), platform::toWindows1252(r) + "\r\n");
    EXPECT_EQ(copia, QStringList{r});
}

TEST_F(Archivio, NewKeysAreAppendedWithoutAsking)
{
    const QString primo = riga(QStringLiteral("ROSSI MARIO"), QStringLiteral("2011"));
    QStringList copia{primo};
    ASSERT_TRUE(platform::writeLines(percorso, copia));
    // Case, a trailing blank and the year each make another property.
    const QStringList nuove = {riga(QStringLiteral("Rossi Mario"), QStringLiteral("2011")),
                               riga(QStringLiteral("ROSSI MARIO "), QStringLiteral("2011")),
                               riga(QStringLiteral("ROSSI MARIO"), QStringLiteral("2010"))};
    for (const QString &r : nuove) {
        // The callback fails the test if it is asked, since none of these keys is in the file.
        EXPECT_EQ(archivia(copia, r, [] { return ADD_FAILURE(), false; }), EsitoArchiviazione::Aggiunto);
    }
    EXPECT_EQ(righeFile(), QStringList{primo} + nuove);
    EXPECT_EQ(copia, righeFile());
}

TEST_F(Archivio, SameKeyIsReplacedOnlyAfterConfirmation)
{
    const QString a = riga(QStringLiteral("ROSSI MARIO"), QStringLiteral("2011"));
    const QString b = riga(QStringLiteral("BIANCHI LUCA"), QStringLiteral("2011"));
    const QString c = riga(QStringLiteral("VERDI ANNA"), QStringLiteral("2011"));
    QStringList copia{a, b, c};
    ASSERT_TRUE(platform::writeLines(percorso, copia));
    const QByteArray prima = fileBytes(percorso);
    const QString nuovaA =
        riga(QStringLiteral("ROSSI MARIO"), QStringLiteral("2011"), QStringLiteral("400,00"));

    // Declining asks once and leaves both the file bytes and the copy untouched. Confirming drops
    // a's old line and appends the new one, so b and c move up.
    int domande = 0;
    EXPECT_EQ(archivia(copia, nuovaA, [&] { return ++domande, false; }), EsitoArchiviazione::Rinunciato);
    EXPECT_EQ(domande, 1);
    EXPECT_EQ(fileBytes(percorso), prima);
    EXPECT_EQ(copia, (QStringList{a, b, c}));

    EXPECT_EQ(archivia(copia, nuovaA, [] { return true; }), EsitoArchiviazione::Sostituito);
    EXPECT_EQ(righeFile(), (QStringList{b, c, nuovaA}));
    EXPECT_EQ(copia, righeFile());

    // A record appended just before a replacement stays in the file.
    const QString d = riga(QStringLiteral("NERI CARLA"), QStringLiteral("2011"));
    // Replacing b after d was appended takes b from the front and puts it after d, giving c,
    // nuovaA, d, b.
    archivia(copia, d, [] { return true; });
    archivia(copia, b, [] { return true; });
    EXPECT_EQ(righeFile(), (QStringList{c, nuovaA, d, b}));
}

// Overwriting the last record with its very text would leave the file as it is: nothing is written, the
// file (its inode) and its time stay. The same text anywhere else still moves to the end.
TEST_F(Archivio, TheSameRecordAlreadyLastWritesNothing)
{
    const QString a = riga(QStringLiteral("ROSSI MARIO"), QStringLiteral("2011"));
    const QString b = riga(QStringLiteral("BIANCHI LUCA"), QStringLiteral("2011"));
    QStringList copia{a, b};
    ASSERT_TRUE(platform::writeLines(percorso, copia));
    // The file is backdated a day so that any rewrite shows in its time; the inode shows whether
    // another file took the name.
    const timespec ieri[2] = {{std::time(nullptr) - 86400, 0}, {std::time(nullptr) - 86400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(percorso).constData(), ieri, 0), 0);
    struct stat prima {
    }, dopo{};
    ASSERT_EQ(::stat(QFile::encodeName(percorso).constData(), &prima), 0);

    EXPECT_EQ(archivia(copia, b, [] { return true; }), EsitoArchiviazione::Sostituito);
    ASSERT_EQ(::stat(QFile::encodeName(percorso).constData(), &dopo), 0);
    EXPECT_EQ(dopo.st_ino, prima.st_ino);
    EXPECT_EQ(dopo.st_mtim.tv_sec, prima.st_mtim.tv_sec);
    EXPECT_EQ(copia, (QStringList{a, b}));

    // Moving a, which is not last, does rewrite: a new file takes the archive's name, hence a new
    // inode.
    EXPECT_EQ(archivia(copia, a, [] { return true; }), EsitoArchiviazione::Sostituito);
    EXPECT_EQ(righeFile(), (QStringList{b, a}));
    ASSERT_EQ(::stat(QFile::encodeName(percorso).constData(), &dopo), 0);
    EXPECT_NE(dopo.st_ino, prima.st_ino) << "rewritten";
}

// The same record already last in a file whose lines do not all end in CR LF (edited by hand, or cut
// short) is written again, and the whole file comes out in CR LF lines.
TEST_F(Archivio, TheSameRecordLastInAnotherLayoutRewritesTheFile)
{
    const QByteArray a = riga(QStringLiteral("ROSSI MARIO"), QStringLiteral("2011")).toLatin1();
    const QByteArray b = riga(QStringLiteral("BIANCHI LUCA"), QStringLiteral("2011")).toLatin1();
    // Line endings tried: LF only, CR only, CR LF without a final one, mixed, and CR LF followed
    // by a bare LF; that last layout keeps its empty line, written back as an empty CR LF line.
    for (const QByteArray &file : {a + "\n" + b + "\n", a + "\r" + b + "\r", a + "\r\n" + b,
                                   a + "\n" + b + "\r\n", a + "\r\n\n" + b + "\r\n"}) {
        putBytes(percorso, file);
        QStringList copia = righeFile();
        EXPECT_EQ(archivia(copia, QString::fromLatin1(b), [] { return true; }),
                  EsitoArchiviazione::Sostituito);
        const QByteArray riscritto =
            file.contains("\r\n\n") ? a + "\r\n\r\n" + b + "\r\n" : a + "\r\n" + b + "\r\n";
        EXPECT_EQ(fileBytes(percorso), riscritto) << file.toStdString();
    }
}

TEST_F(Archivio, KeysCompareAsTheFileKeepsThem)
{
    // A name with letters that Windows-1252 lacks is stored with "?" and still found again.
    const QString walesa = riga(QStringLiteral("WAŁĘSA LECH"), QStringLiteral("2011"));
    EXPECT_EQ(walesa.left(11), QStringLiteral("WA??SA LECH"));
    QStringList copia;
    EXPECT_EQ(archivia(copia, walesa, [] { return false; }), EsitoArchiviazione::Aggiunto);
    copia = righeFile();
    // Keys compare the stored text with its "?", so the same name is found again and the user is
    // asked.
    int domande = 0;
    EXPECT_EQ(archivia(copia, walesa, [&] { return ++domande, false; }), EsitoArchiviazione::Rinunciato);
    EXPECT_EQ(domande, 1);
    EXPECT_EQ(righeFile(), QStringList{walesa});
}

// ici.dat shared with another folder by a hard link, a deletion there cut short just before the cut to
// length (as this version and the previous one leave it): "Archivia dati" over a record loaded earlier
// replaces that record and keeps every other one, the deletion finished.
TEST_F(Archivio, ArchivingAfterAChangeCutShortInTheOtherFolderKeepsEveryRecord)
{
    // Runs twice, once for each way the other folder's deletion of record 100 was left cut short;
    // both runs must end in the same file.
    for (const bool earlier : {false, true}) {
        QStringList copia;
        for (int i = 0; i < 300; ++i)
            copia << riga(QStringLiteral("CONTRIBUENTE %1").arg(i), QStringLiteral("2011"));
        ASSERT_TRUE(platform::writeLines(percorso, copia));
        QTemporaryDir altra;
        const QString condiviso = PercorsoArchivio(altra.path());
        ASSERT_EQ(::link(QFile::encodeName(percorso).constData(), QFile::encodeName(condiviso).constData()),
                  0);
        // dopo is what the other folder meant to write, with CONTRIBUENTE 100 removed.
        QStringList dopo = copia;
        dopo.removeAt(100);
        if (earlier)
            leaveEarlierCopyCutShort(condiviso, platform::joinLines(dopo));
        else
            killChangeBeforeTheCut(condiviso, platform::joinLines(dopo));
        const QString nuova =
            riga(QStringLiteral("CONTRIBUENTE 5"), QStringLiteral("2011"), QStringLiteral("400,00"));
        // The replacement must start from the finished deletion: records 100 and 5 gone, the new
        // one last, and the other name still showing the same bytes.
        EXPECT_EQ(archivia(copia, nuova, [] { return true; }), EsitoArchiviazione::Sostituito)
            << stato.message().toStdString();
        dopo.removeAt(5);
        dopo << nuova;
        EXPECT_EQ(righeFile(), dopo) << (earlier ? "previous version" : "this version");
        EXPECT_EQ(fileBytes(condiviso), fileBytes(percorso));
        // Removed so the next pass writes a fresh file; the linked name goes when its folder is
        // destroyed at the end of the pass.
        QFile::remove(percorso);
    }
}

TEST_F(Archivio, FailedWritesAreReportedAndLeaveFileAndListAsTheyWere)
{
    const QString a = riga(QStringLiteral("ROSSI MARIO"), QStringLiteral("2011"));
    QStringList copia{a};
    ASSERT_TRUE(platform::writeLines(percorso, copia));
    const QByteArray prima = fileBytes(percorso);
    {
        // The one-line file already exceeds 8 bytes, so both the append of a new key and the
        // confirmed replacement fail with the size message.
        DiscoPieno pieno;
        EXPECT_EQ(
            archivia(copia, riga(QStringLiteral("NERI CARLA"), QStringLiteral("2011")), [] { return true; }),
            std::nullopt);
        EXPECT_EQ(stato.message(), percorso + ": il file supera la dimensione massima consentita");
        EXPECT_EQ(archivia(copia,
                           riga(QStringLiteral("ROSSI MARIO"), QStringLiteral("2011"), QStringLiteral("1")),
                           [] { return true; }),
                  std::nullopt);
        EXPECT_EQ(stato.message(), percorso + ": il file supera la dimensione massima consentita");
    }
    EXPECT_EQ(fileBytes(percorso), prima);
    EXPECT_EQ(copia, QStringList{a});
    // Besides the unchanged file and copy, no temporary file is left beside the archive.
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{QStringLiteral("ici.dat")});
}

TEST_F(Archivio, ReplaceAppliesItsChangeToTheFileAsItIsNow)
{
    // Another running copy appends a record after this window read the file: the overwrite keeps it.
    const QString a = riga(QStringLiteral("ROSSI MARIO"), QStringLiteral("2011"));
    const QString b = riga(QStringLiteral("BIANCHI LUCA"), QStringLiteral("2011"));
    QStringList copia{a, b};
    ASSERT_TRUE(platform::writeLines(percorso, copia));
    const QString altrui = riga(QStringLiteral("VERDI ANNA"), QStringLiteral("2012"));
    // Plays another running copy: altrui reaches the file but not copia.
    ASSERT_TRUE(platform::appendLine(percorso, altrui));

    const QString nuovaA =
        riga(QStringLiteral("ROSSI MARIO"), QStringLiteral("2011"), QStringLiteral("400,00"));
    EXPECT_EQ(archivia(copia, nuovaA, [] { return true; }), EsitoArchiviazione::Sostituito);
    // The replacement works on the current file, so altrui stays and only a's old line leaves.
    EXPECT_EQ(righeFile(), (QStringList{b, altrui, nuovaA}));
    EXPECT_EQ(copia, righeFile()) << "the window's copy follows the file";
}

TEST_F(Archivio, OriginalFileIsReadAndRewrittenByteForByte)
{
    // A fixture archive of four lines with accented names that decode from Windows-1252.
    const QByteArray originale =
        fileBytes(QStringLiteral(FISCORO_SOURCE_DIR "/tests/fixtures/ici_originale.dat"));
    ASSERT_FALSE(originale.isEmpty());
    scrivi(percorso, originale);
    QStringList copia = righeFile();
    ASSERT_EQ(copia.size(), 4);
    EXPECT_EQ(RecordArchivio::DaRiga(copia[1]).ComuneUbicazione, QStringLiteral("CANTÙ"));
    EXPECT_EQ(RecordArchivio::DaRiga(copia[1]).Contribuente, QStringLiteral("D'AMATO NICOLÒ"));

    // Replacing the second record with itself moves its bytes, unchanged, to the end.
    const QString seconda = copia[1];
    ASSERT_EQ(archivia(copia, seconda, [] { return true; }), EsitoArchiviazione::Sostituito);
    // Splitting on LF keeps whatever precedes each LF, so the expected file is the same lines in
    // the order first, third, fourth, second.
    const QList<QByteArray> righe = originale.split('\n');
    EXPECT_EQ(fileBytes(percorso), righe[0] + '\n' + righe[2] + '\n' + righe[3] + '\n' + righe[1] + '\n');
    // Two more moves put the file back in its first order, byte for byte.
    for (int volta = 0; volta < 2; ++volta) {
        // Order 0,2,3,1: moving the second line gives 0,3,1,2, and moving it again gives 0,1,2,3.
        ASSERT_EQ(archivia(copia, copia[1], [] { return true; }), EsitoArchiviazione::Sostituito);
    }
    EXPECT_EQ(fileBytes(percorso), originale);
}

namespace
{
// A box's values as CaricaListe visits them.
ValoriPresenti presenti(const QStringList &valori)
{
    // The closure holds its own copy of valori, so the visitor stays valid after the caller's list
    // is gone.
    return [valori](const std::function<void(QStringView)> &visita) {
        for (const QString &valore : valori)
            visita(valore);
    };
}
// The lists hold Windows-1252 bytes; decoding them lets the expectations be written as text.
QStringList testi(const std::vector<QByteArrayView> &valori)
{
    QStringList out;
    for (const QByteArrayView valore : valori)
        out.append(platform::fromWindows1252(valore));
    return out;
}
} // namespace

TEST(CaricaListeTest, EachValueOnceInOrderOfFirstAppearance)
{
    // Values compare exactly, so "rossi mario" is another name; the one-field line offers its name
    // plus an empty address and an empty municipality.
    const QStringList righe = {
        QStringLiteral("ROSSI MARIO;VIA ROMA 1;MILANO;2011"),
        QStringLiteral("BIANCHI LUCA;VIA PO 2;TORINO;2011"),
        QStringLiteral("ROSSI MARIO;VIA PO 2;MILANO;2010"),
        QStringLiteral("rossi mario;VIA NUOVA;COMO;2011"),
        QStringLiteral("SOLO NOME"),
    };
    const ListeArchivio liste =
        CaricaListe(platform::TextLines(platform::joinLines(righe)), presenti({QStringLiteral("COMO")}), {});
    // The lines come back unchanged, for the window's own copy.
    EXPECT_EQ(liste.righe.texts(), righe);
    EXPECT_EQ(testi(liste.contribuenti),
              (QStringList{QStringLiteral("ROSSI MARIO"), QStringLiteral("BIANCHI LUCA"),
                           QStringLiteral("rossi mario"), QStringLiteral("SOLO NOME")}));
    // COMO is in the box already; a line without a municipality offers an empty one.
    EXPECT_EQ(testi(liste.comuni),
              (QStringList{QStringLiteral("MILANO"), QStringLiteral("TORINO"), QString()}));
    EXPECT_EQ(testi(liste.indirizzi), (QStringList{QStringLiteral("VIA ROMA 1"), QStringLiteral("VIA PO 2"),
                                                   QStringLiteral("VIA NUOVA"), QString()}));

    // A value already in a box is known by its text, whatever bytes the file holds it in.
    const QString santAngelo = QString::fromUtf8("SANT’ANGELO");
    // The curly apostrophe is one byte in Windows-1252 but several in UTF-8, and the match by
    // decoded text still finds it in the box; so is VIA PO, leaving VIA ROMA as the only new
    // value.
    const ListeArchivio apostrofo =
        CaricaListe(platform::TextLines(platform::joinLines(
                        {"A;VIA ROMA;" + santAngelo + ";2011", "B;VIA PO;" + santAngelo})),
                    presenti({santAngelo}), presenti({QStringLiteral("VIA PO")}));
    EXPECT_TRUE(apostrofo.comuni.empty());
    EXPECT_EQ(testi(apostrofo.indirizzi), QStringList{QStringLiteral("VIA ROMA")});
}

// The upgrade of archives written by older versions.
class Aggiornamento : public Archivio
{
protected:
    // The title of every question must be the program name with this version.
    EsitoAggiornamento aggiorna()
    {
        return AggiornaArchivio(cartella.path(), QStringLiteral("1.0.0"), dialogo);
    }
    QByteArray file(const char *nome) const
    {
        return fileBytes(QDir(cartella.path()).filePath(QLatin1String(nome)));
    }
    // Sorted by name so that expectations can list the files in a fixed order.
    QStringList fileNellaCartella() const { return QDir(cartella.path()).entryList(QDir::Files, QDir::Name); }

    QList<bool> risposte;
    QStringList domande;
    QStringList avvisi;
    QStringList errori;
    std::function<void()> mentreChiede = [] {}; // what happens elsewhere while the question waits
    // Each question is recorded, mentreChiede runs while it waits, and then the next scripted
    // answer is taken; with none left the test fails and the answer is no. Notices and errors are
    // only recorded.
    DialogoAggiornamento dialogo{
        [this](const QString &titolo, const QString &domanda) {
            EXPECT_EQ(titolo, QStringLiteral("Fiscoro 1.0.0"));
            domande << domanda;
            mentreChiede();
            return risposte.isEmpty() ? (ADD_FAILURE() << "unexpected question", false)
                                      : risposte.takeFirst();
        },
        [this](const QString &, const QString &avviso) { avvisi << avviso; },
        [this](const QString &, const QString &segnalato) { errori << segnalato; },
    };
};

// The first layout has 22 comma-separated fields; the second adds a 23rd, still with commas; the
// current one separates 23 fields with semicolons.
const QByteArray PrimoFormato = "ROSSI MARIO,VIA ROMA 1,MILANO,1998,1.000.000,6,5,0,0,12,6,6,100,0,0,"
                                "630.000,630.000,0,283.500,0,346.500,0";
const QByteArray SecondoFormato = "BIANCHI LUCA,VIA PO 2,TORINO,2000,800.000,7,5,0,200.000,12,6,6,100,0,1,"
                                  "588.000,588.000,200.000,174.600,90.000,213.400,110.000,1";
const QByteArray Attuale = "NERI CARLA;VIA NUOVA;COMO;2011;1.000,00;7;5;0;0;12;6;6;100;0;0;"
                           "735,00;735,00;0,00;367,50;0,00;367,50;0,00;0";

TEST_F(Aggiornamento, CurrentLayoutWithEmptyLinesIsLeftAloneWithoutAQuestion)
{
    // Blank lines, even one holding only spaces, are not an older layout: no question, the same
    // bytes and no backup. A missing archive needs nothing either.
    const QByteArray contenuto = Attuale + "\r\n\r\n" + Attuale + "\r\n  \r\n";
    scrivi(percorso, contenuto);
    EXPECT_EQ(aggiorna(), EsitoAggiornamento::Nessuno);
    EXPECT_TRUE(domande.isEmpty());
    EXPECT_EQ(file("ici.dat"), contenuto);
    EXPECT_EQ(fileNellaCartella(), QStringList{QStringLiteral("ici.dat")});
    QFile::remove(percorso);
    EXPECT_EQ(aggiorna(), EsitoAggiornamento::Nessuno);
}

TEST_F(Aggiornamento, FirstLayoutPassesBothStagesKeepingBothBackups)
{
    // Each of the two stages asks once. The first appends ",0" to first-layout lines and backs up
    // to iciold.dat. The second turns commas into semicolons, moves that backup to iciold1.dat,
    // and backs up its own input as iciold.dat. The current line passes both stages unchanged.
    const QByteArray originale = PrimoFormato + "\r\n" + Attuale + "\r\n";
    scrivi(percorso, originale);
    risposte = {true, true};
    EXPECT_EQ(aggiorna(), EsitoAggiornamento::Aggiornato);
    ASSERT_EQ(domande.size(), 2);
    EXPECT_EQ(domande[0], QStringLiteral("Fiscoro 1.0.0\r\n\r\n"
                                         "I dati dell'archivio verranno aggiornati alla presente versione.\r"
                                         "Tali dati non saranno nè alterati nè modificati.\r\r"
                                         "Verrà creato un file di backup ICIOLD.DAT nella stessa\r"
                                         "cartella dell'applicazione, contenente i vecchi dati.\r\n\r\n"
                                         "Buon lavoro."));
    EXPECT_EQ(avvisi, (QStringList{QStringLiteral("Primo aggiornamento dati archivio completato."),
                                   QStringLiteral("Aggiornamento dati archivio completato.")}));
    EXPECT_EQ(file("iciold1.dat"), originale);
    EXPECT_EQ(file("iciold.dat"), PrimoFormato + ",0\r\n" + Attuale + "\r\n");
    QByteArray convertito = PrimoFormato + ",0";
    convertito.replace(',', ';');
    EXPECT_EQ(file("ici.dat"), convertito + "\r\n" + Attuale + "\r\n");
    // The added field reads back as NumeroProprietari "0".
    EXPECT_EQ(RecordArchivio::DaRiga(righeFile()[0]).NumeroProprietari, QStringLiteral("0"));

    // Converted once, it is current: no question at the next start.
    EXPECT_EQ(aggiorna(), EsitoAggiornamento::Nessuno);
    EXPECT_EQ(domande.size(), 2);
}

TEST_F(Aggiornamento, SecondLayoutBecomesSemicolonSeparated)
{
    // A second-layout file needs only the second stage, and its empty line survives the
    // conversion.
    const QByteArray originale = SecondoFormato + "\r\n\r\n" + Attuale + "\r\n";
    scrivi(percorso, originale);
    risposte = {true};
    EXPECT_EQ(aggiorna(), EsitoAggiornamento::Aggiornato);
    EXPECT_EQ(domande.size(), 1);
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("Aggiornamento dati archivio completato.")});
    QByteArray convertito = SecondoFormato;
    convertito.replace(',', ';');
    EXPECT_EQ(file("ici.dat"), convertito + "\r\n\r\n" + Attuale + "\r\n");
    EXPECT_EQ(file("iciold.dat"), originale);
    EXPECT_EQ(fileNellaCartella(), (QStringList{QStringLiteral("ici.dat"), QStringLiteral("iciold.dat")}));
}

TEST_F(Aggiornamento, ConvertsTheFileAsItIsWhenTheAnswerComes)
{
    const QByteArray originale = SecondoFormato + "\r\n";
    scrivi(percorso, originale);
    risposte = {true};
    // Another running copy archives a record while the question waits for the user.
    mentreChiede = [this] { ASSERT_TRUE(platform::appendLine(percorso, QString::fromLatin1(Attuale))); };
    // The file is read after the answer, so the appended record is in both the new file and the
    // backup.
    EXPECT_EQ(aggiorna(), EsitoAggiornamento::Aggiornato);
    QByteArray convertito = SecondoFormato;
    convertito.replace(',', ';');
    EXPECT_EQ(file("ici.dat"), convertito + "\r\n" + Attuale + "\r\n");
    EXPECT_EQ(file("iciold.dat"), originale + Attuale + "\r\n")
        << "the backup is the file that was converted";
}

TEST_F(Aggiornamento, DeclinedQuestionsChangeNothingOfTheirStage)
{
    const QByteArray originale = PrimoFormato + "\r\n";
    scrivi(percorso, originale);
    // A declined first stage writes nothing; declining only the second keeps the first stage's
    // result and its backup.
    risposte = {false};
    EXPECT_EQ(aggiorna(), EsitoAggiornamento::Rifiutato);
    EXPECT_EQ(file("ici.dat"), originale);
    EXPECT_EQ(fileNellaCartella(), QStringList{QStringLiteral("ici.dat")});

    risposte = {true, false};
    EXPECT_EQ(aggiorna(), EsitoAggiornamento::Rifiutato);
    EXPECT_EQ(file("ici.dat"), PrimoFormato + ",0\r\n");
    EXPECT_EQ(file("iciold.dat"), originale);
}

TEST_F(Aggiornamento, BackupsAlreadyThereAreNeverOverwritten)
{
    // Both backup names are taken, so the first stage writes iciold2.dat and the second moves
    // "vecchio" to iciold3.dat.
    scrivi(QDir(cartella.path()).filePath(QStringLiteral("iciold.dat")), "vecchio");
    scrivi(QDir(cartella.path()).filePath(QStringLiteral("iciold1.dat")), "vecchio1");
    const QByteArray originale = PrimoFormato + "\r\n";
    scrivi(percorso, originale);
    risposte = {true, true};
    EXPECT_EQ(aggiorna(), EsitoAggiornamento::Aggiornato);
    // The first stage finds iciold.dat taken; the second moves it aside to the next free name.
    EXPECT_EQ(file("iciold1.dat"), "vecchio1");
    EXPECT_EQ(file("iciold2.dat"), originale);
    EXPECT_EQ(file("iciold3.dat"), "vecchio");
    EXPECT_EQ(file("iciold.dat"), PrimoFormato + ",0\r\n");
}

TEST_F(Aggiornamento, FailedWriteIsReportedAndLeavesEverythingAsItWas)
{
    // The second stage cannot write: the old backup must not be moved aside or overwritten, and no
    // partial file may remain.
    scrivi(QDir(cartella.path()).filePath(QStringLiteral("iciold.dat")), "vecchio");
    const QByteArray originale = SecondoFormato + "\r\n";
    scrivi(percorso, originale);
    risposte = {true};
    {
        DiscoPieno pieno;
        EXPECT_EQ(aggiorna(), EsitoAggiornamento::Errore);
    }
    // Exactly one error, and no completion notice.
    ASSERT_EQ(errori.size(), 1);
    EXPECT_TRUE(errori[0].startsWith(QStringLiteral("Impossibile aggiornare l'archivio dei dati:")));
    EXPECT_TRUE(avvisi.isEmpty());
    EXPECT_EQ(file("ici.dat"), originale);
    EXPECT_EQ(file("iciold.dat"), "vecchio");
    EXPECT_EQ(fileNellaCartella(), (QStringList{QStringLiteral("ici.dat"), QStringLiteral("iciold.dat")}));
}

// A first-layout archive with a damaged line of 256 MB between its records (zeros, as a crash leaves
// them): both stages stream it, copying the damaged line as it is into the backups and the new file
// without ever holding it, and the lines handed on to the window hold it cut, as a read does. Measured
// in a child.
// An older-layout archive that another folder shares by a hard link is brought up to date: its backup is
// read under the upgrade's own turn, never waiting on it, and both names go on showing one file.
TEST_F(Aggiornamento, ASharedArchiveOfTheOlderLayoutIsUpdated)
{
    // Had ici.dat been replaced by another file, the two names would show different contents with
    // one link each; equal bytes and a link count of 2 show it kept its inode.
    const QByteArray originale = SecondoFormato + "\r\n" + Attuale + "\r\n";
    scrivi(percorso, originale);
    QTemporaryDir altra;
    const QString condiviso = PercorsoArchivio(altra.path());
    ASSERT_EQ(::link(QFile::encodeName(percorso).constData(), QFile::encodeName(condiviso).constData()), 0);
    risposte = {true};
    EXPECT_EQ(aggiorna(), EsitoAggiornamento::Aggiornato) << errori.join(u'\n').toStdString();
    QByteArray convertito = SecondoFormato;
    convertito.replace(',', ';');
    EXPECT_EQ(file("iciold.dat"), originale);
    EXPECT_EQ(file("ici.dat"), convertito + "\r\n" + Attuale + "\r\n");
    EXPECT_EQ(fileBytes(condiviso), file("ici.dat"));
    struct stat st {
    };
    ASSERT_EQ(::stat(QFile::encodeName(condiviso).constData(), &st), 0);
    EXPECT_EQ(st.st_nlink, 2u);
}

// A start while another program holds the archive's turn longer than a read waits: the read is told as a
// read, never as an update that failed, none being due.
TEST_F(Aggiornamento, AnArchiveInUseAtStartIsToldAsARead)
{
    scrivi(percorso, Attuale + "\r\n");
    QTemporaryDir altra;
    const QString condiviso = PercorsoArchivio(altra.path());
    ASSERT_EQ(::link(QFile::encodeName(percorso).constData(), QFile::encodeName(condiviso).constData()), 0);
    // A lock taken through the other name is on the same file, since both names point to one
    // inode; the upgrade cannot get its turn while this lock is held.
    const int tenuto = ::open(QFile::encodeName(condiviso).constData(), O_RDWR);
    ASSERT_GE(tenuto, 0);
    ASSERT_EQ(::flock(tenuto, LOCK_EX), 0);
    // The archive is current, so the error must be the read's own message.
    EXPECT_EQ(aggiorna(), EsitoAggiornamento::Errore);
    ::close(tenuto);
    ASSERT_EQ(errori.size(), 1);
    EXPECT_TRUE(errori[0].startsWith(QStringLiteral("Impossibile leggere l'archivio dei dati:\r\n")))
        << errori[0].toStdString();
    EXPECT_TRUE(errori[0].endsWith(QStringLiteral("il file è in uso da un altro programma")));
}

TEST_F(Aggiornamento, AHugeDamagedLineIsCopiedAsItIsWithoutBeingHeld)
{
    // 256 MiB of zero bytes.
    constexpr qint64 Danno = qint64(256) << 20;
    const QByteArray coda = "\r\n" + Attuale + "\r\n";
    {
        QFile file(percorso);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PrimoFormato + "\r\n");
        // The first record and its CR LF, then the zeros made by growing the file, then the tail,
        // whose CR LF ends the damaged line and whose record closes the file.
        ASSERT_TRUE(file.resize(PrimoFormato.size() + 2 + Danno)); // sparse: made at once, read as zeros
        file.seek(file.size());
        file.write(coda);
    }
    QByteArray convertito = PrimoFormato + ",0";
    convertito.replace(',', ';');
    risposte = {true, true};
    // The upgrade runs inside memoryGrowthInChild so its memory growth can be bounded.
    const MemoryGrowth crescita = memoryGrowthInChild([&] {
        ScriptedDesktop desktop;
        platform::setDesktop(&desktop);
        // One message box about damaged lines is expected. The lines handed back must be the
        // converted first record, the damaged line cut to LongestLine zeros, and the current
        // record.
        desktop.expectMsgBox(
            QStringLiteral("L'archivio ici.dat contiene righe danneggiate, troppo lunghe per "
                           "essere dati del programma.\r\nDi queste righe viene mostrato "
                           "solo l'inizio; il file resta com'è."));
        platform::TextLines letto;
        return AggiornaArchivio(cartella.path(), QStringLiteral("1.0.0"), dialogo, &letto) ==
                   EsitoAggiornamento::Aggiornato &&
               letto.size() == 3 && letto.bytes(0) == convertito &&
               letto.bytes(1) == QByteArray(platform::LongestLine, '\0') && letto.bytes(2) == Attuale;
    });
    ASSERT_GE(crescita.peak, 0) << "the upgrade failed, or handed on other lines";
    // A peak below a quarter of the damaged line shows it was streamed; resident memory is checked
    // only where ResidentMeaningful holds.
    EXPECT_LT(crescita.peak, qint64(64) << 20);
    if (ResidentMeaningful) {
        EXPECT_LT(crescita.resident, qint64(16) << 20);
    }

    // Each file: its first line, the damaged one at its full length, and the last record.
    const auto expectFile = [&](const char *nome, const QByteArray &prima) {
        QFile file(QDir(cartella.path()).filePath(QLatin1String(nome)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << nome;
        // The length must be the first line, CR LF, all the zeros and the tail. Reading the start
        // and the end then shows one zero right after the first CR LF and one right before the
        // tail.
        EXPECT_EQ(file.size(), prima.size() + 2 + Danno + coda.size()) << nome;
        EXPECT_EQ(file.read(prima.size() + 3), prima + QByteArray("\r\n\0", 3)) << nome;
        file.seek(file.size() - coda.size() - 1);
        EXPECT_EQ(file.readAll(), '\0' + coda) << nome;
    };
    // iciold1.dat holds the untouched input, iciold.dat the first stage's output, and ici.dat the
    // final conversion.
    expectFile("iciold1.dat", PrimoFormato);
    expectFile("iciold.dat", PrimoFormato + ",0");
    expectFile("ici.dat", convertito);
}

} // namespace
