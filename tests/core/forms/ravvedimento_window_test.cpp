#include "core/forms/Ravvedimento.h"

#include <QFile>
#include <QFileInfo>

#include "tests/support/importi.h"
#include "tests/support/incollati.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

const QString MessaggioData = QStringLiteral("Il valore immesso non è una data.");
const QString MessaggioVersata =
    QStringLiteral("Ai fini del ravvedimento la cifra versata non può essere superiore a quella dovuta.");

class RavvedimentoWindow : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        w = &form<Ravvedimento>();
    }

    Ravvedimento *w = nullptr;

    QStringList colonna(int primo)
    {
        Label *etichette[] = {&w->Label15, &w->Label16, &w->Label17, &w->Label18,
                              &w->Label19, &w->Label20, &w->Label21, &w->Label22};
        QStringList testi;
        for (int i = primo; i < primo + 4; ++i)
            testi << etichette[i]->Caption();
        return testi;
    }
    QStringList acconto() { return colonna(0); }
    QStringList saldo() { return colonna(4); }

    // The reset state, as the user sees it on 13 December 2026 (the scripted clock).
    void expectAzzerata()
    {
        for (TextBox *box : {&w->Text1, &w->Text2, &w->Text5, &w->Text6})
            EXPECT_EQ(box->Text(), QStringLiteral("0,00"));
        for (TextBox *box : {&w->Text3, &w->Text7}) {
            EXPECT_EQ(box->Text(), QString());
            EXPECT_FALSE(box->Enabled());
        }
        EXPECT_EQ(w->Text4.Text(), QStringLiteral("13/12/2026"));
        EXPECT_EQ(w->Text8.Text(), QStringLiteral("13/12/2026"));
        EXPECT_EQ(acconto(), QStringList(4, QString()));
        EXPECT_EQ(saldo(), QStringList(4, QString()));
        EXPECT_EQ(w->Label23.Caption(), QString());
        EXPECT_FALSE(w->cmdCalcola.Enabled());
        EXPECT_EQ(w->Label25.Caption(), QStringLiteral("2026 (acconto)  e 2025"));
    }

    // The first worked example: 1.000,00 due in June 2008, nothing paid, corrected on 16/07/2008.
    void primoEsempio()
    {
        typeInto(w->Text4, QStringLiteral("16072008"));
        typeInto(w->Text1, QStringLiteral("1000\r"));
        typeKeys(w->Text2, QStringLiteral("\r"));
        click(w->cmdCalcola);
    }
};

TEST_F(RavvedimentoWindow, OpensResetAndAnnullaResetsAgain)
{
    EXPECT_EQ(w->Caption(), QStringLiteral("Ravvedimento operoso"));
    expectAzzerata();

    typeInto(w->Text1, QStringLiteral("1000\r"));
    typeKeys(w->Text2, QStringLiteral("\r"));
    click(w->cmdCalcola);
    ASSERT_EQ(w->Label23.Caption(), QStringLiteral("1.045,00"));
    typeInto(w->Text6, QStringLiteral("5"));
    click(w->cmdCancel);
    expectAzzerata();
    EXPECT_TRUE(w->Text1.Focused());
}

TEST_F(RavvedimentoWindow, FirstWorkedExampleTypedByTheUser)
{
    typeInto(w->Text4, QStringLiteral("16072008"));
    EXPECT_EQ(w->Text4.Text(), QStringLiteral("16/07/2008"));
    typeInto(w->Text1, QStringLiteral("1000"));
    EXPECT_EQ(w->Text1.Text(), QStringLiteral("1.000"));
    EXPECT_FALSE(w->cmdCalcola.Enabled());

    typeKeys(w->Text1, QStringLiteral("\r"));
    EXPECT_EQ(w->Text1.Text(), QStringLiteral("1.000,00"));
    EXPECT_TRUE(w->cmdCalcola.Enabled());
    EXPECT_TRUE(w->Text2.Focused());

    // Leaving the paid box offers the June due date as the payment date, ready to be overwritten.
    typeKeys(w->Text2, QStringLiteral("\r"));
    EXPECT_TRUE(w->Text3.Enabled());
    EXPECT_EQ(w->Text3.Text(), QStringLiteral("16/06/2008"));
    EXPECT_TRUE(w->Text3.Focused());
    EXPECT_EQ(w->Text3.SelLength(), 10);

    click(w->cmdCalcola);
    EXPECT_EQ(acconto(), (QStringList{"1.000,00", "30,00", "2,47", "1.032,47"}));
    EXPECT_EQ(saldo(), QStringList(4, QString()));
    EXPECT_EQ(w->Label23.Caption(), QStringLiteral("1.032,00"));
    EXPECT_TRUE(desktop->shownBoxes.empty());
}

