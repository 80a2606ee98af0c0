/*
 * Runs one window in two roles chosen by globals().ModoCFdati: the codice fiscale calculation, and
 * the list of saved payments for either payment window. The openers set the role through apri,
 * which prepares the window again when it was already loaded; Form_Load prepares it as well. In
 * the calculation role, each computed code is remembered with its data, and the return button
 * hands the code to the window its caption names. In the list role, names fill the combo box,
 * choosing one lists that person's payments, and a chosen line is loaded into its window or
 * deleted.
 */
#include "payments/forms/frmCFdati.h"

#include "core/globals.h"
#include "forms/boxes.h"
#include "forms/listhelpers.h"
#include "forms/lunghezze.h"
#include "payments/archiviopagamenti.h"
#include "payments/bollettino.h"
#include "payments/codicefiscale.h"
#include "payments/comuni.h"
#include "payments/f24.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmF24.h"
#include "platform/dates.h"
#include "platform/desktop.h"
#include "platform/textcase.h"

#include <QListView>

#include <algorithm>

using namespace core;
using namespace payments;
using namespace platform;

namespace
{

// The list's tab stops in dialog units; a negative one aligns the text before it on the right.
const std::vector<int> TabulazioniDialogo = {0, 60, -160, 195};

// What a list of saved payments reads from its archive.
struct ArchivioRuolo {
    // Matched against ModoCFdati or m_ruolo by archivio().
    int16_t ruolo;
    QStringList Globals::*righe;
    const char16_t *file;
    const char *titoloElimina;
    // Indexes into a split record line. comune is the municipality field for slips but the
    // municipality code for F24.
    int cognome, nome, anno, tipo, importo, comune; // field numbers
    // Writes one archive line into the matching payment window through form<>().
    void (*importa)(const QString &riga);
};

// One entry per role. For a role not listed here, archivio() returns null and the list handlers do
// nothing.
const ArchivioRuolo Archivi[] = {
    {ArchivioBollettiniCF, &Globals::ArchivioBollettini, FileBollettini, "Bollettini ICI",
     RecordBollettino::Cognome, RecordBollettino::Nome, RecordBollettino::Anno,
     RecordBollettino::TipoVersamento, RecordBollettino::Totale, RecordBollettino::Comune,
     [](const QString &riga) { form<frmBollettino>().ImportaDati(riga); }},
    {ArchivioF24CF, &Globals::ArchivioF24, FileF24, "Modelli F24 ICI", RecordF24::Cognome, RecordF24::Nome,
     RecordF24::Anno, RecordF24::TipoVersamento, RecordF24::Totale, RecordF24::CodiceComune,
     [](const QString &riga) { form<frmF24>().ImportaDati(riga); }},
};

const ArchivioRuolo *archivio(int16_t ruolo)
{
    for (const ArchivioRuolo &a : Archivi)
        if (a.ruolo == ruolo)
            return &a;
    return nullptr;
}

QString nomeRecord(const ArchivioRuolo &a, const CampiRecord &r)
{
    // The combo box lists this text and ElencaPagamenti compares against it, so two taxpayers with
    // the same surname and first name share one entry.
    return r[a.cognome] + u' ' + r[a.nome];
}

QString tipoVersamento(const QString &tipo)
{
    // Any other code, including an empty one, shows as Ravvedimento.
    if (tipo == u"A")
        return QStringLiteral("Anticipo");
    if (tipo == u"S")
        return QStringLiteral("Saldo");
    if (tipo == u"U")
        return QStringLiteral("Unico");
    return QStringLiteral("Ravvedimento");
}

// Only one letter, M or F, whatever reaches the box (in capitals, as it keeps them).
QString sessoPulito(const QString &testo)
{
    // The first M or F wins: "XMF" leaves "M", and a text with neither empties the box.
    for (const QChar c : testo)
        if (c == u'M' || c == u'F')
            return QString(c);
    return {};
}

const QString RicalcolaCodice =
    QStringLiteral("I dati anagrafici sono stati modificati dopo il calcolo del codice fiscale.\r\nPremi "
                   "\"Calcola Codice Fiscale\" per calcolarlo di nuovo.");

// A box with its caption, as wide as `larghezza` and taking at most `lunghezza` characters.
void riga(Label &etichetta, const char *caption, TextBox &box, int top, int larghezza, int lunghezza)
{
    etichetta.setCaption(QString::fromUtf8(caption));
    // The caption is 45 twips lower than the box, so its text lines up with the box's text.
    etichetta.Move(240, top + 45, 2100, 240);
    box.Move(2400, top, larghezza, 300);
    box.setMaxLength(lunghezza);
    box.selectAllOnFocus = true;
}

} // namespace

