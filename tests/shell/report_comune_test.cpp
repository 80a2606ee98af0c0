// The two totals reports: the upper block, the payments, and the list of properties over pages.

#include "shell/report_comune.h"
#include "tests/shell/report_support.h"

#include <functional>

using namespace reporttest;
using shell::DatiComuneStampa;

namespace
{

shell::RataComuneStampa rata(const QString &prefisso)
{
    // The seven values in the order expectRata reads them: amount, deduction, buildings, land,
    // areas, main home, other buildings. The prefix keeps each payment's values apart: prefix 1
    // gives 100,00, 11,00, 12, --, 13,00, 14,00, 15,00, so a value found at a given y belongs to
    // one payment only.
    return {prefisso + QStringLiteral("00,00"), prefisso + QStringLiteral("1,00"),
            prefisso + QStringLiteral("2"),     QStringLiteral("--"),
            prefisso + QStringLiteral("3,00"),  prefisso + QStringLiteral("4,00"),
            prefisso + QStringLiteral("5,00")};
}

DatiComuneStampa totali(int immobili)
{
    // Head values shared by both layouts; anno gives the year in the title, "anno 2026".
    DatiComuneStampa d;
    d.contribuente = QStringLiteral("ROSSI MARIO");
    d.comune = QStringLiteral("PAVIA");
    d.anno = QStringLiteral("2026");
    d.impostaTotale = QStringLiteral("1.000,00");
    d.detrazioneTotale = QStringLiteral("200,00");
    d.versamentoDovuto = QStringLiteral("800,00");
    d.acconto = rata(QStringLiteral("1"));
    d.saldo = rata(QStringLiteral("2"));
    d.unica = rata(QStringLiteral("3"));
    // Rows VIA ROMA 1 to n, which righeElenco expects in exactly this order.
    for (int i = 1; i <= immobili; ++i)
        d.immobili << QStringLiteral("VIA ROMA %1").arg(i);
    return d;
}

class ComuneReport : public ReportTest
{
protected:
    QList<Pagina> stampa(const DatiComuneStampa &d, bool unica)
    {
        const QByteArray pdf = scrivi([&](const auto &dest) {
            // unica picks the single-payment layout; otherwise the June and December one is
            // printed.
            return unica ? shell::StampaComuneUnicaPdf(d, dest) : shell::StampaComunePdf(d, dest);
        });
        // Every page shows its number and the total after "di ".
        return pagineConPiede(pdf);
    }

    // Every list row in order: its page (from 0) and y, all at x 2.0 in Fnt1 10 pt.
    static QList<QPair<int, double>> righeElenco(const QList<Pagina> &p)
    {
        QList<QPair<int, double>> out;
        // Counts from 1 across all pages, so a row that is out of order, repeated or missing fails
        // the text check.
        int atteso = 1;
        for (int n = 0; n < p.size(); ++n) {
            for (const Testo &t : p[n].testi) {
                // Only list rows start with VIA ROMA; every other text on the page is skipped.
                if (!t.testo.startsWith(QStringLiteral("VIA ROMA ")))
                    continue;
                EXPECT_EQ(t.testo, QStringLiteral("VIA ROMA %1").arg(atteso++));
                EXPECT_CM(t.x, 2.0);
                EXPECT_EQ(t.font, "Fnt1");
                EXPECT_EQ(t.corpo, 10);
                out.append({n, t.y});
            }
        }
        return out;
    }
};

// Asserts a label at x 1.5 and its value right-aligned at x 10.0, both on line y. Both are looked
// up among all texts that match, since one string can occur at several heights: "--" is the land
// value of every payment.
void expectVoce(const Pagina &p, const QString &etichetta, const QString &valore, double y,
                const QByteArray &font)
{
    const QList<Testo> e = p.tutti(etichetta);
    bool trovata = false;
    for (const Testo &t : e) {
        // Heights are compared within 0.001 cm, so a y computed as y0 - 0.6 × i still matches.
        if (std::abs(t.y - y) < 0.001) {
            expectTesto(t, 1.5, y, font, 10);
            trovata = true;
        }
    }
    EXPECT_TRUE(trovata) << etichetta.toStdString() << " at " << y;
    trovata = false;
    for (const Testo &t : p.tutti(valore)) {
        if (std::abs(t.y - y) < 0.001) {
            expectDestra(t, 10.0, y, font, 10);
            trovata = true;
        }
    }
    EXPECT_TRUE(trovata) << valore.toStdString() << " at " << y;
}

// A payment's seven lines from y0 down.
void expectRata(const Pagina &p, double y0, const shell::RataComuneStampa &r, const char *importo,
                const char *detrazione)
{
    const QString etichette[] = {
        QString::fromUtf8(importo),           QString::fromUtf8(detrazione),
        QStringLiteral("Numero fabbricati:"), QStringLiteral("Terreni agricoli:"),
        QStringLiteral("Aree fabbricabili:"), QStringLiteral("Abitazione principale:"),
        QStringLiteral("Altri fabbricati:")};
    const QString valori[] = {r.importo, r.detrazione, r.fabbricati, r.terreni,
                              r.aree,    r.abitazione, r.altri};
    // Lines are 0.6 apart, and only the first, the amount, is bold: from 20.6 the seventh is at
    // 20.6 - 3.6 = 17.0.
    for (int i = 0; i < 7; ++i)
        expectVoce(p, etichette[i], valori[i], y0 - 0.6 * i, i == 0 ? "Fnt2" : "Fnt1");
}

void expectTesta(const Pagina &p)
{
    expectTesto(p.uno(QStringLiteral("Fiscoro complessivo per comune anno 2026")), 1.5, 27.0, "Fnt2", 14);
    expectTesto(p.uno(QString::fromUtf8("lunedì 5 gennaio 2026")), 15.0, 27.0, "Fnt3", 10);
    expectTesto(p.uno(QStringLiteral("Contribuente:")), 1.5, 26.0, "Fnt1", 10);
    expectTesto(p.uno(QStringLiteral("ROSSI MARIO")), 9.0, 26.0, "Fnt1", 10);
    expectTesto(p.uno(QStringLiteral("Comune di ubicazione:")), 1.5, 25.4, "Fnt1", 10);
    expectTesto(p.uno(QStringLiteral("PAVIA")), 9.0, 25.4, "Fnt1", 10);
    expectTesto(p.uno(QStringLiteral("Totale versamento ICI del contribuente per il comune di PAVIA")), 1.5,
                24.3, "Fnt2", 12);
    // The three totals are 0.6 apart at 23.0, 22.4 and 21.8, and only the amount due is bold.
    expectVoce(p, QStringLiteral("Imposta ICI totale:"), QStringLiteral("1.000,00"), 23.0, "Fnt1");
    expectVoce(p, QStringLiteral("Detrazione totale:"), QStringLiteral("200,00"), 22.4, "Fnt1");
    expectVoce(p, QStringLiteral("Versamento ICI dovuto:"), QStringLiteral("800,00"), 21.8, "Fnt2");
}

} // namespace

