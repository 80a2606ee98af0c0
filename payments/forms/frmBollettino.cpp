/*
 * Runs the ICI payment slip window. A static table ties each text box to a field of a Bollettino
 * record, so placing the boxes, reading the record out and writing a saved one back all walk the
 * same table. Saving and printing first run the mandatory-field checks (a print without data skips
 * them), then compose the record into DatiStampa, which the shared casellePagamento helpers
 * archive or draw. Other windows fill the boxes through the public writers: the saved-payments
 * list calls ImportaDati, and the codice fiscale window calls MostraCodiceFiscale.
 */
#include "payments/forms/frmBollettino.h"

#include "core/globals.h"
#include "core/helpers.h"
#include "forms/boxes.h"
#include "forms/lunghezze.h"
#include "payments/codicefiscale.h"
#include "payments/filetemp.h"
#include "payments/forms/casellepagamento.h"
#include "payments/forms/frmCFdati.h"
#include "payments/forms/frmDatiIci.h"
#include "payments/stampabollettino.h"
#include "platform/desktop.h"

#include <algorithm>

using namespace core;
using namespace payments;
using namespace platform;
using namespace griglia;
using namespace casellePagamento;

namespace
{

// The collection agents' web site; the window opens two of its pages.
const QString SitoConcessionari = QStringLiteral("https://www.fiscoro.example");

// Geometry, in twips: two columns of frames holding the rows of boxes of boxes.h.
constexpr int ColonnaSinistra = 60;
// The right column starts 60 twips past the left column's right edge (60 + 5430 = 5490).
constexpr int ColonnaDestra = 5550;
constexpr int LarghezzaColonna = 5430;
// Only txtIntestato gets this height instead of AltezzaCasella, and the collecting-agent frame's
// search row is placed below it.
constexpr int AltezzaIntestato = 540; // two lines
constexpr int InizioEtichetta = 90;

// Top of row n inside a frame; rows count from 0, as the table's row numbers do.
int riga(int n)
{
    return PrimaRiga + n * PassoRiga;
}

// A frame's height down to a little below its last row.
int fino(int bordoInferiore)
{
    // Used as a frame height, so the argument is the last row's bottom edge measured from the
    // frame's top.
    return bordoInferiore + 90;
}

// The mandatory-field checks, in the order they run.
const char *const MessaggioAnagrafici =
    "I dati anagrafici del contribuente:\r\n\r\n- Cognome\r- Nome\r- Indirizzo\r- Città\r- Codice "
    "Fiscale\r\n\r\nsono dati obbligatori per la compilazione del bollettino.";
const char *const MessaggioRiscossione =
    "I dati del servizio di riscossione:\r\n\r\n- Numero del conto corrente\r- Intestazione del "
    "concessionario di riscossione\r\n\r\nsono dati obbligatori per la compilazione del bollettino.";
const char *const MessaggioTotale =
    "Tra le cifre da riportare:\r\n\r\n- Importo totale da versare\r\n\r\nè un "
    "dato obbligatorio per la compilazione del bollettino.\r\n";
const char *const MessaggioVoci =
    "Le seguenti voci:\r\n\r\n- Terreni agricoli\r- Aree fabbricabili\r- Abitazione principale\r- Altri "
    "fabbricati\r- Detrazione per la prima casa\r\n\r\nnon possono essere tutti nulli. Occorre precisare le "
    "cifre\r\nche concorrono a formare il totale degli importi da versare.\r";
const char *const MessaggioBollettino =
    "I dati del bollettino inerenti:\r\n\r\n- Comune di ubicazione\r- Anno di contribuzione\r- Numero di "
    "fabbricati\r\r\nsono dati obbligatori per la compilazione del bollettino.\r\n";
const char *const MessaggioVersamento =
    "Nella compilazione va precisato se si tratta di:\r\n\r\n- Versamento in acconto\r- Versamento a "
    "saldo\r- Ravvedimeno operoso\r\r\n- Barrare Acconto e Saldo se versamento unico\r\r\nuna di queste voci "
    "è obbligatoria per la compilazione del bollettino.\r\n";
// Handed to leggiArchivio, archiviaRecord and caricaModulo so they work on the slips' archive
// lines in globals and word their messages for a slip.
const ModuloPagamento Modulo{FileBollettini, &Globals::ArchivioBollettini, ChiaveBollettino,
                             QStringLiteral("Questo bollettino"),
                             QStringLiteral("Non ci sono bollettini archiviati.")};

} // namespace

