// What the seven reports share: the golden files, the six fonts, the rights line with the year of
// printing, and a failed write that leaves nothing behind.

#include "shell/report_archivio.h"
#include "shell/report_calcolo.h"
#include "shell/report_catasto.h"
#include "shell/report_comune.h"
#include "shell/report_immobile.h"
#include "shell/report_ravvedimento.h"
#include "tests/shell/report_support.h"
#include "tests/support/files.h"

#include <QDir>
#include <functional>

using namespace reporttest;
using shell::DestinazioneReport;

namespace
{

using Stampa = std::function<platform::FileStatus(const DestinazioneReport &)>;

// Computation data for fiscoro.pdf; every field is fixed so that the printed bytes can match the
// golden file.
core::SchedaCalcolo calcolo()
{
    core::SchedaCalcolo d;
    d.dati.annoImposta = QStringLiteral("2007");
    d.contribuente = QStringLiteral("BIANCHI ANNA");
    d.indirizzo = QStringLiteral("VIA GARIBALDI 3");
    d.comune = QStringLiteral("LODI");
    d.dati.reddito = QStringLiteral("800,00");
    d.dati.aliquotaPerMille = QStringLiteral("7");
    d.dati.tipo = 5;
    d.dati.rivalutazioneCatastale = QStringLiteral("5");
    d.dati.rivalutazioneDominicale = QStringLiteral("25");
    d.dati.detrazione = QStringLiteral("0,00");
    d.dati.mesi = QStringLiteral("7");
    d.dati.mesiPrimoSemestre = QStringLiteral("1");
    d.mesiSecondoSemestre = QStringLiteral("6");
    d.dati.quota = QStringLiteral("50");
    d.impostaTotale = QStringLiteral("823,20");
    d.totaleContribuente = QStringLiteral("240,10");
    d.detrazioneTotale = QStringLiteral("0,00");
    d.versamentoDovuto = QStringLiteral("240,10");
    d.rataAccontoMostrata = QStringLiteral("34,00");
    d.detrazioneAcconto = QStringLiteral("0,00");
    d.rataSaldoMostrata = QStringLiteral("206,00");
    d.detrazioneSaldo = QStringLiteral("0,00");
    return d;
}

shell::DatiComuneStampa comune()
{
    // Totals for both comuneici files: the two-payment layout draws acconto and saldo, the single
    // one draws unica.
    shell::DatiComuneStampa d;
    d.contribuente = QStringLiteral("BIANCHI ANNA");
    d.comune = QStringLiteral("LODI");
    d.anno = QStringLiteral("2007");
    d.impostaTotale = QStringLiteral("500,00");
    d.detrazioneTotale = QStringLiteral("103,29");
    d.versamentoDovuto = QStringLiteral("397,00");
    d.acconto = {QStringLiteral("198,00"), QStringLiteral("51,65"), QStringLiteral("2"),
                 QStringLiteral("--"),     QStringLiteral("--"),    QStringLiteral("98,00"),
                 QStringLiteral("100,00")};
    d.saldo = {QStringLiteral("199,00"), QStringLiteral("51,64"), QStringLiteral("2"),
               QStringLiteral("--"),     QStringLiteral("--"),    QStringLiteral("99,00"),
               QStringLiteral("100,00")};
    d.unica = {QStringLiteral("397,00"), QStringLiteral("103,29"), QStringLiteral("2"),
               QStringLiteral("--"),     QStringLiteral("--"),     QStringLiteral("197,00"),
               QStringLiteral("200,00")};
    // Two list rows, few enough to stay on the first page in either layout, which holds 12 or 21.
    d.immobili = {QStringLiteral("VIA GARIBALDI 3"), QStringLiteral("VIA MAZZINI 8")};
    return d;
}

core::SchedaRavvedimento ravvedimento()
{
    // Data for ravvedimentoici.pdf: inputs and results for both payments, and their total.
    core::SchedaRavvedimento d;
    d.datiAcconto = {QStringLiteral("100,00"), QStringLiteral("0,00"), QString(),
                     QStringLiteral("20/07/2026")};
    d.datiSaldo = {QStringLiteral("100,00"), QStringLiteral("50,00"), QStringLiteral("16/12/2025"),
                   QStringLiteral("20/07/2026")};
    d.acconto = {QStringLiteral("100,00"), QStringLiteral("3,75"), QStringLiteral("0,12"),
                 QStringLiteral("103,87")};
    d.saldo = {QStringLiteral("50,00"), QStringLiteral("3,75"), QStringLiteral("0,80"),
               QStringLiteral("54,55")};
    d.totale = QStringLiteral("158,42");
    return d;
}

archives::SchedaArchivio archivio()
{
    archives::SchedaArchivio d;
    // Two register lines for the same person and place, one with dot-grouped thousands and one
    // with a decimal comma; the window lists both in file order.
    d.archivio = platform::ListLines(QStringList{
        QStringLiteral("BIANCHI ANNA;VIA GARIBALDI 3;LODI;2001;1.200.000;;;;;;;;;;;;;;125.000;;125.000;;0"),
        QStringLiteral("BIANCHI ANNA;VIA GARIBALDI 3;LODI;2007;800,00;;;;;;;;;;;;;;34,00;;206,00;;0"),
    });
    d.elenco = {0, 1};
    return d;
}

archives::SchedaRegistro catasto()
{
    archives::SchedaRegistro d;
    d.proprietario = QStringLiteral("Bianchi Anna");
    // One building (type 0) and one piece of land (type 1).
    d.registro = {
        QStringLiteral("BIANCHI ANNA;LODI;VIA GARIBALDI 3;0;12;;4;56;7;A/2;3;5,5;90;50;800,00;;;"),
        QStringLiteral("BIANCHI ANNA;LODI;CAMPO GRANDE;1;13;;4;99;;;;;5000;100;;20,00;30,00;"),
    };
    // The window lists the land first, yet grouping still prints the building group ahead of it.
    d.elenco = {1, 0};
    return d;
}

archives::SchedaImmobile immobile()
{
    archives::SchedaImmobile d;
    d.nome = QStringLiteral("BIANCHI ANNA");
    d.comune = QStringLiteral("LODI");
    d.ubicazione = QStringLiteral("VIA GARIBALDI 3");
    // Only the first box is ticked, the building.
    d.tipologia = {true, false, false};
    d.catastali = {"12", "", "4", "56", "7", "A/2", "3", "5,5", "90", "50"};
    d.rendita = QStringLiteral("800,00");
    // Longer than 65 characters and with accented letters, so the golden file covers wrapping and
    // UTF-8 text.
    d.note = QStringLiteral("Immobile ereditato nel 2005, diviso a metà con il fratello; la caldaia è stata "
                            "sostituita nel 2006.");
    return d;
}

// One entry per printed file: its folder under tests/fixtures, its name, how to print it, and the
// base font expected for Fnt4.
struct Report {
    const char *cartella;
    const char *file;
    Stampa stampa;
    QByteArray fnt4; // the base font of Fnt4
};

const QList<Report> &reports()
{
    // Built once, on first call: seven entries, with the totals report listed twice, once per
    // layout, in the same folder.
    static const QList<Report> tutti{
        {"report-calcolo", "fiscoro.pdf", [](const auto &d) { return shell::StampaCalcoloPdf(calcolo(), d); },
         "CourierNew,BoldItalic"},
        {"report-comune", "comuneici.pdf", [](const auto &d) { return shell::StampaComunePdf(comune(), d); },
         "CourierNew,BoldItalic"},
        {"report-comune", "comuneici-unica.pdf",
         [](const auto &d) { return shell::StampaComuneUnicaPdf(comune(), d); }, "CourierNew,BoldItalic"},
        {"report-ravvedimento", "ravvedimentoici.pdf",
         [](const auto &d) { return shell::StampaRavvedimentoPdf(ravvedimento(), d); }, "Arial,BoldItalic"},
        {"report-archivio", "archivioici.pdf",
         [](const auto &d) { return shell::StampaArchivioPdf(archivio(), d); }, "Arial,BoldItalic"},
        {"report-catasto", "catastoici.pdf",
         [](const auto &d) { return shell::StampaCatastoPdf(catasto(), d); }, "Arial,BoldItalic"},
        {"report-immobile", "immobileici.pdf",
         [](const auto &d) { return shell::StampaImmobilePdf(immobile(), d); }, "CourierNew,BoldItalic"},
    };
    return tutti;
}

class ReportFrame : public ReportTest
{
};

} // namespace

