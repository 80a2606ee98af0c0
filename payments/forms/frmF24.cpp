/*
 * Holds the ICI F24 payment form as a child window of the main window. The tables from caselle and
 * spunte link each text box and tick to a field of ModelloF24 together with its row and position.
 * The same tables are used to lay out the controls, to read them into a record in modello and to
 * write a saved record back in ImportaDati. Other windows fill parts of the form through PassaDati
 * and the Mostra methods, most of them opened from this window's small buttons. VerificaDati runs
 * before printing and saving, and ComponiDati puts the composed record in globals().DatiStampa,
 * where the print and archive steps read it.
 */
#include "payments/forms/frmF24.h"

#include "core/globals.h"
#include "core/helpers.h"
#include "forms/boxes.h"
#include "forms/lunghezze.h"
#include "payments/codicefiscale.h"
#include "payments/filetemp.h"
#include "payments/forms/frmCFdati.h"
#include "payments/forms/frmCodComune.h"
#include "payments/forms/frmDatiIci.h"
#include "payments/forms/frmTributi.h"
#include "payments/stampaf24.h"
#include "platform/desktop.h"

using namespace core;
using namespace payments;
using namespace platform;
using namespace casellePagamento;

namespace
{

// The form is taller than the frame's client area, which scrolls to it; it is as wide as the frame
// shows whole beside its vertical scroll bar.
constexpr int LarghezzaModulo = 11040;
// The buttons under the frames end at 5520 + 90 + 420 = 6030 twips, so the form leaves room below
// them within this height.
constexpr int AltezzaModulo = 6975;

// Geometry, in twips: two columns of frames, rows of boxes a little wider apart than in the other
// windows, as the form is taller.
constexpr int ColonnaSinistra = 60;
constexpr int ColonnaDestra = 5550;
constexpr int LarghezzaColonna = 5430;
constexpr int PrimaRiga = 255;
constexpr int PassoRiga = 390;
constexpr int AltezzaCasella = 300;
constexpr int Margine = 90;          // a caption's left edge, and the room under a frame's last row
constexpr int SecondaColonna = 2730; // the second box or tick of a row

// A row's top inside its frame: riga(0) = 255, riga(2) = 255 + 2 × 390 = 1035.
int riga(int n)
{
    return PrimaRiga + n * PassoRiga;
}

// A frame's height for that many rows.
int altezzaRiquadro(int righe)
{
    // The bottom of the last row plus the margin: three rows give riga(2) + 300 + 90 = 1425, two
    // rows 1035, one row 645.
    return riga(righe - 1) + AltezzaCasella + Margine;
}

// The mandatory-field checks, in the order they run.
const char MessaggioAnagrafici[] =
    "I dati anagrafici del contribuente:\r\n\r\n- Cognome\r- Nome\r- Codice Fiscale\r\n\r\nsono dati "
    "obbligatori per la compilazione dell'F24.";
const char MessaggioTotale[] =
    "Tra le cifre da riportare:\r\n\r\n- Importo totale da versare\r\n\r\nè un dato "
    "obbligatorio per la compilazione dell'F24.\r\n";
const char MessaggioDatiF24[] = "I dati dell'F24 inerenti:\r\n\r\n- Codice tributo\r- Codice Comune\r- Anno "
                                "di contribuzione\r- Numero di "
                                "fabbricati\r\r\nsono dati obbligatori per la compilazione dell'F24.\r\n";
const char MessaggioVersamento[] =
    "Nella compilazione va precisato se si tratta di:\r\n\r\n- Versamento in acconto\r- Versamento a "
    "saldo\r- Ravvedimeno operoso\r\r\n- Barrare Acconto e Saldo se versamento unico\r\r\nuna di queste voci "
    "è obbligatoria per la compilazione dell'F24.\r\n";
const char MessaggioAssegno[] = "Occorre specificare se si tratta di\r\n\r\nassegno bancario o circolare.\r";

// The tribute code that the main-home deduction goes with.
const QString TributoAbitazionePrincipale = QStringLiteral("3901");

// Ties this form to its archive file, the globals list it is read into, its record key and its two
// messages; CaricaDati, archiviaRecord and caricaModulo all take this one object.
const ModuloPagamento Modulo{FileF24, &Globals::ArchivioF24, ChiaveF24, QStringLiteral("Questo modello F24"),
                             QStringLiteral("Non ci sono modelli F24 archiviati.")};

} // namespace

