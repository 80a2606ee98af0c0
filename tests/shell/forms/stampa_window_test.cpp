// The print button of the main frame and the cadastral record window's print button, as the user
// meets them: a window opened from the bar and filled in, "Stampa" pressed, the questions answered,
// and the report that lands in the temporary folder read back and opened in the viewer.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "archives/forms/Archivio.h"
#include "archives/forms/Verifica.h"
#include "core/forms/MainForm.h"
#include "core/forms/Ravvedimento.h"
#include "core/helpers.h"
#include "pdf/FileInUso.h"
#include "shell/forms/About.h"
#include "tests/archives/forms/archivio_di_prova.h"
#include "tests/archives/forms/catasto_fixture.h"
#include "tests/shell/report_support.h"
#include "tests/support/files.h"
#include "tests/support/importi.h"

using namespace core;
using namespace platform;
using namespace reporttest;

namespace
{

const QString DomandaCalcolo = QStringLiteral("Vuoi stampare il Fiscoro eseguito?");
const QString DomandaComune =
    QStringLiteral("Vuoi stampare il Fiscoro per il contribuente ed il comune selezionato?");
const QString DomandaArchivio = QStringLiteral("Vuoi stampare l'archivio degli immobili selezionati?");
const QString DomandaRavvedimento = QStringLiteral("Vuoi stampare il calcolo del ravvedimento?");
const QString DomandaImmobile = QStringLiteral("Vuoi stampare i dati catastali di questo immobile?");

// Another program holding a report file open (a viewer that locks it) while this lives.
class FileTenuto
{
public:
    explicit FileTenuto(const QString &percorso)
        : m_fd(::open(QFile::encodeName(percorso).constData(), O_RDONLY))
    {
        EXPECT_EQ(::flock(m_fd, LOCK_SH), 0);
    }
    ~FileTenuto() { ::close(m_fd); }
    FileTenuto(const FileTenuto &) = delete;
    FileTenuto &operator=(const FileTenuto &) = delete;

private:
    int m_fd;
};

// The program as the user starts it (the calculation window open in the frame), over an archive of
// calculations and a cadastral register in the test's program folder.
class StampaDallaBarra : public RegistroCatastale
{
protected:
    void SetUp() override
    {
        RegistroCatastale::SetUp();
        form<MainForm>().Show();
        frame = &form<Principale>();
    }

