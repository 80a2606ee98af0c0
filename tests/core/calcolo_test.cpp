/*
 * Tests the tax calculation. CalcolaIci turns a DatiIci of text boxes into a RisultatoIci of
 * formatted totals and instalments. ControllaImmissione and ControllaIntervalli refuse the first
 * input that cannot be used, and name its box. LeggiIngressi parses the boxes into the numbers the
 * calculation reads. RifiutoRecord checks archived semicolon records, and anno:: holds the rules
 * that change with the year. Every test starts from the casa baseline, edits a few fields through
 * a lambda, and compares the formatted strings exactly, so separators and decimals are part of
 * each expectation.
 */
#include "core/calcolo.h"
#include "core/controlli.h"

#include <gtest/gtest.h>

#include <functional>

using namespace core;

namespace
{

// A house held all year, 100 %, not the main home, revalued by 5 %, rate 7 per thousand.
DatiIci casa(const QString &anno, const QString &rendita)
{
    // Every box is filled with a usable value, so a test only changes what it studies. In 2011
    // with a rendita of 1.000,00 the total is 1.000 x 1,05 = 1.050, and 1.050 x 100 x 7 / 1000 =
    // 735,00. Owners "0" and deduction "0" pass only because abitazionePrincipale stays false.
    DatiIci d;
    d.annoImposta = anno;
    d.reddito = rendita;
    d.aliquotaPerMille = QStringLiteral("7");
    d.rivalutazioneCatastale = QStringLiteral("5");
    d.rivalutazioneDominicale = QStringLiteral("0");
    d.detrazione = QStringLiteral("0");
    d.mesi = QStringLiteral("12");
    d.mesiPrimoSemestre = QStringLiteral("6");
    d.quota = QStringLiteral("100");
    d.proprietari = QStringLiteral("0");
    return d;
}

// Expected strings in RisultatoIci's order. The ...Mostrata fields are the instalments as shown
// after the year's rounding; RataAcconto and RataSaldo are the unrounded shares.
struct Atteso {
    QString impostaTotale, totaleContribuente, detrazioneTotale, versamentoDovuto;
    QString rataAccontoMostrata, detrazioneAcconto, rataSaldoMostrata, detrazioneSaldo;
    QString RataAcconto, RataSaldo;
};

// One parameter row: the name becomes the test suffix, and the input is built lazily by the lambda
// so each run gets a fresh DatiIci.
struct Caso {
    const char *nome;
    std::function<DatiIci()> dati;
    Atteso atteso;
};

// Found by gtest through argument lookup, so a failing row prints its name instead of a byte dump
// of the struct.
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nome;
}

class CalcolaIciEsempi : public testing::TestWithParam<Caso>
{
};

// Every row must also leave eccedenzaDetraibile false; cases with an excess deduction are tested
// separately below.
TEST_P(CalcolaIciEsempi, LabelsAndInstalments)
{
    const RisultatoIci r = CalcolaIci(GetParam().dati());
    const Atteso &a = GetParam().atteso;
    EXPECT_EQ(r.impostaTotale, a.impostaTotale);
    EXPECT_EQ(r.totaleContribuente, a.totaleContribuente);
    EXPECT_EQ(r.detrazioneTotale, a.detrazioneTotale);
    EXPECT_EQ(r.versamentoDovuto, a.versamentoDovuto);
    EXPECT_EQ(r.rataAccontoMostrata, a.rataAccontoMostrata);
    EXPECT_EQ(r.detrazioneAcconto, a.detrazioneAcconto);
    EXPECT_EQ(r.rataSaldoMostrata, a.rataSaldoMostrata);
    EXPECT_EQ(r.detrazioneSaldo, a.detrazioneSaldo);
    EXPECT_EQ(r.RataAcconto, a.RataAcconto);
    EXPECT_EQ(r.RataSaldo, a.RataSaldo);
    EXPECT_FALSE(r.eccedenzaDetraibile);
}

// The euro zero as the calculation writes it. In lire years the zero fields are written "0", as
// the 2000 rows show.
const QString Z = QStringLiteral("0,00");

