// The calculation report: its check of the calculation window and its one page.

#include "shell/report_calcolo.h"
#include "tests/shell/report_support.h"
#include "tests/support/program_test.h"

using namespace reporttest;
using core::SchedaCalcolo;
using shell::CampoCalcolo;

namespace
{

// This builds a filled calculation. Only the total months vary, and they default to 12. Its
// results are fixed strings, not computed from the inputs, and the report tests expect them
// printed exactly as given. Note that mesiSecondoSemestre sits on the calculation itself, not in
// dati.
SchedaCalcolo calcolo(const QString &mesi = QStringLiteral("12"))
{
    SchedaCalcolo d;
    d.dati.annoImposta = QStringLiteral("2026");
    d.contribuente = QStringLiteral("ROSSI MARIO");
    d.indirizzo = QStringLiteral("VIA ROMA 1");
    d.comune = QStringLiteral("PAVIA");
    d.dati.reddito = QStringLiteral("1.234,56");
    d.dati.aliquotaPerMille = QStringLiteral("6,5");
    d.dati.abitazionePrincipale = true;
    d.dati.tipo = 0;
    d.dati.rivalutazioneCatastale = QStringLiteral("5");
    d.dati.rivalutazioneDominicale = QStringLiteral("25");
    d.dati.detrazione = QStringLiteral("200,00");
    d.dati.proprietari = QStringLiteral("1");
    d.dati.mesi = mesi;
    d.dati.mesiPrimoSemestre = QStringLiteral("6");
    d.mesiSecondoSemestre = QStringLiteral("1");
    d.dati.quota = QStringLiteral("100");
    d.impostaTotale = QStringLiteral("842,59");
    d.totaleContribuente = QStringLiteral("842,59");
    d.detrazioneTotale = QStringLiteral("103,29");
    d.versamentoDovuto = QStringLiteral("1.739,30");
    d.rataAccontoMostrata = QStringLiteral("370,00");
    d.detrazioneAcconto = QStringLiteral("51,65");
    d.rataSaldoMostrata = QStringLiteral("369,00");
    d.detrazioneSaldo = QStringLiteral("51,64");
    return d;
}

class CalcoloReport : public ReportTest
{
protected:
    // The report is rendered to PDF bytes, parsed into pages, and checked to be exactly one page
    // with no Footers. p.value(0) returns an empty Pagina if parsing found none, so the caller
    // fails on its checks rather than on an out-of-range index.
    Pagina pagina(const SchedaCalcolo &d)
    {
        const QByteArray pdf = scrivi([&](const auto &dest) { return shell::StampaCalcoloPdf(d, dest); });
        const QList<Pagina> p = pagine(pdf);
        EXPECT_EQ(p.size(), 1);
        EXPECT_FALSE(footers(pdf)) << "the calculation report defines no Footers";
        return p.value(0);
    }
};

// Labels at x 1.5 and values at x 9.0 in Fnt1 10 pt.
void expectRiga(const Pagina &p, const QString &etichetta, const QString &valore, double y)
{
    expectTesto(p.uno(etichetta), 1.5, y, "Fnt1", 10);
    expectTesto(p.uno(valore), 9.0, y, "Fnt1", 10);
}

// The results block, every y lowered by s: labels at 1.5, values ending at 10.0, in the label's font.
void expectRisultati(const Pagina &p, double s)
{
    // Each row gives the unshifted y, the label, the value and the font that label and value
    // share. The three amounts due use Fnt2, and the other rows use Fnt1.
    const struct {
        double y;
        const char *etichetta;
        const char *valore;
        QByteArray font;
    } righe[] = {
        {16.5, "Imposta totale sull'immobile:", "842,59", "Fnt1"},
        {15.8, "Imposta totale del contribuente:", "842,59", "Fnt1"},
        {15.1, "Detrazione totale spettante:", "103,29", "Fnt1"},
        {14.4, "Versamento ICI dovuto:", "1.739,30", "Fnt2"},
        {13.0, "Rata in acconto (Giugno):", "370,00", "Fnt2"},
        {12.3, "Detrazione in acconto:", "51,65", "Fnt1"},
        {11.6, "Rata a saldo (Dicembre):", "369,00", "Fnt2"},
        {10.9, "Detrazione a saldo:", "51,64", "Fnt1"},
    };
    for (const auto &r : righe) {
        expectTesto(p.uno(QString::fromUtf8(r.etichetta)), 1.5, r.y - s, r.font, 10);
        // All matches are taken because "842,59" is printed twice, as the property's tax and as
        // the taxpayer's total, so each value is picked out by its y.
        const QList<Testo> valori = p.tutti(QString::fromUtf8(r.valore));
        ASSERT_FALSE(valori.isEmpty()) << r.valore;
        bool trovato = false;
        for (const Testo &v : valori) {
            // Only a text within 0.001 cm of the row's shifted y is checked as right-aligned at
            // 10.0.
            if (std::abs(v.y - (r.y - s)) < 0.001) {
                expectDestra(v, 10.0, r.y - s, r.font, 10);
                trovato = true;
            }
        }
        EXPECT_TRUE(trovato) << r.valore;
    }
    // The results heading moves down with the block, so it sits at 17.8 - s.
    expectTesto(p.uno(QStringLiteral("Fiscoro")), 1.5, 17.8 - s, "Fnt2", 14);
}

} // namespace

