// The codice fiscale window beside the slip: the code computed from the personal data and copied
// back, and the list of a taxpayer's saved slips, loaded into the slip or deleted.

#include "payments/forms/frmCFdati.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/globals.h"
#include "payments/bollettino.h"
#include "payments/comuni.h"
#include "payments/f24.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmF24.h"
#include "platform/textfile.h"
#include "shell/forms/Principale.h"
#include "tests/support/fit.h"
#include "tests/support/window_test.h"

using namespace platform;
using namespace payments;

namespace
{

class CFdatiWindow : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        b = &form<frmBollettino>();
    }

    frmCFdati &apriCalcolo()
    {
        typeInto(b->txtCognome, "Verdi");
        typeInto(b->txtNome, "Anna");
        click(b->cmdCalcolaCF);
        EXPECT_TRUE(isLoaded<frmCFdati>());
        return form<frmCFdati>();
    }

    void fits(frmCFdati &f)
    {
        QCoreApplication::processEvents();
        QWidget *area = form<Principale>().mdiArea()->viewport();
        const QRect finestra(f.subWindow()->mapTo(area, QPoint()), f.subWindow()->size());
        EXPECT_TRUE(area->rect().contains(finestra)) << finestra.width() << "x" << finestra.height();
        EXPECT_EQ(notShownWhole(f, *area), QStringList());
    }

    // Gone once the deferred deletion has run.
    bool chiusa()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !isLoaded<frmCFdati>();
    }

    QString archivio() const { return programPath(QStringLiteral("icibol.dat")); }

    frmBollettino *b = nullptr;
};

TEST_F(CFdatiWindow, ComputesTheCodeAndCopiesItIntoTheSlip)
{
    frmCFdati &f = apriCalcolo();
    EXPECT_EQ(f.Caption(), QStringLiteral("Calcolo Codice Fiscale"));
    EXPECT_TRUE(f.FrameCF.isVisibleTo(&f));
    EXPECT_FALSE(f.FrameBollettini.isVisibleTo(&f));
    EXPECT_EQ(f.txtCognome.Text(), QStringLiteral("VERDI"));
    EXPECT_EQ(f.txtNome.Text(), QStringLiteral("ANNA"));
    EXPECT_EQ(f.txtData.Text(), QStringLiteral("  /  /    "));
    EXPECT_EQ(f.cmdReturn.Caption(), QStringLiteral("Ritorna al bollettino e copia codice fiscale"));
    fits(f);

    // Right after the opening, half typed, or not a day of the calendar: no date.
    const QString data = QStringLiteral("Devi inserire la data di nascita");
    for (const char *tasti : {"", "1503", "31021980"}) {
        if (*tasti)
            typeInto(f.txtData, QString::fromLatin1(tasti));
        desktop->expectMsgBox(data);
        click(f.cmdCF);
        EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation + vbOKOnly);
        EXPECT_TRUE(f.txtData.Focused()) << tasti;
    }
    typeInto(f.txtData, "15031985");
    EXPECT_EQ(f.txtData.Text(), QStringLiteral("15/03/1985"));

    // One letter, M or F, whatever is typed or written there.
    typeInto(f.txtSesso, "x1f");
    EXPECT_EQ(f.txtSesso.Text(), QStringLiteral("F"));
    focus(f.txtData);
    typeInto(f.txtSesso, "mf");
    EXPECT_EQ(f.txtSesso.Text(), QStringLiteral("M"));
    f.txtSesso.setText(QStringLiteral("xfm"));
    EXPECT_EQ(f.txtSesso.Text(), QStringLiteral("F"));

    // Capitals of Windows-1252 only: ß has none there.
    typeInto(f.txtCognome, "Weiß");
    EXPECT_EQ(f.txtCognome.Text(), QString::fromUtf8("WEIß"));
    focus(f.txtNome);
    typeInto(f.txtCognome, "Verdi");

    // A municipality that is not in the table.
    typeInto(f.txtComuneNascita, "roma.x");
    EXPECT_EQ(f.txtComuneNascita.Text(), QStringLiteral("ROMAX"));
    desktop->expectMsgBox(QString::fromUtf16(MessaggioComuneNonTrovato));
    click(f.cmdCF);
    EXPECT_EQ(f.txtCF.Text(), QString());
    EXPECT_EQ(f.lblProv.Caption(), QString());
    EXPECT_TRUE(f.txtComuneNascita.Focused());

    typeInto(f.txtComuneNascita, "roma");
    click(f.cmdCF);
    EXPECT_EQ(f.txtCF.Text(), QStringLiteral("VRDNNA85C55H501E"));
    EXPECT_EQ(f.lblProv.Caption(), QStringLiteral("RM"));
    fits(f);

    click(f.cmdReturn);
    EXPECT_EQ(b->txtCF.Text(), QStringLiteral("VRDNNA85C55H501E"));
    EXPECT_TRUE(chiusa());
    EXPECT_TRUE(core::globals().NomiComuni.isEmpty()) << "the table goes with the window";
}

