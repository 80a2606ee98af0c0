#include <QApplication>
#include <QFile>
#include <set>

#include "archives/forms/Archivio.h"
#include "core/forms/MainForm.h"
#include "core/forms/Raffronto.h"
#include "core/forms/Terreni.h"
#include "core/globals.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmF24.h"
#include "shell/forms/Principale.h"
#include "tests/pdf/pdf_test_support.h"
#include "tests/support/files.h"
#include "tests/support/importi.h"
#include "tests/support/window_test.h"

using namespace core;
using namespace platform;

namespace
{

// The calculation window as the program shows it, inside the main frame, used with the keyboard.
class CalcoloDaTastiera : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m = &form<MainForm>();
    }

    // A house of 2011 with an income of 1.000,00 revalued by 5 % at 7 per thousand: 735,00 a year.
    void casa2011()
    {
        typeInto(m->Text2, "2011");
        typeInto(m->Text3, "1000");
        typeInto(m->Text4, "7");
    }

    MainForm *m = nullptr;
};

TEST_F(CalcoloDaTastiera, AnAccessKeyLeavesTheBoxBeingEditedFirst)
{
    ASSERT_NE(m->subWindow(), nullptr) << "inside the main frame";
    casa2011();
    // Four months typed, then Alt+C at once: leaving the months box splits them 4 and 0 first.
    typeInto(m->Text8, "4");
    pressAccessKey('C');
    EXPECT_EQ(m->Text1.Text(), "4");
    EXPECT_EQ(m->Text10.Text(), "0");
    EXPECT_EQ(m->Label10.Caption(), "245,00");
    EXPECT_EQ(m->Label12.Caption(), "245,00");
    EXPECT_EQ(m->Label14.Caption(), "0,00");
    EXPECT_TRUE(m->Command1.Focused());

    // A share left at "0" becomes 100 % before the calculation reads it.
    typeInto(m->Text8, "12");
    typeInto(m->Text9, "0");
    pressAccessKey('c');
    EXPECT_EQ(m->Text9.Text(), "100");
    EXPECT_EQ(m->Label10.Caption(), "735,00");

    // Alt+N: a new calculation.
    pressAccessKey('N');
    EXPECT_EQ(m->Label8.Caption(), "");
    EXPECT_EQ(m->Text2.Text(), "2026");
}

TEST_F(CalcoloDaTastiera, SpaceTicksTheBoxesChoosesTheTypeAndPressesTheButtons)
{
    casa2011();
    focus(m->Check1);
    pressKey(m->Check1, vbKeySpace);
    EXPECT_EQ(m->Check1.Value(), vbChecked);
    EXPECT_TRUE(m->txtNum.Focused());
    EXPECT_EQ(m->txtNum.Text(), "1");
    typeInto(m->Text7, "200");

    focus(m->chkUnica);
    pressKey(m->chkUnica, vbKeySpace);
    EXPECT_EQ(m->chkUnica.Value(), vbChecked);
    focus(m->Command1);
    pressKey(m->Command1, vbKeySpace);
    EXPECT_EQ(m->Label12.Caption(), "535,00") << "one single payment, the deduction taken off";

    focus(m->Option1[3]);
    pressKey(m->Option1[3], vbKeySpace);
    EXPECT_TRUE(m->Option1[3].Value());
    EXPECT_EQ(m->Check1.Value(), vbUnchecked);
    ASSERT_TRUE(m->chkTerreni.Visible());
    focus(m->chkTerreni);
    pressKey(m->chkTerreni, vbKeySpace);
    EXPECT_EQ(m->chkTerreni.Value(), vbChecked);
}

TEST_F(CalcoloDaTastiera, AfterTheComparisonClosesTheKeysWorkInTheCalculationAgain)
{
    casa2011();
    pressAccessKey('C');
    ASSERT_TRUE(m->Command4.Enabled());
    desktop->expectModal<Raffronto>([&](Raffronto &r) {
        EXPECT_EQ(r.parentWidget(), m->window()) << "owned by the main frame";
        click(r.Command3);
    });
    click(m->Command4);
    EXPECT_TRUE(m->Command4.Focused()) << "the focus is back where it was";
    pressAccessKey('N');
    EXPECT_EQ(m->Label8.Caption(), "") << "Alt+N reached the calculation window";
}