// Each report against its expected file, byte for byte. FISCORO_UPDATE_GOLDEN=1 writes them anew.
TEST_F(ReportFrame, EachReportMatchesItsGoldenFile)
{
    // When set, each golden file is overwritten with the new output before the comparison, which
    // then passes; when unset, any byte of difference fails.
    const bool aggiorna = qEnvironmentVariableIsSet("FISCORO_UPDATE_GOLDEN");
    for (const Report &r : reports()) {
        SCOPED_TRACE(r.file);
        const QByteArray pdf = scrivi(r.stampa, QString::fromLatin1(r.file));
        const QString golden =
            QStringLiteral(FISCORO_SOURCE_DIR "/tests/fixtures/%1/%2").arg(r.cartella, r.file);
        if (aggiorna) {
            // mkpath creates the fixture folder if it is missing, so a new report can get its
            // first golden file.
            QDir().mkpath(QFileInfo(golden).path());
            pdftest::writeAll(golden, pdf);
        }
        EXPECT_TRUE(pdf == fileBytes(golden)) << "differs from " << golden.toStdString();
    }
}

TEST_F(ReportFrame, SixFontsInOrderWhateverIsDrawn)
{
    for (const Report &r : reports()) {
        SCOPED_TRACE(r.file);
        const QByteArray pdf = scrivi(r.stampa, QString::fromLatin1(r.file));
        // The six names must appear in object 4 at strictly increasing offsets. dopo starts at 0,
        // and a missing name gives -1, which fails the check.
        const QByteArray risorse = pdftest::object(pdf, 4);
        qsizetype dopo = 0;
        for (const char *nome : {"/Fnt1 ", "/Fnt2 ", "/Fnt3 ", "/Fnt4 ", "/Fnt5 ", "/Fnt6 "}) {
            const qsizetype at = risorse.indexOf(nome);
            EXPECT_GT(at, dopo) << nome;
            dopo = at;
        }
        // Fnt4 as a standard font without widths, or with Arial's.
        EXPECT_TRUE(pdf.contains("/Name /Fnt4 /BaseFont /" + r.fnt4 + " ") ||
                    pdf.contains("/Name /Fnt4\r/BaseFont /" + r.fnt4 + "\r"))
            << r.fnt4.toStdString();
        // The other five fonts are the same in every report and are written with carriage returns:
        // Fnt1 and Fnt5 plain Arial, Fnt2 and Fnt6 bold, Fnt3 italic.
        for (const char *font : {"/Name /Fnt1\r/BaseFont /Arial\r", "/Name /Fnt2\r/BaseFont /Arial,Bold\r",
                                 "/Name /Fnt3\r/BaseFont /Arial,Italic\r", "/Name /Fnt5\r/BaseFont /Arial\r",
                                 "/Name /Fnt6\r/BaseFont /Arial,Bold\r"})
            EXPECT_TRUE(pdf.contains(font)) << font;
    }
}

