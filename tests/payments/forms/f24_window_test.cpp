// The F24 window as a user meets it: inside the main frame, typed into, completed with its pickers,
// checked, saved, reloaded and printed with the keyboard and the mouse.

#include "payments/forms/frmF24.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "core/globals.h"
#include "payments/forms/frmCFdati.h"
#include "payments/forms/frmCodComune.h"
#include "payments/forms/frmDatiIci.h"
#include "payments/forms/frmTributi.h"
#include "platform/textfile.h"
#include "shell/forms/Principale.h"
#include "tests/payments/pagina_pdf.h"
#include "tests/pdf/pdf_test_support.h"
#include "tests/support/files.h"
#include "tests/support/fit.h"
#include "tests/support/importi.h"
#include "tests/support/incollati.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

// Passes the form's formal codice fiscale check; compila types it, and the checks test prints with
// it after refusing a code ending in A.
const QString CodiceValido = QStringLiteral("VRDNNA85C55H501E");
const QString Domanda = QStringLiteral("Vuoi archiviare i dati di questo modello F24?");
// Asked after Domanda when the file already holds a record with the same key; answering no leaves
// the file as it was.
const QString Sovrascrivi =
    QStringLiteral("Questo modello F24 è già presente nell'archivio.\r\nVuoi sovrascriverlo?");
const QString Archiviati = QStringLiteral("Dati archiviati!");

// Opens the F24 window before each test; the window lives inside the main frame that WindowTest
// provides.
class F24Window : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        f = &form<frmF24>();
    }

    // A form that passes every check, typed in.
    void compila()
    {
        typeInto(f->txtCognome, "Verdi");
        typeInto(f->txtNome, "Anna");
        typeInto(f->txtCF, CodiceValido);
        typeInto(f->txtCC, "banca di prova");
        typeInto(f->txtIntestato, "roma centro");
        typeInto(f->txtProvincia, "rm");
        typeInto(f->txtConto, "000012345678");
        typeInto(f->txtABIadd, "01005");
        typeInto(f->txtCABadd, "03200");
        typeInto(f->txtTotale, "1234.56");
        typeInto(f->txtDetrazione, "103,29");
        typeInto(f->txtTributo, "3901");
        typeInto(f->txtCAP, "h501");
        typeInto(f->txtAnno, "2007");
        typeInto(f->txtNumero, "1");
        click(f->chkAcconto);
    }

    // Queues each expected box with its answer, in the order the save is expected to show them,
    // then presses Salva. The list must follow the save's dialogue step by step.
    void salva(std::initializer_list<std::pair<QString, int>> risposte)
    {
        for (const auto &[testo, risposta] : risposte)
            desktop->expectMsgBox(testo, risposta);
        click(f->cmdSalva);
    }

    // icif24.dat in the program folder holds one saved form per CRLF-ended line, which the save
    // tests count and compare.
    QString archivio() const { return programPath(QStringLiteral("icif24.dat")); }
    QByteArray file() const { return fileBytes(archivio()); }
    // The print writes here, and desktop->opened records the file it opens.
    QString pdf() const { return tempPath(QStringLiteral("f24.pdf")); }

    frmF24 *f = nullptr;
};

TEST_F(F24Window, OpensEmptyAtItsSizeAndTheFrameScrollsToIt)
{
    EXPECT_EQ(f->Caption(), QStringLiteral("Stampa F24 predeterminato ICI"));
    // The inner size in twips: 11040 by 6975.
    EXPECT_EQ(f->ScaleWidth(), 11040);
    EXPECT_EQ(f->ScaleHeight(), 6975);
    for (TextBox *box : {&f->txtCognome, &f->txtCF, &f->txtIntestato, &f->txtTotale, &f->txtCAP})
        EXPECT_EQ(box->Text(), QString());
    for (CheckBox *box : {&f->chkAcconto, &f->chkSaldo, &f->chkBanca, &f->chkTutore, &f->chkNodati})
        EXPECT_EQ(box->Value(), vbUnchecked);

    // A little taller than the frame: it scrolls down to the foot, never across.
    expectFitsTheFrameAcrossAndScrolls(*f);
}

