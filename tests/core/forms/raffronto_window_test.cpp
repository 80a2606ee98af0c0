#include <QFile>
#include <QLineEdit>

#include "core/confronto.h"
#include "core/forms/MainForm.h"
#include "core/forms/Raffronto.h"
#include "core/globals.h"
#include "tests/support/importi.h"
#include "tests/support/window_test.h"

using namespace core;
using namespace platform;

namespace
{

class RaffrontoWindow : public WindowTest
{
protected:
    // The same home archived for 2010: 620,00 paid in two instalments, with 103,30 of deduction.
    void archivia2010()
    {
        QFile archivio(programPath("ici.dat"));
        ASSERT_TRUE(archivio.open(QIODevice::WriteOnly));
        archivio.write("ROSSI MARIO;VIA ROMA 1;MILANO;2010;1.606,60;5;0;0;103,3;12;6;6;100;0;1;"
                       "723,30;723,30;103,30;300,00;51,65;320,00;51,65;1\r\n");
    }
    // The main home of 2011 that the comparison starts from: 803,30 of tax less 103,30 of deduction,
    // shown as two instalments of 350,00 with 51,65 of deduction each.
    MainForm &calcolo2011() { return calcolo("2011", "1606,6"); }
    MainForm &calcolo(const char *anno, const char *rendita, const char *detrazione = "103,3")
    {
        MainForm &m = form<MainForm>();
        typeInto(m.Combo1, "ROSSI MARIO");
        typeInto(m.Combo3, "VIA ROMA 1");
        typeInto(m.Combo2, "MILANO");
        typeInto(m.Text2, anno);
        typeInto(m.Text3, rendita);
        typeInto(m.Text4, "5");
        typeInto(m.Text5, "0");
        click(m.Check1);
        typeInto(m.Text7, detrazione);
        click(m.Command1);
        if (QStringLiteral("2011") != QLatin1String(anno))
            return m;
        EXPECT_EQ(m.Label12.Caption(), "350,00");
        EXPECT_EQ(m.Label13.Caption(), "51,65");
        EXPECT_EQ(m.Label14.Caption(), "350,00");
        EXPECT_EQ(m.Label15.Caption(), "51,65");
        return m;
    }
};

TEST_F(RaffrontoWindow, FindsLastYearsPaymentAndBringsTheInstalmentsBack)
{
    archivia2010();
    MainForm &m = calcolo2011();

    desktop->expectModal<Raffronto>([&](Raffronto &r) {
        EXPECT_EQ(r.Caption(), "Fiscoro - Raffronto anno precedente");
        EXPECT_EQ(r.Frame1.Caption(), "Riporta i dati dell'anno 2010:");
        EXPECT_EQ(r.Frame2.Caption(), "Calcolo per l'anno 2011:");
        EXPECT_EQ(r.Text1.Text(), "620,00");
        EXPECT_EQ(r.Text2.Text(), "103,30");
        EXPECT_EQ(r.lblRA.Caption(), "---");
        EXPECT_FALSE(r.Command2.Enabled()) << "nothing to bring back before a computation";

        click(r.Command1);
        EXPECT_EQ(r.lblRA.Caption(), "310,00");
        EXPECT_EQ(r.lblDA.Caption(), "51,65");
        EXPECT_EQ(r.lblRS.Caption(), "390,00");
        EXPECT_EQ(r.lblDS.Caption(), "51,65");
        click(r.Command2);
    });
    click(m.Command4);
    EXPECT_FALSE(isLoaded<Raffronto>());
    EXPECT_EQ(m.Label12.Caption(), "310,00");
    EXPECT_EQ(m.Label14.Caption(), "390,00");
    EXPECT_EQ(m.Label13.Caption(), "51,65");
    EXPECT_EQ(m.Label15.Caption(), "51,65");
    EXPECT_EQ(m.Label18.Caption(), "700,00") << "the tax to pay is left as it was";
    EXPECT_EQ(globals().RataAcconto, "310,00");
    EXPECT_EQ(globals().RataSaldo, "390,00");
    EXPECT_TRUE(m.Command4.Focused());
}

// Last year's record, whose share the calculation refuses, brings no payment over: the window says
// which record and why, and starts from nothing paid.
TEST_F(RaffrontoWindow, LastYearsRecordOutOfRangeIsNamedAndBringsNothing)
{
    QFile archivio(programPath("ici.dat"));
    ASSERT_TRUE(archivio.open(QIODevice::WriteOnly));
    archivio.write("ROSSI MARIO;VIA ROMA 1;MILANO;2010;1.606,60;5;0;0;103,3;12;6;6;150;0;1;"
                   "803,30;1.204,95;103,30;550,83;51,65;550,82;51,65;1\r\n");
    archivio.close();
    MainForm &m = calcolo2011();
    desktop->expectMsgBox(QString::fromUtf8(
        "Il calcolo archiviato di ROSSI MARIO per l'immobile di VIA ROMA 1 a MILANO, anno 2010, "
        "ha un valore che il calcolo non accetta:\r\n\r\n\"150\" non è una quota % di possesso "
        "valida: la quota non può superare 100.\r\n\r\nScrivere nella casella la parte "
        "posseduta, da 0 a 100: per esempio 50.\r\n\r\nCaricare il calcolo dall'archivio, "
        "correggerlo, premere \"Calcola ICI\" e archiviarlo di nuovo."));
    desktop->expectModal<Raffronto>([&](Raffronto &r) {
        EXPECT_EQ(r.Text1.Text(), "0");
        EXPECT_EQ(r.Text2.Text(), "0");
        click(r.Command3);
    });
    click(m.Command4);
}

// The window opens with last year's payment selected: a click into it keeps it selected, so that the
// amount typed replaces it instead of going in before it (600.620,50).
TEST_F(RaffrontoWindow, AClickIntoThePaymentItOpensWithReplacesIt)
{
    archivia2010();
    MainForm &m = calcolo2011();
    desktop->expectModal<Raffronto>([&](Raffronto &r) {
        ASSERT_TRUE(r.Text1.Focused());
        ASSERT_EQ(r.Text1.SelLength(), 6);
        clickText(r.Text1);
        typeKeys(r.Text1, "600,50\t");
        EXPECT_EQ(r.Text1.Text(), "600,50");
        click(r.Command1);
        EXPECT_EQ(r.lblRA.Caption(), "300,25");
        EXPECT_EQ(r.lblRS.Caption(), "399,75");
        // The next click places the caret.
        focus(r.Text1);
        clickText(r.Text1);
        clickText(r.Text1);
        EXPECT_EQ(r.Text1.SelLength(), 0);
        click(r.Command3);
    });
    click(m.Command4);
}

TEST_F(RaffrontoWindow, TypedPaymentWarnsWhenItCoversThisYearAndChiudiBringsNothingBack)
{
    MainForm &m = calcolo2011();
    desktop->expectMsgBox(AvvisoVersatoNonInferiore());
    desktop->expectModal<Raffronto>([&](Raffronto &r) {
        EXPECT_EQ(r.Text1.Text(), "0") << "no record of 2010 in the archive";
        typeInto(r.Text1, "800");
        // Emptied with the box's own Cut (its context menu), then left: it stays empty, as in
        // the calculation window, and counts as nothing.
        focus(r.Text2);
        static_cast<QLineEdit *>(r.Text2.editor())->selectAll();
        static_cast<QLineEdit *>(r.Text2.editor())->cut();
        EXPECT_EQ(r.Text1.Text(), "800,00");
        focus(r.Command1);
        EXPECT_EQ(r.Text2.Text(), "");
        click(r.Command1);
        EXPECT_EQ(r.lblRA.Caption(), "400,00");
        EXPECT_EQ(r.lblRS.Caption(), "300,00");
        EXPECT_EQ(r.lblDA.Caption(), "0,00");
        EXPECT_EQ(r.lblDS.Caption(), "103,30");
        click(r.Command3);
    });
    click(m.Command4);
    EXPECT_EQ(m.Label12.Caption(), "350,00");
    EXPECT_EQ(m.Label14.Caption(), "350,00");
}

// "Riporta" brings back only the instalments of the amounts the boxes show: one of them changed after
// "Calcola importi" is refused until the instalments are worked out again; the same amount typed
// another way is no change.
TEST_F(RaffrontoWindow, ChangedAmountsAreComputedAgainBeforeTheyGoBack)
{
    MainForm &m = calcolo2011();
    const QString ricalcola = QStringLiteral("I dati sono stati modificati dopo il calcolo.\r\n"
                                             "Premi \"Calcola importi\" per aggiornare i risultati.");
    desktop->expectModal<Raffronto>([&](Raffronto &r) {
        for (TextBox *box : {&r.Text1, &r.Text2}) {
            typeInto(r.Text1, "600");
            typeInto(r.Text2, "100");
            click(r.Command1);
            ASSERT_EQ(r.lblRA.Caption(), "300,00");
            typeInto(*box, "200");
            desktop->expectMsgBox(ricalcola);
            click(r.Command2);
            ASSERT_TRUE(isLoaded<Raffronto>()) << "nothing brought back";
            EXPECT_EQ(desktop->shownBoxes.back().buttons, vbInformation | vbOKOnly);
            EXPECT_TRUE(r.Command1.Focused());
            EXPECT_EQ(r.lblRA.Caption(), "300,00") << "the instalments stay on show";
        }
        typeInto(r.Text1, "600,00");
        typeInto(r.Text2, "100");
        click(r.Command2);
    });
    click(m.Command4);
    EXPECT_FALSE(isLoaded<Raffronto>());
    EXPECT_EQ(m.Label12.Caption(), "300,00");
    EXPECT_EQ(m.Label14.Caption(), "400,00");
    EXPECT_EQ(m.Label13.Caption(), "50,00");
    EXPECT_EQ(globals().RataAcconto, "300,00");
}

// "Chiudi" writes nothing back, so it closes at once whatever an amount box holds.
TEST_F(RaffrontoWindow, ClosingIgnoresARefusedAmount)
{
    MainForm &m = calcolo2011();
    desktop->expectModal<Raffronto>([&](Raffronto &r) {
        typeInto(r.Text1, "2,500");
        click(r.Command3);
    });
    click(m.Command4);
    EXPECT_TRUE(desktop->shownBoxes.empty());
    EXPECT_EQ(m.Label12.Caption(), "350,00");
}

TEST_F(RaffrontoWindow, AmountBoxesTakeTheItalianGroupingOrSayWhyNot)
{
    MainForm &m = calcolo2011();
    desktop->expectModal<Raffronto>([&](Raffronto &r) {
        importi::prova(*desktop, r.Text1, r.Text2, importi::Casella::Raggruppata);
        importi::prova(*desktop, r.Text2, r.Text1, importi::Casella::Raggruppata);
        click(r.Command3);
    });
    click(m.Command4);
    click(m.Command2);
    MainForm &lire = calcolo("2001", "3.000.000", "200.000");
    desktop->expectModal<Raffronto>([&](Raffronto &r) {
        importi::prova(*desktop, r.Text1, r.Text2, importi::Casella::Lire);
        importi::prova(*desktop, r.Text2, r.Text1, importi::Casella::Lire);
        click(r.Command3);
    });
    click(lire.Command4);
}

} // namespace
