/*
 * The totals window: at load it copies every line of the calculations archive into the hidden
 * List2 and fills the taxpayer box with each distinct taxpayer. Choosing a taxpayer fills the
 * municipalities and picks the first. That fills the years and picks the first after reordering,
 * which lists the matching addresses and totals them through Totalizzatore. colonna(modo) maps
 * each hand-over mode (1 June, 2 December, 3 single) to its seven labels, both for showing totals
 * and for reading them back in Scheda(). The check box swaps between the two-column frame and the
 * single-payment frame. The six buttons are enabled only after totals are made without refusal,
 * and each hands its column to the slip or F24 window, then unloads.
 */
#include "archives/forms/Verifica.h"

#include "archives/passaggiototali.h"
#include "core/archivio.h"
#include "core/helpers.h"
#include "forms/boxes.h"
#include "forms/listhelpers.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmF24.h"
#include "platform/desktop.h"
#include "platform/textlines.h"

using namespace archives;
using namespace platform;

namespace
{

const QString Titolo = QStringLiteral("Fiscoro");

// The window's light green, and the dark blue of the instalments and deductions.
constexpr unsigned Sfondo = 0xC0FFC0;
constexpr unsigned BluScuro = 0xC00000;

// Geometry, in twips.
constexpr int Margine = 120;
constexpr int LarghezzaFinestra = 11100;
constexpr int AltezzaFinestra = 6150;
constexpr int AltezzaCasella = 300;
// The columns frame across the bottom: each column a heading, its instalment and deduction, five
// rows of parts and its two buttons.
constexpr int CimaColonne = 3450;
// The second column starts at 5505 = 150 + 5205 + 150, so both columns keep the same inner margin.
constexpr int LarghezzaColonna = 5205;
constexpr int RigaIntestazione = 255;
constexpr int RigaRata = 540;
constexpr int PrimaRigaParti = 930;
constexpr int PassoParti = 255;
constexpr int RigaPulsanti = 2220;
// Two buttons of 2550 at a column's two edges leave 5205 − 5100 = 105 twips between them.
constexpr int LarghezzaPulsante = 2550;

// A white box with a total: 9.75-point text, bold unless told otherwise.
void casellaTotale(Label &label, bool grassetto = true, bool blu = false)
{
    etichettaRisultato(label);
    label.setFontSize(9.75);
    label.setFontBold(grassetto);
    // Only the instalment and deduction boxes of the columns ask for blue; the totals in Frame1
    // keep the default colour.
    if (blu)
        label.setForeColor(BluScuro);
}

} // namespace

Verifica::Verifica() : Form(MdiChild)
{
    creaControlli();
    Combo1.onClick = [this] { Combo1_Click(); };
    Combo2.onClick = [this] { Combo2_Click(); };
    Combo3.onClick = [this] { Combo3_Click(); };
    chkUnico.onClick = [this] { chkUnico_Click(); };
    const struct {
        CommandButton *pulsante;
        bool f24;
        int modo;
    } pulsanti[] = {{&cmdBolA, false, 1}, {&cmdF24A, true, 1},   {&cmdBolS, false, 2},
                    {&cmdF24S, true, 2},  {&cmdUnico, false, 3}, {&cmdUnicoF24, true, 3}};
    // Each lambda keeps its own copies of the form flag and the mode, so every button hands over
    // its own column.
    for (const auto &p : pulsanti)
        p.pulsante->onClick = [this, f24 = p.f24, modo = p.modo] { Consegna(f24, modo); };
    setFocusOrder({&Combo1, &Combo2, &Combo3, &List1, &chkUnico, &cmdBolA, &cmdF24A, &cmdBolS, &cmdF24S,
                   &cmdUnico, &cmdUnicoF24});
}

Label &Verifica::didascalia(QWidget *contenitore, const QString &testo, int left, int top, int width,
                            int alignment)
{
    // Captions have no member of their own. The vector of owning pointers keeps each one alive as
    // long as the window, and the returned reference stays valid when the vector grows.
    auto label = std::make_unique<Label>(contenitore);
    label->setCaption(testo);
    label->Move(left, top, width, 225);
    label->setAlignment(alignment);
    m_didascalie.push_back(std::move(label));
    return *m_didascalie.back();
}