TEST_F(RavvedimentoWindow, DueBoxesDecideWhetherCalcolaCanBePressed)
{
    typeInto(w->Text1, QStringLiteral("100"));
    focus(w->Text5);
    EXPECT_EQ(w->Text1.Text(), QStringLiteral("100,00"));
    EXPECT_TRUE(w->cmdCalcola.Enabled());

    // Select-all and Delete leaves 0; with nothing due in the saldo column either, no calculation.
    focus(w->Text1);
    pressKey(w->Text1, vbKeyDelete);
    focus(w->Text5);
    EXPECT_EQ(w->Text1.Text(), QStringLiteral("0,00"));
    EXPECT_FALSE(w->cmdCalcola.Enabled());

    typeKeys(w->Text5, QStringLiteral("7"));
    focus(w->Text1);
    EXPECT_TRUE(w->cmdCalcola.Enabled());
    focus(w->Text5);
    EXPECT_TRUE(w->cmdCalcola.Enabled()) << "the other due box still holds an amount";
}

TEST_F(RavvedimentoWindow, PaidBoxFillsOrEmptiesItsPaymentDate)
{
    // Nothing due and nothing paid: the payment date stays off.
    focus(w->Text2);
    focus(w->Text4);
    EXPECT_FALSE(w->Text3.Enabled());
    EXPECT_EQ(w->Text3.Text(), QString());

    // Something paid: the due date of the year before when corrected before July.
    typeKeys(w->Text4, QStringLiteral("20062008"));
    typeInto(w->Text2, QStringLiteral("50"));
    focus(w->Text5);
    EXPECT_EQ(w->Text2.Text(), QStringLiteral("50,00"));
    EXPECT_EQ(w->Text3.Text(), QStringLiteral("16/06/2007"));
    EXPECT_TRUE(w->Text3.Focused());

    // A typed payment date gives way to the due date each time the paid box is left.
    typeKeys(w->Text3, QStringLiteral("01072007"));
    EXPECT_EQ(w->Text3.Text(), QStringLiteral("01/07/2007"));
    focus(w->Text2);
    focus(w->Text6);
    EXPECT_EQ(w->Text3.Text(), QStringLiteral("16/06/2007"));

    // From July the June instalment is the year's own.
    typeInto(w->Text4, QStringLiteral("01072008"));
    focus(w->Text2);
    focus(w->Text6);
    EXPECT_EQ(w->Text3.Text(), QStringLiteral("16/06/2008"));

    // Paid back to 0 with nothing due: the box is emptied and switched off again.
    focus(w->Text2);
    pressKey(w->Text2, vbKeyDelete);
    focus(w->Text6);
    EXPECT_FALSE(w->Text3.Enabled());
    EXPECT_EQ(w->Text3.Text(), QString());

    // The saldo column takes the December due date from its own correction date.
    typeInto(w->Text8, QStringLiteral("21122008"));
    typeInto(w->Text6, QStringLiteral("10"));
    focus(w->Text1);
    EXPECT_EQ(w->Text7.Text(), QStringLiteral("16/12/2008"));
    EXPECT_TRUE(w->Text7.Focused());
}