INSTANTIATE_TEST_SUITE_P(
    Anni, CalcolaIciEsempi,
    testing::Values(
        // From 2007 the instalments are shown in whole euros; December takes what June leaves.
        Caso{"house2011",
             [] { return casa("2011", "1.000,00"); },
             {"735,00", "735,00", Z, "735,00", "368,00", Z, "367,00", Z, "367,50", "367,50"}},
        Caso{"house2005",
             [] { return casa("2005", "1.000,00"); },
             {"735,00", "735,00", Z, "735,00", "367,50", Z, "367,50", Z, "367,50", "367,50"}},
        // Lire: 45/55 split, instalments shown rounded to thousands.
        Caso{"house2000",
             [] { return casa("2000", "1.000.000"); },
             {"735.000", "735.000", "0", "735.000", "331.000", "0", "404.000", "0", "330.750", "404.250"}},
        // Equal half-years: December repeats June.
        Caso{"tenMonths2011",
             [] {
                 // Ten months of 2011: 735 x 10 / 12 = 612,50. Each half is 306,25, June shows
                 // 306, and December shows 307, rounded from the 306,50 that is left.
                 DatiIci d = casa("2011", "1.000,00");
                 d.mesi = "10";
                 d.mesiPrimoSemestre = "5";
                 return d;
             },
             {"735,00", "612,50", Z, "612,50", "306,00", Z, "307,00", Z, "306,25", "306,25"}},
        // Before 2001 June is 90 % of a half, so December must carry the remaining 55 %.
        Caso{"tenMonths2000",
             [] {
                 // In lire June is 735.000 x 5 / 12 x 90 % = 275.625, shown as 276.000, and
                 // December is 612.500 - 275.625 = 336.875, shown as 337.000.
                 DatiIci d = casa("2000", "1.000.000");
                 d.mesi = "10";
                 d.mesiPrimoSemestre = "5";
                 return d;
             },
             {"735.000", "612.500", "0", "612.500", "276.000", "0", "337.000", "0", "275.625", "336.875"}},
        Caso{"eightMonthsSixInJune2011",
             [] {
                 DatiIci d = casa("2011", "1.000,00");
                 d.mesi = "8";
                 d.mesiPrimoSemestre = "6";
                 return d;
             },
             {"735,00", "490,00", Z, "490,00", "368,00", Z, "122,00", Z, "367,50", "122,50"}},
        // Main home in lire, part of the year: the deduction is split 90 % of the months too.
        Caso{"mainHomeEightMonths2000",
             [] {
                 // Deduction 200.000 x 8 / 12 = 133.333, so 490.000 - 133.333 = 356.667 is due.
                 // June is 735.000 x 6 / 12 x 90 % - 90.000 = 240.750, and December is 356.667 -
                 // 240.750 = 115.917.
                 DatiIci d = casa("2000", "1.000.000");
                 d.mesi = "8";
                 d.mesiPrimoSemestre = "6";
                 d.abitazionePrincipale = true;
                 d.detrazione = "200.000";
                 d.proprietari = "1";
                 return d;
             },
             {"735.000", "490.000", "133.333", "356.667", "241.000", "90.000", "116.000", "43.333", "240.750",
              "115.917"}},
        // Single payment: June takes the whole net, rounded to euros from 2007; the -0,50 left
        // for December truncates to nothing.
        Caso{"singlePayment2008",
             [] {
                 // 1.005 x 100 x 1 / 1000 = 100,50, with revaluation set to zero so the figure
                 // stays exact. June shows 101,00 once rounded to whole euros.
                 DatiIci d = casa("2008", "1.005,00");
                 d.rivalutazioneCatastale = "0";
                 d.aliquotaPerMille = "1";
                 d.soluzioneUnica = true;
                 return d;
             },
             {"100,50", "100,50", Z, "100,50", "101,00", Z, Z, "0", "100,50", Z}},
        // Before 2007 the single payment is shown unrounded, even in lire.
        Caso{"singlePayment2000",
             [] {
                 DatiIci d = casa("2000", "1.000.000");
                 d.soluzioneUnica = true;
                 return d;
             },
             {"735.000", "735.000", "0", "735.000", "735.000", "0", "0", "0", "735.000", "0"}}),
    [](const testing::TestParamInfo<Caso> &caso) { return std::string(caso.param.nome); });