frmCFdati::frmCFdati() : Form(MdiChild)
{
    setClientSize(10275, 6255);
    setFixedBorder();

    FrameCF.setCaption(QStringLiteral("Calcolo codice fiscale:"));
    // Both frames take the same rectangle; the opener shows only one of them.
    for (Frame *f : {&FrameCF, &FrameBollettini})
        f->Move(90, 60, 10095, 6105);

    riga(lblCognome, "Cognome:", txtCognome, 360, 3600, LunghezzaTesto);
    riga(lblNome, "Nome:", txtNome, 780, 3600, LunghezzaTesto);
    riga(lblData, "Data di nascita:", txtData, 1200, 1200, 10);
    riga(lblSesso, "Sesso:", txtSesso, 1620, 450, 1);
    riga(lblComune, "Comune di nascita:", txtComuneNascita, 2040, 3600, LunghezzaTesto);
    // Right of the municipality box, which ends at 2400 + 3600 = 6000.
    lblProv.Move(6090, 2040, 600, 300);
    etichettaRisultato(lblProv, vbCenter);
    cmdCF.setCaption(QStringLiteral("Calcola Codice Fiscale"));
    cmdCF.Move(2400, 2580, 3600, 420);
    // The codice fiscale box is then made taller (450) with larger bold text.
    riga(lblCF, "Codice fiscale:", txtCF, 3300, 3600, 16);
    txtCF.setHeight(450);
    txtCF.setFontBold(true);
    txtCF.setFontSize(12);
    // Moved down from 3345 to 3390, so the caption stays level with the taller box.
    lblCF.setTop(3390);
    cmdReturn.Move(2400, 4020, 5100, 420);
    txtData.setAlignment(vbCenter);
    txtSesso.setAlignment(vbCenter);

    for (TextBox *box : {&txtCognome, &txtNome, &txtComuneNascita})
        impostaCasella(*box, Genere::Anagrafe);
    impostaCasella(txtCF, Genere::Codice);
    impostaCasella(txtSesso, Genere::Sesso);
    txtSesso.onChange = [this] { txtSesso_Change(); };
    tastiData(txtData);
    cmdCF.onClick = [this] { cmdCF_Click(); };
    cmdReturn.onClick = [this] { cmdReturn_Click(); };

    lblContribuente.setCaption(QStringLiteral("Nome contribuente:"));
    lblContribuente.Move(240, 405, 1800, 240);
    // Only names from the list can be chosen, so ElencaPagamenti compares against a name read from
    // the archive.
    cboNome.setDropDownList(true);
    cboNome.Move(2100, 360, 5400, 315);
    lstBoll.Move(240, 1260, 9600, 4020);
    lstBoll.setTabStops(TabulazioniDialogo);
    // The column heads over the list's tab stops, standing on its top edge, the amount's right-aligned.
    // The amount's head is wider than the room the kind's head leaves it, so it stands on two lines.
    const double unita = lstBoll.DialogUnit();
    const char *teste[] = {"Anno", "Anticipo/Saldo", "Importo versato", "Comune di contribuzione"};
    const int margine = lstBoll.Left() + pixelsToTwips(4);
    // The year head stands over the year itself, which each row starts after five spaces, not over
    // stop 0.
    const int anno =
        margine + pixelsToTwips(lstBoll.fontMetrics().horizontalAdvance(QStringLiteral("     ")));
    // The other heads go at stops 60, 160 and 195, converted with the list's own dialog unit. The
    // amount's stop is -160, so its head is right-aligned to that stop further down.
    const int posizioni[] = {anno, margine + pixelsToTwips(int(60 * unita)),
                             margine + pixelsToTwips(int(160 * unita)),
                             margine + pixelsToTwips(int(195 * unita))};
    // Heads end 15 twips above the list.
    const int piede = lstBoll.Top() - 15;
    for (int i = 0; i < 4; ++i) {
        Label &testa = lblColonne[i];
        testa.setCaption(QString::fromUtf8(teste[i]));
        testa.setFontBold(true);
        testa.setAutoSize(true);
        // Auto-sized first, so the head's height is known and its bottom sits on piede.
        testa.Move(posizioni[i], piede - testa.Height());
    }
    // The amount head gets the width of its widest word plus 2 pixels and the height of two lines,
    // so "Importo" and "versato" stack. It is right-aligned so its right edge lands on the amount
    // stop.
    Label &importo = lblColonne[2];
    const QFontMetrics metrica = importo.fontMetrics();
    int parola = 0;
    for (const QString &p : importo.Caption().split(u' '))
        parola = std::max(parola, metrica.horizontalAdvance(p));
    importo.setAutoSize(false);
    importo.setWordWrap(true);
    importo.setAlignment(vbRightJustify);
    const int larghezza = pixelsToTwips(parola + 2), altezza = pixelsToTwips(2 * metrica.lineSpacing() + 1);
    importo.Move(posizioni[2] - larghezza, piede - altezza, larghezza, altezza);
    cmdLoad.setCaption(QStringLiteral("Carica dati selezionati"));
    cmdLoad.Move(240, 5460, 2700, 420);
    cmdDelete.setCaption(QStringLiteral("Elimina dati selezionati"));
    cmdDelete.Move(3060, 5460, 2700, 420);
    cmdExit.setCaption(QStringLiteral("Chiudi"));
    cmdExit.Move(7140, 5460, 2700, 420);
    // Load and delete stay disabled until a row is selected (lstBoll_Click).
    cmdLoad.setEnabled(false);
    cmdDelete.setEnabled(false);

    // Picking a name lists that person's payments; a double-click on a row loads it, like the load
    // button.
    cboNome.onClick = [this] { ElencaPagamenti(); };
    lstBoll.onClick = [this] { lstBoll_Click(); };
    lstBoll.onDblClick = [this] { cmdLoad_Click(); };
    cmdLoad.onClick = [this] { cmdLoad_Click(); };
    cmdDelete.onClick = [this] { cmdDelete_Click(); };
    cmdExit.onClick = [this] { Unload(); };

    setFocusOrder({&txtCognome, &txtNome, &txtData, &txtSesso, &txtComuneNascita, &cmdCF, &txtCF, &cmdReturn,
                   &cboNome, &lstBoll, &cmdLoad, &cmdExit, &cmdDelete});
}