TEST_F(CFdatiWindow, EachMissingDatumIsAskedForInTurn)
{
    b->txtCF.setText(QStringLiteral("PRIMA"));
    frmCFdati &f = apriCalcolo();
    f.txtCognome.setText(QString());
    f.txtNome.setText(QString());
    const struct {
        const char *messaggio;
        TextBox *box;
        const char *tasti;
    } passi[] = {
        {"Devi inserire il cognome", &f.txtCognome, "verdi"},
        {"Devi inserire il nome", &f.txtNome, "anna"},
        {"Devi inserire la data di nascita", &f.txtData, "15031985"},
        {"Devi inserire il sesso", &f.txtSesso, "m"},
        {"Devi inserire il comune di nascita", &f.txtComuneNascita, "roma"},
    };
    for (const auto &p : passi) {
        desktop->expectMsgBox(QString::fromUtf8(p.messaggio));
        click(f.cmdCF);
        EXPECT_TRUE(p.box->Focused()) << p.messaggio;
        typeKeys(*p.box, QString::fromUtf8(p.tasti));
    }
    // The keyboard alone: Enter moves along the boxes to the button, Space presses it.
    focus(f.txtCognome);
    for (Control *dopo :
         std::initializer_list<Control *>{&f.txtNome, &f.txtData, &f.txtSesso, &f.txtComuneNascita}) {
        typeKeys(*static_cast<Control *>(f.ActiveControl()), "\r");
        EXPECT_TRUE(dopo->Focused());
    }
    pressKey(f.txtComuneNascita, vbKeyTab);
    ASSERT_TRUE(f.cmdCF.Focused());
    pressKey(f.cmdCF, vbKeySpace);
    EXPECT_EQ(f.txtCF.Text(), QStringLiteral("VRDNNA85C15H501A"));

    // With the code emptied, the return button closes and copies nothing.
    f.txtCF.setText(QString());
    click(f.cmdReturn);
    EXPECT_TRUE(chiusa());
    EXPECT_EQ(b->txtCF.Text(), QStringLiteral("PRIMA"));
}

