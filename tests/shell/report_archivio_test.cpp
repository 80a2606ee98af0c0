// The archive report: the ruled table, its rows matched to the archive window's rows, 46 a page.

#include "core/archivio.h"
#include "platform/textfile.h"
#include "shell/report_archivio.h"
#include "tests/shell/report_support.h"

#include <algorithm>

using namespace reporttest;
using archives::SchedaArchivio;
using core::RecordArchivio;

namespace
{

QString record(const QString &nome, const QString &indirizzo, const QString &comune, const QString &anno,
               const QString &acconto = QStringLiteral("62,50"),
               const QString &saldo = QStringLiteral("62,50"))
{
    RecordArchivio r;
    r.Contribuente = nome;
    r.IndirizzoImmobile = indirizzo;
    r.ComuneUbicazione = comune;
    r.AnnoContributivo = anno;
    r.RenditaCatastale = QStringLiteral("1.234,56");
    r.ImportoAcconto = acconto;
    r.ImportoSaldo = saldo;
    return r.Riga();
}

// The window lists every line of the archive, in its own order, holding the lines as it reads them.
SchedaArchivio tutto(const QStringList &archivio)
{
    SchedaArchivio d;
    d.archivio = platform::ListLines(platform::TextLines(platform::joinLines(archivio)), {});
    for (int i = 0; i < archivio.size(); ++i)
        d.elenco.push_back(i);
    return d;
}

SchedaArchivio righe(int quante)
{
    QStringList archivio;
    for (int i = 1; i <= quante; ++i)
        archivio << record(QStringLiteral("ROSSI MARIO %1").arg(i), QStringLiteral("VIA ROMA"),
                           QStringLiteral("PAVIA"), QStringLiteral("2026"));
    return tutto(archivio);
}

class ArchivioReport : public ReportTest
{
protected:
    QList<Pagina> stampa(const SchedaArchivio &d)
    {
        const QByteArray pdf = scrivi([&](const auto &dest) { return shell::StampaArchivioPdf(d, dest); });
        const QList<Pagina> p = pagineConPiede(pdf);
        for (const Pagina &pagina : p)
            expectTesta(pagina);
        return p;
    }

    // Every page: the title, the frame, the dashed column lines, the heading rule and the
    // headings in Fnt4.
    static void expectTesta(const Pagina &p)
    {
        expectTesto(p.uno(QStringLiteral("Fiscoro - Archivio immobili")), 1.5, 27.7, "Fnt2", 14);
        // The frame, 0.01 cm wide: 18 by 25 cm from (1.5, 2.0), corners rounded with radius 0.1.
        const qsizetype w = p.righe.indexOf("0.283 w");
        ASSERT_GE(w, 0);
        EXPECT_EQ(p.righe.mid(w, 4),
                  (QList<QByteArray>{"0.283 w", "n", "45.354 56.693 m", "549.921 56.693 l"}));
        // Then four dashed column lines from y 27.0 down to 2.0, and solid lines again.
        const QList<QByteArray> colonne = {"[1.417 1.417] 0 d",
                                           "141.732 765.354 m",
                                           "141.732 56.693 l",
                                           "S",
                                           "368.504 765.354 m",
                                           "368.504 56.693 l",
                                           "S",
                                           "425.197 765.354 m",
                                           "425.197 56.693 l",
                                           "S",
                                           "481.89 765.354 m",
                                           "481.89 56.693 l",
                                           "S",
                                           "[ ] 0 d"};
        const qsizetype dash = p.righe.indexOf(colonne[0]);
        ASSERT_GT(dash, w);
        EXPECT_EQ(p.righe.mid(dash, colonne.size()), colonne);
        EXPECT_EQ(regole(p), QList<double>{25.7});
        const struct {
            double x;
            const char *testo;
        } titoli[] = {{2.8, "Nome"}, {7.8, "Ubicazione"}, {13.5, "Anno"}, {15.3, "Rendita"}, {17.8, "ICI"}};
        for (const auto &t : titoli)
            expectTesto(p.uno(QString::fromLatin1(t.testo)), t.x, 26.1, "Fnt4", 10);
    }

