#include "archives/catasto.h"
#include "archives/clsListBox.h"
#include "core/calcolo.h"
#include "platform/textfile.h"
#include "tests/support/files.h"
#include "tests/support/program_test.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <unistd.h>

using namespace archives;

namespace
{

const QString Originale = QStringLiteral(FISCORO_SOURCE_DIR "/tests/fixtures/icicat_originale.dat");

void scrivi(const QString &percorso, const QByteArray &byte)
{
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(byte);
}

QString blanks(int n)
{
    return QString(n, u' ');
}

class CatastoTest : public ProgramTest
{
protected:
    QString registro() const { return PercorsoCatasto(programDir.path()); }
};

} // namespace

TEST(RecordCatastale, NothingTypedIntoABoxCanSplitTheLine)
{
    RecordCatastale r;
    r.Proprietario = "ROSSI;MARIO";
    r.Comune = QStringLiteral("MILANO ŁÓDŹ");
    r.Ubicazione = "VIA ROMA 1\r\nSCALA B";
    r.Tipologia = "0";
    r.Sezione = "A\nB";
    r.Categoria = "A/2";
    r.RenditaCatastale = "1.234,56";
    r.Annotazioni = "Prima riga\r\nseconda; terza\nquarta\\quinta";
    const QString riga = r.Riga();
    // As the file keeps it, so that keys compare with lines read back: "?" where Windows-1252 has no
    // letter.
    EXPECT_EQ(riga, QStringLiteral("ROSSI MARIO;MILANO ?ÓD?;VIA ROMA 1 SCALA B;0;;A B;;;;A/2;;;;;1.234,56;;;"
                                   "Prima riga\\seconda  terza\\quarta\\quinta"));
    EXPECT_EQ(riga.count(u';'), RecordCatastale::NumeroCampi - 1);
    EXPECT_FALSE(riga.contains(u'\r') || riga.contains(u'\n'));

    // Back from the line: every "\" of the notes is a line break again.
    const RecordCatastale letto = RecordCatastale::DaRiga(riga);
    EXPECT_EQ(letto.Ubicazione, "VIA ROMA 1 SCALA B");
    EXPECT_EQ(letto.Annotazioni, "Prima riga\r\nseconda  terza\r\nquarta\r\nquinta");
    EXPECT_EQ(letto.Riga(), riga);

    // A short line leaves the missing fields empty.
    const RecordCatastale corto = RecordCatastale::DaRiga("BIANCHI;ROMA");
    EXPECT_EQ(corto.Comune, "ROMA");
    EXPECT_EQ(corto.Ubicazione, "");
    EXPECT_EQ(corto.Annotazioni, "");
}

TEST_F(CatastoTest, TheOriginalsFileIsReadAsItIsAndListedByTypeForOneOwner)
{
    QStringList righe;
    ASSERT_TRUE(LeggiCatasto(Originale, righe));
    ASSERT_EQ(righe.size(), 6);
    EXPECT_EQ(archives::RecordCatastale::DaRiga(righe[1]).Comune, QString::fromUtf8("CANTÙ"));
    EXPECT_EQ(Proprietari(righe), (QStringList{"BIANCHI LUCA", "ROSSI MARIO", "VERDI ANNA", "Bianchi Luca"}));

    // The register works on the lines in its sorted order.
    OrdinaCatasto(righe);
    EXPECT_TRUE(righe[0].startsWith("Bianchi Luca;MILANO"));
    EXPECT_TRUE(righe[1].startsWith("BIANCHI LUCA;ROMA;LOTTO"));
    EXPECT_TRUE(righe[2].startsWith("BIANCHI LUCA;ROMA;VIA ROMA"));
    EXPECT_TRUE(righe[3].startsWith("BIANCHI LUCA;SAN GIOVANNI"));

    // The building first, then the land, then the plot, though the plot sorts first; each row
    // remembers its line.
    const std::vector<RigaElenco> elenco = ElencoImmobili(righe, "BIANCHI LUCA", ";");
    ASSERT_EQ(elenco.size(), 3u);
    EXPECT_EQ(elenco[0].indice, 2);
    EXPECT_EQ(elenco[1].indice, 3);
    EXPECT_EQ(elenco[2].indice, 1);
    EXPECT_EQ(elenco[0].testo, "ROMA" + blanks(8) + ";VIA ROMA 1" + blanks(15) + ";1.234,56;    ---");
    EXPECT_EQ(elenco[1].testo, "SAN GIOVANNI;PODERE LE QUERCE" + blanks(9) + ";    ---;250,00");

    // Owners that differ in case are two owners; a type of none of the three is never listed.
    ASSERT_EQ(ElencoImmobili(righe, "Bianchi Luca", ";").size(), 1u);
    EXPECT_EQ(ElencoImmobili(righe, "Bianchi Luca", ";")[0].indice, 0);
    EXPECT_TRUE(ElencoImmobili(righe, "VERDI ANNA", ";").empty());
    EXPECT_TRUE(ElencoImmobili(righe, "NESSUNO", ";").empty());

    // No file, no register, and nothing to say about it.
    EXPECT_TRUE(LeggiCatasto(registro(), righe));
    EXPECT_TRUE(righe.isEmpty());
}