// One text box: where it stands, its caption, its kind and limits, and the field of the slip it holds.
struct frmBollettino::Casella {
    // Member pointers, so the one static table serves whatever window it is applied to through
    // this->*box.
    TextBox frmBollettino::*box;
    // The record field read from and written into the box; the three payment ticks are not in the
    // table and are copied by hand.
    QString Bollettino::*campo;
    const char *etichetta;
    Genere genere;
    // Row index inside the box's frame, turned into twips by riga().
    int riga;
    int sinistra; // the box's left edge inside its frame
    int larghezza;
    int lunghezza; // most characters typed
    // Only the amounts (right) and the short digit boxes (centred) override it.
    int allineamento = vbLeftJustify;
};

// The boxes in the order a saved slip is written back into them.
const std::vector<frmBollettino::Casella> &frmBollettino::caselle()
{
    using B = Bollettino;
    using F = frmBollettino;
    using G = Genere;
    // Built on the first call and shared afterwards. Its order matters only to bollettino() and
    // ImportaDati; placement uses each entry's own row, and the focus order is set separately.
    static const std::vector<Casella> tabella{
        {&F::txtTotale, &B::Totale, "Importo da versare:", G::Importo, 0, 3450, 1800, LunghezzaImporto,
         vbRightJustify},
        {&F::txtCC, &B::ContoCorrente, "Conto corrente numero:", G::Cifre, 0, 2160, 1200, 8},
        {&F::txtIntestato, &B::Intestatario, "C/C intestato a:", G::DescrizioneMaiuscola, 1, 2160, 3180, 68},
        {&F::txtCF, &B::CodiceFiscale, "Codice fiscale:", G::Codice, 4, 1470, 2280, 16},
        {&F::txtCognome, &B::Cognome, "Cognome:", G::Nome, 0, 1470, 3000, LunghezzaTesto},
        {&F::txtNome, &B::Nome, "Nome:", G::Nome, 1, 1470, 3000, LunghezzaTesto},
        {&F::txtCitta, &B::Citta, "Città:", G::Nome, 3, 1470, 3480, LunghezzaTesto},
        {&F::txtIndirizzo, &B::Indirizzo, "Indirizzo:", G::Nome, 2, 1470, 3480, LunghezzaTesto},
        {&F::txtComune, &B::Comune, "Comune di ubicazione degli immobili:", G::Anagrafe, 0, 3360, 1980,
         LunghezzaTesto},
        {&F::txtCAP, &B::CAP, "CAP (Codice Avviamento Postale):", G::Cifre, 1, 3360, 720, 5, vbCenter},
        {&F::txtDetrazione, &B::Detrazione, "Detrazione per l'abitazione principale:", G::Importo, 5, 3450,
         1800, LunghezzaImporto, vbRightJustify},
        {&F::txtPrincipale, &B::AbitazionePrincipale, "Abitazione principale:", G::Importo, 3, 3450, 1800,
         LunghezzaImporto, vbRightJustify},
        {&F::txtAgricoli, &B::TerreniAgricoli, "Terreni agricoli:", G::Importo, 1, 3450, 1800,
         LunghezzaImporto, vbRightJustify},
        {&F::txtAltri, &B::AltriFabbricati, "Altri fabbricati:", G::Importo, 4, 3450, 1800, LunghezzaImporto,
         vbRightJustify},
        {&F::txtAree, &B::AreeFabbricabili, "Aree fabbricabili:", G::Importo, 2, 3450, 1800, LunghezzaImporto,
         vbRightJustify},
        {&F::txtAnno, &B::Anno, "Anno contributivo di imposta:", G::Cifre, 2, 3360, 720, 4, vbCenter},
        {&F::txtNumero, &B::NumeroFabbricati, "Numero totale dei fabbricati:", G::Cifre, 3, 3360, 720, 4,
         vbCenter},
    };
    return tabella;
}