// One text box: where it stands, its caption, its kind and limits, and the field of the form it holds.
struct frmF24::Casella {
    TextBox frmF24::*box;
    QString ModelloF24::*campo;
    const char *etichetta;
    Genere genere;
    // The row inside the box's own frame, so boxes in different frames share row numbers; the ABI
    // and CAB boxes share row 1 and are set apart by their caption and box edges.
    int riga;
    int xEtichetta;
    int sinistra; // the box's left edge inside its frame
    int larghezza;
    int lunghezza; // most characters typed
    int allineamento = vbLeftJustify;
};

// One tick: its caption, where it stands, and the part of the form it holds.
struct frmF24::Spunta {
    CheckBox frmF24::*box;
    bool ModelloF24::*campo;
    const char *etichetta;
    int riga;
    int sinistra;
    int larghezza;
};

// The boxes in the order of the record's fields, the order a saved form is written back into them.
const std::vector<frmF24::Casella> &frmF24::caselle()
{
    using M = ModelloF24;
    using F = frmF24;
    // Abi and Cab hold the same values as Sinistra and Destra; the CAB box ends at 3450 + 1200 =
    // 4650, inside the 5430 column.
    constexpr int Sinistra = 1470, Destra = 3450, Abi = 1470, Cab = 3450;
    using G = Genere;
    static const std::vector<Casella> tabella{
        {&F::txtCognome, &M::Cognome, "Cognome:", G::Nome, 0, Margine, Sinistra, 3000, LunghezzaTesto},
        {&F::txtNome, &M::Nome, "Nome:", G::Nome, 1, Margine, Sinistra, 3000, LunghezzaTesto},
        {&F::txtCF, &M::CodiceFiscale, "Codice fiscale:", G::Codice, 2, Margine, Sinistra, 2280, 16},
        {&F::txtCAP, &M::CodiceComune, "Codice Comune:", G::CodiceComune, 1, Margine, Destra, 720, 4,
         vbCenter},
        {&F::txtNumero, &M::NumeroFabbricati, "Numero totale dei fabbricati:", G::Cifre, 3, Margine, Destra,
         720, 3, vbCenter},
        {&F::txtTributo, &M::CodiceTributo, "Codice tributo:", G::Codice, 0, Margine, Destra, 720, 4,
         vbCenter},
        {&F::txtAnno, &M::Anno, "Anno contributivo di imposta:", G::Cifre, 2, Margine, Destra, 720, 4,
         vbCenter},
        {&F::txtDetrazione, &M::Detrazione, "Detrazione per l'abitazione principale:", G::Importo, 1, Margine,
         Destra, 1800, LunghezzaImporto, vbRightJustify},
        {&F::txtTotale, &M::Totale, "Importo da versare:", G::Importo, 0, Margine, Destra, 1800,
         LunghezzaImporto, vbRightJustify},
        {&F::txtAssegno, &M::NumeroAssegno, "Assegno n.:", G::Cifre, 0, Margine, Sinistra, 2400, 68},
        {&F::txtABIass, &M::AbiAssegno, "ABI:", G::Cifre, 1, Margine, Abi, 1200, 68},
        {&F::txtCABass, &M::CabAssegno, "CAB:", G::Cifre, 1, SecondaColonna, Cab, 1200, 68},
        {&F::txtConto, &M::ContoAddebito, "Conto/c n.:", G::Conto, 0, Margine, Sinistra, 3870, 68},
        {&F::txtABIadd, &M::AbiAddebito, "ABI:", G::Cifre, 1, Margine, Abi, 1200, 68},
        {&F::txtCABadd, &M::CabAddebito, "CAB:", G::Cifre, 1, SecondaColonna, Cab, 1200, 68},
        {&F::txtCC, &M::Delega, "Delega a:", G::NomeMaiuscolo, 0, Margine, Sinistra, 3000, LunghezzaTesto},
        {&F::txtIntestato, &M::Agenzia, "Agenzia:", G::DescrizioneMaiuscola, 1, Margine, Sinistra, 3870, 68},
        {&F::txtProvincia, &M::Provincia, "Provincia:", G::Provincia, 2, Margine, Sinistra, 600, 2, vbCenter},
    };
    return tabella;
}

