#include "archives/forms/Archivio.h"

#include "archives/archiviodati.h"
#include "core/archivio.h"
#include "core/calcolo.h"
#include "core/entry.h"
#include "core/forms/MainForm.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "forms/boxes.h"
#include "forms/listhelpers.h"
#include "platform/desktop.h"
#include "platform/numbers.h"
#include "platform/textlines.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace archives;
using namespace platform;

namespace
{

const QString Titolo = QStringLiteral("Fiscoro");

// Geometry, in twips: the filters over the four columns, the count, the total and the buttons below.
constexpr int Margine = 120;
constexpr int LarghezzaFinestra = 11100;
constexpr int AltezzaFinestra = 5910;
constexpr int RigaFiltri = 810;
constexpr int RigaColonne = 1500;
constexpr int AltezzaColonne = 3375;
constexpr int RigaTotali = 5025;
constexpr int RigaPulsanti = 5430;
constexpr int LarghezzaBarra = 255;
constexpr int Colonne[4][2] = {{120, 3450}, {3570, 3450}, {7020, 2550}, {9570, 1410}}; // left, width

} // namespace

Archivio::Archivio() : Form(MdiChild)
{
    creaControlli();
    for (ComboBox *filtro : {&Combo1, &Combo2, &Combo3}) {
        filtro->onClick = [this] {
            if (!m_caricando)
                FiltraArchivio();
        };
    }
    for (int k = 0; k < 4; ++k) {
        ListBox &lista = List1[k];
        lista.onClick = [this, k] { List1_Click(k); };
        lista.onDblClick = [this, k] { List1_DblClick(k); };
        lista.onMouseDown = [this, k](int Button, int, float, float) { List1_MouseDown(k, Button); };
        lista.onMouseMove = [this, k](int Button, int, float, float) { List1_MouseMove(k, Button); };
        lista.onKeyDown = [this, k](int &KeyCode, int Shift) { List1_KeyDown(k, KeyCode, Shift); };
        // The wheel and the keys scroll one list: the others follow it.
        lista.onScroll = [this, k] { MultiLista.Update(k); };
    }
    VScroll1.onChange = [this] { VScroll1_Change(); };
    VScroll1.onScroll = [this] { VScroll1_Change(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    mnCopia.onClick = [this] { mnCopia_Click(); };
    setFocusOrder({&Combo1, &Combo2, &Combo3, &List1[0], &Command1, &Command2});
}

void Archivio::creaControlli()
{
    setCaption(QStringLiteral("Archivio dati"));
    setClientSize(LarghezzaFinestra, AltezzaFinestra);
    setFixedBorder();

    titoloConOmbra(Label1, QStringLiteral("Archivio calcoli I.C.I."), 16, 0x800000, Margine, 60, 6000, 420,
                   30, 30);

    const char *filtri[3] = {"Nome contribuente:", "Comune di ubicazione:", "Anno di contribuzione:"};
    const int posizioni[3][2] = {{120, 3900}, {4140, 3000}, {7260, 1800}};
    ComboBox *combo[3] = {&Combo1, &Combo2, &Combo3};
    for (int i = 0; i < 3; ++i) {
        Label3[i].setCaption(QString::fromUtf8(filtri[i]));
        Label3[i].Move(posizioni[i][0], RigaFiltri - 240, 3000, 225);
        combo[i]->Move(posizioni[i][0], RigaFiltri, posizioni[i][1], 300);
        combo[i]->setDropDownList(true);
        combo[i]->setSorted(true);
    }

    const char *intestazioni[4] = {"Contribuente", "Indirizzo immobile", "Comune ubicazione", "Anno"};
    for (int k = 0; k < 4; ++k) {
        Label2[k].setCaption(QString::fromUtf8(intestazioni[k]));
        Label2[k].Move(Colonne[k][0], RigaColonne - 240, Colonne[k][1], 225);
        Label2[k].setFontBold(true);
        List1[k].Move(Colonne[k][0], RigaColonne, Colonne[k][1], AltezzaColonne);
    }
    VScroll1.Move(0, RigaColonne, LarghezzaBarra, AltezzaColonne);
    List2.setSorted(true);
    List2.setVisible(false);

    Label5.setCaption(QStringLiteral("Numero elementi presenti:"));
    Label5.Move(Margine, RigaTotali + 45, 2400, 225);
    lblNum.Move(2550, RigaTotali, 900, 300);
    Label4.setCaption(QStringLiteral("Totale versato in Euro per gli immobili della lista:"));
    Label4.Move(3600, RigaTotali + 45, 4800, 225);
    lblTot.Move(8460, RigaTotali, 2520, 300);
    for (Label *totale : {&lblNum, &lblTot}) {
        totale->setCaption(QStringLiteral("0"));
        totale->setAlignment(vbRightJustify);
        totale->setBorderStyle(vbFixedSingle);
        totale->setFontBold(true);
    }

    Command1.setCaption(QStringLiteral("&Carica dati selezionati"));
    Command1.Move(Margine, RigaPulsanti, 4000, 390);
    Command2.setCaption(QStringLiteral("&Elimina dati selezionati"));
    Command2.Move(LarghezzaFinestra - Margine - 4000, RigaPulsanti, 4000, 390);
}

void Archivio::Form_Load()
{
    MultiLista.Create({&List1[0], &List1[1], &List1[2], &List1[3]}, VScroll1);
    CaricaArchivio();
}

void Archivio::Form_Unload(int & /*Cancel*/)
{
    // The copy of the archive and its rows live while the window is loaded: the window itself goes
    // only once control is back in the event loop, by when the next window has read the archive too.
    List2.Clear();
    MultiLista.Clear();
    m_record.reset();
}

void Archivio::Form_Activate()
{
    if (MultiLista.ListIndex() == -1) {
        Command1.setEnabled(false);
        Command2.setEnabled(false);
    }
}

void Archivio::CaricaArchivio()
{
    TextLines righe;
    if (!core::LeggiArchivioCalcoli(righe))
        return;
    List2.Clear();
    MultiLista.Clear();
    for (ComboBox *filtro : {&Combo1, &Combo2, &Combo3})
        filtro->Clear();
    const std::vector<QStringList> valori =
        Distinti(righe, {core::CampoContribuente, core::CampoComune, core::CampoAnno});
    // The list keeps the file's own bytes as its lines; the places of the lines go before it sorts them.
    {
        const ItemList::Batch insieme(List2.items());
        List2.AddLines(righe);
        righe = TextLines();
    }
    ComboBox *const filtri[] = {&Combo1, &Combo2, &Combo3};
    for (size_t k = 0; k < 3; ++k) {
        ComboBox *filtro = filtri[k];
        for (const QString &valore : valori[k])
            filtro->AddItem(valore);
        // First whatever the archive holds: an empty field or a name that sorts before it never
        // becomes the filter chosen below.
        filtro->AddItem(Tutti(), 0);
    }
    OrdinaCombo(Combo3, 1);
    // Choosing "*** TUTTI ***" in each list filters the rows each time; only the last one shows, so
    // the rows are built once, at the end.
    m_caricando = true;
    for (ComboBox *filtro : {&Combo1, &Combo2, &Combo3})
        filtro->setListIndex(0);
    m_caricando = false;
    FiltraArchivio();
}

void Archivio::FiltraArchivio()
{
    MultiLista.Clear();
    Command1.setEnabled(false);
    Command2.setEnabled(false);
    const Filtro filtro = FiltroArchivio(Combo1.Text(), Combo2.Text(), Combo3.Text());
    double versato = 0;
    bool illeggibile = false;
    // A row is the index of its record in List2, so that two records with one key are never taken one
    // for the other; the columns cut their cells from the record when they show them.
    auto record = std::make_shared<std::vector<int>>();
    int i = 0;
    List2.forEachItem([&](QStringView riga) {
        if (filtro.accetta(riga)) {
            record->push_back(i);
            const std::optional<double> importo = ImportoVersato(riga);
            versato += importo.value_or(0);
            illeggibile = illeggibile || !importo;
        }
        ++i;
    });
    record->shrink_to_fit();
    m_record = record;
    MultiLista.ShowRows(std::move(record), [this](int r, int colonna, QString &buffer) {
        return core::CampoDi(List2.items().view(r, buffer), core::CampoContribuente + colonna);
    });
    lblNum.setCaption(QString::number(MultiLista.ListCount()));
    // An instalment that is no number leaves the total unknown: it is not summed as 0.
    lblTot.setCaption(illeggibile ? QStringLiteral("non calcolabile") : formatNumber(versato, u"Standard"));
}

void Archivio::SelezionaRecord()
{
    const int r = MultiLista.ListIndex();
    if (r >= 0 && m_record && size_t(r) < m_record->size())
        List2.setListIndex((*m_record)[size_t(r)]);
}

QString Archivio::recordScelto() const
{
    return List2.List(List2.ListIndex());
}

void Archivio::List1_Click(int Index)
{
    MultiLista.Update(Index);
    SelezionaRecord();
    const bool righe = MultiLista.ListCount() != 0;
    Command1.setEnabled(righe);
    Command2.setEnabled(righe);
}

void Archivio::List1_DblClick(int /*Index*/)
{
    // A double-click away from the rows chooses none: there is nothing to load.
    if (Command1.Enabled())
        Command1_Click();
}

void Archivio::List1_MouseDown(int Index, int Button)
{
    MultiLista.Update(Index);
    if (Index != 0)
        List1[0].SetFocus(); // the keys work the rows from the first column
    if (Button == vbRightButton && List1[0].ListIndex() != -1)
        PopupMenu(Copia);
}

void Archivio::List1_MouseMove(int Index, int Button)
{
    if (Button & vbLeftButton)
        MultiLista.Update(Index);
}

void Archivio::List1_KeyDown(int Index, int KeyCode, int Shift)
{
    // The menu key, or Shift+F10, opens the menu the right button opens.
    const bool tastoMenu = KeyCode == vbKeyApps || (KeyCode == vbKeyF1 + 9 && Shift == vbShiftMask);
    if (tastoMenu && List1[0].ListIndex() != -1) {
        MultiLista.Update(Index);
        PopupMenu(Copia);
    }
}

void Archivio::VScroll1_Change()
{
    MultiLista.Update();
}

void Archivio::Command2_Click()
{
    if (MsgBox(QStringLiteral("Vuoi eliminare l'immobile selezionato?"), vbQuestion | vbYesNo, Titolo) !=
        vbYes)
        return;
    const QString percorso = core::PercorsoArchivio(core::PercorsoApp());
    if (const FileStatus stato = EliminaRecord(percorso, recordScelto()); !stato) {
        MsgBox(QStringLiteral("Impossibile eliminare i dati dall'archivio:\r\n") + stato.message() +
                   core::ArchivioRimasto(stato),
               vbExclamation | vbOKOnly, Titolo);
        return;
    }
    if (core::EsisteFile(percorso)) {
        CaricaArchivio();
        return;
    }
    // The last record went, and the file with it.
    List2.Clear();
    FiltraArchivio();
}

archives::SchedaArchivio Archivio::Scheda() const
{
    archives::SchedaArchivio s;
    s.archivio = List2.lines();
    // The columns show the fields of these records (FiltraArchivio).
    if (m_record)
        s.elenco = *m_record;
    return s;
}

void Archivio::mnCopia_Click()
{
    desktop().setClipboardText(TestoAppunti(recordScelto()));
    MsgBox(QStringLiteral("Fiscoro copiato negli appunti!"), vbInformation | vbOKOnly, Titolo);
}

void Archivio::Command1_Click()
{
    MainForm &m = form<MainForm>();
    m.MostraRecord(core::RecordArchivio::DaRiga(recordScelto()));
    Unload();
    m.Show();
}