TEST_F(F24Window, EnterAndEscMoveAlongTheWindowTabReachesTheButtons)
{
    // The order that Enter follows, from the surname to cmdSalva. Command1 and the picker buttons
    // are not part of it and are reached only with Tab.
    const std::vector<Control *> ordine = {
        &f->txtCognome, &f->txtNome,   &f->txtCF,      &f->txtCC,         &f->txtIntestato, &f->txtProvincia,
        &f->txtAssegno, &f->txtABIass, &f->txtCABass,  &f->chkBanca,      &f->chkCircolare, &f->txtConto,
        &f->txtABIadd,  &f->txtCABadd, &f->txtTotale,  &f->txtDetrazione, &f->txtTributo,   &f->txtCAP,
        &f->txtAnno,    &f->txtNumero, &f->chkAcconto, &f->chkSaldo,      &f->chkRitardo,   &f->chkVariati,
        &f->chkTutore,  &f->chkNodati, &f->cmdSalva};
    focus(f->txtCognome);
    // Each Enter is sent to the control expected to hold the focus, so a broken link shows as the
    // index printed in the failure.
    for (size_t i = 0; i + 1 < ordine.size(); ++i) {
        typeKeys(*ordine[i], "\r");
        EXPECT_TRUE(ordine[i + 1]->Focused()) << "after control " << i;
    }
    // Tab from cmdSalva goes past Command1, then the load and picker buttons, and wraps around to
    // txtCognome.
    for (Control *dopo :
         std::initializer_list<Control *>{&f->Command1, &f->cmdCarica, &f->cmdConcessionario, &f->cmdUtente,
                                          &f->cmdCalcolaCF, &f->cmdTributo, &f->cmdCatasto, &f->txtCognome}) {
        pressKey(*static_cast<Control *>(f->ActiveControl()), vbKeyTab);
        EXPECT_TRUE(dopo->Focused()) << dopo->widget()->metaObject()->className();
    }
    // Esc moves one step back along the same order: from chkBanca to txtCABass, which comes just
    // before it.
    typeKeys(f->chkBanca, "\x1b");
    EXPECT_TRUE(f->txtCABass.Focused());

    // Space ticks a box and presses a button.
    focus(f->chkTutore);
    pressKey(f->chkTutore, vbKeySpace);
    EXPECT_EQ(f->chkTutore.Value(), vbChecked);
    // No icif24.dat exists yet, so pressing the load button with Space only shows this message.
    desktop->expectMsgBox(QStringLiteral("Non ci sono modelli F24 archiviati."));
    focus(f->cmdCarica);
    pressKey(f->cmdCarica, vbKeySpace);
}

TEST_F(F24Window, EachBoxTakesOnlyItsKeys)
{
    // Each box drops the keys its rule refuses and upper-cases where its rule says so; txtCAP
    // keeps lower case while focused.
    const struct {
        TextBox *box;
        const char *tasti;
        const char *testo;
    } casi[] = {
        {&f->txtCognome, "De Luca-Rossi, m.;", "De LucaRossi m"},
        {&f->txtCC, "banca, d'italia-1.", "BANCA D'ITALIA1"},
        {&f->txtProvincia, "r.m-x", "RM"},
        {&f->txtCF, "vrd.nna,85;c", "VRDNNA85C"},
        {&f->txtTributo, "39.01x", "3901"},
        {&f->txtCAP, "h5,01", "h501"}, // upper case only when left
        {&f->txtIntestato, "roma, centro; - sud.", "ROMA CENTRO - SUD."},
        // Capitals of Windows-1252 only, as the archive holds them: µ and ß have none there.
        {&f->txtCC, "poste µß à œ", "POSTE µß À Œ"},
        {&f->txtConto, "cc 12/a, 3;", "cc 12/a 3"},
        {&f->txtAssegno, "12a3-4.5", "12345"},
        {&f->txtAnno, "20a078", "2007"},
        {&f->txtNumero, "1x234", "123"},
        {&f->txtTotale, "12.5a", "12,5"},
    };
    for (const auto &c : casi) {
        typeInto(*c.box, QString::fromUtf8(c.tasti));
        EXPECT_EQ(c.box->Text(), QString::fromUtf8(c.testo)) << c.tasti;
    }
}

// A text pasted, dropped or put in by the middle button goes in whole, by the box's rules, or is
// refused whole with a message naming what the box cannot take: characters the archives cannot
// hold, characters its rule refuses, more characters than it has room for.
TEST_F(F24Window, APasteGoesInWholeOrIsRefusedWithWhatTheBoxCannotTake)
{
    // Builds the refusal text: the box's label in quotes, then each reason on its own line,
    // starting with CRLF and "- ".
    const auto rifiuto = [](const char *casella, const char *motivi) {
        return QStringLiteral("Il testo non è stato inserito nella casella \"%1\":\r\n")
                   .arg(QString::fromUtf8(casella)) +
               QString::fromUtf8(motivi);
    };
    const struct {
        TextBox *box;
        const char *incollato;
        const char *testo;
        QString messaggio; // empty: taken
    } casi[] = {
        {&f->txtAnno, "2011", "2011", {}},
        {&f->txtAnno, "abc;def", "",
         rifiuto(
             "Anno contributivo di imposta",
             "\r\n- la casella non accetta i caratteri \"a\", \"b\", \"c\", \";\", \"d\", \"e\" e \"f\".")},
        {&f->txtAnno, "a2011;20", "",
         rifiuto(
             "Anno contributivo di imposta",
             "\r\n- la casella non accetta i caratteri \"a\" e \";\".\r\n- \"a2011;20\" è di 8 caratteri e "
             "nella casella c'è posto per 4.")},
        {&f->txtCognome, "Wałęsa-Rossi; Lech", "",
         rifiuto("Cognome", "\r\n- i caratteri \"ł\" e \"ę\" non si possono conservare negli archivi del "
                            "programma.\r\n- la casella non accetta i caratteri \"-\" e \";\".")},
        {&f->txtProvincia, "rm", "RM", {}},
        {&f->txtProvincia, "r.m;x", "",
         rifiuto("Provincia", "\r\n- la casella non accetta i caratteri \".\" e \";\".\r\n- \"r.m;x\" è di 5 "
                              "caratteri e nella casella c'è posto per 2.")},
        {&f->txtTotale, "12.5", "12,50", {}},
        {&f->txtTotale, "12.5;x", "", importi::rifiuto(QStringLiteral("12.5;x"))},
    };
    // Every case is tried in every way incolla knows, so all the ways of pasting must give the
    // same text or the same message.
    for (const auto &c : casi) {
        for (int modo = 0; modo < ModiDiIncollare; ++modo) {
            // Emptied before each way, so the room left in the box is always the whole box.
            c.box->setText("");
            if (!c.messaggio.isEmpty())
                desktop->expectMsgBox(c.messaggio);
            incolla(*desktop, *c.box, QString::fromUtf8(c.incollato), modo);
            EXPECT_EQ(c.box->Text(), QString::fromUtf8(c.testo)) << c.incollato << " way " << modo;
        }
    }
    // A refused paste is told by its message alone and never by a beep.
    EXPECT_EQ(desktop->beeps, 0);
}