    void archivio(std::initializer_list<Immobile> immobili)
    {
        QFile file(programPath(QStringLiteral("ici.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(righe(immobili));
    }
    static void scegliVoce(ComboBox &combo, const QString &testo)
    {
        const int i = int(combo.texts().indexOf(testo));
        ASSERT_GE(i, 0) << testo.toStdString();
        pickItem(combo, i);
    }

    // The open late-payment window calculated for 1000 due in June 2008, nothing paid, corrected on
    // 16/07/2008.
    Ravvedimento &ravvedimentoCalcolato()
    {
        Ravvedimento &r = form<Ravvedimento>();
        focus(r.Text4);
        typeKeys(r.Text4, "16072008");
        focus(r.Text1);
        typeKeys(r.Text1, "1000\r");
        typeKeys(r.Text2, "\r");
        click(r.cmdCalcola);
        return r;
    }

    // The calculation window filled for ROSSI MARIO in Rome, income 1000 and rate 7, in the year given
    // (the window's own when empty), and calculated.
    MainForm &calcolato(const char *anno = nullptr)
    {
        MainForm &m = form<MainForm>();
        typeInto(m.Combo1, "ROSSI MARIO");
        typeInto(m.Combo3, "VIA ROMA 1");
        typeInto(m.Combo2, "ROMA");
        if (anno)
            typeInto(m.Text2, anno);
        typeInto(m.Text3, "1000");
        typeInto(m.Text4, "7");
        click(m.Command1);
        return m;
    }

    // "Stampa" on the bar, which must be there to press.
    void stampa()
    {
        ASSERT_TRUE(frame->coolBar().model().buttonEnabled(5));
        frame->EseguiPulsante(5);
    }
    // "Stampa", the question answered Yes, and the report read back: it passes qpdf, it was opened in
    // the viewer, and the clean-up at exit will delete it.
    QList<Pagina> stampaConferma(const QString &domanda, const QString &file)
    {
        const qsizetype aperti = desktop->opened.size();
        desktop->expectMsgBox(domanda, vbYes);
        stampa();
        EXPECT_EQ(desktop->shownBoxes.back().buttons, vbQuestion + vbYesNo);
        const QString percorso = tempPath(file);
        EXPECT_EQ(desktop->opened.size(), aperti + 1);
        EXPECT_EQ(desktop->opened.value(aperti), percorso);
        pdftest::expectValidPdf(percorso);
        return pagine(fileBytes(percorso));
    }
    // "Stampa" refused with a message: nothing is asked, written or opened.
    void rifiutata(const QString &messaggio)
    {
        const qsizetype aperti = desktop->opened.size();
        desktop->expectMsgBox(messaggio);
        stampa();
        EXPECT_EQ(desktop->opened.size(), aperti);
    }

    Principale *frame = nullptr;
};

// A label at x 1.5 and its value starting at x on the line y.
void expectVoce(const Pagina &p, const QString &etichetta, double x, double y, const QString &valore)
{
    const Testo e = p.uno(etichetta);
    EXPECT_CM(e.x, 1.5) << etichetta.toStdString();
    EXPECT_CM(e.y, y) << etichetta.toStdString();
    const Testo v = p.uno(valore);
    EXPECT_CM(v.x, x) << valore.toStdString();
    EXPECT_CM(v.y, y) << valore.toStdString();
}

// An amount on the line y that ends at x 10.0, where the same text may stand on other lines too.
void expectImporto(const Pagina &p, const QString &valore, double y)
{
    bool trovato = false;
    for (const Testo &t : p.tutti(valore)) {
        if (std::abs(t.y - y) < 0.0005) {
            trovato = true;
            EXPECT_NEAR(t.fine(), 10.0, 0.002) << valore.toStdString();
        }
    }
    EXPECT_TRUE(trovato) << valore.toStdString() << " at y " << y;
}

} // namespace

TEST_F(StampaDallaBarra, CalculationPrintsAfterItsChecks)
{
    MainForm &m = form<MainForm>();
    // A year other than this one is asked about first; No goes back to the year.
    typeInto(m.Text2, "2025");
    desktop->expectMsgBox(QString::fromUtf8("L'anno indicato non è quello corrente, proseguo?"), vbNo);
    stampa();
    EXPECT_TRUE(m.Text2.Focused());
    typeKeys(m.Text2, "\b\b\b\b2026");
    // Nothing calculated yet.
    rifiutata(QStringLiteral("Devi prima eseguire il calcolo per il contribuente."));
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbInformation + vbOKOnly);
    EXPECT_TRUE(m.Command1.Focused());

    typeInto(m.Combo1, "ROSSI MARIO");
    typeInto(m.Text3, "1000");
    typeInto(m.Text4, "7");
    typeInto(m.Text8, "7");
    click(m.Command1);
    ASSERT_FALSE(m.Label8.Caption().isEmpty());
    rifiutata(QStringLiteral("Devi immettere l'indirizzo dell'immobile."));
    EXPECT_TRUE(m.Combo3.Focused());
    typeInto(m.Combo3, "VIA ROMA 1");
    rifiutata(QStringLiteral("Devi immettere il comune di ubicazione dell'immobile."));
    EXPECT_TRUE(m.Combo2.Focused());
    typeInto(m.Combo2, "PAVIA");

    desktop->expectMsgBox(DomandaCalcolo, vbNo);
    stampa();
    EXPECT_TRUE(desktop->opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(tempPath("fiscoro.pdf")));

    const QList<Pagina> p = stampaConferma(DomandaCalcolo, "fiscoro.pdf");
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].ha("Fiscoro anno 2026"));
    expectVoce(p[0], "Contribuente:", 9.0, 26.0, "ROSSI MARIO");
    expectVoce(p[0], "Comune di ubicazione:", 9.0, 24.8, "PAVIA");
    // Seven months: the half-year lines, and the results 1.2 cm lower.
    expectTesto(p[0].uno("Possesso nel I semestre:"), 1.5, 19.4, "Fnt1", 10);
    expectTesto(p[0].uno("Quota di possesso:"), 1.5, 18.2, "Fnt1", 10);
    expectImporto(p[0], m.Label8.Caption(), 16.5 - 1.2);
    expectImporto(p[0], m.Label14.Caption(), 11.6 - 1.2);
    EXPECT_EQ(core::globals().FormAttivo, 1) << "printing changes nothing in the frame";
    EXPECT_TRUE(frame->stampaAbilitata());
}

