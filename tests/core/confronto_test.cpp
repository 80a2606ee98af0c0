/*
 * Checks the three steps that compare this year's ICI instalments with last year's archive.
 * VersatoAnnoPrecedente finds what was paid and deducted the previous year for one property.
 * CalcolaImporti splits this year's tax into a June and a December instalment from that.
 * RiportaDati rounds the instalments for display. Archive lines come from riga, where only the
 * taxpayer, the year and the four campi19a22 amounts vary; amounts are Italian text, with a comma
 * before euro cents and points between lire thousands.
 */
#include "core/confronto.h"

#include <gtest/gtest.h>

using namespace core;

namespace
{

const QString Rossi = QStringLiteral("ROSSI MARIO");
const QString Via = QStringLiteral("VIA ROMA 1");
const QString Milano = QStringLiteral("MILANO");

// Builds one semicolon-separated record for Via Roma 1, Milano, ending in a final 0. Of the four
// campi19a22 amounts, the first and third add up to the amount paid and the second and fourth to
// the deduction, as 300,00 + 320,00 = 620,00 and 51,65 + 51,65 = 103,30 show below.
QString riga(const QString &contribuente, const QString &anno, const QString &campi19a22)
{
    return contribuente + QStringLiteral(";VIA ROMA 1;MILANO;") + anno +
           QStringLiteral(";1.000,00;7;5;0;0;12;6;6;100;0;0;735,00;735,00;0,00;") + campi19a22 +
           QStringLiteral(";0");
}

TEST(VersatoAnnoPrecedenteTest, SumsThePreviousYearOfTheSamePropertyOnly)
{
    // For a 2011 lookup only the third line counts. The 2009 line is a year too old and the
    // mixed-case name differs. The second ROSSI MARIO 2010 line adds nothing, since the total
    // stays 620,00. The empty line and the two-field line are passed over without failing.
    const QStringList archivio = {
        riga(Rossi, QStringLiteral("2009"), QStringLiteral("1,00;0,00;1,00;0,00")),
        riga(QStringLiteral("Rossi Mario"), QStringLiteral("2010"), QStringLiteral("2,00;0,00;2,00;0,00")),
        riga(Rossi, QStringLiteral("2010"), QStringLiteral("300,00;51,65;320,00;51,65")),
        riga(Rossi, QStringLiteral("2010"), QStringLiteral("9,00;0,00;9,00;0,00")),
        QString(),
        QStringLiteral("ROSSI MARIO;VIA ROMA 1"),
    };
    VersatoPrecedente p = VersatoAnnoPrecedente(archivio, Rossi, Via, Milano, 2011);
    EXPECT_EQ(p.versato, QStringLiteral("620,00"));
    EXPECT_EQ(p.detrazione, QStringLiteral("103,30"));

    // Names are compared exactly; nothing found, or an empty archive, gives "0".
    p = VersatoAnnoPrecedente(archivio, QStringLiteral("ROSSI  MARIO"), Via, Milano, 2011);
    EXPECT_EQ(p.versato, QStringLiteral("0"));
    EXPECT_EQ(p.detrazione, QStringLiteral("0"));
    EXPECT_EQ(VersatoAnnoPrecedente({}, Rossi, Via, Milano, 2011).versato, QStringLiteral("0"));
    // A 2012 lookup asks for 2011, which no line holds.
    EXPECT_EQ(VersatoAnnoPrecedente(archivio, Rossi, Via, Milano, 2012).versato, QStringLiteral("0"));
}

TEST(VersatoAnnoPrecedenteTest, LireAreShownInTheYearsFormatAndConvertedForTheFirstEuroYear)
{
    // The 2001 lookup reads the 2000 line in lire and keeps it in lire: 330.750 + 404.250 =
    // 735.000. The 2002 lookup reads 2001's 300.000 + 320.000 = 620.000 lire paid and 50.000 +
    // 150.000 = 200.000 lire deducted, and gives them in euro as 320,20 and 103,29.
    const QStringList archivio = {
        riga(Rossi, QStringLiteral("2000"), QStringLiteral("330.750;0;404.250;0")),
        riga(Rossi, QStringLiteral("2001"), QStringLiteral("300.000;50.000;320.000;150.000")),
    };
    EXPECT_EQ(VersatoAnnoPrecedente(archivio, Rossi, Via, Milano, 2001).versato, QStringLiteral("735.000"));
    const VersatoPrecedente euro = VersatoAnnoPrecedente(archivio, Rossi, Via, Milano, 2002);
    EXPECT_EQ(euro.versato, QStringLiteral("320,20"));
    EXPECT_EQ(euro.detrazione, QStringLiteral("103,29"));
}

// One row of the CalcolaImporti table: last year's payment as text, the four expected results, and
// in avviso the expected versatoNonInferiore flag.
struct CasoImporti {
    const char16_t *versato;
    // lblRA, lblDA, lblRS, lblDS
    std::array<const char16_t *, 4> atteso;
    bool avviso;
};

class CalcolaImportiTest : public ::testing::TestWithParam<CasoImporti>
{
};

// This year: instalments 350,00 and 350,00, deductions 51,65 and 51,65; last year 103,30 deducted.
INSTANTIATE_TEST_SUITE_P(
    Versamenti, CalcolaImportiTest,
    ::testing::Values(CasoImporti{u"620,00", {u"310,00", u"51,65", u"390,00", u"51,65"}, false},
                      CasoImporti{u"700,00", {u"350,00", u"51,65", u"350,00", u"51,65"}, true},
                      CasoImporti{u"800,00", {u"400,00", u"51,65", u"300,00", u"51,65"}, true},
                      CasoImporti{u"", {u"0,00", u"51,65", u"700,00", u"51,65"}, false}));

// This year's total is 700,00. The June instalment is half of last year's payment (620,00 gives
// 310,00), and its deduction is half of last year's 103,30. December pays the rest: 700,00 −
// 310,00 = 390,00. The flag is set in the 700,00 and 800,00 rows, where last year's payment is at
// least this year's total. An empty payment leaves all 700,00 to December.
TEST_P(CalcolaImportiTest, JuneHalvesLastYearDecemberPaysTheRest)
{
    const RateRaffronto r = CalcolaImporti(
        QStringLiteral("350,00"), QStringLiteral("51,65"), QStringLiteral("350,00"), QStringLiteral("51,65"),
        QString::fromUtf16(GetParam().versato), QStringLiteral("103,30"), 2011);
    EXPECT_EQ(r.acconto, QString::fromUtf16(GetParam().atteso[0]));
    EXPECT_EQ(r.detrazioneAcconto, QString::fromUtf16(GetParam().atteso[1]));
    EXPECT_EQ(r.saldo, QString::fromUtf16(GetParam().atteso[2]));
    EXPECT_EQ(r.detrazioneSaldo, QString::fromUtf16(GetParam().atteso[3]));
    EXPECT_EQ(r.versatoNonInferiore, GetParam().avviso);
}

// For 2008 the shown instalments are rounded to whole euros: 309,50 becomes 310,00 and 390,49
// becomes 390,00. For 2005 they are shown as given. For 2001 the lire are rounded to the thousand:
// 754.300 becomes 754.000 and 754.700 becomes 755.000. RataAcconto, RataSaldo and both deductions
// keep the unrounded text every time.
TEST(RiportaDatiTest, InstalmentsShownWithTheYearsRoundingArchivedWithout)
{
    struct Caso {
        int anno;
        const char16_t *acconto, *saldo, *mostratoAcconto, *mostratoSaldo;
    };
    const Caso casi[] = {
        {2008, u"309,50", u"390,49", u"310,00", u"390,00"},
        {2005, u"309,50", u"390,49", u"309,50", u"390,49"},
        {2001, u"754.300", u"754.700", u"754.000", u"755.000"},
    };
    for (const Caso &c : casi) {
        RateRaffronto rate;
        rate.acconto = QString::fromUtf16(c.acconto);
        rate.saldo = QString::fromUtf16(c.saldo);
        rate.detrazioneAcconto = QStringLiteral("51,65");
        rate.detrazioneSaldo = QStringLiteral("51,66");
        const RiportoRaffronto r = RiportaDati(rate, c.anno);
        EXPECT_EQ(r.rataAccontoMostrata, QString::fromUtf16(c.mostratoAcconto)) << c.anno;
        EXPECT_EQ(r.rataSaldoMostrata, QString::fromUtf16(c.mostratoSaldo)) << c.anno;
        EXPECT_EQ(r.RataAcconto, rate.acconto) << c.anno;
        EXPECT_EQ(r.RataSaldo, rate.saldo) << c.anno;
        EXPECT_EQ(r.detrazioneAcconto, QStringLiteral("51,65"));
        EXPECT_EQ(r.detrazioneSaldo, QStringLiteral("51,66"));
    }
}

} // namespace