TEST(CalcolaIci, CategoryBMultiplierChangesIn2007)
{
    // The same revalued 1.050 at multiplier 100 gives 735,00 in 2006. In 2007 it gives 1.029,00,
    // which is 1.050 x 140 x 7 / 1000.
    DatiIci d = casa("2006", "1.000,00");
    d.tipo = CategoriaB;
    EXPECT_EQ(CalcolaIci(d).impostaTotale, "735,00");
    d.annoImposta = "2007";
    EXPECT_EQ(CalcolaIci(d).impostaTotale, "1.029,00");
}

TEST(CalcolaIci, FarmlandIsRevaluedByTheDominicalPercentage)
{
    // Farmland ignores the 5 % cadastral revaluation of the baseline and uses the 25 % dominical
    // one instead, as the Rendita of 1250 shows.
    DatiIci d = casa("2011", "1.000,00");
    d.tipo = TerreniAgricoli;
    d.rivalutazioneDominicale = "25";
    const RisultatoIci r = CalcolaIci(d);
    EXPECT_DOUBLE_EQ(r.Rendita, 1250);
    EXPECT_EQ(r.impostaTotale, "656,25"); // 75 x 1250 x 7 / 1000
}

TEST(CalcolaIci, DeductionAboveTheTaxIsReportedAsExcess)
{
    // Tax is 800 x 100 x 1 / 1000 = 80,00. The deduction is 200,00 shared by 2 owners, so 100,00
    // is due. Only 80,00 can be used, and the remaining 20,00 is reported as excess.
    DatiIci d = casa("2011", "800,00");
    d.rivalutazioneCatastale = "0";
    d.aliquotaPerMille = "1";
    d.abitazionePrincipale = true;
    d.detrazione = "200,00";
    d.proprietari = "2";
    const RisultatoIci r = CalcolaIci(d);
    EXPECT_EQ(r.impostaTotale, "80,00");
    EXPECT_EQ(r.detrazioneTotale, "80,00");
    // With nothing to pay, the totals are written as a bare "0" and not "0,00", while RataAcconto
    // and RataSaldo keep the Z form.
    EXPECT_EQ(r.versamentoDovuto, "0");
    EXPECT_EQ(r.rataAccontoMostrata, "0");
    EXPECT_EQ(r.rataSaldoMostrata, "0");
    EXPECT_EQ(r.detrazioneAcconto, "50,00");
    EXPECT_EQ(r.detrazioneSaldo, "50,00");
    EXPECT_TRUE(r.eccedenzaDetraibile);
    EXPECT_EQ(r.eccedenzaScritta, "20,00");
    EXPECT_EQ(r.RataAcconto, Z);
    EXPECT_EQ(r.RataSaldo, Z);
    EXPECT_TRUE(messaggioEccedenza(r.eccedenzaScritta)
                    .startsWith("Eccedenza d'imposta detraibile = 20,00 euro\r\n\r\nAi sensi"));

    // In lire, part of the year: the deduction of the instalments follows the months held.
    d.annoImposta = "2000";
    d.reddito = "800.000";
    d.detrazione = "200.000";
    d.proprietari = "1";
    d.mesi = "6";
    d.mesiPrimoSemestre = "4";
    const RisultatoIci lire = CalcolaIci(d);
    EXPECT_EQ(lire.eccedenzaScritta, "60.000");  // 100.000 due against 40.000 of tax
    EXPECT_EQ(lire.detrazioneAcconto, "60.000"); // 100.000 x 90 % x 4 / 6
    EXPECT_EQ(lire.detrazioneSaldo, "40.000");
    EXPECT_EQ(lire.RataAcconto, "0");
}

