/*
 * Tests CalcolaTotali, which adds up one taxpayer's archived property lines for one municipality
 * and year into June, December and single-payment columns, plus the amount due, the deduction and
 * the tax. It also tests GenereImmobile, which sorts one line into farmland, plot, main home or
 * other building. Each case builds archive lines from Immobile values through righe, and totali
 * fixes the taxpayer and the municipality. Expected values are formatted text: comma decimals for
 * euro years, dot thousands for lire years, and "--" for an empty count or a zero total.
 */
#include "archives/totali.h"

#include <gtest/gtest.h>

#include "platform/vb.h"
#include "tests/archives/immobile.h"

using namespace archives;

namespace
{

// Turns each Immobile into its archive line, keeping the given order, so a test can be written as
// a list of buildings.
QStringList righe(std::initializer_list<Immobile> immobili)
{
    QStringList out;
    for (const Immobile &i : immobili)
        out << i.riga();
    return out;
}

// A line is counted only if it carries exactly this taxpayer and municipality; the year defaults
// to 2010.
TotaliContribuente totali(const QStringList &archivio, const QString &anno = QStringLiteral("2010"))
{
    return CalcolaTotali(archivio, QStringLiteral("ROSSI MARIO"), QStringLiteral("MILANO"), anno);
}

// Two other buildings with the same June and December instalments: from 2007 each instalment and
// the single payment are rounded to the whole euro as one amount, before 2007 not at all.
TEST(Totali, InstalmentsRoundedByTheYearAsOneAmount)
{
    // Worked example for 2010: the June sum 100,40 + 50,30 = 150,70 is shown as 151,00, and the
    // single 301,40 as 301,00, while dovuto keeps 301,40.
    struct Caso {
        const char *anno;
        const char *acconto, *saldo, *unica, *dovuto;
    } casi[] = {
        {"2010", "151,00", "151,00", "301,00", "301,40"},
        {"2005", "150,70", "150,70", "301,40", "301,40"},
    };
    for (const Caso &c : casi) {
        const QStringList archivio = righe({
            {.anno = c.anno, .acconto = "100,40", .saldo = "100,40"},
            {.indirizzo = "VIA PO 2", .anno = c.anno, .acconto = "50,30", .saldo = "50,30"},
        });
        const TotaliContribuente t = totali(archivio, c.anno);
        EXPECT_EQ(t.acconto.rata, c.acconto) << c.anno;
        EXPECT_EQ(t.saldo.rata, c.saldo) << c.anno;
        EXPECT_EQ(t.unica.rata, c.unica) << c.anno;
        EXPECT_EQ(t.dovuto, c.dovuto) << c.anno;
        // Both records land in altri, so that column keeps the plain sum and numero counts 2.
        EXPECT_EQ(t.acconto.altri, "150,70") << "the parts are never rounded";
        EXPECT_EQ(t.unica.altri, "301,40");
        EXPECT_EQ(t.acconto.numero, "2");
        EXPECT_EQ(t.unica.numero, "2");
    }
}

TEST(Totali, LireYearsRoundTheInstalmentToThousands)
{
    // CasaDel2001 has its June amount 1.234.567 in principale, rounded to 1.235.000. The single
    // 2.469.134 becomes 2.469.000, while dovuto and imposta keep the exact figure; 103.290 of
    // deduction per instalment totals 206.580.
    const TotaliContribuente t = totali(righe({CasaDel2001}), "2001");
    EXPECT_EQ(t.acconto.rata, "1.235.000");
    EXPECT_EQ(t.acconto.detrazione, "103.290");
    EXPECT_EQ(t.acconto.principale, "1.234.567");
    EXPECT_EQ(t.acconto.altri, "--");
    EXPECT_EQ(t.unica.rata, "2.469.000");
    EXPECT_EQ(t.dovuto, "2.469.134");
    EXPECT_EQ(t.detrazione, "206.580");
    EXPECT_EQ(t.imposta, "2.469.134");
}

TEST(Totali, FarmlandAndPlotsEnterTheAmountsButNotTheCounts)
{
    // Type 3 goes to agricoli and type 4 to aree; the single column adds each kind's two
    // instalments, 10 + 12 = 22 and 20 + 22 = 42.
    const TotaliContribuente t = totali(righe({
        {.tipo = "3", .acconto = "10,00", .saldo = "12,00"},
        {.indirizzo = "LOTTO 7", .tipo = "4", .acconto = "20,00", .saldo = "22,00"},
    }));
    for (const auto *colonna : {&t.acconto, &t.saldo, &t.unica})
        EXPECT_EQ(colonna->numero, "--");
    EXPECT_EQ(t.acconto.agricoli, "10,00");
    EXPECT_EQ(t.saldo.aree, "22,00");
    EXPECT_EQ(t.unica.agricoli, "22,00");
    EXPECT_EQ(t.unica.aree, "42,00");
    EXPECT_EQ(t.unica.principale, "--");
    EXPECT_EQ(t.imposta, "--") << "a total tax of 0";
    EXPECT_EQ(t.detrazione, "0,00") << "amounts that are 0 show as numbers";
}

// A building counts in a column when its instalment or its deduction there is not zero (a main home
// paying 0,50 in June counts as another building would); the single
// payment counts half of both, a half rounding up, or the June count when December has none.
TEST(Totali, CountsOfBuildings)
{
    const Immobile tutte{.acconto = "1,00", .saldo = "1,00"};
    const Immobile giugno{.acconto = "1,00"};
    const Immobile dicembre{.saldo = "1,00"};
    const Immobile casaMezzoEuro{.tipo = "0", .principale = "1", .acconto = "0,50"};
    // {tutte, tutte, giugno} counts 3 in June and 2 in December, so the single payment counts (3 +
    // 2) / 2 = 2.5, rounded up to 3. {giugno, casaMezzoEuro} has no December count, so it takes
    // June's 2. A December deduction alone counts 1 there, and half of it rounds up to 1.
    struct Caso {
        QStringList archivio;
        const char *acconto, *saldo, *unica;
    } casi[] = {
        {righe({tutte, tutte, giugno}), "3", "2", "3"},
        {righe({tutte, dicembre}), "1", "2", "2"},
        {righe({giugno, tutte, dicembre}), "2", "2", "2"},
        {righe({giugno, casaMezzoEuro}), "2", "--", "2"},
        {righe({{.detrazioneSaldo = "10,00"}}), "--", "1", "1"},
        {righe({{.tipo = "3", .acconto = "1,00"}}), "--", "--", "--"},
    };
    for (const Caso &c : casi) {
        const TotaliContribuente t = totali(c.archivio);
        EXPECT_EQ(t.acconto.numero, c.acconto) << c.archivio.join('\n').toStdString();
        EXPECT_EQ(t.saldo.numero, c.saldo);
        EXPECT_EQ(t.unica.numero, c.unica);
    }
}

TEST(Totali, ACountBeyondItsSixteenBitsIsAnOverflowNeverANegativeCount)
{
    for (const Immobile &fabbricato : {Immobile{.acconto = "1,00"}, Immobile{.detrazioneSaldo = "1,00"}}) {
        // 32767 equal lines fill a signed 16-bit count exactly; the deduction-only record has no
        // June count, so its December column is read instead.
        QStringList archivio(32767, fabbricato.riga());
        const TotaliContribuente pieno = totali(archivio);
        EXPECT_EQ(pieno.acconto.numero == "--" ? pieno.saldo.numero : pieno.acconto.numero, "32767");
        // One more line must raise runtime error 6, "Overflow", rather than produce a negative
        // count.
        archivio << fabbricato.riga();
        try {
            totali(archivio);
            ADD_FAILURE() << "32,768 buildings counted";
        } catch (const platform::RuntimeError &e) {
            EXPECT_EQ(e.Number(), 6);
            EXPECT_EQ(e.Description(), "Overflow");
        }
    }
}

TEST(Totali, SmallAmountNoticeFrom2007)
{
    // A record whose only amount is in June: from 2007, 5,00 or less raises the notice, so 4,80
    // and 5,00 do and 5,01 does not; in 2006, 3,00 does not.
    struct Caso {
        const char *anno, *acconto;
        bool avviso;
    } casi[] = {
        {"2008", "4,80", true}, {"2008", "5,00", true}, {"2008", "5,01", false}, {"2006", "3,00", false}};
    for (const Caso &c : casi)
        EXPECT_EQ(totali(righe({{.anno = c.anno, .acconto = c.acconto}}), c.anno).importoMinimo, c.avviso)
            << c.anno << " " << c.acconto;
    EXPECT_EQ(AvvisoImportoMinimo(),
              "I versamenti NON debbono essere eseguiti\r\nper importi annui pari o inferiori a 5.00 euro.");
}

// Only the records of that taxpayer, municipality and year, matched exactly; a field that is no
// amount (a line edited by hand) counts as zero instead of stopping the totals.
TEST(Totali, OnlyTheChosenRecordsAndUnreadableAmountsCountAsZero)
{
    // Only the first record and the last match; the others differ by the case of the name, a
    // trailing blank in the municipality, or the year. The last adds 3,00 to December, but its
    // June "non so" reads as zero, so June counts 1.
    const QStringList archivio = righe({
        {.acconto = "10,00"},
        {.contribuente = "Rossi Mario", .acconto = "1,00"},
        {.comune = "MILANO ", .acconto = "2,00"},
        {.anno = "2011", .acconto = "4,00"},
        {.indirizzo = "VIA PO 2", .acconto = "non so", .saldo = "3,00"},
    });
    const TotaliContribuente t = totali(archivio);
    EXPECT_EQ(t.acconto.rata, "10,00");
    EXPECT_EQ(t.saldo.rata, "3,00");
    EXPECT_EQ(t.acconto.numero, "1");
}

TEST(Totali, KindsOfProperty)
{
    // Type 4 stays a plot even with the main-home flag; type 0 or an empty type with the flag is a
    // main home. Type 0 without the flag, type 2 with it, and type 5 are other buildings.
    struct Caso {
        const char *tipo, *principale;
        Genere genere;
    } casi[] = {
        {"3", "0", Genere::Terreni},   {"4", "1", Genere::Aree},  {"0", "1", Genere::Principale},
        {"", "1", Genere::Principale}, {"0", "0", Genere::Altri}, {"2", "1", Genere::Altri},
        {"5", "0", Genere::Altri},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(GenereImmobile(Immobile{.tipo = c.tipo, .principale = c.principale}.riga()), c.genere)
            << c.tipo << " " << c.principale;
}

} // namespace