void frmCFdati::Form_Load()
{
    PreparaRuolo();
}

void frmCFdati::Form_Unload(int & /*Cancel*/)
{
    // Releases the municipalities only if this window loaded them. The remembered codes are also
    // forgotten, so a reopened window starts with no past calculations.
    if (m_comuniCaricati)
        releaseComuni();
    m_comuniCaricati = false;
    m_calcolati.clear();
}

// In the calculation role, setup runs only on entering the role: re-opening for the calculation
// leaves the boxes as they are, apart from what ApriCalcoloCF rewrites. The list role rebuilds the
// names every time, since the archive may have changed.
void frmCFdati::PreparaRuolo()
{
    const int16_t ruolo = globals().ModoCFdati;
    if (ruolo == CalcoloCF) {
        if (m_ruolo == CalcoloCF)
            return;
        if (!m_comuniCaricati)
            CaricaComuni();
        m_comuniCaricati = true;
        // The date box is reset to the mask, cut to the box's 10 characters.
        txtData.setText(MascheraData.left(txtData.MaxLength()));
    } else {
        CaricaNomi();
    }
    m_ruolo = ruolo;
}

// ---- The codice fiscale -------------------------------------------------------------------------------

void frmCFdati::txtSesso_Change()
{
    txtSesso.setText(sessoPulito(txtSesso.Text()));
    // Puts the caret after the one letter left, if any.
    txtSesso.setSelStart(int(txtSesso.Text().size()));
}