    // The names of the table rows of a page, top to bottom, with their y.
    static QList<Testo> nomi(const Pagina &p)
    {
        QList<Testo> out;
        for (const Testo &t : p.testi) {
            if (std::abs(t.x - 1.7) < 0.001)
                out.append(t);
        }
        return out;
    }
};

} // namespace

TEST_F(ArchivioReport, RowColumnsAndTheFrameOfTheTable)
{
    const QList<Pagina> p =
        stampa(tutto({record(QStringLiteral("BIANCHI GIOVANNI BATTISTA"), QStringLiteral("VIA DEI MILLE 12"),
                             QStringLiteral("MONTEBELLO"), QStringLiteral("2002"))}));
    ASSERT_EQ(p.size(), 1);
    expectTesto(p[0].uno(QStringLiteral("Bianchi Giovanni B")), 1.7, 25.0, "Fnt1", 10);
    expectTesto(p[0].uno(QStringLiteral("MONTEBELLO - VIA DEI MILLE 12")), 5.2, 25.0, "Fnt1", 10);
    expectTesto(p[0].uno(QStringLiteral("2002")), 13.6, 25.0, "Fnt1", 10);
    expectDestra(p[0].uno(QStringLiteral("1.234,56")), 16.8, 25.0, "Fnt1", 10);
    expectDestra(p[0].uno(QStringLiteral("125,00")), 19.3, 25.0, "Fnt1", 10);
}

TEST_F(ArchivioReport, FortySixRowsFillAPageAndTheNextRowBeginsAnother)
{
    for (int quante : {46, 47}) {
        SCOPED_TRACE(quante);
        const QList<Pagina> p = stampa(righe(quante));
        ASSERT_EQ(p.size(), 2);
        const QList<Testo> prima = nomi(p[0]);
        ASSERT_EQ(prima.size(), 46);
        EXPECT_CM(prima.first().y, 25.0);
        EXPECT_CM(prima[1].y, 24.5);
        EXPECT_CM(prima.last().y, 2.5);
        EXPECT_EQ(prima.last().testo, QStringLiteral("Rossi Mario 46"));
        const QList<Testo> seconda = nomi(p[1]);
        ASSERT_EQ(seconda.size(), quante - 46);
        if (quante == 47) {
            EXPECT_EQ(seconda[0].testo, QStringLiteral("Rossi Mario 47"));
            EXPECT_CM(seconda[0].y, 25.0);
        }
    }
}

TEST_F(ArchivioReport, RowsFollowTheWindowAndMatchEveryLineOfTheirKey)
{
    const QString a = record(QStringLiteral("ALFA"), QStringLiteral("VIA A"), QStringLiteral("PAVIA"),
                             QStringLiteral("2003"), QStringLiteral("1,00"), QStringLiteral("0.00"));
    const QString b = record(QStringLiteral("BETA"), QStringLiteral("VIA B"), QStringLiteral("PAVIA"),
                             QStringLiteral("2003"), QStringLiteral("2,00"), QStringLiteral("0.00"));
    const QString a2 = record(QStringLiteral("ALFA"), QStringLiteral("VIA A"), QStringLiteral("PAVIA"),
                              QStringLiteral("2003"), QStringLiteral("3,00"), QStringLiteral("0.00"));
    const QString c = record(QStringLiteral("alfa"), QStringLiteral("VIA A"), QStringLiteral("PAVIA"),
                             QStringLiteral("2003"), QStringLiteral("4,00"), QStringLiteral("0.00"));
    const auto icis = [this](const SchedaArchivio &d) {
        const QList<Pagina> p = stampa(d);
        QStringList testi;
        for (const Testo &t : p.value(0).testi) {
            if (std::abs(t.fine() - 19.3) < 0.002)
                testi << t.testo;
        }
        return testi;
    };
    // Under the first ALFA row both ALFA lines, in file order, and under the second none: a key's
    // lines are printed once.
    EXPECT_EQ(icis(tutto({a, b, a2})), (QStringList{"1,00", "3,00", "2,00"}));
    // The window shows BETA first, then the two ALFA rows; "alfa" is filtered out, and the
    // lower-case key would match nothing.
    SchedaArchivio d = tutto({a, b, a2, c});
    d.elenco = {1, 0, 2};
    EXPECT_EQ(icis(d), (QStringList{"2,00", "1,00", "3,00"}));
}

