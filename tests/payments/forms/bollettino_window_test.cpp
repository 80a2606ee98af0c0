// The postal slip window as a user meets it: inside the main frame, typed into, checked, saved and
// printed with the keyboard and the mouse.

#include "payments/forms/frmBollettino.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/globals.h"
#include "pdf/FileInUso.h"
#include "platform/textfile.h"
#include "shell/forms/Principale.h"
#include "tests/payments/pagina_pdf.h"
#include "tests/pdf/pdf_test_support.h"
#include "tests/support/files.h"
#include "tests/support/fit.h"
#include "tests/support/importi.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

// This code passes the formal check. In TheChecksRunInTheirOrderAndStopAtTheFirst, the same code
// ending in A is the last thing refused.
const QString CodiceValido = QStringLiteral("VRDNNA85C55H501E");

// WindowTest::SetUp must run first because it builds the main frame and the scripted desktop. The
// slip window is then loaded through form<>, and b only points at it without owning it.
class BollettinoWindow : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        b = &form<frmBollettino>();
    }

    // A slip that passes every check, typed in.
    void compila()
    {
        // Every field the print checks is filled. Ticking chkAcconto satisfies the check on the
        // kind of payment, and the black-and-white, A4, back-page and empty-slip boxes stay
        // unticked.
        typeInto(b->txtCognome, "VERDI");
        typeInto(b->txtNome, "ANNA");
        typeInto(b->txtIndirizzo, "VIA APPIA 12");
        typeInto(b->txtCitta, "ROMA");
        typeInto(b->txtCF, CodiceValido);
        typeInto(b->txtCC, "12345678");
        typeInto(b->txtIntestato, "COMUNE DI ROMA - ICI");
        typeInto(b->txtTotale, "1.234,56"); // as the user writes it: saved and printed as 1234,56
        typeInto(b->txtPrincipale, "1131,27");
        typeInto(b->txtDetrazione, "103,29");
        typeInto(b->txtComune, "ROMA");
        typeInto(b->txtCAP, "00100");
        typeInto(b->txtAnno, "2007");
        typeInto(b->txtNumero, "1");
        click(b->chkAcconto);
    }

    // The archive lives in the program folder and the printed slip in the temporary folder.
    QString archivio() const { return programPath(QStringLiteral("icibol.dat")); }
    QByteArray file() const { return fileBytes(archivio()); }
    QString pdf() const { return tempPath(QStringLiteral("ici.pdf")); }

    frmBollettino *b = nullptr;
};

TEST_F(BollettinoWindow, OpensEmptyInsideTheFrameAndFitsItWhole)
{
    EXPECT_EQ(b->Caption(), QStringLiteral("Stampa bollettino ICI"));
    ASSERT_NE(b->subWindow(), nullptr);
    for (TextBox *box : {&b->txtCognome, &b->txtCF, &b->txtIntestato, &b->txtTotale, &b->txtNumero})
        EXPECT_EQ(box->Text(), QString());
    for (CheckBox *box : {&b->chkAcconto, &b->chkSaldo, &b->chkRitardo, &b->chkNodati, &b->chkRetro})
        EXPECT_EQ(box->Value(), vbUnchecked);

    // Pending events are processed first so the subwindow has its final geometry. The viewport
    // size is asserted so that the fit checks that follow are made against a known area.
    QCoreApplication::processEvents();
    QWidget *area = form<Principale>().mdiArea()->viewport();
    EXPECT_EQ(area->size(), QSize(759, 452));
    const QRect finestra(b->subWindow()->mapTo(area, QPoint()), b->subWindow()->size());
    EXPECT_TRUE(area->rect().contains(finestra)) << finestra.width() << "x" << finestra.height();
    // notShownWhole lists the controls that are not fully visible, so an empty list means every
    // control can be seen.
    EXPECT_EQ(notShownWhole(*b, *area), QStringList());
}