// The multipliers after the property types end on one vertical line in any proportional font, not
// only in one whose blank happens to be half a digit wide (as the program's is): here the letters
// are spaced apart, so that two blanks no longer make up for one digit.
TEST_F(CalcoloDaTastiera, MultipliersLineUpOnTheRight)
{
    std::set<int> rightEdges;
    for (Label &moltiplicatore : m->Label6) {
        QFont spaziato = moltiplicatore.font();
        spaziato.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        moltiplicatore.setFont(spaziato);
        const QImage drawn = moltiplicatore.grab().toImage();
        int right = -1;
        for (int x = 0; x < drawn.width(); ++x)
            for (int y = 0; y < drawn.height(); ++y)
                if (qGray(drawn.pixel(x, y)) < 128)
                    right = x;
        ASSERT_GE(right, 0) << moltiplicatore.Caption().toStdString();
        rightEdges.insert(moltiplicatore.widget()->x() + right);
    }
    EXPECT_LE(*rightEdges.rbegin() - *rightEdges.begin(), 1);
}

// Amounts are shown rounded on their decimal value, halves away from zero: the June instalment of
// 320,775 (half of 641,55) is 320,78, though the binary value held is a little below the half.
TEST_F(CalcoloDaTastiera, HalfCentInstalmentsAreShownRoundedUp)
{
    typeInto(m->Text2, "2005");
    typeInto(m->Text3, "1000");
    typeInto(m->Text4, "6,11");
    pressAccessKey('C');
    EXPECT_EQ(m->Label8.Caption(), "641,55");
    EXPECT_EQ(m->Label12.Caption(), "320,78");
    EXPECT_EQ(globals().RataAcconto, "320,78");
}

// The user's steps: the taxpayer, the address and the municipality, each with Enter, the year as it
// is, the income and the rate, then Alt+C. An amount is read as the Italian reader reads it; one that
// is refused is never calculated, archived or handed over: one message, and the focus back in the box.
TEST_F(CalcoloDaTastiera, ARefusedAmountIsNeitherCalculatedNorArchived)
{
    focus(m->Combo1);
    for (const auto &[box, testo] :
         std::initializer_list<std::pair<Control *, const char *>>{{&m->Combo1, "ROSSI MARIO\r"},
                                                                   {&m->Combo3, "VIA ROMA 1\r"},
                                                                   {&m->Combo2, "ROMA\r"},
                                                                   {&m->Text2, "\r"},
                                                                   {&m->Text3, "1000\r"},
                                                                   {&m->Text4, "7\r"}}) {
        ASSERT_TRUE(box->Focused()) << testo;
        typeKeys(*box, QString::fromUtf8(testo));
    }
    pressAccessKey('C');
    EXPECT_EQ(m->Label10.Caption(), "735,00");

    focus(m->Text3);
    typeKeys(m->Text3, "1.234");
    pressAccessKey('C');
    EXPECT_EQ(m->Text3.Text(), "1.234,00") << "one thousand two hundred thirty-four";
    EXPECT_EQ(m->Label10.Caption(), "906,99");

    focus(m->Text3);
    typeKeys(m->Text3, "2,500");
    const QString rifiuto = importi::rifiuto(QStringLiteral("2,500"), "2.500,00 oppure 2,50");
    const std::function<void()> azioni[] = {[] { pressAccessKey('C'); }, [] { pressAccessKey('A'); },
                                            [this] { click(m->Command3); }, [this] { click(m->cmdBol); },
                                            [this] { click(m->cmdF24); }};
    for (const auto &azione : azioni) {
        desktop->expectMsgBox(rifiuto);
        const size_t avvisi = desktop->shownBoxes.size();
        azione();
        EXPECT_EQ(desktop->shownBoxes.size(), avvisi + 1);
        EXPECT_TRUE(m->Text3.Focused());
        EXPECT_EQ(m->Text3.Text(), "2,500");
    }
    EXPECT_EQ(m->Label10.Caption(), "906,99");
    EXPECT_FALSE(isLoaded<frmBollettino>() || isLoaded<frmF24>()) << "nothing handed over";
    EXPECT_FALSE(QFile::exists(programPath(QStringLiteral("ici.dat")))) << "nothing archived";

    // A new calculation drops whatever the boxes hold, at once.
    click(m->Command2);
    EXPECT_EQ(m->Text3.Text(), "0");
    EXPECT_EQ(m->Label10.Caption(), "");

    // The main home with a deduction of 0,00 adds no message of its own: the refusal comes alone.
    click(m->Check1);
    typeInto(m->Text7, "0");
    typeInto(m->Text3, "2,500");
    desktop->expectMsgBox(rifiuto);
    const size_t avvisi = desktop->shownBoxes.size();
    pressAccessKey('C');
    EXPECT_EQ(desktop->shownBoxes.size(), avvisi + 1);
    EXPECT_TRUE(m->Text3.Focused());
    EXPECT_EQ(m->Label10.Caption(), "");
}