// Checks the boxes in their order; the first one missing is reported and focused. The date must
// parse, not merely be non-empty.
bool frmCFdati::ControllaDatiCF()
{
    const std::pair<bool, std::pair<const char *, TextBox *>> controlli[] = {
        {txtCognome.Text().isEmpty(), {"Devi inserire il cognome", &txtCognome}},
        {txtNome.Text().isEmpty(), {"Devi inserire il nome", &txtNome}},
        {!parseDate(txtData.Text()), {"Devi inserire la data di nascita", &txtData}},
        {txtSesso.Text().isEmpty(), {"Devi inserire il sesso", &txtSesso}},
        {txtComuneNascita.Text().isEmpty(), {"Devi inserire il comune di nascita", &txtComuneNascita}},
    };
    for (const auto &[manca, avviso] : controlli) {
        if (manca) {
            MsgBox(QString::fromUtf8(avviso.first), vbExclamation + vbOKOnly);
            avviso.second->SetFocus();
            return false;
        }
    }
    return true;
}

QStringList frmCFdati::datiCF() const
{
    // Names, sex and town go in capitals, and the date uses the dd/mm/yy pattern when it parses
    // (otherwise it is passed as typed). The same list is the calculation's input and the data
    // remembered codes are compared with.
    const std::optional<QDate> nascita = parseDate(txtData.Text());
    return {upperCase(txtCognome.Text()), upperCase(txtNome.Text()),
            nascita ? formatDate(*nascita, u"dd/mm/yy") : txtData.Text(), upperCase(txtSesso.Text()),
            upperCase(txtComuneNascita.Text())};
}

void frmCFdati::cmdCF_Click()
{
    if (!ControllaDatiCF())
        return;
    const QStringList dati = datiCF();
    txtCF.setText(CalcolaCodiceFiscale(dati[0], dati[1], dati[2], dati[3], dati[4]));
    // Every computation is remembered, repeats included, so undoing back to an earlier code still
    // finds its data.
    m_calcolati.emplace_back(txtCF.Text(), dati);
    // The province is read after the calculation; when it is empty, focus goes back to the town
    // box.
    lblProv.setCaption(globals().ProvinciaComune);
    if (lblProv.Caption().isEmpty())
        txtComuneNascita.SetFocus();
}

void frmCFdati::cmdReturn_Click()
{
    // A code computed here goes back only beside the data it was computed from, whichever computation
    // gave it (an undo may have brought back an earlier one); one the user typed goes as it stands.
    const QString codice = txtCF.Text();
    const QStringList dati = datiCF();
    const auto calcolato = [&](bool conISuoiDati) {
        return std::any_of(m_calcolati.begin(), m_calcolati.end(), [&](const auto &c) {
            return c.first == codice && (!conISuoiDati || c.second == dati);
        });
    };
    // For example, code X is computed for ROSSI MARIO, then the first name is changed to MARIA. X
    // is among the computed codes but not with these data, so the user is asked to compute again.
    // A typed code that matches no computation passes.
    if (!codice.isEmpty() && calcolato(false) && !calcolato(true)) {
        MsgBox(RicalcolaCodice, vbInformation + vbOKOnly);
        cmdCF.SetFocus();
        return;
    }
    // An empty code closes the window without handing anything over.
    if (!txtCF.Text().isEmpty()) {
        // The caption names the payment window the code goes to.
        if (cmdReturn.Caption() == QStringView(RitornaBollettino))
            form<frmBollettino>().MostraCodiceFiscale(txtCF.Text());
        else
            form<frmF24>().MostraCodiceFiscale(txtCF.Text());
    }
    Unload();
}

// ---- The saved payments ----------------------------------------------------------------------------

void frmCFdati::CaricaNomi()
{
    cboNome.Clear();
    lstBoll.Clear();
    cmdLoad.setEnabled(false);
    cmdDelete.setEnabled(false);
    // Reads the requested role, because PreparaRuolo calls this before m_ruolo is updated.
    const ArchivioRuolo *a = archivio(globals().ModoCFdati);
    if (!a)
        return;
    // Adds a name only when nuova reports it as new, so each name appears once, in the order it is
    // first met in the archive.
    VociInserite inseriti;
    for (const QString &r : globals().*a->righe) {
        const QString nome = nomeRecord(*a, CampiRecord(r));
        if (inseriti.nuova(nome))
            cboNome.AddItem(nome);
    }
}