TEST_F(ComuneReport, FirstPageHoldsThePaymentsAndAsManyRowsAsFit)
{
    const DatiComuneStampa d = totali(21);
    // One entry per layout: the y of the rule under the payments, the list heading's y, how many
    // rows fit on page one, the check of the payments, and a heading that must not appear.
    const struct {
        bool unica;
        double regola;  // under the payments
        double origine; // the list's heading
        int righe;      // rows that fit the first page
        std::function<void(const Pagina &)> rate;
        const char *assente;
    } casi[] = {
        {false, 10.6, 9.8, 12,
         [&](const Pagina &p) {
             expectRata(p, 20.6, d.acconto, "Rata in acconto (Giugno):", "Detrazione in acconto:");
             expectRata(p, 15.2, d.saldo, "Rata a saldo (Dicembre):", "Detrazione a saldo:");
         },
         "Soluzione unica (Giugno):"},
        {true, 16.0, 15.0, 21,
         [&](const Pagina &p) {
             expectRata(p, 20.6, d.unica, "Soluzione unica (Giugno):", "Detrazione comunale:");
         },
         "Rata in acconto (Giugno):"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.unica ? "single payment" : "June and December");
        DatiComuneStampa fit = d;
        // Exactly the rows that fit, so a single page is expected; the next test adds one more
        // row.
        fit.immobili = d.immobili.mid(0, c.righe);
        const QList<Pagina> p = stampa(fit, c.unica);
        ASSERT_EQ(p.size(), 1);
        expectTesta(p[0]);
        c.rate(p[0]);
        EXPECT_FALSE(p[0].ha(QString::fromUtf8(c.assente)));
        // Four rules: three fixed in the head and one under the payments, which is lower with two
        // payments (10.6) than with one (16.0).
        EXPECT_EQ(regole(p[0]), (QList<double>{26.5, 25.0, 24.0, c.regola}));
        expectTesto(p[0].uno(QStringLiteral("Elenco immobili dell'utente nel comune di PAVIA")), 1.5,
                    c.origine, "Fnt1", 10);
        // One pitch apart from one pitch below the heading, the last at 2.6 or 2.4.
        const auto righe = righeElenco(p);
        ASSERT_EQ(righe.size(), c.righe);
        for (int i = 0; i < c.righe; ++i)
            EXPECT_CM(righe[i].second, c.origine - 0.6 * (i + 1));
        EXPECT_CM(righe.last().second, c.unica ? 2.4 : 2.6);
    }
}

TEST_F(ComuneReport, RowThatDoesNotFitBeginsAPageWithTheFoot)
{
    const struct {
        bool unica;
        int primaPagina;
    } casi[] = {{false, 12}, {true, 21}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.unica ? "single payment" : "June and December");
        // One row more than the first page holds: 13 with two payments, 22 with one.
        const QList<Pagina> p = stampa(totali(c.primaPagina + 1), c.unica);
        ASSERT_EQ(p.size(), 2);
        const auto righe = righeElenco(p);
        ASSERT_EQ(righe.size(), c.primaPagina + 1);
        EXPECT_EQ(righe.last().first, 1);
        // The overflowing row opens page 1 at 26.4, the top row of every continuation page,
        // whatever the layout of page 0.
        EXPECT_CM(righe.last().second, 26.4);
        // The continuation page has the foot and the row, nothing else.
        EXPECT_EQ(p[1].testi.size(), 3);
    }
}

TEST_F(ComuneReport, LongListGoesOnPageAfterPageAtTheSamePitch)
{
    // 12 rows on the first page, 41 on each further page from y 26.4 to 2.4.
    const QList<Pagina> p = stampa(totali(12 + 41 + 1), false);
    // 40 pitches of 0.6 take page 1 from 26.4 down to 26.4 - 24.0 = 2.4; the 54th row no longer
    // fits and opens a third page at 26.4.
    ASSERT_EQ(p.size(), 3);
    const auto righe = righeElenco(p);
    ASSERT_EQ(righe.size(), 54);
    for (int i = 12; i < 53; ++i)
        EXPECT_EQ(righe[i].first, 1);
    EXPECT_CM(righe[12].second, 26.4);
    EXPECT_CM(righe[13].second, 25.8);
    EXPECT_CM(righe[52].second, 2.4);
    EXPECT_EQ(righe[53].first, 2);
    EXPECT_CM(righe[53].second, 26.4);
}
