// A calculation handed over to the postal slip from the calculation window's "Bollettino" button, and
// the totals' column written into the slip by the same receiving method.

#include "archives/passaggiototali.h"
#include "core/forms/MainForm.h"
#include "core/globals.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmF24.h"
#include "tests/support/window_test.h"

#include <QCoreApplication>
#include <QMdiSubWindow>

using namespace platform;

namespace
{

const QString Avvertenza =
    QStringLiteral("Si precisa che il bollettino di versamento deve essere unico per tutti gli\r\n"
                   "immobili che un contribuente dichiara per un determinato comune.\r\n"
                   "Passando i dati di un singolo calcolo al bollettino si intende il possesso\r\n"
                   "di un solo immobile per il comune di ubicazione.\r\n\r\n"
                   "Vuoi creare il bollettino per l'acconto ICI?\r\n\r\n");
const QString AccontoOSaldo =
    Avvertenza +
    QStringLiteral("Clicca SI per l'ACCONTO\r\nClicca NO per il SALDO\r\nAnnulla per abbandonare\r\n");
const QString Unica = Avvertenza + QStringLiteral("Si è scelto il pagamento in SOLUZIONE UNICA.\r\n");
const QString DomandaNome = QStringLiteral("\r\nLe prime due stringhe del contribuente rappresentano il "
                                           "cognome?\r(se NO le successive due sono il doppio nome)");

class PassaggioAlBollettino : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m = &form<MainForm>();
    }

    // A house of 2011 in Rome: income 1.000,00 revalued by 5 % at 7 per thousand, 735,00 a year.
    void calcola(const QString &contribuente, bool abitazionePrincipale = false, bool unica = false)
    {
        typeInto(m->Combo1, contribuente);
        typeInto(m->Combo3, "Via Appia 12");
        typeInto(m->Combo2, "Roma");
        typeInto(m->Text2, "2011");
        typeInto(m->Text3, "1000");
        typeInto(m->Text4, "7");
        if (abitazionePrincipale) {
            click(m->Check1);
            typeInto(m->Text7, "200");
        }
        if (unica)
            click(m->chkUnica);
        click(m->Command1);
    }

    // The slip as the hand-over left it, the calculation window gone.
    frmBollettino &bollettino()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(isLoaded<MainForm>());
        EXPECT_TRUE(isLoaded<frmBollettino>());
        return form<frmBollettino>();
    }

    QStringList importi(frmBollettino &b)
    {
        return {b.txtTotale.Text(),     b.txtAgricoli.Text(), b.txtAree.Text(),
                b.txtPrincipale.Text(), b.txtAltri.Text(),    b.txtDetrazione.Text()};
    }

    MainForm *m = nullptr;
};

TEST_F(PassaggioAlBollettino, AccontoOfAnotherBuildingWithAThreeWordName)
{
    calcola("DEL MONTE ELENA");
    ASSERT_EQ(m->Label12.Caption(), "368,00");
    ASSERT_EQ(core::globals().RataAcconto, "367,50");
    desktop->expectMsgBox(AccontoOSaldo, vbYes);
    desktop->expectMsgBox("DEL MONTE ELENA" + DomandaNome, vbYes);
    click(m->cmdBol);
    frmBollettino &b = bollettino();
    EXPECT_EQ(b.txtCognome.Text(), "DEL MONTE");
    EXPECT_EQ(b.txtNome.Text(), "ELENA");
    EXPECT_EQ(b.txtComune.Text(), "ROMA") << "the slip's municipality box turns it to upper case";
    EXPECT_EQ(b.txtAnno.Text(), "2011");
    EXPECT_EQ(b.txtIndirizzo.Text() + b.txtCitta.Text(), "") << "not the taxpayer's home";
    // The total as shown, in whole euro from 2007; the part before the display rounding.
    EXPECT_EQ(importi(b), (QStringList{"368,00", "", "", "", "367,50", ""}));
    EXPECT_EQ(b.txtNumero.Text(), "1");
    EXPECT_EQ(b.chkAcconto.Value(), vbChecked);
    EXPECT_EQ(b.chkSaldo.Value(), vbUnchecked);
    for (TextBox *vuota : {&b.txtCF, &b.txtCC, &b.txtIntestato, &b.txtCAP})
        EXPECT_EQ(vuota->Text(), "");
}