frmBollettino::frmBollettino() : Form(MdiChild)
{
    // All controls are placed and wired before the window is first shown.
    creaControlli();
}

void frmBollettino::creaControlli()
{
    setCaption(QStringLiteral("Stampa bollettino ICI"));
    setClientSize(11040, 5250);
    setFixedBorder();

    fraContribuente.setCaption(QStringLiteral("Dati anagrafici del contribuente:"));
    // The search row sits 60 twips below the two-line txtIntestato, which starts at row 1.
    const int rigaRicerca = riga(1) + AltezzaIntestato + 60;
    // Frames in a column are stacked with a 60-twip gap below the one above.
    const auto sotto = [](const Frame &sopra) { return sopra.Top() + sopra.Height() + 60; };
    // The last row here is 4 (the codice fiscale), so the frame ends 90 twips below that box.
    fraContribuente.Move(ColonnaSinistra, 30, LarghezzaColonna, fino(riga(4) + AltezzaCasella));
    fraRiscossione.setCaption(QStringLiteral("Servizio di riscossione (Concessionario di riscossione):"));
    fraRiscossione.Move(ColonnaSinistra, sotto(fraContribuente), LarghezzaColonna,
                        fino(rigaRicerca + AltezzaCasella));
    fraStampa.setCaption(QStringLiteral("Opzioni di stampa:"));
    // The four print options fill rows 0 and 1, two to a row.
    fraStampa.Move(ColonnaSinistra, sotto(fraRiscossione), LarghezzaColonna, fino(riga(1) + AltezzaCasella));
    fraImporti.setCaption(QStringLiteral("Importi da versare:"));
    // Six amount boxes, on rows 0 to 5.
    fraImporti.Move(ColonnaDestra, 30, LarghezzaColonna, fino(riga(5) + AltezzaCasella));
    fraBollettino.setCaption(QStringLiteral("Dati bollettino:"));
    // Four digit boxes on rows 0 to 3, then the three payment ticks on rows 4 and 5.
    fraBollettino.Move(ColonnaDestra, sotto(fraImporti), LarghezzaColonna, fino(riga(5) + AltezzaCasella));

    // Each caption goes into m_etichette, which keeps it for the window's life; only txtIntestato
    // gets the taller two-line height.
    for (const Casella &c : caselle()) {
        TextBox &box = this->*c.box;
        m_etichette.push_back(piazzaCasella(box, QString::fromUtf8(c.etichetta),
                                            {InizioEtichetta, riga(c.riga), c.sinistra, c.larghezza,
                                             &box == &txtIntestato ? AltezzaIntestato : AltezzaCasella,
                                             c.genere, c.lunghezza, c.allineamento}));
    }
    txtTotale.setFontBold(true);
    txtIntestato.enterMovesFocus = true;

    // The small buttons beside the boxes they fill.
    cmdUtente.setCaption(QStringLiteral("?"));
    cmdUtente.setToolTipText(QStringLiteral("Seleziona contribuente"));
    // Right edge at 4560 + 780 = 5340, 90 twips inside the 5430-wide frame, past txtCognome's
    // right edge (1470 + 3000 = 4470).
    cmdUtente.Move(4560, riga(0), 780, AltezzaCasella);
    cmdCalcolaCF.setCaption(QStringLiteral("Calcola"));
    // Also ends at 5340, after txtCF (1470 + 2280 = 3750).
    cmdCalcolaCF.Move(3840, riga(4), 1500, AltezzaCasella);
    cmdConcessionario.setCaption(QStringLiteral("?"));
    cmdConcessionario.setToolTipText(QStringLiteral("Seleziona concessionario"));
    // Starts after txtCC, which ends at 2160 + 1200 = 3360.
    cmdConcessionario.Move(3450, riga(0), 780, AltezzaCasella);
    lblConcessionari.setCaption(QStringLiteral("Elenco concessionari (ricerca):"));
    // 45 twips lower than the buttons, so the caption's text lines up with theirs.
    lblConcessionari.Move(InizioEtichetta, rigaRicerca + 45, 2550, 240);
    cmdAltri.setCaption(QStringLiteral("Altri soggetti"));
    cmdAltri.Move(2700, rigaRicerca, 1290, AltezzaCasella);
    cmdConcessionari.setCaption(QStringLiteral("Concessionari"));
    cmdConcessionari.Move(4050, rigaRicerca, 1290, AltezzaCasella);

    const std::pair<CheckBox *, const char *> spunte[] = {
        {&chkAcconto, "Versamento in acconto"},     {&chkSaldo, "Versamento a saldo"},
        {&chkRitardo, "Ravvedimento operoso"},      {&chkBiancoNero, "Bollettino in bianco e nero"},
        {&chkNodati, "Solo bollettino senza dati"}, {&chkA4, "Visualizza su formato A4"},
        {&chkRetro, "Visualizza anche il retro"},
    };
    for (int i = 0; i < 7; ++i) {
        CheckBox &box = *spunte[i].first;
        box.setCaption(QString::fromUtf8(spunte[i].second));
        // Three under the slip's boxes, four in two rows of the print options.
        const int k = i < 3 ? i : i - 3;
        // For i 0 to 2, k is 0 to 2 in fraBollettino, on rows 4, 4 and 5. For i 3 to 6, k is 0 to
        // 3 in fraStampa, on rows 0, 0, 1 and 1. An odd k goes to the second column, 2640 twips to
        // the right.
        box.Move(InizioEtichetta + (k % 2) * 2640, riga(i < 3 ? 4 + k / 2 : k / 2), 2610, AltezzaCasella);
    }
    // The only box without key handling: Enter does not move on from it.
    chkRetro.enterMovesFocus = false;

    // Placed below whichever column ends lower, so the buttons clear both.
    const int rigaPulsanti = std::max(sotto(fraStampa), sotto(fraBollettino)) + 30;
    const std::pair<CommandButton *, const char *> pulsanti[] = {
        {&cmdSalva, "Salva dati"}, {&Command1, "Visualizza bollettino ICI"}, {&cmdCarica, "Carica dati"}};
    for (int i = 0; i < 3; ++i) {
        pulsanti[i].first->setCaption(QString::fromUtf8(pulsanti[i].second));
        // Lefts at 60, 3750 and 7440, each 3540 wide; the last ends at 10980, inside the 11040
        // client width.
        pulsanti[i].first->Move(ColonnaSinistra + i * 3690, rigaPulsanti, 3540, 420);
    }
    Command1.setFontBold(true);

    Command1.onClick = [this] { Command1_Click(); };
    cmdSalva.onClick = [this] { cmdSalva_Click(); };
    cmdCarica.onClick = [this] { cmdCarica_Click(); };
    // Loading a saved form replaces what the boxes hold and reads none of them.
    cmdCarica.CausesValidation = false;
    cmdCalcolaCF.onClick = [this] { cmdCalcolaCF_Click(); };
    cmdUtente.onClick = [this] { cmdUtente_Click(); };
    cmdConcessionario.onClick = [this] { cmdConcessionario_Click(); };
    cmdConcessionari.onClick = [this] { cmdConcessionari_Click(); };
    cmdAltri.onClick = [this] { cmdAltri_Click(); };

    // Independent of the table order: the taxpayer's boxes come first, then the slip's boxes, the
    // ticks and the buttons, with the small picker buttons last.
    setFocusOrder({&txtCognome,    &txtNome,          &txtIndirizzo,  &txtCitta,         &txtCF,
                   &txtCC,         &txtIntestato,     &txtTotale,     &txtAgricoli,      &txtAree,
                   &txtPrincipale, &txtAltri,         &txtDetrazione, &txtComune,        &txtCAP,
                   &txtAnno,       &txtNumero,        &chkAcconto,    &chkSaldo,         &chkRitardo,
                   &chkBiancoNero, &chkNodati,        &chkA4,         &chkRetro,         &cmdSalva,
                   &Command1,      &cmdCarica,        &cmdAltri,      &cmdConcessionari, &cmdCalcolaCF,
                   &cmdUtente,     &cmdConcessionario});
}

