// The calculation window's results go on to the archive, the payment forms, the comparison and the
// print only as those of the boxes it shows: a share of possession above 100 is refused however it came
// into its box, and a record loaded from the archive shows the inputs that give its figures.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <functional>

#include "archives/forms/Archivio.h"
#include "archives/forms/Immobili.h"
#include "core/forms/MainForm.h"
#include "core/globals.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmF24.h"
#include "platform/forms/qtdesktop.h"
#include "shell/forms/Principale.h"
#include "tests/pdf/pdf_test_support.h"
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

const QString RisultatiEstranei =
    QStringLiteral("I risultati caricati dall'archivio non corrispondono ai dati mostrati.\r\n"
                   "Premi \"Calcola ICI\" per calcolarli dai dati mostrati.");
const QString AnnoDiverso = QString::fromUtf8("L'anno indicato non è quello corrente, proseguo?");
const QString DomandaF24 =
    QStringLiteral("Si precisa che il versamento deve essere unico per tutti gli\r\n"
                   "immobili che un contribuente dichiara per un determinato comune.\r\n"
                   "Passando i dati di un singolo calcolo al modello F24 si intende il possesso\r\n"
                   "di un solo immobile per il comune di ubicazione.\r\n\r\n"
                   "Vuoi creare il modello F24 per il versamento ICI?\r\n\r\n"
                   "Clicca SI per l'ACCONTO\r\nClicca NO per il SALDO\r\nAnnulla per abbandonare\r\n");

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

    // Enter through every box, from the taxpayer's name to the share, as a user checks a record.
    void percorriConInvio(MainForm &m)
    {
        focus(m.Combo1);
        for (int passi = 0; passi < 20 && !m.Text9.Focused(); ++passi)
            typeKeys(*m.ActiveControl(), QStringLiteral("\r"));
        ASSERT_TRUE(m.Text9.Focused());
        typeKeys(m.Text9, QStringLiteral("\r"));
    }

    // "Stampa" on the bar, the question about the year answered Yes, then the print's own.
    void stampato()
    {
        desktop->expectMsgBox(AnnoDiverso, vbYes);
        desktop->expectMsgBox(QStringLiteral("Vuoi stampare il Fiscoro eseguito?"), vbYes);
        form<Principale>().EseguiPulsante(5);
        ASSERT_FALSE(desktop->opened.isEmpty());
        EXPECT_EQ(desktop->opened.back(), tempPath(QStringLiteral("fiscoro.pdf")));
        pdftest::expectValidPdf(desktop->opened.back());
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

// The refusal of a share of 150, a real message box closed with Enter: the key's release, which comes
// to the share box once the box has closed, is no key typed there. The share stays as it was, unlike
// a share typed over 100, which the release of its own key caps.
TEST_F(RisultatiMostrati, AKeyThatClosesAMessageActsOnTheMessageAlone)
{
    MainForm &m = caricato("ROSSI MARIO;VIA ROMA 1;ROMA;2011;1.000,00;7;5;0;0;12;6;6;150;0;0;"
                           "735,00;1.102,50;0,00;551,25;0,00;551,25;0,00;0");
    const std::unique_ptr<Desktop> qt = makeQtDesktop();
    setDesktop(qt.get());
    const auto ripristina = qScopeGuard([this] { setDesktop(desktop.get()); });
    QString mostrato;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_TRUE(box);
        for (QLabel *l : box->findChildren<QLabel *>())
            mostrato += l->text();
        QTest::keyPress(box, Qt::Key_Return);
    });
    click(m.Command1);
    EXPECT_TRUE(mostrato.startsWith(QStringLiteral("\"150\" non è una quota"))) << mostrato.toStdString();
    ASSERT_TRUE(m.Text9.Focused());
    QTest::keyRelease(m.Text9.editor(), Qt::Key_Return);
    EXPECT_EQ(m.Text9.Text(), "150");
    EXPECT_EQ(m.Label8.Caption(), "");

    typeInto(m.Text9, "160");
    EXPECT_EQ(m.Text9.Text(), "100") << "the keys typed in the box are released there";
}

