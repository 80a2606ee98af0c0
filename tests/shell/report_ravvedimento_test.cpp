// The late-payment report: both instalments side by side on one page.

#include "shell/report_ravvedimento.h"
#include "tests/shell/report_support.h"

using namespace reporttest;

namespace
{

class RavvedimentoReport : public ReportTest
{
};

} // namespace

TEST_F(RavvedimentoReport, TwoColumnsOfTheWindowOnOnePage)
{
    core::SchedaRavvedimento d;
    // The first instalment's empty date must still be drawn as exactly one empty text, because the
    // loop looks it up with uno; being empty, its end equals its x, so that x must be 10 cm.
    d.datiAcconto = {"A1", "A2", "", "A4"};
    d.datiSaldo = {"S1", "S2", "S3", "S4"};
    d.acconto = {"A5", "A6", "A7", "A8"};
    d.saldo = {"S5", "S6", "S7", "S8"};
    d.totale = QStringLiteral("1.234,56");
    const QByteArray pdf = scrivi([&](const auto &dest) { return shell::StampaRavvedimentoPdf(d, dest); });
    const QList<Pagina> p = pagineConPiede(pdf);
    ASSERT_EQ(p.size(), 1);

    const Testo titolo = p[0].uno(QStringLiteral("Calcolo Ravvedimento Operoso ICI"));
    // The title is centred on the 21 cm page: the midpoint of its x and its measured end must be
    // 10.5.
    EXPECT_NEAR(titolo.centro(), 10.5, 0.002);
    EXPECT_CM(titolo.y, 27.7);
    EXPECT_EQ(titolo.font, "Fnt2");
    // Three full-width rules, in drawing order: under the title, between the data rows (25 to 22)
    // and the calculation rows (20 to 17), and above the final total at 15.
    EXPECT_EQ(regole(p[0]), (QList<double>{27.0, 21.0, 16.0}));
    expectTesto(p[0].uno(QStringLiteral("Acconto")), 8.5, 26.0, "Fnt2", 12);
    expectTesto(p[0].uno(QStringLiteral("Saldo")), 14.0, 26.0, "Fnt2", 12);

    const struct {
        double y;
        const char *etichetta;
        const char *acconto;
        const char *saldo;
    } righe[] = {
        {25.0, "ICI dovuta:", "A1", "S1"},
        {24.0, "ICI eventualmente versata:", "A2", "S2"},
        {23.0, "Data eventuale versamento:", "", "S3"},
        {22.0, "Data del ravvedimento:", "A4", "S4"},
        {20.0, "Imposta:", "A5", "S5"},
        {19.0, "Sanzioni:", "A6", "S6"},
        {18.0, "Interessi di mora:", "A7", "S7"},
        {17.0, "Totale:", "A8", "S8"},
    };
    // Labels start at 2 cm; amounts are right-aligned, ending at 10 cm and 15 cm, measured with
    // Fnt1 widths.
    for (const auto &r : righe) {
        expectTesto(p[0].uno(QString::fromUtf8(r.etichetta)), 2.0, r.y, "Fnt1", 10);
        expectDestra(p[0].uno(QString::fromUtf8(r.acconto)), 10.0, r.y, "Fnt1", 10);
        expectDestra(p[0].uno(QString::fromUtf8(r.saldo)), 15.0, r.y, "Fnt1", 10);
    }
    expectTesto(p[0].uno(QStringLiteral("Totale da versare:")), 2.0, 15.0, "Fnt1", 10);
    // The grand total uses Fnt2 at 12 points, like the headings.
    expectDestra(p[0].uno(QStringLiteral("1.234,56")), 10.0, 15.0, "Fnt2", 12);
}
