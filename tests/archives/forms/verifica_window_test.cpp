/*
 * Tests the Verifica totals window, opened from the main frame over a small test archive. The
 * fixture's apri presses the frame's button and keeps the window that comes up. colonna reads the
 * seven labels of one column as text, and pulsantiAbilitati counts the enabled payment buttons.
 * Each test builds an archive, chooses a taxpayer, municipality and year through the three combos,
 * and checks the address list, the column labels and the totals. Expected message boxes are queued
 * on desktop before the choice that shows them. Hand-over tests check the filled frmBollettino or
 * frmF24 and that the totals window closes.
 */
#include "archives/forms/Verifica.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>

#include "core/globals.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmF24.h"
#include "shell/forms/Principale.h"
#include "tests/archives/forms/archivio_di_prova.h"
#include "tests/support/fit.h"

using namespace platform;

namespace
{

// The notice expected whenever a year from 2007 onward totals a yearly amount of 5 euro or less.
const QString AvvisoImporti = QStringLiteral(
    "I versamenti NON debbono essere eseguiti\r\nper importi annui pari o inferiori a 5.00 euro.");

// The totals window as the main frame's "Totali" button opens it, over a small archive.
class TotaliUtente : public FinestraArchivio
{
protected:
    using FinestraArchivio::archivio;
    // Turns the Immobile records into archive bytes with righe; the using-declaration keeps the
    // byte overload for tests that write raw content.
    void archivio(std::initializer_list<Immobile> immobili) { archivio(righe(immobili)); }
    Verifica &apri()
    {
        // Button 2 of the main frame opens this window, and FormAttivo is then 2.
        form<Principale>().EseguiPulsante(2);
        v = &form<Verifica>();
        return *v;
    }
    static QStringList voci(const ListItems &lista) { return lista.texts(); }
    QStringList colonna(int modo)
    {
        const Verifica::Colonna c = v->colonna(modo);
        QStringList out;
        // The labels are read in this order, so every expected list is rata, detrazione, numero,
        // agricoli, aree, principale, altri.
        for (Label *l : {c.rata, c.detrazione, c.numero, c.agricoli, c.aree, c.principale, c.altri})
            out << l->Caption();
        return out;
    }
    // How many of the six payment buttons can be pressed.
    int pulsantiAbilitati()
    {
        int abilitati = 0;
        // Buttons 4 and 5 are the single-payment ones; the button test ticks chkUnico before
        // pressing them.
        for (CommandButton *b :
             {&v->cmdBolA, &v->cmdF24A, &v->cmdBolS, &v->cmdF24S, &v->cmdUnico, &v->cmdUnicoF24})
            abilitati += b->Enabled() ? 1 : 0;
        return abilitati;
    }

