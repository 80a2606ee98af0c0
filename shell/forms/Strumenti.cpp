/*
 * Builds the tools window in code: a title drawn twice, a backup frame and two search frames, all
 * placed from shared twip constants. The backup and restore buttons call the shell's routines
 * directly. The two search buttons check their input first, then pass the address built for the
 * municipality or the province to desktop().openUrl. Form_Load fills the province list and sets
 * the background colour.
 */
#include "shell/forms/Strumenti.h"

#include "forms/boxes.h"
#include "forms/lunghezze.h"
#include "platform/desktop.h"
#include "shell/strumenti.h"

using namespace platform;
using namespace shell;

namespace
{

// Geometry, in twips: three frames one under the other, each with its text across the top and its
// controls on one row below.
constexpr int LarghezzaFinestra = 10905;
constexpr int SinistraRiquadri = 300;
constexpr int LarghezzaRiquadri = 10305;
// Leaves 240 on each side of a description: it starts at left 240 and is 10305 - 480 = 9825 wide.
constexpr int LarghezzaTesti = LarghezzaRiquadri - 480;
constexpr int RigaComandi = 1005;    // the label and the box of a search frame
constexpr int ColonnaCaselle = 5370; // the box of a search frame
constexpr int LarghezzaCaselle = 2790;
constexpr int ColonnaPulsanti = 8340; // the picture box holding a search button
constexpr int RigaPulsanti = 900;

// A description across a frame, wrapped to as many lines as its height holds.
void descrizione(Label &label, const QString &testo, int left, int top, int width, int height)
{
    label.setCaption(testo);
    label.Move(left, top, width, height);
    label.setWordWrap(true);
}

// A search frame: its description across the top, then the label, the box and the button on one row.
void riquadroRicerca(Frame &riquadro, const QString &titolo, int top, Label &etichetta, const QString &testo,
                     Control &casella, int altezzaCasella, PictureBox &contenitore, CommandButton &pulsante)
{
    riquadro.setCaption(titolo);
    riquadro.Move(SinistraRiquadri, top, LarghezzaRiquadri, 1455);
    etichetta.setCaption(testo);
    etichetta.Move(270, RigaComandi, ColonnaCaselle - 330, 195);
    // Centres the box vertically on the 195-high label row. A 300-high text box lands at 1005 +
    // (195 - 300) / 2 = 1005 - 52 = 953, since integer division truncates toward zero; the
    // 315-high list lands at 945.
    casella.Move(ColonnaCaselle, RigaComandi + (195 - altezzaCasella) / 2, LarghezzaCaselle, altezzaCasella);
    contenitore.Move(ColonnaPulsanti, RigaPulsanti, 1695, 435);
    pulsante.setCaption(QStringLiteral("Inizia ricerca"));
    // The button's coordinates are relative to its picture box, whose own left edge is at
    // ColonnaPulsanti.
    pulsante.Move(0, 60, 1545, 345);
}

} // namespace