TEST_F(RavvedimentoWindow, NoCorrectionDateNoDueDateOffered)
{
    // Select-all and Delete in a date box gives back the bare mask.
    focus(w->Text4);
    pressKey(w->Text4, vbKeyDelete);
    EXPECT_EQ(w->Text4.Text(), QStringLiteral("  /  /    "));

    typeInto(w->Text1, QStringLiteral("100"));
    focus(w->Text2);
    focus(w->Text5);
    EXPECT_TRUE(w->Text3.Enabled());
    EXPECT_EQ(w->Text3.Text(), QString());
    EXPECT_TRUE(w->Text3.Focused());

    desktop->expectMsgBox(MessaggioData);
    click(w->cmdCalcola);
    EXPECT_TRUE(w->Text4.Focused());
    EXPECT_EQ(w->Label23.Caption(), QString());
}

TEST_F(RavvedimentoWindow, RefusalsShowTheirMessageAndLeaveTheResults)
{
    // Due amount typed, paid box never left: the payment-date box is still off when "Calcola" is
    // pressed, so it is switched on to take the focus.
    typeInto(w->Text1, QStringLiteral("100"));
    focus(w->Text5);
    EXPECT_FALSE(w->Text3.Enabled());
    desktop->expectMsgBox(MessaggioData);
    click(w->cmdCalcola);
    ASSERT_EQ(desktop->shownBoxes.size(), 1u);
    EXPECT_EQ(desktop->shownBoxes[0].buttons, vbOKOnly + vbExclamation);
    EXPECT_EQ(desktop->shownBoxes[0].title, QStringLiteral("Fiscoro"));
    EXPECT_TRUE(w->Text3.Enabled());
    EXPECT_TRUE(w->Text3.Focused());
    EXPECT_EQ(w->Label23.Caption(), QString());

    // Nothing paid: the delay runs from the due date 16/06/2026 whatever payment date is typed.
    typeKeys(w->Text3, QStringLiteral("13112026"));
    click(w->cmdCalcola);
    EXPECT_EQ(w->Label23.Caption(), QStringLiteral("104,00"));

    // More paid than due: refused on the paid box, the last results stay.
    typeInto(w->Text2, QStringLiteral("1500"));
    desktop->expectMsgBox(MessaggioVersata);
    click(w->cmdCalcola);
    ASSERT_EQ(desktop->shownBoxes.size(), 2u);
    EXPECT_EQ(desktop->shownBoxes[1].buttons, vbOKOnly + vbInformation);
    EXPECT_TRUE(w->Text2.Focused());
    EXPECT_EQ(w->Text2.Text(), QStringLiteral("1.500,00"));
    EXPECT_EQ(acconto(), (QStringList{"100,00", "3,75", "0,74", "104,49"}));
    EXPECT_EQ(w->Label23.Caption(), QStringLiteral("104,00"));
}

TEST_F(RavvedimentoWindow, ColumnSetBackToZeroIsEmptied)
{
    // June 2008's and December 2009's instalments.
    primoEsempio();
    typeInto(w->Text8, QStringLiteral("15012010"));
    typeInto(w->Text5, QStringLiteral("1000\r"));
    typeKeys(w->Text6, QStringLiteral("\r"));
    EXPECT_EQ(w->Text7.Text(), QStringLiteral("16/12/2009"));
    click(w->cmdCalcola);
    EXPECT_EQ(saldo(), (QStringList{"1.000,00", "30,00", "1,70", "1.031,70"}));
    EXPECT_EQ(w->Label23.Caption(), QStringLiteral("2.064,00"));

    focus(w->Text5);
    pressKey(w->Text5, vbKeyDelete);
    click(w->cmdCalcola);
    EXPECT_EQ(w->Text5.Text(), QStringLiteral("0,00"));
    EXPECT_EQ(saldo(), QStringList(4, QString()));
    EXPECT_EQ(acconto(), (QStringList{"1.000,00", "30,00", "2,47", "1.032,47"}));
    EXPECT_EQ(w->Label23.Caption(), QStringLiteral("1.032,00"));
}