const std::vector<frmF24::Spunta> &frmF24::spunte()
{
    using M = ModelloF24;
    using F = frmF24;
    // Rows are counted inside each tick's own frame: the two cheque ticks sit in row 2, under the
    // cheque number and ABI/CAB rows.
    static const std::vector<Spunta> tabella{
        {&F::chkAcconto, &M::Acconto, "Versamento in acconto", 4, Margine, 2550},
        {&F::chkSaldo, &M::Saldo, "Versamento a saldo", 4, SecondaColonna, 2550},
        {&F::chkRitardo, &M::Ravvedimento, "Ravvedimento operoso", 5, Margine, 2550},
        {&F::chkVariati, &M::ImmobiliVariati, "Immobili variati", 5, SecondaColonna, 2550},
        {&F::chkTutore, &M::Tutore, "Erede, genitore, tutore o curatore", 6, Margine, 5000},
        {&F::chkBanca, &M::AssegnoBancario, "Bancario/postale ", 2, Margine, 2550},
        {&F::chkCircolare, &M::AssegnoCircolare, "Circolare/vaglia postale", 2, SecondaColonna, 2700},
    };
    return tabella;
}

frmF24::frmF24() : Form(MdiChild)
{
    creaControlli();
}

void frmF24::creaControlli()
{
    setCaption(QStringLiteral("Stampa F24 predeterminato ICI"));
    setClientSize(LarghezzaModulo, AltezzaModulo);
    setFixedBorder();

    // Each column's frames one under the other; the print options end level with the left column.
    const auto sotto = [](const Frame &sopra) { return sopra.Top() + sopra.Height() + 60; };
    const std::pair<Frame *, const char *> sinistra[] = {
        {&fraContribuente, "Dati anagrafici del contribuente:"},
        {&fraDelega, "Delega:"},
        {&fraAssegno, "Pagamento con assegno:"},
        {&fraAddebito, "Addebito bancario:"},
    };
    // With a 60-twip gap the left frames start at 30, 1515, 3000 and 4485, and the last one, two
    // rows high, ends at 5520.
    int top = 30;
    for (const auto &[riquadro, titolo] : sinistra) {
        riquadro->setCaption(QString::fromUtf8(titolo));
        riquadro->Move(ColonnaSinistra, top, LarghezzaColonna,
                       altezzaRiquadro(riquadro == &fraAddebito ? 2 : 3));
        top = sotto(*riquadro);
    }
    // The bottom of the left column; the print options frame ends here and the buttons go below
    // it.
    const int fondo = fraAddebito.Top() + fraAddebito.Height();
    fraImporti.setCaption(QStringLiteral("Importi da versare:"));
    fraImporti.Move(ColonnaDestra, 30, LarghezzaColonna, altezzaRiquadro(2));
    fraStampa.setCaption(QStringLiteral("Opzioni di stampa:"));
    // The print frame's top is 5520 − 645 = 4875. The data frame fills the gap between the amounts
    // frame and the print frame: 4875 − 60 − 1125 = 3690 twips.
    fraStampa.Move(ColonnaDestra, fondo - altezzaRiquadro(1), LarghezzaColonna, altezzaRiquadro(1));
    fraDati.setCaption(QStringLiteral("Dati pagamento F24:"));
    fraDati.Move(ColonnaDestra, sotto(fraImporti), LarghezzaColonna,
                 fraStampa.Top() - 60 - sotto(fraImporti));

    for (const Casella &c : caselle()) {
        TextBox &box = this->*c.box;
        // piazzaCasella makes the caption and places the box from the table row; the caption it
        // returns is kept in m_etichette.
        m_etichette.push_back(piazzaCasella(box, QString::fromUtf8(c.etichetta),
                                            {c.xEtichetta, riga(c.riga), c.sinistra, c.larghezza,
                                             AltezzaCasella, c.genere, c.lunghezza, c.allineamento}));
    }
    txtTotale.setFontBold(true);

    for (const Spunta &s : spunte()) {
        CheckBox &box = this->*s.box;
        box.setCaption(QString::fromUtf8(s.etichetta));
        box.Move(s.sinistra, riga(s.riga), s.larghezza, AltezzaCasella);
    }
    chkNodati.setCaption(QStringLiteral("Solo modulo F24 senza dati"));
    // This tick is in neither table, so it is not part of the record: modello and ImportaDati
    // never touch it, and it only steers Command1_Click.
    chkNodati.Move(Margine, riga(0), 5000, AltezzaCasella);

    // The small buttons beside the boxes they fill.
    const struct {
        CommandButton *pulsante;
        const char *testo;
        const char *suggerimento;
        int sinistra, riga, larghezza;
    } piccoli[] = {
        {&cmdUtente, "?", "Seleziona contribuente", 4560, 0, 780},
        {&cmdCalcolaCF, "Calcola", nullptr, 3840, 2, 1500},
        {&cmdConcessionario, "?", "Seleziona concessionario", 4560, 0, 780},
        {&cmdTributo, "?", "Seleziona codice tributo", 4260, 0, 600},
        {&cmdCatasto, "?", "Cerca codice catastale del comune", 4260, 1, 600},
    };
    for (const auto &p : piccoli) {
        p.pulsante->setCaption(QString::fromUtf8(p.testo));
        if (p.suggerimento)
            p.pulsante->setToolTipText(QString::fromUtf8(p.suggerimento));
        p.pulsante->Move(p.sinistra, riga(p.riga), p.larghezza, AltezzaCasella);
    }

    const std::pair<CommandButton *, const char *> pulsanti[] = {
        {&cmdSalva, "Salva dati"},
        {&Command1, "Visualizza F24 prederminato ICI"},
        {&cmdCarica, "Carica dati"}};
    // The three buttons go left to right at 60, 3750 and 7440, each 3540 wide with 150 between
    // them, the last ending at 10980 inside the 11040 form.
    for (int i = 0; i < 3; ++i) {
        pulsanti[i].first->setCaption(QString::fromUtf8(pulsanti[i].second));
        pulsanti[i].first->Move(ColonnaSinistra + i * 3690, fondo + Margine, 3540, 420);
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
    cmdTributo.onClick = [this] { cmdTributo_Click(); };
    cmdCatasto.onClick = [this] { cmdCatasto_Click(); };

    // The tab order follows the frames by column rather than the order of the tables.
    setFocusOrder({&txtCognome, &txtNome,      &txtCF,      &txtCC,         &txtIntestato, &txtProvincia,
                   &txtAssegno, &txtABIass,    &txtCABass,  &chkBanca,      &chkCircolare, &txtConto,
                   &txtABIadd,  &txtCABadd,    &txtTotale,  &txtDetrazione, &txtTributo,   &txtCAP,
                   &txtAnno,    &txtNumero,    &chkAcconto, &chkSaldo,      &chkRitardo,   &chkVariati,
                   &chkTutore,  &chkNodati,    &cmdSalva,   &Command1,      &cmdCarica,    &cmdConcessionario,
                   &cmdUtente,  &cmdCalcolaCF, &cmdTributo, &cmdCatasto});
}

// ---- The record ------------------------------------------------------------------------------------

ModelloF24 frmF24::modello() const
{
    // Every table box and tick goes into the record; a tick counts as set only when spuntata says
    // so.
    ModelloF24 m;
    for (const Casella &c : caselle())
        m.*c.campo = (this->*c.box).Text();
    for (const Spunta &s : spunte())
        m.*s.campo = spuntata(this->*s.box);
    return m;
}

void frmF24::ComponiDati()
{
    globals().DatiStampa = ComponiRecordF24(modello());
}

void frmF24::ImportaDati(const QString &valori)
{
    // The same NewContents guard wraps every fill that writes several boxes at once: this one,
    // PassaDati, MostraUtente and MostraDelega, but not the single-box Mostra methods.
    const NewContents nuovo(*this);
    const ModelloF24 m = LeggiRecordF24(valori);
    for (const Casella &c : caselle())
        (this->*c.box).setText(m.*c.campo);
    for (const Spunta &s : spunte())
        (this->*s.box).setValue(m.*s.campo ? vbChecked : vbUnchecked);
}

void frmF24::PassaDati(const DatiPassaggio &d)
{
    const NewContents nuovo(*this);
    txtCognome.setText(d.cognome);
    txtNome.setText(d.nome);
    txtAnno.setText(d.anno);
    txtTotale.setText(d.totale);
    txtDetrazione.setText(d.detrazione);
    txtNumero.setText(d.numero);
    // Only ticks that are true get set; a tick already checked stays checked when the passed data
    // leaves it false.
    if (d.acconto)
        chkAcconto.setValue(vbChecked);
    if (d.saldo)
        chkSaldo.setValue(vbChecked);
}

void frmF24::MostraUtente(const Utente &u)
{
    const NewContents nuovo(*this);
    txtCognome.setText(u.cognome);
    txtNome.setText(u.nome);
    txtCF.setText(u.codiceFiscale);
}

void frmF24::MostraDelega(const Delega &d)
{
    const NewContents nuovo(*this);
    txtCC.setText(d.banca);
    txtIntestato.setText(d.agenzia);
    txtProvincia.setText(d.provincia);
}

void frmF24::MostraCodiceFiscale(const QString &codice)
{
    txtCF.setText(codice);
}

void frmF24::MostraTributo(const QString &codice)
{
    txtTributo.setText(codice);
}

void frmF24::MostraCodiceComune(const QString &codice)
{
    // The box takes a code of at most four characters, whatever the table gives.
    txtCAP.setText(codice.left(4));
}

// Reads the F24 archive into the globals list named by Modulo.
bool frmF24::CaricaDati()
{
    return leggiArchivio(Modulo);
}

bool frmF24::VerificaDati()
{
    // The checks stop at the first failure, with one message each, in this order; a later gap
    // shows only after the earlier ones are filled.
    if (vuota(txtCognome) || vuota(txtNome) || vuota(txtCF)) {
        avvisa(MessaggioAnagrafici);
        return false;
    }
    if (vuota(txtTotale)) {
        avvisa(MessaggioTotale);
        return false;
    }
    // Only with tribute code "3901" is the deduction required; this runs before the general
    // F24-data check, so an empty code box passes it.
    if (txtTributo.Text() == TributoAbitazionePrincipale && vuota(txtDetrazione)) {
        avvisa(MessaggioDetrazione);
        return false;
    }
    if (vuota(txtTributo) || vuota(txtCAP) || vuota(txtAnno) || vuota(txtNumero)) {
        avvisa(MessaggioDatiF24);
        return false;
    }
    // Any one of advance, balance or late payment is enough.
    if (!spuntata(chkAcconto) && !spuntata(chkSaldo) && !spuntata(chkRitardo)) {
        avvisa(MessaggioVersamento);
        return false;
    }
    // The cheque type is asked for only when a cheque number has been typed.
    if (!vuota(txtAssegno) && !spuntata(chkBanca) && !spuntata(chkCircolare)) {
        avvisa(MessaggioAssegno);
        return false;
    }
    // The codice fiscale's own check runs last, after the boxes are known to be filled, and moves
    // the focus to the box it faults.
    if (!VerificaCodiceFiscale(txtCF.Text())) {
        avvisa(MessaggioCodiceFiscale);
        txtCF.SetFocus();
        return false;
    }
    return true;
}

bool frmF24::ArchiviaF24()
{
    // Nothing is composed or archived unless every check passes; DatiStampa then holds the saved
    // record as well.
    if (!VerificaDati())
        return false;
    ComponiDati();
    return archiviaRecord(Modulo);
}

// ---- Buttons ---------------------------------------------------------------------------------------

void frmF24::Command1_Click()
{
    const bool senzaDati = spuntata(chkNodati);
    // With the no-data tick set, the checks are skipped; stampaModulo gets that flag together with
    // the compose step and the PDF step as callbacks, and decides how to use them.
    if (!senzaDati && !VerificaDati())
        return;
    stampaModulo(
        CreaF24Bmp, [this] { ComponiDati(); }, senzaDati, PdfF24,
        [] { return StampaF24Pdf(globals().DatiStampa); });
}

void frmF24::cmdSalva_Click()
{
    salvaModulo(QStringLiteral("Vuoi archiviare i dati di questo modello F24?"),
                [this] { return ArchiviaF24(); });
}

void frmF24::cmdCarica_Click()
{
    // Opens frmCFdati's saved-payments list with its F24-forms role; the same text is used for its
    // title and its frame caption.
    caricaModulo(Modulo, ArchivioF24CF, QStringLiteral("Archivio modelli F24 ICI"),
                 QStringLiteral("Archivio modelli F24 ICI"));
}

void frmF24::cmdCalcolaCF_Click()
{
    // The return caption names this window as where the computed code goes.
    ApriCalcoloCF(txtCognome.Text(), txtNome.Text(), QString::fromUtf16(RitornaF24));
}

void frmF24::cmdUtente_Click()
{
    // The picker's UtenteF24 row copies the chosen surname, first name and code back through
    // MostraUtente, and the Delega row below copies through MostraDelega.
    ApriDatiIci(frmDatiIci::UtenteF24);
}

void frmF24::cmdConcessionario_Click()
{
    ApriDatiIci(frmDatiIci::Delega);
}

void frmF24::cmdTributo_Click()
{
    form<frmTributi>().Show(vbModal);
}

void frmF24::cmdCatasto_Click()
{
    // A chosen code returns through MostraCodiceComune, which keeps four characters of it.
    form<frmCodComune>().Show(vbModal);
}