TEST_F(CalcoloReport, TwelveMonthsHasNoHalfYearLines)
{
    // Twelve months is the default of calcolo, so neither half-year line is printed.
    const Pagina p = pagina(calcolo());

    expectTesto(p.uno(QStringLiteral("Fiscoro anno 2026")), 1.5, 27.0, "Fnt2", 14);
    // This is the weekday and date that the report prints at the top right.
    expectTesto(p.uno(QString::fromUtf8("lunedì 5 gennaio 2026")), 15.0, 27.0, "Fnt3", 10);
    expectRiga(p, QStringLiteral("Contribuente:"), QStringLiteral("ROSSI MARIO"), 26.0);
    expectRiga(p, QStringLiteral("Indirizzo immobile:"), QStringLiteral("VIA ROMA 1"), 25.4);
    expectRiga(p, QStringLiteral("Comune di ubicazione:"), QStringLiteral("PAVIA"), 24.8);
    expectRiga(p, QStringLiteral("Rendita catastale:"), QStringLiteral("1.234,56"), 23.6);
    // The rate is printed with " x 1000" after it.
    expectRiga(p, QStringLiteral("Aliquota ICI:"), QStringLiteral("6,5 x 1000"), 23.0);
    expectRiga(p, QStringLiteral("Abitazione principale:"), QStringLiteral("Si"), 22.4);
    expectRiga(p, QStringLiteral("Fattore di moltiplicazione per tipologia:"), QStringLiteral("x 100"), 21.8);
    expectRiga(p, QStringLiteral("Rivalutazione reddito catastale:"), QStringLiteral("5%"), 21.2);
    expectRiga(p, QStringLiteral("Detrazione prima casa:"), QStringLiteral("200,00"), 20.6);
    expectRiga(p, QStringLiteral("Totale mesi di possesso:"), QStringLiteral("12"), 20.0);
    expectRiga(p, QStringLiteral("Quota di possesso:"), QStringLiteral("100%"), 19.4);
    EXPECT_FALSE(p.ha(QStringLiteral("Possesso nel I semestre:")));
    EXPECT_FALSE(p.ha(QStringLiteral("Possesso nel II semestre:")));
    // With no extra lines, the results keep their base y.
    expectRisultati(p, 0);
    // These are the page's horizontal rules. The second, third and fourth lie in the blocks that
    // move when lines are added.
    EXPECT_EQ(regole(p), (QList<double>{26.5, 18.9, 17.5, 9.1}));

    // The rights line is the last thing on the page, and nothing refers to a page count.
    expectTesto(p.testi.last(), 1.5, 1.0, "Fnt1", 8);
    EXPECT_EQ(p.testi.last().testo, QString::fromUtf8("Fiscoro © 2026"));
    EXPECT_FALSE(p.righe.contains("/Footers Do"));
    for (const Testo &t : p.testi)
        EXPECT_FALSE(t.testo.startsWith(QStringLiteral("pag. ")));
}

TEST_F(CalcoloReport, SevenMonthsAddsHalfYearsAndLowersTheResults)
{
    // Seven months adds the two half-year lines, taken from mesiPrimoSemestre "6" and
    // mesiSecondoSemestre "1".
    const Pagina p = pagina(calcolo(QStringLiteral("7")));

    expectRiga(p, QStringLiteral("Totale mesi di possesso:"), QStringLiteral("7"), 20.0);
    expectRiga(p, QStringLiteral("Possesso nel I semestre:"), QStringLiteral("6"), 19.4);
    expectRiga(p, QStringLiteral("Possesso nel II semestre:"), QStringLiteral("1"), 18.8);
    // Each added line is 0.6 cm, so the quota moves from 19.4 to 19.4 - 2 × 0.6 = 18.2.
    expectRiga(p, QStringLiteral("Quota di possesso:"), QStringLiteral("100%"), 18.2);
    // The same 1.2 cm lowers every result row, for example 16.5 to 15.3.
    expectRisultati(p, 1.2);
    // The top rule at 26.5 stays, and the other three drop by 1.2: 18.9 to 17.7, 17.5 to 16.3 and
    // 9.1 to 7.9.
    EXPECT_EQ(regole(p), (QList<double>{26.5, 17.7, 16.3, 7.9}));
}