// The code computed goes back to the slip only with the personal data it was computed from: any of
// them changed since asks for the computation first, the same data typed again is no change, and a
// code the user typed goes as it stands.
TEST_F(CFdatiWindow, ACodeOfOtherPersonalDataDoesNotGoBack)
{
    frmCFdati *f = &apriCalcolo();
    typeInto(f->txtData, "15031985");
    typeInto(f->txtSesso, "f");
    typeInto(f->txtComuneNascita, "roma");
    click(f->cmdCF);
    ASSERT_EQ(f->txtCF.Text(), QStringLiteral("VRDNNA85C55H501E"));
    const QString ricalcola =
        QStringLiteral("I dati anagrafici sono stati modificati dopo il calcolo del codice fiscale.\r\n"
                       "Premi \"Calcola Codice Fiscale\" per calcolarlo di nuovo.");
    const struct {
        TextBox frmCFdati::*box;
        const char *altro, *originale;
    } cambi[] = {{&frmCFdati::txtCognome, "bianchi", "verdi"},
                 {&frmCFdati::txtNome, "anna maria", "anna"},
                 {&frmCFdati::txtData, "15031958", "15031985"},
                 {&frmCFdati::txtSesso, "m", "f"},
                 {&frmCFdati::txtComuneNascita, "milano", "roma"}};
    for (const auto &c : cambi) {
        SCOPED_TRACE(c.altro);
        typeInto(f->*c.box, c.altro);
        desktop->expectMsgBox(ricalcola);
        click(f->cmdReturn);
        ASSERT_FALSE(chiusa()) << "nothing copied";
        EXPECT_EQ(desktop->shownBoxes.back().buttons, vbInformation + vbOKOnly);
        EXPECT_TRUE(f->cmdCF.Focused());
        EXPECT_EQ(b->txtCF.Text(), QString());
        typeInto(f->*c.box, c.originale);
    }
    click(f->cmdReturn);
    EXPECT_EQ(b->txtCF.Text(), QStringLiteral("VRDNNA85C55H501E"));
    EXPECT_TRUE(chiusa());

    f = &apriCalcolo();
    typeInto(f->txtData, "15031985");
    typeInto(f->txtSesso, "f");
    typeInto(f->txtComuneNascita, "roma");
    click(f->cmdCF);
    typeInto(f->txtCognome, "bianchi");
    typeInto(f->txtCF, "bncnna85c55h501x");
    click(f->cmdReturn);
    EXPECT_EQ(b->txtCF.Text(), QStringLiteral("BNCNNA85C55H501X"));
    EXPECT_TRUE(chiusa());
}

// Two codes computed one after the other, for 01/01/1970 and for 02/02/1980: an undo in the code box
// brings back nothing of the first, and a code computed here, the first one typed in again included,
// goes back to the slip only beside the data it was computed from.
TEST_F(CFdatiWindow, EveryCodeComputedGoesBackOnlyWithItsOwnData)
{
    frmCFdati &f = apriCalcolo();
    typeInto(f.txtSesso, "f");
    typeInto(f.txtComuneNascita, "roma");
    QString codici[2];
    const char *date[] = {"01011970", "02021980"};
    for (int i = 0; i < 2; ++i) {
        typeInto(f.txtData, QString::fromUtf8(date[i]));
        click(f.cmdCF);
        codici[i] = f.txtCF.Text();
        ASSERT_EQ(codici[i].size(), 16);
    }
    ASSERT_NE(codici[0], codici[1]);
    focus(f.txtCF);
    const int beeps = desktop->beeps;
    pressKey(f.txtCF, 'Z', vbCtrlMask);
    EXPECT_EQ(f.txtCF.Text(), codici[1]);
    EXPECT_EQ(desktop->beeps, beeps + 1);

    typeInto(f.txtCF, codici[0]);
    desktop->expectMsgBox(
        QStringLiteral("I dati anagrafici sono stati modificati dopo il calcolo del codice fiscale.\r\n"
                       "Premi \"Calcola Codice Fiscale\" per calcolarlo di nuovo."));
    click(f.cmdReturn);
    ASSERT_FALSE(chiusa());
    EXPECT_EQ(b->txtCF.Text(), QString());
    typeInto(f.txtData, QString::fromUtf8(date[0]));
    click(f.cmdReturn);
    EXPECT_EQ(b->txtCF.Text(), codici[0]) << "beside its own data";
    EXPECT_TRUE(chiusa());
}

