// The slip record and the slip archive: composing, reading back, saving with the duplicate rule,
// deleting, all against the file as it is at that moment.

#include "payments/archiviopagamenti.h"
#include "payments/bollettino.h"
#include "platform/textfile.h"
#include "platform/textlines.h"
#include "tests/support/files.h"
#include "tests/support/program_test.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <thread>
#include <unistd.h>

using namespace payments;

namespace
{

// Builds a complete slip with fixed values and leaves Ravvedimento at its default; "A" sets only
// Acconto, "S" only Saldo, "U" both, and any other kind neither.
Bollettino rossi(const QString &tipo = QStringLiteral("A"))
{
    Bollettino b;
    b.Totale = QStringLiteral("1234,56");
    b.ContoCorrente = QStringLiteral("12345678");
    b.Intestatario = QStringLiteral("COMUNE DI ROMA - ICI");
    b.CodiceFiscale = QStringLiteral("RSSMRA70A01H501S");
    b.Cognome = QStringLiteral("ROSSI");
    b.Nome = QStringLiteral("MARIO");
    b.Citta = QStringLiteral("ROMA");
    b.Indirizzo = QStringLiteral("VIA APPIA 12");
    b.Comune = QStringLiteral("ROMA");
    b.CAP = QStringLiteral("00100");
    b.Detrazione = QStringLiteral("103,29");
    b.AbitazionePrincipale = QStringLiteral("250,00");
    b.TerreniAgricoli = QStringLiteral("5,00");
    b.AltriFabbricati = QStringLiteral("876,27");
    b.AreeFabbricabili = QStringLiteral("12,00");
    b.Anno = QStringLiteral("2007");
    b.NumeroFabbricati = QStringLiteral("12");
    b.Acconto = tipo == u"A" || tipo == u"U";
    b.Saldo = tipo == u"S" || tipo == u"U";
    return b;
}

// Fixture whose tests share one archive file under the program path and one snapshot list that
// saves fill and deletions read.
class ArchivioBollettini : public ProgramTest
{
protected:
    QString archivio() const { return programPath(QStringLiteral("icibol.dat")); }
    // Raw bytes, so the tests compare line endings and the stored character set exactly.
    QByteArray file() const { return fileBytes(archivio()); }
    // An ASSERT here returns only from this helper, not from the calling test.
    void scrivi(const QByteArray &byte)
    {
        QFile f(archivio());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(byte);
    }

    // Saves as the slip window does; `risposta` answers the overwrite question when it comes.
    EsitoSalvataggio salva(const QString &record, std::optional<bool> risposta = std::nullopt)
    {
        EsitoSalvataggio esito{};
        // Counts the questions: with no answer given the save must never ask, and with one given
        // it must ask exactly once.
        int domande = 0;
        const platform::FileStatus stato = SalvaRecordPagamento(
            archivio(), record, ChiaveBollettino,
            [&] {
                ++domande;
                // The fallback answer is never used when no question is expected; the count check
                // below fails first.
                return risposta.value_or(false);
            },
            archiviate, esito);
        EXPECT_TRUE(stato) << stato.message().toStdString();
        EXPECT_EQ(domande, risposta ? 1 : 0);
        return esito;
    }