// A missing or zero value is asked for; a text that is no number, or a negative one, is quoted as the
// box shows it, with the box named: it is there, and wrong. Farmland farmed directly is checked alike.
TEST(ControllaImmissione, RefusesTheFirstInputThatCannotBeCalculated)
{
    // Each case edits the baseline once and names the message and the box that the first refusal
    // must carry.
    struct Rifiuto {
        std::function<void(DatiIci &)> modifica;
        QString messaggio;
        CampoCalcolo campo;
    };
    // Both lambdas build the expected text with the same message functions the check uses, so the
    // cases compare full wording without repeating it.
    const auto manca = [](const char *valore) { return messaggioCampo(QString::fromUtf8(valore)); };
    const auto nonValido = [](const char *testo, const char *campo, const char *esempio) {
        return messaggioNumeroNonValido(QString::fromUtf8(testo), QString::fromUtf8(campo),
                                        QString::fromUtf8(esempio));
    };
    const QString proprietari =
        manca("casella relativa al numero di proprietari che risiedono nella prima casa");
    const auto casaPrincipale = [](DatiIci &d) {
        d.abitazionePrincipale = true;
        d.detrazione = "200,00";
        d.proprietari = "1";
    };
    const auto terreni = [](DatiIci &d) {
        d.tipo = TerreniAgricoli;
        d.conduzioneDiretta = true;
        d.rivalutazioneDominicale = "25";
    };
    const Rifiuto casi[] = {
        {[](DatiIci &d) { d.annoImposta = ""; }, manca("anno di imposta"), CampoCalcolo::Anno},
        {[](DatiIci &d) { d.reddito = "0,00"; }, manca("rendita catastale"), CampoCalcolo::Rendita},
        {[](DatiIci &d) { d.reddito = " "; }, manca("rendita catastale"), CampoCalcolo::Rendita},
        {[](DatiIci &d) {
             // The rendita "00" reads as zero and is refused before the empty rate, which shows
             // the rendita is checked ahead of the aliquota.
             d.reddito = "00";
             d.aliquotaPerMille = "";
         },
         manca("rendita catastale"), CampoCalcolo::Rendita},
        {[](DatiIci &d) { d.reddito = "-1.000,00"; },
         nonValido("-1.000,00", "la rendita catastale", "1.234,56"), CampoCalcolo::Rendita},
        {[](DatiIci &d) {
             // The example quoted in the message follows the year: "1.000.000" in 2001 against
             // "1.234,56" in 2011, since 2001 is still a lire year.
             d.annoImposta = "2001";
             d.reddito = "1,2,3";
         },
         nonValido("1,2,3", "la rendita catastale", "1.000.000"), CampoCalcolo::Rendita},
        {[](DatiIci &d) { d.aliquotaPerMille = "00"; }, manca("aliquota ICI"), CampoCalcolo::Aliquota},
        {[](DatiIci &d) { d.aliquotaPerMille = "6,5,1"; }, nonValido("6,5,1", "l'aliquota ICI", "6,5"),
         CampoCalcolo::Aliquota},
        {[&](DatiIci &d) {
             casaPrincipale(d);
             d.detrazione = "0";
         },
         manca("detrazione abitazione principale"), CampoCalcolo::Detrazione},
        {[&](DatiIci &d) {
             casaPrincipale(d);
             d.proprietari = "";
         },
         proprietari, CampoCalcolo::Proprietari},
        {[&](DatiIci &d) {
             casaPrincipale(d);
             d.proprietari = "00";
         },
         proprietari, CampoCalcolo::Proprietari},
        {[](DatiIci &d) { d.rivalutazioneCatastale = "5,,"; },
         nonValido("5,,", "la rivalutazione del reddito catastale", "5"), CampoCalcolo::Rivalutazione},
        {[](DatiIci &d) { d.quota = ""; }, manca("quota di possesso"), CampoCalcolo::Quota},
        {[](DatiIci &d) { d.quota = "1,234,56"; }, nonValido("1,234,56", "la quota % di possesso", "50"),
         CampoCalcolo::Quota},
        {[](DatiIci &d) { d.quota = "-3"; }, nonValido("-3", "la quota % di possesso", "50"),
         CampoCalcolo::Quota},
        {[&](DatiIci &d) {
             terreni(d);
             d.reddito = "";
         },
         manca("rendita catastale"), CampoCalcolo::Rendita},
        {[&](DatiIci &d) {
             terreni(d);
             d.rivalutazioneDominicale = "-3";
         },
         nonValido("-3", "la rivalutazione del reddito dominicale", "25"), CampoCalcolo::Rivalutazione},
    };
    // A fresh baseline for each case keeps one case's edits from leaking into the next.
    for (const Rifiuto &c : casi) {
        DatiIci d = casa("2011", "1.000,00");
        c.modifica(d);
        const std::optional<CampoRifiutato> r = ControllaImmissione(d);
        // ASSERT stops this case before the dereferences below can run on an empty optional, and
        // it prints the expected message.
        ASSERT_TRUE(r.has_value()) << c.messaggio.toStdString();
        EXPECT_EQ(r->messaggio, c.messaggio);
        EXPECT_EQ(r->campo, c.campo);
    }

    DatiIci valida = casa("2011", "1.000,00");
    // Only the deduction and owner boxes of the baseline hold "0", and they are not read unless
    // abitazionePrincipale is set.
    EXPECT_FALSE(ControllaImmissione(valida)); // no main home: deduction and owners are not read
    valida.tipo = TerreniAgricoli;
    valida.rivalutazioneCatastale = "x";
    // "x" in the cadastral box would be refused for a house, but farmland never reads that box.
    EXPECT_FALSE(ControllaImmissione(valida)); // farmland reads the dominical percentage only
    EXPECT_EQ(messaggioCampo("aliquota ICI"), "Devi immettere il valore della aliquota ICI!");
    EXPECT_EQ(messaggioNumeroNonValido("6,5,1", "l'aliquota ICI", "6,5"),
              QString::fromUtf8("\"6,5,1\" non è un numero valido per l'aliquota ICI.\r\n\r\n"
                                "Scrivere il numero in cifre, senza segno e con la virgola prima dei\r\n"
                                "decimali: per esempio 6,5."));
}

