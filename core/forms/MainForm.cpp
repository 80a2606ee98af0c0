#include "core/forms/MainForm.h"

#include "core/agricoli.h"
#include "core/archivio.h"
#include "core/confronto.h"
#include "core/entry.h"
#include "core/forms/Raffronto.h"
#include "core/forms/Terreni.h"
#include "core/forms/mainform_p.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/ricarica.h"
#include "forms/boxes.h"
#include "forms/lunghezze.h"
#include "forms/passi.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmF24.h"
#include "platform/desktop.h"
#include "platform/numbers.h"
#include "platform/vb.h"

#include <algorithm>

using namespace core;
using namespace platform;
using namespace griglia;
using namespace mainform;

namespace
{

// Width of the property's tax label, narrowed while the farmland detail button stands beside it.
constexpr int LarghezzaLabel8 = 2310;
constexpr int LarghezzaLabel8Terreni = 1800;

// The layout's grid, in twips: the window with its title bar fits the main frame's client area at
// the program's font. Two columns of frames holding the rows of boxes of boxes.h, the type of
// property across the window below them.
constexpr int ColonnaSinistra = 30;
constexpr int LarghezzaSinistra = 5790;
constexpr int ColonnaDestra = 5850;
constexpr int LarghezzaDestra = 5370;

const QString SuggerimentoLireRendita =
    QStringLiteral("Inserire valore catastale in Lire per convertirlo in Euro");
const QString SuggerimentoLireDetrazione =
    QStringLiteral("Inserire detrazione abitazione principale in Lire per convertirla in Euro");

// A record of the archive with every box full, the amounts as long as the program can write them,
// stays one whole line: taxpayer, address, municipality, year, income, rate, the two revaluations,
// deduction, the three months, share, type, main home, the seven results and the owners.
static_assert(rigaIntera({LunghezzaTesto,
                          LunghezzaTesto,
                          LunghezzaTesto,
                          LunghezzaAnno,
                          LunghezzaImportoScritto,
                          LunghezzaImporto,
                          LunghezzaImporto,
                          LunghezzaImporto,
                          LunghezzaImportoScritto,
                          LunghezzaMesi,
                          LunghezzaSemestre,
                          LunghezzaSemestre,
                          LunghezzaImporto,
                          1,
                          1,
                          LunghezzaImportoScritto,
                          LunghezzaImportoScritto,
                          LunghezzaImportoScritto,
                          LunghezzaImportoScritto,
                          LunghezzaImportoScritto,
                          LunghezzaImportoScritto,
                          LunghezzaImportoScritto,
                          LunghezzaProprietari}));

} // namespace

int mainform::annoDiOggi()
{
    return desktop().now().date().year();
}

MainForm::MainForm() : Form(MdiChild)
{
    creaControlli();
    collegaEventi();
}