// ---- The record ------------------------------------------------------------------------------------

Bollettino frmBollettino::bollettino() const
{
    // Every table field is copied as typed. Only the three payment ticks come from check boxes;
    // the print options are not part of the record.
    Bollettino b;
    for (const Casella &c : caselle())
        b.*c.campo = (this->*c.box).Text();
    b.Acconto = spuntata(chkAcconto);
    b.Saldo = spuntata(chkSaldo);
    b.Ravvedimento = spuntata(chkRitardo);
    return b;
}

void frmBollettino::ComponiDati()
{
    // Every reader of the record goes through DatiStampa (archiviaRecord and the print's drawing),
    // so it has to be composed right before either runs.
    globals().DatiStampa = ComponiRecord(bollettino());
}

void frmBollettino::ImportaDati(const QString &valori)
{
    const NewContents nuovo(*this);
    const Bollettino b = LeggiRecord(valori);
    // Every table box and all three ticks are overwritten, so nothing of the previous slip stays
    // in them; the print options are left as they are.
    for (const Casella &c : caselle())
        (this->*c.box).setText(b.*c.campo);
    chkAcconto.setValue(b.Acconto ? vbChecked : vbUnchecked);
    chkSaldo.setValue(b.Saldo ? vbChecked : vbUnchecked);
    chkRitardo.setValue(b.Ravvedimento ? vbChecked : vbUnchecked);
}