void frmCFdati::ElencaPagamenti()
{
    lstBoll.Clear();
    cmdLoad.setEnabled(false);
    cmdDelete.setEnabled(false);
    const ArchivioRuolo *a = archivio(m_ruolo);
    if (!a)
        return;
    const QStringList &righe = globals().*a->righe;
    // Each row keeps its 1-based archive line number as item data, e.g. 3 for righe[2]; load and
    // delete read it back.
    for (int k = 1; k <= righe.size(); ++k) {
        const CampiRecord r(righe[k - 1]);
        if (nomeRecord(*a, r) != cboNome.Text())
            continue;
        // The five spaces leave room under the year's head; each tab moves the text on to the next
        // stop.
        lstBoll.AddItem(QStringLiteral("     ") + r[a->anno] + u'\t' + tipoVersamento(r[a->tipo]) + u'\t' +
                        r[a->importo] + u'\t' + r[a->comune]);
        lstBoll.setItemData(lstBoll.NewIndex(), k);
    }
}

void frmCFdati::lstBoll_Click()
{
    // ListIndex is negative when nothing is selected.
    const bool scelta = lstBoll.ListIndex() >= 0;
    cmdLoad.setEnabled(scelta);
    cmdDelete.setEnabled(scelta);
}

void frmCFdati::cmdLoad_Click()
{
    const ArchivioRuolo *a = archivio(m_ruolo);
    if (!a || lstBoll.ListIndex() < 0)
        return;
    // value(k - 1) yields an empty line rather than failing when k is out of range.
    const int k = int(lstBoll.ItemData(lstBoll.ListIndex()));
    a->importa((globals().*a->righe).value(k - 1));
    Unload();
}

void frmCFdati::cmdDelete_Click()
{
    const ArchivioRuolo *a = archivio(m_ruolo);
    if (!a || lstBoll.ListIndex() < 0)
        return;
    const QString titolo = QString::fromUtf8(a->titoloElimina);
    if (MsgBox(QStringLiteral("Vuoi eliminare i dati selezionati?"), vbQuestion + vbYesNo, titolo) != vbYes)
        return;
    const QString percorso = PercorsoArchivioPagamenti(QString::fromUtf16(a->file));
    QStringList &righe = globals().*a->righe;
    const FileStatus eliminato =
        EliminaRecordPagamento(percorso, righe, int(lstBoll.ItemData(lstBoll.ListIndex())));
    if (!eliminato) {
        MsgBox(QStringLiteral("Impossibile eliminare i dati:\r\n") + eliminato.message(),
               vbExclamation + vbOKOnly);
        return;
    }
    // The list is built again from the file as it is now; with nothing left the file is gone.
    const FileStatus letto = LeggiArchivioPagamenti(percorso, righe);
    if (!letto)
        MsgBox(QStringLiteral("Impossibile leggere l'archivio:\r\n") + letto.message(),
               vbExclamation + vbOKOnly);
    // The window closes only when the reread succeeded and found no lines. Otherwise the names are
    // rebuilt, which also clears the list and disables both buttons.
    if (letto && righe.isEmpty()) {
        Unload();
        return;
    }
    CaricaNomi();
}

namespace
{

// The opener's first steps: the purpose, then the window, ready for it.
frmCFdati &apri(int16_t ruolo)
{
    globals().ModoCFdati = ruolo;
    // Asked before form<>(), so PreparaRuolo is called here only for a window that was already
    // loaded.
    const bool aperta = isLoaded<frmCFdati>();
    frmCFdati &f = form<frmCFdati>();
    if (aperta)
        f.PreparaRuolo();
    return f;
}

} // namespace

void ApriCalcoloCF(const QString &cognome, const QString &nome, const QString &ritorno)
{
    frmCFdati &f = apri(CalcoloCF);
    const Form::NewContents nuovo(f);
    f.setCaption(QStringLiteral("Calcolo Codice Fiscale"));
    f.FrameBollettini.setVisible(false);
    f.FrameCF.setVisible(true);
    f.txtCognome.setText(cognome);
    f.txtNome.setText(nome);
    // cmdReturn_Click compares this caption with RitornaBollettino to choose the window the code
    // goes back to.
    f.cmdReturn.setCaption(ritorno);
    f.Show();
}

void ApriArchivioPagamenti(int16_t ruolo, const QString &titolo, const QString &titoloRiquadro)
{
    frmCFdati &f = apri(ruolo);
    // The list opener leaves the calculation boxes untouched and only switches the visible frame.
    f.setCaption(titolo);
    f.FrameCF.setVisible(false);
    f.FrameBollettini.setCaption(titoloRiquadro);
    f.FrameBollettini.setVisible(true);
    f.Show();
}