TEST_F(F24Window, ASurnameIsStoredAsTheBoxShowsIt)
{
    compila();
    desktop->beeps = 0;
    // ł and ę have no Windows-1252 form: each typed key is dropped with a beep, so "Wałęsa"
    // becomes "Wasa" with two beeps.
    typeInto(f->txtCognome, QStringLiteral("Wałęsa"));
    EXPECT_EQ(f->txtCognome.Text(), QStringLiteral("Wasa"));
    EXPECT_EQ(desktop->beeps, 2);
    salva({{Domanda, vbYes}, {Archiviati, vbOK}});
    // The record starts with the surname exactly as the box shows it.
    EXPECT_TRUE(file().startsWith("Wasa;Anna;"));

    // A name written by another window with such letters is saved with "?" and still found again.
    f->txtCognome.setText(QStringLiteral("Wałęsa"));
    salva({{Domanda, vbYes}, {Archiviati, vbOK}});
    salva({{Domanda, vbYes}, {Sovrascrivi, vbYes}, {Archiviati, vbOK}});
    EXPECT_EQ(file().count("\r\n"), 2);
    EXPECT_TRUE(file().contains("\r\nWa??sa;Anna;"));
}

TEST_F(F24Window, AmountsAndTheMunicipalityCodeAreRewrittenWhenLeft)
{
    // On leaving the box an amount gets a comma and two decimals, so 12.5 becomes 12,50 and 1234,5
    // becomes 1234,50. A zero amount, written 0 or 0,00, empties the box.
    const std::pair<const char *, const char *> casi[] = {
        {"12.5", "12,50"}, {"1234,5", "1234,50"}, {"0", ""}, {"0,00", ""}};
    for (const auto &[tasti, atteso] : casi) {
        typeInto(f->txtTotale, QString::fromUtf8(tasti));
        focus(f->txtDetrazione);
        EXPECT_EQ(f->txtTotale.Text(), QString::fromUtf8(atteso)) << tasti;
    }
    // The municipality code stays as typed while the box has the focus and is upper-cased when the
    // focus moves to txtAnno.
    typeInto(f->txtCAP, "h501");
    EXPECT_EQ(f->txtCAP.Text(), QStringLiteral("h501"));
    focus(f->txtAnno);
    EXPECT_EQ(f->txtCAP.Text(), QStringLiteral("H501"));

    // Written by another window, a text stays as written until the user leaves the box.
    f->ImportaDati(QStringLiteral("a;b;c;f205;;;;;;;;7"));
    EXPECT_EQ(f->txtCAP.Text(), QStringLiteral("f205"));
    EXPECT_EQ(f->txtTotale.Text(), QStringLiteral("7"));
    EXPECT_EQ(f->txtCF.Text(), QStringLiteral("C")) << "the codice fiscale is upper case at every change";
}