TEST_F(BollettinoWindow, EnterAndEscMoveAlongTheWindowTabReachesTheButtons)
{
    // These are the 24 controls in Enter order. Enter on each one must focus the next, so the loop
    // stops one short of the end.
    const std::vector<Control *> ordine = {
        &b->txtCognome,    &b->txtNome,      &b->txtIndirizzo,  &b->txtCitta,    &b->txtCF,
        &b->txtCC,         &b->txtIntestato, &b->txtTotale,     &b->txtAgricoli, &b->txtAree,
        &b->txtPrincipale, &b->txtAltri,     &b->txtDetrazione, &b->txtComune,   &b->txtCAP,
        &b->txtAnno,       &b->txtNumero,    &b->chkAcconto,    &b->chkSaldo,    &b->chkRitardo,
        &b->chkBiancoNero, &b->chkNodati,    &b->chkA4,         &b->chkRetro};
    focus(b->txtCognome);
    for (size_t i = 0; i + 1 < ordine.size(); ++i) {
        typeKeys(*ordine[i], "\r");
        EXPECT_TRUE(ordine[i + 1]->Focused()) << "after control " << i;
    }
    // The back-page box has no key handling of its own: Enter stays, Tab goes on to the buttons.
    typeKeys(b->chkRetro, "\r");
    EXPECT_TRUE(b->chkRetro.Focused());
    for (Control *dopo : std::initializer_list<Control *>{
             &b->cmdSalva, &b->Command1, &b->cmdCarica, &b->cmdAltri, &b->cmdConcessionari, &b->cmdCalcolaCF,
             &b->cmdUtente, &b->cmdConcessionario}) {
        // The active control is read at each step because the focus moves with every Tab.
        pressKey(*static_cast<Control *>(b->ActiveControl()), vbKeyTab);
        EXPECT_TRUE(dopo->Focused()) << dopo->widget()->metaObject()->className();
    }
    // Esc goes back one control: from the name box to the surname box.
    typeKeys(b->txtNome, "\x1b");
    EXPECT_TRUE(b->txtCognome.Focused());

    // Space ticks a box and presses a button.
    focus(b->chkSaldo);
    pressKey(b->chkSaldo, vbKeySpace);
    EXPECT_EQ(b->chkSaldo.Value(), vbChecked);
    // With the archive empty, the load button answers with this message, which shows that Space
    // pressed it.
    desktop->expectMsgBox(QStringLiteral("Non ci sono bollettini archiviati."));
    focus(b->cmdCarica);
    pressKey(b->cmdCarica, vbKeySpace);
}

TEST_F(BollettinoWindow, EachBoxTakesOnlyItsKeys)
{
    // Each row pairs the keys typed into a box with the text it must keep. Commas and semicolons
    // are dropped everywhere, hyphens and full stops in most boxes. Some boxes turn text to upper
    // case. The digit boxes take digits only and stop at their length (8, 4, 5). In the total, a
    // full stop becomes a comma.
    const struct {
        TextBox *box;
        const char *tasti;
        const char *testo;
    } casi[] = {
        {&b->txtCognome, "Rossi-Bianchi, m.;", "RossiBianchi m"},
        {&b->txtCitta, "San Giorgio-X", "San GiorgioX"},
        {&b->txtCF, "vrd.nna,85;c", "VRDNNA85C"},
        {&b->txtComune, "reggio, emilia-romagna.", "REGGIO EMILIA-ROMAGNA"},
        {&b->txtIntestato, "Comune di Roma, - ICI;", "COMUNE DI ROMA - ICI"},
        {&b->txtCC, "12a3-4.5", "12345"},
        {&b->txtAnno, "20a078", "2007"},
        {&b->txtCC, "1234567890", "12345678"},
        {&b->txtCAP, "001000", "00100"},
        {&b->txtNumero, "1x2", "12"},
        {&b->txtTotale, "12.5a", "12,5"},
    };
    for (const auto &c : casi) {
        typeInto(*c.box, QString::fromUtf8(c.tasti));
        EXPECT_EQ(c.box->Text(), QString::fromUtf8(c.testo)) << c.tasti;
    }
}

TEST_F(BollettinoWindow, AmountsAreWrittenWithTwoDecimalsWhenLeft)
{
    // When the user leaves an amount box, the amount gets two decimals, and a zero or blank amount
    // is cleared.
    const std::pair<const char *, const char *> casi[] = {
        {"12.5", "12,50"}, {"1234", "1234,00"}, {"0", ""}, {"0,00", ""}, {"  ", ""}};
    for (const auto &[tasti, atteso] : casi) {
        typeInto(b->txtAgricoli, QString::fromUtf8(tasti));
        // Moving the focus away is what triggers the formatting.
        focus(b->txtAree);
        EXPECT_EQ(b->txtAgricoli.Text(), QString::fromUtf8(atteso)) << tasti;
    }
    // Written by code, an amount stays as written until the user leaves the box.
    b->txtAltri.setText(QStringLiteral("7"));
    EXPECT_EQ(b->txtAltri.Text(), QStringLiteral("7"));
}

