/*
 * The cadastral register window: it reads every line of the register file into the hidden, sorted
 * List1 and fills the owner box from those lines. Choosing an owner lists that owner's properties
 * in lstCatasto, where each row carries as item data the index of its line in List1; RecordScelto
 * and Riga read a line back through that index. The buttons open the record window in a mode set
 * in globals, rewrite the file without the selected line and reload, or hand the line to the
 * calculation window. Column headings are placed over the columns laid out by ListaColonne, and
 * the buttons other than the first follow the list's selection.
 */
#include "archives/forms/Immobili.h"

#include "archives/catasto.h"
#include "archives/forms/Catasto.h"
#include "archives/forms/listacolonne.h"
#include "core/forms/MainForm.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "forms/boxes.h"
#include "forms/listhelpers.h"
#include "forms/lunghezze.h"
#include "platform/desktop.h"

#include <QFontMetricsF>
#include <QStyle>

#include <algorithm>

using namespace archives;
using namespace core;
using namespace platform;

namespace
{

const QString Titolo = QStringLiteral("Fiscoro");

// The buttons, by index.
enum Pulsante { PulsanteNuovo, PulsanteModifica, PulsanteElimina, PulsanteVisualizza, PulsanteCarica };

// Geometry, in twips.
constexpr int Margine = 120;
constexpr int Larghezza = 10860;
constexpr int RigaPulsanti = 5400;
constexpr int LarghezzaPulsante = 2040;

// The widths the columns take when no row is listed: the municipality, the location and two amounts.
const QList<int> ColonneVuote{12, 25, 8, 8};

} // namespace

QStringList leggiRegistro()
{
    QStringList righe;
    if (const FileStatus stato = LeggiCatasto(PercorsoCatasto(PercorsoApp()), righe); !stato)
        MsgBox(QStringLiteral("Impossibile leggere l'archivio catastale:\r\n") + stato.message(),
               vbExclamation | vbOKOnly, Titolo);
    return righe;
}

Immobili::Immobili() : Form(MdiChild)
{
    setCaption(QStringLiteral("Dati catastali"));
    // The client area is 120 + 10860 + 120 = 11100 twips wide, so the frame has the same margin on
    // both sides.
    setClientSize(Margine + Larghezza + Margine, 6000);
    setFixedBorder();

    titoloConOmbra(Label1, QStringLiteral("Archivio dati catastali"), 18, vbRed, Margine + 15, 30, 6000, 450,
                   -15, 30);

    Label2.setCaption(QStringLiteral("Nome &proprietario:"));
    Label2.Move(Margine, 675, 1740, 240);
    // The label's access key moves focus to the owner box.
    Label2.setBuddy(&cboUtente);
    cboUtente.setSorted(true);
    cboUtente.Move(1920, 630, 5100, 315);
    cboUtente.selectAllOnFocus = true;
    impostaCasella(cboUtente, Genere::Libero);
    cboUtente.setMaxLength(LunghezzaTesto);

    Frame1.setCaption(QStringLiteral("Elenco &immobili"));
    Frame1.Move(Margine, 1080, Larghezza, 4170);
    const char *intestazioni[] = {"Comune", "Ubicazione/Descrizione", "Rendita catastale",
                                  "Reddito dominicale"};
    for (int i = 0; i < 4; ++i) {
        Label3[i].setCaption(QString::fromUtf8(intestazioni[i]));
        Label3[i].setWordWrap(true);
    }
    // The list fills the frame less a margin on each side: 10860 − 240 = 10620 twips.
    lstCatasto.Move(Margine, 735, Larghezza - 2 * Margine, 3315);
    // Because List1 is sorted, the item data of lstCatasto's rows are positions in this sorted
    // order, not in file order. The rows must therefore be rebuilt whenever List1 is reloaded.
    List1.setSorted(true);
    List1.setVisible(false);
    List2.setVisible(false);

    const char *pulsanti[] = {"&Nuovo inserimento", "&Modifica immobile", "&Elimina immobile",
                              "&Visualizza immobile", "&Carica dati per Fiscoro"};
    // The step is (10860 − 2040) / 4 = 2205. The first button starts at 120 and the fifth at 120 +
    // 4 × 2205 = 8940, so it ends at 10980, the frame's right edge.
    constexpr int Passo = (Larghezza - LarghezzaPulsante) / 4;
    for (int i = 0; i < 5; ++i) {
        Command1[i].setCaption(QString::fromUtf8(pulsanti[i]));
        Command1[i].Move(Margine + i * Passo, RigaPulsanti, LarghezzaPulsante, 420);
        // Each lambda keeps its own copy of i, so each button passes its own index.
        Command1[i].onClick = [this, i] { Command1_Click(i); };
    }
    cboUtente.onClick = [this] { cboUtente_Click(); };
    lstCatasto.onClick = [this] { lstCatasto_Click(); };
    lstCatasto.onDblClick = [this] { lstCatasto_DblClick(); };
    setFocusOrder(
        {&cboUtente, &lstCatasto, &Command1[0], &Command1[1], &Command1[2], &Command1[3], &Command1[4]});
}