// The saved slips of three taxpayers, one of them written in other letters.
class ArchivioWindow : public CFdatiWindow
{
protected:
    void SetUp() override
    {
        CFdatiWindow::SetUp();
        const auto slip = [](const char *cognome, const char *tipo, const char *totale, const char *comune,
                             bool ravvedimento = false) {
            Bollettino s;
            s.Totale = QString::fromUtf8(totale);
            s.ContoCorrente = QStringLiteral("1234");
            s.Intestatario = QStringLiteral("TESORERIA");
            s.CodiceFiscale = QStringLiteral("VRDNNA85C55H501E");
            s.Cognome = QString::fromUtf8(cognome);
            s.Nome = QStringLiteral("ANNA");
            s.Citta = QStringLiteral("ROMA");
            s.Indirizzo = QStringLiteral("VIA APPIA 12");
            s.Comune = QString::fromUtf8(comune);
            s.Anno = QStringLiteral("2007");
            s.NumeroFabbricati = QStringLiteral("1");
            s.AltriFabbricati = s.Totale;
            s.Acconto = *tipo == 'A' || *tipo == 'U';
            s.Saldo = *tipo == 'S' || *tipo == 'U';
            s.Ravvedimento = ravvedimento;
            return ComponiRecord(s);
        };
        righe = {slip("VERDI", "A", "100,00", "ROMA"), slip("BIANCHI", "U", "80,00", "TIVOLI"),
                 slip("VERDI", "S", "99,50", "ROMA"), slip("Verdi", "A", "5,00", "ROMA"),
                 slip("VERDI", "", "12,00", "ANZIO", true)};
        ASSERT_TRUE(writeLines(archivio(), righe));
    }

    frmCFdati &apriArchivio()
    {
        click(b->cmdCarica);
        EXPECT_TRUE(isLoaded<frmCFdati>());
        return form<frmCFdati>();
    }

    QStringList righe;
};

TEST_F(ArchivioWindow, ListsATaxpayersSlipsAndLoadsOne)
{
    frmCFdati &f = apriArchivio();
    EXPECT_EQ(f.Caption(), QStringLiteral("Archivio Bollettini ICI"));
    EXPECT_EQ(f.FrameBollettini.Caption(), QStringLiteral("Archivio bollettini ICI"));
    EXPECT_FALSE(f.FrameCF.isVisibleTo(&f));
    EXPECT_EQ(f.cboNome.texts(), (QStringList{"VERDI ANNA", "BIANCHI ANNA", "Verdi ANNA"}));
    EXPECT_EQ(f.cboNome.ListIndex(), -1);
    EXPECT_EQ(f.lstBoll.ListCount(), 0);
    EXPECT_FALSE(f.cmdLoad.Enabled());
    EXPECT_FALSE(f.cmdDelete.Enabled());
    fits(f);

    pickItem(f.cboNome, 0);
    EXPECT_EQ(f.lstBoll.texts(),
              (QStringList{"     2007\tAnticipo\t100,00\tROMA", "     2007\tSaldo\t99,50\tROMA",
                           "     2007\tRavvedimento\t12,00\tANZIO"}));
    pickItem(f.cboNome, 1);
    EXPECT_EQ(f.lstBoll.texts(), QStringList{"     2007\tUnico\t80,00\tTIVOLI"});
    pickItem(f.cboNome, 0);
    fits(f);

    // From the keyboard: the name list, the rows, then past the disabled buttons to "Chiudi".
    pressKey(f.cboNome, vbKeyTab);
    EXPECT_TRUE(f.lstBoll.Focused());
    pressKey(f.lstBoll, vbKeyTab);
    EXPECT_TRUE(f.cmdExit.Focused());

    clickItem(f.lstBoll, 1);
    EXPECT_TRUE(f.cmdLoad.Enabled());
    EXPECT_TRUE(f.cmdDelete.Enabled());
    b->chkAcconto.setValue(vbChecked);
    click(f.cmdLoad);
    EXPECT_TRUE(chiusa());
    EXPECT_EQ(b->txtTotale.Text(), QStringLiteral("99,50"));
    EXPECT_EQ(b->txtCognome.Text(), QStringLiteral("VERDI"));
    EXPECT_EQ(b->txtIndirizzo.Text(), QStringLiteral("VIA APPIA 12"));
    EXPECT_EQ(b->chkAcconto.Value(), vbUnchecked);
    EXPECT_EQ(b->chkSaldo.Value(), vbChecked);

    // A double click loads as well.
    frmCFdati &g = apriArchivio();
    pickItem(g.cboNome, 0);
    dblClickItem(g.lstBoll, 2);
    EXPECT_TRUE(chiusa());
    EXPECT_EQ(b->txtComune.Text(), QStringLiteral("ANZIO"));
    EXPECT_EQ(b->chkSaldo.Value(), vbUnchecked);
    EXPECT_EQ(b->chkRitardo.Value(), vbChecked);
}