TEST_F(BollettinoWindow, TheChecksRunInTheirOrderAndStopAtTheFirst)
{
    const QString anagrafici = QStringLiteral(
        "I dati anagrafici del contribuente:\r\n\r\n- Cognome\r- Nome\r- Indirizzo\r- Città\r- Codice "
        "Fiscale\r\n\r\nsono dati obbligatori per la compilazione del bollettino.");
    const QString riscossione = QStringLiteral(
        "I dati del servizio di riscossione:\r\n\r\n- Numero del conto corrente\r- Intestazione del "
        "concessionario di riscossione\r\n\r\nsono dati obbligatori per la compilazione del bollettino.");
    const QString totale =
        QStringLiteral("Tra le cifre da riportare:\r\n\r\n- Importo totale da versare\r\n\r\nè "
                       "un dato obbligatorio per la compilazione del bollettino.\r\n");
    const QString voci = QStringLiteral(
        "Le seguenti voci:\r\n\r\n- Terreni agricoli\r- Aree fabbricabili\r- Abitazione principale\r- Altri "
        "fabbricati\r- Detrazione per la prima casa\r\n\r\nnon possono essere tutti nulli. Occorre precisare "
        "le cifre\r\nche concorrono a formare il totale degli importi da versare.\r");
    const QString detrazione = QStringLiteral(
        "Nel caso in cui si precisa l'importo dovuto per l'abitazione principale, la voce:\r\n\r\n- "
        "Detrazione per la prima casa\r\n\r\nè un campo che va compilato obbligatoriamente.\r\n");
    const QString bollettino = QStringLiteral(
        "I dati del bollettino inerenti:\r\n\r\n- Comune di ubicazione\r- Anno di contribuzione\r- Numero "
        "di fabbricati\r\r\nsono dati obbligatori per la compilazione del bollettino.\r\n");
    const QString versamento = QStringLiteral(
        "Nella compilazione va precisato se si tratta di:\r\n\r\n- Versamento in acconto\r- Versamento a "
        "saldo\r- Ravvedimeno operoso\r\r\n- Barrare Acconto e Saldo se versamento unico\r\r\nuna di queste "
        "voci è obbligatoria per la compilazione del bollettino.\r\n");

    // Each step fills what the last message asked for; the next check then speaks.
    const struct {
        // completa fills what the previous message asked for, and messaggio is what the following
        // print attempt must show.
        std::function<void()> completa;
        QString messaggio;
    } passi[] = {
        {[] {}, anagrafici},
        {[&] {
             // The comma operator runs the three typings in order. The blank address still counts
             // as missing, so the same message comes back.
             typeInto(b->txtCognome, "VERDI"), typeInto(b->txtNome, "ANNA"), typeInto(b->txtIndirizzo, " ");
         },
         anagrafici},
        {[&] { typeInto(b->txtCitta, "ROMA"), typeInto(b->txtCF, "VRDNNA85C55H501A"); }, riscossione},
        {[&] { typeInto(b->txtCC, "1234"); }, riscossione},
        {[&] { typeInto(b->txtIntestato, "TESORERIA"); }, totale},
        {[&] { typeInto(b->txtTotale, "100"); }, voci},
        {[&] { typeInto(b->txtDetrazione, "103,29"); }, bollettino}, // the deduction alone is enough
        {[&] {
             // setText clears the deduction without keystrokes. A main-home amount with no
             // deduction then brings up the deduction message.
             b->txtDetrazione.setText(QString());
             typeInto(b->txtPrincipale, "100");
         },
         detrazione},
        {[&] { typeInto(b->txtDetrazione, "103,29"); }, bollettino},
        {[&] { typeInto(b->txtComune, "ROMA"), typeInto(b->txtAnno, "2007"); }, bollettino},
        {[&] { typeInto(b->txtNumero, "1"); }, versamento},
        {[&] { click(b->chkRitardo); },
         QStringLiteral("Il codice fiscale inserito NON è formalmente corretto")},
    };
    // Each attempt moves the focus to the save button and then clicks the print button. Every
    // refusal must be an information box with OK only.
    for (const auto &passo : passi) {
        passo.completa();
        desktop->expectMsgBox(passo.messaggio);
        focus(b->cmdSalva);
        click(b->Command1);
        ASSERT_FALSE(desktop->shownBoxes.empty());
        EXPECT_EQ(desktop->shownBoxes.back().buttons, vbInformation + vbOKOnly);
    }
    // Only the codice fiscale check moves the focus.
    EXPECT_TRUE(b->txtCF.Focused());
    // No refused attempt opens a document or leaves ici.pdf behind.
    EXPECT_TRUE(desktop->opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf()));

    // A code in lower case fails too; the right one prints.
    typeInto(b->txtCF, CodiceValido);
    click(b->Command1);
    EXPECT_EQ(desktop->opened, QStringList{pdf()});
}