// The order matters here. Owners and lines are loaded first, then the empty list is laid out, then
// the headings are placed from the fallback widths. Last, the buttons are disabled because no row
// is selected.
void Immobili::Form_Load()
{
    setBackColor(0xA8EBFF);
    Frame1.setBackColor(0xA8EBFF);
    CaricaComboCatasto();
    // The empty list already takes the columns' font, so that the headings stand where the rows will.
    FormatListBoxListItemsAsColumns(ListaColonne, lstCatasto);
    allineaIntestazioni();
    lstCatasto_Click();
}

void Immobili::CaricaComboCatasto()
{
    // The name is saved before the box is emptied, so that RicaricaNome can choose it again after
    // the reload.
    NomeCorrente = cboUtente.Text();
    cboUtente.Clear();
    lstCatasto.Clear();
    // Clearing the listed name makes AggiornaElenco treat whatever the box shows as a different
    // owner, which lists it again.
    m_elencato.clear();
    List1.Clear();
    const QStringList righe = leggiRegistro();
    for (const QString &nome : Proprietari(righe))
        cboUtente.AddItem(nome);
    for (const QString &riga : righe)
        List1.AddItem(riga);
}

void Immobili::RicaricaNome()
{
    for (int i = 0; i < cboUtente.ListCount(); ++i) {
        if (cboUtente.List(i) == NomeCorrente) {
            cboUtente.setListIndex(i);
            break;
        }
    }
    lstCatasto_Click();
}

void Immobili::cboUtente_Click()
{
    // With no register lines there is nothing to list, and the list is left as it stands.
    if (List1.ListCount() == 0)
        return;
    lstCatasto.Clear();
    // The list has just been emptied, so no row is selected and this call disables the buttons
    // that need one.
    lstCatasto_Click();
    m_elencato = cboUtente.Text();
    // Each row's text goes into the list, and its index into List1 is stored as item data on the
    // row just added.
    for (const RigaElenco &riga : ElencoImmobili(List1.texts(), m_elencato, ListaColonne.ColumnSeparator())) {
        lstCatasto.AddItem(riga.testo);
        lstCatasto.setItemData(lstCatasto.NewIndex(), riga.indice);
    }
    // The list is laid out again for the new rows, and the headings then follow the widths
    // measured.
    FormatListBoxListItemsAsColumns(ListaColonne, lstCatasto);
    allineaIntestazioni();
}

void Immobili::allineaIntestazioni()
{
    const QList<int> &misurate = ListaColonne.LarghezzeColonne();
    // The measured widths are used only when there are exactly four of them; otherwise the
    // fallback widths apply. For example, with widths {12, 25, 8, 8}, padding 2 and 7-px
    // characters, column 1 starts at 14 × 7 = 98 px. The first amount spans 10 characters,
    // starting at (41 + 8 − 10) × 7 = 273 px, so its right edge, 343 px, meets its column's end.
    const QList<int> larghezze = misurate.size() == ColonneVuote.size() ? misurate : ColonneVuote;
    const int separazione = int(ListaColonne.ColumnPaddingString().size());
    const QListView *vista = lstCatasto.view();
    // A character of the fixed-pitch font is seldom a whole number of pixels wide.
    const qreal carattere = QFontMetricsF(vista->font()).horizontalAdvance(QLatin1Char('0'));
    // Where the rows' text begins inside the frame, in pixels.
    const int origine = lstCatasto.widget()->x() + vista->frameWidth() +
                        vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
    // One text line of the form's font plus a pixel, so that two heading lines fit without
    // clipping.
    const int riga = fontMetrics().height() + 1;
    // The headings end two pixels above the list's top edge.
    const int fondo = lstCatasto.widget()->y() - 2;
    int inizio = 0;
    for (int c = 0; c < 4; ++c) {
        // The text columns are headed from their left edge on the line above the rows; the amounts
        // from their right edge, on two lines where the heading is wider than its column.
        const bool importo = c >= 2;
        // An amount heading is at least 10 characters wide even when its column is narrower. A
        // text heading also spans the padding after its column.
        const int caratteri = importo ? std::max(larghezze[c], 10) : larghezze[c] + separazione;
        const int x = origine + qRound((importo ? inizio + larghezze[c] - caratteri : inizio) * carattere);
        const int righe = importo ? 2 : 1;
        // Move takes twips, so every pixel value is converted.
        Label3[c].Move(pixelsToTwips(x), pixelsToTwips(fondo - righe * riga),
                       pixelsToTwips(qRound(caratteri * carattere)), pixelsToTwips(righe * riga));
        Label3[c].setAlignment(importo ? vbRightJustify : vbLeftJustify);
        inizio += larghezze[c] + separazione;
    }
}

