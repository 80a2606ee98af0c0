// The cadastral register report: the owner's records grouped by type, their blocks and page breaks.

#include "shell/report_catasto.h"
#include "tests/shell/report_support.h"

using namespace reporttest;
using archives::SchedaRegistro;

namespace
{

// A register line of 18 fields; the fields not given are empty.
QString immobile(const QString &tipo, const QString &ubicazione, const QStringList &campi5a17 = {})
{
    // The first four fields are owner, town, location and type; the loop then adds fields 5 to 18,
    // fourteen more, for 18 in all.
    QStringList f{QStringLiteral("ROSSI MARIO"), QStringLiteral("PAVIA"), ubicazione, tipo};
    // QStringList::value gives an empty string past the end, so with completi's 13 values field 18
    // stays empty, and with no list all fourteen do.
    for (int k = 5; k <= 18; ++k)
        f << campi5a17.value(k - 5);
    return f.join(u';');
}

// Fields 5 to 17 in order; the expected lines show them as Partita 12, Sez A, Fg 3, Num 45, Sub 6,
// Categoria A/2, Classe 2, Vani 5,5, Mq 90, share 100, building income 512,00, then 20,00 and
// 30,00, which land prints as R.agr and R.dom.
const QStringList completi{"12",  "A",  "3",   "45",     "6",     "A/2",  "2",
                           "5,5", "90", "100", "512,00", "20,00", "30,00"};

// The window lists every line of the register, in file order.
SchedaRegistro registro(const QStringList &righe)
{
    SchedaRegistro d;
    d.proprietario = QStringLiteral("Rossi Mario");
    d.registro = righe;
    for (int i = 0; i < righe.size(); ++i)
        d.elenco << i;
    return d;
}

// Builds quanti buildings (type 0) with the full field set, each at VIA ROMA and its own number,
// so a printed block can be matched to its place in the list.
QStringList fabbricati(int quanti)
{
    QStringList out;
    for (int i = 1; i <= quanti; ++i)
        out << immobile(QStringLiteral("0"), QStringLiteral("VIA ROMA %1").arg(i), completi);
    return out;
}

class CatastoReport : public ReportTest
{
protected:
    QList<Pagina> stampa(const SchedaRegistro &d)
    {
        // The lambda captures d by reference, and scrivi hands it the destination and gives back
        // the PDF bytes.
        const QByteArray pdf = scrivi([&](const auto &dest) { return shell::StampaCatastoPdf(d, dest); });
        const QList<Pagina> p = pagineConPiede(pdf);
        for (int n = 0; n < p.size(); ++n) {
            // Every page, continuation pages too, repeats the title at y 27.7 in bold 14 pt over a
            // single rule at 27.0.
            expectTesto(p[n].uno(QStringLiteral("Archivio dati catastali immobili - Rossi Mario")), 1.5, 27.7,
                        "Fnt2", 14);
            EXPECT_EQ(regole(p[n]), QList<double>{27.0});
        }
        return p;
    }

    // The body of a page: every text but the head and the foot.
    static QList<Testo> corpo(const Pagina &p)
    {
        QList<Testo> out;
        for (const Testo &t : p.testi) {
            // Both bounds are strict: 27.0 drops the title at 27.7, and 1.4 keeps a body line at
            // the lowest position, 1.5, while dropping anything below it, such as the foot.
            if (t.y > 1.4 && t.y < 27.0)
                out.append(t);
        }
        return out;
    }
};

} // namespace