Verifica::Colonna Verifica::colonna(int modo)
{
    // Any mode other than 1 or 2, not only 3, gives the single-payment column.
    switch (modo) {
    case 1:
        return {&Label6, &Label7, &Label12, &Label13, &Label14, &Label15, &Label16};
    case 2:
        return {&Label8, &Label9, &Label17, &Label18, &Label19, &Label20, &Label21};
    default:
        return {&Label30, &Label29, &Label28, &Label27, &Label26, &Label25, &Label24};
    }
}

void Verifica::creaColonna(QWidget *contenitore, int modo, const QString &intestazione, int left)
{
    const Colonna c = colonna(modo);
    didascalia(contenitore, intestazione, left, RigaIntestazione, LarghezzaColonna, vbCenter)
        .setFontBold(true);
    didascalia(contenitore, QStringLiteral("Rata:"), left, RigaRata + 45, 600);
    c.rata->Move(left + 630, RigaRata, 1650, AltezzaCasella);
    casellaTotale(*c.rata, true, true);
    didascalia(contenitore, QStringLiteral("Detrazione:"), left + 2460, RigaRata + 45, 1050);
    c.detrazione->Move(left + 3555, RigaRata, 1650, AltezzaCasella);
    casellaTotale(*c.detrazione, true, true);
    const QString voci[5] = {QStringLiteral("Numero fabbricati:"), QStringLiteral("Terreni agricoli:"),
                             QStringLiteral("Aree fabbricabili:"), QStringLiteral("Abitazione principale:"),
                             QStringLiteral("Altri fabbricati:")};
    Label *valori[5] = {c.numero, c.agricoli, c.aree, c.principale, c.altri};
    for (int r = 0; r < 5; ++r) {
        // The five rows stand at 930, 1185, 1440, 1695 and 1950 twips, above the button row at
        // 2220.
        const int top = PrimaRigaParti + r * PassoParti;
        didascalia(contenitore, voci[r], left, top, 2100);
        valori[r]->Move(left + 2160, top, 1650, 225);
        valori[r]->setAlignment(vbRightJustify);
    }
}