// An archive of empty lines (a damaged file) lists one row for each, all of one key: each line is
// printed once, not once for every row.
TEST_F(ArchivioReport, LinesOfOneKeyInManyRowsArePrintedOnce)
{
    const QList<Pagina> p = stampa(tutto(QStringList(2000, QString())));
    ASSERT_EQ(p.size(), 44); // 2,000 rows, 46 a page
    const auto righeICI = [](const Pagina &pagina) {
        return std::count_if(pagina.testi.begin(), pagina.testi.end(),
                             [](const Testo &t) { return std::abs(t.fine() - 19.3) < 0.002; });
    };
    EXPECT_EQ(righeICI(p.first()), 46);
    EXPECT_EQ(righeICI(p.last()), 2000 - 43 * 46);
}

TEST_F(ArchivioReport, AmountsInLireOrEuroByYear)
{
    EXPECT_EQ(
        shell::ImpostaArchivio(QStringLiteral("125.000"), QStringLiteral("125.000"), QStringLiteral("2001")),
        QStringLiteral("250.000"));
    EXPECT_EQ(
        shell::ImpostaArchivio(QStringLiteral("62,50"), QStringLiteral("62,50"), QStringLiteral("2002")),
        QStringLiteral("125,00"));
    EXPECT_EQ(
        shell::ImpostaArchivio(QStringLiteral("421,30"), QStringLiteral("0.00"), QStringLiteral("2007")),
        QStringLiteral("421,30"));
    // A blank instalment holds no amount; one that is no number leaves the sum unknown.
    EXPECT_EQ(shell::ImpostaArchivio(QString(), QStringLiteral(" 10,00"), QStringLiteral("2010")),
              QStringLiteral("10,00"));
    for (const char *guasto : {"abc", "1,2,3", "12a", "- 1"}) {
        EXPECT_EQ(shell::ImpostaArchivio(QStringLiteral("10,00"), QString::fromLatin1(guasto),
                                         QStringLiteral("2010")),
                  std::nullopt)
            << guasto;
    }

    // A short line of a damaged archive prints what it has, and the report goes on to the next.
    const QString rotta = QStringLiteral("VERDI;VIA C;PAVIA;2001;ABC");
    const QList<Pagina> p = stampa(
        tutto({rotta, record(QStringLiteral("NERI"), QStringLiteral("VIA D"), QStringLiteral("PAVIA"),
                             QStringLiteral("2001"), QStringLiteral("125.000"), QStringLiteral("125.000"))}));
    ASSERT_EQ(p.size(), 1);
    expectDestra(p[0].uno(QStringLiteral("0")), 19.3, 25.0, "Fnt1", 10);
    expectDestra(p[0].uno(QStringLiteral("ABC")), 16.8, 25.0, "Fnt1", 10);
    expectDestra(p[0].uno(QStringLiteral("250.000")), 19.3, 24.5, "Fnt1", 10);
}