// Every value the calculation reads is held to its range whatever brought it: a value out of range is
// quoted and its box named, at its limits it passes. The totals check archived records by it, and a
// record refused names itself.
TEST(ControllaIntervalli, RefusesEachValueOutsideItsRange)
{
    const auto casaPrincipale = [](DatiIci &d) {
        d.abitazionePrincipale = true;
        d.detrazione = "200,00";
        d.proprietari = "1";
    };
    // Each row holds a case name for SCOPED_TRACE, an edit, and either the box expected to be
    // refused or nullopt when the values sit within range.
    const struct {
        const char *caso;
        std::function<void(DatiIci &)> modifica;
        std::optional<CampoCalcolo> campo; // none: in range
        // When set, the refused text must open with this value in double quotes. It is left null
        // where the box is empty or the refusal is about the pairing of the house and the land.
        const char *citato = nullptr;
    } casi[] = {
        {"anno di cinque cifre", [](DatiIci &d) { d.annoImposta = "20111"; }, CampoCalcolo::Anno, "20111"},
        {"anno non in cifre", [](DatiIci &d) { d.annoImposta = "2O11"; }, CampoCalcolo::Anno, "2O11"},
        {"rendita più lunga della casella", [](DatiIci &d) { d.reddito = "1.000.000.000.000,00"; },
         CampoCalcolo::Rendita, "1.000.000.000.000,00"},
        {"rendita in lire con i decimali",
         [](DatiIci &d) {
             // Before 2002 amounts are in lire, so decimals other than ,00 are out of range, while
             // "1.000.000,00" in the next row passes.
             d.annoImposta = "1999";
             d.reddito = "1.000.000,50";
         },
         CampoCalcolo::Rendita, "1.000.000,50"},
        {"rendita in lire intera",
         [](DatiIci &d) {
             d.annoImposta = "1999";
             d.reddito = "1.000.000,00";
         },
         std::nullopt},
        {"detrazione più lunga della casella",
         [&](DatiIci &d) {
             casaPrincipale(d);
             d.detrazione = "10.000.000,00";
         },
         CampoCalcolo::Detrazione, "10.000.000,00"},
        {"proprietari di tre cifre",
         [&](DatiIci &d) {
             casaPrincipale(d);
             d.proprietari = "123";
         },
         CampoCalcolo::Proprietari, "123"},
        {"99 proprietari",
         [&](DatiIci &d) {
             casaPrincipale(d);
             d.proprietari = "99";
         },
         std::nullopt},
        {"13 mesi", [](DatiIci &d) { d.mesi = "13"; }, CampoCalcolo::Mesi, "13"},
        {"0 mesi", [](DatiIci &d) { d.mesi = "0"; }, CampoCalcolo::Mesi, "0"},
        {"mesi vuoti", [](DatiIci &d) { d.mesi = ""; }, CampoCalcolo::Mesi},
        {"mesi non interi", [](DatiIci &d) { d.mesi = "8,5"; }, CampoCalcolo::Mesi, "8,5"},
        {"1 mese in gennaio",
         [](DatiIci &d) {
             // One month in January is the smallest valid pair: both counts are 1.
             d.mesi = "1";
             d.mesiPrimoSemestre = "1";
         },
         std::nullopt},
        {"7 mesi nel primo semestre",
         [](DatiIci &d) {
             // A half-year has six months, so 7 in the first semester is refused even though 8
             // total could hold it.
             d.mesi = "8";
             d.mesiPrimoSemestre = "7";
         },
         CampoCalcolo::PrimoSemestre, "7"},
        {"7 mesi nel secondo semestre",
         [](DatiIci &d) {
             // 11 months with 4 in the first half would leave 7 for the second, so the
             // first-semester box is the one named.
             d.mesi = "11";
             d.mesiPrimoSemestre = "4";
         },
         CampoCalcolo::PrimoSemestre, "4"},
        {"semestri che non fanno i mesi",
         [](DatiIci &d) {
             // The first half cannot hold more months than the year total, 4 against 3.
             d.mesi = "3";
             d.mesiPrimoSemestre = "4";
         },
         CampoCalcolo::PrimoSemestre, "4"},
        {"5 e 6 mesi",
         [](DatiIci &d) {
             // 5 + 6 = 11 fits both halves, so it passes.
             d.mesi = "11";
             d.mesiPrimoSemestre = "5";
         },
         std::nullopt},
        {"12 mesi, divisi per regola", [](DatiIci &d) { d.mesiPrimoSemestre = "9"; }, std::nullopt},
        {"quota 150", [](DatiIci &d) { d.quota = "150"; }, CampoCalcolo::Quota, "150"},
        {"quota 100,5", [](DatiIci &d) { d.quota = "100,5"; }, CampoCalcolo::Quota, "100,5"},
        {"quota 0", [](DatiIci &d) { d.quota = "0"; }, std::nullopt},
        {"tipologia 9", [](DatiIci &d) { d.tipo = 9; }, CampoCalcolo::Tipologia, "9"},
        {"terreno come abitazione principale",
         [&](DatiIci &d) {
             casaPrincipale(d);
             d.tipo = TerreniAgricoli;
             d.rivalutazioneDominicale = "25";
         },
         CampoCalcolo::Tipologia},
    };
    // Each out-of-range case is checked three ways: by range, by the input check, and by
    // RifiutoRisultati on a SchedaCalcolo holding the same data.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        DatiIci d = casa("2011", "1.000,00");
        c.modifica(d);
        const std::optional<CampoRifiutato> r = ControllaIntervalli(d);
        // Comparing has_value on both sides catches both a false refusal and a missed one. The
        // refusal's message is printed when present.
        ASSERT_EQ(r.has_value(), c.campo.has_value()) << (r ? r->messaggio.toStdString() : "");
        if (!r)
            continue;
        EXPECT_EQ(r->campo, *c.campo);
        if (c.citato) {
            EXPECT_TRUE(r->messaggio.startsWith(u'"' + QString::fromUtf8(c.citato) + u'"'))
                << r->messaggio.toStdString();
        }
        // The calculation refuses it alike, and the results on show go nowhere.
        const std::optional<CampoRifiutato> calcolo = ControllaImmissione(d);
        ASSERT_TRUE(calcolo.has_value());
        EXPECT_EQ(calcolo->messaggio, r->messaggio);
        SchedaCalcolo scheda;
        scheda.dati = d;
        const std::optional<RisultatiRifiutati> risultati = RifiutoRisultati(scheda);
        ASSERT_TRUE(risultati.has_value());
        EXPECT_EQ(risultati->campo, *c.campo);
    }

    // What is missing is the calculation's to ask for; a record of the archive is held to the range only.
    DatiIci vuota = casa("2011", "");
    casaPrincipale(vuota);
    vuota.detrazione = "0";
    vuota.proprietari = "0";
    EXPECT_FALSE(ControllaIntervalli(vuota));
    EXPECT_TRUE(ControllaImmissione(vuota));

    // A record with 13 total months and 7 in the first half. Its refusal must name the person, the
    // address, the town and the year, and quote the bad month count.
    const QString riga = QStringLiteral("ROSSI MARIO;VIA ROMA 1;ROMA;2011;1.000,00;7;5;0;0;13;7;6;100;0;0;"
                                        "735,00;796,25;0,00;428,75;0,00;367,50;0,00;0");
    const std::optional<QString> rifiuto = RifiutoRecord(riga);
    ASSERT_TRUE(rifiuto.has_value());
    for (const char *nome :
         {"ROSSI MARIO", "VIA ROMA 1", "ROMA", "2011", "\"13\" non è un numero totale mesi"})
        EXPECT_TRUE(rifiuto->contains(QString::fromUtf8(nome))) << nome;
    // Setting the month fields to 12 / 6 / 6 makes the same record acceptable, so the month count
    // alone caused the refusal.
    EXPECT_FALSE(RifiutoRecord(QString(riga).replace(";13;7;6;", ";12;6;6;")));
}

