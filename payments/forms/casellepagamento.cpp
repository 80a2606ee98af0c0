/*
 * Helpers shared by the payment form windows: placing and wiring the boxes, reformatting amounts,
 * the messages, and the archive and print sequences. A ModuloPagamento describes one form: its
 * archive file, the member of globals() that holds its lines, its key and its messages.
 * leggiArchivio, archiviaRecord and caricaModulo all work through that description. stampaModulo
 * sets the order of a print: write the images, compose DatiStampa, make sure the PDF is not open
 * elsewhere, draw it, then show it.
 */
#include "payments/forms/casellepagamento.h"

#include "core/esitopdf.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "forms/boxes.h"
#include "payments/archiviopagamenti.h"
#include "payments/forms/frmCFdati.h"
#include "pdf/FileInUso.h"
#include "platform/desktop.h"
#include "platform/forms/controls.h"
#include "platform/numbers.h"

using namespace platform;

namespace casellePagamento
{

namespace
{

// A separator typed into an amount box, once filtraTasto has made it ",": a "." typed before the
// decimal comma stays a thousands mark, and a "," just typed after three decimals shows that their
// comma was one ("1,234" and a separator give "1.234,"), so that 1.234,56 arrives whole.
void separatoreImporto(TextBox &box, int tasto, int &KeyAscii)
{
    const QString testo = box.Text();
    const int inizio = box.SelStart(), fine = inizio + box.SelLength();
    // Example: "1|,56" with the caret at | and "." typed keeps the ".", giving "1.,56"; the text
    // is not regrouped.
    if (tasto == '.' && testo.mid(fine).contains(u',')) {
        // The decimals come later: this "." can only group thousands, as in 1.234,56.
        KeyAscii = '.';
    } else if (fine == inizio && inizio == testo.size()) {
        if (const std::optional<QString> raggruppato = platform::virgolaDelleMigliaia(testo)) {
            // KeyAscii is still ",", so the comma typed lands after the regrouped text, as in
            // "1.234,".
            box.setText(*raggruppato);
            box.setSelStart(int(raggruppato->size()));
        }
    }
}

} // namespace

void importoLasciato(TextBox &box)
{
    // An empty box is left empty, and an amount that cannot be read is left as typed.
    if (vuota(box))
        return;
    std::optional<double> importo;
    if (!leggiImporto(box, importo))
        return;
    // A zero amount empties the box; any other amount is rewritten with two decimals.
    box.reformat(importo.value_or(0) == 0 ? QString() : formatNumber(*importo, u"0.00"));
}

std::unique_ptr<Label> piazzaCasella(TextBox &box, const QString &etichetta, const PostoCasella &p)
{
    auto label = std::make_unique<Label>(box.parentWidget());
    label->setCaption(etichetta);
    // The label runs from xEtichetta to 60 units before the box and sits 45 units below the box's
    // top.
    label->Move(p.xEtichetta, p.top + 45, p.sinistra - p.xEtichetta - 60, 240);
    box.Move(p.sinistra, p.top, p.larghezza, p.altezza);
    box.setMaxLength(p.lunghezza);
    box.setAlignment(p.allineamento);
    box.selectAllOnFocus = true;
    // Every kind other than an amount is set up by impostaCasella, and the amount handlers below
    // are not installed.
    if (p.genere != Genere::Importo) {
        impostaCasella(box, p.genere);
        return label;
    }
    // Each handler captures the box by reference, so the box must outlive its handlers.
    box.onKeyDown = [&box](int &KeyCode, int) { tastiNumeroLibero(box, KeyCode); };
    casellaDigitata(
        box,
        [&box](int &KeyAscii) {
            // The key is saved before digitaNumeroLibero rewrites it, because separatoreImporto
            // must know whether a "." was typed.
            const int tasto = KeyAscii;
            digitaNumeroLibero(box, KeyAscii);
            if (KeyAscii == ',')
                separatoreImporto(box, tasto, KeyAscii);
        },
        [] { return true; });
    box.onLostFocus = [&box] { importoLasciato(box); };
    return label;
}

bool vuota(const TextBox &box)
{
    return box.Text().isEmpty();
}

bool spuntata(const CheckBox &box)
{
    return box.Value() == vbChecked;
}

void avvisa(const char *messaggio)
{
    MsgBox(QString::fromUtf8(messaggio), vbInformation + vbOKOnly);
}

bool confermaSovrascrittura(const QString &modulo)
{
    return MsgBox(modulo + QStringLiteral(" è già presente nell'archivio.\r\nVuoi sovrascriverlo?"),
                  vbQuestion + vbYesNo) == vbYes;
}

bool leggiArchivio(const ModuloPagamento &modulo)
{
    // When the read fails, the message is shown here and false tells the caller to stop.
    const FileStatus letto = payments::LeggiArchivioPagamenti(
        payments::PercorsoArchivioPagamenti(QString::fromUtf16(modulo.archivio)),
        core::globals().*modulo.righe);
    if (!letto)
        MsgBox(QStringLiteral("Impossibile leggere l'archivio:\r\n") + letto.message(),
               vbExclamation + vbOKOnly);
    return bool(letto);
}

bool archiviaRecord(const ModuloPagamento &modulo)
{
    // The result is false after a write error, which is reported here, and also when esito comes
    // back Rinunciato. In both cases salvaModulo skips "Dati archiviati!".
    payments::EsitoSalvataggio esito = payments::EsitoSalvataggio::Rinunciato;
    const FileStatus stato = payments::SalvaRecordPagamento(
        payments::PercorsoArchivioPagamenti(QString::fromUtf16(modulo.archivio)), core::globals().DatiStampa,
        modulo.chiave, [&] { return confermaSovrascrittura(modulo.questo); }, core::globals().*modulo.righe,
        esito);
    if (!stato) {
        MsgBox(QStringLiteral("Impossibile archiviare i dati:\r\n") + stato.message(),
               vbExclamation + vbOKOnly);
        return false;
    }
    return esito != payments::EsitoSalvataggio::Rinunciato;
}

void salvaModulo(const QString &domanda, const std::function<bool()> &archivia)
{
    // Nothing is saved unless the user answers Yes.
    if (MsgBox(domanda, vbQuestion + vbYesNo) != vbYes)
        return;
    if (archivia())
        MsgBox(QStringLiteral("Dati archiviati!"), vbInformation + vbOKOnly);
}

void caricaModulo(const ModuloPagamento &modulo, int16_t ruolo, const QString &titolo,
                  const QString &titoloRiquadro)
{
    if (!leggiArchivio(modulo))
        return;
    // With an empty archive the user is told so, and the list window is not opened.
    if ((core::globals().*modulo.righe).isEmpty()) {
        MsgBox(modulo.nessuno, vbInformation + vbOKOnly);
        return;
    }
    ApriArchivioPagamenti(ruolo, titolo, titoloRiquadro);
}

void stampaModulo(const std::function<FileStatus()> &immagini, const std::function<void()> &componi,
                  bool senzaDati, const char16_t *nomePdf, const std::function<FileStatus()> &disegna)
{
    // An image that fails to be written does not stop the print; its status is kept to explain a
    // drawing failure later.
    const FileStatus scritte = immagini();
    desktop().sleep(100);
    componi();
    desktop().sleep(100);
    // DatiStampa is cleared only after it has been composed, so a blank form is drawn.
    if (senzaDati)
        core::globals().DatiStampa.clear();
    const QString percorso = core::PercorsoTemp() + QString::fromUtf16(nomePdf);
    // When the PDF is in use, the warning is shown and nothing is drawn.
    if (VerificaFileInUso(percorso, [](const QString &avviso) { MsgBox(avviso, vbInformation + vbOKOnly); }))
        return;
    const FileStatus stampa = disegna();
    if (!stampa) {
        // When the images were written, the drawing's own message is shown; otherwise the message
        // is built from the image failure.
        MsgBox(scritte ? stampa.message() : core::StampaNonEseguita(scritte), vbExclamation + vbOKOnly);
        return;
    }
    showDocument(percorso);
}

} // namespace casellePagamento