// Positions and sizes in twips, a fixed layout of the groups the user fills in.
void MainForm::creaControlli()
{
    setCaption(QStringLiteral("Calcola ICI"));
    setClientSize(11250, 6300);
    setFixedBorder();

    // Taxpayer and property.
    fraAnagrafici.setCaption(QStringLiteral("Dati anagrafici"));
    fraAnagrafici.Move(ColonnaSinistra, 30, LarghezzaSinistra, 1275);
    const std::pair<Label *, ComboBox *> anagrafici[] = {
        {&Label3, &Combo1}, {&Label4, &Combo3}, {&Label9, &Combo2}};
    const char *etichetteAnagrafici[] = {
        "Cognome e nome contribuente:", "Indirizzo immobile:", "Comune ubicazione immobile:"};
    for (int i = 0; i < 3; ++i) {
        anagrafici[i].first->setCaption(QString::fromUtf8(etichetteAnagrafici[i]));
        const int top = PrimaRiga + i * PassoRiga;
        anagrafici[i].first->Move(90, top + 45, 2700, 240);
        anagrafici[i].second->Move(2820, top, 2880, AltezzaCasella);
    }
    Combo1.selectAllOnFocus = true;

    // General settings: one row a box, the unit or the lire button after it.
    fraImpostazioni.setCaption(QStringLiteral("Impostazioni generali"));
    fraImpostazioni.Move(ColonnaSinistra, 1320, LarghezzaSinistra, 2265);
    TextBox *impostazioni[] = {&Text2, &Text3, &Text4, &Text5, &Text6, &Text7};
    const int etichettaDiRiga[] = {0, 5, 1, 2, 3, 4};
    const char *etichette[] = {"Anno d'imposta:",
                               "Aliquota ICI:",
                               "Eventuale rivalutazione  Reddito catastale:",
                               "Eventuale rivalutazione  Reddito dominicale:",
                               "Detrazione abitazione principale:",
                               "Reddito catastale in euro:"};
    for (int riga = 0; riga < 6; ++riga) {
        const int top = PrimaRiga + riga * PassoRiga;
        Label &etichetta = Label2[etichettaDiRiga[riga]];
        etichetta.setCaption(QString::fromUtf8(etichette[etichettaDiRiga[riga]]));
        etichetta.Move(90, top + 45, 3750, 240);
        impostazioni[riga]->Move(3870, top, 1170, AltezzaCasella);
        impostazioni[riga]->selectAllOnFocus = true;
    }
    const std::pair<int, const char *> unita[] = {{2, "x1000"}, {3, "%"}, {4, "%"}};
    for (int i = 0; i < 3; ++i) {
        Label7[i].setCaption(QString::fromUtf8(unita[i].second));
        Label7[i].Move(5085, impostazioni[unita[i].first]->Top() + 45, 630, 240);
    }
    const std::pair<int, const QString *> lire[] = {{1, &SuggerimentoLireRendita},
                                                    {5, &SuggerimentoLireDetrazione}};
    for (int i = 0; i < 2; ++i) {
        cmdLira[i].setCaption(QStringLiteral("L."));
        cmdLira[i].setToolTipText(*lire[i].second);
        cmdLira[i].Move(5085, impostazioni[lire[i].first]->Top(), 390, AltezzaCasella);
    }
    Text5.setToolTipText(QStringLiteral("Rivalutazione 5%"));
    Text6.setToolTipText(QStringLiteral("Rivalutazione 25%"));
    Text7.setEnabled(false);
    cmdLira[1].setEnabled(false);

    // Period and share: two rows of two boxes.
    fraPeriodo.setCaption(QStringLiteral("Periodo e quota di possesso"));
    fraPeriodo.Move(ColonnaSinistra, 3600, LarghezzaSinistra, 945);
    const char *periodo[] = {
        "Numero totale mesi:", "Quota % possesso:", "Mesi nel I semestre:", "Mesi nel II semestre:"};
    TextBox *caselle[] = {&Text8, &Text9, &Text1, &Text10};
    for (int i = 0; i < 4; ++i) {
        const int left = (i % 2) * 2760, top = PrimaRiga + (i / 2) * PassoRiga;
        Label1[i].setCaption(QString::fromUtf8(periodo[i]));
        Label1[i].Move(90 + left, top + 45, 1710, 240);
        caselle[i]->Move(1830 + left, top, i == 1 ? 660 : 450, AltezzaCasella);
        caselle[i]->selectAllOnFocus = true;
    }

    // Type of property: the options in their keyboard order, each multiplier right-aligned after
    // it so that the figures line up in any font; the main home on the right.
    fraTipologia.setCaption(QStringLiteral("Tipologia immobile"));
    fraTipologia.Move(ColonnaSinistra, 4560, ColonnaDestra + LarghezzaDestra - ColonnaSinistra, 1725);
    picTipologia.Move(90, 240, 11040, 1440);
    const int righe[6] = {0, 1, 3, 4, 5, 2};
    constexpr int PassoOpzioni = 240;
    for (int i = 0; i < 6; ++i) {
        Option1[i].setCaption(QString::fromUtf8(Tipologie[i].caption));
        Option1[i].Move(0, righe[i] * PassoOpzioni, i == TerreniAgricoli ? 1950 : 6000, PassoOpzioni);
        Label6[i].setCaption(QString::fromUtf8(Tipologie[i].moltiplicatore));
        Label6[i].Move(6030, righe[i] * PassoOpzioni + 15, 660, 225);
        Label6[i].setAlignment(vbRightJustify);
    }
    chkTerreni.setCaption(QStringLiteral("Conduzione diretta terreni o Iatp"));
    chkTerreni.Move(2100, righe[TerreniAgricoli] * PassoOpzioni, 3150, PassoOpzioni);
    chkTerreni.setVisible(false);
    Check1.setCaption(QStringLiteral("Abitazione principale"));
    Check1.Move(7050, 0, 3300, 270);
    Label17.setCaption(QStringLiteral("Numero proprietari cui la casa è adibita ad abitazione principale"));
    Label17.setWordWrap(true);
    Label17.Move(7050, 390, 3150, 480);
    txtNum.Move(10380, 435, 480, AltezzaCasella);
    txtNum.selectAllOnFocus = true;
    txtNum.setEnabled(false);

    // Results: white labels beside their captions, instalments in blue and green, the tax to pay in bold.
    fraRisultati.setCaption(QStringLiteral("Fiscoro"));
    fraRisultati.Move(ColonnaDestra, 30, LarghezzaDestra, 3150);
    struct Risultato {
        int caption;
        Label *label;
        int top;
        unsigned colore;
    };
    const Risultato risultati[] = {
        {6, &Label8, 255, vbBlack},    {0, &Label10, 570, vbBlack},   {3, &Label11, 885, vbBlack},
        {1, &Label12, 1500, vbBlue},   {4, &Label13, 1815, 0x008000}, {2, &Label14, 2130, vbBlue},
        {5, &Label15, 2445, 0x008000}, {7, &Label18, 2820, vbBlack},
    };
    const char *captions[] = {
        "Imposta totale del contribuente:", "Rata in acconto (Giugno):",   "Rata a saldo (Dicembre):",
        "Detrazione totale spettante:",     "Detrazione rata in acconto:", "Detrazione rata a saldo:",
        "Imposta totale sull'immobile:",    "Versamento ICI dovuto:"};
    for (const Risultato &r : risultati) {
        Label5[r.caption].setCaption(QString::fromUtf8(captions[r.caption]));
        Label5[r.caption].Move(90, r.top + 30, 2730, 240);
        r.label->Move(2910, r.top, LarghezzaLabel8, 285);
        etichettaRisultato(*r.label);
        r.label->setForeColor(r.colore);
    }
    Label18.setFontBold(true);
    Label16.setCaption(QStringLiteral("Dati da riportare sul bollettino"));
    Label16.Move(90, 1260, 5130, 225);
    Label16.setAlignment(vbCenter);
    Line1[0].setLine(90, 1215, 5220, 1215);
    Line1[1].setLine(90, 2775, 5220, 2775);
    picPulTer.Move(2910 + LarghezzaLabel8Terreni + 60, 225, 450, 345);
    cmdTerreni.setCaption(QStringLiteral("?"));
    cmdTerreni.setToolTipText(QStringLiteral("Dettagli Fiscoro terreni"));
    cmdTerreni.Move(0, 0, 450, 345);
    picPulTer.setVisible(false);
    cmdTerreni.setVisible(false);

    // Actions.
    fraGestione.setCaption(QStringLiteral("Gestione dati"));
    fraGestione.Move(ColonnaDestra, 3195, LarghezzaDestra, 1275);
    picGestione.Move(90, 240, 5190, 990);
    Command4.setCaption(QStringLiteral("Raffronto anno precedente"));
    Command4.Move(0, 0, 2550, 315);
    chkUnica.setCaption(QStringLiteral("Soluzione unica"));
    chkUnica.Move(2700, 15, 2400, 285);
    CommandButton *pulsanti[] = {&Command1, &Command2, &Command3, &cmdBol, &cmdF24};
    const char *pulsantiCaption[] = {"&Calcola ICI", "&Nuovo Calcolo", "&Archivia dati", "Bollettino", "F24"};
    for (int i = 0; i < 5; ++i) {
        pulsanti[i]->setCaption(QString::fromUtf8(pulsantiCaption[i]));
        pulsanti[i]->Move((i % 3) * 1740, PassoRiga + (i / 3) * PassoRiga, 1680, 315);
    }
    for (CommandButton *b : {&Command3, &Command4, &cmdBol, &cmdF24})
        b->setEnabled(false);

    List1.setVisible(false);

    const std::pair<TextEditing *, int> lunghezze[] = {
        {&Combo1, LunghezzaTesto},  {&Combo3, LunghezzaTesto},      {&Combo2, LunghezzaTesto},
        {&Text2, LunghezzaAnno},    {&Text3, LunghezzaReddito},     {&Text4, LunghezzaImporto},
        {&Text5, LunghezzaImporto}, {&Text6, LunghezzaImporto},     {&Text7, LunghezzaDetrazione},
        {&Text8, LunghezzaMesi},    {&Text1, LunghezzaSemestre},    {&Text10, LunghezzaSemestre},
        {&Text9, LunghezzaImporto}, {&txtNum, LunghezzaProprietari}};
    for (const auto &[box, lunghezza] : lunghezze)
        box->setMaxLength(lunghezza);

    setFocusOrder({&Combo1,     &Combo3,     &Combo2,     &Text2,      &Text3,      &Text4,      &Text5,
                   &Text6,      &Text7,      &Text8,      &Text1,      &Text10,     &Text9,      &Check1,
                   &txtNum,     &cmdLira[0], &cmdLira[1], &Option1[0], &Option1[1], &Option1[5], &Option1[2],
                   &Option1[3], &chkTerreni, &Option1[4], &Command4,   &chkUnica,   &Command1,   &Command2,
                   &Command3,   &cmdBol,     &cmdF24,     &cmdTerreni});
}