// What the calculation reads decides whether its results still stand: another form of the same value
// reads the same; what it does not read is left out; "Soluzione unica" is read.
TEST(LeggiIngressi, ReadsEachBoxAsTheCalculationDoes)
{
    // The baseline with an unformatted rendita "1000", so other spellings of the same amount can
    // be compared against it.
    const DatiIci calcolati = casa("2011", "1000");
    const auto letture = [&](const std::function<void(DatiIci &)> &modifica) {
        DatiIci d = calcolati;
        modifica(d);
        return LeggiIngressi(d);
    };
    // LettureIci compares by value. Equal readings mean the results still stand, and any
    // difference means they must be recomputed.
    const LettureIci prima = LeggiIngressi(calcolati);
    EXPECT_EQ(prima.reddito, 1000.0);
    EXPECT_EQ(letture([](DatiIci &d) { d.reddito = "1.000,00"; }), prima);
    EXPECT_EQ(letture([](DatiIci &d) { d.aliquotaPerMille = "7,00"; }), prima);
    EXPECT_EQ(letture([](DatiIci &d) { d.rivalutazioneDominicale = "25"; }), prima);
    EXPECT_EQ(letture([](DatiIci &d) { d.detrazione = "200,00"; }), prima) << "not a main home";
    EXPECT_NE(letture([](DatiIci &d) { d.reddito = "1.000,01"; }), prima);
    EXPECT_NE(letture([](DatiIci &d) { d.rivalutazioneCatastale = "0"; }), prima);
    // A text that is no number still changes the reading, so it cannot be mistaken for the
    // baseline's 5.
    EXPECT_NE(letture([](DatiIci &d) { d.rivalutazioneCatastale = "0,0,0"; }), prima) << "no number";
    EXPECT_NE(letture([](DatiIci &d) { d.soluzioneUnica = true; }), prima);
    // Farmland read with and without direct farming must differ, since the two are calculated
    // differently.
    EXPECT_NE(letture([](DatiIci &d) {
                  d.tipo = TerreniAgricoli;
                  d.conduzioneDiretta = true;
              }),
              letture([](DatiIci &d) { d.tipo = TerreniAgricoli; }))
        << "by bands or at the plain rate";
}