// Each column head stands apart from the next and between the name list and the rows, the amount's
// ending where the amounts end.
TEST_F(ArchivioWindow, TheColumnHeadsStandApart)
{
    frmCFdati &f = apriArchivio();
    pickItem(f.cboNome, 0);
    QCoreApplication::processEvents();
    for (int i = 0; i < 4; ++i) {
        const QRect testa = f.lblColonne[i].geometry();
        SCOPED_TRACE(f.lblColonne[i].Caption().toStdString());
        if (i < 3) {
            EXPECT_LT(testa.right(), f.lblColonne[i + 1].x());
        }
        EXPECT_GT(testa.top(), f.cboNome.geometry().bottom());
        EXPECT_LT(testa.bottom(), f.lstBoll.y());
    }
    const int fineImporti = f.lstBoll.x() + int(160 * f.lstBoll.DialogUnit());
    EXPECT_NEAR(f.lblColonne[2].geometry().right(), fineImporti, 6);
    fits(f);
}

TEST_F(ArchivioWindow, DeletesOnlyTheChosenSlipAndKeepsOneSavedMeanwhile)
{
    frmCFdati &f = apriArchivio();
    pickItem(f.cboNome, 0);
    clickItem(f.lstBoll, 1);
    desktop->expectMsgBox(QStringLiteral("Vuoi eliminare i dati selezionati?"), vbNo);
    click(f.cmdDelete);
    EXPECT_EQ(desktop->shownBoxes.back().title, QStringLiteral("Bollettini ICI"));
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbQuestion + vbYesNo);
    QStringList file;
    ASSERT_TRUE(readLines(archivio(), file));
    EXPECT_EQ(file, righe);

    // Another running copy saves a slip while the list is open.
    ASSERT_TRUE(appendLine(archivio(), QStringLiteral("NUOVO")));
    desktop->expectMsgBox(QStringLiteral("Vuoi eliminare i dati selezionati?"), vbYes);
    click(f.cmdDelete);
    ASSERT_TRUE(readLines(archivio(), file));
    EXPECT_EQ(file, (QStringList{righe[0], righe[1], righe[3], righe[4], "NUOVO"}));
    // No name is chosen afterwards, and the names come from the file as it is now.
    EXPECT_EQ(f.cboNome.ListIndex(), -1);
    EXPECT_EQ(f.lstBoll.ListCount(), 0);
    EXPECT_FALSE(f.cmdDelete.Enabled());
    EXPECT_EQ(f.cboNome.ListCount(), 4);
    EXPECT_EQ(core::globals().ArchivioBollettini, file);
}

TEST_F(ArchivioWindow, TheLastDeletionRemovesTheFileAndClosesTheWindow)
{
    ASSERT_TRUE(writeLines(archivio(), {righe[1]}));
    frmCFdati &f = apriArchivio();
    pickItem(f.cboNome, 0);
    clickItem(f.lstBoll, 0);
    desktop->expectMsgBox(QStringLiteral("Vuoi eliminare i dati selezionati?"), vbYes);
    click(f.cmdDelete);
    EXPECT_TRUE(chiusa());
    EXPECT_FALSE(QFileInfo::exists(archivio()));
    desktop->expectMsgBox(QStringLiteral("Non ci sono bollettini archiviati."));
    click(b->cmdCarica);
    EXPECT_FALSE(isLoaded<frmCFdati>());
}