void MainForm::Form_Load()
{
    const EsitoAggiornamento aggiornamento = AggiornaArchivio();
    if (aggiornamento == EsitoAggiornamento::Rifiutato)
        return;
    globals().FormAttivo = 1;
    m_caricamento = true;
    m_rifiutoDetto = aggiornamento == EsitoAggiornamento::Errore;
    CaricaListe();
    Command2_Click();
    m_caricamento = false;
}

void MainForm::Form_Unload(int & /*Cancel*/)
{
    // The hidden copy of the archive and the names drawn from it live while the window is loaded: the
    // window itself goes only once control is back in the event loop, by when the next window has read
    // the archive too.
    List1.Clear();
    m_archivio = platform::TextLines();
    for (ComboBox *nomi : {&Combo1, &Combo2, &Combo3})
        nomi->Clear();
}

void MainForm::Azzera()
{
    const NewContents nuovo(*this);
    Text2.setText(QString::number(annoDiOggi()));
    Label2[5].setCaption(anno::inLire(annoImposta()) ? QStringLiteral("Reddito catastale in lire:")
                                                     : QStringLiteral("Reddito catastale in euro:"));
    Text3.setText(QStringLiteral("0"));
    Text4.setText(QStringLiteral("0"));
    Text5.setText(QStringLiteral("5"));
    Text6.setText(QStringLiteral("0"));
    Text7.setText(QStringLiteral("0"));
    Combo1.setText(QString());
    Combo2.setText(QString());
    Combo3.setText(QString());
    Text8.setText(QStringLiteral("12"));
    Text9.setText(QStringLiteral("100"));
    Text1.setText(QStringLiteral("6"));
    Text10.setText(QStringLiteral("6"));
    Text1.setEnabled(false);
    Text10.setEnabled(false);
    Option1[Abitazioni].setValue(true);
    for (Label *risultato : {&Label8, &Label10, &Label11, &Label12, &Label13, &Label14, &Label15})
        risultato->setCaption(QString());
    Check1.setValue(vbUnchecked);
    Command3.setEnabled(false);
    txtNum.setText(QStringLiteral("0"));
    txtNum.setEnabled(false);
    chkUnica.setValue(vbUnchecked);
    Command4.setEnabled(false);
    Label18.setCaption(QString());
    mostraDettaglioTerreni(false);
}