TEST_F(RavvedimentoWindow, EnterAndEscMoveAlongTheBoxes)
{
    focus(w->Text4);
    typeKeys(w->Text4, QStringLiteral("\r"));
    EXPECT_TRUE(w->Text5.Focused());
    typeKeys(w->Text5, QStringLiteral("\x1b"));
    EXPECT_TRUE(w->Text4.Focused());
    EXPECT_EQ(w->Text4.SelLength(), 10);

    // Leaving Text2 with an amount sends the focus to the payment date first.
    typeInto(w->Text2, QStringLiteral("1234"));
    focus(w->Text6);
    ASSERT_TRUE(w->Text3.Focused());
    focus(w->Text6);
    EXPECT_EQ(w->Text2.Text(), QStringLiteral("1.234,00"));
    EXPECT_EQ(w->Text6.SelStart(), 0);
    EXPECT_EQ(w->Text6.SelLength(), 4);
}

TEST_F(RavvedimentoWindow, CutFromTheMenuKeepsTheTextOnTheClipboard)
{
    desktop->clipboard = QStringLiteral("prima");
    typeInto(w->Text1, QStringLiteral("1234,56"));
    w->Text1.setSelStart(0);
    w->Text1.setSelLength(int(w->Text1.Text().size()));
    desktop->expectPopupMenuItem("Taglia");
    openEditMenu(w->Text1);
    EXPECT_EQ(desktop->clipboard, QStringLiteral("1.234,56"));
    EXPECT_EQ(w->Text1.Text(), QStringLiteral("0")) << "deleted as Delete deletes a whole amount";

    // A date box, its whole text selected as it gets the focus; the date pasted back comes whole.
    desktop->expectPopupMenuItem("Taglia");
    openEditMenu(w->Text4);
    EXPECT_EQ(desktop->clipboard, QStringLiteral("13/12/2026"));
    EXPECT_EQ(w->Text4.Text(), QStringLiteral("  /  /    "));
    desktop->expectPopupMenuItem("Incolla");
    openEditMenu(w->Text4);
    EXPECT_EQ(w->Text4.Text(), QStringLiteral("13/12/2026"));
    EXPECT_EQ(desktop->beeps, 0);
}

TEST_F(RavvedimentoWindow, APastedDateIsReadAsADateOrRefused)
{
    const struct {
        const char *incollato;
        const char *data; // nullptr: refused, the box as it was
    } casi[] = {
        {"1/6/2011", "01/06/2011"},
        {" 1-6-2011\r\n", "01/06/2011"},
        {"1.6.2011", "01/06/2011"},
        {"15.12.2026", "15/12/2026"},
        {"29/02/2012", "29/02/2012"},
        {"01062011", "01/06/2011"},
        {"31/02/2011", nullptr},
        {"2011-07-01", nullptr},
        {"1/6/11", nullptr},
        {"1/6-2011", nullptr},
        {"010726", nullptr},
        {"1122026", nullptr},
        {"2026", nullptr},
        {"31022026", nullptr},
        {"20110612", nullptr},
    };
    for (const auto &caso : casi) {
        focus(w->Text4);
        w->Text8.setText(QStringLiteral("13/12/2026"));
        focus(w->Text8);
        desktop->clipboard = QString::fromUtf8(caso.incollato);
        if (!caso.data)
            desktop->expectMsgBox(
                QStringLiteral("\"%1\" non è una data valida.\r\n\r\nScrivere giorno, mese e "
                               "anno in cifre, in quest'ordine e con l'anno di quattro cifre: per "
                               "esempio 15/06/2011.")
                    .arg(QString::fromUtf8(caso.incollato)));
        pressKey(w->Text8, vbKeyInsert, vbShiftMask);
        EXPECT_EQ(w->Text8.Text(), caso.data ? caso.data : "13/12/2026") << caso.incollato;
        EXPECT_TRUE(w->Text8.Focused()) << caso.incollato;
    }
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbOKOnly + vbExclamation);
    EXPECT_EQ(desktop->beeps, 0);

    // More than the box holds is refused whole, with the box's room.
    desktop->clipboard = QStringLiteral("giugno 2011");
    desktop->expectMsgBox(rifiutoTroppoLungo(w->Text8, desktop->clipboard, 10));
    pressKey(w->Text8, vbKeyInsert, vbShiftMask);
    EXPECT_EQ(w->Text8.Text(), QStringLiteral("13/12/2026"));
    EXPECT_EQ(desktop->beeps, 0);

    // Dropped, the same.
    dropText(w->Text4, QStringLiteral("2/7/2012"));
    EXPECT_EQ(w->Text4.Text(), QStringLiteral("02/07/2012"));
}