// What follows a calculation takes it from the results shown: they must be those of the boxes as
// they stand, or nothing goes anywhere.
class DopoIlCalcolo : public CalcoloDaTastiera
{
protected:
    void SetUp() override
    {
        CalcoloDaTastiera::SetUp();
        typeInto(m->Combo1, "ROSSI MARIO");
        typeInto(m->Combo3, "VIA ROMA 1");
        typeInto(m->Combo2, "ROMA");
        casa2011();
        pressAccessKey('C');
        ASSERT_EQ(m->Label8.Caption(), "735,00");
    }

    // "Stampa" on the main frame's bar, the question about the year of 2011 answered Yes.
    void stampa(const QString &rifiuto)
    {
        desktop->expectMsgBox(QStringLiteral("L'anno indicato non è quello corrente, proseguo?"), vbYes);
        desktop->expectMsgBox(rifiuto);
        form<Principale>().EseguiPulsante(5);
    }

    void nienteAndatoDaNessunaParte()
    {
        EXPECT_FALSE(QFile::exists(programPath(QStringLiteral("ici.dat")))) << "nothing archived";
        EXPECT_FALSE(isLoaded<frmBollettino>() || isLoaded<frmF24>()) << "nothing handed over";
        EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("fiscoro.pdf")))) << "nothing printed";
    }
};

// A box that no longer reads as a number refuses the calculation, and the old results go with it:
// "Archivia dati", the slip, the F24 form and the comparison stay off, the report has nothing to print.
// The message quotes the text as the box shows it and names the box.
TEST_F(DopoIlCalcolo, ARefusedCalculationLeavesNoResults)
{
    const struct {
        TextBox MainForm::*box;
        const char *digitato, *mostrato, *campo, *esempio, *valido;
    } casi[] = {
        {&MainForm::Text9, "1.234,56", "1,234,56", "la quota % di possesso", "50", "100"},
        {&MainForm::Text4, "6,5,1", "6,5,1", "l'aliquota ICI", "6,5", "7"},
        {&MainForm::Text5, "1.234,56", "1,234,56", "la rivalutazione del reddito catastale", "5", "5"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.campo);
        TextBox &box = m->*c.box;
        typeInto(box, c.digitato);
        ASSERT_EQ(box.Text(), c.mostrato);
        desktop->expectMsgBox(messaggioNumeroNonValido(
            QString::fromUtf8(c.mostrato), QString::fromUtf8(c.campo), QString::fromUtf8(c.esempio)));
        pressAccessKey('C');
        EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation | vbOKOnly);
        EXPECT_TRUE(box.Focused());
        for (Label *risultato : {&m->Label8, &m->Label10, &m->Label11, &m->Label12, &m->Label13, &m->Label14,
                                 &m->Label15, &m->Label18})
            EXPECT_EQ(risultato->Caption(), "");
        for (CommandButton *b : {&m->Command3, &m->Command4, &m->cmdBol, &m->cmdF24})
            EXPECT_FALSE(b->Enabled());
        pressAccessKey('A');
        for (CommandButton *b : {&m->Command3, &m->cmdBol, &m->cmdF24})
            click(*b);
        stampa(QStringLiteral("Devi prima eseguire il calcolo per il contribuente."));
        EXPECT_TRUE(m->Command1.Focused());

        typeInto(box, c.valido);
        pressAccessKey('C');
        EXPECT_EQ(m->Label8.Caption(), "735,00") << "a calculation that succeeds brings them back";
        EXPECT_TRUE(m->Command3.Enabled());
    }
    nienteAndatoDaNessunaParte();

    // An empty box is asked for, as a missing value.
    m->Text9.setText(QString());
    desktop->expectMsgBox(messaggioCampo(QStringLiteral("quota di possesso")));
    pressAccessKey('C');
    EXPECT_TRUE(m->Text9.Focused());
}