int MainForm::annoImposta() const
{
    return anno::daTesto(Text2.Text());
}

SchedaCalcolo MainForm::Scheda() const
{
    SchedaCalcolo s;
    s.contribuente = Combo1.Text();
    s.indirizzo = Combo3.Text();
    s.comune = Combo2.Text();
    DatiIci &d = s.dati;
    d.annoImposta = Text2.Text();
    d.reddito = Text3.Text();
    d.aliquotaPerMille = Text4.Text();
    d.rivalutazioneCatastale = Text5.Text();
    d.rivalutazioneDominicale = Text6.Text();
    d.detrazione = Text7.Text();
    d.mesi = Text8.Text();
    d.mesiPrimoSemestre = Text1.Text();
    d.quota = Text9.Text();
    d.proprietari = txtNum.Text();
    d.tipo = opzioneScelta();
    d.abitazionePrincipale = Check1.Value() == vbChecked;
    d.soluzioneUnica = chkUnica.Value() == vbChecked;
    d.conduzioneDiretta = chkTerreni.Value() == vbChecked;
    s.mesiSecondoSemestre = Text10.Text();
    s.impostaTotale = Label8.Caption();
    s.totaleContribuente = Label10.Caption();
    s.detrazioneTotale = Label11.Caption();
    s.versamentoDovuto = Label18.Caption();
    s.rataAccontoMostrata = Label12.Caption();
    s.detrazioneAcconto = Label13.Caption();
    s.rataSaldoMostrata = Label14.Caption();
    s.detrazioneSaldo = Label15.Caption();
    s.RataAcconto = globals().RataAcconto;
    s.RataSaldo = globals().RataSaldo;
    if (!m_lettureCalcolate)
        s.risultati = StatoRisultati::Estranei;
    else if (LeggiIngressi(d) != *m_lettureCalcolate)
        s.risultati = StatoRisultati::Modificati;
    return s;
}