void Verifica::creaControlli()
{
    setCaption(QStringLiteral("Totali utente"));
    setClientSize(LarghezzaFinestra, AltezzaFinestra);
    setFixedBorder();

    // Its shadow one pixel down and left.
    titoloConOmbra(Label1, QStringLiteral("Totali per contribuente e per comune di ubicazione"), 18, vbRed,
                   Margine, 60, LarghezzaFinestra - 2 * Margine, 480, -15, 15);

    Label2.setCaption(QStringLiteral("Nome contribuente:"));
    Label2.Move(Margine, 645, 2100, 225);
    Combo1.Move(2250, 600, 4500, AltezzaCasella);
    Label3.setCaption(QStringLiteral("Comune di ubicazione:"));
    Label3.Move(Margine, 1035, 2100, 225);
    Combo2.Move(2250, 990, 4500, AltezzaCasella);
    Label10.setCaption(QStringLiteral("Anno di contribuzione"));
    Label10.Move(7050, 645, 2100, 225);
    Combo3.Move(7050, 990, 1500, AltezzaCasella);
    for (ComboBox *combo : {&Combo1, &Combo2, &Combo3}) {
        combo->setDropDownList(true);
        combo->setSorted(true);
    }

    Label11.setCaption(QStringLiteral("Elenco immobili dell'utente nel comune di ubicazione selezionato:"));
    Label11.Move(Margine, 1380, 5055, 420);
    Label11.setWordWrap(true);
    List1.Move(Margine, 1800, 5055, 1530);
    List2.setVisible(false);

    Frame1.setCaption(QStringLiteral("Totale ICI contribuente per il comune selezionato:"));
    Frame1.Move(5385, 1380, 5595, 1950);
    const struct {
        const char *voce;
        Label *valore;
        bool grassetto;
    } righe[] = {{"Imposta ICI totale:", &Label22, false},
                 {"Detrazione totale:", &Label5, false},
                 {"Versamento ICI dovuto:", &Label4, true}};
    for (int r = 0; r < 3; ++r) {
        // The boxes stand at 300, 675 and 1050 twips. Each caption sits 45 twips lower so that its
        // text lines up with the box's text.
        const int top = 300 + r * 375;
        didascalia(&Frame1, QString::fromUtf8(righe[r].voce), 150, top + 45, 2400);
        righe[r].valore->Move(2700, top, 2100, AltezzaCasella);
        casellaTotale(*righe[r].valore, righe[r].grassetto);
    }
    didascalia(&Frame1, QStringLiteral("Tipo di pagamento:"), 150, 1500, 2400);
    chkUnico.setCaption(QStringLiteral("Soluzione unica"));
    chkUnico.Move(2700, 1455, 2400, 300);

    const QString datiBollettini = QStringLiteral("Dati da riportare sui bollettini di versamento:");
    // Both frames take the same place, and chkUnico_Click shows only one of them at a time.
    for (Frame *colonne : {&Frame2, &Frame3}) {
        colonne->setCaption(datiBollettini);
        colonne->Move(Margine, CimaColonne, LarghezzaFinestra - 2 * Margine, 2610);
    }
    const QString acconto = QStringLiteral("Acconto (Giugno)"), saldo = QStringLiteral("Saldo (Dicembre)"),
                  unica = QStringLiteral("Soluzione unica");
    creaColonna(&Frame2, 1, acconto, 150);
    creaColonna(&Frame2, 2, saldo, 5505);
    // The single column starts at 2835, close to (10860 − 5205) / 2 = 2827.5, so it stands near
    // the middle of its frame.
    creaColonna(&Frame3, 3, unica, 2835);
    Picture1.Move(150, RigaPulsanti, LarghezzaColonna, 360);
    Picture2.Move(5505, RigaPulsanti, LarghezzaColonna, 360);
    const struct {
        CommandButton *bollettino, *f24;
        int left;
        const QString &colonna;
    } coppie[] = {{&cmdBolA, &cmdF24A, 0, acconto},
                  {&cmdBolS, &cmdF24S, 0, saldo},
                  {&cmdUnico, &cmdUnicoF24, 2835, unica}};
    for (const auto &c : coppie) {
        // The June and December buttons sit inside Picture1 and Picture2, which are already at the
        // button row, so their own top is 0. The single-payment buttons sit in Frame3 itself and
        // need the row's top.
        const int top = c.left == 0 ? 0 : RigaPulsanti;
        c.bollettino->setCaption(QStringLiteral("Bollettino ICI"));
        c.bollettino->Move(c.left, top, LarghezzaPulsante, 360);
        c.f24->setCaption(QStringLiteral("Modello F24"));
        // The F24 button ends at the column's right edge: 5205 − 2550 = 2655 from its left.
        c.f24->Move(c.left + LarghezzaColonna - LarghezzaPulsante, top, LarghezzaPulsante, 360);
        // Two columns hold buttons of the same captions: a screen reader tells them by their column.
        for (CommandButton *b : {c.bollettino, c.f24})
            b->setAccessibleCaption(b->Caption() + QStringLiteral(", ") + c.colonna);
    }
    // The two-column frame shows first.
    Frame3.setVisible(false);
}

void Verifica::Form_Load()
{
    setBackColor(Sfondo);
    for (Control *c :
         std::initializer_list<Control *>{&Frame1, &Frame2, &Picture1, &Picture2, &chkUnico, &Frame3})
        c->setBackColor(Sfondo);
    // The buttons are disabled before the read, so nothing can be handed over if the archive
    // cannot be read.
    abilitaPulsanti(false);
    LeggiArchivio();
}

void Verifica::Form_Unload(int & /*Cancel*/)
{
    // The hidden copy of the archive lives while the window is loaded: the window itself goes only
    // once control is back in the event loop, by when the next window has read the archive too.
    List2.Clear();
}

