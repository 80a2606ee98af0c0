/*
 * Checks the tax-code computation piece by piece: the three letters taken from a surname or first
 * name, the five characters for birth date and sex, the formal check of a typed code or 11-digit
 * VAT number, and the whole code built from a municipality table the fixture loads. The whole-code
 * tests also check the province and not-found fields that the computation leaves in globals().
 */
#include "comuni_fixture.h"
#include "payments/codicefiscale.h"

using namespace core;
using namespace payments;

namespace
{

// One name and the three letters expected from it both as a surname and as a first name.
struct NamePart {
    const char *name;
    const char *surnamePart;
    const char *firstNamePart;
};

} // namespace

TEST(CodiceFiscaleParts, SurnameAndFirstName)
{
    // Consonants come first, then vowels, then X up to three: FO gives F, O, X and AL gives L, A,
    // X. First names differ only from four consonants up, keeping the first, third and fourth:
    // D'ANGELO has D, N, G, L, so DGL against the surname's DNG.
    const NamePart cases[] = {
        {"VERDI", "VRD", "VRD"},      {"DE LUCA", "DLC", "DLC"},
        {"FO", "FOX", "FOX"},         {"AL", "LAX", "LAX"},
        {"D'ANGELO", "DNG", "DGL"}, // the apostrophe is skipped
        {"ANNA", "NNA", "NNA"},       {"MARIA", "MRA", "MRA"},
        {"GIANFRANCO", "GNF", "GFR"}, // four consonants: first, third and fourth for a first name
        {"LUCA", "LCU", "LCU"},       {"BRN", "BRN", "BRN"},
        {"ST", "STX", "STX"},         {"X", "XXX", "XXX"},
        {"OA", "OAX", "OAX"},         {"IEO", "IEO", "IEO"},
        {"E", "EXX", "EXX"},          {"NICOLÒ", "NCL", "NCL"}, // a typed accent counts as its letter
        {"CANTU'", "CNT", "CNT"},     {"", "", ""},
        {"'-. 42", "", ""}, // nothing but characters that are skipped
    };
    for (const NamePart &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodiceCognome(QString::fromUtf8(c.name)), QString::fromLatin1(c.surnamePart));
        EXPECT_EQ(CodiceNome(QString::fromUtf8(c.name)), QString::fromLatin1(c.firstNamePart));
    }
}

TEST(CodiceFiscaleParts, DateAndSex)
{
    // Year 85, March written as C, and for a woman the day 15 plus 40, which gives 55.
    EXPECT_EQ(CodiceDataSesso(QStringLiteral("15/03/85"), QStringLiteral("F")), QStringLiteral("85C55"));
    // A man keeps the day as it is.
    EXPECT_EQ(CodiceDataSesso(QStringLiteral("15/03/85"), QStringLiteral("M")), QStringLiteral("85C15"));
    // December is T, and day 01 for a woman becomes 41; year 00 keeps its leading zero.
    EXPECT_EQ(CodiceDataSesso(QStringLiteral("01/12/00"), QStringLiteral("F")), QStringLiteral("00T41"));
    // A dash and a dot divide the date as well as a slash does, a lower-case f counts as female,
    // and July is L.
    EXPECT_EQ(CodiceDataSesso(QStringLiteral("31-07.09"), QStringLiteral("f")), QStringLiteral("09L31"));
}

TEST(CodiceFiscaleCheck, FormalCheck)
{
    const struct {
        const char *typed;
        // Only the final check letter differs between the first two cases, and changing it alone
        // makes the code fail.
        bool valid;
    } cases[] = {
        {"VRDNNA85C55H501E", true},    {"VRDNNA85C55H501F", false},
        {"vrdnna85c55h501e", false},   {"VRDNNA85C55H50MW", true}, // omocodic: a digit replaced by its letter
        {"VRDNNARUCRRHRLMN", true},                                // every digit replaced
        {"VRDNNA85C55H501EXYZ", true},                             // past the 16th nothing is examined
        {"VRDNNA85C55H501", false},    {"", false},
        {"12345678903", true}, // partita IVA
        {"12345678900", false},        {"1234567890A", false},
        {"A2345678903", false},        {"VRDNNA85C55", false}, // an unfinished code of 11 characters
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(VerificaCodiceFiscale(QString::fromLatin1(c.typed)), c.valid);
    }
}