// The worked examples, years after their instalments fell due, as a late assessment meets them: on
// the test's day and on the machine's own, whatever it is.
TEST_F(RavvedimentoWindow, WorkedExamplesComputeWhateverTheDay)
{
    const struct {
        bool saldo;
        const char *dovuta;
        const char *versata; // with its payment date, or nothing paid
        const char *versamento;
        const char *ravvedimento;
        QStringList risultati;
        const char *totale;
    } esempi[] = {
        {false, "1000", "", "", "16072008", {"1.000,00", "30,00", "2,47", "1.032,47"}, "1.032,00"},
        {false, "1000", "", "", "17072008", {"1.000,00", "37,50", "2,55", "1.040,05"}, "1.040,00"},
        {false, "1000", "400", "10072005", "09082005", {"600,00", "18,00", "1,23", "619,23"}, "619,23"},
        {false, "200", "", "", "20012008", {"200,00", "7,50", "3,04", "210,54"}, "211,00"},
        {true, "500", "", "", "15022011", {"500,00", "18,75", "1,14", "519,89"}, "520,00"},
    };
    for (const QDateTime &giorno : {desktop->clock, QDateTime::currentDateTime()}) {
        desktop->clock = giorno;
        for (const auto &e : esempi) {
            click(w->cmdCancel);
            TextBox &dovuta = e.saldo ? w->Text5 : w->Text1;
            typeInto(e.saldo ? w->Text8 : w->Text4, QString::fromUtf8(e.ravvedimento));
            typeInto(dovuta, QString::fromUtf8(e.dovuta) + u'\r');
            typeKeys(e.saldo ? w->Text6 : w->Text2, QString::fromUtf8(e.versata) + u'\r');
            typeKeys(e.saldo ? w->Text7 : w->Text3, QString::fromUtf8(e.versamento));
            click(w->cmdCalcola);
            const std::string caso = giorno.toString().toStdString() + " " + e.ravvedimento;
            EXPECT_EQ(e.saldo ? saldo() : acconto(), e.risultati) << caso;
            EXPECT_EQ(e.saldo ? acconto() : saldo(), QStringList(4, QString())) << caso;
            EXPECT_EQ(w->Label23.Caption(), QString::fromUtf8(e.totale)) << caso;
        }
    }
    EXPECT_TRUE(desktop->shownBoxes.empty());
}