void Immobili::lstCatasto_Click()
{
    const bool scelta = lstCatasto.ListIndex() >= 0;
    // Only Nuovo, index 0, stays enabled without a selected row. Indices 1 to 4 need one.
    for (int i = PulsanteModifica; i <= PulsanteCarica; ++i)
        Command1[i].setEnabled(scelta);
}

void Immobili::lstCatasto_DblClick()
{
    if (lstCatasto.ListCount() > 0 && lstCatasto.ListIndex() >= 0)
        Command1_Click(PulsanteVisualizza);
}

// Deletion and the hand-over are done in this window.
void Immobili::Command1_Click(int Index)
{
    switch (Index) {
    case PulsanteElimina:
        EliminaImmobile();
        return;
    case PulsanteCarica:
        TrasferisciImmobile();
        return;
    default:
        break;
    }
    // The others open the record window for what the button says.
    globals().ModoCatasto = Index == PulsanteNuovo      ? ModoNuovo
                            : Index == PulsanteModifica ? ModoModifica
                                                        : ModoVisualizza;
    // The mode is written before the modal show, so it is in place when the record window opens.
    form<Catasto>().Show(vbModal);
}

void Immobili::AggiornaElenco()
{
    // A name chosen from the box and already listed causes no reload; only a different text lists
    // again.
    if (cboUtente.Text() != m_elencato)
        cboUtente_Click();
}

archives::SchedaRegistro Immobili::Scheda() const
{
    archives::SchedaRegistro s;
    s.proprietario = cboUtente.Text();
    s.registro = List1.texts();
    for (int i = 0; i < lstCatasto.ListCount(); ++i)
        s.elenco.append(int(lstCatasto.ItemData(i)));
    return s;
}

int Immobili::RecordScelto() const
{
    // This expects a selected row. Its callers are reachable only through buttons that are enabled
    // with a selection, or through a double click that checks for one.
    return int(lstCatasto.ItemData(lstCatasto.ListIndex()));
}

QString Immobili::Riga(int indice) const
{
    return List1.List(indice);
}

void Immobili::MostraStampati(const QStringList &righe)
{
    List2.Clear();
    for (const QString &riga : righe)
        List2.AddItem(riga);
}

QString Immobili::rigaSelezionata() const
{
    return Riga(RecordScelto());
}

void Immobili::EliminaImmobile()
{
    if (MsgBox(QStringLiteral("Vuoi eliminare l'immobile selezionato?"), vbQuestion | vbYesNo, Titolo) !=
        vbYes)
        return;
    // The line is read before the rewrite, because the reload that follows replaces List1 and its
    // indices.
    const QString riga = rigaSelezionata();
    const FileStatus stato = RiscriviCatasto(
        PercorsoCatasto(PercorsoApp()), [&](QStringView attuale) { return attuale == riga; }, std::nullopt);
    // On failure the message shows, and the lists keep what they held.
    if (!stato) {
        MsgBox(QStringLiteral("Impossibile eliminare l'immobile:\r\n") + stato.message(),
               vbExclamation | vbOKOnly, Titolo);
        return;
    }
    // A successful rewrite reloads everything, then chooses the same owner again.
    CaricaComboCatasto();
    RicaricaNome();
}

void Immobili::TrasferisciImmobile()
{
    // The line is read while this window is still loaded, since Unload follows.
    const DatiCalcolo dati = DatiPerCalcolo(rigaSelezionata());
    MainForm &calcolo = form<MainForm>();
    calcolo.MostraImmobile(dati);
    Unload();
    calcolo.Show();
}
