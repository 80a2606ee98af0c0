// The totals window's hand-over of a column to the postal slip, from the texts its labels show.

#include "archives/passaggiototali.h"
#include "tests/support/program_test.h"

using namespace archives;

namespace
{

// ProgramTest provides desktop, which the name-question test uses; the FormattaImporto test needs
// no fixture.
class PassaggioTotali : public ProgramTest
{
};

TEST(FormattaImporto, TheFormsPatternAndNothingForAnEmptyPart)
{
    // "--" and an empty text give nothing. Other amounts lose their grouping dots and get two
    // decimals: "150,7" becomes "150,70", and "1.235.000" becomes "1235000,00".
    const std::pair<const char *, const char *> casi[] = {
        {"--", ""},          {"1.234,56", "1234,56"},     {"0,00", "0,00"},
        {"150,7", "150,70"}, {"1.235.000", "1235000,00"}, {"", ""},
    };
    for (const auto &[testo, atteso] : casi)
        EXPECT_EQ(FormattaImporto(QString::fromUtf8(testo)), QString::fromUtf8(atteso)) << testo;
}

TEST_F(PassaggioTotali, EachColumnFillsTheSlip)
{
    ColonnaTotali colonna;
    colonna.rata = QStringLiteral("151,00");
    colonna.detrazione = QStringLiteral("1.033,00");
    colonna.numero = QStringLiteral("2");
    colonna.agricoli = QStringLiteral("--");
    colonna.aree = QStringLiteral("--");
    colonna.principale = QStringLiteral("0,30");
    colonna.altri = QStringLiteral("150,70");

    // Each hand-over mode sets the June and December flags; the single payment sets both.
    const struct {
        core::ModoPassaggio modo;
        bool acconto, saldo;
    } modi[] = {{core::PassaggioAcconto, true, false},
                {core::PassaggioSaldo, false, true},
                {core::PassaggioUnico, true, true}};
    // Apart from the two flags, every field comes out the same in all three modes.
    for (const auto &m : modi) {
        SCOPED_TRACE(m.modo);
        const core::DatiPassaggio d = PassaBollettino(
            m.modo, QStringLiteral("VERDI PAOLO"), QStringLiteral("ROMA"), QStringLiteral("2010"), colonna);
        EXPECT_EQ(d.cognome, QStringLiteral("VERDI"));
        EXPECT_EQ(d.nome, QStringLiteral("PAOLO"));
        EXPECT_EQ(d.comune, QStringLiteral("ROMA"));
        EXPECT_EQ(d.anno, QStringLiteral("2010"));
        // Addresses and cities are left unset rather than empty.
        EXPECT_EQ(d.indirizzo, std::nullopt) << "the totals know no address";
        EXPECT_EQ(d.citta, std::nullopt);
        // The rata is handed over as the total, unchanged because it is already in the expected
        // form.
        EXPECT_EQ(d.totale, QStringLiteral("151,00"));
        // The "--" parts become empty texts.
        EXPECT_EQ(d.agricoli, QString());
        EXPECT_EQ(d.aree, QString());
        EXPECT_EQ(d.principale, QStringLiteral("0,30"));
        EXPECT_EQ(d.altri, QStringLiteral("150,70"));
        // The deduction in the same form as the other amounts, its grouping dropped.
        EXPECT_EQ(d.detrazione, QStringLiteral("1033,00"));
        EXPECT_EQ(d.numero, QStringLiteral("2"));
        EXPECT_EQ(d.acconto, m.acconto);
        EXPECT_EQ(d.saldo, m.saldo);
    }
}

TEST_F(PassaggioTotali, NothingOfTheColumnPrintsTheMarkOfAnEmptyPart)
{
    // Only farmland: no building to count, no deduction, a zero instalment stays an amount.
    ColonnaTotali soloTerreni{QStringLiteral("0,00"),  QStringLiteral("0,00"), QStringLiteral("--"),
                              QStringLiteral("12,40"), QStringLiteral("--"),   QStringLiteral("--"),
                              QStringLiteral("--")};
    // A one-word taxpayer becomes the surname, with an empty name.
    core::DatiPassaggio d = PassaBollettino(core::PassaggioAcconto, QStringLiteral("VERDI"),
                                            QStringLiteral("ROMA"), QStringLiteral("2010"), soloTerreni);
    EXPECT_EQ(d.cognome, QStringLiteral("VERDI"));
    EXPECT_EQ(d.nome, QString());
    // A zero instalment stays "0,00", while a zero deduction and a "--" count become empty.
    EXPECT_EQ(d.totale, QStringLiteral("0,00"));
    EXPECT_EQ(d.agricoli, QStringLiteral("12,40"));
    EXPECT_EQ(d.aree + d.principale + d.altri + d.detrazione + d.numero, QString());

    // A "--" deduction is also empty, whereas a nonzero one such as 0,50 is kept.
    soloTerreni.detrazione = QStringLiteral("--");
    EXPECT_EQ(
        PassaBollettino(core::PassaggioAcconto, QStringLiteral("VERDI"), {}, {}, soloTerreni).detrazione,
        QString());
    soloTerreni.detrazione = QStringLiteral("0,50");
    EXPECT_EQ(
        PassaBollettino(core::PassaggioAcconto, QStringLiteral("VERDI"), {}, {}, soloTerreni).detrazione,
        QStringLiteral("0,50"));

    // The name question of the shared split.
    desktop->expectMsgBox(
        QStringLiteral("DE LUCA ANNA\r\nLe prime due stringhe del contribuente rappresentano il "
                       "cognome?\r(se NO le successive due sono il doppio nome)"),
        platform::vbYes);
    // With Yes, the first two words become the surname and the name is ANNA alone.
    d = PassaBollettino(core::PassaggioSaldo, QStringLiteral("DE LUCA ANNA MARIA"), {}, {}, soloTerreni);
    EXPECT_EQ(d.cognome, QStringLiteral("DE LUCA"));
    EXPECT_EQ(d.nome, QStringLiteral("ANNA"));
}

} // namespace