// A box changed after the calculation leaves its results on show, but none of them goes anywhere
// until "Calcola ICI" has worked them out for the boxes as they stand.
TEST_F(DopoIlCalcolo, AChangedBoxIsCalculatedAgainFirst)
{
    typeInto(m->Text9, "50");
    const std::function<void()> azioni[] = {[this] { click(m->Command3); }, [this] { click(m->cmdBol); },
                                            [this] { click(m->cmdF24); }, [this] { click(m->Command4); },
                                            [] { pressAccessKey('A'); }};
    for (const auto &azione : azioni) {
        desktop->expectMsgBox(messaggioRicalcolo());
        azione();
        EXPECT_EQ(desktop->shownBoxes.back().buttons, vbInformation | vbOKOnly);
        EXPECT_TRUE(m->Command1.Focused());
    }
    // The print refuses them before it asks about the year, which is not this one.
    desktop->expectMsgBox(messaggioRicalcolo());
    form<Principale>().EseguiPulsante(5);
    EXPECT_TRUE(m->Command1.Focused());
    EXPECT_EQ(m->Label10.Caption(), "735,00") << "the results stay on show";
    nienteAndatoDaNessunaParte();

    // "Soluzione unica" changes the instalments: ticked after the calculation, it is calculated first;
    // cleared again, the results are those of the boxes once more.
    pressAccessKey('C');
    EXPECT_EQ(m->Label10.Caption(), "367,50");
    click(m->chkUnica);
    desktop->expectMsgBox(messaggioRicalcolo());
    click(m->Command3);
    click(m->chkUnica);
    desktop->expectMsgBox(QStringLiteral("Vuoi archiviare questi dati?"), vbYes);
    desktop->expectMsgBox(QStringLiteral("L'anno indicato non è quello corrente, proseguo?"), vbYes);
    desktop->expectMsgBox(QStringLiteral("Dati archiviati!"));
    click(m->Command3);
    EXPECT_EQ(fileBytes(programPath(QStringLiteral("ici.dat"))),
              "ROSSI MARIO;VIA ROMA 1;ROMA;2011;1.000,00;7;5;0;0;12;6;6;50;0;0;"
              "735,00;367,50;0,00;183,75;0,00;183,75;0,00;0\r\n");
}

// Farmland farmed directly in 2011, dominical income 1.000,00 revalued by 25 %, rate 7 per thousand,
// calculated by the bands: 187,13.
class TerreniCalcolati : public DopoIlCalcolo
{
protected:
    void SetUp() override
    {
        CalcoloDaTastiera::SetUp();
        typeInto(m->Combo1, "ROSSI MARIO");
        typeInto(m->Combo3, "PODERE 1");
        typeInto(m->Combo2, "ROMA");
        typeInto(m->Text2, "2011");
        click(m->Option1[3]);
        click(m->chkTerreni);
        typeInto(m->Text3, "1000");
        typeInto(m->Text4, "7");
        pressAccessKey('C');
        ASSERT_EQ(m->Label8.Caption(), "187,13");
        ASSERT_TRUE(m->cmdTerreni.Visible());
    }
};