// The hand-over writes the slip's boxes with the new calculation: an undo there brings back nothing
// they held before, while a box it leaves alone keeps its own. "Nuovo Calcolo" likewise leaves
// nothing of the last calculation to bring back.
TEST_F(PassaggioAlBollettino, AHandOverAndANewCalculationLeaveNothingOfTheOldValuesToUndo)
{
    frmBollettino &prima = form<frmBollettino>();
    typeInto(prima.txtTotale, "99");
    typeInto(prima.txtCF, "ABC");
    calcola("ROSSI MARIO");
    desktop->expectMsgBox(AccontoOSaldo, vbYes);
    click(m->cmdBol);
    frmBollettino &b = bollettino();
    const auto annulla = [](TextBox &box) {
        focus(box);
        pressKey(box, 'Z', vbCtrlMask);
        return box.Text();
    };
    EXPECT_EQ(annulla(b.txtTotale), "368,00");
    EXPECT_EQ(desktop->beeps, 1) << "nothing to take back";
    EXPECT_EQ(annulla(b.txtCF), "");

    m = &form<MainForm>();
    typeInto(m->Text3, "1000");
    click(m->Command2);
    EXPECT_EQ(annulla(m->Text3), "0");
    EXPECT_EQ(desktop->beeps, 2);
}

TEST_F(PassaggioAlBollettino, SaldoOfTheMainHomeGivesTheTaxpayersAddress)
{
    calcola("NERI CARLA", true);
    desktop->expectMsgBox(AccontoOSaldo, vbNo);
    click(m->cmdBol);
    frmBollettino &b = bollettino();
    EXPECT_EQ(b.txtCognome.Text(), "NERI");
    EXPECT_EQ(b.txtNome.Text(), "CARLA");
    EXPECT_EQ(b.txtIndirizzo.Text(), "Via Appia 12");
    EXPECT_EQ(b.txtCitta.Text(), "Roma");
    // 535,00 to pay: 268,00 in June, the 267,00 left in December; the part keeps its cents.
    EXPECT_EQ(importi(b), (QStringList{"267,00", "", "", "267,50", "", "100,00"}));
    EXPECT_EQ(b.chkAcconto.Value(), vbUnchecked);
    EXPECT_EQ(b.chkSaldo.Value(), vbChecked);
}

TEST_F(PassaggioAlBollettino, SinglePaymentTicksBothAndCancelLeavesEverything)
{
    calcola("NERI CARLA", true, true);
    ASSERT_EQ(m->Label14.Caption(), "0,00");
    desktop->expectMsgBox(Unica, vbNo);
    click(m->cmdBol);
    EXPECT_TRUE(m->Visible());
    EXPECT_FALSE(isLoaded<frmBollettino>());

    desktop->expectMsgBox(Unica, vbYes);
    click(m->cmdBol);
    frmBollettino &b = bollettino();
    EXPECT_EQ(importi(b), (QStringList{"535,00", "", "", "535,00", "", "200,00"}));
    EXPECT_EQ(b.chkAcconto.Value(), vbChecked);
    EXPECT_EQ(b.chkSaldo.Value(), vbChecked);
}

// "Soluzione unica" ticked after the calculation changes what the calculation gives: neither form
// takes the June instalment as if it were the year's tax. Once calculated again, the slip gets the
// year's tax in one payment.
TEST_F(PassaggioAlBollettino, SinglePaymentTickedAfterTheCalculationIsCalculatedFirst)
{
    typeInto(m->Combo1, "NERI CARLA");
    typeInto(m->Combo3, "Via Appia 12");
    typeInto(m->Combo2, "Roma");
    typeInto(m->Text2, "2011");
    typeInto(m->Text3, "1.234,56");
    typeInto(m->Text4, "7");
    click(m->Command1);
    ASSERT_EQ(m->Label12.Caption(), "454,00");
    ASSERT_EQ(m->Label14.Caption(), "453,00");

    click(m->chkUnica);
    for (CommandButton *pulsante : {&m->cmdBol, &m->cmdF24}) {
        desktop->expectMsgBox(core::messaggioRicalcolo());
        click(*pulsante);
        EXPECT_TRUE(m->Command1.Focused());
    }
    EXPECT_FALSE(isLoaded<frmBollettino>() || isLoaded<frmF24>());

    click(m->Command1);
    EXPECT_EQ(m->Label12.Caption(), "907,00");
    EXPECT_EQ(m->Label14.Caption(), "0,00");
    desktop->expectMsgBox(Unica, vbYes);
    click(m->cmdBol);
    frmBollettino &b = bollettino();
    // The total as shown, in whole euro; the year's 907,40 in the part.
    EXPECT_EQ(importi(b), (QStringList{"907,00", "", "", "", "907,40", ""}));
    EXPECT_EQ(b.chkAcconto.Value(), vbChecked);
    EXPECT_EQ(b.chkSaldo.Value(), vbChecked);
}

TEST_F(PassaggioAlBollettino, CancelOfTheAccontoOrSaldoQuestion)
{
    calcola("NERI CARLA");
    desktop->expectMsgBox(AccontoOSaldo, vbCancel);
    click(m->cmdBol);
    EXPECT_TRUE(m->Visible());
    EXPECT_FALSE(isLoaded<frmBollettino>());
}