void frmBollettino::PassaDati(const DatiPassaggio &d)
{
    // Boxes the hand-over does not carry (codice fiscale, account, holder, CAP) keep their text.
    const NewContents nuovo(*this);
    txtCognome.setText(d.cognome);
    txtNome.setText(d.nome);
    txtComune.setText(d.comune);
    txtAnno.setText(d.anno);
    // Address and town are optional in the hand-over; when absent, those boxes keep what they
    // hold.
    if (d.indirizzo)
        txtIndirizzo.setText(*d.indirizzo);
    if (d.citta)
        txtCitta.setText(*d.citta);
    txtTotale.setText(d.totale);
    txtAgricoli.setText(d.agricoli);
    txtAree.setText(d.aree);
    txtPrincipale.setText(d.principale);
    txtAltri.setText(d.altri);
    txtDetrazione.setText(d.detrazione);
    txtNumero.setText(d.numero);
    // The ticks are only ever set here, never cleared, so a tick already on stays on.
    if (d.acconto)
        chkAcconto.setValue(vbChecked);
    if (d.saldo)
        chkSaldo.setValue(vbChecked);
}

void frmBollettino::MostraUtente(const Utente &u)
{
    const NewContents nuovo(*this);
    txtNome.setText(u.nome);
    txtCognome.setText(u.cognome);
    txtIndirizzo.setText(u.indirizzo);
    txtCitta.setText(u.citta);
    txtCF.setText(u.codiceFiscale);
}

void frmBollettino::MostraConcessionario(const QString &contoCorrente, const QString &intestatario)
{
    const NewContents nuovo(*this);
    txtCC.setText(contoCorrente);
    txtIntestato.setText(intestatario);
}

void frmBollettino::MostraCodiceFiscale(const QString &codice)
{
    txtCF.setText(codice);
}

bool frmBollettino::CaricaDati()
{
    return leggiArchivio(Modulo);
}