TEST_F(BollettinoWindow, PrintsTheSlipInColourOrBlackOnItsOwnPageOrA4AndOpensIt)
{
    compila();
    const struct {
        bool biancoNero, a4, retro;
        double larghezza, altezza;
    } casi[] = {
        {false, false, false, 29.67, 10.2},
        {true, true, false, 29.7, 21},
        {false, true, true, 29.7, 21},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(testing::Message() << "b/w " << c.biancoNero << " A4 " << c.a4 << " back " << c.retro);
        desktop->opened.clear();
        desktop->sleptMilliseconds = 0;
        // A box is clicked only when its state differs from the case, so each case sets all three
        // boxes whatever the previous case left.
        for (const auto &[box, spunta] : {std::pair{&b->chkBiancoNero, c.biancoNero},
                                          std::pair{&b->chkA4, c.a4}, std::pair{&b->chkRetro, c.retro}})
            if (box->Value() != (spunta ? vbChecked : vbUnchecked))
                click(*box);
        click(b->Command1);
        ASSERT_EQ(desktop->opened, QStringList{pdf()});
        // Each print waits 200 ms in all through the desktop before the document is opened.
        EXPECT_EQ(desktop->sleptMilliseconds, 200);
        pdftest::expectValidPdf(pdf());
        const paginapdf::Documento d = paginapdf::leggi(fileBytes(pdf()));
        EXPECT_NEAR(d.larghezza, c.larghezza, 0.001);
        EXPECT_NEAR(d.altezza, c.altezza, 0.001);
        // The back page adds a second page to the document.
        ASSERT_EQ(d.pagine.size(), c.retro ? 2 : 1);
        const paginapdf::Pagina &p = d.pagine[0];
        // The boxes of the grids, light grey in colour, black otherwise.
        const int griglia = c.biancoNero ? 0 : 204 + 256 * 204 + 65536 * 204;
        for (const paginapdf::Rettangolo &r : p.rettangoli) {
            if (!r.pieno) {
                EXPECT_EQ(r.colore, griglia);
            }
        }
        // The total 1234,56 must also be written in words, with the cents after the slash.
        EXPECT_FALSE(p.cerca(QStringLiteral("milleduecentotrentaquattro/56")).isEmpty());
        EXPECT_FALSE(p.cerca(QStringLiteral("VERDI ANNA - ROMA - VIA APPIA 12")).isEmpty());
    }
    // This is the data of the last print, separated by semicolons; the total appears as 1234,56,
    // without the grouping the user typed.
    EXPECT_EQ(core::globals().DatiStampa,
              QStringLiteral("1234,56;12345678;COMUNE DI ROMA - ICI;VRDNNA85C55H501E;VERDI ANNA - ROMA - VIA "
                             "APPIA 12;ROMA;00100;103,29;1131,27;;;;2007;1;A;;VERDI;ANNA"));
}

TEST_F(BollettinoWindow, AnEmptySlipIsPrintedWithoutAnyCheck)
{
    typeInto(b->txtCognome, "VERDI");
    // With the empty-slip box ticked, the print skips every check, records no data and leaves out
    // what was typed.
    click(b->chkNodati);
    click(b->Command1);
    ASSERT_EQ(desktop->opened, QStringList{pdf()});
    EXPECT_EQ(core::globals().DatiStampa, QString());
    const paginapdf::Pagina p = paginapdf::leggi(fileBytes(pdf())).pagine[0];
    for (const paginapdf::Testo &t : p.testi)
        EXPECT_FALSE(t.testo.contains(QStringLiteral("VERDI")));
}