// The calculation by bands reads its boxes through the check of every calculation: a text that is no
// number, or a negative one, is refused with the box named, and nothing is shown, archived, handed over
// or printed from it. The keys refuse "-": a negative value comes in with a record loaded, as written.
TEST_F(TerreniCalcolati, AMistypedBoxIsRefusedAsInEveryCalculation)
{
    const struct {
        TextBox MainForm::*box;
        const char *testo;
        bool digitato;
        const char *campo, *esempio, *valido;
    } casi[] = {
        {&MainForm::Text9, "1,234,56", true, "la quota % di possesso", "50", "100"},
        {&MainForm::Text9, "-3", false, "la quota % di possesso", "50", "100"},
        {&MainForm::Text4, "6,5,1", true, "l'aliquota ICI", "6,5", "7"},
        {&MainForm::Text4, "1,234,56", true, "l'aliquota ICI", "6,5", "7"},
        {&MainForm::Text4, "-3", false, "l'aliquota ICI", "6,5", "7"},
        {&MainForm::Text6, "1,234,56", true, "la rivalutazione del reddito dominicale", "25", "25"},
        {&MainForm::Text6, "6,5,1", true, "la rivalutazione del reddito dominicale", "25", "25"},
        {&MainForm::Text6, "-3", false, "la rivalutazione del reddito dominicale", "25", "25"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.testo);
        TextBox &box = m->*c.box;
        const QString testo = QString::fromUtf8(c.testo);
        if (c.digitato)
            typeInto(box, testo);
        else
            box.setText(testo);
        ASSERT_EQ(box.Text(), testo);
        desktop->expectMsgBox(
            messaggioNumeroNonValido(testo, QString::fromUtf8(c.campo), QString::fromUtf8(c.esempio)));
        pressAccessKey('C');
        EXPECT_TRUE(box.Focused());
        for (Label *risultato : {&m->Label8, &m->Label10, &m->Label12, &m->Label14, &m->Label18})
            EXPECT_EQ(risultato->Caption(), "");
        EXPECT_FALSE(m->cmdTerreni.Visible()) << "no detail of bands left unread";
        pressAccessKey('A');
        for (CommandButton *b : {&m->Command3, &m->cmdBol, &m->cmdF24})
            click(*b);
        stampa(QStringLiteral("Devi prima eseguire il calcolo per il contribuente."));

        box.setText(QString::fromUtf8(c.valido));
        pressAccessKey('C');
        ASSERT_EQ(m->Label8.Caption(), "187,13");
        EXPECT_TRUE(m->cmdTerreni.Visible());
    }
    nienteAndatoDaNessunaParte();

    // The detail of the bands is that of the boxes the results were calculated from.
    typeInto(m->Text4, "8");
    desktop->expectMsgBox(messaggioRicalcolo());
    click(m->cmdTerreni);
    EXPECT_FALSE(isLoaded<Terreni>());
}