    Verifica *v = nullptr;
};

TEST_F(TotaliUtente, OpensFromTheBarWithNothingChosen)
{
    // Two records default to ROSSI MARIO and appear once; "bianchi luca" sorts first, so the
    // taxpayer list ignores case. List2 holds one entry per record, which makes 4.
    archivio({{.contribuente = "VERDI ANNA"}, {}, {.contribuente = "bianchi luca"}, {.anno = "2011"}});
    apri();
    EXPECT_EQ(v->Caption(), "Totali utente");
    EXPECT_EQ(core::globals().FormAttivo, 2);
    EXPECT_EQ(voci(v->Combo1), (QStringList{"bianchi luca", "ROSSI MARIO", "VERDI ANNA"}));
    EXPECT_EQ(v->Combo1.ListIndex(), -1);
    EXPECT_EQ(v->Combo2.ListCount(), 0);
    EXPECT_EQ(v->Combo3.ListCount(), 0);
    EXPECT_EQ(v->List1.ListCount(), 0);
    EXPECT_EQ(v->List2.ListCount(), 4);
    EXPECT_EQ(v->Label4.Caption(), "");
    // Seven empty labels, because nothing has been chosen yet.
    EXPECT_EQ(colonna(1), QStringList(7, QString()));
    EXPECT_EQ(pulsantiAbilitati(), 0);
    EXPECT_TRUE(v->Frame2.Visible());
    EXPECT_FALSE(v->Frame3.Visible());
    EXPECT_EQ(v->chkUnico.Value(), vbUnchecked);
}

TEST_F(TotaliUtente, AMissingArchiveGivesAnEmptyWindowWithoutAMessage)
{
    // No archive is written here, so the window opens with no taxpayers and no error message.
    apri();
    EXPECT_EQ(v->Combo1.ListCount(), 0);
    EXPECT_EQ(pulsantiAbilitati(), 0);
}

// Choosing a taxpayer chooses the first municipality in sorted order and its newest year, and the
// totals appear without any further click.
TEST_F(TotaliUtente, ATaxpayerLeadsToTheFirstMunicipalityAndItsNewestYear)
{
    // MILANO has records for 2005, 2008 and two for 2011. The combos offer MILANO before ROMA, the
    // years newest first, and the 2011 addresses in file order.
    archivio({
        {.comune = "ROMA", .anno = "2011", .acconto = "9,00"},
        {.comune = "MILANO", .anno = "2005", .acconto = "1,00"},
        {.indirizzo = "VIA PO 2", .comune = "MILANO", .anno = "2011", .acconto = "100,40", .saldo = "100,40"},
        {.comune = "MILANO", .anno = "2008", .acconto = "3,00"},
        {.comune = "MILANO", .anno = "2011", .acconto = "50,30", .saldo = "50,30"},
        {.contribuente = "VERDI ANNA", .comune = "MILANO", .anno = "2012"},
    });
    apri();
    scegli(v->Combo1, "ROSSI MARIO");
    EXPECT_EQ(voci(v->Combo2), (QStringList{"MILANO", "ROMA"}));
    EXPECT_EQ(v->Combo2.Text(), "MILANO");
    EXPECT_EQ(voci(v->Combo3), (QStringList{"2011", "2008", "2005"}));
    EXPECT_EQ(v->Combo3.Text(), "2011");
    EXPECT_EQ(voci(v->List1), (QStringList{"VIA PO 2", "VIA ROMA 1"})) << "in file order";
    // The 2011 amounts are 100,40 + 50,30 = 150,70 per instalment, and the rata 151,00 is that sum
    // rounded. Column 3 totals both instalments, 301,40, and rounds that to 301,00 rather than
    // adding 151 + 151.
    EXPECT_EQ(colonna(1), (QStringList{"151,00", "0,00", "2", "--", "--", "--", "150,70"}));
    EXPECT_EQ(colonna(2), (QStringList{"151,00", "0,00", "2", "--", "--", "--", "150,70"}));
    EXPECT_EQ(colonna(3), (QStringList{"301,00", "0,00", "2", "--", "--", "--", "301,40"}));
    // Label4 shows the unrounded yearly total, 301,40.
    EXPECT_EQ(v->Label4.Caption(), "301,40");
    EXPECT_EQ(v->Label5.Caption(), "0,00");
    EXPECT_EQ(v->Label22.Caption(), "--");
    EXPECT_EQ(pulsantiAbilitati(), 6);

    // Another year, then another municipality: the totals follow.
    scegli(v->Combo3, "2005");
    EXPECT_EQ(colonna(1)[0], "1,00");
    EXPECT_EQ(voci(v->List1), QStringList{"VIA ROMA 1"});
    scegli(v->Combo2, "ROMA");
    EXPECT_EQ(voci(v->Combo3), QStringList{"2011"});
    EXPECT_EQ(colonna(1)[0], "9,00");
}

TEST_F(TotaliUtente, LireYearsAndMainHomes)
{
    // In lire the rata is rounded to the thousand: 1.234.567 becomes 1.235.000, and 2.469.134
    // becomes 2.469.000.
    archivio({CasaDel2001});
    apri();
    scegli(v->Combo1, "ROSSI MARIO");
    EXPECT_EQ(colonna(1), (QStringList{"1.235.000", "103.290", "1", "--", "--", "1.234.567", "--"}));
    EXPECT_EQ(colonna(3), (QStringList{"2.469.000", "206.580", "1", "--", "--", "2.469.134", "--"}));
    EXPECT_EQ(v->Label22.Caption(), "2.469.134");
}

// From 2007 a yearly due of 5 euro or less is not paid: the notice comes at every choice that totals
// such a year, without an icon, and the window stays usable.
TEST_F(TotaliUtente, SmallAmountNoticeAtEveryChoiceOfSuchAYear)
{
    // 2008 totals 2,40 + 2,40 = 4,80, so it draws the notice; 2006 is before 2007 and draws none.
    // Because years are listed newest first, choosing the taxpayer already totals 2008.
    archivio({{.anno = "2008", .acconto = "2,40", .saldo = "2,40"}, {.anno = "2006", .acconto = "1,00"}});
    apri();
    desktop->expectMsgBox(AvvisoImporti);
    scegli(v->Combo1, "ROSSI MARIO");
    ASSERT_EQ(desktop->shownBoxes.size(), 1u);
    EXPECT_EQ(desktop->shownBoxes[0].buttons, vbOKOnly);
    EXPECT_EQ(desktop->shownBoxes[0].title, "Fiscoro");
    // After the notice every button stays enabled.
    EXPECT_EQ(pulsantiAbilitati(), 6);
    scegli(v->Combo3, "2006"); // no notice before 2007
    desktop->expectMsgBox(AvvisoImporti);
    // Choosing 2008 again draws the notice again.
    scegli(v->Combo3, "2008");
    EXPECT_EQ(v->Label4.Caption(), "4,80");
}

TEST_F(TotaliUtente, SoluzioneUnicaShowsTheSinglePaymentColumnAndStaysTicked)
{
    archivio({{.acconto = "10,00", .saldo = "10,00"}, {.contribuente = "VERDI ANNA", .acconto = "7,00"}});
    apri();
    scegli(v->Combo1, "ROSSI MARIO");
    focus(v->chkUnico);
    // Space on the focused box ticks it, which swaps Frame2 for Frame3.
    pressKey(v->chkUnico, vbKeySpace);
    EXPECT_FALSE(v->Frame2.Visible());
    EXPECT_TRUE(v->Frame3.Visible());
    // The single payment totals both instalments: 10,00 + 10,00.
    EXPECT_EQ(v->Label30.Caption(), "20,00");
    // The tick survives a change of taxpayer, and Frame3 then shows VERDI ANNA's 7,00.
    scegli(v->Combo1, "VERDI ANNA");
    EXPECT_EQ(v->chkUnico.Value(), vbChecked);
    EXPECT_TRUE(v->Frame3.Visible());
    EXPECT_EQ(v->Label30.Caption(), "7,00");
    click(v->chkUnico);
    EXPECT_TRUE(v->Frame2.Visible());
    EXPECT_FALSE(v->Frame3.Visible());
}

// A choice that reaches no year shows no totals and hands nothing over: neither a taxpayer of an
// empty line nor one whose records lack a municipality keeps the totals of the one chosen before.
TEST_F(TotaliUtente, AChoiceThatReachesNoYearClearsTheTotalsAndTheButtons)
{
    // The blank line between records gives a taxpayer with an empty name. VERDI ANNA has one
    // record with an empty municipality, which sorts first and is chosen, so no year is reached.
    archivio(Immobile{.acconto = "10,00"}.riga().toLatin1() + "\r\n\r\n" +
             Immobile{.contribuente = "VERDI ANNA", .comune = "", .acconto = "5,00"}.riga().toLatin1() +
             "\r\n" +
             Immobile{.contribuente = "VERDI ANNA", .comune = "TORINO", .acconto = "6,00"}.riga().toLatin1() +
             "\r\n");
    apri();
    EXPECT_EQ(voci(v->Combo1), (QStringList{"", "ROSSI MARIO", "VERDI ANNA"}));
    // The cleared state: no addresses, no years, empty labels in both columns, and no button
    // enabled.
    const auto vuota = [&] {
        EXPECT_EQ(v->List1.ListCount(), 0);
        EXPECT_EQ(v->Combo3.ListCount(), 0);
        EXPECT_EQ(v->Label4.Caption(), "");
        EXPECT_EQ(colonna(1), QStringList(7, QString()));
        EXPECT_EQ(colonna(3), QStringList(7, QString()));
        EXPECT_EQ(pulsantiAbilitati(), 0);
    };

    scegli(v->Combo1, "ROSSI MARIO");
    ASSERT_EQ(colonna(1)[0], "10,00");
    scegli(v->Combo1, "VERDI ANNA");
    EXPECT_EQ(voci(v->Combo2), (QStringList{"", "TORINO"}));
    EXPECT_EQ(v->Combo2.Text(), "");
    vuota();
    scegli(v->Combo2, "TORINO");
    EXPECT_EQ(colonna(1)[0], "6,00");
    EXPECT_EQ(pulsantiAbilitati(), 6);

    // Choosing the empty taxpayer also empties the municipality list.
    scegli(v->Combo1, "");
    EXPECT_EQ(v->Combo2.ListCount(), 0);
    vuota();
}

TEST_F(TotaliUtente, TooManyBuildingsToCountShowTheOverflowAndNothingToHandOver)
{
    // One BIANCHI LUCA record, then 32768 ROSSI MARIO building records, enough that counting them
    // overflows, as the expected run-time message shows.
    QByteArray contenuto = righe({{.contribuente = "BIANCHI LUCA", .acconto = "7,00"}});
    const QByteArray fabbricato = Immobile{.acconto = "1,00"}.riga().toLatin1() + "\r\n";
    for (int i = 0; i < 32768; ++i)
        contenuto += fabbricato;
    archivio(contenuto);
    apri();
    scegli(v->Combo1, "BIANCHI LUCA");
    ASSERT_EQ(colonna(1)[0], "7,00");
    ASSERT_EQ(pulsantiAbilitati(), 6);

    // BIANCHI LUCA's totals are on screen first, so this checks that the overflow clears them
    // instead of leaving them in place.
    desktop->expectMsgBox("Errore di run-time '6':\r\n\r\nOverflow");
    scegli(v->Combo1, "ROSSI MARIO");
    EXPECT_EQ(v->List1.ListCount(), 0) << "nothing to print";
    EXPECT_EQ(colonna(1), QStringList(7, QString()));
    EXPECT_EQ(colonna(3), QStringList(7, QString()));
    EXPECT_EQ(v->Label4.Caption(), "");
    EXPECT_EQ(pulsantiAbilitati(), 0);
}

// Each payment button hands its column over and closes the window; opened again it starts afresh.
TEST_F(TotaliUtente, APaymentButtonClosesTheWindow)
{
    archivio({{.acconto = "10,00", .saldo = "10,00"}});
    for (int pulsante = 0; pulsante < 6; ++pulsante) {
        apri();
        scegli(v->Combo1, "ROSSI MARIO");
        // Buttons 4 and 5 need the single-payment tick to be shown.
        if (pulsante >= 4)
            click(v->chkUnico);
        CommandButton *pulsanti[] = {&v->cmdBolA, &v->cmdF24A,  &v->cmdBolS,
                                     &v->cmdF24S, &v->cmdUnico, &v->cmdUnicoF24};
        // QPointer turns null once the window is deleted; sending the pending DeferredDelete
        // events runs any deleteLater before the check.
        QPointer<Verifica> finestra = v;
        focus(*pulsanti[pulsante]);
        pressKey(*pulsanti[pulsante], vbKeySpace);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(finestra) << "button " << pulsante;
        EXPECT_FALSE(isLoaded<Verifica>());
    }
    // After the six hand-overs, FormAttivo is still 2.
    EXPECT_EQ(core::globals().FormAttivo, 2) << "the hand-over leaves it";
    apri();
    EXPECT_EQ(v->Combo1.ListIndex(), -1);
}

// The slip buttons open the postal slip filled with their column: the December one here, for a
// taxpayer of two words, with no question asked.
TEST_F(TotaliUtente, TheSlipButtonFillsTheSlipWithItsColumn)
{
    // The December instalment of 1.234,50 is handed over as the rounded total 1235,00 and as
    // 1234,50 for other buildings, with the grouping dots dropped.
    archivio({{.anno = "2011", .acconto = "10,00", .saldo = "1.234,50"}});
    apri();
    scegli(v->Combo1, "ROSSI MARIO");
    click(v->cmdBolS);
    ASSERT_TRUE(isLoaded<frmBollettino>());
    const frmBollettino &b = form<frmBollettino>();
    // A two-word name is split into surname and name without asking.
    EXPECT_EQ(b.txtCognome.Text(), "ROSSI");
    EXPECT_EQ(b.txtNome.Text(), "MARIO");
    EXPECT_EQ(b.txtComune.Text(), "MILANO");
    EXPECT_EQ(b.txtAnno.Text(), "2011");
    EXPECT_EQ(b.txtTotale.Text(), "1235,00") << "the instalment as the window rounds it";
    EXPECT_EQ(b.txtAltri.Text(), "1234,50");
    // Empty parts and a zero deduction hand over empty fields.
    EXPECT_EQ(b.txtAgricoli.Text(), "");
    EXPECT_EQ(b.txtDetrazione.Text(), "");
    EXPECT_EQ(b.txtNumero.Text(), "1");
    EXPECT_EQ(b.chkAcconto.Value(), vbUnchecked);
    EXPECT_EQ(b.chkSaldo.Value(), vbChecked);
}

// The F24 buttons open the F24 form with their column: no municipality, which the form takes as a
// cadastral code; a name of three words asks how to split it.
TEST_F(TotaliUtente, TheF24ButtonFillsTheF24FormWithItsColumn)
{
    // Three words make the split ambiguous, so a question is asked; answering Yes makes the first
    // two words the surname. The June instalment of 10,40 is handed over rounded to 10,00.
    archivio({{.contribuente = "DE LUCA ANNA",
               .anno = "2011",
               .tipo = "0",
               .principale = "1",
               .acconto = "10,40",
               .detrazioneAcconto = "51,65"}});
    apri();
    scegli(v->Combo1, "DE LUCA ANNA");
    desktop->expectMsgBox(
        QStringLiteral("DE LUCA ANNA\r\nLe prime due stringhe del contribuente rappresentano "
                       "il cognome?\r(se NO le successive due sono il doppio nome)"),
        vbYes);
    click(v->cmdF24A);
    ASSERT_TRUE(isLoaded<frmF24>());
    const frmF24 &f = form<frmF24>();
    EXPECT_EQ(f.txtCognome.Text(), "DE LUCA");
    EXPECT_EQ(f.txtNome.Text(), "ANNA");
    EXPECT_EQ(f.txtAnno.Text(), "2011");
    EXPECT_EQ(f.txtTotale.Text(), "10,00") << "the instalment as the window rounds it";
    EXPECT_EQ(f.txtDetrazione.Text(), "51,65");
    EXPECT_EQ(f.txtNumero.Text(), "1");
    EXPECT_EQ(f.txtCAP.Text(), "");
    EXPECT_EQ(f.chkAcconto.Value(), vbChecked);
    EXPECT_EQ(f.chkSaldo.Value(), vbUnchecked);
}

// A record of the choice whose values the calculation refuses is not totalled: the message names it
// and says what is wrong, and nothing is shown, printed or handed over for that taxpayer, municipality
// and year. The others' totals stand.
TEST_F(TotaliUtente, ARecordTheCalculationRefusesIsNamedAndNothingIsHandedOver)
{
    // Builds the refusal message for the VIA PO 2 record, with the reason put in its middle.
    const auto rifiuto = [](const char *motivo) {
        return QString::fromUtf8(
                   "Il calcolo archiviato di ROSSI MARIO per l'immobile di VIA PO 2 a MILANO, anno "
                   "2011, ha un valore che il calcolo non accetta:\r\n\r\n%1\r\n\r\nCaricare il "
                   "calcolo dall'archivio, correggerlo, premere \"Calcola ICI\" e archiviarlo di "
                   "nuovo.")
            .arg(QString::fromUtf8(motivo));
    };
    // This valid record shares taxpayer, municipality and year with the refused one, so the
    // refusal blanks the whole choice. VERDI ANNA's record checks that other taxpayers still
    // total.
    const Immobile buono{.anno = "2011", .acconto = "100,00", .saldo = "100,00"};
    const struct {
        const char *caso;
        Immobile rifiutato;
        QString messaggio;
    } casi[] = {
        {"quota 150",
         {.indirizzo = "VIA PO 2",
          .anno = "2011",
          .imposta = "1.102,50",
          .acconto = "551,25",
          .saldo = "551,25",
          .quota = "150"},
         rifiuto("\"150\" non è una quota % di possesso valida: la quota non può superare 100.\r\n\r\n"
                 "Scrivere nella casella la parte posseduta, da 0 a 100: per esempio 50.")},
        {"13 mesi",
         {.indirizzo = "VIA PO 2",
          .anno = "2011",
          .imposta = "796,25",
          .acconto = "428,75",
          .saldo = "367,50",
          .mesi = "13"},
         rifiuto("\"13\" non è un numero totale mesi valido: i mesi di possesso vanno da 1 a 12.\r\n\r\n"
                 "Scrivere nella casella i mesi posseduti nell'anno: per esempio 12.")},
    };
    // Each case writes its own archive and reopens the window; the main frame is closed at the end
    // of each case, before the next archive is loaded.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        archivio({buono, c.rifiutato, {.contribuente = "VERDI ANNA", .anno = "2011", .acconto = "50,00"}});
        apri();
        desktop->expectMsgBox(c.messaggio);
        scegli(v->Combo1, "ROSSI MARIO");
        ASSERT_FALSE(desktop->shownBoxes.empty());
        EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation | vbOKOnly);
        EXPECT_EQ(pulsantiAbilitati(), 0);
        EXPECT_EQ(v->List1.ListCount(), 0);
        EXPECT_EQ(colonna(1), QStringList(7, QString()));
        // The button is disabled, so clicking it must not open the slip.
        click(v->cmdBolA);
        ASSERT_FALSE(isLoaded<frmBollettino>()) << "nothing handed over";

