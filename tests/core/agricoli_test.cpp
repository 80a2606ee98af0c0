/*
 * Tests the farmland tax. CalcolaScaglioni splits a revalued value into four bands and taxes each
 * band at a share of the rate per thousand. CalcolaTerreni turns the calculation window's boxes
 * into the totals and instalments the window shows. CalcolaDettaglioTerreni formats the band
 * breakdown. The window cases reach the same values as the band tests, so the figures can be
 * traced from one test to the other.
 */
#include "core/agricoli.h"

#include <gtest/gtest.h>

using namespace core;

namespace
{

struct CasoScaglioni {
    // The value to split, and the four shares expected for it in band order.
    double valore;
    std::array<double, 4> quote;
};

class ScaglioniTest : public ::testing::TestWithParam<CasoScaglioni>
{
};

// Each band starts where the previous one ends, one cent apart.
INSTANTIATE_TEST_SUITE_P(Limiti, ScaglioniTest,
                         ::testing::Values(CasoScaglioni{18750, {0, 0, 0, 0}},
                                           CasoScaglioni{25822.84, {0, 0, 0, 0}},
                                           CasoScaglioni{25822.85, {0, 0, 0, 0}},
                                           CasoScaglioni{61974.83, {36151.98, 0, 0, 0}},
                                           CasoScaglioni{61974.84, {36151.98, 0.01, 0, 0}},
                                           CasoScaglioni{93750, {36151.98, 31775.17, 0, 0}},
                                           CasoScaglioni{103291.39, {36151.98, 41316.55, 0.01, 0}},
                                           CasoScaglioni{129114.23, {36151.98, 41316.55, 25822.84, 0.01}},
                                           CasoScaglioni{187500, {36151.98, 41316.55, 25822.84, 58385.78}}));

TEST_P(ScaglioniTest, SharesOfTheBands)
{
    // Nothing is taxed up to 25822,85. The first share is the value minus 25822,85, capped at
    // 36151,98, which 61974,83 fills. The second runs up to 103291,38 and holds at most 41316,55.
    // The third runs up to 129114,22 and holds 25822,84. The fourth takes the rest, so 187500
    // leaves 58385,78 in it.
    const Scaglioni s = CalcolaScaglioni(GetParam().valore, 7);
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(s.quota[k], GetParam().quote[k], 1e-6) << "share " << k + 1;
}

TEST(Scaglioni, EachShareIsTaxedAtItsCoefficientOfTheRate)
{
    // The shares are taxed at 7/1000 times 30%, 50%, 75% and 100%. So 36151,98 × 0,0021 =
    // 75,919158 and 31775,17 × 0,0035 = 111,213095, which add up to the total. At 187500 the third
    // share pays 25822,84 × 0,00525 and the fourth 58385,78 × 0,007.
    const Scaglioni s = CalcolaScaglioni(93750, 7);
    EXPECT_NEAR(s.imposta[0], 75.919158, 1e-6);
    EXPECT_NEAR(s.imposta[1], 111.213095, 1e-6);
    EXPECT_NEAR(s.totale, 187.132253, 1e-6);
    const Scaglioni piena = CalcolaScaglioni(187500, 7);
    EXPECT_NEAR(piena.imposta[2], 135.56991, 1e-5);
    EXPECT_NEAR(piena.imposta[3], 408.70046, 1e-5);
}

struct CasoTerreni {
    const char *nome;
    // The boxes as typed, with unica choosing the single payment.
    const char16_t *reddito, *rivalutazione, *mesi, *primoSemestre, *quota;
    bool unica;
    // Label8, Label10, Label18, Label12, Label14, RataAcconto, RataSaldo
    std::array<const char16_t *, 7> atteso;
};

class TerreniTest : public ::testing::TestWithParam<CasoTerreni>
{
};

// With a 25% revaluation, 1.000,00 reaches the 93750 of the band test, hence 187,13. 2.000,00
// reaches 187500 and 764,80. 200,00 reaches 18750, below the first band. With no revaluation,
// 75000 pays 75,92 + 13025,17 × 0,0035 = 121,51.
INSTANTIATE_TEST_SUITE_P(
    Esempi, TerreniTest,
    ::testing::Values(CasoTerreni{"Income1000",
                                  u"1.000,00",
                                  u"25",
                                  u"12",
                                  u"6",
                                  u"100",
                                  false,
                                  {u"187,13", u"187,13", u"187,13", u"93,57", u"93,57", u"93,57", u"93,57"}},
                      CasoTerreni{
                          "Income2000",
                          u"2.000,00",
                          u"25",
                          u"12",
                          u"6",
                          u"100",
                          false,
                          {u"764,80", u"764,80", u"764,80", u"382,40", u"382,40", u"382,40", u"382,40"}},
                      CasoTerreni{"BelowTheExemption",
                                  u"200,00",
                                  u"25",
                                  u"12",
                                  u"6",
                                  u"100",
                                  false,
                                  {u"0,00", u"0,00", u"0,00", u"0,00", u"0,00", u"0,00", u"0,00"}},
                      CasoTerreni{"EqualHalfYears",
                                  u"1.000,00",
                                  u"25",
                                  u"8",
                                  u"4",
                                  u"100",
                                  false,
                                  {u"187,13", u"124,75", u"124,75", u"62,38", u"62,38", u"62,38", u"62,38"}},
                      CasoTerreni{"UnequalHalfYears",
                                  u"1.000,00",
                                  u"25",
                                  u"8",
                                  u"6",
                                  u"100",
                                  false,
                                  {u"187,13", u"124,75", u"124,75", u"93,57", u"31,19", u"93,57", u"31,19"}},
                      CasoTerreni{"HalfShare",
                                  u"1.000,00",
                                  u"25",
                                  u"12",
                                  u"6",
                                  u"50",
                                  false,
                                  {u"187,13", u"93,57", u"93,57", u"46,78", u"46,78", u"46,78", u"46,78"}},
                      CasoTerreni{"NoRevaluation",
                                  u"1.000,00",
                                  u"0",
                                  u"12",
                                  u"6",
                                  u"100",
                                  false,
                                  {u"121,51", u"121,51", u"121,51", u"60,75", u"60,75", u"60,75", u"60,75"}},
                      CasoTerreni{"SinglePayment",
                                  u"1.000,00",
                                  u"25",
                                  u"12",
                                  u"6",
                                  u"100",
                                  true,
                                  {u"187,13", u"187,13", u"187,13", u"187,13", u"0", u"187,13", u"0,00"}},
                      // Read alone, empty boxes give nothing to pay (the window checks them first).
                      CasoTerreni{"EmptyBoxes",
                                  u"",
                                  u"",
                                  u"",
                                  u"",
                                  u"",
                                  false,
                                  {u"0,00", u"0,00", u"0,00", u"0,00", u"0,00", u"0,00", u"0,00"}}),
    [](const auto &caso) { return std::string(caso.param.nome); });

// Eight months take 8/12 of 187,13, giving 124,75. With four of them in the first half-year the
// instalments split evenly at 62,38. With six, June covers six months, 93,57, and December the
// unrounded rest, 124,755 − 93,566, shown as 31,19. Half ownership halves the tax.
TEST_P(TerreniTest, ResultsOfTheCalculationWindow)
{
    const CasoTerreni &c = GetParam();
    // Fixed for every case: year 2011, rate 7 per thousand, and the farmland type.
    DatiIci d;
    d.annoImposta = QStringLiteral("2011");
    d.reddito = QString::fromUtf16(c.reddito);
    d.aliquotaPerMille = QStringLiteral("7");
    d.rivalutazioneDominicale = QString::fromUtf16(c.rivalutazione);
    d.mesi = QString::fromUtf16(c.mesi);
    d.mesiPrimoSemestre = QString::fromUtf16(c.primoSemestre);
    d.quota = QString::fromUtf16(c.quota);
    d.tipo = TerreniAgricoli;
    d.soluzioneUnica = c.unica;
    const RisultatoIci r = CalcolaTerreni(d);
    const std::array<QString, 7> ottenuto = {
        r.impostaTotale,     r.totaleContribuente, r.versamentoDovuto, r.rataAccontoMostrata,
        r.rataSaldoMostrata, r.RataAcconto,        r.RataSaldo};
    for (size_t i = 0; i < ottenuto.size(); ++i)
        EXPECT_EQ(ottenuto[i], QString::fromUtf16(c.atteso[i])) << "result " << i;
    // Farmland has no deduction.
    EXPECT_EQ(r.detrazioneTotale, QStringLiteral("0,00"));
    EXPECT_EQ(r.detrazioneAcconto, QStringLiteral("0,00"));
    EXPECT_EQ(r.detrazioneSaldo, QStringLiteral("0,00"));
}

TEST(DettaglioTerreniTest, AlwaysRevaluesByAQuarterAndShowsTheRateAsTyped)
{
    // Only income and rate are given: 2.000,00 becomes 187.500,00, as in the window's Income2000
    // case, and its four taxes add to 75,92 + 144,61 + 135,57 + 408,70 = 764,80.
    const DettaglioTerreni t = CalcolaDettaglioTerreni(QStringLiteral("2.000,00"), QStringLiteral("7"));
    EXPECT_EQ(t.reddito, QStringLiteral("2.000,00"));
    EXPECT_EQ(t.rivalutato, QStringLiteral("187.500,00"));
    EXPECT_EQ(t.quote, (std::array<QString, 4>{QStringLiteral("36.151,98"), QStringLiteral("41.316,55"),
                                               QStringLiteral("25.822,84"), QStringLiteral("58.385,78")}));
    EXPECT_EQ(t.imposte, (std::array<QString, 4>{QStringLiteral("75,92"), QStringLiteral("144,61"),
                                                 QStringLiteral("135,57"), QStringLiteral("408,70")}));
    EXPECT_EQ(t.aliquote[3], QStringLiteral("7/1000"));
    EXPECT_EQ(t.totale, QStringLiteral("764,80"));

    // A rate with decimals keeps its comma in each band. 1.000,00 reaches 93.750, so the third
    // share is empty, and 187,132253 × 6,5 / 7 gives 173,77.
    const DettaglioTerreni decimale =
        CalcolaDettaglioTerreni(QStringLiteral("1.000,00"), QStringLiteral("6,5"));
    EXPECT_EQ(decimale.aliquote,
              (std::array<QString, 4>{QStringLiteral("6,5/1000"), QStringLiteral("6,5/1000"),
                                      QStringLiteral("6,5/1000"), QStringLiteral("6,5/1000")}));
    EXPECT_EQ(decimale.quote[2], QStringLiteral("0,00"));
    EXPECT_EQ(decimale.totale, QStringLiteral("173,77"));
}

} // namespace