// The bar takes no focus: an amount still being typed is read before the report, or refused once,
// and then nothing is asked, printed or opened; the focus goes back to the box.
TEST_F(StampaDallaBarra, AnAmountBeingTypedIsReadOrRefusedBeforeThePrint)
{
    MainForm &m = calcolato();
    ASSERT_EQ(m.Label10.Caption(), "735,00");
    typeInto(m.Text3, "2,500");
    rifiutata(importi::rifiuto(QStringLiteral("2,500"), "2.500,00 oppure 2,50"));
    EXPECT_EQ(desktop->shownBoxes.size(), 1u);
    EXPECT_TRUE(m.Text3.Focused());
    EXPECT_EQ(m.Text3.Text(), "2,500");

    // Another window from the bar closes this one, whatever its boxes hold.
    frame->EseguiPulsante(8); // "Ritardi"
    EXPECT_EQ(desktop->shownBoxes.size(), 1u);
    EXPECT_FALSE(isLoaded<MainForm>());

    Ravvedimento &r = ravvedimentoCalcolato();
    typeInto(r.Text5, "1,2345");
    rifiutata(importi::rifiuto(QStringLiteral("1,2345")));
    EXPECT_TRUE(r.Text5.Focused());
}

TEST_F(StampaDallaBarra, ClosedCalculationWindowIsReadEmpty)
{
    closeWindow(form<MainForm>());
    rifiutata(QStringLiteral("Devi prima eseguire il calcolo per il contribuente."));
    EXPECT_TRUE(form<MainForm>().Visible()) << "opened afresh by the reading, as a child window opens";
    EXPECT_TRUE(form<MainForm>().Command1.Focused());
    EXPECT_EQ(core::globals().FormAttivo, 1);
}

TEST_F(StampaDallaBarra, TotalsPrintTheirVariantIntoOneFile)
{
    archivio({{.indirizzo = "VIA ROMA 1", .acconto = "100,00", .saldo = "100,00"},
              {.indirizzo = "VIA PO 2", .acconto = "50,00", .saldo = "50,00"}});
    frame->EseguiPulsante(2);
    Verifica &v = form<Verifica>();
    scegliVoce(v.Combo1, "ROSSI MARIO");
    ASSERT_EQ(v.List1.ListCount(), 2);

    QList<Pagina> p = stampaConferma(DomandaComune, "comuneici.pdf");
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].ha("Fiscoro complessivo per comune anno 2010"));
    expectTesto(p[0].uno("Rata in acconto (Giugno):"), 1.5, 20.6, "Fnt2", 10);
    expectImporto(p[0], v.Label6.Caption(), 20.6);
    expectImporto(p[0], v.Label8.Caption(), 15.2);
    EXPECT_CM(p[0].uno(v.List1.List(0)).y, 9.2);
    EXPECT_CM(p[0].uno(v.List1.List(1)).y, 8.6);

    // Ticked "Soluzione unica": the single payment, into the same file.
    focus(v.chkUnico);
    pressKey(v.chkUnico, vbKeySpace);
    p = stampaConferma(DomandaComune, "comuneici.pdf");
    ASSERT_EQ(p.size(), 1);
    EXPECT_FALSE(p[0].ha("Rata in acconto (Giugno):"));
    expectTesto(p[0].uno("Soluzione unica (Giugno):"), 1.5, 20.6, "Fnt2", 10);
    expectImporto(p[0], v.Label30.Caption(), 20.6);
    EXPECT_CM(p[0].uno(v.List1.List(0)).y, 14.4);

    // Closed by its own close box, the window is read as it opens again: empty.
    closeWindow(v);
    rifiutata(QStringLiteral("Non ci sono dati selezionati da stampare!"));
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation + vbOKOnly);
    EXPECT_EQ(core::globals().FormAttivo, 2);
    EXPECT_TRUE(form<Verifica>().Visible()) << "opened afresh by the reading, as a child window opens";
}