// Stops at the first failing group and shows only that group's message. The codice fiscale's form
// is checked last, once it is known to be non-empty, and only that failure moves the focus.
bool frmBollettino::VerificaDati()
{
    if (vuota(txtCognome) || vuota(txtNome) || vuota(txtIndirizzo) || vuota(txtCitta) || vuota(txtCF)) {
        avvisa(MessaggioAnagrafici);
        return false;
    }
    if (vuota(txtCC) || vuota(txtIntestato)) {
        avvisa(MessaggioRiscossione);
        return false;
    }
    if (vuota(txtTotale)) {
        avvisa(MessaggioTotale);
        return false;
    }
    // The total alone is not enough: with a total of 100.00 and all five of these empty, the check
    // fails here.
    if (vuota(txtAgricoli) && vuota(txtAree) && vuota(txtPrincipale) && vuota(txtAltri) &&
        vuota(txtDetrazione)) {
        avvisa(MessaggioVoci);
        return false;
    }
    // An amount for the principal home requires the deduction box to be filled as well; the
    // reverse is not required.
    if (!vuota(txtPrincipale) && vuota(txtDetrazione)) {
        avvisa(MessaggioDetrazione);
        return false;
    }
    if (vuota(txtComune) || vuota(txtAnno) || vuota(txtNumero)) {
        avvisa(MessaggioBollettino);
        return false;
    }
    // Any one tick is enough; acconto and saldo together are accepted, as for a single payment.
    if (!spuntata(chkAcconto) && !spuntata(chkSaldo) && !spuntata(chkRitardo)) {
        avvisa(MessaggioVersamento);
        return false;
    }
    if (!VerificaCodiceFiscale(txtCF.Text())) {
        avvisa(MessaggioCodiceFiscale);
        txtCF.SetFocus();
        return false;
    }
    return true;
}

bool frmBollettino::ArchiviaBollettino()
{
    // Saving runs the same checks as a print with data, then composes DatiStampa before
    // archiviaRecord reads it. On false, salvaModulo does not announce a save.
    if (!VerificaDati())
        return false;
    ComponiDati();
    return archiviaRecord(Modulo);
}

// ---- Buttons ---------------------------------------------------------------------------------------

void frmBollettino::Command1_Click()
{
    // With "Solo bollettino senza dati" ticked the checks are skipped, and stampaModulo empties
    // DatiStampa again after composing it.
    const bool senzaDati = spuntata(chkNodati);
    if (!senzaDati && !VerificaDati())
        return;
    // The options are read now and captured by value; the drawing reads DatiStampa only when
    // stampaModulo calls it, after componi.
    const bool colori = !spuntata(chkBiancoNero), formatoA4 = spuntata(chkA4), retro = spuntata(chkRetro);
    stampaModulo(
        CreaEuroBmp, [this] { ComponiDati(); }, senzaDati, PdfBollettino,
        [=] { return StampaBollettinoPdf(colori, globals().DatiStampa, formatoA4, retro); });
}

void frmBollettino::cmdSalva_Click()
{
    salvaModulo(QStringLiteral("Vuoi archiviare i dati di questo bollettino?"),
                [this] { return ArchiviaBollettino(); });
}

void frmBollettino::cmdCarica_Click()
{
    // The list opens in the slips' role, so frmCFdati reads ArchivioBollettini and hands a chosen
    // line to ImportaDati.
    caricaModulo(Modulo, ArchivioBollettiniCF, QStringLiteral("Archivio Bollettini ICI"),
                 QStringLiteral("Archivio bollettini ICI"));
}

void frmBollettino::cmdCalcolaCF_Click()
{
    // RitornaBollettino becomes the return button's caption. frmCFdati compares that caption to
    // send the code back to this window rather than to the F24.
    ApriCalcoloCF(txtCognome.Text(), txtNome.Text(), QString::fromUtf16(RitornaBollettino));
}

void frmBollettino::cmdUtente_Click()
{
    ApriDatiIci(frmDatiIci::UtenteBollettino);
}

void frmBollettino::cmdConcessionario_Click()
{
    ApriDatiIci(frmDatiIci::Concessionario);
}

void frmBollettino::cmdConcessionari_Click()
{
    desktop().openUrl(SitoConcessionari + QStringLiteral("/ici/elencoconcessionari.asp"));
}

void frmBollettino::cmdAltri_Click()
{
    desktop().openUrl(SitoConcessionari + QStringLiteral("/ici/ModalitaRiscossione.cfm"));
}