    // Deletions take a 1-based index into this list: index 1 is the first record read, and index
    // 11 is the one at 0-based position 10.
    QStringList archiviate;
};

TEST(RecordBollettino, EighteenFieldsInTheirOrder)
{
    Bollettino b = rossi(QStringLiteral("U"));
    b.Ravvedimento = true;
    // The fifth field joins surname, first name, town and address with " - ", the kind is U for
    // both flags, X marks Ravvedimento, and surname and first name close the record again.
    EXPECT_EQ(ComponiRecord(b),
              QStringLiteral("1234,56;12345678;COMUNE DI ROMA - ICI;RSSMRA70A01H501S;"
                             "ROSSI MARIO - ROMA - VIA APPIA 12;ROMA;00100;103,29;250,00;5,00;"
                             "876,27;12,00;2007;12;U;X;ROSSI;MARIO"));
    // The other three flag pairs: only Acconto gives A, only Saldo gives S, neither gives an empty
    // kind.
    const std::pair<bool, bool> tipi[] = {{true, false}, {false, true}, {false, false}};
    const char *attesi[] = {"A", "S", ""};
    for (int i = 0; i < 3; ++i) {
        b.Acconto = tipi[i].first;
        b.Saldo = tipi[i].second;
        b.Ravvedimento = false;
        const CampiRecord campi(ComponiRecord(b));
        EXPECT_EQ(campi.size(), 18);
        EXPECT_EQ(campi[RecordBollettino::TipoVersamento], QString::fromLatin1(attesi[i]));
        EXPECT_EQ(campi[RecordBollettino::Ravvedimento], QString());
    }
}

TEST(RecordBollettino, NoFieldCanBreakTheRecordOrThePayerLine)
{
    Bollettino b = rossi();
    // The semicolon, CR and LF each become one blank on the way in, which is why three blanks come
    // back between the two words.
    b.Intestatario = QStringLiteral("TESORERIA;\r\nROMA");
    b.Cognome = QStringLiteral("ROSSI-BIANCHI");
    b.Nome = QStringLiteral("ANNA;MARIA");
    // Inside the town, " - " would look like a payer-line separator, so it comes back as a plain
    // dash.
    b.Citta = QStringLiteral("BOLZANO - BOZEN");
    // The address is the last part of the payer line, so its own " - " survives the read.
    b.Indirizzo = QStringLiteral("VIA ROMA 12-14 - SCALA B");
    b.NumeroFabbricati = QStringLiteral("1\n2");
    const QString riga = ComponiRecord(b);
    EXPECT_FALSE(riga.contains(u'\r') || riga.contains(u'\n'));
    // Exactly 17 separators means exactly 18 fields, none split by a value.
    EXPECT_EQ(riga.count(u';'), 17);

    const Bollettino letto = LeggiRecord(riga);
    EXPECT_EQ(letto.Intestatario, QStringLiteral("TESORERIA   ROMA"));
    EXPECT_EQ(letto.Cognome, QStringLiteral("ROSSI-BIANCHI"));
    EXPECT_EQ(letto.Nome, QStringLiteral("ANNA MARIA"));
    EXPECT_EQ(letto.Citta, QStringLiteral("BOLZANO-BOZEN"));
    EXPECT_EQ(letto.Indirizzo, QStringLiteral("VIA ROMA 12-14 - SCALA B"));
    EXPECT_EQ(letto.NumeroFabbricati, QStringLiteral("1 2"));
}

TEST(RecordBollettino, ReadBackIntoTheBoxes)
{
    Bollettino b = rossi(QStringLiteral("S"));
    b.Ravvedimento = true;
    const Bollettino letto = LeggiRecord(ComponiRecord(b));
    // Composing what was read gives back the same record, so nothing is lost in the round trip.
    EXPECT_EQ(ComponiRecord(letto), ComponiRecord(b));
    EXPECT_TRUE(letto.Saldo && !letto.Acconto && letto.Ravvedimento);

    // As the original program wrote it: surname and first name come from their own fields.
    const Bollettino originale = LeggiRecord(QStringLiteral(
        "250,00;1234;X;Y;BIANCHI LUCA - ROMA - VIA APPIA 12;ROMA;;;;;250,00;;2008;1;;X;BIANCHI;LUCA"));
    // Town and address come from the second and third parts of the payer line.
    EXPECT_EQ(originale.Citta, QStringLiteral("ROMA"));
    EXPECT_EQ(originale.Indirizzo, QStringLiteral("VIA APPIA 12"));
    EXPECT_EQ(originale.Cognome, QStringLiteral("BIANCHI"));
    // An empty kind field sets neither flag, while X in field 16 still sets Ravvedimento.
    EXPECT_FALSE(originale.Acconto || originale.Saldo);
    EXPECT_TRUE(originale.Ravvedimento);

    // Short lines: missing fields are empty, a payer line of fewer parts gives no town or address.
    const Bollettino corto = LeggiRecord(QStringLiteral("10,00;1;X;Y;NERI"));
    EXPECT_EQ(corto.Citta + corto.Indirizzo + corto.Cognome + corto.Anno, QString());
    EXPECT_FALSE(corto.Acconto || corto.Saldo || corto.Ravvedimento);
    // The string puts a lower-case u in field 1 and in field 15, the kind; only an upper-case U
    // sets the flags.
    EXPECT_EQ(LeggiRecord(QStringLiteral("u;;;;;;;;;;;;;;u")).Acconto, false)
        << "the kind is compared exactly";
}

TEST_F(ArchivioBollettini, NewSlipsAreAppendedTheSameSlipIsReplacedInPlace)
{
    const QString acconto = ComponiRecord(rossi(QStringLiteral("A")));
    const QString saldo = ComponiRecord(rossi(QStringLiteral("S")));
    const QString unico = ComponiRecord(rossi(QStringLiteral("U")));
    // Same payer and year, three kinds: each one is a different slip, so each one is appended with
    // no question.
    EXPECT_EQ(salva(acconto), EsitoSalvataggio::Aggiunto);
    EXPECT_EQ(salva(saldo), EsitoSalvataggio::Aggiunto);
    EXPECT_EQ(salva(unico), EsitoSalvataggio::Aggiunto);
    // Each record is stored as one Latin-1 line ending in CR LF.
    EXPECT_EQ(file(), (acconto + "\r\n" + saldo + "\r\n" + unico + "\r\n").toLatin1());
    EXPECT_EQ(archiviate, (QStringList{acconto, saldo})) << "the archive as read before the last append";

    // The first acconto again, in other letters and another amount: the same slip.
    Bollettino b = rossi(QStringLiteral("A"));
    // The letter case of surname and municipality differs and so does the amount, yet the next
    // save finds the first acconto: neither the case of these fields nor the total tells slips
    // apart.
    b.Cognome = QStringLiteral("Rossi");
    b.Comune = QStringLiteral("Roma");
    b.Totale = QStringLiteral("99,00");
    const QString nuovo = ComponiRecord(b);
    // Answering no gives Rinunciato and leaves the file byte for byte as it was.
    EXPECT_EQ(salva(nuovo, false), EsitoSalvataggio::Rinunciato);
    EXPECT_EQ(file(), (acconto + "\r\n" + saldo + "\r\n" + unico + "\r\n").toLatin1());
    // Answering yes writes the new record on the old one's line, ahead of the records that
    // followed it.
    EXPECT_EQ(salva(nuovo, true), EsitoSalvataggio::Sostituito);
    EXPECT_EQ(file(), (nuovo + "\r\n" + saldo + "\r\n" + unico + "\r\n").toLatin1());
    // After a replacement the list holds the file as written.
    EXPECT_EQ(archiviate, (QStringList{nuovo, saldo, unico}));
}

TEST_F(ArchivioBollettini, TheKeyIsComparedAsTheFileKeepsTheRecord)
{
    // Letters that Windows-1252 lacks are stored as "?"; saving the same slip again finds it.
    Bollettino b = rossi();
    // Two of these letters are missing from Windows-1252.
    b.Cognome = QStringLiteral("Wałęsa");
    const QString record = ComponiRecord(b);
    EXPECT_EQ(salva(record), EsitoSalvataggio::Aggiunto);
    EXPECT_TRUE(file().endsWith(";Wa??sa;MARIO\r\n"));
    EXPECT_EQ(salva(record, true), EsitoSalvataggio::Sostituito);
    // Only one line: the second save matched the stored "?" form and replaced the record instead
    // of appending it.
    EXPECT_EQ(file().count("\r\n"), 1);
    // The list holds the record as stored, with the missing letters already turned into "?".
    EXPECT_EQ(archiviate, QStringList{platform::asWindows1252(record)});
}

TEST_F(ArchivioBollettini, ReplacingKeepsWhatAnotherCopySavedMeanwhile)
{
    const QString acconto = ComponiRecord(rossi(QStringLiteral("A")));
    // An unrelated record comes first and the acconto second, so the acconto is the last line.
    scrivi((QStringLiteral("250,00;1;X;Y;;;;;;;;;;;;;;\r\n") + acconto + "\r\n").toLatin1());
    Bollettino b = rossi(QStringLiteral("A"));
    // Only the amount differs, so this is the same slip and the save asks before replacing it.
    b.Totale = QStringLiteral("1,00");
    const QString nuovo = ComponiRecord(b);
    // While the question waits, another running copy appends a slip and removes the stored one.
    EsitoSalvataggio esito{};
    ASSERT_TRUE(SalvaRecordPagamento(
        archivio(), nuovo, ChiaveBollettino,
        [&] {
            // Runs while the question is open: keeps every line but the last, which drops the
            // stored acconto, and appends ALTRO.
            EXPECT_TRUE(platform::rewriteLines(
                archivio(), [](const platform::TextLines &righe, platform::LinePlan &piano) {
                    for (qsizetype i = 0; i + 1 < righe.size(); ++i)
                        piano.keep(i);
                    piano.add(u"ALTRO");
                    return platform::FileStatus();
                }));
            return true;
        },
        archiviate, esito));
    // The outcome is still Sostituito, and the result below shows the save re-read the file: ALTRO
    // survives and the new record goes at the end, because its old line is gone.
    EXPECT_EQ(esito, EsitoSalvataggio::Sostituito);
    EXPECT_EQ(file(),
              (QStringLiteral("250,00;1;X;Y;;;;;;;;;;;;;;\r\nALTRO\r\n") + nuovo + "\r\n").toLatin1());
}

// icibol.dat shared with another folder by a hard link, a deletion there cut short just before the cut to
// length: deleting a slip here keeps every other one, the other deletion finished.
TEST_F(ArchivioBollettini, DeletingAfterADeletionCutShortInTheOtherFolderKeepsEverySlip)
{
    // Each pass uses one of the two support helpers to leave the other folder's deletion of record
    // 100 unfinished on the shared file.
    for (const bool earlier : {false, true}) {
        QStringList righe;
        // 300 records that differ only in NumeroFabbricati, so each line is unique.
        for (int i = 0; i < 300; ++i) {
            Bollettino b = rossi();
            b.NumeroFabbricati = QString::number(i);
            righe << ComponiRecord(b);
        }
        scrivi(platform::joinLines(righe));
        // The snapshot is taken before the other folder's deletion, so it still lists all 300
        // records.
        ASSERT_TRUE(LeggiArchivioPagamenti(archivio(), archiviate));
        QTemporaryDir altra;
        const QString condiviso = altra.filePath(QStringLiteral("icibol.dat"));
        // A hard link makes both paths name the same file, which is why both must hold the same
        // bytes at the end.
        ASSERT_EQ(::link(QFile::encodeName(archivio()).constData(), QFile::encodeName(condiviso).constData()),
                  0);
        QStringList dopo = righe;
        dopo.removeAt(100);
        if (earlier)
            leaveEarlierCopyCutShort(condiviso, platform::joinLines(dopo));
        else
            killChangeBeforeTheCut(condiviso, platform::joinLines(dopo));
        // Index 11 is 0-based position 10 in the snapshot; it must find that record by its content
        // in whatever state the other deletion left.
        const platform::FileStatus eliminato = EliminaRecordPagamento(archivio(), archiviate, 11);
        ASSERT_TRUE(eliminato) << eliminato.message().toStdString();
        dopo.removeAt(10);
        // The expected file lacks both record 100 and record 10 and keeps every other record.
        EXPECT_EQ(file(), platform::joinLines(dopo)) << (earlier ? "previous version" : "this version");
        EXPECT_EQ(fileBytes(condiviso), file());
        // Starts the next pass without a file; the temporary folder and its link go when altra is
        // destroyed.
        QFile::remove(archivio());
    }
}

TEST_F(ArchivioBollettini, DeletingRemovesOnlyThatRecordFromTheFileAsItIsNow)
{
    const QString a = ComponiRecord(rossi(QStringLiteral("A")));
    const QString s = ComponiRecord(rossi(QStringLiteral("S")));
    const QString u = ComponiRecord(rossi(QStringLiteral("U")));
    scrivi((a + "\r\n" + s + "\r\n").toLatin1());
    ASSERT_TRUE(LeggiArchivioPagamenti(archivio(), archiviate));
    ASSERT_EQ(archiviate.size(), 2);

    // Another copy saves a slip after the list was read: deleting record 1 keeps it.
    ASSERT_TRUE(platform::appendLine(archivio(), u));
    // Removes a and keeps u, which the snapshot never saw.
    ASSERT_TRUE(EliminaRecordPagamento(archivio(), archiviate, 1));
    EXPECT_EQ(file(), (s + "\r\n" + u + "\r\n").toLatin1());

    // The snapshot's record 2 now stands first in the file: that line goes, not the first one's place.
    ASSERT_TRUE(EliminaRecordPagamento(archivio(), archiviate, 2));
    EXPECT_EQ(file(), (u + "\r\n").toLatin1());
    // A record no longer in the file deletes nothing.
    ASSERT_TRUE(EliminaRecordPagamento(archivio(), archiviate, 1));
    EXPECT_EQ(file(), (u + "\r\n").toLatin1());

    // The last record goes with its file.
    ASSERT_TRUE(LeggiArchivioPagamenti(archivio(), archiviate));
    ASSERT_TRUE(EliminaRecordPagamento(archivio(), archiviate, 1));
    EXPECT_FALSE(QFileInfo::exists(archivio()));
    // Deleting from a missing file succeeds and does not create it.
    ASSERT_TRUE(EliminaRecordPagamento(archivio(), archiviate, 1));
    EXPECT_FALSE(QFileInfo::exists(archivio())) << "not made again by a deletion";
}

TEST_F(ArchivioBollettini, AFailedWriteIsReportedAndLeavesTheFileAsItWas)
{
    const QString a = ComponiRecord(rossi(QStringLiteral("A")));
    const QString s = ComponiRecord(rossi(QStringLiteral("S")));
    scrivi((a + "\r\n" + s + "\r\n").toLatin1());
    ASSERT_TRUE(LeggiArchivioPagamenti(archivio(), archiviate));
    // A full disk: every write fails.
    platform::setWriteCall([](int, const void *, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
    EsitoSalvataggio esito{};
    const platform::FileStatus aggiunto = SalvaRecordPagamento(
        archivio(), ComponiRecord(rossi(QStringLiteral("U"))), ChiaveBollettino, [] { return true; },
        archiviate, esito);
    Bollettino altro = rossi(QStringLiteral("A"));
    altro.Totale = QStringLiteral("1,00");
    // Same slip as the stored acconto with another amount, answered yes, so this save tries to
    // replace.
    const platform::FileStatus sostituito = SalvaRecordPagamento(
        archivio(), ComponiRecord(altro), ChiaveBollettino, [] { return true; }, archiviate, esito);
    const platform::FileStatus eliminato = EliminaRecordPagamento(archivio(), archiviate, 1);
    // The write call is put back before the checks so that no later code runs with failing writes.
    platform::setWriteCall(nullptr);
    for (const platform::FileStatus &stato : {aggiunto, sostituito, eliminato}) {
        // Each operation reports a full disk and names the archive path at the start of its
        // message.
        EXPECT_EQ(stato.error(), platform::FileError::DiskFull);
        EXPECT_TRUE(stato.message().startsWith(archivio())) << stato.message().toStdString();
    }
    // Neither the append, the replacement nor the deletion left a partial write behind.
    EXPECT_EQ(file(), (a + "\r\n" + s + "\r\n").toLatin1());
}

} // namespace
