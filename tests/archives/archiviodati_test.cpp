/*
 * Checks the archive routines on lines written by hand or built by Immobile: the list filters, the
 * amount paid in euro, a record's clipboard text and what the calculation window shows of an
 * instalment. EliminaRecordTest writes raw bytes into a temporary folder's archive and checks
 * EliminaRecord against them. The cases include duplicate keys, a missing record, the last record,
 * a file shared by a hard link and left cut short, and a write that fails for a full disk.
 */
#include "archives/archiviodati.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

#include <unistd.h>

#include "core/archivio.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "tests/archives/immobile.h"
#include "tests/support/files.h"

using namespace archives;
using core::RataMostrata;

namespace
{

// The amount due of a stored line, as the calculation window shows it once the line is loaded.
std::optional<QString> DovutoMostrato(const QString &riga, int anno)
{
    // The line is first parsed into a record, so a line too short to hold the tax fields gives no
    // value.
    return core::DovutoMostrato(core::RecordArchivio::DaRiga(riga), anno);
}

// "*** TUTTI ***" lets any value through; a named value must match exactly, case included, as the
// lowercase owner rejecting both lines shows.
TEST(ArchivioDati, FiltersLetEveryValueThroughOnTutti)
{
    const QString rossi = Immobile{}.riga();
    const QString bianchi = Immobile{.contribuente = "BIANCHI LUCA", .comune = "ROMA", .anno = "2011"}.riga();
    struct Caso {
        const char *contribuente, *comune, *anno;
        bool rossi, bianchi;
    } casi[] = {
        {"*** TUTTI ***", "*** TUTTI ***", "*** TUTTI ***", true, true},
        {"ROSSI MARIO", "*** TUTTI ***", "*** TUTTI ***", true, false},
        {"*** TUTTI ***", "ROMA", "2011", false, true},
        {"*** TUTTI ***", "*** TUTTI ***", "2010", true, false},
        {"rossi mario", "*** TUTTI ***", "*** TUTTI ***", false, false},
    };
    // Streaming the three filter values makes a failing case name itself.
    for (const Caso &c : casi) {
        const Filtro f = FiltroArchivio(c.contribuente, c.comune, c.anno);
        EXPECT_EQ(f.accetta(rossi), c.rossi) << c.contribuente << " " << c.comune << " " << c.anno;
        EXPECT_EQ(f.accetta(bianchi), c.bianchi) << c.contribuente << " " << c.comune << " " << c.anno;
    }
}

// The amount paid is in euro whatever the year: lire are converted. A blank instalment (a short
// line) adds nothing; one that is no number leaves the amount unknown.
TEST(ArchivioDati, AmountPaidInEuro)
{
    // 2001 is a lire year: 500.000 + 500.000 lire are summed and come back in euro, shown as
    // 516,46.
    const std::optional<double> lire =
        ImportoVersato(Immobile{.anno = "2001", .acconto = "500.000", .saldo = "500.000"}.riga());
    ASSERT_TRUE(lire);
    EXPECT_EQ(platform::formatNumber(*lire, u"Standard"), "516,46");
    // With no year given the line is in euro: 1.100,40 + 0,60 = 1101.
    EXPECT_DOUBLE_EQ(ImportoVersato(Immobile{.acconto = "1.100,40", .saldo = "0,60"}.riga()).value_or(-1),
                     1101.0);
    // The line ends before the instalment fields, so both count as zero rather than unknown.
    EXPECT_EQ(ImportoVersato(QStringLiteral("ROSSI MARIO;VIA ROMA 1")), 0.0) << "a short line";
    EXPECT_EQ(ImportoVersato(Immobile{.acconto = "??", .saldo = "2,50"}.riga()), std::nullopt);
    EXPECT_EQ(ImportoVersato(Immobile{.acconto = "2,50", .saldo = "abc"}.riga()), std::nullopt);
}

TEST(ArchivioDati, ClipboardTextOfAMainHome)
{
    const QString riga =
        QStringLiteral("ROSSI MARIO;VIA ROMA 1;MILANO;2011;1.000,00;7;5;0;200,00;12;6;6;100;0;1;"
                       "735,00;735,00;200,00;267,50;100,00;267,50;100,00;2");
    // The line holds 23 fields but the text has 24 rows. "ICI dovuta" is derived: 735,00 − 200,00
    // = 535,00. Type 0 reads "Abitazione", principal flag 1 reads "SI", and the last field, 2, is
    // shown right after the flag. Every row, the last included, ends in a bare CR.
    EXPECT_EQ(TestoAppunti(riga), "Contribuente: ROSSI MARIO\r"
                                  "Indirizzo immobile: VIA ROMA 1\r"
                                  "Comune ubicazione: MILANO\r"
                                  "Anno contributivo: 2011\r"
                                  "Rendita catastale: 1.000,00\r"
                                  "Aliquota ICI (x 1000): 7\r"
                                  "Rivalutazione % catastale: 5\r"
                                  "Rivalutazione % domenicale: 0\r"
                                  "Detrazione ab. principale: 200,00\r"
                                  "Mesi possesso: 12\r"
                                  "Mesi I semestre: 6\r"
                                  "Mesi II semestre: 6\r"
                                  "Quota % possesso: 100\r"
                                  "Tipologia immobile: Abitazione\r"
                                  "Abitazione principale: SI\r"
                                  "Numero prop. ab. princ.: 2\r"
                                  "Imposta totale: 735,00\r"
                                  "Totale contribuente: 735,00\r"
                                  "Detrazione totale: 200,00\r"
                                  "ICI dovuta: 535,00\r"
                                  "Rata acconto: 267,50\r"
                                  "Detrazione acconto: 100,00\r"
                                  "Rata a saldo: 267,50\r"
                                  "Detrazione saldo: 100,00\r");
}

TEST(ArchivioDati, ClipboardNamesTheTypeAndAnswersNoForOtherProperties)
{
    // Codes 1 to 5 are named; an unknown code such as 7 is shown as it is.
    struct Caso {
        const char *tipo, *nome;
    } casi[] = {{"1", "Ufficio"},
                {"2", "Negozio"},
                {"3", "Terreno"},
                {"4", "Area fabbricabile"},
                {"5", "Immobile di categoria B"},
                {"7", "7"}};
    for (const Caso &c : casi) {
        const QString testo = TestoAppunti(Immobile{.tipo = c.tipo, .principale = "0"}.riga());
        EXPECT_TRUE(testo.contains(
            QStringLiteral("\rTipologia immobile: %1\rAbitazione principale: NO\rImposta").arg(c.nome)))
            << testo.toStdString();
    }
    // Field indexes 0 and 23 have no label.
    EXPECT_EQ(EtichettaCampo(0), "");
    EXPECT_EQ(EtichettaCampo(23), "");
}

// Each test gets a fresh temporary folder. scrivi puts raw bytes into its archive, so line endings
// and a final newline are exactly what the test chose.
class EliminaRecordTest : public ::testing::Test
{
protected:
    QString percorso() const { return core::PercorsoArchivio(dir.path()); }
    void scrivi(const QByteArray &byte)
    {
        QFile file(percorso());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(byte);
    }
    QByteArray letto() const { return fileBytes(percorso()); }
    QTemporaryDir dir;
};

// The record the user chose goes, even when another line shares its key; the rest is left in the
// order of the window's sorted list, with what another copy of the program added meanwhile.
TEST_F(EliminaRecordTest, TheChosenLineGoesAndTheRestIsSorted)
{
    const QByteArray verdi = "VERDI ANNA;VIA PO 2;TORINO;2011;0,00\r\n";
    const QByteArray primo = "ROSSI MARIO;VIA ROMA 1;MILANO;2010;1,00\r\n";
    const QByteArray secondo = "ROSSI MARIO;VIA ROMA 1;MILANO;2010;2,00\r\n";
    const QByteArray aggiunto = "bianchi luca;VIA XX SETTEMBRE;ROMA;2011;3,00\r\n"; // by another copy
    scrivi(verdi + primo + secondo + aggiunto);
    // chopped(2) drops the CRLF: the record is passed without its line end.
    ASSERT_TRUE(EliminaRecord(percorso(), QString::fromLatin1(secondo.chopped(2))));
    // The lowercase line comes first, so the order ignores case rather than following bytes. Of
    // the two ROSSI lines sharing the first four fields, only the chosen 2,00 line goes.
    EXPECT_EQ(letto(), aggiunto + primo + verdi);
}

// ici.dat shared with another folder by a hard link, a deletion there cut short just before the cut to
// length (as this version and the previous one leave it): the deletion made here then takes the chosen
// record alone, the other one finished, every other record kept.
TEST_F(EliminaRecordTest, AfterADeletionCutShortInTheOtherFolderEveryOtherRecordStays)
{
    // The same scenario runs twice, once with each support helper that leaves the shared file cut
    // short.
    for (const bool earlier : {false, true}) {
        QList<QByteArray> righe;
        // Numbers 1000 to 1499 all have four digits, so the names sort in the order they are
        // written and the expected bytes are just the list joined.
        for (int i = 0; i < 500; ++i)
            righe << "CONTRIBUENTE " + QByteArray::number(1000 + i) + ";VIA ROMA 1;MILANO;2011;1,00\r\n";
        scrivi(righe.join());
        QTemporaryDir altra;
        const QString condiviso = core::PercorsoArchivio(altra.path());
        // A hard link makes both paths name the same bytes, so the change cut short in the other
        // folder is what this folder reads.
        ASSERT_EQ(::link(QFile::encodeName(percorso()).constData(), QFile::encodeName(condiviso).constData()),
                  0);
        righe.removeAt(200);
        if (earlier)
            leaveEarlierCopyCutShort(condiviso, righe.join());
        else
            killChangeBeforeTheCut(condiviso, righe.join());
        // After takeAt, righe holds the result of both deletions.
        const QByteArray scelta = righe.takeAt(10);
        const platform::FileStatus eliminato =
            EliminaRecord(percorso(), QString::fromLatin1(scelta.chopped(2)));
        ASSERT_TRUE(eliminato) << eliminato.message().toStdString();
        EXPECT_EQ(letto(), righe.join()) << (earlier ? "previous version" : "this version");
        // Both paths must still show the same bytes, so the rewrite kept the hard link rather than
        // replacing the file.
        EXPECT_EQ(fileBytes(condiviso), letto());
    }
}

TEST_F(EliminaRecordTest, OfTwoIdenticalLinesOneGoes)
{
    const QByteArray riga = "ROSSI MARIO;VIA ROMA 1;MILANO;2010\r\n";
    scrivi(riga + riga);
    // Only one of the two equal lines is removed; the other stays, with its CRLF.
    ASSERT_TRUE(EliminaRecord(percorso(), QString::fromLatin1(riga.chopped(2))));
    EXPECT_EQ(letto(), riga);
}

TEST_F(EliminaRecordTest, TheLastRecordTakesTheFileWithIt)
{
    scrivi("ROSSI MARIO;VIA ROMA 1;MILANO;2010\r\n");
    // Removing the only record deletes the file instead of leaving it empty.
    ASSERT_TRUE(EliminaRecord(percorso(), QStringLiteral("ROSSI MARIO;VIA ROMA 1;MILANO;2010")));
    EXPECT_FALSE(QFileInfo::exists(percorso()));
}

TEST_F(EliminaRecordTest, ARecordNoLongerThereLeavesTheFileByteForByte)
{
    // LF endings and no final newline: with the record absent the file is not rewritten at all.
    const QByteArray contenuto = "VERDI ANNA;VIA PO 2\nROSSI MARIO;VIA ROMA 1"; // as edited by hand
    scrivi(contenuto);
    ASSERT_TRUE(EliminaRecord(percorso(), QStringLiteral("BIANCHI LUCA;VIA XX SETTEMBRE")));
    EXPECT_EQ(letto(), contenuto);
}

// Installed as the write call, it makes every write fail with ENOSPC, as a full disk would.
ssize_t discoPieno(int, const void *, size_t)
{
    errno = ENOSPC;
    return -1;
}

TEST_F(EliminaRecordTest, AFailedWriteIsReportedAndTheFileStaysAsItWas)
{
    const QByteArray contenuto = "VERDI ANNA;VIA PO 2\r\nROSSI MARIO;VIA ROMA 1\r\n";
    scrivi(contenuto);
    platform::setWriteCall(discoPieno);
    const platform::FileStatus stato = EliminaRecord(percorso(), QStringLiteral("VERDI ANNA;VIA PO 2"));
    // The normal write is restored at once, before the checks read the file back.
    platform::setWriteCall(nullptr);
    EXPECT_FALSE(stato);
    // The message carries the cause of the failed write in Italian.
    EXPECT_TRUE(stato.message().contains(QStringLiteral("spazio insufficiente sul disco")))
        << stato.message().toStdString();
    EXPECT_EQ(letto(), contenuto);
    // Only ici.dat may remain: nothing written for the deletion is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ici.dat"}) << "no temporary file left";
}

// What the calculation window shows of a loaded record's instalment: rounded for display by its year.
TEST(ArchivioDati, InstalmentShownByTheYear)
{
    struct Caso {
        const char *rata;
        int anno;
        const char *mostrata;
    } casi[] = {{"315,86", 2008, "316,00"},
                {"315,86", 2004, "315,86"},
                {"315.600", 2001, "316.000"},
                {"315,49", 2007, "315,00"},
                {"0.00", 2010, "0,00"}};
    for (const Caso &c : casi)
        EXPECT_EQ(RataMostrata(QString::fromLatin1(c.rata), c.anno), QString::fromLatin1(c.mostrata))
            << c.rata << " " << c.anno;
    // Text that is no number gives no value instead of zero.
    EXPECT_EQ(RataMostrata(u"abc", 2010), std::nullopt);
    // The amount due is tax minus deduction: 735,00 − 200,00 = 535,00. In the lire year 2000,
    // 735.000 − 0 keeps the lire form.
    EXPECT_EQ(DovutoMostrato(Immobile{.imposta = "735,00", .detrazione = "200,00"}.riga(), 2011), "535,00");
    EXPECT_EQ(DovutoMostrato(Immobile{.imposta = "735.000", .detrazione = "0"}.riga(), 2000), "735.000");
    EXPECT_EQ(DovutoMostrato(QStringLiteral("ROSSI MARIO;VIA ROMA 1;MILANO;2010"), 2010), std::nullopt);
}

} // namespace