TEST_F(StampaDallaBarra, ArchivePrintsTheRowsTheFiltersLeave)
{
    frame->EseguiPulsante(3);
    rifiutata(QStringLiteral("Non ci sono dati in archivio da stampare!"));

    archivio({CasaDel2001,
              {.contribuente = "VERDI ANNA", .acconto = "62,50", .saldo = "62,50"},
              {.contribuente = "BIANCHI GIOVANNI BATTISTA"}});
    frame->EseguiPulsante(3);
    Archivio &a = form<Archivio>();
    QList<Pagina> p = stampaConferma(DomandaArchivio, "archivioici.pdf");
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].ha("Fiscoro - Archivio immobili"));
    EXPECT_TRUE(p[0].ha("Bianchi Giovanni B"));
    EXPECT_TRUE(p[0].ha("2.469.134")) << "lire in 2001";
    EXPECT_TRUE(p[0].ha("125,00")) << "euro in 2010";

    // Only the taxpayer chosen in the filter.
    scegliVoce(a.Combo1, "VERDI ANNA");
    ASSERT_EQ(a.List1[0].ListCount(), 1);
    p = stampaConferma(DomandaArchivio, "archivioici.pdf");
    ASSERT_EQ(p.size(), 1);
    const QList<Testo> nomi = p[0].in("Fnt1", 10);
    ASSERT_FALSE(nomi.isEmpty());
    EXPECT_EQ(nomi[0].testo, "Verdi Anna");
    EXPECT_FALSE(p[0].ha("Bianchi Giovanni B"));
    EXPECT_FALSE(p[0].ha("2.469.134"));

    // The report is one of this run's files: the clean-up at exit deletes it.
    int cancel = 0;
    frame->Form_QueryUnload(cancel, vbFormControlMenu);
    EXPECT_FALSE(QFileInfo::exists(tempPath("archivioici.pdf")));
}

// Archivio, Stampa, Sì over a record whose instalment is no number: the print fails and names the
// record, nothing is opened and the report printed before stays. A name keeps in its proper case the
// letters that have no capital in Windows-1252 (µ, ß).
TEST_F(StampaDallaBarra, ArchivePrintEndsAtADamagedInstalment)
{
    const QString micro = QString::fromUtf8("µicro ßtraße");
    archivio({{.contribuente = micro, .anno = "2011", .acconto = "10,00", .saldo = "10,00"},
              {.contribuente = "K7 BAD", .anno = "2011", .acconto = "abc", .saldo = "20,00"}});
    frame->EseguiPulsante(3);
    Archivio &a = form<Archivio>();
    EXPECT_EQ(a.lblTot.Caption(), "non calcolabile");
    scegliVoce(a.Combo1, micro);
    const QList<Pagina> p = stampaConferma(DomandaArchivio, "archivioici.pdf");
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].ha(micro));
    EXPECT_TRUE(p[0].ha("20,00"));
    const QByteArray stampato = fileBytes(tempPath("archivioici.pdf"));

    scegliVoce(a.Combo1, "*** TUTTI ***");
    const qsizetype aperti = desktop->opened.size();
    desktop->expectMsgBox(DomandaArchivio, vbYes);
    desktop->expectMsgBox(QStringLiteral("La stampa non è stata eseguita.\r\nUn calcolo dell'archivio ha una "
                                         "rata che non è un importo:\r\nK7 BAD, MILANO - VIA ROMA 1, 2011\r\n"
                                         "Rata acconto: abc"));
    stampa();
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation + vbOKOnly);
    EXPECT_EQ(desktop->opened.size(), aperti);
    EXPECT_EQ(fileBytes(tempPath("archivioici.pdf")), stampato);
}