        scegli(v->Combo1, "VERDI ANNA");
        EXPECT_EQ(pulsantiAbilitati(), 6);
        EXPECT_EQ(v->Label6.Caption(), "50,00");
        form<Principale>().Chiudi();
    }
}

// Enter and Esc move along the window's controls from the taxpayer list, as Tab and Shift+Tab do, and
// a letter chooses a taxpayer.
TEST_F(TotaliUtente, UsableFromTheKeyboard)
{
    archivio({{.acconto = "10,00"}, {.contribuente = "VERDI ANNA", .acconto = "7,00"}});
    apri();
    focus(v->Combo1);
    // Typing a letter picks the first matching taxpayer, and the totals follow without any other
    // key.
    typeKeys(v->Combo1, "v");
    EXPECT_EQ(v->Combo1.Text(), "VERDI ANNA");
    EXPECT_EQ(colonna(1)[0], "7,00");
    typeKeys(v->Combo1, "\r");
    EXPECT_TRUE(v->Combo2.Focused());
    typeKeys(v->Combo2, "\x1b");
    EXPECT_TRUE(v->Combo1.Focused());
    // Tab reaches every button of the column shown, and never a hidden one.
    std::vector<Control *> visti;
    // Twelve Tab presses record each control reached. With chkUnico unticked, cmdUnico is hidden
    // and must never be one of them.
    for (int i = 0; i < 12; ++i) {
        pressKey(*v->ActiveControl(), vbKeyTab);
        visti.push_back(v->ActiveControl());
    }
    for (Control *c : std::initializer_list<Control *>{&v->Combo2, &v->Combo3, &v->List1, &v->chkUnico,
                                                       &v->cmdBolA, &v->cmdF24A, &v->cmdBolS, &v->cmdF24S})
        EXPECT_NE(std::find(visti.begin(), visti.end(), c), visti.end());
    EXPECT_EQ(std::find(visti.begin(), visti.end(), &v->cmdUnico), visti.end());
}

TEST_F(TotaliUtente, FitsTheFrameWithEitherColumnsFrame)
{
    archivio({{.tipo = "0", .principale = "1", .acconto = "1.234.567,89", .saldo = "1.234.567,89"}});
    apri();
    scegli(v->Combo1, "ROSSI MARIO");
    // Runs the fit check once with each frame of columns, toggling chkUnico between the rounds.
    for (int giro = 0; giro < 2; ++giro) {
        expectFitsTheFrame(*v);
        click(v->chkUnico);
    }
}

} // namespace