TEST_F(BollettinoWindow, WhatCannotBePrintedIsRefusedWithAMessage)
{
    compila();
    // An amount longer than its boxes.
    typeInto(b->txtTotale, "123456789012");
    desktop->expectMsgBox(
        QStringLiteral("L'importo totale non entra nelle caselle del bollettino (al massimo 11 caratteri)."));
    click(b->Command1);
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation + vbOKOnly);
    EXPECT_TRUE(desktop->opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf()));

    // The slip's file held by another program.
    typeInto(b->txtTotale, "1234,56");
    click(b->Command1);
    ASSERT_EQ(desktop->opened.size(), 1);
    // A shared flock on a descriptor of its own keeps the slip's file held while the window tries
    // to print over it; the descriptor is closed right after the attempt.
    const int tenuto = ::open(QFile::encodeName(pdf()).constData(), O_RDONLY);
    ASSERT_EQ(::flock(tenuto, LOCK_SH), 0);
    desktop->expectMsgBox(MessaggioFileInUso());
    click(b->Command1);
    ::close(tenuto);
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbInformation + vbOKOnly);
    // The refused print opens nothing new.
    EXPECT_EQ(desktop->opened.size(), 1);

    // The euro image cannot be read: the print stops with a message, the earlier slip stays.
    const QByteArray prima = fileBytes(pdf());
    const QString immagine = tempPath(QStringLiteral("euro.bmp"));
    // Replacing the euro image with a folder makes reading it fail, and the message names that
    // path.
    QFile::remove(immagine);
    ASSERT_TRUE(QDir().mkdir(immagine));
    desktop->expectMsgBox(QStringLiteral("La stampa non è stata eseguita.\r\n") + immagine +
                          QStringLiteral(": è una cartella, non un file"));
    click(b->Command1);
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation + vbOKOnly);
    EXPECT_EQ(desktop->opened.size(), 1);
    // After the failed print, the earlier slip is still there byte for byte.
    EXPECT_EQ(fileBytes(pdf()), prima);
}

