// The calculation window's results go on to the archive, the payment forms, the comparison and the
// print only as those of the boxes it shows: a share of possession above 100 is refused however it came
// into its box.

#include <QFile>
#include <functional>

#include "archives/forms/Archivio.h"
#include "archives/forms/Immobili.h"
#include "core/forms/MainForm.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmF24.h"
#include "shell/forms/Principale.h"
#include "tests/support/files.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

QString rifiutoQuota(const QString &quota)
{
    return u'"' + quota +
           QString::fromUtf8("\" non è una quota % di possesso valida: la quota non può superare 100.\r\n\r\n"
                             "Scrivere nella casella la parte posseduta, da 0 a 100: per esempio 50.");
}

class RisultatiMostrati : public WindowTest
{
protected:
    QString archivio() const { return programPath(QStringLiteral("ici.dat")); }

    // The calculation window opened afresh from the bar: a house of 2011 in Rome, income 1.000,00
    // revalued by 5 % at 7 per thousand, calculated (735,00).
    MainForm &calcolato()
    {
        form<Principale>().EseguiPulsante(1);
        MainForm &m = form<MainForm>();
        typeInto(m.Combo1, "ROSSI MARIO");
        typeInto(m.Combo3, "VIA ROMA 1");
        typeInto(m.Combo2, "ROMA");
        typeInto(m.Text2, "2011");
        typeInto(m.Text3, "1000");
        typeInto(m.Text4, "7");
        pressAccessKey('C');
        EXPECT_EQ(m.Label8.Caption(), "735,00");
        return m;
    }

    // ici.dat holding the one record, loaded with the archive window's "Carica dati selezionati".
    MainForm &caricato(const char *record)
    {
        QFile file(archivio());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(record) + "\r\n");
        file.close();
        form<Principale>().EseguiPulsante(3);
        clickItem(form<Archivio>().List1[0], 0);
        pressAccessKey('C');
        return form<MainForm>();
    }

    // The box emptied, then the text pasted with the middle button.
    void incolla(TextBox &box, const QString &testo)
    {
        focus(box);
        typeKeys(box, QStringLiteral("\b"));
        desktop->selection = testo;
        middleClick(box);
    }
};

// A share above 100 reaches no calculation, whatever brought it: typed with decimals (the key release
// caps only what reads above 100 before the comma), pasted with the middle button, loaded with an
// archived record or a cadastral one, in farmland calculated by the bands. The results on show, stored
// or calculated before, go nowhere either. The message quotes the share and names its box.
TEST_F(RisultatiMostrati, AShareAboveAHundredIsRefusedHoweverItCameIn)
{
    const struct {
        const char *via, *quota;
        std::function<MainForm &()> porta;
    } vie[] = {
        {"digitata", "100,5",
         [this]() -> MainForm & {
             MainForm &m = calcolato();
             typeInto(m.Text9, "100,5");
             return m;
         }},
        {"incollata", "150",
         [this]() -> MainForm & {
             MainForm &m = calcolato();
             incolla(m.Text9, QStringLiteral("150"));
             return m;
         }},
        {"dall'archivio", "150",
         [this]() -> MainForm & {
             return caricato("ROSSI MARIO;VIA ROMA 1;ROMA;2011;1.000,00;7;5;0;0;12;6;6;150;0;0;"
                             "735,00;1.102,50;0,00;551,25;0,00;551,25;0,00;0");
         }},
        {"dal catasto", "150",
         [this]() -> MainForm & {
             QFile file(programPath(QStringLiteral("icicat.dat")));
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("ROSSI MARIO;ROMA;VIA ROMA 1;0;;;;;;A/2;;;;150;1.000,00;;;\r\n");
             file.close();
             form<Principale>().EseguiPulsante(4);
             Immobili &registro = form<Immobili>();
             pickItem(registro.cboUtente,
                      int(registro.cboUtente.texts().indexOf(QStringLiteral("ROSSI MARIO"))));
             clickItem(registro.lstCatasto, 0);
             click(registro.Command1[4]);
             MainForm &m = form<MainForm>();
             typeInto(m.Text4, "7"); // the register has no rate
             return m;
         }},
        {"nei terreni per scaglioni", "150",
         [this]() -> MainForm & {
             MainForm &m = calcolato();
             click(m.Option1[3]);
             click(m.chkTerreni);
             pressAccessKey('C');
             EXPECT_EQ(m.Label8.Caption(), "187,13");
             incolla(m.Text9, QStringLiteral("150"));
             return m;
         }},
    };
    for (const auto &v : vie) {
        SCOPED_TRACE(v.via);
        MainForm &m = v.porta();
        const QString quota = QString::fromUtf8(v.quota);
        ASSERT_EQ(m.Text9.Text(), quota);
        const QByteArray archiviato = fileBytes(archivio());
        const std::function<void()> azioni[] = {[&] { click(m.Command3); }, [&] { click(m.cmdBol); },
                                                [&] { click(m.cmdF24); }, [&] { click(m.Command4); },
                                                [] { form<Principale>().EseguiPulsante(5); }};
        if (!m.Label8.Caption().isEmpty()) {
            for (const auto &azione : azioni) {
                desktop->expectMsgBox(rifiutoQuota(quota));
                focus(m.Text3);
                azione();
                EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation | vbOKOnly);
                EXPECT_TRUE(m.Text9.Focused());
            }
        }
        desktop->expectMsgBox(rifiutoQuota(quota));
        pressAccessKey('C');
        EXPECT_TRUE(m.Text9.Focused());
        EXPECT_EQ(m.Label8.Caption(), "") << "no results left of another share";
        EXPECT_EQ(fileBytes(archivio()), archiviato) << "nothing archived";
        EXPECT_FALSE(isLoaded<frmBollettino>() || isLoaded<frmF24>()) << "nothing handed over";
        EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("fiscoro.pdf")))) << "nothing printed";

        typeInto(m.Text9, "50");
        pressAccessKey('C');
        EXPECT_FALSE(m.Label8.Caption().isEmpty()) << "the share mended, the calculation goes";
    }
}

// The share capped at 100 as 150 is typed: an undo passes over the 150 the cap took away, which the
// key's release would cap again, and brings back the share before it.
TEST_F(RisultatiMostrati, AnUndoOfTheCappedShareBringsBackTheOneBefore)
{
    MainForm &m = form<MainForm>();
    click(m.Option1[3]);
    click(m.chkTerreni);
    typeInto(m.Text9, "50\t");
    typeInto(m.Text9, "150");
    ASSERT_EQ(m.Text9.Text(), "100");
    pressKey(m.Text9, 'Z', vbCtrlMask);
    EXPECT_EQ(m.Text9.Text(), "50");
    pressKey(m.Text9, 'Y', vbCtrlMask);
    EXPECT_EQ(m.Text9.Text(), "100");
    EXPECT_EQ(desktop->beeps, 0);
}

} // namespace
