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

// A value out of its range reaches no calculation, whatever brought it: typed with decimals (the key
// release caps only what reads above 100 before the comma), pasted with the middle button, brought back
// by a redo, loaded with an archived record or a cadastral one, in farmland calculated by the bands. The
// results on show, stored or calculated before, go nowhere either. The message quotes the value and
// names its box, where the focus goes. Where the box's own rule corrects a value as the user leaves it
// or releases its key (the months' 12, the share's 100), the corrected value stands before anything is
// calculated.
TEST_F(RisultatiMostrati, AValueOutOfItsRangeIsRefusedOrCorrectedHoweverItCameIn)
{
    const auto mesi = [](const char *testo) {
        return QStringLiteral(
                   "\"%1\" non è un numero totale mesi valido: i mesi di possesso vanno da 1 a 12.\r\n"
                   "\r\nScrivere nella casella i mesi posseduti nell'anno: per esempio 12.")
            .arg(QString::fromUtf8(testo));
    };
    const auto rifiutoQuotaCitata = [](const char *testo) { return rifiutoQuota(QString::fromUtf8(testo)); };
    const auto daArchivio = [this](const char *record) {
        return [this, record]() -> MainForm & { return caricato(record); };
    };
    const auto riscrivi = [](TextBox MainForm::*casella, const char *testo) {
        return [casella, testo](MainForm &m) { typeInto(m.*casella, testo); };
    };
    const auto in = [](TextBox MainForm::*casella) {
        return [casella](MainForm &m) -> Control & { return m.*casella; };
    };
    const struct {
        const char *via, *testo;
        std::function<Control &(MainForm &)> casella;
        QString messaggio; // empty: the box's rule corrects the value to `corretto` and the calculation goes
        std::function<MainForm &()> porta;
        std::function<void(MainForm &)> ripara;
        const char *corretto = nullptr;
    } vie[] = {
        {"quota digitata con i decimali", "100,5", in(&MainForm::Text9), rifiutoQuotaCitata("100,5"),
         [this]() -> MainForm & {
             MainForm &m = calcolato();
             typeInto(m.Text9, "100,5");
             return m;
         },
         riscrivi(&MainForm::Text9, "50")},
        {"quota incollata", "150", in(&MainForm::Text9), rifiutoQuotaCitata("150"),
         [this]() -> MainForm & {
             MainForm &m = calcolato();
             incolla(m.Text9, QStringLiteral("150"));
             return m;
         },
         riscrivi(&MainForm::Text9, "50")},
        {"quota riportata da un ripristino", "100,5", in(&MainForm::Text9), rifiutoQuotaCitata("100,5"),
         [this]() -> MainForm & {
             MainForm &m = calcolato();
             typeInto(m.Text9, "100,5");
             pressKey(m.Text9, 'Z', vbCtrlMask);
             EXPECT_EQ(m.Text9.Text(), "100");
             pressKey(m.Text9, 'Y', vbCtrlMask);
             return m;
         },
         riscrivi(&MainForm::Text9, "50")},
        {"quota dall'archivio", "150", in(&MainForm::Text9), rifiutoQuotaCitata("150"),
         daArchivio("ROSSI MARIO;VIA ROMA 1;ROMA;2011;1.000,00;7;5;0;0;12;6;6;150;0;0;"
                    "735,00;1.102,50;0,00;551,25;0,00;551,25;0,00;0"),
         riscrivi(&MainForm::Text9, "50")},
        {"quota dal catasto", "150", in(&MainForm::Text9), rifiutoQuotaCitata("150"),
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
         },
         riscrivi(&MainForm::Text9, "50")},
        {"quota nei terreni per scaglioni", "150", in(&MainForm::Text9), rifiutoQuotaCitata("150"),
         [this]() -> MainForm & {
             MainForm &m = calcolato();
             click(m.Option1[3]);
             click(m.chkTerreni);
             pressAccessKey('C');
             EXPECT_EQ(m.Label8.Caption(), "187,13");
             incolla(m.Text9, QStringLiteral("150"));
             return m;
         },
         riscrivi(&MainForm::Text9, "50")},
        {"13 mesi dall'archivio", "13", in(&MainForm::Text8), mesi("13"),
         daArchivio("ROSSI MARIO;VIA ROMA 1;ROMA;2011;1.000,00;7;5;0;0;13;7;6;100;0;0;"
                    "735,00;796,25;0,00;428,75;0,00;367,50;0,00;0"),
         riscrivi(&MainForm::Text8, "12")},
        {"14 mesi di terreni per scaglioni dall'archivio", "14", in(&MainForm::Text8), mesi("14"),
         daArchivio("ROSSI MARIO;PODERE 1;ROMA;2011;1.000,00;7;0;25;0;14;7;7;100;3;0;"
                    "187,13;218,32;0,00;109,16;0,00;109,16;0,00;0"),
         riscrivi(&MainForm::Text8, "12")},
        {"proprietari di tre cifre dall'archivio", "123", in(&MainForm::txtNum),
         QStringLiteral(
             "\"123\" non è un numero di proprietari valido: il numero si scrive in cifre, al più "
             "due.\r\n\r\nScrivere nella casella quanti proprietari vi hanno l'abitazione principale: "
             "per esempio 1."),
         daArchivio("ROSSI MARIO;VIA ROMA 1;ROMA;2011;1.000,00;7;5;0;200,00;12;6;6;100;0;1;"
                    "735,00;735,00;1,63;366,69;0,81;366,68;0,82;123"),
         riscrivi(&MainForm::txtNum, "1")},
        {"anno di cinque cifre dall'archivio", "20111", in(&MainForm::Text2),
         QStringLiteral("\"20111\" non è un anno d'imposta valido: l'anno si scrive in cifre, al più quattro."
                        "\r\n\r\nScrivere nella casella l'anno d'imposta: per esempio 2011."),
         daArchivio("ROSSI MARIO;VIA ROMA 1;ROMA;20111;1.000,00;7;5;0;0;12;6;6;100;0;0;"
                    "735,00;735,00;0,00;367,50;0,00;367,50;0,00;0"),
         riscrivi(&MainForm::Text2, "2011")},
        {"terreno come abitazione principale dall'archivio", nullptr,
         [](MainForm &m) -> Control & { return m.Option1[3]; },
         QStringLiteral("Solo un'abitazione può essere \"Abitazione principale\": la tipologia scelta non ha "
                        "detrazione.\r\n\r\nScegliere la prima tipologia, le abitazioni, oppure togliere il "
                        "segno da \"Abitazione principale\"."),
         daArchivio("ROSSI MARIO;PODERE 1;ROMA;2011;1.000,00;7;0;25;200,00;12;6;6;100;3;1;"
                    "656,25;656,25;200,00;228,13;100,00;228,12;100,00;1"),
         [](MainForm &m) { click(m.Option1[0]); }},
        {"13 mesi digitati", "13", in(&MainForm::Text8), QString(),
         [this]() -> MainForm & {
             MainForm &m = calcolato();
             typeInto(m.Text8, "13");
             return m;
         },
         nullptr, "12"},
        {"13 mesi incollati", "13", in(&MainForm::Text8), QString(),
         [this]() -> MainForm & {
             MainForm &m = calcolato();
             incolla(m.Text8, QStringLiteral("13"));
             return m;
         },
         nullptr, "12"},
        {"quota 150 digitata", "100", in(&MainForm::Text9), QString(),
         [this]() -> MainForm & {
             MainForm &m = calcolato();
             typeInto(m.Text9, "150");
             return m;
         },
         nullptr, "100"},
    };
    for (const auto &v : vie) {
        SCOPED_TRACE(v.via);
        MainForm *m = &v.porta();
        Control &casella = v.casella(*m);
        if (v.testo) {
            ASSERT_EQ(static_cast<TextBox &>(casella).Text(), v.testo);
        }
        if (v.messaggio.isEmpty()) {
            pressAccessKey('C');
            EXPECT_EQ(static_cast<TextBox &>(casella).Text(), v.corretto);
            EXPECT_EQ(m->Label10.Caption(), "735,00") << "calculated with the value the box shows";
            continue;
        }
        const QByteArray archiviato = fileBytes(archivio());
        if (!m->Label8.Caption().isEmpty()) {
            // Each exit from a window brought afresh: the box left once takes its own rule's value.
            const std::function<void(MainForm &)> azioni[] = {
                [](MainForm &f) { click(f.Command3); }, [](MainForm &f) { click(f.cmdBol); },
                [](MainForm &f) { click(f.cmdF24); }, [](MainForm &f) { click(f.Command4); },
                [](MainForm &) { form<Principale>().EseguiPulsante(5); }};
            for (const auto &azione : azioni) {
                m = &v.porta();
                desktop->expectMsgBox(v.messaggio);
                focus(m->Combo1);
                azione(*m);
                EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation | vbOKOnly);
                EXPECT_TRUE(v.casella(*m).Focused());
            }
            m = &v.porta();
        }
        desktop->expectMsgBox(v.messaggio);
        focus(m->Combo1);
        pressAccessKey('C');
        EXPECT_TRUE(v.casella(*m).Focused());
        EXPECT_EQ(m->Label8.Caption(), "") << "no results left of another value";
        EXPECT_EQ(fileBytes(archivio()), archiviato) << "nothing archived";
        EXPECT_FALSE(isLoaded<frmBollettino>() || isLoaded<frmF24>()) << "nothing handed over";
        EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("fiscoro.pdf")))) << "nothing printed";

        v.ripara(*m);
        pressAccessKey('C');
        EXPECT_FALSE(m->Label8.Caption().isEmpty()) << "the value mended, the calculation goes";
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
// figures: farmland taxed by the bands gets its tick back, and so does the single payment; a part-year
// split stays as stored; instalments the comparison with the previous year split otherwise are the
// year's still. It is printed, archived again unchanged and handed over, and "Calcola ICI" gives its
// figures again. A record whose figures no input gives (a tax, a share) goes nowhere until it is
// calculated again. The reload's own rounding of the instalments is no difference, in lire or in euro.
TEST_F(RisultatiMostrati, ARecordLoadedShowsTheInputsOfItsFigures)
{
    const struct {
        const char *caso, *record;
        bool perScaglioni, unica, estraneo;
        const char *primoSemestre, *secondoSemestre;
        const char *versamentoF24;         // the F24's total: the saldo, or the single payment
        const char *ricalcolato = nullptr; // the taxpayer's tax once calculated again; none: the record's
    } casi[] = {
        {"terreni per scaglioni",
         "ROSSI MARIO;PODERE 1;ROMA;2011;1.000,00;7;0;25;0;12;6;6;100;3;0;"
         "187,13;187,13;0,00;93,57;0,00;93,57;0,00;0",
         true, false, false, "6", "6", "94,00"},
        {"due mesi e sei",
         "ROSSI MARIO;VIA ROMA 1;ROMA;2011;1.000,00;7;5;0;0;8;2;6;100;0;0;"
         "735,00;490,00;0,00;122,50;0,00;367,50;0,00;0",
         false, false, false, "2", "6", "368,00"},
        {"terreni in lire",
         "ROSSI MARIO;PODERE 2;ROMA;1999;1.000.000;7;0;25;0;12;6;6;100;3;0;"
         "656.250;656.250;0;295.313;0;360.938;0;0",
         false, false, false, "6", "6", "361000,00"},
        {"casa in lire",
         "ROSSI MARIO;VIA ROMA 1;ROMA;2000;1.000.000;7;5;0;0;12;6;6;100;0;0;"
         "735.000;735.000;0;330.750;0;404.250;0;0",
         false, false, false, "6", "6", "404000,00"},
        {"casa in euro",
         "ROSSI MARIO;VIA ROMA 1;ROMA;2011;1.000,00;7;5;0;0;12;6;6;100;0;0;"
         "735,00;735,00;0,00;367,50;0,00;367,50;0,00;0",
         false, false, false, "6", "6", "368,00"},
        {"soluzione unica",
         "ROSSI MARIO;VIA ROMA 1;ROMA;2011;1.000,00;7;5;0;0;12;6;6;100;0;0;"
         "735,00;735,00;0,00;735,00;0,00;0,00;0,00;0",
         false, true, false, "6", "6", "735,00"},
        {"soluzione unica in lire",
         "ROSSI MARIO;VIA ROMA 1;ROMA;2000;1.000.000;7;5;0;0;12;6;6;100;0;0;"
         "735.000;735.000;0;735.000;0;0;0;0",
         false, true, false, "6", "6", "735000,00"},
        {"rate del raffronto con l'anno precedente",
         "ROSSI MARIO;VIA ROMA 1;ROMA;2011;1.000,00;7;5;0;0;12;6;6;100;0;0;"
         "735,00;735,00;0,00;300,00;0,00;435,00;0,00;0",
         false, false, false, "6", "6", "435,00", "735,00"},
        {"terreni di un'imposta che nessun dato dà",
         "ROSSI MARIO;PODERE 1;ROMA;2011;1.000,00;7;0;25;0;12;6;6;100;3;0;"
         "500,00;500,00;0,00;250,00;0,00;250,00;0,00;0",
         false, false, true, "6", "6", "", "656,25"},
        {"casa di un'imposta che nessun dato dà",
         "ROSSI MARIO;VIA ROMA 1;ROMA;2011;1.000,00;7;5;0;0;12;6;6;100;0;0;"
         "800,00;800,00;0,00;400,00;0,00;400,00;0,00;0",
         false, false, true, "6", "6", "", "735,00"},
        {"quota 50 con le cifre del 100 %",
         "ROSSI MARIO;VIA ROMA 1;ROMA;2011;1.000,00;7;5;0;0;12;6;6;50;0;0;"
         "735,00;735,00;0,00;367,50;0,00;367,50;0,00;0",
         false, false, true, "6", "6", "", "367,50"},
    };
    const QString UnicaF24 =
        QString(DomandaF24)
            .replace(QStringLiteral(
                         "Clicca SI per l'ACCONTO\r\nClicca NO per il SALDO\r\nAnnulla per abbandonare\r\n"),
                     QString::fromUtf8("Si è scelto il pagamento in SOLUZIONE UNICA.\r\n"));
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        const QByteArray record = QByteArray(c.record) + "\r\n";
        MainForm *m = &caricato(c.record);
        EXPECT_EQ(m->chkTerreni.Value(), c.perScaglioni ? vbChecked : vbUnchecked);
        EXPECT_EQ(m->chkUnica.Value(), c.unica ? vbChecked : vbUnchecked);
        percorriConInvio(*m);
        EXPECT_EQ(m->Text1.Text(), c.primoSemestre);
        EXPECT_EQ(m->Text10.Text(), c.secondoSemestre);

        if (c.estraneo) {
            const std::function<void()> azioni[] = {[&] { click(m->Command3); }, [&] { click(m->cmdBol); },
                                                    [&] { click(m->cmdF24); }, [&] { click(m->Command4); },
                                                    [] { form<Principale>().EseguiPulsante(5); }};
            for (const auto &azione : azioni) {
                desktop->expectMsgBox(RisultatiEstranei);
                azione();
                EXPECT_TRUE(m->Command1.Focused());
            }
            EXPECT_EQ(fileBytes(archivio()), record);
            EXPECT_FALSE(isLoaded<frmBollettino>() || isLoaded<frmF24>()) << "nothing handed over";
            pressAccessKey('C');
            EXPECT_EQ(m->Label10.Caption(), c.ricalcolato) << "as the boxes say";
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
        desktop->expectMsgBox(c.unica ? UnicaF24 : DomandaF24, c.unica ? vbYes : vbNo);
        click(m->cmdF24);
        EXPECT_TRUE(isLoaded<frmF24>());
        if (isLoaded<frmF24>()) {
            const frmF24 &f24 = form<frmF24>();
            EXPECT_EQ(f24.txtTotale.Text(), c.versamentoF24);
            EXPECT_EQ(f24.chkAcconto.Value(), c.unica ? vbChecked : vbUnchecked);
            EXPECT_EQ(f24.chkSaldo.Value(), vbChecked);
        }

        // Calculated again from the boxes it shows, the record gives its own figures.
        const QStringList campi = QString::fromLatin1(c.record).split(u';');
        m = &caricato(c.record);
        pressAccessKey('C');
        EXPECT_EQ(m->Label8.Caption(), campi[15]);
        EXPECT_EQ(m->Label10.Caption(), campi[16]);
        if (c.ricalcolato)
            continue; // the comparison's split is its own
        EXPECT_EQ(core::globals().RataAcconto, campi[18]);
        EXPECT_EQ(core::globals().RataSaldo, campi[20]);
    }
}

} // namespace