TEST_F(StampaDallaBarra, CadastralRegisterAsksWithTheOwnerInCapitals)
{
    frame->EseguiPulsante(4);
    rifiutata(QStringLiteral("Non ci sono dati catastali da stampare!"));

    copiaOriginale();
    Immobili &w = apri();
    scegli(w, "BIANCHI LUCA");
    QList<Pagina> p = stampaConferma(
        QStringLiteral("Vuoi stampare i dati catastali degli immobili di BIANCHI LUCA?"), "catastoici.pdf");
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].ha("Archivio dati catastali immobili - BIANCHI LUCA"));
    // The groups in their order, whatever the order of the list.
    const double fabbricati = p[0].uno("Fabbricati").y, terreni = p[0].uno("Terreni").y,
                 aree = p[0].uno("Aree edificabili").y;
    EXPECT_CM(fabbricati, 26.5);
    // The original register stores some shares with their sign: printed with one.
    EXPECT_TRUE(p[0].ha("Rendita catastale: 1.234,56 - Percentuale di possesso: 100%"));
    EXPECT_GT(fabbricati, terreni);
    EXPECT_GT(terreni, aree);
    // The window keeps the printed records in print order.
    ASSERT_EQ(w.List2.ListCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(EstraiCampo(w.List2.List(i), ";", 4), QString::number(i)) << w.List2.List(i).toStdString();

    // The question puts the owner in capitals; the title keeps the list's spelling.
    scegli(w, "Bianchi Luca");
    p = stampaConferma(QStringLiteral("Vuoi stampare i dati catastali degli immobili di BIANCHI LUCA?"),
                       "catastoici.pdf");
    EXPECT_TRUE(p[0].ha("Archivio dati catastali immobili - Bianchi Luca"));
    EXPECT_EQ(w.List2.ListCount(), 1) << "the second print's records only";
}

// An owner typed into the box, not picked from its list: the page lists that owner's own properties
// beside the name, or refuses when there are none, never another owner's under it.
TEST_F(StampaDallaBarra, CadastralRegisterPrintsTheOwnerTheBoxNames)
{
    copiaOriginale();
    Immobili &w = apri();
    scegli(w, "BIANCHI LUCA");
    ASSERT_EQ(w.lstCatasto.ListCount(), 3);
    // Into the list and back: the box selects its whole text, which the typing replaces.
    focus(w.lstCatasto);
    typeInto(w.cboUtente, "ROSSI MARIO");
    ASSERT_EQ(w.cboUtente.Text(), "ROSSI MARIO");
    QList<Pagina> p = stampaConferma(
        QStringLiteral("Vuoi stampare i dati catastali degli immobili di ROSSI MARIO?"), "catastoici.pdf");
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].ha("Archivio dati catastali immobili - ROSSI MARIO"));
    EXPECT_TRUE(p[0].ha("Rendita catastale: 2.000,00 - Percentuale di possesso: 50%"));
    EXPECT_FALSE(p[0].ha("1.234,56")) << "none of BIANCHI LUCA's properties";
    EXPECT_EQ(w.lstCatasto.ListCount(), 1) << "the window lists what it printed";

    const QByteArray stampato = fileBytes(tempPath("catastoici.pdf"));
    focus(w.lstCatasto);
    typeInto(w.cboUtente, "NERI PAOLO");
    rifiutata(QStringLiteral("Non ci sono dati catastali da stampare!"));
    EXPECT_EQ(fileBytes(tempPath("catastoici.pdf")), stampato);
}