// The selected property type, -1 with none.
int MainForm::opzioneScelta() const
{
    const auto scelta =
        std::find_if(std::begin(Option1), std::end(Option1), [](const OptionButton &o) { return o.Value(); });
    return scelta == std::end(Option1) ? -1 : static_cast<int>(scelta - std::begin(Option1));
}

// Compared as the calculation reads them: a box rewritten in another form of the same value (the
// income "1000" of an older record, shown 1.000,00 once the user passes through it) changes nothing,
// while "Soluzione unica" ticked or cleared changes the instalments.
LettureIci MainForm::letture() const
{
    return LeggiIngressi(dati());
}

bool MainForm::controllaRisultati()
{
    const std::optional<RisultatiRifiutati> rifiuto = RifiutoRisultati(Scheda());
    if (!rifiuto)
        return true;
    MsgBox(rifiuto->messaggio, rifiuto->icona | vbOKOnly, Titolo);
    PortaIlFuoco(rifiuto->campo);
    return false;
}

DatiIci MainForm::dati() const
{
    DatiIci d = Scheda().dati;
    d.tipo = d.tipoScelto();
    return d;
}

void MainForm::MostraRecord(const RecordArchivio &r)
{
    const NewContents nuovo(*this);
    const int annoRecord = anno::daTesto(r.AnnoContributivo);
    Globals &g = globals();

    // The three combo boxes keep the stored texts exactly: no type-ahead while they are written.
    g.InCaricamento = true;
    ignorandoErrori([&] { Combo1.setText(r.Contribuente); });
    ignorandoErrori([&] { Combo3.setText(r.IndirizzoImmobile); });
    ignorandoErrori([&] { Combo2.setText(r.ComuneUbicazione); });
    g.InCaricamento = false;

    // Every write runs the box's own handlers, as typing would; the stored values are written last.
    ignorandoErrori([&] { Text2.setText(r.AnnoContributivo); });
    ignorandoErrori([&] { Text3.setText(r.RenditaCatastale); });
    ignorandoErrori([&] { Text4.setText(PuntoInVirgola(r.AliquotaIci)); });
    ignorandoErrori([&] {
        const long tipo = std::lround(leadingNumber(r.TipologiaImmobile));
        if (tipo < 0 || tipo > 5)
            throw RuntimeError(9, QStringLiteral("Indice non incluso nell'intervallo"));
        Option1[tipo].setValue(true);
    });
    ignorandoErrori([&] { Text5.setText(PuntoInVirgola(r.RivalutazioneCatastale)); });
    ignorandoErrori([&] { Text6.setText(PuntoInVirgola(r.RivalutazioneDominicale)); });
    ignorandoErrori([&] { Text7.setText(r.DetrazioneAbPrincipale); });
    ignorandoErrori([&] { Text8.setText(r.TotaleMesi); });
    ignorandoErrori([&] { Text1.setText(r.MesiPrimoSemestre); });
    ignorandoErrori([&] { Text10.setText(r.MesiSecondoSemestre); });
    ignorandoErrori([&] { Text9.setText(PuntoInVirgola(r.PercentualePossesso)); });
    ignorandoErrori([&] {
        Check1.setValue(int(std::clamp(std::lround(leadingNumber(r.AbitazionePrincipale)), -1L, 3L)));
    });
    ignorandoErrori([&] { Label8.setCaption(r.ImpostaTotale); });
    ignorandoErrori([&] { Label10.setCaption(r.TotaleContribuente); });
    ignorandoErrori([&] { Label11.setCaption(r.DetrazioneTotale); });
    g.RataAcconto = r.ImportoAcconto;
    if (const auto mostrata = RataMostrata(g.RataAcconto, annoRecord))
        Label12.setCaption(*mostrata);
    ignorandoErrori([&] { Label13.setCaption(r.DetrazioneAcconto); });
    g.RataSaldo = r.ImportoSaldo;
    if (const auto mostrata = RataMostrata(g.RataSaldo, annoRecord))
        Label14.setCaption(*mostrata);
    ignorandoErrori([&] { Label15.setCaption(r.DetrazioneSaldo); });
    ignorandoErrori([&] { txtNum.setText(r.NumeroProprietari); });
    if (const auto dovuto = DovutoMostrato(r, annoRecord))
        Label18.setCaption(*dovuto);
    // The stored results are those of the stored inputs, as the boxes now show them. The archive keeps
    // no tick for the bands of farmland nor for the single payment: each is set again where the stored
    // figures are its own, and results that no input gives go nowhere until they are calculated again.
    const std::optional<SpunteRecord> spunte = SpunteDelRecord(dati(), r);
    if (opzioneScelta() == TerreniAgricoli)
        chkTerreni.setValue(spunte && spunte->conduzioneDiretta ? vbChecked : vbUnchecked);
    chkUnica.setValue(spunte && spunte->soluzioneUnica ? vbChecked : vbUnchecked);
    m_lettureCalcolate.reset();
    if (spunte)
        m_lettureCalcolate = letture();
}