// Block pitch: the group title at 26.5, a heading 0.5 lower at 26.0, two detail lines indented to
// x 2.0 at 25.5 and 25.0, then the next heading a full 1.0 lower at 24.0; 1 title + 2 blocks × 3
// lines = 7 texts.
TEST_F(CatastoReport, BuildingBlockLinesAndPositions)
{
    const QList<Pagina> p = stampa(registro(fabbricati(2)));
    ASSERT_EQ(p.size(), 1);
    const QList<Testo> c = corpo(p[0]);
    ASSERT_EQ(c.size(), 7);
    expectTesto(c[0], 1.5, 26.5, "Fnt2", 10);
    EXPECT_EQ(c[0].testo, QStringLiteral("Fabbricati"));
    expectTesto(c[1], 1.5, 26.0, "Fnt1", 10);
    EXPECT_EQ(c[1].testo, QStringLiteral("1. PAVIA - VIA ROMA 1"));
    expectTesto(c[2], 2.0, 25.5, "Fnt1", 10);
    EXPECT_EQ(c[2].testo,
              QStringLiteral("Partita: 12 Sez: A Fg: 3 Num: 45 Sub: 6 Categoria: A/2 Classe: 2 Vani: 5,5 "
                             "Mq: 90"));
    expectTesto(c[3], 2.0, 25.0, "Fnt1", 10);
    EXPECT_EQ(c[3].testo, QStringLiteral("Rendita catastale: 512,00 - Percentuale di possesso: 100%"));
    expectTesto(c[4], 1.5, 24.0, "Fnt1", 10);
    EXPECT_EQ(c[4].testo, QStringLiteral("2. PAVIA - VIA ROMA 2"));
}

TEST_F(CatastoReport, TwelveBuildingsFillTheFirstPageAndThirteenAContinuation)
{
    {
        SCOPED_TRACE("12 buildings");
        // The 12th block ends the page even as the last one: a page with the head and foot follows.
        const QList<Pagina> p = stampa(registro(fabbricati(12)));
        ASSERT_EQ(p.size(), 2);
        const QList<Testo> c = corpo(p[0]);
        // Heading k sits at 26.0 - 2.0 × (k - 1), so block 12 is at 26.0 - 22.0 = 4.0 with its
        // last detail line at 3.0; its heading is text 1 + 11 × 3 = 34.
        ASSERT_EQ(c.size(), 1 + 12 * 3);
        EXPECT_EQ(c[34].testo, QStringLiteral("12. PAVIA - VIA ROMA 12"));
        EXPECT_CM(c[34].y, 4.0);
        EXPECT_CM(c.last().y, 3.0);
        EXPECT_TRUE(corpo(p[1]).isEmpty());
    }
    {
        SCOPED_TRACE("25 buildings");
        const QList<Pagina> p = stampa(registro(fabbricati(25)));
        // 12 blocks on page one and 13 on page two, the last filling it down to 1.5, so a third
        // page follows, as with 12.
        ASSERT_EQ(p.size(), 3);
        // No group title on the continuation page: 13 blocks, the 13th from y 2.5 down to 1.5.
        const QList<Testo> c = corpo(p[1]);
        // On the continuation page heading j (from 13) is at 26.5 - 2.0 × (j - 13), so block 25 is
        // at 26.5 - 24.0 = 2.5 and is text 12 × 3 = 36.
        ASSERT_EQ(c.size(), 13 * 3);
        EXPECT_EQ(c[0].testo, QStringLiteral("13. PAVIA - VIA ROMA 13"));
        EXPECT_CM(c[0].y, 26.5);
        EXPECT_EQ(c[36].testo, QStringLiteral("25. PAVIA - VIA ROMA 25"));
        EXPECT_CM(c[36].y, 2.5);
        EXPECT_CM(c.last().y, 1.5);
    }
}