void Verifica::LeggiArchivio()
{
    TextLines righe;
    // When the read fails, the taxpayer box stays empty.
    if (!core::LeggiArchivioCalcoli(righe))
        return;
    // Emptying first keeps a second read from doubling the lines.
    List2.Clear();
    List2.AddLines(righe);
    righe = TextLines(); // the list keeps the file's own bytes as its lines
    ValoriDistinti contribuenti(core::CampoContribuente);
    perOgniRiga([&](QStringView riga) { contribuenti.aggiungi(riga); });
    const ItemList::Batch insieme(Combo1.items());
    for (const QString &contribuente : contribuenti.valori())
        Combo1.AddItem(contribuente);
}

template <class Lettore> void Verifica::perOgniRiga(Lettore &&lettore)
{
    List2.forEachItem(lettore);
}

void Verifica::riempi(ComboBox &scelte, int campo, const Filtro &filtro)
{
    // The box is emptied first, so a choice that matches nothing leaves it empty.
    scelte.Clear();
    ValoriDistinti valori(campo, filtro);
    perOgniRiga([&](QStringView riga) { valori.aggiungi(riga); });
    const ItemList::Batch insieme(scelte.items());
    for (const QString &valore : valori.valori())
        scelte.AddItem(valore);
}

void Verifica::Combo1_Click()
{
    // A new taxpayer invalidates the municipalities and the listed addresses. Its years and totals
    // are reset by NessunAnno or by the cascade that follows.
    Combo2.Clear();
    List1.Clear();
    if (Combo1.Text().isEmpty()) {
        NessunAnno();
        return;
    }
    // The empty municipality and year leave those two fields out of the filter.
    riempi(Combo2, core::CampoComune, Filtro{Combo1.Text(), {}, {}});
    // The first municipality, and through it the newest year and the totals, at once.
    Combo2.setListIndex(0);
}

void Verifica::Combo2_Click()
{
    List1.Clear();
    if (Combo2.Text().isEmpty()) {
        NessunAnno();
        return;
    }
    // The year list is filtered by taxpayer and municipality and reordered before its first entry
    // is chosen.
    riempi(Combo3, core::CampoAnno, Filtro{Combo1.Text(), Combo2.Text(), {}});
    OrdinaCombo(Combo3, 0);
    Combo3.setListIndex(0);
}

void Verifica::Combo3_Click()
{
    List1.Clear();
    if (Combo3.Text().isEmpty()) {
        NessunAnno();
        return;
    }
    const Filtro scelta{Combo1.Text(), Combo2.Text(), Combo3.Text()};
    // Addresses are added in archive order, one for each record that matches all three choices.
    perOgniRiga([&](QStringView riga) {
        if (scelta.accetta(riga))
            List1.AddItem(core::CampoDi(riga, core::CampoIndirizzo));
    });
    CalcolaTotali();
}

void Verifica::CalcolaTotali()
{
    Totalizzatore totalizzatore(Combo1.Text(), Combo2.Text(), Combo3.Text());
    try {
        // If the totalling throws, the labels are blanked and the buttons disabled before the
        // error goes on, so nothing from the earlier choice can be handed over.
        perOgniRiga([&](QStringView riga) { totalizzatore.aggiungi(riga); });
    } catch (const RuntimeError &) {
        // The error shows to the user; nothing of the earlier choice stays to be printed or handed over.
        List1.Clear();
        MostraTotali(TotaliContribuente{});
        abilitaPulsanti(false);
        throw;
    }
    const TotaliContribuente t = totalizzatore.totali();
    if (t.rifiuto) {
        // Totals of a record the calculation refuses are no one's to print or hand over.
        List1.Clear();
        MostraTotali(TotaliContribuente{});
        abilitaPulsanti(false);
        MsgBox(*t.rifiuto, vbExclamation | vbOKOnly, Titolo);
        return;
    }
    MostraTotali(t);
    // The minimum-amount notice is only a warning, and the buttons are still enabled after it.
    if (t.importoMinimo)
        MsgBox(AvvisoImportoMinimo(), vbOKOnly, Titolo);
    abilitaPulsanti(true);
}