TEST_F(F24Window, TheChecksRunInTheirOrderAndStopAtTheFirst)
{
    const QString anagrafici = QStringLiteral(
        "I dati anagrafici del contribuente:\r\n\r\n- Cognome\r- Nome\r- Codice Fiscale\r\n\r\nsono "
        "dati obbligatori per la compilazione dell'F24.");
    const QString totale =
        QStringLiteral("Tra le cifre da riportare:\r\n\r\n- Importo totale da versare\r\n\r\nè un "
                       "dato obbligatorio per la compilazione dell'F24.\r\n");
    const QString detrazione = QStringLiteral(
        "Nel caso in cui si precisa l'importo dovuto per l'abitazione principale, la voce:\r\n\r\n- "
        "Detrazione per la prima casa\r\n\r\nè un campo che va compilato obbligatoriamente.\r\n");
    const QString datiF24 =
        QStringLiteral("I dati dell'F24 inerenti:\r\n\r\n- Codice tributo\r- Codice Comune\r- Anno di "
                       "contribuzione\r- Numero "
                       "di fabbricati\r\r\nsono dati obbligatori per la compilazione dell'F24.\r\n");
    const QString versamento = QStringLiteral(
        "Nella compilazione va precisato se si tratta di:\r\n\r\n- Versamento in acconto\r- Versamento a "
        "saldo\r- Ravvedimeno operoso\r\r\n- Barrare Acconto e Saldo se versamento unico\r\r\nuna di queste "
        "voci è obbligatoria per la compilazione dell'F24.\r\n");
    const QString assegno =
        QStringLiteral("Occorre specificare se si tratta di\r\n\r\nassegno bancario o circolare.\r");

    // Each step fills what the last message asked for; the next check then speaks.
    const struct {
        // Run before the print is pressed; the message is the one the print must then show.
        std::function<void()> completa;
        QString messaggio;
    } passi[] = {
        {[] {}, anagrafici},
        {[&] { typeInto(f->txtCognome, "VERDI"), typeInto(f->txtNome, "ANNA"); }, anagrafici},
        {[&] { typeInto(f->txtCF, "VRDNNA85C55H501A"); }, totale},
        {[&] { typeInto(f->txtTotale, "100"), typeInto(f->txtTributo, "3904"); },
         datiF24}, // no deduction needed
        {[&] { typeInto(f->txtTributo, "3901"); }, detrazione},
        {[&] { typeInto(f->txtDetrazione, "103,29"); }, datiF24},
        {[&] { typeInto(f->txtCAP, "H501"), typeInto(f->txtAnno, "2007"); }, datiF24},
        {[&] { typeInto(f->txtNumero, "1"); }, versamento},
        {[&] { click(f->chkRitardo), typeInto(f->txtAssegno, "123"); }, assegno},
        {[&] { click(f->chkCircolare); },
         QStringLiteral("Il codice fiscale inserito NON è formalmente corretto")},
    };
    // Steps accumulate: each leaves the data of the earlier ones in place, so only one check can
    // fail at a time.
    for (const auto &passo : passi) {
        passo.completa();
        desktop->expectMsgBox(passo.messaggio);
        // The focus is put on cmdSalva first, so that where it ends after the click shows whether
        // the failing check moved it.
        focus(f->cmdSalva);
        click(f->Command1);
        ASSERT_FALSE(desktop->shownBoxes.empty());
        EXPECT_EQ(desktop->shownBoxes.back().buttons, vbInformation + vbOKOnly);
        // After the cheque-kind message the focus stays on the pressed Command1.
        if (passo.messaggio == assegno) {
            EXPECT_TRUE(f->Command1.Focused()) << "only the codice fiscale check moves the focus";
        }
    }
    // The codice fiscale check is the only one that moves the focus, here to txtCF; no PDF was
    // written or opened by any refused print.
    EXPECT_TRUE(f->txtCF.Focused());
    EXPECT_TRUE(desktop->opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf()));

    // "Ravvedimento operoso" alone is a payment kind; the right code prints.
    typeInto(f->txtCF, CodiceValido);
    click(f->Command1);
    EXPECT_EQ(desktop->opened, QStringList{pdf()});
    // DatiStampa holds the record handed to the print; CampiRecord splits it into the fields that
    // RecordF24 indexes.
    EXPECT_EQ(payments::CampiRecord(core::globals().DatiStampa)[payments::RecordF24::TipoVersamento],
              QString());
}

TEST_F(F24Window, PrintsBothCopiesAndOpensThem)
{
    compila();
    click(f->chkBanca);
    typeInto(f->txtAssegno, "1234567");
    // Command1 is the print button; it writes the PDF and opens it once.
    click(f->Command1);
    ASSERT_EQ(desktop->opened, QStringList{pdf()});
    EXPECT_EQ(desktop->sleptMilliseconds, 200);
    // The printed record follows the save layout: surname and name as typed, the upper-case code,
    // H501, A for acconto, the amounts with commas, the cheque number, B for bank cheque, then the
    // debit fields and the upper-cased agent data.
    EXPECT_EQ(core::globals().DatiStampa,
              QStringLiteral("Verdi;Anna;VRDNNA85C55H501E;H501;A;;;1;3901;2007;103,29;1234,56;;1234567;;;B;"
                             "000012345678;01005;03200;BANCA DI PROVA;ROMA CENTRO;RM"));
    pdftest::expectValidPdf(pdf());
    // Page sizes and positions are in centimetres; 21 by 29.7 is an A4 page.
    const paginapdf::Documento d = paginapdf::leggi(fileBytes(pdf()));
    ASSERT_EQ(d.pagine.size(), 1);
    EXPECT_NEAR(d.larghezza, 21, 0.01);
    EXPECT_NEAR(d.altezza, 29.7, 0.01);
    const paginapdf::Pagina &p = d.pagine[0];
    // True when some occurrence of the text lies within 0.002 cm of the given position on both
    // axes.
    const auto a = [&p](const char *testo, double x, double y) {
        for (const paginapdf::Testo &t : p.cerca(QString::fromUtf8(testo)))
            if (std::abs(t.x - x) < 0.002 && std::abs(t.y - y) < 0.002)
                return true;
        return false;
    };
    // The upper copy and the lower one, 12.95 cm apart.
    for (double y : {22.05, 22.05 - 12.95}) {
        // The cents of 1234,56 are written one digit per cell, 0.25 cm apart, and so are the
        // code's characters.
        EXPECT_TRUE(a("5", 19.25, y) && a("6", 19.5, y)) << "the total's cents at " << y;
        EXPECT_TRUE(a("H", 1.34, y) && a("1", 2.45, y)) << "the municipality code at " << y;
        EXPECT_TRUE(a("VERDI", 4.5, y + 2.35)) << "the surname, in upper case, at " << y;
        EXPECT_TRUE(a("X", 17.25, y - 3.45)) << "the bank cheque at " << y;
    }
    // The debit fields only where the lower copy has its box.
    EXPECT_TRUE(a("000012345678", 14.35, 6.98));
    // Every occurrence of the account number lies at y 6.98, so the upper copy carries none.
    for (const paginapdf::Testo &t : p.cerca(QStringLiteral("000012345678")))
        EXPECT_NEAR(t.y, 6.98, 0.002);
}