void MainForm::MostraImmobile(const DatiCalcolo &immobile)
{
    // The names stay exactly as written: no type-ahead completes them from the archive's lists.
    const NewContents nuovo(*this);
    globals().InCaricamento = true;
    Combo1.setText(immobile.contribuente);
    Combo3.setText(immobile.indirizzo);
    Combo2.setText(immobile.comune);
    globals().InCaricamento = false;
    Text3.setText(immobile.reddito);
    Text9.setText(immobile.quota);
    Option1[immobile.tipo].setValue(true);
}

void MainForm::PortaIlFuoco(CampoCalcolo campo)
{
    if (Control *c = casella(campo))
        c->SetFocus();
}

Control *MainForm::casella(CampoCalcolo campo)
{
    switch (campo) {
    case CampoCalcolo::Nessuno:
        return nullptr;
    case CampoCalcolo::Calcola:
        return &Command1;
    case CampoCalcolo::Contribuente:
        return &Combo1;
    case CampoCalcolo::Indirizzo:
        return &Combo3;
    case CampoCalcolo::Comune:
        return &Combo2;
    case CampoCalcolo::Anno:
        return &Text2;
    case CampoCalcolo::Rendita:
        return &Text3;
    case CampoCalcolo::Aliquota:
        return &Text4;
    case CampoCalcolo::Detrazione:
        return &Text7;
    case CampoCalcolo::Proprietari:
        return &txtNum;
    case CampoCalcolo::Rivalutazione:
        return Option1[TerreniAgricoli].Value() ? &Text6 : &Text5;
    case CampoCalcolo::Mesi:
        return &Text8;
    case CampoCalcolo::PrimoSemestre:
        return &Text1;
    case CampoCalcolo::Quota:
        return &Text9;
    case CampoCalcolo::Tipologia:
        break;
    }
    const int scelta = opzioneScelta();
    return &Option1[scelta < 0 ? 0 : scelta];
}

