/*
 * Exercises the ravvedimento calculation through its public functions: the acconto and saldo due
 * dates picked from a correction date, the full two-column calculation into result labels and an
 * overall total, refusals of bad dates and overpayments, input comparison, and the years offered
 * for a given day. Each parameterised suite runs a table of cases through one TEST_P. Columns are
 * built by colonna from the texts as a user would type them, and every calculation uses the fixed
 * day Oggi. In these tables boxes 2, 3 and 4 are the acconto paid amount, payment date and
 * correction date, and boxes 6, 7 and 8 are the same for the saldo.
 */
#include "core/ravvedimento.h"
#include "platform/dates.h"

#include <gtest/gtest.h>

using namespace core;

namespace
{

// Calls value() on the parse result without checking it, so it only suits texts that parse; every
// date given to it here is a valid dd/MM/yyyy.
QDate data(const char *testo)
{
    return platform::parseDate(QString::fromLatin1(testo)).value();
}

// Arguments follow the field order dovuta, versata, dataVersamento, dataRavvedimento. Amounts stay
// in Italian notation, with a dot for thousands and a comma for decimals, because the calculation
// reads them as text.
ColonnaRavvedimento colonna(const char *dovuta, const char *versata, const char *versamento,
                            const char *ravvedimento)
{
    return {QString::fromUtf8(dovuta), QString::fromUtf8(versata), QString::fromUtf8(versamento),
            QString::fromUtf8(ravvedimento)};
}

// A column as the window leaves it when nothing is due there.
const ColonnaRavvedimento vuota = colonna("0,00", "0,00", "", "14/12/2026");

// One row: a correction date and the acconto and saldo due dates it must select.
struct Scadenza {
    const char *ravvedimento;
    const char *acconto;
    const char *saldo;
};

class Scadenze : public testing::TestWithParam<Scadenza>
{
};

TEST_P(Scadenze, FollowTheCorrectionDate)
{
    const Scadenza &c = GetParam();
    // Streaming the correction date names the failing row, since both dates are derived from it
    // alone.
    EXPECT_EQ(ScadenzaAcconto(data(c.ravvedimento)), data(c.acconto)) << c.ravvedimento;
    EXPECT_EQ(ScadenzaSaldo(data(c.ravvedimento)), data(c.saldo)) << c.ravvedimento;
}

// For 2008 the acconto moves to the year's own 16/06 on 1 July and the saldo to the year's own
// 16/12 on 21 December. Before those days each stays on 2007's date, as the rows with 30/06 and
// 20/12 show. 01/01/2008 still selects 2007's pair.
INSTANTIATE_TEST_SUITE_P(Ravvedimento, Scadenze,
                         testing::Values(
                             // June instalment: the year's own from July on, 16 June from 2007.
                             Scadenza{"16/06/2008", "16/06/2007", "16/12/2007"},
                             Scadenza{"17/06/2008", "16/06/2007", "16/12/2007"},
                             Scadenza{"20/06/2008", "16/06/2007", "16/12/2007"},
                             Scadenza{"30/06/2008", "16/06/2007", "16/12/2007"},
                             Scadenza{"01/07/2008", "16/06/2008", "16/12/2007"},
                             // December instalment: the year's own from 21 December on.
                             Scadenza{"20/12/2008", "16/06/2008", "16/12/2007"},
                             Scadenza{"21/12/2008", "16/06/2008", "16/12/2008"},
                             Scadenza{"31/12/2008", "16/06/2008", "16/12/2008"},
                             // A base year of 2006 keeps the old due dates.
                             Scadenza{"15/03/2007", "30/06/2006", "20/12/2006"},
                             Scadenza{"21/12/2006", "30/06/2006", "20/12/2006"},
                             Scadenza{"01/01/2008", "16/06/2007", "16/12/2007"}));

// One calculation case: two input columns, the four labels expected for each, and the overall
// total text, which is compared separately because it may be rounded.
struct Calcolo {
    const char *nome;
    ColonnaRavvedimento acconto;
    ColonnaRavvedimento saldo;
    RisultatoColonna attesoAcconto;
    RisultatoColonna attesoSaldo;
    const char *totale;
};

// The day of every calculation: the years of the instalments computed do not depend on it.
const QDate Oggi(2026, 12, 16);

// Lets gtest label a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const Calcolo &c, std::ostream *os)
{
    *os << c.nome;
}

class Calcoli : public testing::TestWithParam<Calcolo>
{
};

TEST_P(Calcoli, FillTheResultLabels)
{
    const Calcolo &c = GetParam();
    const EsitoRavvedimento esito = CalcolaRavvedimento(c.acconto, c.saldo, Oggi);
    // An empty messaggio means the inputs were accepted. ASSERT stops here so no labels are
    // compared after a refusal, and casella shows which box was blamed.
    ASSERT_EQ(esito.messaggio, QString()) << esito.casella;
    // Gathers a column's four labels into one list, so a mismatch prints all of them together.
    auto testi = [](const RisultatoColonna &r) {
        return QStringList{r.imposta, r.sanzione, r.interessi, r.totale};
    };
    EXPECT_EQ(testi(esito.acconto), testi(c.attesoAcconto));
    EXPECT_EQ(testi(esito.saldo), testi(c.attesoSaldo));
    // The total is text as shown. It keeps the cents only while no payment date falls after 2006,
    // as the 2005 and 2006 cases show.
    EXPECT_EQ(esito.totale, QString::fromUtf8(c.totale));
}

// Result texts in label order: tax still due, penalty, interest, column total.
RisultatoColonna r(const char *imposta, const char *sanzione, const char *interessi, const char *totale)
{
    return {QString::fromUtf8(imposta), QString::fromUtf8(sanzione), QString::fromUtf8(interessi),
            QString::fromUtf8(totale)};
}

// Worked example, thirty days: 1.000,00 at a 3 % penalty is 30,00, plus 2,47 interest, giving
// 1.032,47, which rounds to 1.032,00. With 400,00 paid the tax still due is 600,00 and the penalty
// 18,00. An exact half goes to the even euro: 154,50 gives 154,00 and 51,50 gives 52,00. A column
// with nothing due expects empty labels ({}), and a correction date before the payment gives
// negative interest.
INSTANTIATE_TEST_SUITE_P(Ravvedimento, Calcoli,
                         testing::Values(
                             // The worked examples.
                             Calcolo{"thirty days: 3 % penalty, whole euro",
                                     colonna("1.000,00", "0,00", "16/06/2008", "16/07/2008"),
                                     vuota,
                                     r("1.000,00", "30,00", "2,47", "1.032,47"),
                                     {},
                                     "1.032,00"},
                             Calcolo{"thirty-one days: 3.75 % penalty",
                                     colonna("1.000,00", "0,00", "16/06/2008", "17/07/2008"),
                                     vuota,
                                     r("1.000,00", "37,50", "2,55", "1.040,05"),
                                     {},
                                     "1.040,00"},
                             Calcolo{"part paid in 2005 runs from the payment, keeps the cents",
                                     colonna("1.000,00", "400,00", "10/07/2005", "09/08/2005"),
                                     vuota,
                                     r("600,00", "18,00", "1,23", "619,23"),
                                     {},
                                     "619,23"},
                             Calcolo{"2007 into 2008 is split",
                                     colonna("200,00", "0,00", "16/06/2007", "20/01/2008"),
                                     vuota,
                                     r("200,00", "7,50", "3,04", "210,54"),
                                     {},
                                     "211,00"},
                             Calcolo{"2010 into 2011 is split",
                                     vuota,
                                     colonna("500,00", "0,00", "16/12/2010", "15/02/2011"),
                                     {},
                                     r("500,00", "18,75", "1,14", "519,89"),
                                     "520,00"},
                             // 16 days at 3.0 and 14 at 1.0.
                             Calcolo{"2009 into 2010 is split",
                                     vuota,
                                     colonna("1.000,00", "0,00", "16/12/2009", "15/01/2010"),
                                     {},
                                     r("1.000,00", "30,00", "1,70", "1.031,70"),
                                     "1.032,00"},
                             // 406 days all at 2.5; a split would give 2008's 3.0 to 375 of them.
                             Calcolo{"2007 into 2009 is not split",
                                     colonna("1.000,00", "100,00", "01/12/2007", "10/01/2009"),
                                     vuota,
                                     r("900,00", "33,75", "25,03", "958,78"),
                                     {},
                                     "959,00"},
                             Calcolo{"same day: no interest",
                                     colonna("1.000,00", "400,00", "10/07/2005", "10/07/2005"),
                                     vuota,
                                     r("600,00", "18,00", "0,00", "618,00"),
                                     {},
                                     "618,00"},
                             Calcolo{"correction before the payment: negative interest",
                                     colonna("1.000,00", "400,00", "10/07/2005", "30/06/2005"),
                                     vuota,
                                     r("600,00", "18,00", "-0,41", "617,59"),
                                     {},
                                     "617,59"},
                             Calcolo{"all paid",
                                     colonna("500,00", "500,00", "10/07/2005", "09/09/2005"),
                                     vuota,
                                     r("0,00", "0,00", "0,00", "0,00"),
                                     {},
                                     "0,00"},
                             Calcolo{"paid less than due, both in thousands",
                                     colonna("1.500,00", "200,00", "10/07/2005", "10/07/2005"),
                                     vuota,
                                     r("1.300,00", "39,00", "0,00", "1.339,00"),
                                     {},
                                     "1.339,00"},
                             // 12.782 days: the longest delay the dates taken allow.
                             Calcolo{"from the tax's first day to the end of next year",
                                     colonna("1.100,00", "100,00", "01/01/1993", "31/12/2027"),
                                     vuota,
                                     r("1.000,00", "37,50", "1.050,58", "2.088,08"),
                                     {},
                                     "2.088,08"},
                             // Whole euro: an exact half goes to the even euro.
                             Calcolo{"51,50 rounds down to the even euro",
                                     colonna("100,00", "50,00", "10/07/2008", "10/07/2008"),
                                     vuota,
                                     r("50,00", "1,50", "0,00", "51,50"),
                                     {},
                                     "52,00"},
                             Calcolo{"154,50 rounds down to the even euro",
                                     colonna("200,00", "50,00", "10/07/2008", "10/07/2008"),
                                     vuota,
                                     r("150,00", "4,50", "0,00", "154,50"),
                                     {},
                                     "154,00"},
                             Calcolo{"payments up to 2006 keep the cents",
                                     colonna("200,00", "50,00", "10/07/2006", "10/07/2006"),
                                     vuota,
                                     r("150,00", "4,50", "0,00", "154,50"),
                                     {},
                                     "154,50"},
                             Calcolo{"one payment after 2006 rounds both columns' sum",
                                     colonna("200,00", "50,00", "10/07/2006", "10/07/2006"),
                                     colonna("100,00", "40,00", "20/12/2008", "20/12/2008"),
                                     r("150,00", "4,50", "0,00", "154,50"),
                                     r("60,00", "1,80", "0,00", "61,80"), "216,00"},
                             Calcolo{"nothing due anywhere: zero total", vuota, vuota, {}, {}, "0,00"}));

// A case expected to be refused, with the box the refusal must point to.
struct Rifiuto {
    const char *nome;
    ColonnaRavvedimento acconto;
    ColonnaRavvedimento saldo;
    int casella;
};

void PrintTo(const Rifiuto &c, std::ostream *os)
{
    *os << c.nome;
}

class DateRifiutate : public testing::TestWithParam<Rifiuto>
{
};

TEST_P(DateRifiutate, StopOnTheFirstBoxWithoutADate)
{
    const Rifiuto &c = GetParam();
    // Unlike the overpayment refusal, a date refusal has informazione false and must leave the
    // total empty.
    const EsitoRavvedimento esito = CalcolaRavvedimento(c.acconto, c.saldo, Oggi);
    EXPECT_EQ(esito.messaggio, QStringLiteral("Il valore immesso non è una data."));
    EXPECT_FALSE(esito.informazione);
    EXPECT_EQ(esito.casella, c.casella);
    EXPECT_EQ(esito.totale, QString());
}

// Dates are checked box by box before any amount. In "dates before amounts" the acconto pays more
// than is due, yet saldo's "1/12/2008" is blamed on box 8 first. A column with anything due, even
// 0,50, needs its payment date. A due column also needs its correction date.
INSTANTIATE_TEST_SUITE_P(
    Ravvedimento, DateRifiutate,
    testing::Values(
        Rifiuto{"bare mask in a payment date", colonna("0,00", "0,00", "  /  /    ", "14/12/2026"), vuota, 3},
        Rifiuto{"no 31 February", colonna("0,00", "0,00", "", "31/02/2008"), vuota, 4},
        Rifiuto{"no 29 February in 2007", vuota, colonna("0,00", "0,00", "29/02/2007", "14/12/2026"), 7},
        Rifiuto{"no month 13", vuota, colonna("0,00", "0,00", "", "12/13/2008"), 8},
        Rifiuto{"typed dates first, in box order", colonna("100,00", "0,00", "", "14/12/2026"),
                colonna("0,00", "0,00", "", "  /  /    "), 8},
        Rifiuto{"below one euro still needs its payment date", colonna("0,50", "0,00", "", "14/12/2026"),
                vuota, 3},
        Rifiuto{"saldo due needs its payment date", vuota, colonna("100,00", "0,00", "", "14/12/2026"), 7},
        Rifiuto{"acconto before saldo", colonna("100,00", "0,00", "", "14/12/2026"),
                colonna("100,00", "0,00", "", "14/12/2026"), 3},
        Rifiuto{"a due column needs its correction date", colonna("100,00", "0,00", "16/06/2008", ""), vuota,
                4},
        Rifiuto{"dates before amounts", colonna("100,00", "200,00", "16/06/2008", "16/07/2008"),
                colonna("0,00", "0,00", "", "1/12/2008"), 8}));

// Two columns are the same inputs when the calculation reads the same values from them: an amount
// however written, an empty amount as 0, a text that is no date as itself.
TEST(Ravvedimento, StessiIngressiCompareWhatTheCalculationReads)
{
    // The reference column. Each case below changes one input and says whether the calculation
    // would read it the same way.
    const ColonnaRavvedimento calcolata = colonna("1.000,00", "0,00", "16/06/2008", "16/07/2008");
    // "1000" and an empty paid box count as equal to "1.000,00" and "0,00", but "1000,001"
    // differs, so a third decimal is not dropped. An impossible date such as 31/02 is compared as
    // its text.
    const struct {
        ColonnaRavvedimento colonna;
        bool stessi;
    } casi[] = {
        {calcolata, true},
        {colonna("1000", "", "16/06/2008", "16/07/2008"), true},
        {colonna("1000,001", "0,00", "16/06/2008", "16/07/2008"), false},
        {colonna("2.000,00", "0,00", "16/06/2008", "16/07/2008"), false},
        {colonna("1.000,00", "0,01", "16/06/2008", "16/07/2008"), false},
        {colonna("1.000,00", "0,00", "", "16/07/2008"), false},
        {colonna("1.000,00", "0,00", "16/06/2008", "17/07/2008"), false},
        {colonna("1.000,00", "0,00", "16/06/2008", "31/02/2008"), false},
    };
    // On failure the four texts of the case are printed, since the table has no names.
    for (const auto &c : casi) {
        EXPECT_EQ(StessiIngressi(c.colonna, calcolata), c.stessi)
            << c.colonna.dovuta.toStdString() << " " << c.colonna.versata.toStdString() << " "
            << c.colonna.dataVersamento.toStdString() << " " << c.colonna.dataRavvedimento.toStdString();
    }
    // The same non-date text on both sides is equal, so a refused column still matches itself.
    const ColonnaRavvedimento nonData = colonna("1.000,00", "0,00", "16/06/2008", "31/02/2008");
    EXPECT_TRUE(StessiIngressi(nonData, nonData));
}

// The overpayment refusal is informational (informazione true) and points to the paid box: 2 for
// the acconto and 6 for the saldo. Even one cent over, as in 100,01 against 100,00, is refused.
TEST(Ravvedimento, PaidMoreThanDueIsRefusedOnThePaidBox)
{
    const QString messaggio =
        QStringLiteral("Ai fini del ravvedimento la cifra versata non può essere superiore a quella dovuta.");
    EsitoRavvedimento esito =
        CalcolaRavvedimento(colonna("200,00", "1.500,00", "10/07/2005", "09/08/2005"), vuota, Oggi);
    EXPECT_EQ(esito.messaggio, messaggio);
    EXPECT_TRUE(esito.informazione);
    EXPECT_EQ(esito.casella, 2);
    EXPECT_EQ(esito.totale, QString());

    esito = CalcolaRavvedimento(vuota, colonna("100,00", "100,01", "10/07/2005", "09/08/2005"), Oggi);
    EXPECT_EQ(esito.messaggio, messaggio);
    EXPECT_EQ(esito.casella, 6);

    // Nothing due but something paid is refused as well.
    esito = CalcolaRavvedimento(colonna("0,00", "10,00", "10/07/2005", "09/08/2005"), vuota, Oggi);
    EXPECT_EQ(esito.casella, 2);
}

// A date of a year before the tax began, or beyond the end of next year, cannot be meant: a year
// mistyped as 7201 or 0721. It is refused on its box, quoted as the box holds it, in box order and
// before the amounts, also in a column with nothing due; every year between is computed.
TEST(Ravvedimento, DatesOfYearsThatCannotBeMeantAreRefused)
{
    // Builds the expected refusal message, which quotes the box's label and the date exactly as
    // typed.
    const auto rifiuto = [](const char *nome, const char *data) {
        return QStringLiteral(
                   "La data %1 %2 non è accettabile.\r\n\r\nL'anno deve essere compreso tra il 1993, "
                   "primo anno dell'ICI, e il 2027.")
            .arg(QString::fromUtf8(nome), QString::fromUtf8(data));
    };
    // The accepted bounds are 01/01/1993 and 31/12/2027, and 31/12/1992 and 01/01/2028 are the
    // nearest refused days. Both columns have 100,00 due and 50,00 paid, so only the date under
    // test can cause a refusal.
    const struct {
        int casella; // the box the date is typed into, in a column with 100,00 due and 50,00 paid
        const char *data;
        bool rifiutata;
    } casi[] = {
        {3, "10/10/7201", true},  {3, "01/07/0721", true},  {3, "31/12/1992", true},
        {3, "01/01/2028", true},  {4, "10/10/7201", true},  {4, "10/10/0721", true},
        {4, "15/12/1992", true},  {4, "01/07/0726", true},  {7, "10/10/7201", true},
        {7, "16/12/0726", true},  {8, "10/10/0721", true},  {8, "01/01/2028", true},
        {3, "01/01/1993", false}, {4, "31/12/2027", false}, {7, "01/01/1993", false},
        {8, "31/12/2027", false},
    };
    for (const auto &c : casi) {
        // The columns are rebuilt for each case, so only one date is changed at a time.
        ColonnaRavvedimento colonne[2] = {colonna("100,00", "50,00", "16/06/2026", "16/12/2026"),
                                          colonna("100,00", "50,00", "16/12/2025", "16/12/2026")};
        // casella / 5 picks the column: boxes 3 and 4 give 0 (acconto) and boxes 7 and 8 give 1
        // (saldo). casella % 4 is 3 for boxes 3 and 7 (payment date) and 0 for boxes 4 and 8
        // (correction date).
        ColonnaRavvedimento &colonnaData = colonne[c.casella / 5];
        (c.casella % 4 == 3 ? colonnaData.dataVersamento : colonnaData.dataRavvedimento) =
            QString::fromUtf8(c.data);
        const EsitoRavvedimento esito = CalcolaRavvedimento(colonne[0], colonne[1], Oggi);
        // An accepted year must produce an actual total, not just the absence of a message.
        if (!c.rifiutata) {
            EXPECT_EQ(esito.messaggio, QString()) << c.casella << " " << c.data;
            EXPECT_FALSE(esito.totale.isEmpty()) << c.casella << " " << c.data;
            continue;
        }
        // The label is chosen with the same box arithmetic used to place the date.
        EXPECT_EQ(esito.messaggio,
                  rifiuto(c.casella % 4 == 3 ? "del versamento" : "del ravvedimento", c.data))
            << c.casella;
        EXPECT_FALSE(esito.informazione);
        EXPECT_EQ(esito.casella, c.casella) << c.data;
        EXPECT_EQ(esito.totale, QString());
    }

    // Nothing due in the column, more paid than due in the other: the date goes first.
    EXPECT_EQ(CalcolaRavvedimento(colonna("100,00", "200,00", "16/06/2026", "16/12/2026"),
                                  colonna("0,00", "0,00", "", "10/10/7201"), Oggi)
                  .casella,
              8);
    // A date the box cannot hold is refused as no date, before the year of a later box.
    EXPECT_EQ(CalcolaRavvedimento(colonna("0,00", "0,00", "", "31/02/2026"),
                                  colonna("0,00", "0,00", "", "10/10/7201"), Oggi)
                  .messaggio,
              QStringLiteral("Il valore immesso non è una data."));
}

// Before 1 July only the previous year is offered. From 1 July to 20 December the current year's
// acconto is added, and from 21 December the whole current year. The expected texts contain two
// spaces before "e" on purpose, since they are compared exactly.
TEST(Ravvedimento, AnniRavvedimentoFollowTheCalendar)
{
    const struct {
        const char *oggi;
        const char *anni;
    } casi[] = {
        {"15/03/2010", "2009"},
        {"30/06/2010", "2009"},
        {"01/07/2010", "2010 (acconto)  e 2009"},
        {"01/09/2010", "2010 (acconto)  e 2009"},
        {"20/12/2010", "2010 (acconto)  e 2009"},
        {"21/12/2010", "2010 e 2009"},
        {"31/12/2010", "2010 e 2009"},
    };
    // Each day is parsed with data, so the table must hold valid dates only.
    for (const auto &c : casi)
        EXPECT_EQ(AnniRavvedimento(data(c.oggi)), QString::fromUtf8(c.anni)) << c.oggi;
}

} // namespace