// A record loaded from the archive and stepped through with Enter shows the inputs that give its
// figures: farmland taxed by the bands gets its tick back, a part-year split stays as stored. It is
// printed, archived again unchanged and handed over, and "Calcola ICI" gives its figures again. A
// farmland record whose tax no input gives goes nowhere until it is calculated again.
TEST_F(RisultatiMostrati, ARecordLoadedShowsTheInputsOfItsFigures)
{
    const struct {
        const char *caso, *record;
        bool perScaglioni, estraneo;
        const char *primoSemestre, *secondoSemestre, *saldoF24;
    } casi[] = {
        {"terreni per scaglioni",
         "ROSSI MARIO;PODERE 1;ROMA;2011;1.000,00;7;0;25;0;12;6;6;100;3;0;"
         "187,13;187,13;0,00;93,57;0,00;93,57;0,00;0",
         true, false, "6", "6", "94,00"},
        {"due mesi e sei",
         "ROSSI MARIO;VIA ROMA 1;ROMA;2011;1.000,00;7;5;0;0;8;2;6;100;0;0;"
         "735,00;490,00;0,00;122,50;0,00;367,50;0,00;0",
         false, false, "2", "6", "368,00"},
        {"terreni in lire",
         "ROSSI MARIO;PODERE 2;ROMA;1999;1.000.000;7;0;25;0;12;6;6;100;3;0;"
         "656.250;656.250;0;295.313;0;360.938;0;0",
         false, false, "6", "6", "361000,00"},
        {"casa in euro",
         "ROSSI MARIO;VIA ROMA 1;ROMA;2011;1.000,00;7;5;0;0;12;6;6;100;0;0;"
         "735,00;735,00;0,00;367,50;0,00;367,50;0,00;0",
         false, false, "6", "6", "368,00"},
        {"terreni di un'imposta che nessun dato dà",
         "ROSSI MARIO;PODERE 1;ROMA;2011;1.000,00;7;0;25;0;12;6;6;100;3;0;"
         "500,00;500,00;0,00;250,00;0,00;250,00;0,00;0",
         false, true, "6", "6", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        const QByteArray record = QByteArray(c.record) + "\r\n";
        MainForm *m = &caricato(c.record);
        EXPECT_EQ(m->chkTerreni.Value(), c.perScaglioni ? vbChecked : vbUnchecked);
        percorriConInvio(*m);
        EXPECT_EQ(m->Text1.Text(), c.primoSemestre);
        EXPECT_EQ(m->Text10.Text(), c.secondoSemestre);

        if (c.estraneo) {
            const std::function<void()> azioni[] = {[&] { click(m->Command3); }, [&] { click(m->cmdF24); },
                                                    [] { form<Principale>().EseguiPulsante(5); }};
            for (const auto &azione : azioni) {
                desktop->expectMsgBox(RisultatiEstranei);
                azione();
                EXPECT_TRUE(m->Command1.Focused());
            }
            EXPECT_EQ(fileBytes(archivio()), record);
            pressAccessKey('C');
            EXPECT_EQ(m->Label8.Caption(), "656,25") << "at the plain rate, as the boxes say";
            stampato();
            continue;
        }

        stampato();
        desktop->expectMsgBox(QStringLiteral("Vuoi archiviare questi dati?"), vbYes);
        desktop->expectMsgBox(AnnoDiverso, vbYes);
        desktop->expectMsgBox(
            QStringLiteral("Questo immobile è già presente nell'archivio.\r\nVuoi sovrascriverlo?"), vbYes);
        desktop->expectMsgBox(QStringLiteral("Dati archiviati!"));
        click(m->Command3);
        EXPECT_EQ(fileBytes(archivio()), record) << "archived again as it was";
        desktop->expectMsgBox(DomandaF24, vbNo);
        click(m->cmdF24);
        EXPECT_TRUE(isLoaded<frmF24>());
        if (isLoaded<frmF24>()) {
            EXPECT_EQ(form<frmF24>().txtTotale.Text(), c.saldoF24);
        }

        // Calculated again from the boxes it shows, the record gives its own figures.
        const QStringList campi = QString::fromLatin1(c.record).split(u';');
        m = &caricato(c.record);
        pressAccessKey('C');
        EXPECT_EQ(m->Label8.Caption(), campi[15]);
        EXPECT_EQ(m->Label10.Caption(), campi[16]);
        EXPECT_EQ(core::globals().RataAcconto, campi[18]);
        EXPECT_EQ(core::globals().RataSaldo, campi[20]);
    }
}

} // namespace