TEST_F(CatastoTest, RowsOfTheRegisterLaidOutInColumns)
{
    QStringList righe;
    ASSERT_TRUE(LeggiCatasto(Originale, righe));
    OrdinaCatasto(righe);
    std::vector<VoceLista> voci;
    for (const RigaElenco &riga : ElencoImmobili(righe, "BIANCHI LUCA", ";"))
        voci.push_back({riga.testo, riga.indice});
    clsListBox colonne;
    ASSERT_TRUE(colonne.FormatListBoxListItemsAsColumns(voci));
    // The incomes right-aligned to the widest of each column ("45.000,00" and "250,00"), five blanks
    // between columns, none at the end.
    const QString tra = blanks(5);
    EXPECT_EQ(voci[0].testo,
              "ROMA" + blanks(8) + tra + "VIA ROMA 1" + blanks(15) + tra + " 1.234,56" + tra + "    ---");
    EXPECT_EQ(voci[1].testo,
              "SAN GIOVANNI" + tra + "PODERE LE QUERCE" + blanks(9) + tra + "      ---" + tra + " 250,00");
    EXPECT_EQ(voci[2].testo, "ROMA" + blanks(8) + tra + "LOTTO VIA APPIA" + blanks(10) + tra + "45.000,00" +
                                 tra + "    ---");
    EXPECT_EQ(voci[2].dato, 1);
    EXPECT_EQ(colonne.LarghezzeColonne(), (QList<int>{12, 25, 9, 7}));
}

TEST_F(CatastoTest, RewritesLeaveTheFileSortedAndKeepWhatOthersAdded)
{
    const QString a = "ROSSI MARIO;MILANO;VIA PO 2;0;;;;;;A/2;;;;100;500,00;;;";
    const QString b = "BIANCHI LUCA;ROMA;VIA ROMA 1;0;;;;;;A/2;;;;100;800,00;;;";
    ASSERT_TRUE(AggiungiRecord(registro(), a));
    ASSERT_TRUE(AggiungiRecord(registro(), b));
    EXPECT_EQ(fileBytes(registro()), (a + "\r\n" + b + "\r\n").toLatin1()) << "a new record goes at the end";

    // Another running copy adds a line after this one read the file: a change made now keeps it.
    const QString altro = "VERDI ANNA;TORINO;VIA PO 9;1;;;;;;;;;;100;;;90,00;";
    ASSERT_TRUE(AggiungiRecord(registro(), altro));
    const QString cambiata = "BIANCHI LUCA;ROMA;VIA ROMA 3;0;;;;;;A/2;;;;100;800,00;;;";
    ASSERT_TRUE(RiscriviCatasto(
        registro(), [&](QStringView r) { return r == b; }, cambiata));
    EXPECT_EQ(fileBytes(registro()), (cambiata + "\r\n" + a + "\r\n" + altro + "\r\n").toLatin1());

    // A full disk: the cause is reported and the file stays as it was.
    struct DiscoPieno {
        DiscoPieno()
        {
            platform::setWriteCall([](int, const void *, size_t) -> ssize_t { return errno = ENOSPC, -1; });
        }
        ~DiscoPieno() { platform::setWriteCall(nullptr); }
    };
    {
        DiscoPieno pieno;
        const platform::FileStatus stato =
            RiscriviCatasto(registro(), [&](QStringView r) { return r == a; }, {});
        EXPECT_FALSE(stato);
        EXPECT_EQ(stato.message(), registro() + ": spazio insufficiente sul disco");
        EXPECT_FALSE(AggiungiRecord(registro(), b));
    }
    EXPECT_EQ(fileBytes(registro()), (cambiata + "\r\n" + a + "\r\n" + altro + "\r\n").toLatin1());

    // Removing the last lines: the file goes with the last one.
    for (const QString &riga : {a, cambiata})
        ASSERT_TRUE(RiscriviCatasto(registro(), [&](QStringView r) { return r == riga; }, {}));
    EXPECT_TRUE(QFile::exists(registro()));
    ASSERT_TRUE(RiscriviCatasto(registro(), [&](QStringView r) { return r == altro; }, {}));
    EXPECT_FALSE(QFile::exists(registro()));

    // A register linked to one that another program folder shares: its last record goes from the
    // shared file, the link stays, and the next record goes where the other copy reads it.
    QTemporaryDir condivisa;
    const QString comune = condivisa.filePath("icicat.dat");
    scrivi(comune, (a + "\r\n").toLatin1());
    ASSERT_TRUE(QFile::link(comune, registro()));
    ASSERT_TRUE(RiscriviCatasto(registro(), [&](QStringView r) { return r == a; }, {}));
    EXPECT_TRUE(QFileInfo(registro()).isSymLink());
    EXPECT_EQ(fileBytes(comune), "");
    ASSERT_TRUE(AggiungiRecord(registro(), b));
    EXPECT_EQ(fileBytes(comune), (b + "\r\n").toLatin1());
}