TEST_F(StampaDallaBarra, LatePaymentPrintsItsTwoColumnsAndRefusesAFileInUse)
{
    frame->EseguiPulsante(8);
    rifiutata(QStringLiteral("Non ci sono calcoli da stampare!"));

    // The first worked example, years after its instalment, on the test's day.
    ASSERT_EQ(ravvedimentoCalcolato().Label23.Caption(), "1.032,00");
    const QList<Pagina> p = stampaConferma(DomandaRavvedimento, "ravvedimentoici.pdf");
    ASSERT_EQ(p.size(), 1);
    const struct {
        const char *valore;
        double y;
    } acconto[] = {{"1.000,00", 25.0}, {"16/06/2008", 23.0}, {"16/07/2008", 22.0}, {"1.000,00", 20.0},
                   {"30,00", 19.0},    {"2,47", 18.0},       {"1.032,47", 17.0}};
    for (const auto &v : acconto)
        expectImporto(p[0], QString::fromUtf8(v.valore), v.y);
    expectTesto(p[0].uno("Totale da versare:"), 2.0, 15.0, "Fnt1", 10);
    const Testo totale = p[0].uno("1.032,00");
    EXPECT_EQ(totale.font, "Fnt2");
    EXPECT_NEAR(totale.fine(), 10.0, 0.002);
    EXPECT_TRUE(p[0].ha("pag. 1"));

    // Held open by a viewer: the in-use notice after the question, and the file stays as it was.
    const QString percorso = tempPath("ravvedimentoici.pdf");
    const QByteArray prima = fileBytes(percorso);
    {
        FileTenuto tenuto(percorso);
        desktop->expectMsgBox(DomandaRavvedimento, vbYes);
        desktop->expectMsgBox(MessaggioFileInUso());
        stampa();
        EXPECT_EQ(desktop->shownBoxes.back().buttons, vbInformation + vbOKOnly);
    }
    EXPECT_EQ(desktop->opened.size(), 1);
    EXPECT_EQ(fileBytes(percorso), prima);

    // A file that cannot be written: the cause is shown and nothing is opened.
    ASSERT_TRUE(QFile::remove(percorso));
    ASSERT_TRUE(QDir().mkdir(percorso));
    desktop->expectMsgBox(DomandaRavvedimento, vbYes);
    desktop->expectMsgBox(QString::fromUtf8("La stampa non è stata eseguita.\r\n") + percorso +
                          QString::fromUtf8(": è una cartella, non un file"));
    stampa();
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation + vbOKOnly);
    EXPECT_EQ(desktop->opened.size(), 1);
}