TEST_F(CalcoloReport, FactorAndRevaluationFollowTheTypeAndYear)
{
    // Each case gives a type and a year, with the factor and revaluation line the report should
    // show. Type 3 alone switches to the dominicale line with its 25%. Type 5 goes from x 100 in
    // 2006 to x 140 in 2007, and type -1 gives x 0.
    const struct {
        int tipo;
        const char *anno;
        const char *fattore;
        const char *rivalutazione;
        const char *valore;
    } casi[] = {
        {0, "2026", "x 100", "Rivalutazione reddito catastale:", "5%"},
        {1, "2026", "x 50", "Rivalutazione reddito catastale:", "5%"},
        {2, "2026", "x 34", "Rivalutazione reddito catastale:", "5%"},
        {3, "2026", "x 75", "Rivalutazione reddito domenicale:", "25%"},
        {4, "2026", "x 1", "Rivalutazione reddito catastale:", "5%"},
        {5, "2006", "x 100", "Rivalutazione reddito catastale:", "5%"},
        {5, "2007", "x 140", "Rivalutazione reddito catastale:", "5%"},
        {-1, "2026", "x 0", "Rivalutazione reddito catastale:", "5%"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(testing::Message() << "type " << c.tipo << " year " << c.anno);
        SchedaCalcolo d = calcolo();
        d.dati.tipo = c.tipo;
        d.dati.annoImposta = QString::fromLatin1(c.anno);
        // With the main home unticked, the report prints "No" on that line.
        d.dati.abitazionePrincipale = false;
        const Pagina p = pagina(d);
        expectRiga(p, QStringLiteral("Fattore di moltiplicazione per tipologia:"),
                   QString::fromLatin1(c.fattore), 21.8);
        expectRiga(p, QString::fromLatin1(c.rivalutazione), QString::fromLatin1(c.valore), 21.2);
        EXPECT_TRUE(p.ha(QStringLiteral("No")));
    }
}

// The checks before printing, through the scripted desktop.
class ControllaCalcoloTest : public ProgramTest
{
};

TEST_F(ControllaCalcoloTest, ChecksInOrderWithTheirMessages)
{
    // Today is fixed in 2026, so the calculation's year 2026 is the current one and raises no
    // question.
    const QDate oggi(2026, 12, 13);
    const QString domanda = QStringLiteral("L'anno indicato non è quello corrente, proseguo?");
    const QString calcola = QStringLiteral("Devi prima eseguire il calcolo per il contribuente.");

    // A complete calculation in the current year passes with no message box queued.
    EXPECT_EQ(shell::ControllaCalcolo(calcolo(), oggi), CampoCalcolo::Nessuno);

    SchedaCalcolo d = calcolo();
    d.dati.annoImposta = QStringLiteral("2025");
    // The scripted desktop answers No to the year question, and the check stops on the year.
    desktop->expectMsgBox(domanda, platform::vbNo);
    EXPECT_EQ(shell::ControllaCalcolo(d, oggi), CampoCalcolo::Anno);
    EXPECT_EQ(desktop->shownBoxes.back().buttons, platform::vbYesNo + platform::vbQuestion);
    EXPECT_EQ(desktop->shownBoxes.back().title, QStringLiteral("Fiscoro"));

    // Yes goes on to the other checks; an empty year asks too.
    d.dati.annoImposta.clear();
    // With the year answered Yes, the missing tax total leads to the message asking for the
    // calculation first.
    d.impostaTotale.clear();
    desktop->expectMsgBox(domanda, platform::vbYes);
    desktop->expectMsgBox(calcola);
    EXPECT_EQ(shell::ControllaCalcolo(d, oggi), CampoCalcolo::Calcola);
    EXPECT_EQ(desktop->shownBoxes.back().buttons, platform::vbOKOnly + platform::vbInformation);

    // Results of inputs changed since: refused before the year is asked about and the names are
    // looked at.
    SchedaCalcolo cambiata = calcolo();
    // Only the recalculation message is queued, though the year 2025 and the empty name would each
    // raise a box of their own. This makes the stale-results check come first.
    cambiata.risultati = core::StatoRisultati::Modificati;
    cambiata.dati.annoImposta = QStringLiteral("2025");
    cambiata.contribuente.clear();
    desktop->expectMsgBox(core::messaggioRicalcolo());
    EXPECT_EQ(shell::ControllaCalcolo(cambiata, oggi), CampoCalcolo::Calcola);
    EXPECT_EQ(desktop->shownBoxes.back().buttons, platform::vbOKOnly + platform::vbInformation);

    const struct {
        // A pointer to a text member, so one loop can empty each required field in turn.
        QString SchedaCalcolo::*campo;
        const char *messaggio;
        CampoCalcolo focus;
    } vuoti[] = {
        {&SchedaCalcolo::contribuente, "Devi immettere il nome del contribuente.",
         CampoCalcolo::Contribuente},
        {&SchedaCalcolo::indirizzo, "Devi immettere l'indirizzo dell'immobile.", CampoCalcolo::Indirizzo},
        {&SchedaCalcolo::comune, "Devi immettere il comune di ubicazione dell'immobile.",
         CampoCalcolo::Comune},
    };
    for (const auto &v : vuoti) {
        SchedaCalcolo manca = calcolo();
        // The field is emptied with the other two still filled, so only its own message and focus
        // field are expected.
        manca.*v.campo = QString();
        desktop->expectMsgBox(QString::fromUtf8(v.messaggio));
        EXPECT_EQ(shell::ControllaCalcolo(manca, oggi), v.focus);
        // A text of blanks is not empty.
        manca.*v.campo = QStringLiteral(" ");
        // No message is queued here: a single space passes the check.
        EXPECT_EQ(shell::ControllaCalcolo(manca, oggi), CampoCalcolo::Nessuno);
    }
}