Strumenti::Strumenti() : Form(MdiChild)
{
    setCaption(QStringLiteral("Strumenti di utilità"));
    setClientSize(LarghezzaFinestra, 5610);
    setFixedBorder();

    // Both copies get the same font and auto-size before either is placed, so their widths match
    // and one centring offset serves both.
    for (int i : {1, 2}) {
        Label &titolo = Label1[i];
        titolo.setCaption(QStringLiteral("Strumenti di utilità"));
        titolo.setFontSize(18);
        titolo.setFontBold(true);
        titolo.setAutoSize(true);
    }
    // Centred over the frames, as the design places it.
    const int sinistraTitolo = (LarghezzaFinestra - Label1[1].Width()) / 2;
    // The green copy sits 15 to the right of and 30 above the grey one. raise keeps the grey copy
    // in front, so the green shows only where the two do not overlap.
    Label1[1].Move(sinistraTitolo + 15, 120);
    Label1[1].setForeColor(0x00C000);
    Label1[2].Move(sinistraTitolo, 150);
    Label1[2].setForeColor(0x404040);
    Label1[2].raise();

    Frame1.setCaption(QStringLiteral("Copie di sicurezza archivio dati"));
    Frame1.Move(SinistraRiquadri, 660, LarghezzaRiquadri, 1710);
    descrizione(
        Label2,
        QStringLiteral("Questa procedura esegue una copia di sicurezza degli archivi del programma "
                       "(archivio ICI, archivio dei dati catastali, bollettini e modelli F24 salvati) "
                       "nella cartella o nel drive che sceglierete. La procedura di ripristino provvederà "
                       "a ricopiare i dati archiviati dalla cartella di destinazione a quella del "
                       "programma, chiedendovi se intendete sovrascrivere gli eventuali archivi presenti "
                       "in essa."),
        285, 285, LarghezzaRiquadri - 570, 795);
    // Picture1 holds both buttons, and their positions are measured from its corner.
    Picture1.Move(120, 1110, LarghezzaRiquadri - 240, 540);
    cmdBackup.setCaption(QStringLiteral("Copie di sicurezza archivi"));
    cmdBackup.Move(2190, 60, 2535, 390);
    cmdRestore.setCaption(QStringLiteral("Ripristino dati archivi"));
    cmdRestore.Move(5340, 60, 2535, 390);

    riquadroRicerca(Frame4, QStringLiteral("Aliquote ICI dei comuni d'Italia"), 2460, Label7,
                    QStringLiteral("Nome del Comune per il quale si vuole effettuare la ricerca:"), Text1,
                    300, Picture2, cmdCercaComune);
    Text1.selectAllOnFocus = true;
    impostaCasella(Text1, Genere::Libero);
    Text1.setMaxLength(LunghezzaTesto);
    descrizione(Label6[0],
                QStringLiteral("Questa procedura permette di reperire sul sito del Consorzio ANCI-CNC le "
                               "aliquote ICI in vigore per tutti i comuni d'Italia."),
                240, 270, LarghezzaTesti, 390);
    descrizione(Label6[1], QStringLiteral("Il reperimento delle aliquote richiede una connessione Internet."),
                240, 675, 6000, 195);
    Label6[2].hide();

    // With a drop-down list only listed entries can be chosen, so the click handler needs to test
    // ListIndex alone.
    cboProvince.setDropDownList(true);
    riquadroRicerca(Frame2, QStringLiteral("Aliquote ICI dei comuni delle provincie d'Italia"), 4005,
                    Label1[0], QStringLiteral("Selezionare la provincia oggetto della ricerca:"), cboProvince,
                    315, Picture3, cmdCercaProvincia);
    descrizione(Label6[3],
                QStringLiteral("Questa procedura permette di reperire sul sito del Consorzio ANCI-CNC le "
                               "aliquote ICI in vigore per tutti i comuni della provincia selezionata. Il "
                               "reperimento delle aliquote richiede una connessione Internet."),
                240, 270, LarghezzaTesti, 390);

    cmdBackup.onClick = [this] { cmdBackup_Click(); };
    cmdRestore.onClick = [this] { cmdRestore_Click(); };
    cmdCercaComune.onClick = [this] { cmdCercaComune_Click(); };
    cmdCercaProvincia.onClick = [this] { cmdCercaProvincia_Click(); };
    // Sets the keyboard order through the controls, frame by frame from top to bottom.
    setFocusOrder({&cmdBackup, &cmdRestore, &Text1, &cmdCercaComune, &cboProvince, &cmdCercaProvincia});
}

void Strumenti::Form_Load()
{
    // AddItem appends, so each load adds the provinces after whatever the list already holds.
    CaricaProvince();
    // The frames and picture boxes show the window's colour through; the labels are transparent.
    setBackColor(0xFFF9D5);
}

void Strumenti::CaricaProvince()
{
    for (const QString &provincia : Province())
        cboProvince.AddItem(provincia);
}

void Strumenti::cmdBackup_Click()
{
    CopiaSicurezzaArchivi();
}

void Strumenti::cmdRestore_Click()
{
    RipristinoArchivi();
}

void Strumenti::cmdCercaComune_Click()
{
    // Only an empty text is refused, and focus goes back to the box. A name made of spaces still
    // goes on to build the address.
    if (Text1.Text().isEmpty()) {
        MsgBox(QStringLiteral("Devi inserire il nome del comune da ricercare."), vbExclamation);
        Text1.SetFocus();
        return;
    }
    desktop().openUrl(IndirizzoAliquoteComune(Text1.Text()));
}

void Strumenti::cmdCercaProvincia_Click()
{
    // A negative index means that no province is selected.
    if (cboProvince.ListIndex() < 0) {
        MsgBox(QStringLiteral("Devi inserire una provincia da ricercare."), vbExclamation);
        cboProvince.SetFocus();
        return;
    }
    desktop().openUrl(IndirizzoAliquoteProvincia(cboProvince.Text()));
}