// The late-payment page shows the boxes beside the results: results calculated from other inputs are
// refused, as the calculation window's are, with the focus on "Calcola" and nothing written. A box
// retyped as the same amount is no change; a calculation refused at a date leaves its inputs unprinted.
TEST_F(StampaDallaBarra, LatePaymentPrintsOnlyTheResultsOfItsBoxes)
{
    frame->EseguiPulsante(8);
    Ravvedimento &r = ravvedimentoCalcolato();
    ASSERT_EQ(r.Label23.Caption(), "1.032,00");
    const QString ricalcola = QStringLiteral("I dati sono stati modificati dopo il calcolo.\r\n"
                                             "Premi \"Calcola\" per aggiornare i risultati.");
    const QString report = tempPath("ravvedimentoici.pdf");

    typeInto(r.Text1, "2000");
    pressKey(r.Text1, vbKeyTab);
    ASSERT_EQ(r.Text1.Text(), "2.000,00");
    rifiutata(ricalcola);
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbInformation + vbOKOnly);
    EXPECT_EQ(desktop->shownBoxes.back().title, "Fiscoro");
    EXPECT_TRUE(r.cmdCalcola.Focused());
    EXPECT_EQ(r.Text3.Text(), "16/06/2008") << "the paid box was left: its due date is offered";
    EXPECT_FALSE(QFileInfo::exists(report));
    EXPECT_EQ(r.Label23.Caption(), "1.032,00") << "the results stay until the next calculation";

    // The same amount typed another way, and the same date, is what was calculated.
    typeInto(r.Text1, "1000");
    pressKey(r.Text1, vbKeyTab);
    typeInto(r.Text4, "16072008");
    QList<Pagina> p = stampaConferma(DomandaRavvedimento, "ravvedimentoici.pdf");
    ASSERT_EQ(p.size(), 1);
    expectImporto(p[0], "1.032,47", 17.0);

    // A date the calculation refuses: its results are not those of the boxes either.
    typeInto(r.Text4, "31022008");
    desktop->expectMsgBox(QStringLiteral("Il valore immesso non è una data."));
    click(r.cmdCalcola);
    ASSERT_EQ(r.Label23.Caption(), "1.032,00");
    const QByteArray stampato = fileBytes(report);
    rifiutata(ricalcola);
    EXPECT_TRUE(r.cmdCalcola.Focused());
    EXPECT_EQ(fileBytes(report), stampato);

    // Calculated again, the page shows the new amount beside its own results.
    typeInto(r.Text4, "16072008");
    typeInto(r.Text1, "2000");
    click(r.cmdCalcola);
    ASSERT_EQ(r.Label23.Caption(), "2.065,00");
    p = stampaConferma(DomandaRavvedimento, "ravvedimentoici.pdf");
    ASSERT_EQ(p.size(), 1);
    expectImporto(p[0], "2.000,00", 25.0);
    expectImporto(p[0], "2.000,00", 20.0);
    expectImporto(p[0], "2.064,93", 17.0);
    EXPECT_FALSE(p[0].ha("1.032,00"));
}

// Both amounts due set to 0 after a calculation disable "Calcola": the refusal asks for an amount due,
// where one is typed, and does not send the user to the disabled button.
TEST_F(StampaDallaBarra, LatePaymentWithNothingDueAnyMoreAsksForAnAmountDue)
{
    frame->EseguiPulsante(8);
    Ravvedimento &r = ravvedimentoCalcolato();
    typeInto(r.Text1, "0");
    pressKey(r.Text1, vbKeyTab);
    ASSERT_FALSE(r.cmdCalcola.Enabled());
    rifiutata(QString::fromUtf8("Dopo il calcolo l'ICI dovuta è stata azzerata in acconto e a saldo.\r\n"
                                "Per stampare un calcolo, immetti l'ICI dovuta e premi \"Calcola\"."));
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbInformation + vbOKOnly);
    EXPECT_TRUE(r.Text1.Focused());
    EXPECT_FALSE(QFileInfo::exists(tempPath("ravvedimentoici.pdf")));

    // As the message says: an amount due typed and left makes "Calcola" the way to print again.
    typeKeys(r.Text1, "500\t");
    EXPECT_TRUE(r.cmdCalcola.Enabled());
}

// After a change, the calculation window's "Stampa" refuses its results before it asks about a year
// other than this one.
TEST_F(StampaDallaBarra, ChangedCalculationIsRefusedBeforeTheYearIsAskedAbout)
{
    MainForm &m = calcolato("2025");
    ASSERT_FALSE(m.Label8.Caption().isEmpty());
    typeInto(m.Text3, "2000");
    pressKey(m.Text3, vbKeyTab);
    rifiutata(messaggioRicalcolo());
    EXPECT_EQ(desktop->shownBoxes.size(), 1u) << "no question about the year";
    EXPECT_TRUE(m.Command1.Focused());
    EXPECT_FALSE(QFileInfo::exists(tempPath("fiscoro.pdf")));
}

