/*
 * Runs the cadastral record window. The constructor lays out every box in twips and binds its
 * events. Form_Load reads globals().ModoCatasto and either fills the owner and municipality lists
 * from leggiRegistro() for a new record, or copies the register's chosen line into the boxes.
 * Command2 either hands Scheda() to the main frame for printing in view mode, or checks the boxes
 * and then saves. record() turns the boxes into a RecordCatastale through Scheda(). SalvaNuovo
 * appends the line or overwrites the one with the same key, SalvaModifica replaces the line the
 * register showed, and the register is then reloaded before the window closes.
 */
#include "archives/forms/Catasto.h"

#include "archives/forms/Immobili.h"
#include "archives/forms/frmCategorie.h"
#include "core/controlli.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "forms/boxes.h"
#include "forms/listhelpers.h"
#include "forms/lunghezze.h"
#include "platform/desktop.h"
#include "platform/numbers.h"
#include "shell/forms/Principale.h"

using namespace archives;
using namespace core;
using namespace platform;

namespace
{

const QString Titolo = QStringLiteral("Fiscoro");

// Geometry, in twips.
constexpr int Margine = 120;
// ColonnaCaselle is the left edge of the top three boxes, so their labels are ColonnaCaselle -
// Margine - 60 = 2280 twips wide and end 60 twips before the box.
constexpr int ColonnaCaselle = 2460;
constexpr int LarghezzaCaselle = 5220;
constexpr int AltezzaCasella = 315;
constexpr int PassoRighe = 375;
// Frame2 and Frame3 share this top and height, so the references and the incomes sit side by side
// on one band.
constexpr int AltoDati = 1380;
constexpr int AltezzaDati = 2265;

// The kinds of the cadastral references: figures (partita, subalterno, vani, square metres, share) or
// letters and figures (sezione, foglio, numero, categoria, classe).
constexpr Genere Riferimenti[10] = {Genere::NumeroCatastale, Genere::Riferimento,     Genere::Riferimento,
                                    Genere::Riferimento,     Genere::NumeroCatastale, Genere::Riferimento,
                                    Genere::Riferimento,     Genere::NumeroCatastale, Genere::NumeroCatastale,
                                    Genere::NumeroCatastale};

// The most characters a cadastral reference (a sheet, a parcel, a category, a share) and the notes take.
constexpr int LunghezzaRiferimento = 10;
// With LunghezzaTesto and the other widths, this is one of the lengths the static_assert below
// sums, and the constructor gives the same limits to the boxes.
constexpr int LunghezzaNote = 10000;

// A record of the register with every box full stays one whole line: owner, municipality, location,
// type, the ten references, the three incomes (reformatted as they are left) and the notes, whose
// line breaks take one character each in the file.
static_assert(
    rigaIntera({LunghezzaTesto, LunghezzaTesto, LunghezzaTesto, 1, LunghezzaRiferimento, LunghezzaRiferimento,
                LunghezzaRiferimento, LunghezzaRiferimento, LunghezzaRiferimento, LunghezzaRiferimento,
                LunghezzaRiferimento, LunghezzaRiferimento, LunghezzaRiferimento, LunghezzaRiferimento,
                LunghezzaImportoScritto, LunghezzaImportoScritto, LunghezzaImportoScritto, LunghezzaNote}));

// A caption with an access key that moves the focus to its box.
void etichetta(Label &label, const char *caption, QWidget &box)
{
    label.setCaption(QString::fromUtf8(caption));
    label.setBuddy(&box);
}

} // namespace