TEST_F(F24Window, AnEmptyFormIsPrintedWithoutAnyCheckAndALockedFileIsTold)
{
    typeInto(f->txtCognome, "VERDI");
    // chkNodati prints the blank form. No check runs although only the surname is filled,
    // DatiStampa stays empty and the surname is not printed.
    click(f->chkNodati);
    click(f->Command1);
    ASSERT_EQ(desktop->opened, QStringList{pdf()});
    EXPECT_EQ(core::globals().DatiStampa, QString());
    // The blank form's background image is written to the temp folder as f24euro.bmp.
    EXPECT_TRUE(QFileInfo::exists(tempPath(QStringLiteral("f24euro.bmp"))));
    pdftest::expectValidPdf(pdf());
    EXPECT_TRUE(paginapdf::leggi(fileBytes(pdf())).pagine[0].cerca(QStringLiteral("VERDI")).isEmpty());
}

TEST_F(F24Window, SavingAsksKeepsOneRecordPerKeyAndTellsOnlyWhatWasWritten)
{
    compila();
    // Answering no ends the save before any check, and nothing is written.
    salva({{Domanda, vbNo}});
    EXPECT_FALSE(QFileInfo::exists(archivio())) << "No runs no check and writes nothing";

    salva({{Domanda, vbYes}, {Archiviati, vbOK}});
    const QByteArray primo = file();
    // The saved line has the same layout as the printed record and ends with the province and
    // CRLF.
    EXPECT_TRUE(primo.startsWith("Verdi;Anna;VRDNNA85C55H501E;H501;A;"));
    EXPECT_TRUE(primo.endsWith(";RM\r\n"));

    // Another tribute code, codice fiscale and amount, the names in other letters: the same form.
    typeInto(f->txtCognome, "VERDI");
    typeInto(f->txtTributo, "3904");
    typeInto(f->txtTotale, "99");
    salva({{Domanda, vbYes}, {Sovrascrivi, vbNo}});
    EXPECT_EQ(file(), primo);
    // The saldo of the same year is another form.
    click(f->chkAcconto);
    click(f->chkSaldo);
    salva({{Domanda, vbYes}, {Archiviati, vbOK}});
    EXPECT_EQ(file().count("\r\n"), 2);
    // Back to the acconto, now replaced in its place.
    click(f->chkSaldo);
    click(f->chkAcconto);
    // The overwrite replaces the first line in place with VERDI, 3904 and 99,00, and the saldo
    // stays second. Splitting two CRLF-ended lines on LF gives three parts, the last one empty.
    salva({{Domanda, vbYes}, {Sovrascrivi, vbYes}, {Archiviati, vbOK}});
    const QList<QByteArray> righe = file().split('\n');
    ASSERT_EQ(righe.size(), 3);
    EXPECT_TRUE(righe[0].startsWith("VERDI;Anna;VRDNNA85C55H501E;H501;A;;;1;3904;2007;103,29;99,00;"));
    EXPECT_TRUE(righe[1].startsWith("VERDI;Anna;VRDNNA85C55H501E;H501;S;"));

    // A write that fails is told, and no "Dati archiviati!" follows.
    typeInto(f->txtAnno, "2008");
    // Every write now fails with ENOSPC. The message names the file and the reason, no
    // confirmation follows, and the hook is reset afterwards.
    platform::setWriteCall([](int, const void *, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
    salva({{Domanda, vbYes},
           {QStringLiteral("Impossibile archiviare i dati:\r\n") + archivio() +
                QStringLiteral(": spazio insufficiente sul disco"),
            vbOK}});
    platform::setWriteCall(nullptr);
    // The failed save of 2008 left the two earlier lines alone.
    EXPECT_EQ(file().count("\r\n"), 2);
}

TEST_F(F24Window, ASavedFormIsListedAndLoadedBack)
{
    compila();
    click(f->chkBanca);
    typeInto(f->txtAssegno, "77");
    click(f->chkVariati);
    salva({{Domanda, vbYes}, {Archiviati, vbOK}});
    // Acconto unticked and ravvedimento ticked make a different key, so the file holds two forms
    // for the same taxpayer.
    click(f->chkAcconto);
    click(f->chkRitardo);
    salva({{Domanda, vbYes}, {Archiviati, vbOK}});

    // Opened on a clean form, the list shows the taxpayer's two forms.
    f->Unload();
    // Unload defers the deletion; sending the posted DeferredDelete events lets form<frmF24>()
    // build a fresh, empty window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f = &form<frmF24>();
    click(f->cmdCarica);
    ASSERT_TRUE(isLoaded<frmCFdati>());
    frmCFdati &c = form<frmCFdati>();
    EXPECT_EQ(c.Caption(), QStringLiteral("Archivio modelli F24 ICI"));
    EXPECT_EQ(c.FrameBollettini.Caption(), QStringLiteral("Archivio modelli F24 ICI"));
    // The names list shows surname and name as saved, in the letters typed.
    EXPECT_EQ(c.cboNome.texts(), QStringList{"Verdi Anna"});
    pickItem(c.cboNome, 0);
    // Each row is the year right-aligned in nine characters, then the kind, the amount and the
    // municipality code, separated by tabs.
    EXPECT_EQ(c.lstBoll.texts(),
              (QStringList{"     2007\tAnticipo\t1234,56\tH501", "     2007\tRavvedimento\t1234,56\tH501"}));
    // A double click loads row 0, the acconto, into the form and closes the list. The boxes and
    // ticks come back as saved, with ravvedimento unticked.
    dblClickItem(c.lstBoll, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(isLoaded<frmCFdati>());
    EXPECT_EQ(f->txtCognome.Text(), QStringLiteral("Verdi"));
    EXPECT_EQ(f->txtIntestato.Text(), QStringLiteral("ROMA CENTRO"));
    EXPECT_EQ(f->txtTotale.Text(), QStringLiteral("1234,56"));
    EXPECT_EQ(f->txtAssegno.Text(), QStringLiteral("77"));
    EXPECT_EQ(f->txtCABadd.Text(), QStringLiteral("03200"));
    EXPECT_EQ(f->chkAcconto.Value(), vbChecked);
    EXPECT_EQ(f->chkBanca.Value(), vbChecked);
    EXPECT_EQ(f->chkVariati.Value(), vbChecked);
    EXPECT_EQ(f->chkRitardo.Value(), vbUnchecked);

    // Deleting both removes the file; the load button then says nothing is saved.
    click(f->cmdCarica);
    frmCFdati &g = form<frmCFdati>();
    // The name is picked again on each pass because a deletion clears the choice; after the second
    // deletion the file is gone.
    for (int volta = 0; volta < 2; ++volta) {
        pickItem(g.cboNome, 0);
        clickItem(g.lstBoll, 0);
        desktop->expectMsgBox(QStringLiteral("Vuoi eliminare i dati selezionati?"), vbYes);
        click(g.cmdDelete);
        // For F24 forms the confirmation's title is Modelli F24 ICI, where the slips use
        // Bollettini ICI.
        EXPECT_EQ(desktop->shownBoxes.back().title, QStringLiteral("Modelli F24 ICI"));
    }
    EXPECT_FALSE(QFileInfo::exists(archivio()));
    desktop->expectMsgBox(QStringLiteral("Non ci sono modelli F24 archiviati."));
    click(f->cmdCarica);
}

TEST_F(F24Window, TheCodiceFiscaleWindowReturnsItsCodeToTheForm)
{
    typeInto(f->txtCognome, "Verdi");
    typeInto(f->txtNome, "Anna");
    click(f->cmdCalcolaCF);
    ASSERT_TRUE(isLoaded<frmCFdati>());
    frmCFdati &c = form<frmCFdati>();
    // Opened from the F24 form, the return button names the F24 form in its caption.
    EXPECT_EQ(c.cmdReturn.Caption(), QStringLiteral("Ritorna all modello F24 e copia codice fiscale"));
    EXPECT_EQ(c.txtCognome.Text(), QStringLiteral("VERDI"));
    // A code put in directly, without a computation, goes back as it stands.
    c.txtCF.setText(CodiceValido);
    click(c.cmdReturn);
    EXPECT_EQ(f->txtCF.Text(), CodiceValido);
}

TEST_F(F24Window, TheSavedDataPickersFillTheTaxpayerOrTheDelegation)
{
    // With no icif24.dat the user picker warns first, then opens with the plain caption; Command2
    // closes it.
    desktop->expectMsgBox(QStringLiteral("Non ci sono moduli F24 archiviati."));
    desktop->expectModal<frmDatiIci>([](frmDatiIci &p) {
        EXPECT_EQ(p.Caption(), QStringLiteral("Seleziona"));
        click(p.Command2);
    });
    click(f->cmdUtente);

    // CF1 has two forms, H501 acconto with BANCA UNO and F205 saldo with BANCA DUE, and CF2 has
    // one form with BANCA UNO.
    ASSERT_TRUE(
        writeLines(archivio(), {"ROSSI;MARIO;CF1;H501;A;;;1;3904;2007;;10,00;;;;;;;;;BANCA UNO;AG 1;RM",
                                "ROSSI;MARIO;CF1;F205;S;;;1;3904;2007;;10,00;;;;;;;;;BANCA DUE;AG 2;MI",
                                "ROSSI;MARIO;CF2;H501;U;;;1;3904;2008;;10,00;;;;;;;;;BANCA UNO;AG 3;TO"}));
    desktop->expectModal<frmDatiIci>([](frmDatiIci &p) {
        EXPECT_EQ(p.Caption(), QStringLiteral("Seleziona dati utente F24"));
        EXPECT_EQ(p.Command1.Caption(), QStringLiteral("Carica dati utente F24"));
        // Taxpayers are listed by surname, name and codice fiscale, once per code, so the two CF1
        // forms give one entry.
        EXPECT_EQ(p.List1.texts(), (QStringList{"ROSSI MARIO - CF1", "ROSSI MARIO - CF2"}));
        EXPECT_EQ(notShownWhole(p, p), QStringList());
        clickItem(p.List1, 1);
        focus(p.Command1);
        pressKey(p.Command1, vbKeySpace);
    });
    click(f->cmdUtente);
    EXPECT_EQ(f->txtCognome.Text() + f->txtNome.Text() + f->txtCF.Text(), QStringLiteral("ROSSIMARIOCF2"));
    // A taxpayer choice copies only surname, name and code; the delegation boxes stay empty.
    EXPECT_EQ(f->txtCC.Text(), QString());

    desktop->expectModal<frmDatiIci>([](frmDatiIci &p) {
        EXPECT_EQ(p.Caption(), QStringLiteral("Seleziona delega"));
        EXPECT_EQ(p.List1.Width(), 5745);
        // Banks are listed once each in file order, so BANCA UNO stands for two records.
        EXPECT_EQ(p.List1.texts(), (QStringList{"BANCA UNO", "BANCA DUE"}));
        dblClickItem(p.List1, 0);
    });
    click(f->cmdConcessionario);
    // Choosing BANCA UNO copies the first record with that bank: agency AG 1 and province RM, not
    // AG 3 and TO.
    EXPECT_EQ(f->txtCC.Text() + u'|' + f->txtIntestato.Text() + u'|' + f->txtProvincia.Text(),
              QStringLiteral("BANCA UNO|AG 1|RM"))
        << "the first form of that bank";
}

TEST_F(F24Window, TheTributeCodePicker)
{
    f->txtTributo.setText(QStringLiteral("99"));
    desktop->expectModal<frmTributi>([](frmTributi &t) {
        EXPECT_EQ(t.Caption(), QStringLiteral("Codici tributi ICI per il modello F24"));
        EXPECT_EQ(t.ScaleWidth(), 4980);
        // Eight rows for codes 3900 to 3907, each with its description after a tab.
        EXPECT_EQ(t.List1.ListCount(), 8);
        EXPECT_EQ(t.List1.List(0), QStringLiteral("3900\tUlteriore detrazione statale ICI ab. princ."));
        EXPECT_EQ(t.List1.List(7), QStringLiteral("3907\tICI - Sanzioni"));
        EXPECT_EQ(notShownWhole(t, t), QStringList());
        // Command1 stays disabled until a row is chosen; Command2 closes the picker and writes
        // nothing.
        EXPECT_FALSE(t.Command1.Enabled());
        click(t.Command2);
    });
    click(f->cmdTributo);
    EXPECT_EQ(f->txtTributo.Text(), QStringLiteral("99")) << "Annulla writes nothing";

    // From the keyboard: an arrow chooses a row, Tab reaches the load button, Space presses it.
    desktop->expectModal<frmTributi>([](frmTributi &t) {
        focus(t.List1);
        // With no row chosen, the first Down selects row 0 and the second selects row 1, code
        // 3901.
        pressKey(t.List1, vbKeyDown);
        pressKey(t.List1, vbKeyDown);
        EXPECT_EQ(t.List1.ListIndex(), 1);
        EXPECT_TRUE(t.Command1.Enabled());
        pressKey(t.List1, vbKeyTab);
        pressKey(t.Command1, vbKeySpace);
    });
    click(f->cmdTributo);
    EXPECT_EQ(f->txtTributo.Text(), QStringLiteral("3901"));

    // Row 6 holds code 3906.
    desktop->expectModal<frmTributi>([](frmTributi &t) { dblClickItem(t.List1, 6); });
    click(f->cmdTributo);
    EXPECT_EQ(f->txtTributo.Text(), QStringLiteral("3906"));
}

TEST_F(F24Window, TheMunicipalityCodeSearchRefusesForeignStates)
{
    const QString nonTrovato = QStringLiteral("Comune non trovato o non correttamente digitato.");
    const QString straniero = QStringLiteral("Gli stati stranieri non sono accettati.");
    f->txtCAP.setText(QStringLiteral("X"));
    desktop->expectModal<frmCodComune>([&](frmCodComune &c) {
        EXPECT_EQ(c.Caption(), QStringLiteral("Ricerca Codice Catastale Comune"));
        EXPECT_EQ(notShownWhole(c, c), QStringList());
        focus(c.txtComune);
        // Enter runs the search: ROMA gives cadastral code H501 and province RM.
        typeKeys(c.txtComune, "roma\r");
        EXPECT_EQ(c.txtComune.Text(), QStringLiteral("ROMA"));
        EXPECT_EQ(c.lblCatasto.Caption() + c.lblProv.Caption(), QStringLiteral("H501RM"));
        // Another name not found empties both, with only its message.
        desktop->expectMsgBox(nonTrovato);
        // Four backspaces erase ROMA, and xyz is not in the table.
        typeKeys(c.txtComune, "\x08\x08\x08\x08xyz\r");
        EXPECT_EQ(c.lblCatasto.Caption() + c.lblProv.Caption(), QString());
        // Command3 closes without copying, so txtCAP keeps X.
        click(c.Command3);
    });
    click(f->cmdCatasto);
    EXPECT_EQ(f->txtCAP.Text(), QStringLiteral("X")) << "Annulla copies nothing";

    desktop->expectModal<frmCodComune>([&](frmCodComune &c) {
        EXPECT_EQ(c.lblCatasto.Caption(), QString()) << "nothing kept from the last opening";
        focus(c.txtComune);
        // A foreign state is refused with a warning: both labels are emptied and the focus goes
        // back to the name box.
        typeKeys(c.txtComune, "francia");
        desktop->expectMsgBox(straniero);
        click(c.Command1);
        EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation + vbOKOnly);
        EXPECT_EQ(c.lblCatasto.Caption() + c.lblProv.Caption(), QString());
        EXPECT_TRUE(c.txtComune.Focused());
        // Command2 copies the code shown, here empty after the refusal, into txtCAP.
        click(c.Command2);
    });
    click(f->cmdCatasto);
    EXPECT_EQ(f->txtCAP.Text(), QString()) << "a refused state copies an empty code";

    desktop->expectModal<frmCodComune>([&](frmCodComune &c) {
        focus(c.txtComune);
        // Typed with a dot and a space, san remo is still found, as I138 in IM.
        typeKeys(c.txtComune, "san. remo\r");
        EXPECT_EQ(c.lblCatasto.Caption() + c.lblProv.Caption(), QStringLiteral("I138IM"));
        // Tab from the name box reaches Command1 and then Command2, and Space presses Command2 to
        // copy I138.
        pressKey(c.txtComune, vbKeyTab);
        pressKey(c.Command1, vbKeyTab);
        pressKey(c.Command2, vbKeySpace);
    });
    click(f->cmdCatasto);
    EXPECT_EQ(f->txtCAP.Text(), QStringLiteral("I138"));
    // The municipality table is emptied when the search window closes.
    EXPECT_TRUE(core::globals().NomiComuni.isEmpty()) << "the table goes with the window";
}

// What a picker, the municipality search or the codice fiscale window writes into a box ends its
// undo history: Ctrl+Z beeps and the box keeps the value chosen, which is the one printed; the value
// typed before never comes back beside the others.
TEST_F(F24Window, AnUndoBringsBackNothingBeforeAChoiceOfThePickers)
{
    f->Show();
    typeInto(f->txtCognome, "Verdi");
    typeInto(f->txtNome, "Anna");
    typeInto(f->txtTributo, "3901");
    // Row 4, code 3904, replaces the typed 3901.
    desktop->expectModal<frmTributi>([](frmTributi &t) { dblClickItem(t.List1, 4); });
    click(f->cmdTributo);
    typeInto(f->txtCAP, "h501");
    // milano gives F205, which replaces the typed h501.
    desktop->expectModal<frmCodComune>([](frmCodComune &c) {
        focus(c.txtComune);
        typeKeys(c.txtComune, "milano\r");
        click(c.Command2);
    });
    click(f->cmdCatasto);
    typeInto(f->txtCF, "RSSMRA70A01H501S");
    click(f->cmdCalcolaCF);
    frmCFdati &c = form<frmCFdati>();
    // The code typed in the codice fiscale window replaces the one typed on the form.
    typeInto(c.txtCF, CodiceValido);
    click(c.cmdReturn);
    const std::pair<TextBox *, QString> scelti[] = {{&f->txtTributo, QStringLiteral("3904")},
                                                    {&f->txtCAP, QStringLiteral("F205")},
                                                    {&f->txtCF, CodiceValido}};
    // For each box filled by a choice, Ctrl+Z beeps once and leaves the chosen value in place.
    for (const auto &[box, scelto] : scelti) {
        ASSERT_EQ(box->Text(), scelto);
        focus(*box);
        const int beeps = desktop->beeps;
        pressKey(*box, 'Z', vbCtrlMask);
        EXPECT_EQ(box->Text(), scelto);
        EXPECT_EQ(desktop->beeps, beeps + 1) << scelto.toStdString();
    }
}

TEST_F(F24Window, TheBarsF24ButtonOpensItEmptyInPlaceOfTheOthers)
{
    compila();
    Principale &frame = form<Principale>();
    // Bar button 1 unloads the filled F24 form, and flushing the deferred deletion makes it truly
    // gone.
    frame.EseguiPulsante(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(isLoaded<frmF24>());
    // Bar button 6 opens a new, visible F24 form with empty boxes, and the frame's print stays
    // disabled.
    frame.EseguiPulsante(6);
    ASSERT_TRUE(isLoaded<frmF24>());
    EXPECT_TRUE(form<frmF24>().Visible());
    EXPECT_EQ(form<frmF24>().txtCognome.Text(), QString());
    EXPECT_FALSE(frame.stampaAbilitata());
}

TEST_F(F24Window, AmountBoxesTakeTheItalianGroupingOrSayWhyNot)
{
    // Both amount boxes run through the same importi::prova cases for payment amounts.
    for (TextBox *box : {&f->txtTotale, &f->txtDetrazione})
        importi::prova(*desktop, *box, f->txtCognome, importi::Casella::Pagamento);
}

} // namespace