TEST_F(StampaDallaBarra, WithNothingToOpenThemTheUserLearnsWhereTheFilesAre)
{
    // No viewer or browser: no opener installed, or one that finds no program for the file.
    const auto nonAperto = [](const QString &percorso) {
        return QString::fromUtf8("Impossibile aprire il file:\r\n") + percorso +
               QString::fromUtf8("\r\n\r\nNessun programma del sistema è riuscito ad aprirlo: "
                                 "aprirlo con un programma adatto.");
    };
    const ScriptedDesktop::Opening casi[] = {ScriptedDesktop::Opening::NoHandler,
                                             ScriptedDesktop::Opening::HandlerFails};
    frame->EseguiPulsante(8);
    ravvedimentoCalcolato();
    const QString report = tempPath("ravvedimentoici.pdf");
    for (const auto opening : casi) {
        desktop->opening = opening;
        desktop->expectMsgBox(DomandaRavvedimento, vbYes);
        desktop->expectMsgBox(nonAperto(report));
        stampa();
        EXPECT_EQ(desktop->shownBoxes.back().buttons, vbExclamation + vbOKOnly);
        EXPECT_EQ(desktop->shownBoxes.back().title, "Fiscoro");
        pdftest::expectValidPdf(report); // there for the user to open
    }

    const QString guida = tempPath("iciguida.htm");
    for (const auto opening : casi) {
        desktop->opening = opening;
        desktop->expectMsgBox(nonAperto(guida));
        frame->EseguiPulsante(10);
        EXPECT_TRUE(QFileInfo(guida).size() > 0);
    }
    EXPECT_EQ(desktop->opened, QStringList({report, report, guida, guida}));
}

TEST_F(StampaDallaBarra, NothingToPrintAfterTheInformationWindow)
{
    frame->EseguiPulsante(11);
    EXPECT_FALSE(frame->coolBar().model().buttonEnabled(5));
    EXPECT_EQ(core::globals().FormAttivo, 0);
    frame->EseguiPulsante(5); // FormAttivo 0 names no window
    EXPECT_TRUE(desktop->shownBoxes.empty());
    EXPECT_TRUE(desktop->opened.isEmpty());
}

TEST_F(StampaDallaBarra, PropertySheetFromTheRecordWindowChecksItsFileFirst)
{
    copiaOriginale();
    Immobili &w = apriSu("BIANCHI LUCA", 0);
    const QString percorso = tempPath("immobileici.pdf");
    desktop->expectModal<Catasto>([&](Catasto &c) {
        desktop->expectMsgBox(DomandaImmobile, vbYes);
        click(c.Command2);
        ASSERT_EQ(desktop->opened, QStringList{percorso});
        pdftest::expectValidPdf(percorso);
        const QList<Pagina> p = pagine(fileBytes(percorso));
        ASSERT_EQ(p.size(), 1);
        EXPECT_TRUE(p[0].ha("Archivio dati catastali immobili - BIANCHI LUCA"));
        expectTesto(p[0].uno("Rendita catastale:"), 1.5, 17.7, "Fnt2", 10);
        expectTesto(p[0].uno("1.234,56"), 7.0, 17.7, "Fnt2", 10);
        expectTesto(p[0].uno("Annotazioni:"), 1.5, 17.1, "Fnt1", 10);

        // The sheet held open by a viewer: the notice, nothing written, the window as it was.
        const QByteArray prima = fileBytes(percorso);
        {
            FileTenuto tenuto(percorso);
            desktop->expectMsgBox(DomandaImmobile, vbYes);
            desktop->expectMsgBox(MessaggioFileInUso());
            click(c.Command2);
        }
        EXPECT_EQ(desktop->opened.size(), 1);
        EXPECT_EQ(fileBytes(percorso), prima);
        EXPECT_TRUE(c.Visible());
        click(c.Command1);
    });
    click(w.Command1[3]);
}