TEST_F(ReportFrame, RightsLineAndHeaderDateFollowTheMomentOfPrinting)
{
    // The rights line gives one year when printing in 2026, and a range from 2026 to the printing
    // year after that.
    EXPECT_EQ(shell::RigaDiritti(2026), QString::fromUtf8("Fiscoro © 2026"));
    EXPECT_EQ(shell::RigaDiritti(2031), QString::fromUtf8("Fiscoro © 2026-2031"));

    const DestinazioneReport d{dir.filePath(QStringLiteral("comuneici.pdf")),
                               QDateTime(QDate(2031, 3, 9), QTime(8, 0))};
    ASSERT_TRUE(shell::StampaComunePdf(comune(), d).ok());
    const QByteArray pdf = fileBytes(d.percorso);
    // value(0) gives an empty Pagina if no page was parsed, so the checks below fail instead of
    // reading past the end.
    const Pagina p = pagine(pdf).value(0);
    // The destination's moment drives the rights line in the foot, at y 1.0 in 8 pt, the date in
    // the head at x 15.0, and the creation date, where 9 March 2031 08:00:00 becomes
    // D:20310309080000.
    expectTesto(p.uno(QString::fromUtf8("Fiscoro © 2026-2031")), 1.5, 1.0, "Fnt1", 8);
    expectTesto(p.uno(QStringLiteral("domenica 9 marzo 2031")), 15.0, 27.0, "Fnt3", 10);
    EXPECT_TRUE(pdf.contains("/CreationDate (D:20310309080000"));
}

TEST_F(ReportFrame, PrintingAgainReplacesTheFile)
{
    shell::DatiComuneStampa d = comune();
    const QString percorso = dir.filePath(QStringLiteral("comuneici.pdf"));
    // Two prints to one name, the second with another town and the single-payment layout, so the
    // content shows which print the file holds.
    ASSERT_TRUE(shell::StampaComunePdf(d, destinazione(QStringLiteral("comuneici.pdf"))).ok());
    d.comune = QStringLiteral("CREMA");
    ASSERT_TRUE(shell::StampaComuneUnicaPdf(d, destinazione(QStringLiteral("comuneici.pdf"))).ok());
    const Pagina p = pagine(fileBytes(percorso)).value(0);
    EXPECT_TRUE(p.ha(QStringLiteral("CREMA")));
    EXPECT_TRUE(p.ha(QStringLiteral("Soluzione unica (Giugno):")));
    // Only one file is left in the folder: the second print replaced the first and left no other
    // file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"comuneici.pdf"});
}

TEST_F(ReportFrame, FailedWriteLeavesNoFileBehind)
{
    // A folder that does not exist: nothing is created, and the failure says where.
    const DestinazioneReport mancante{dir.filePath(QStringLiteral("manca/fiscoro.pdf")), pdftest::fixedNow()};
    const platform::FileStatus esito = shell::StampaCalcoloPdf(calcolo(), mancante);
    EXPECT_FALSE(esito.ok());
    // The message names the full path and ends with the system's Italian text for a nonexistent
    // file or folder.
    EXPECT_TRUE(esito.message().contains(mancante.percorso)) << esito.message().toStdString();
    EXPECT_TRUE(esito.message().endsWith(QStringLiteral("file o cartella inesistente")))
        << esito.message().toStdString();

    // A name held by a folder: the complete document cannot take its place, and its temporary
    // file goes too.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("archivioici.pdf")));
    const platform::FileStatus occupato =
        shell::StampaArchivioPdf(archivio(), destinazione(QStringLiteral("archivioici.pdf")));
    EXPECT_FALSE(occupato.ok());
    EXPECT_FALSE(occupato.message().isEmpty());
    // Hidden entries are listed too, so a leftover temporary file would show; only the folder may
    // remain, and it must still be a folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"archivioici.pdf"});
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("archivioici.pdf"))).isDir());
}