TEST_F(ArchivioWindow, ReopenedForTheListAfterTheCodeItShowsTheArchive)
{
    frmCFdati &f = apriCalcolo();
    ASSERT_FALSE(core::globals().NomiComuni.isEmpty());
    click(b->cmdCarica);
    EXPECT_EQ(&form<frmCFdati>(), &f);
    EXPECT_EQ(f.cboNome.ListCount(), 3);
    EXPECT_FALSE(f.FrameCF.isVisibleTo(&f));
    // Opened again for the list, after a slip was saved, it shows the archive as it is now.
    ASSERT_TRUE(appendLine(archivio(), righe[0].replace(QStringLiteral("VERDI"), QStringLiteral("NERI"))));
    click(b->cmdCarica);
    EXPECT_EQ(f.cboNome.ListCount(), 4);
    click(f.cmdExit);
    EXPECT_TRUE(chiusa());
    EXPECT_TRUE(core::globals().NomiComuni.isEmpty());
}

// Two saved forms loaded one after the other, ROSSI's then BIANCHI's: an undo in a box the second
// load filled brings back nothing of the first, whose amount, name or municipality would then be
// printed beside the second's figures. Ctrl+Z beeps and the box keeps what was loaded.
TEST_F(CFdatiWindow, AnUndoBringsBackNothingOfTheFormLoadedBefore)
{
    const QString cognomi[] = {QStringLiteral("ROSSI"), QStringLiteral("BIANCHI")};
    const QString totali[] = {QStringLiteral("454,00"), QStringLiteral("907,00")};
    const QString comuni[] = {QStringLiteral("ROMA"), QStringLiteral("TORINO")};
    QStringList bollettini, moduli;
    for (int i = 0; i < 2; ++i) {
        Bollettino s;
        s.Cognome = cognomi[i];
        s.Nome = QStringLiteral("MARIO");
        s.Totale = s.AltriFabbricati = totali[i];
        s.Comune = comuni[i];
        s.Anno = QStringLiteral("2011");
        s.NumeroFabbricati = QStringLiteral("1");
        s.Acconto = true;
        bollettini << ComponiRecord(s);
        ModelloF24 m;
        m.Cognome = cognomi[i];
        m.Nome = QStringLiteral("MARIO");
        m.Totale = totali[i];
        m.CodiceComune = comuni[i].left(4);
        m.Anno = QStringLiteral("2011");
        m.Acconto = true;
        moduli << ComponiRecordF24(m);
    }
    ASSERT_TRUE(writeLines(archivio(), bollettini));
    ASSERT_TRUE(writeLines(programPath(QStringLiteral("icif24.dat")), moduli));

    const auto caricaInTurno = [this](CommandButton &carica, std::initializer_list<TextBox *> caselle) {
        for (int nome = 0; nome < 2; ++nome) {
            click(carica);
            frmCFdati &f = form<frmCFdati>();
            pickItem(f.cboNome, nome);
            dblClickItem(f.lstBoll, 0);
            ASSERT_TRUE(chiusa());
        }
        for (TextBox *box : caselle) {
            const QString caricato = box->Text();
            focus(*box);
            const int beeps = desktop->beeps;
            pressKey(*box, 'Z', vbCtrlMask);
            EXPECT_EQ(box->Text(), caricato);
            EXPECT_EQ(desktop->beeps, beeps + 1) << caricato.toStdString();
        }
    };
    b->Show();
    caricaInTurno(b->cmdCarica, {&b->txtTotale, &b->txtCognome, &b->txtComune});
    EXPECT_EQ(b->txtComune.Text(), QStringLiteral("TORINO"));
    b->Unload();
    frmF24 &f24 = form<frmF24>();
    caricaInTurno(f24.cmdCarica, {&f24.txtTotale, &f24.txtCognome, &f24.txtCAP});
    EXPECT_EQ(f24.txtCAP.Text(), QStringLiteral("TORI"));
}

} // namespace
