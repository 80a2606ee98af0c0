// The hand-over of a calculation to the payment forms: the name split with its question, the
// amounts as the forms take them, the question of the payment, and what reaches the slip.

#include "core/passaggio.h"
#include "tests/support/program_test.h"

using namespace core;
using platform::vbNo;
using platform::vbYes;

namespace
{

// Shown after the words in question. The first break is CR LF and the second a lone CR, and the
// tests compare the full text, so both must stay as written.
const QString DomandaNome = QStringLiteral("\r\nLe prime due stringhe del contribuente rappresentano il "
                                           "cognome?\r(se NO le successive due sono il doppio nome)");

// ProgramTest supplies the scripted desktop, whose message boxes record their buttons and title
// and return the scripted answer.
class Passaggio : public ProgramTest
{
};

TEST_F(Passaggio, NameSplitAsksAboutThreeWordsOrMore)
{
    // Each case gives the taxpayer text, the words the question must quote (only the first three
    // when there are more), the scripted answer, and the expected surname and name. With a double
    // space the text splits into NERI, an empty word and CARLA, so Yes joins the first two into
    // "NERI " and No leaves " CARLA" as the name.
    const struct {
        const char *contribuente;
        const char *domanda; // the words asked about; none for no question
        int risposta;
        const char *cognome;
        const char *nome;
    } casi[] = {
        {"", nullptr, 0, "", ""},
        {" ", nullptr, 0, "", ""},
        {"VERDI", nullptr, 0, "VERDI", ""},
        {"NERI CARLA", nullptr, 0, "NERI", "CARLA"},
        {"DEL MONTE ELENA", "DEL MONTE ELENA", vbYes, "DEL MONTE", "ELENA"},
        {"DEL MONTE ELENA", "DEL MONTE ELENA", vbNo, "DEL", "MONTE ELENA"},
        {"DEL MONTE ELENA GRAZIA", "DEL MONTE ELENA", vbYes, "DEL MONTE", "ELENA"},
        {"NERI  CARLA", "NERI  CARLA", vbYes, "NERI ", "CARLA"},
        {"NERI  CARLA", "NERI  CARLA", vbNo, "NERI", " CARLA"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.contribuente);
        // Cleared for each case, so that the count below sees only this case's box.
        desktop->shownBoxes.clear();
        if (c.domanda)
            desktop->expectMsgBox(QString::fromUtf8(c.domanda) + DomandaNome, c.risposta);
        const NomeDiviso n = DividiNome(QString::fromUtf8(c.contribuente));
        EXPECT_EQ(n.cognome, QString::fromUtf8(c.cognome));
        EXPECT_EQ(n.nome, QString::fromUtf8(c.nome));
        if (c.domanda) {
            ASSERT_EQ(desktop->shownBoxes.size(), 1u);
            EXPECT_EQ(desktop->shownBoxes[0].buttons, platform::vbQuestion + platform::vbYesNo);
            EXPECT_EQ(desktop->shownBoxes[0].title, QStringLiteral("Fiscoro"));
        }
    }
}

TEST(ImportoOVuoto, ReadsTheItalianFormatAndEmptiesZero)
{
    // The input uses dots for thousands and a comma for decimals. The output drops the dots and
    // keeps two decimals, rounding 1.234,567 to 1234,57. Zero, empty and non-numeric text all
    // become empty.
    const std::pair<const char *, const char *> casi[] = {
        {"1.234,5", "1234,50"},
        {"0,50", "0,50"},
        {"245,00", "245,00"},
        {"0", ""},
        {"0,00", ""},
        {"", ""},
        {"--", ""},
        {"1.235.000", "1235000,00"},
        {"12", "12,00"},
        {"1.234,567", "1234,57"},
    };
    for (const auto &[testo, atteso] : casi)
        EXPECT_EQ(ImportoOVuoto(QString::fromUtf8(testo)), QString::fromUtf8(atteso)) << testo;
}

TEST_F(Passaggio, ThePaymentIsAskedBeforeTheHandOver)
{
    // The first argument picks between this slip wording and the F24 wording below. The second is
    // the saldo amount as shown, and the third is whether the single payment is ticked.
    const QString apertura =
        QStringLiteral("Si precisa che il bollettino di versamento deve essere unico per tutti gli\r\n"
                       "immobili che un contribuente dichiara per un determinato comune.\r\n"
                       "Passando i dati di un singolo calcolo al bollettino si intende il possesso\r\n"
                       "di un solo immobile per il comune di ubicazione.\r\n\r\n"
                       "Vuoi creare il bollettino per l'acconto ICI?\r\n\r\n");
    const QString rate =
        QStringLiteral("Clicca SI per l'ACCONTO\r\nClicca NO per il SALDO\r\nAnnulla per abbandonare\r\n");
    const QString unica = QStringLiteral("Si è scelto il pagamento in SOLUZIONE UNICA.\r\n");

    desktop->expectMsgBox(apertura + rate, vbYes);
    // Yes gives the acconto, No the saldo, and Cancel no hand-over at all.
    EXPECT_EQ(ChiediModoPassaggio(false, QStringLiteral("120,00"), false), PassaggioAcconto);
    EXPECT_EQ(desktop->shownBoxes.back().buttons, platform::vbInformation + platform::vbYesNoCancel);
    desktop->expectMsgBox(apertura + rate, vbNo);
    EXPECT_EQ(ChiediModoPassaggio(false, QStringLiteral("120,00"), false), PassaggioSaldo);
    desktop->expectMsgBox(apertura + rate, platform::vbCancel);
    EXPECT_EQ(ChiediModoPassaggio(false, QStringLiteral("120,00"), false), std::nullopt);
    // Single payment ticked but the saldo still shows an amount: acconto or saldo.
    desktop->expectMsgBox(apertura + rate, vbNo);
    // With 120,00 still due at saldo, a ticked single payment does not count, and the three-button
    // question shows.
    EXPECT_EQ(ChiediModoPassaggio(false, QStringLiteral("120,00"), true), PassaggioSaldo);

    // A saldo below one unit with the single payment ticked is the single payment: Yes or No.
    desktop->expectMsgBox(apertura + unica, vbYes);
    EXPECT_EQ(ChiediModoPassaggio(false, QStringLiteral("0,50"), true), PassaggioUnico);
    EXPECT_EQ(desktop->shownBoxes.back().buttons, platform::vbInformation + platform::vbYesNo);
    desktop->expectMsgBox(apertura + unica, vbNo);
    EXPECT_EQ(ChiediModoPassaggio(false, QStringLiteral("0"), true), std::nullopt);

    // The F24 form's own wording.
    desktop->expectMsgBox(
        QStringLiteral("Si precisa che il versamento deve essere unico per tutti gli\r\n"
                       "immobili che un contribuente dichiara per un determinato comune.\r\n"
                       "Passando i dati di un singolo calcolo al modello F24 si intende il "
                       "possesso\r\n"
                       "di un solo immobile per il comune di ubicazione.\r\n\r\n"
                       "Vuoi creare il modello F24 per il versamento ICI?\r\n\r\n") +
            rate,
        vbYes);
    // 1,00 is not below one unit, so the three-button question is asked even with the single
    // payment ticked.
    EXPECT_EQ(ChiediModoPassaggio(true, QStringLiteral("1,00"), true), PassaggioAcconto);
}

TEST_F(Passaggio, TheSlipGetsTheInstalmentInTheBoxOfThePropertysKind)
{
    // A house of 2010: shown instalments rounded, the instalments before rounding keep their cents.
    SchedaCalcolo c;
    c.contribuente = QStringLiteral("NERI CARLA");
    c.comune = QStringLiteral("Roma");
    c.indirizzo = QStringLiteral("Via Appia 12");
    c.dati.annoImposta = QStringLiteral("2010");
    c.rataAccontoMostrata = QStringLiteral("151,00");
    c.detrazioneAcconto = QStringLiteral("103,29");
    c.rataSaldoMostrata = QStringLiteral("1.150,00");
    c.detrazioneSaldo = QStringLiteral("0,00");
    c.RataAcconto = QStringLiteral("150,70");
    c.RataSaldo = QStringLiteral("1.150,3");

    struct Caso {
        const char *nome;
        bool principale;
        int tipo;
        ModoPassaggio modo;
        QString totale, agricoli, aree_, principale_, altri, detrazione;
        bool acconto, saldo;
    };
    // The total always takes the rounded shown instalment, while the box for the property's kind
    // takes the unrounded one; Uffici and Negozi both fill the other-buildings box. The deduction
    // appears only with the acconto, because the saldo's 0,00 deduction gives an empty box. The
    // single payment uses the acconto's amounts and ticks both acconto and saldo.
    const Caso casi[] = {
        {"other building, acconto", false, Uffici, PassaggioAcconto, "151,00", "", "", "", "150,70", "103,29",
         true, false},
        {"other building, saldo", false, Negozi, PassaggioSaldo, "1150,00", "", "", "", "1150,30", "", false,
         true},
        {"main home, single payment", true, Abitazioni, PassaggioUnico, "151,00", "", "", "150,70", "",
         "103,29", true, true},
        {"farmland, saldo", false, TerreniAgricoli, PassaggioSaldo, "1150,00", "1150,30", "", "", "", "",
         false, true},
        {"building land, acconto", false, AreeFabbricabili, PassaggioAcconto, "151,00", "", "150,70", "", "",
         "103,29", true, false},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        // The same record is reused, and only the main-home flag and the kind change from case to
        // case.
        c.dati.abitazionePrincipale = k.principale;
        c.dati.tipo = k.tipo;
        const DatiPassaggio d = PassaDatiBollettino(k.modo, c);
        EXPECT_EQ(d.cognome, QStringLiteral("NERI"));
        EXPECT_EQ(d.nome, QStringLiteral("CARLA"));
        EXPECT_EQ(d.comune, QStringLiteral("Roma"));
        EXPECT_EQ(d.anno, QStringLiteral("2010"));
        // Only the main home gives the taxpayer's address and town.
        EXPECT_EQ(d.indirizzo, k.principale ? std::optional(c.indirizzo) : std::nullopt);
        EXPECT_EQ(d.citta, k.principale ? std::optional(c.comune) : std::nullopt);
        EXPECT_EQ(d.totale, k.totale);
        EXPECT_EQ(d.agricoli, k.agricoli);
        EXPECT_EQ(d.aree, k.aree_);
        EXPECT_EQ(d.principale, k.principale_);
        EXPECT_EQ(d.altri, k.altri);
        EXPECT_EQ(d.detrazione, k.detrazione);
        // Each case hands over one calculation, so the count is 1.
        EXPECT_EQ(d.numero, QStringLiteral("1"));
        EXPECT_EQ(d.acconto, k.acconto);
        EXPECT_EQ(d.saldo, k.saldo);
    }

    // An instalment of 0,00 leaves the category boxes empty; the name question is asked here.
    c.RataSaldo = QStringLiteral("0,00");
    c.contribuente = QStringLiteral("DEL MONTE ELENA");
    desktop->expectMsgBox(QStringLiteral("DEL MONTE ELENA") + DomandaNome, vbNo);
    const DatiPassaggio d = PassaDatiBollettino(PassaggioSaldo, c);
    EXPECT_EQ(d.cognome, QStringLiteral("DEL"));
    EXPECT_EQ(d.nome, QStringLiteral("MONTE ELENA"));
    // Joining the four boxes checks that they are all empty at once.
    EXPECT_EQ(d.agricoli + d.aree + d.principale + d.altri, QString());
}

} // namespace