void Verifica::MostraTotali(const TotaliContribuente &t)
{
    Label4.setCaption(t.dovuto);
    Label5.setCaption(t.detrazione);
    const std::pair<int, const TotaliContribuente::Colonna *> colonne[] = {
        {1, &t.acconto}, {2, &t.saldo}, {3, &t.unica}};
    for (const auto &[modo, totali] : colonne) {
        const Colonna c = colonna(modo);
        c.rata->setCaption(totali->rata);
        // The three columns are written in the same order that Scheda() reads them back.
        c.detrazione->setCaption(totali->detrazione);
        c.numero->setCaption(totali->numero);
        c.agricoli->setCaption(totali->agricoli);
        c.aree->setCaption(totali->aree);
        c.principale->setCaption(totali->principale);
        c.altri->setCaption(totali->altri);
    }
    Label22.setCaption(t.imposta);
}

void Verifica::NessunAnno()
{
    Combo3.Clear();
    List1.Clear();
    // Default totals blank every label.
    MostraTotali(TotaliContribuente{});
    abilitaPulsanti(false);
}

void Verifica::abilitaPulsanti(bool abilitati)
{
    for (CommandButton *b : {&cmdBolA, &cmdF24A, &cmdBolS, &cmdF24S, &cmdUnico, &cmdUnicoF24})
        b->setEnabled(abilitati);
}

void Verifica::chkUnico_Click()
{
    const bool unica = chkUnico.Value() == vbChecked;
    // Only the visible frame changes; the totals in both frames stay as they are.
    Frame2.setVisible(!unica);
    Frame3.setVisible(unica);
}

void Verifica::Consegna(bool f24, int modo)
{
    if (f24)
        PassaF24(modo);
    else
        PassaBollettino(modo);
    // The window unloads only after the payment window has taken the data.
    Unload();
}

archives::SchedaTotali Verifica::Scheda() const
{
    archives::SchedaTotali s;
    s.contribuente = Combo1.Text();
    s.comune = Combo2.Text();
    s.anno = Combo3.Text();
    s.totali.imposta = Label22.Caption();
    s.totali.detrazione = Label5.Caption();
    s.totali.dovuto = Label4.Caption();
    // The column for mode m is entry m − 1, the same order that colonna() uses.
    TotaliContribuente::Colonna *colonne[3] = {&s.totali.acconto, &s.totali.saldo, &s.totali.unica};
    for (int modo = 1; modo <= 3; ++modo) {
        // colonna() hands the labels out for writing too; here they are only read.
        const Colonna c = const_cast<Verifica &>(*this).colonna(modo);
        *colonne[modo - 1] = {c.rata->Caption(),     c.detrazione->Caption(), c.numero->Caption(),
                              c.agricoli->Caption(), c.aree->Caption(),       c.principale->Caption(),
                              c.altri->Caption()};
    }
    s.unica = chkUnico.Value() != vbUnchecked;
    s.immobili = List1.texts();
    return s;
}

void Verifica::PassaBollettino(int modo)
{
    // The slip window opens first: a name of three or more words asks how to split it over it.
    frmBollettino &bollettino = platform::form<frmBollettino>();
    const archives::SchedaTotali s = Scheda();
    // The mode is cast to the hand-over mode, and only the chosen column's totals go to the slip,
    // together with the taxpayer, municipality and year.
    bollettino.PassaDati(archives::PassaBollettino(static_cast<core::ModoPassaggio>(modo), s.contribuente,
                                                   s.comune, s.anno, s.totali.colonna(modo)));
}

void Verifica::PassaF24(int modo)
{
    // The F24 window opens first: a name of three or more words asks how to split it over it.
    frmF24 &f24 = platform::form<frmF24>();
    const archives::SchedaTotali s = Scheda();
    // Unlike the slip, the F24 hand-over takes no municipality, only the taxpayer, the year and
    // the column.
    f24.PassaDati(archives::PassaF24(static_cast<core::ModoPassaggio>(modo), s.contribuente, s.anno,
                                     s.totali.colonna(modo)));
}