// A listed line whose instalment is no number ends the report as a failure that names the line and
// the instalment; the report printed before stays as it was.
TEST_F(ArchivioReport, ADamagedInstalmentEndsTheReport)
{
    const QByteArray prima =
        scrivi([](const auto &dest) { return shell::StampaArchivioPdf(righe(2), dest); });
    const QString k7 = QStringLiteral(
        "K7 BAD;x;y;2011;1,00;6.5;5;0;0;12;6;6;100;0;0;30,00;30,00;0,00;abc;0,00;20,00;0,00;0");
    const QString saldo = record(QStringLiteral("NERI"), QStringLiteral("VIA D"), QStringLiteral("PAVIA"),
                                 QStringLiteral("2011"), QStringLiteral("1,00"), QStringLiteral("2,00 euro"));
    const struct {
        QString riga, messaggio;
    } casi[] = {
        {k7, QStringLiteral("Un calcolo dell'archivio ha una rata che non è un importo:\r\n"
                            "K7 BAD, y - x, 2011\r\nRata acconto: abc")},
        {saldo, QStringLiteral("Un calcolo dell'archivio ha una rata che non è un importo:\r\n"
                               "NERI, PAVIA - VIA D, 2011\r\nRata a saldo: 2,00 euro")},
    };
    for (const auto &caso : casi) {
        const shell::DestinazioneReport d = destinazione(QStringLiteral("report.pdf"));
        const platform::FileStatus esito =
            shell::StampaArchivioPdf(tutto({record(QStringLiteral("ROSSI"), QStringLiteral("VIA A"),
                                                   QStringLiteral("PAVIA"), QStringLiteral("2011")),
                                            caso.riga}),
                                     d);
        EXPECT_FALSE(esito.ok());
        EXPECT_EQ(esito.message(), caso.messaggio);
        EXPECT_EQ(fileBytes(d.percorso), prima);
    }
}

TEST_F(ArchivioReport, NamesInProperCaseCutTo18)
{
    EXPECT_EQ(shell::NomeArchivio(QStringLiteral("BIANCHI GIOVANNI BATTISTA")),
              QStringLiteral("Bianchi Giovanni B"));
    EXPECT_EQ(shell::NomeArchivio(QStringLiteral("de' ROSSI  anna-MARIA")),
              QStringLiteral("De' Rossi  Anna-ma"));
    EXPECT_EQ(shell::NomeArchivio(QString()), QString());
    EXPECT_EQ(shell::NomeArchivio(QString::fromUtf8("ÀNGELO élan ÖZ")), QString::fromUtf8("Àngelo Élan Öz"));
    // The case of Windows-1252, which the file holds: µ and ß have no capital there and stay.
    EXPECT_EQ(shell::NomeArchivio(QString::fromUtf8("µicro ßtraße")), QString::fromUtf8("µicro ßtraße"));
    EXPECT_EQ(shell::NomeArchivio(QString::fromUtf8("ÿVONNE šKODA œUVRE")),
              QString::fromUtf8("Ÿvonne Škoda Œuvre"));
}

// Short lines of a damaged archive go by their padded key: "VERDI;VIA C", "VERDI;VIA C;;" and
// "VERDI;VIA C;;;X" are one key, printed together under the first of their rows, after many rows; a
// line whose key only begins like another's is a key of its own.
TEST_F(ArchivioReport, ShortLinesMatchByTheirPaddedKey)
{
    QStringList archivio;
    for (int i = 1; i <= 40; ++i)
        archivio << record(QStringLiteral("ROSSI MARIO %1").arg(i), QStringLiteral("VIA ROMA"),
                           QStringLiteral("PAVIA"), QStringLiteral("2026"));
    archivio.insert(20, QStringLiteral("VERDI;VIA C"));
    archivio << QStringLiteral("ROSSI MARIO 1;VIA ROM;PAVIA;2026") << QStringLiteral("VERDI;VIA C;;")
             << QStringLiteral("VERDI;VIA C;;;X");
    const QList<Pagina> p = stampa(tutto(archivio));
    ASSERT_EQ(p.size(), 1);
    QStringList nomi;
    for (const Testo &t : ArchivioReport::nomi(p[0]))
        nomi << t.testo;
    ASSERT_EQ(nomi.size(), 44);
    EXPECT_EQ(nomi.mid(19, 5), (QStringList{"Rossi Mario 20", "Verdi", "Verdi", "Verdi", "Rossi Mario 21"}));
    EXPECT_EQ(nomi.last(), QStringLiteral("Rossi Mario 1"));
    EXPECT_EQ(nomi.count(QStringLiteral("Rossi Mario 1")), 2);
}

TEST_F(ArchivioReport, NoListedRowsGiveOnePageWithTheHeadOnly)
{
    SchedaArchivio d = righe(3);
    d.elenco.clear();
    const QList<Pagina> p = stampa(d);
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(nomi(p[0]).isEmpty());
}