// icicat.dat shared with another folder by a hard link, a change there cut short just before the cut to
// length: a change of a record here keeps every other record, the other change finished.
TEST_F(CatastoTest, AChangeAfterAChangeCutShortInTheOtherFolderKeepsEveryRecord)
{
    for (const bool earlier : {false, true}) {
        QStringList righe;
        for (int i = 0; i < 300; ++i)
            righe << QStringLiteral("PROPRIETARIO %1;MILANO;VIA PO %1;0;;;;;;A/2;;;;100;500,00;;;")
                         .arg(1000 + i);
        ASSERT_TRUE(platform::writeLines(registro(), righe));
        QTemporaryDir altra;
        const QString condiviso = altra.filePath(QStringLiteral("icicat.dat"));
        ASSERT_EQ(::link(QFile::encodeName(registro()).constData(), QFile::encodeName(condiviso).constData()),
                  0);
        righe.removeAt(100);
        if (earlier)
            leaveEarlierCopyCutShort(condiviso, platform::joinLines(righe));
        else
            killChangeBeforeTheCut(condiviso, platform::joinLines(righe));
        const QString vecchia = righe[5];
        QString cambiata = vecchia;
        cambiata.replace(QStringLiteral("500,00"), QStringLiteral("600,00"));
        const platform::FileStatus cambiato = RiscriviCatasto(
            registro(), [&](QStringView r) { return r == vecchia; }, cambiata);
        ASSERT_TRUE(cambiato) << cambiato.message().toStdString();
        QStringList lette;
        ASSERT_TRUE(LeggiCatasto(registro(), lette));
        righe[5] = cambiata;
        OrdinaCatasto(righe);
        EXPECT_EQ(lette, righe) << (earlier ? "previous version" : "this version");
        EXPECT_EQ(fileBytes(condiviso), fileBytes(registro()));
        QFile::remove(registro());
    }
}

TEST_F(CatastoTest, ARewriteKeepsTheOriginalsBytes)
{
    const QByteArray originale = fileBytes(Originale);
    scrivi(registro(), originale);
    // Nothing removed, one record added: every old line comes back byte for byte, only in sorted order.
    const QString nuova = "ZANETTI PIERO;CANTÙ;VIA ROMA 2;0;;;;;;A/3;;;;100;300,00;;;";
    ASSERT_TRUE(RiscriviCatasto(
        registro(), [](QStringView) { return false; }, nuova));
    const QByteArray scritto = fileBytes(registro());
    EXPECT_EQ(scritto.size(), originale.size() + platform::toWindows1252(nuova).size() + 2);
    for (const QByteArray &riga : originale.split('\n'))
        EXPECT_TRUE(scritto.contains(riga)) << riga.constData();
    EXPECT_TRUE(scritto.endsWith("VIA ROMA 2;0;;;;;;A/3;;;;100;300,00;;;\r\n"));
    EXPECT_TRUE(scritto.contains("CANT\xd9;VIA ROMA 2"));
}

TEST(DatiPerCalcolo, TheTypeOfPropertyFollowsTheTypeAndTheCategory)
{
    struct Caso {
        const char *tipologia;
        const char *categoria;
        int tipo;
    } casi[] = {
        {"0", "A/2", core::Abitazioni},
        {"0", "A/10", core::Uffici},
        {"0", "A/1", core::Abitazioni},
        {"0", "D/7", core::Uffici},
        {"0", "B/5", core::CategoriaB},
        {"0", "C/1", core::Negozi},
        {"0", "C/2", core::Abitazioni},
        {"0", "C/10", core::Abitazioni},
        {"0", "", core::Abitazioni},
        {"0", "a/10", core::Abitazioni},
        {"1", "A/10", core::TerreniAgricoli},
        // A building plot is building land, taxed on its market value at x1.
        {"2", "", core::AreeFabbricabili},
    };
    for (const Caso &c : casi) {
        RecordCatastale r;
        r.Tipologia = c.tipologia;
        r.Categoria = c.categoria;
        EXPECT_EQ(DatiPerCalcolo(r.Riga()).tipo, c.tipo) << c.tipologia << " " << c.categoria;
    }

    // Land brings its dominical income, every other type its cadastral income.
    const QString terreno = "ROSSI MARIO;MILANO;PODERE;1;;;;;;;;;;50%;999,00;125,00;250,00;";
    const DatiCalcolo d = DatiPerCalcolo(terreno);
    EXPECT_EQ(d.contribuente, "ROSSI MARIO");
    EXPECT_EQ(d.comune, "MILANO");
    EXPECT_EQ(d.indirizzo, "PODERE");
    EXPECT_EQ(d.reddito, "250,00");
    EXPECT_EQ(d.quota, "50");
    EXPECT_EQ(DatiPerCalcolo("ROSSI MARIO;MILANO;LOTTO;2;;;;;;;;;;100;45.000,00;;;").reddito, "45.000,00");

    EXPECT_EQ(TogliPercento("50%"), "50");
    EXPECT_EQ(TogliPercento("50"), "50");
    EXPECT_EQ(TogliPercento("50%%"), "50%");
    EXPECT_EQ(TogliPercento(""), "");
}