TEST_F(PassaggioAlBollettino, TheTotalsColumnGoesThroughTheSameReceivingMethod)
{
    // The slip already holds what the user typed; the hand-over writes only what it carries.
    frmBollettino &b = form<frmBollettino>();
    b.txtIndirizzo.setText("VIA APPIA 12");
    b.txtCF.setText("VRDNNA85C55H501E");
    b.txtCAP.setText("00100");
    b.chkSaldo.setValue(vbChecked);
    const archives::ColonnaTotali giugno{"151,00", "103,29", "--", "--", "12,40", "--", "138,60"};
    desktop->expectMsgBox("VERDI  PAOLO" + DomandaNome, vbNo);
    b.PassaDati(archives::PassaBollettino(core::PassaggioAcconto, "VERDI  PAOLO", "Roma", "2010", giugno));
    EXPECT_EQ(b.txtCognome.Text(), "VERDI");
    EXPECT_EQ(b.txtNome.Text(), " PAOLO");
    EXPECT_EQ(b.txtComune.Text(), "ROMA");
    EXPECT_EQ(b.txtAnno.Text(), "2010");
    EXPECT_EQ(importi(b), (QStringList{"151,00", "", "12,40", "", "138,60", "103,29"}));
    EXPECT_EQ(b.txtNumero.Text(), "") << "no building: nothing, not \"--\"";
    EXPECT_EQ(b.txtIndirizzo.Text(), "VIA APPIA 12");
    EXPECT_EQ(b.txtCF.Text(), "VRDNNA85C55H501E");
    EXPECT_EQ(b.txtCAP.Text(), "00100");
    EXPECT_EQ(b.chkAcconto.Value(), vbChecked);
    EXPECT_EQ(b.chkSaldo.Value(), vbChecked) << "a tick the hand-over does not write stays";
}

} // namespace

// The same calculation handed over to the F24 form from the "F24" button: the F24 wording of the
// question, the name, the year, the total and deduction as shown, one building, the ticks.
class PassaggioAlF24 : public PassaggioAlBollettino
{
protected:
    frmF24 &f24()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(isLoaded<MainForm>());
        EXPECT_TRUE(isLoaded<frmF24>());
        return form<frmF24>();
    }
};

const QString AvvertenzaF24 =
    QStringLiteral("Si precisa che il versamento deve essere unico per tutti gli\r\n"
                   "immobili che un contribuente dichiara per un determinato comune.\r\n"
                   "Passando i dati di un singolo calcolo al modello F24 si intende il possesso\r\n"
                   "di un solo immobile per il comune di ubicazione.\r\n\r\n"
                   "Vuoi creare il modello F24 per il versamento ICI?\r\n\r\n");

TEST_F(PassaggioAlF24, SaldoOfTheMainHomeAndTheSinglePayment)
{
    calcola("DEL MONTE ELENA", true);
    desktop->expectMsgBox(AvvertenzaF24 +
                              QStringLiteral("Clicca SI per l'ACCONTO\r\nClicca NO per il SALDO\r\n"
                                             "Annulla per abbandonare\r\n"),
                          vbNo);
    desktop->expectMsgBox("DEL MONTE ELENA" + DomandaNome, vbNo);
    click(m->cmdF24);
    frmF24 &f = f24();
    EXPECT_EQ(f.subWindow()->pos(), QPoint(0, 0)) << "at the top left, where it fits across";
    EXPECT_EQ(f.txtCognome.Text(), "DEL");
    EXPECT_EQ(f.txtNome.Text(), "MONTE ELENA");
    EXPECT_EQ(f.txtAnno.Text(), "2011");
    EXPECT_EQ(f.txtTotale.Text(), "267,00");
    EXPECT_EQ(f.txtDetrazione.Text(), "100,00");
    EXPECT_EQ(f.txtNumero.Text(), "1");
    EXPECT_EQ(f.chkAcconto.Value(), vbUnchecked);
    EXPECT_EQ(f.chkSaldo.Value(), vbChecked);
    for (TextBox *vuota : {&f.txtCF, &f.txtCAP, &f.txtTributo, &f.txtCC})
        EXPECT_EQ(vuota->Text(), "") << "no municipality, no code: the user picks them";
    f.Unload();

    m = &form<MainForm>();
    calcola("NERI CARLA", true, true);
    desktop->expectMsgBox(AvvertenzaF24 + QStringLiteral("Si è scelto il pagamento in SOLUZIONE UNICA.\r\n"),
                          vbYes);
    click(m->cmdF24);
    frmF24 &g = f24();
    EXPECT_EQ(g.txtCognome.Text() + u'|' + g.txtNome.Text(), "NERI|CARLA");
    EXPECT_EQ(g.txtTotale.Text(), "535,00");
    EXPECT_EQ(g.txtDetrazione.Text(), "200,00");
    EXPECT_EQ(g.chkAcconto.Value(), vbChecked);
    EXPECT_EQ(g.chkSaldo.Value(), vbChecked);
}