TEST_F(BollettinoWindow, SavingAsksAndTellsOnlyWhatWasWritten)
{
    // These are the three messages of a save: the question, the overwrite question and the
    // confirmation.
    const QString domanda = QStringLiteral("Vuoi archiviare i dati di questo bollettino?");
    const QString sovrascrivi =
        QStringLiteral("Questo bollettino è già presente nell'archivio.\r\nVuoi sovrascriverlo?");
    const QString archiviati = QStringLiteral("Dati archiviati!");

    compila();
    desktop->expectMsgBox(domanda, vbNo);
    click(b->cmdSalva);
    EXPECT_FALSE(QFileInfo::exists(archivio()));

    desktop->expectMsgBox(domanda, vbYes);
    desktop->expectMsgBox(archiviati);
    click(b->cmdSalva);
    const QByteArray primo = file();
    EXPECT_TRUE(primo.startsWith("1234,56;12345678;"));

    // The same slip: No to the overwrite question writes nothing and says nothing more.
    typeInto(b->txtTotale, "99");
    desktop->expectMsgBox(domanda, vbYes);
    desktop->expectMsgBox(sovrascrivi, vbNo);
    click(b->cmdSalva);
    EXPECT_EQ(file(), primo);
    desktop->expectMsgBox(domanda, vbYes);
    desktop->expectMsgBox(sovrascrivi, vbYes);
    desktop->expectMsgBox(archiviati);
    click(b->cmdSalva);
    EXPECT_TRUE(file().startsWith("99,00;12345678;"));
    // After the overwrite, the archive still holds a single line.
    EXPECT_EQ(file().count("\r\n"), 1);

    // A check that fails saves nothing.
    b->txtNumero.setText(QString());
    desktop->expectMsgBox(domanda, vbYes);
    desktop->expectMsgBox(QStringLiteral(
        "I dati del bollettino inerenti:\r\n\r\n- Comune di ubicazione\r- Anno di contribuzione\r- Numero "
        "di fabbricati\r\r\nsono dati obbligatori per la compilazione del bollettino.\r\n"));
    click(b->cmdSalva);
    EXPECT_EQ(file().count("\r\n"), 1);

    // A write that fails is told, and no "Dati archiviati!" follows.
    typeInto(b->txtNumero, "1");
    // Ticking Saldo makes the slip differ from the archived one, so the write comes right after
    // the first question with no overwrite question.
    click(b->chkSaldo);
    // The replaced write call fails every write with ENOSPC. The message must report it with the
    // archive's path, and the normal call is restored right after the click.
    platform::setWriteCall([](int, const void *, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
    desktop->expectMsgBox(domanda, vbYes);
    desktop->expectMsgBox(QStringLiteral("Impossibile archiviare i dati:\r\n") + archivio() +
                          QStringLiteral(": spazio insufficiente sul disco"));
    click(b->cmdSalva);
    platform::setWriteCall(nullptr);
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation + vbOKOnly);
    // The failed write leaves the archive at one line.
    EXPECT_EQ(file().count("\r\n"), 1);
}

// The boxes that turn their text to upper case keep every character Windows-1252 holds, so that
// what they show is what the archive holds: µ and ß have no capital there.
TEST_F(BollettinoWindow, CapitalsStayInsideTheArchivesCodePage)
{
    compila();
    typeInto(b->txtComune, "roma µ");
    EXPECT_EQ(b->txtComune.Text(), QString::fromUtf8("ROMA µ"));
    typeInto(b->txtIntestato, "poste µß à");
    EXPECT_EQ(b->txtIntestato.Text(), QString::fromUtf8("POSTE µß À"));
    desktop->expectMsgBox(QStringLiteral("Vuoi archiviare i dati di questo bollettino?"), vbYes);
    desktop->expectMsgBox(QStringLiteral("Dati archiviati!"));
    click(b->cmdSalva);
    // The archive holds these characters as single Windows-1252 bytes: µ, ß and À.
    EXPECT_TRUE(file().contains(";POSTE \xB5\xDF \xC0;")) << file().toStdString();
    EXPECT_TRUE(file().contains(";ROMA \xB5;")) << file().toStdString();
}

TEST_F(BollettinoWindow, TheWebPagesOfTheCollectionAgents)
{
    // Each button opens one page, in click order; only the end of each address is checked.
    click(b->cmdConcessionari);
    click(b->cmdAltri);
    ASSERT_EQ(desktop->opened.size(), 2);
    EXPECT_TRUE(desktop->opened[0].endsWith(QStringLiteral("/ici/elencoconcessionari.asp")));
    EXPECT_TRUE(desktop->opened[1].endsWith(QStringLiteral("/ici/ModalitaRiscossione.cfm")));
}

TEST_F(BollettinoWindow, TheBarsSlipButtonOpensItEmptyInPlaceOfTheOthers)
{
    compila();
    Principale &frame = form<Principale>();
    // Button 1 closes the slip window. Flushing the DeferredDelete events completes its
    // deleteLater before isLoaded is asked.
    frame.EseguiPulsante(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(isLoaded<frmBollettino>());
    // Button 7 loads a new slip window, so the fields typed before are gone and the frame's print
    // stays disabled.
    frame.EseguiPulsante(7);
    ASSERT_TRUE(isLoaded<frmBollettino>());
    EXPECT_TRUE(form<frmBollettino>().Visible());
    EXPECT_EQ(form<frmBollettino>().txtCognome.Text(), QString());
    EXPECT_FALSE(frame.stampaAbilitata());
}

TEST_F(BollettinoWindow, AmountBoxesTakeTheItalianGroupingOrSayWhyNot)
{
    // Each amount box goes through the same cases from importi::prova, with the surname box as the
    // place the focus leaves to.
    for (TextBox *box :
         {&b->txtTotale, &b->txtAgricoli, &b->txtAree, &b->txtPrincipale, &b->txtAltri, &b->txtDetrazione})
        importi::prova(*desktop, *box, b->txtCognome, importi::Casella::Pagamento);
}

} // namespace

namespace
{

// A window that closes takes its boxes' texts with it: no refusal pops up over the next window.
TEST_F(BollettinoWindow, ABadAmountLeftInAClosingWindowShowsNoMessage)
{
    // An amount that would be refused on leaving the box is left in it, and closing the window
    // must bring up no message.
    typeInto(b->txtAgricoli, "1,234");
    Principale &frame = form<Principale>();
    frame.EseguiPulsante(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(isLoaded<frmBollettino>());
    EXPECT_TRUE(desktop->shownBoxes.empty());
}

} // namespace