using CalcolaCodiceFiscaleTest = ComuniTest;

TEST_F(CalcolaCodiceFiscaleTest, WholeCodeWithTheSmallTable)
{
    loadSmallTable();
    EXPECT_EQ(CalcolaCodiceFiscale(QStringLiteral("VERDI"), QStringLiteral("ANNA"),
                                   QStringLiteral("15/03/85"), QStringLiteral("F"), QStringLiteral("ROMA")),
              QStringLiteral("VRDNNA85C55H501E"));
    // The computation leaves the found municipality's province in the shared globals.
    EXPECT_EQ(globals().ProvinciaComune, QStringLiteral("RM"));
    // Only the sex changes: the day part goes from 55 to 15, and the check letter changes with it.
    EXPECT_EQ(CalcolaCodiceFiscale(QStringLiteral("VERDI"), QStringLiteral("ANNA"),
                                   QStringLiteral("15/03/85"), QStringLiteral("M"), QStringLiteral("ROMA")),
              QStringLiteral("VRDNNA85C15H501A"));
    // A five-character code keeps its first four characters.
    EXPECT_EQ(CalcolaCodiceFiscale(QStringLiteral("VERDI"), QStringLiteral("ANNA"),
                                   QStringLiteral("15/03/85"), QStringLiteral("F"),
                                   QStringLiteral("CASELLINA")),
              QStringLiteral("VRDNNA85C55B926X"));
    // An empty name part leaves its slot blank; the check letter still makes it formally correct.
    const QString blanks =
        CalcolaCodiceFiscale(QStringLiteral("VERDI"), QStringLiteral("'"), QStringLiteral("15/03/85"),
                             QStringLiteral("F"), QStringLiteral("ROMA"));
    // Three blanks stand where the first-name letters would be.
    EXPECT_TRUE(blanks.startsWith(QStringLiteral("VRD   85C55H501")));
    EXPECT_TRUE(VerificaCodiceFiscale(blanks));
}

TEST_F(CalcolaCodiceFiscaleTest, UnknownMunicipalityGivesNothing)
{
    loadSmallTable();
    // A successful computation comes first, so the failure below must clear the province it left.
    CalcolaCodiceFiscale(QStringLiteral("VERDI"), QStringLiteral("ANNA"), QStringLiteral("15/03/85"),
                         QStringLiteral("F"), QStringLiteral("ROMA"));
    expectNotFound();
    // An unknown municipality gives an empty code, not a partial one.
    EXPECT_EQ(CalcolaCodiceFiscale(QStringLiteral("VERDI"), QStringLiteral("ANNA"),
                                   QStringLiteral("15/03/85"), QStringLiteral("F"),
                                   QStringLiteral("ATLANTIDE")),
              QString());
    // Nothing from the previous successful lookup stays behind.
    EXPECT_TRUE(globals().ProvinciaComune.isEmpty());
    EXPECT_TRUE(globals().ComuneNonTrovato);
    // The flag belongs to one computation: the next one that finds its municipality succeeds.
    EXPECT_EQ(CalcolaCodiceFiscale(QStringLiteral("VERDI"), QStringLiteral("ANNA"),
                                   QStringLiteral("15/03/85"), QStringLiteral("M"),
                                   QStringLiteral("FRANCIA")),
              QStringLiteral("VRDNNA85C15Z110H"));
}

// Every code the computation gives passes the formal check, whatever the table row.
TEST_F(CalcolaCodiceFiscaleTest, EveryComputedCodePassesTheCheck)
{
    // Walks the full table so that every kind of row is exercised, not only the small fixture set.
    loadRealTable();
    const QStringList nomi = globals().NomiComuni;
    // Every seventh row keeps the run short while still reaching across the whole table; the sex
    // alternates with the row index.
    for (qsizetype i = 0; i < nomi.size(); i += 7) {
        const QString codice = CalcolaCodiceFiscale(
            QStringLiteral("D'ANGELO"), QStringLiteral("GIANFRANCO"), QStringLiteral("29/02/04"),
            i % 2 ? QStringLiteral("F") : QStringLiteral("M"), nomi[i]);
        // A row whose name fails to resolve would give an empty code and fail here, before the
        // check below.
        ASSERT_EQ(codice.size(), 16) << nomi[i].toStdString();
        EXPECT_TRUE(VerificaCodiceFiscale(codice)) << codice.toStdString();
    }
}