TEST_F(CatastoReport, GroupsInOrderEachNumberedFromOne)
{
    // File order mixes the types; the window lists only some of the lines, in its own order.
    const QStringList righe{
        immobile(QStringLiteral("1"), QStringLiteral("CAMPO"), completi),
        immobile(QStringLiteral("0"), QStringLiteral("CASA"), completi),
        immobile(QStringLiteral("0"), QStringLiteral("BOX"), completi),
        immobile(QStringLiteral("2"), QStringLiteral("LOTTO"), completi),
    };
    SchedaRegistro d = registro(righe);
    d.elenco = {2, 0, 1};
    EXPECT_EQ(shell::RaggruppaCatasto(d), (QStringList{righe[2], righe[1], righe[0]}));

    const QList<Pagina> p = stampa(d);
    ASSERT_EQ(p.size(), 1);
    QStringList testi;
    for (const Testo &t : corpo(p[0]))
        testi << t.testo;
    EXPECT_EQ(testi, (QStringList{
                         "Fabbricati",
                         "1. PAVIA - BOX",
                         "Partita: 12 Sez: A Fg: 3 Num: 45 Sub: 6 Categoria: A/2 Classe: 2 Vani: 5,5 Mq: 90",
                         "Rendita catastale: 512,00 - Percentuale di possesso: 100%",
                         "2. PAVIA - CASA",
                         "Partita: 12 Sez: A Fg: 3 Num: 45 Sub: 6 Categoria: A/2 Classe: 2 Vani: 5,5 Mq: 90",
                         "Rendita catastale: 512,00 - Percentuale di possesso: 100%",
                         "Terreni",
                         "1. PAVIA - CAMPO",
                         "Partita: 12 Sez: A Fg: 3 Num: 45 Sub: 6 Mq: 90 R.dom.: 30,00 - R.agr: 20,00 - "
                         "Possesso: 100%",
                     }));
    const Testo terreni = p[0].uno(QStringLiteral("Terreni"));
    expectTesto(terreni, 1.5, 26.5 - 4.5, "Fnt2", 10);
    // The second line of land is not indented.
    EXPECT_CM(corpo(p[0]).last().x, 1.5);
    // Land has a single detail line: heading at 21.5, detail at 21.0 = 26.5 - 5.5.
    EXPECT_CM(corpo(p[0]).last().y, 26.5 - 5.5);
}

TEST_F(CatastoReport, EmptyFieldsPrintAsDashesButTheBuildingsIncome)
{
    // Empty fields print as --, except the building income, which prints as nothing between its
    // label and the dash. The share gets a % unless it already ends with one, so an empty share
    // gives --%.
    const QList<Pagina> p = stampa(registro({
        immobile(QStringLiteral("0"), QStringLiteral("CASA"), {"", "", "", "", "", "", "", "", "", "100"}),
        immobile(QStringLiteral("1"), QStringLiteral("CAMPO"),
                 {"7", "", "1", "2", "", "", "", "", "50", "50"}),
        immobile(QStringLiteral("2"), QStringLiteral("LOTTO"), {"", "", "", "", "", "", "", "", "", ""}),
        // A share stored with its sign, as the original program wrote some, keeps one.
        immobile(QStringLiteral("2"), QStringLiteral("PRATO"), {"", "", "", "", "", "", "", "", "", "100%"}),
    }));
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].ha(QStringLiteral("Partita: -- Sez: -- Fg: -- Num: -- Sub: -- Categoria: -- Classe: -- "
                                       "Vani: -- Mq: --")));
    EXPECT_TRUE(p[0].ha(QStringLiteral("Rendita catastale:  - Percentuale di possesso: 100%")));
    EXPECT_TRUE(
        p[0].ha(QStringLiteral("Partita: 7 Sez: -- Fg: 1 Num: 2 Sub: -- Mq: 50 R.dom.: -- - R.agr: -- - "
                               "Possesso: 50%")));
    EXPECT_TRUE(p[0].ha(QStringLiteral("Partita: -- Sez: -- Fg: -- Num: -- Sub: -- Mq: -- Rendita: -- - "
                                       "Possesso: --%")));
    EXPECT_TRUE(p[0].ha(QStringLiteral("Partita: -- Sez: -- Fg: -- Num: -- Sub: -- Mq: -- Rendita: -- - "
                                       "Possesso: 100%")));
    EXPECT_TRUE(p[0].ha(QStringLiteral("Aree edificabili")));
}