// A correction or payment date of a year before the tax began, or beyond the end of next year, is
// refused by "Calcola" on its box, quoted as typed, and the last results stay. A second click into the
// correction date, 50 pixels in, then a date typed over it gives 10/10/7201.
TEST_F(RavvedimentoWindow, DatesThatCannotBeMeantAreRefused)
{
    const auto rifiuto = [](const char *nome, const QString &data) {
        return QStringLiteral(
                   "La data %1 %2 non è accettabile.\r\n\r\nL'anno deve essere compreso tra il 1993, "
                   "primo anno dell'ICI, e il 2027.")
            .arg(QString::fromUtf8(nome), data);
    };
    typeInto(w->Text1, QStringLiteral("1000\r"));
    typeKeys(w->Text2, QStringLiteral("400\r"));
    typeKeys(w->Text3, QStringLiteral("10072005"));
    focus(w->Text4);
    w->Text4.editor()->grab(); // drawn as the user sees it: the date at the right
    clickText(w->Text4);       // the first click keeps the date selected
    clickText(w->Text4, 50 - w->Text4.widget()->width() / 2);
    ASSERT_EQ(w->Text4.SelLength(), 0);
    ASSERT_EQ(w->Text4.SelStart(), 1) << "the click lands between the day's digits";
    typeKeys(w->Text4, QStringLiteral("01072011"));
    ASSERT_EQ(w->Text4.Text(), QStringLiteral("10/10/7201"));
    desktop->expectMsgBox(rifiuto("del ravvedimento", QStringLiteral("10/10/7201")));
    click(w->cmdCalcola);
    EXPECT_TRUE(w->Text4.Focused());
    EXPECT_EQ(acconto(), QStringList(4, QString()));
    EXPECT_EQ(w->Label23.Caption(), QString());

    typeInto(w->Text4, QStringLiteral("09082005"));
    click(w->cmdCalcola);
    const QStringList risultati{"600,00", "18,00", "1,23", "619,23"};
    ASSERT_EQ(acconto(), risultati);

    const struct {
        TextBox *box;
        const char *nome;
        const char *data; // typed without its "/" marks
        const char *buona;
    } casi[] = {
        {&w->Text4, "del ravvedimento", "10/10/7201", "09082005"},
        {&w->Text4, "del ravvedimento", "10/10/0721", "09082005"},
        {&w->Text4, "del ravvedimento", "15/12/1992", "09082005"},
        {&w->Text3, "del versamento", "01/07/7201", "10072005"},
        {&w->Text3, "del versamento", "01/07/0721", "10072005"},
        {&w->Text3, "del versamento", "31/12/1992", "10072005"},
    };
    for (const auto &c : casi) {
        const QString data = QString::fromUtf8(c.data);
        focus(w->Text8); // the box selects its whole date when it gets the focus back
        typeInto(*c.box, QString(data).remove(u'/'));
        ASSERT_EQ(c.box->Text(), data);
        desktop->expectMsgBox(rifiuto(c.nome, data));
        click(w->cmdCalcola);
        EXPECT_EQ(desktop->shownBoxes.back().buttons, vbOKOnly + vbExclamation);
        EXPECT_EQ(desktop->shownBoxes.back().title, QStringLiteral("Fiscoro"));
        EXPECT_TRUE(c.box->Focused()) << c.data;
        EXPECT_EQ(acconto(), risultati) << c.data;
        EXPECT_EQ(w->Label23.Caption(), QStringLiteral("619,23")) << c.data;
        focus(w->Text8);
        typeInto(*c.box, QString::fromUtf8(c.buona));
    }
    EXPECT_EQ(desktop->shownBoxes.size(), std::size(casi) + 1);
}

TEST_F(RavvedimentoWindow, InformazioniOpensTheHelpPage)
{
    click(w->cmdHelp);
    const QString pagina = tempPath(QStringLiteral("Ravvedimento.htm"));
    ASSERT_EQ(desktop->opened.size(), 1);
    EXPECT_EQ(QFileInfo(desktop->opened[0]), QFileInfo(pagina));
    QFile scritta(pagina), risorsa(QStringLiteral(":/help/Ravvedimento.htm"));
    ASSERT_TRUE(scritta.open(QIODevice::ReadOnly));
    ASSERT_TRUE(risorsa.open(QIODevice::ReadOnly));
    EXPECT_EQ(scritta.readAll(), risorsa.readAll());
}

// "Annulla" and "Informazioni" read no box: they act at once, whatever an amount box holds.
TEST_F(RavvedimentoWindow, ResetAndHelpIgnoreARefusedAmount)
{
    typeInto(w->Text5, "2,500");
    click(w->cmdHelp);
    EXPECT_EQ(desktop->opened.size(), 1);
    typeInto(w->Text1, "1,2345");
    click(w->cmdCancel);
    EXPECT_EQ(w->Text1.Text(), "0,00");
    EXPECT_EQ(w->Text5.Text(), "0,00");
    EXPECT_TRUE(w->Text1.Focused());
    EXPECT_TRUE(desktop->shownBoxes.empty());
}

TEST_F(RavvedimentoWindow, AmountBoxesTakeTheItalianGroupingOrSayWhyNot)
{
    for (TextBox *box : {&w->Text1, &w->Text2, &w->Text5, &w->Text6})
        importi::prova(*desktop, *box, box == &w->Text1 ? w->Text5 : w->Text1, importi::Casella::Raggruppata);
}

} // namespace