// An older archive keeps the income as "1000". Loaded from the archive window and stepped through
// with Enter, the box shows it as 1.000,00, the same amount: the results still stand, and the record
// prints, is archived again and is handed over.
TEST_F(CalcoloDaTastiera, ARecordSteppedThroughWithEnterStillGoesEverywhere)
{
    const QByteArray vecchio("ROSSI MARIO;VIA ROMA 1;ROMA;2011;1000;7;5;0;0;12;6;6;100;0;0;"
                             "735,00;735,00;0,00;367,50;0,00;367,50;0,00;0\r\n");
    QFile file(programPath(QStringLiteral("ici.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(vecchio);
    file.close();
    Principale &frame = form<Principale>();
    frame.EseguiPulsante(3);
    clickItem(form<Archivio>().List1[0], 0);
    pressAccessKey('C');
    m = &form<MainForm>();
    ASSERT_EQ(m->Text3.Text(), "1000");

    focus(m->Text2);
    typeKeys(m->Text2, "\r");
    ASSERT_TRUE(m->Text3.Focused());
    typeKeys(m->Text3, "\r");
    ASSERT_TRUE(m->Text4.Focused());
    EXPECT_EQ(m->Text3.Text(), "1.000,00");
    EXPECT_EQ(m->Label12.Caption(), "368,00");

    const QString anno = QStringLiteral("L'anno indicato non è quello corrente, proseguo?");
    desktop->expectMsgBox(anno, vbYes);
    desktop->expectMsgBox(QStringLiteral("Vuoi stampare il Fiscoro eseguito?"), vbYes);
    frame.EseguiPulsante(5);
    ASSERT_EQ(desktop->opened.size(), 1);
    EXPECT_EQ(desktop->opened[0], tempPath(QStringLiteral("fiscoro.pdf")));
    pdftest::expectValidPdf(desktop->opened[0]);

    desktop->expectMsgBox(QStringLiteral("Vuoi archiviare questi dati?"), vbYes);
    desktop->expectMsgBox(anno, vbYes);
    desktop->expectMsgBox(
        QStringLiteral("Questo immobile è già presente nell'archivio.\r\nVuoi sovrascriverlo?"), vbYes);
    desktop->expectMsgBox(QStringLiteral("Dati archiviati!"));
    pressAccessKey('A');
    EXPECT_EQ(fileBytes(programPath(QStringLiteral("ici.dat"))),
              QByteArray(vecchio).replace(";1000;", ";1.000,00;"));

    desktop->expectMsgBox(
        QStringLiteral("Si precisa che il versamento deve essere unico per tutti gli\r\n"
                       "immobili che un contribuente dichiara per un determinato comune.\r\n"
                       "Passando i dati di un singolo calcolo al modello F24 si intende il possesso\r\n"
                       "di un solo immobile per il comune di ubicazione.\r\n\r\n"
                       "Vuoi creare il modello F24 per il versamento ICI?\r\n\r\n"
                       "Clicca SI per l'ACCONTO\r\nClicca NO per il SALDO\r\nAnnulla per abbandonare\r\n"),
        vbNo);
    click(m->cmdF24);
    ASSERT_TRUE(isLoaded<frmF24>());
    EXPECT_EQ(form<frmF24>().txtTotale.Text(), "368,00");
}

// Thirteen months become 12 as the box is left, which disables the two half-year boxes the focus was
// going to: Tab and Enter go on past them to the share, not back to the first box of the window.
TEST_F(CalcoloDaTastiera, LeavingThirteenMonthsGoesOnToTheShare)
{
    for (const char *tasto : {"\t", "\r"}) {
        SCOPED_TRACE(tasto[0] == '\t' ? "Tab" : "Enter");
        typeInto(m->Text8, "13");
        ASSERT_TRUE(m->Text1.Enabled());
        typeKeys(m->Text8, QString::fromLatin1(tasto));
        EXPECT_EQ(m->Text8.Text(), "12");
        EXPECT_FALSE(m->Text1.Enabled());
        EXPECT_FALSE(m->Text10.Enabled());
        ASSERT_TRUE(m->Text9.Focused());
        typeKeys(m->Text9, "50");
        EXPECT_EQ(m->Text9.Text(), "50") << "the share selected, as the focus selects it";
    }
}

TEST_F(CalcoloDaTastiera, AmountBoxesTakeTheItalianGroupingOrSayWhyNot)
{
    click(m->Check1); // the deduction box opens with the main home
    for (const auto &[anno, tipo] :
         {std::pair{"2011", importi::Casella::Raggruppata}, std::pair{"2001", importi::Casella::Lire}}) {
        typeInto(m->Text2, anno);
        for (TextBox *box : {&m->Text3, &m->Text7})
            importi::prova(*desktop, *box, m->Text4, tipo);
    }
}

} // namespace