// Year helpers: anno::daTesto turns an empty text into 0. 2001 is the last year shown in lire and
// split 45/55, and 2002 is the first year in euro with cents.
TEST(RegoleAnno, ChangeAtTheYearsOfTheLaw)
{
    EXPECT_EQ(anno::daTesto("2011"), 2011);
    EXPECT_EQ(anno::daTesto(""), 0);
    EXPECT_EQ(anno::FormatoImporto(2001), "#,##0");
    EXPECT_EQ(anno::FormatoImporto(2002), "#,##0.00");
    // UnitaImporto gives the step instalments are rounded to, which is 1000 lire up to 2001 and 1
    // from 2002.
    EXPECT_EQ(anno::UnitaImporto(2001), 1000);
    EXPECT_EQ(anno::UnitaImporto(2002), 1);
    EXPECT_TRUE(anno::divisione4555(2000));
    EXPECT_FALSE(anno::divisione4555(2001));
    // In lire years halves round up to the next thousand: 1499,99 gives 1000 and 1500 gives 2000.
    EXPECT_EQ(anno::arrotondaRata(1499.99, 2001), 1000);
    EXPECT_EQ(anno::arrotondaRata(1500, 2001), 2000);
    EXPECT_EQ(anno::arrotondaRata(367.5, 2006), 367.5);
    EXPECT_EQ(anno::arrotondaRata(367.5, 2007), 368);
    // A negative half rounds to zero in 2008, which is how the single payment's leftover -0,50
    // vanishes.
    EXPECT_EQ(anno::scrivi(anno::arrotondaRata(-0.5, 2008), 2008), "0,00");
    EXPECT_EQ(anno::scrivi(1234567.891, 2010), "1.234.567,89");
    EXPECT_EQ(anno::comeMostrato(367.505, 2000), 368);
}

} // namespace