// ---- The calculation ----------------------------------------------------------------------------

// Both calculations, by the plain rate and by the bands of farmland farmed directly, read the boxes
// only once they have passed the same check.
void MainForm::Command1_Click()
{
    // The farmland detail stands beside a result of its own: not while a refusal is shown.
    const bool terreni = dati().perScaglioni();
    mostraDettaglioTerreni(false);
    if (!ControllaImmissione())
        return;
    mostraDettaglioTerreni(terreni);
    if (terreni)
        CalcolaTerreni();
    else
        CalcolaIci();
}

bool MainForm::ControllaImmissione()
{
    const std::optional<CampoRifiutato> rifiuto = core::ControllaImmissione(dati());
    if (!rifiuto)
        return true;
    // The results of the last calculation are not those of these inputs: none stay to be archived,
    // handed over or printed.
    svuotaRisultati();
    SegnalaCampo(rifiuto->messaggio, rifiuto->campo);
    return false;
}

void MainForm::SegnalaCampo(const QString &messaggio, CampoCalcolo campo)
{
    MsgBox(messaggio, vbExclamation | vbOKOnly, Titolo);
    PortaIlFuoco(campo);
}

void MainForm::CalcolaIci()
{
    m_calcolo = core::CalcolaIci(dati());
    mostraRisultato(m_calcolo);
    if (m_calcolo.eccedenzaDetraibile) {
        desktop().setClipboardText(m_calcolo.eccedenzaScritta);
        MsgBox(messaggioEccedenza(m_calcolo.eccedenzaScritta), vbInformation | vbOKOnly, titoloEccedenza());
    }
    globals().RataAcconto = m_calcolo.RataAcconto;
    globals().RataSaldo = m_calcolo.RataSaldo;
    m_lettureCalcolate = letture();
}

void MainForm::CalcolaTerreni()
{
    m_calcolo = core::CalcolaTerreni(dati());
    mostraRisultato(m_calcolo);
    globals().RataAcconto = m_calcolo.RataAcconto;
    globals().RataSaldo = m_calcolo.RataSaldo;
    m_lettureCalcolate = letture();
}