Catasto::Catasto()
{
    setCaption(QStringLiteral("Dati catastali"));
    setClientSize(11100, 6120);
    setFixedBorder();

    // Owner, municipality and location.
    const char *anagrafici[] = {"&Proprietario:", "C&omune:", "&Ubicazione o descrizione:"};
    QWidget *caselle[] = {&txtNome, &txtComune, &txtUbicazione};
    for (int i = 0; i < 3; ++i) {
        etichetta(Label1[i], anagrafici[i], *caselle[i]);
        // Each label sits 45 twips below the top of its box: 165, 555 and 945 against boxes at
        // 120, 510 and 900.
        Label1[i].Move(Margine, 165 + i * 390, ColonnaCaselle - Margine - 60, 240);
    }
    txtNome.Move(ColonnaCaselle, 120, LarghezzaCaselle, AltezzaCasella);
    txtNome.setSorted(true);
    txtNome.setFontBold(true);
    txtComune.Move(ColonnaCaselle, 510, LarghezzaCaselle, AltezzaCasella);
    txtComune.setSorted(true);
    txtUbicazione.Move(ColonnaCaselle, 900, LarghezzaCaselle, AltezzaCasella);
    txtNome.selectAllOnFocus = true;
    txtComune.selectAllOnFocus = true;
    txtUbicazione.selectAllOnFocus = true;

    Frame1.setCaption(QStringLiteral("Tipologia:"));
    Frame1.Move(7860, 60, 3120, 1230);
    const char *tipi[] = {"&Fabbricato", "&Terreno", "&Area fabbricabile"};
    for (int i = 0; i < 3; ++i) {
        Check1[i].setCaption(QString::fromUtf8(tipi[i]));
        // These positions are relative to Frame1, which is the check boxes' parent.
        Check1[i].Move(180, 270 + i * 300, 2820, 270);
    }

    // The cadastral references, in two columns.
    Frame2.setCaption(QStringLiteral("&Dati"));
    Frame2.Move(Margine, AltoDati, 6660, AltezzaDati);
    const char *colonnaSinistra[] = {"Partita:", "Sezione:", "Foglio:", "Numero:", "Subalterno:"};
    const char *colonnaDestra[] = {
        "Cate&goria:", "Classe:", "Vani catastali:", "Metri quadrati:", "Percentuale di possesso:"};
    for (int i = 0; i < 5; ++i) {
        // The rows fall at 300, 675, 1050, 1425 and 1800. Text1[0..4] fill the left column and
        // Text1[5..9] the right, so Text1 indices follow the order of the Riferimenti kinds.
        const int top = 300 + i * PassoRighe;
        Label2[i].setCaption(QString::fromUtf8(colonnaSinistra[i]));
        Label2[i].Move(Margine, top + 45, 1200, 240);
        Text1[i].Move(1380, top, 1500, AltezzaCasella);
        // Only the right-hand captions are buddied, so "Cate&goria" moves the focus to Text1[5].
        // The left captions carry no access key.
        etichetta(Label3[i], colonnaDestra[i], Text1[i + 5]);
        Label3[i].Move(3060, top + 45, 2100, 240);
        Text1[i + 5].Move(5190, top, 990, AltezzaCasella);
    }
    cmdCat.setCaption(QStringLiteral("?"));
    // The button sits on the category row, just right of Text1[5], which starts at 5190 and ends
    // at 6180.
    cmdCat.Move(6210, 300, 330, AltezzaCasella);

    // The incomes.
    Frame3.setCaption(QStringLiteral("&Rendita o reddito"));
    Frame3.Move(6900, AltoDati, 4080, AltezzaDati);
    const char *redditi[] = {"Rendita catastale:", "Reddito agrario:", "Reddito dominicale:"};
    TextBox *importi[] = {&txtRendita, &txtRA, &txtRD};
    for (int i = 0; i < 3; ++i) {
        // The incomes stand at 390, 990 and 1590, 600 twips apart.
        const int top = 390 + i * 600;
        Label4[i].setCaption(QString::fromUtf8(redditi[i]));
        Label4[i].Move(Margine, top + 45, 1800, 240);
        importi[i]->Move(1980, top, 1980, AltezzaCasella);
        casellaImporto(*importi[i], [] { return true; });
        importi[i]->setFontBold(true);
        // The box pointer is captured by value because importi is a local array that is gone once
        // the constructor returns.
        importi[i]->onLostFocus = [this, box = importi[i]] { Importo_LostFocus(*box); };
    }

    Frame4.setCaption(QStringLiteral("An&notazioni"));
    Frame4.Move(Margine, 3750, 10860, 1650);
    txtNote.Move(Margine, 255, 10620, 1290);

    Command2.setCaption(QStringLiteral("&Salva"));
    Command2.Move(7140, 5580, 1800, 420);
    Command1.setCaption(QStringLiteral("&Chiudi"));
    Command1.Move(9180, 5580, 1800, 420);

    // No field of the record may hold its separator.
    for (ComboBox *nome : {&txtNome, &txtComune})
        impostaCasella(*nome, Genere::Testo);
    impostaCasella(txtUbicazione, Genere::Testo);
    impostaCasella(txtNote, Genere::Note);
    for (int i = 0; i < 10; ++i) {
        Text1[i].setAlignment(vbRightJustify);
        Text1[i].selectAllOnFocus = true;
        impostaCasella(Text1[i], Riferimenti[i]);
    }
    for (int i = 0; i < 3; ++i)
        Check1[i].onClick = [this, i] { Check1_Click(i); };
    Command2.onClick = [this] { Command2_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command1.CausesValidation = false; // closing saves nothing, whatever an amount box holds
    cmdCat.onClick = [this] { cmdCat_Click(); };

    // The amount boxes take what every amount box takes (casellaImporto).
    txtNome.setMaxLength(LunghezzaTesto);
    txtComune.setMaxLength(LunghezzaTesto);
    txtUbicazione.setMaxLength(LunghezzaTesto);
    for (TextBox &box : Text1)
        box.setMaxLength(LunghezzaRiferimento);
    txtNote.setMaxLength(LunghezzaNote);

    // cmdCat comes last, so tabbing from the category box goes on to Text1[6] rather than to the
    // button.
    setFocusOrder({&txtNome,  &txtComune, &txtUbicazione, &Check1[0], &Check1[1],  &Check1[2],
                   &Text1[0], &Text1[1],  &Text1[2],      &Text1[3],  &Text1[4],   &Text1[5],
                   &Text1[6], &Text1[7],  &Text1[8],      &Text1[9],  &txtRendita, &txtRA,
                   &txtRD,    &txtNote,   &Command2,      &Command1,  &cmdCat});
}

void Catasto::Form_Load()
{
    // Any mode other than the three known ones leaves the window empty and its save button inert.
    const int16_t modo = globals().ModoCatasto;
    if (modo == ModoNuovo) {
        // A new record starts with empty boxes, and only the owner and municipality lists offer
        // earlier names.
        CaricaComboNomi();
        return;
    }
    if (modo != ModoVisualizza && modo != ModoModifica)
        return;
    // The record of the row chosen in the register; in view mode the boxes stay editable, for the
    // print, but nothing is saved.
    IndiceImmobile = form<Immobili>().RecordScelto();
    // Command2_Click tests the same mode, so this caption and the print branch go together.
    if (modo == ModoVisualizza)
        Command2.setCaption(QStringLiteral("&Stampa"));
    CaricaImmobile(IndiceImmobile);
}

void Catasto::CaricaComboNomi()
{
    // The lists are cleared first, so loading twice does not list a name twice.
    txtNome.Clear();
    txtComune.Clear();
    VociInserite proprietari, comuni;
    for (const QString &riga : leggiRegistro()) {
        const RecordCatastale r = RecordCatastale::DaRiga(riga);
        // Each owner and each municipality is added only when nuova reports it as not yet seen, so
        // a name shared by several records appears once.
        if (proprietari.nuova(r.Proprietario))
            txtNome.AddItem(r.Proprietario);
        if (comuni.nuova(r.Comune))
            txtComune.AddItem(r.Comune);
    }
}

void Catasto::CaricaImmobile(int indice)
{
    const NewContents nuovo(*this);
    // The line is taken from the register's list at indice, not read again from the file.
    const RecordCatastale r = RecordCatastale::DaRiga(form<Immobili>().Riga(indice));
    txtNome.setText(r.Proprietario);
    txtComune.setText(r.Comune);
    txtUbicazione.setText(r.Ubicazione);
    // A hand-edited type outside the three ticks nothing.
    const int tipo = int(leadingNumber(r.Tipologia));
    if (tipo >= Fabbricato && tipo <= AreaFabbricabile)
        Check1[tipo].setValue(vbChecked);
    // This order must match Text1 and the one in record(), or a reference would land in the wrong
    // box on the round trip.
    const QString *riferimenti[] = {
        &r.Partita,   &r.Sezione, &r.Foglio, &r.Numero,        &r.Subalterno,
        &r.Categoria, &r.Classe,  &r.Vani,   &r.MetriQuadrati, &r.PercentualePossesso};
    for (int i = 0; i < 10; ++i)
        Text1[i].setText(*riferimenti[i]);
    txtRendita.setText(r.RenditaCatastale);
    txtRA.setText(r.RedditoAgrario);
    txtRD.setText(r.RedditoDominicale);
    txtNote.setText(r.Annotazioni);
}

SchedaImmobile Catasto::Scheda() const
{
    SchedaImmobile s;
    s.nome = txtNome.Text();
    s.comune = txtComune.Text();
    s.ubicazione = txtUbicazione.Text();
    // Each tick is reduced to a bool, while the texts are passed unchecked and unformatted.
    for (int i = 0; i < 3; ++i)
        s.tipologia[i] = Check1[i].Value() == vbChecked;
    for (int i = 0; i < 10; ++i)
        s.catastali[i] = Text1[i].Text();
    s.rendita = txtRendita.Text();
    s.redditoAgrario = txtRA.Text();
    s.redditoDominicale = txtRD.Text();
    s.note = txtNote.Text();
    return s;
}

void Catasto::MostraCategoria(const QString &codice)
{
    // Text1[5] is the category box on the first row of the right column.
    Text1[5].setText(codice);
}

RecordCatastale Catasto::record() const
{
    const SchedaImmobile s = Scheda();
    RecordCatastale r;
    r.Proprietario = s.nome;
    r.Comune = s.comune;
    r.Ubicazione = s.ubicazione;
    // With no box ticked the record is a building.
    int tipo = Fabbricato;
    // Check1_Click keeps at most one box ticked. If several were set, the last one would win here.
    for (int i = 0; i < 3; ++i) {
        if (s.tipologia[i])
            tipo = i;
    }
    r.Tipologia = QString::number(tipo);
    QString *riferimenti[] = {&r.Partita,   &r.Sezione, &r.Foglio, &r.Numero,        &r.Subalterno,
                              &r.Categoria, &r.Classe,  &r.Vani,   &r.MetriQuadrati, &r.PercentualePossesso};
    for (int i = 0; i < 10; ++i)
        *riferimenti[i] = s.catastali[i];
    r.RenditaCatastale = s.rendita;
    r.RedditoAgrario = s.redditoAgrario;
    r.RedditoDominicale = s.redditoDominicale;
    r.Annotazioni = s.note;
    return r;
}

void Catasto::Check1_Click(int Index)
{
    // Unticking a box leaves all three unticked, which record() saves as a building.
    if (Check1[Index].Value() != vbChecked)
        return;
    for (int i = 0; i < 3; ++i) {
        if (i != Index)
            Check1[i].setValue(vbUnchecked);
    }
}

void Catasto::Importo_LostFocus(TextBox &box)
{
    // An empty box stays empty.
    std::optional<double> valore;
    // A box that leggiImporto rejects, or that holds no value, keeps its text. A number is
    // rewritten with grouping and two decimals.
    if (leggiImporto(box, valore) && valore)
        box.reformat(formatNumber(*valore, u"#,##0.00"));
}

void Catasto::cmdCat_Click()
{
    // The category list is modal, and it writes its choice back through MostraCategoria.
    form<frmCategorie>().Show(vbModal);
}

void Catasto::Command1_Click()
{
    // Closing discards the boxes without saving.
    Unload();
}

void Catasto::Command2_Click()
{
    const int16_t modo = globals().ModoCatasto;
    // In view mode the button only prints, and nothing is ever written.
    if (modo == ModoVisualizza) {
        if (MsgBox(QStringLiteral("Vuoi stampare i dati catastali di questo immobile?"), vbQuestion | vbYesNo,
                   Titolo) == vbYes)
            form<Principale>().StampaImmobilePdf(Scheda());
        return;
    }
    if (modo != ModoNuovo && modo != ModoModifica)
        return;
    const QString domanda = modo == ModoNuovo ? QStringLiteral("Vuoi archiviare questi dati catastali?")
                                              : QStringLiteral("Vuoi modificare questi dati catastali?");
    if (MsgBox(domanda, vbQuestion | vbYesNo, Titolo) != vbYes)
        return;
    // The question comes before the checks, so a missing field found after a yes still leaves the
    // window open with its data.
    if (!ControllaDati())
        return;
    // A failed save has already been reported by segnalaErrore or refused by the user, so the
    // window stays open.
    if (!(modo == ModoNuovo ? SalvaNuovo() : SalvaModifica()))
        return;
    MsgBox(QStringLiteral("Dati catastali archiviati!"), vbInformation | vbOKOnly, Titolo);
    // The register's lists are reloaded before the window closes, so the saved line shows there.
    Immobili &registro = form<Immobili>();
    registro.CaricaComboCatasto();
    registro.RicaricaNome();
    Unload();
}

bool Catasto::ControllaDati()
{
    struct Obbligatorio {
        bool mancante;
        const char *messaggio;
        Control *casella;
    };
    // The checks run in this order, and only the first missing one is reported and given the
    // focus. The income check passes if any one of the three incomes is filled.
    const Obbligatorio controlli[] = {
        {txtNome.Text().isEmpty(), "Devi immettere il nome del proprietario.", &txtNome},
        {txtComune.Text().isEmpty(), "Devi immettere il nome del Comune.", &txtComune},
        {txtUbicazione.Text().isEmpty(), "Devi immettere una descrizione per l'immobile.", &txtUbicazione},
        {txtRendita.Text().isEmpty() && txtRA.Text().isEmpty() && txtRD.Text().isEmpty(),
         "Devi immettere una rendita o un reddito per l'immobile.", &txtRendita},
    };
    for (const Obbligatorio &c : controlli) {
        if (c.mancante) {
            MsgBox(QString::fromUtf8(c.messaggio), vbInformation | vbOKOnly, Titolo);
            c.casella->SetFocus();
            return false;
        }
    }
    // The share goes to the calculation as it is saved: one it refuses is not saved either.
    if (const std::optional<QString> rifiuto = ControllaQuota(TogliPercento(Text1[9].Text()))) {
        MsgBox(*rifiuto, vbExclamation | vbOKOnly, Titolo);
        Text1[9].SetFocus();
        return false;
    }
    return true;
}

bool Catasto::segnalaErrore(const FileStatus &stato)
{
    MsgBox(QStringLiteral("Impossibile archiviare i dati catastali:\r\n") + stato.message(),
           vbExclamation | vbOKOnly, Titolo);
    return false;
}

bool Catasto::SalvaNuovo()
{
    const QString riga = record().Riga();
    const QString chiave = ChiaveRiga(riga);
    // The duplicate is sought among the register's lines as Scheda() holds them, compared by
    // ChiaveRiga, not among lines read again from the file.
    const QStringList registro = form<Immobili>().Scheda().registro;
    const bool presente = std::any_of(registro.cbegin(), registro.cend(),
                                      [&](const QString &altra) { return ChiaveRiga(altra) == chiave; });
    FileStatus stato;
    if (presente) {
        if (MsgBox(QStringLiteral(
                       "Questo immobile è già presente nell'archivio catastale.\r\nVuoi sovrascriverlo?"),
                   vbQuestion | vbYesNo, Titolo) != vbYes)
            return false;
        // Every line whose key matches is replaced by the new line.
        stato = RiscriviCatasto(
            PercorsoCatasto(PercorsoApp()),
            [&](QStringView attuale) { return ChiaveRiga(attuale.toString()) == chiave; }, riga);
    } else {
        stato = AggiungiRecord(PercorsoCatasto(PercorsoApp()), riga);
    }
    // A FileStatus that tests true means the write succeeded. Otherwise the user is told and false
    // is returned.
    return stato ? true : segnalaErrore(stato);
}

bool Catasto::SalvaModifica()
{
    const QString vecchia = form<Immobili>().Riga(IndiceImmobile);
    // Only a line whose text equals the register's line exactly is replaced. A line differing in
    // any character is left as it is.
    const FileStatus stato = RiscriviCatasto(
        PercorsoCatasto(PercorsoApp()), [&](QStringView attuale) { return attuale == vecchia; },
        record().Riga());
    return stato ? true : segnalaErrore(stato);
}
