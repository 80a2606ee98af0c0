// The saved payment data picker opened from the slip window: the taxpayers or the collection agents
// of the saved slips, one entry each, copied into the slip.

#include "payments/bollettino.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmDatiIci.h"
#include "platform/textfile.h"
#include "tests/support/fit.h"
#include "tests/support/window_test.h"

using namespace platform;
using namespace payments;

namespace
{

// Builds one saved slip record with ComponiRecord. Only the surname, city, codice fiscale, current
// account and holder vary, while every record is a 2007 acconto for MARIO with the same address
// and municipality, so the picker lists can differ only by these arguments.
QString salvato(const char *cognome, const char *citta, const char *cf, const char *cc, const char *intestato)
{
    Bollettino b;
    b.Totale = QStringLiteral("10,00");
    b.ContoCorrente = QString::fromUtf8(cc);
    b.Intestatario = QString::fromUtf8(intestato);
    b.CodiceFiscale = QString::fromUtf8(cf);
    b.Cognome = QString::fromUtf8(cognome);
    b.Nome = QStringLiteral("MARIO");
    b.Citta = QString::fromUtf8(citta);
    b.Indirizzo = QStringLiteral("VIA ROMA 12-14");
    b.Comune = QStringLiteral("ROMA");
    b.Anno = QStringLiteral("2007");
    b.Acconto = true;
    return ComponiRecord(b);
}

// Opens the slip window and saves four slips before each test, so the picker has duplicates to
// merge and letter cases to keep apart.
class DatiIciWindow : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        b = &form<frmBollettino>();
        // Three ROSSI slips: two in ROMA with CF1 and CF2 and one in TIVOLI, plus a Rossi in other
        // letters whose holder is POSTE. The two ROMA slips share surname, name and city, and
        // three slips share the holder TESORERIA ROMA.
        ASSERT_TRUE(writeLines(programPath(QStringLiteral("icibol.dat")),
                               {salvato("ROSSI", "ROMA", "CF1", "1111", "TESORERIA ROMA"),
                                salvato("ROSSI", "ROMA", "CF2", "2222", "TESORERIA ROMA"),
                                salvato("ROSSI", "TIVOLI", "CF3", "3333", "TESORERIA ROMA"),
                                salvato("Rossi", "ROMA", "CF4", "4444", "POSTE")}));
    }

    frmBollettino *b = nullptr;
};

TEST_F(DatiIciWindow, TaxpayersOnceEachTheFirstSlipCopiedIntoTheSlip)
{
    b->txtCC.setText(QStringLiteral("99"));
    // The handler runs while the picker is open modally; it is queued before the click on
    // cmdUtente that opens it.
    desktop->expectModal<frmDatiIci>([&](frmDatiIci &p) {
        EXPECT_EQ(p.Caption(), QStringLiteral("Seleziona dati utente"));
        EXPECT_EQ(p.Command1.Caption(), QStringLiteral("Carica dati utente"));
        // One entry per surname, name and city, in file order; "ROSSI" and "Rossi" stay apart, so
        // the names are compared with their case.
        EXPECT_EQ(p.List1.texts(),
                  (QStringList{"ROSSI MARIO -  ROMA ", "ROSSI MARIO -  TIVOLI ", "Rossi MARIO -  ROMA "}));
        EXPECT_EQ(notShownWhole(p, p), QStringList());
        EXPECT_FALSE(p.Command1.Enabled());
        clickItem(p.List1, 0);
        EXPECT_TRUE(p.Command1.Enabled());
        EXPECT_TRUE(p.Visible()) << "a single click only chooses";
        click(p.Command1);
    });
    click(b->cmdUtente);
    EXPECT_EQ(b->txtCognome.Text(), QStringLiteral("ROSSI"));
    EXPECT_EQ(b->txtNome.Text(), QStringLiteral("MARIO"));
    EXPECT_EQ(b->txtCitta.Text(), QStringLiteral("ROMA"));
    EXPECT_EQ(b->txtIndirizzo.Text(), QStringLiteral("VIA ROMA 12-14"));
    // CF1, not CF2: of the two ROSSI ROMA slips the entry copies the first one in the file.
    EXPECT_EQ(b->txtCF.Text(), QStringLiteral("CF1"));
    EXPECT_EQ(b->txtCC.Text(), QStringLiteral("99")) << "the other boxes stay";
    EXPECT_FALSE(isLoaded<frmDatiIci>());

    // A double click copies at once; the keyboard reaches the list and the buttons.
    desktop->expectModal<frmDatiIci>([&](frmDatiIci &p) {
        focus(p.List1);
        pressKey(p.List1, vbKeyTab);
        // Tab from the list skips Command1, still disabled with no entry chosen, and lands on
        // Command2.
        EXPECT_TRUE(p.Command2.Focused()) << "the load button is off until an entry is chosen";
        dblClickItem(p.List1, 1);
    });
    click(b->cmdUtente);
    EXPECT_EQ(b->txtCitta.Text(), QStringLiteral("TIVOLI"));
    EXPECT_EQ(b->txtCF.Text(), QStringLiteral("CF3"));
}

TEST_F(DatiIciWindow, CollectionAgentsOnceEach)
{
    desktop->expectModal<frmDatiIci>([&](frmDatiIci &p) {
        EXPECT_EQ(p.Caption(), QStringLiteral("Seleziona concessionario"));
        EXPECT_EQ(p.Command1.Caption(), QStringLiteral("Carica concessionario"));
        EXPECT_EQ(p.width(), twipsToPixels(6000 - 90));
        EXPECT_EQ(p.List1.Width(), 5745);
        // The agents come from the holder of each slip: the three TESORERIA ROMA slips give one
        // entry, and the POSTE slip gives the other.
        EXPECT_EQ(p.List1.texts(), (QStringList{"TESORERIA ROMA", "POSTE"}));
        EXPECT_EQ(notShownWhole(p, p), QStringList());
        clickItem(p.List1, 0);
        focus(p.Command1);
        pressKey(p.Command1, vbKeySpace);
    });
    click(b->cmdConcessionario);
    // The agent entry copies the account of the first slip with that holder, 1111, and leaves the
    // taxpayer boxes empty.
    EXPECT_EQ(b->txtCC.Text(), QStringLiteral("1111"));
    EXPECT_EQ(b->txtIntestato.Text(), QStringLiteral("TESORERIA ROMA"));
    EXPECT_EQ(b->txtCognome.Text(), QString());
}

TEST_F(DatiIciWindow, WithoutSavedSlipsItSaysSoAndOpensEmpty)
{
    // With icibol.dat removed, the message box comes first; the picker then opens with the plain
    // caption and an empty list, and Command2 closes it without copying.
    QFile::remove(programPath(QStringLiteral("icibol.dat")));
    desktop->expectMsgBox(QStringLiteral("Non ci sono bollettini archiviati."));
    desktop->expectModal<frmDatiIci>([&](frmDatiIci &p) {
        EXPECT_EQ(p.Caption(), QStringLiteral("Seleziona"));
        EXPECT_EQ(p.List1.ListCount(), 0);
        click(p.Command2);
    });
    click(b->cmdUtente);
    EXPECT_EQ(b->txtCognome.Text(), QString());
}

} // namespace