// Label8 first: its change enables the buttons that follow a result; Label18 then decides the
// payment buttons.
void MainForm::mostraRisultato(const RisultatoIci &r)
{
    Label8.setCaption(r.impostaTotale);
    Label10.setCaption(r.totaleContribuente);
    Label11.setCaption(r.detrazioneTotale);
    Label18.setCaption(r.versamentoDovuto);
    Label12.setCaption(r.rataAccontoMostrata);
    Label13.setCaption(r.detrazioneAcconto);
    Label14.setCaption(r.rataSaldoMostrata);
    Label15.setCaption(r.detrazioneSaldo);
}

void MainForm::mostraDettaglioTerreni(bool mostra)
{
    picPulTer.setVisible(mostra);
    cmdTerreni.setVisible(mostra);
    Label8.setWidth(mostra ? LarghezzaLabel8Terreni : LarghezzaLabel8);
}

// Emptied, the tax of the property disables the buttons that follow a result, as after the reset.
void MainForm::svuotaRisultati()
{
    for (Label *risultato : {&Label8, &Label10, &Label11, &Label18, &Label12, &Label13, &Label14, &Label15})
        risultato->setCaption(QString());
}

void MainForm::Label8_Change()
{
    const bool calcolato = !Label8.Caption().isEmpty();
    for (CommandButton *b : {&Command3, &Command4, &cmdBol, &cmdF24})
        b->setEnabled(calcolato);
}

void MainForm::Label18_Change()
{
    // Below one unit ("0,50") the leading number is 0: nothing worth a payment form.
    const bool daPagare = leadingNumber(Label18.Caption()) != 0;
    cmdBol.setEnabled(daPagare);
    cmdF24.setEnabled(daPagare);
}

void MainForm::cmdTerreni_Click()
{
    // The detail reads the income and the rate as they stand: those of the calculation it details.
    if (!controllaRisultati())
        return;
    form<Terreni>().Show(vbModal);
}

void MainForm::Command4_Click()
{
    if (!controllaRisultati())
        return;
    form<Raffronto>().Show(vbModal);
}

void MainForm::MostraRate(const RiportoRaffronto &riporto)
{
    Label12.setCaption(riporto.rataAccontoMostrata);
    Label14.setCaption(riporto.rataSaldoMostrata);
    Label13.setCaption(riporto.detrazioneAcconto);
    Label15.setCaption(riporto.detrazioneSaldo);
    globals().RataAcconto = riporto.RataAcconto;
    globals().RataSaldo = riporto.RataSaldo;
}

QStringList MainForm::RigheArchivio() const
{
    return List1.texts();
}

// ---- Hand-over to the payment forms ------------------------------------------------------------

void MainForm::cmdBol_Click()
{
    if (!controllaRisultati())
        return;
    const std::optional<ModoPassaggio> modo =
        ChiediModoPassaggio(false, Label14.Caption(), chkUnica.Value() == vbChecked);
    if (!modo)
        return;
    // The slip is open behind the name question the hand-over may ask.
    frmBollettino &bollettino = form<frmBollettino>();
    bollettino.PassaDati(PassaDatiBollettino(*modo, Scheda()));
    Unload();
}

void MainForm::cmdF24_Click()
{
    if (!controllaRisultati())
        return;
    const std::optional<ModoPassaggio> modo =
        ChiediModoPassaggio(true, Label14.Caption(), chkUnica.Value() == vbChecked);
    if (!modo)
        return;
    PassaDatiF24(*modo);
    Unload();
}

void MainForm::PassaDatiF24(ModoPassaggio modo)
{
    // The form is open behind the name question the hand-over may ask.
    frmF24 &f24 = form<frmF24>();
    f24.PassaDati(core::PassaDatiF24(modo, Scheda()));
}
