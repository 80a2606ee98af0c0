#pragma once

#include "core/globals.h"
#include "forms/boxes.h"
#include "platform/filestatus.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>

namespace platform
{
class CheckBox;
class Label;
class TextBox;
} // namespace platform

// What the boxes of the two payment windows share: their typing rules, the reformatted amounts, and the
// checks' messages.
namespace casellePagamento
{

// An amount box left by the user: its amount written "0.00", or emptied when it is zero; a text
// that is not one amount stays as typed, refused by the box (casellaDigitata).
void importoLasciato(platform::TextBox &box);

// Where a box of a payment window stands inside its frame, in twips, and how it is typed into.
struct PostoCasella {
    int xEtichetta; // the caption's left edge; the caption ends a little before the box
    int top;
    int sinistra; // the box's left edge
    int larghezza;
    int altezza;
    Genere genere;
    int lunghezza;    // most characters typed, 0 for no limit
    int allineamento; // of the text in the box
};

// Places the box with its caption before it, selects its whole text on focus, gives it what its kind
// decides and, for an amount, reformats it when it is left. The caption is the window's to keep.
std::unique_ptr<platform::Label> piazzaCasella(platform::TextBox &box, const QString &etichetta,
                                               const PostoCasella &posto);

bool vuota(const platform::TextBox &box);
bool spuntata(const platform::CheckBox &box);

// A check that fails: its message, with the information icon.
void avvisa(const char *messaggio);

// The messages both windows' checks share.
inline constexpr char MessaggioDetrazione[] =
    "Nel caso in cui si precisa l'importo dovuto per l'abitazione principale, la voce:\r\n\r\n- Detrazione "
    "per la prima casa\r\n\r\nè un campo che va compilato obbligatoriamente.\r\n";
inline constexpr char MessaggioCodiceFiscale[] = "Il codice fiscale inserito NON è formalmente corretto";

// The overwrite question of a saved form whose key is already in the archive.
bool confermaSovrascrittura(const QString &modulo);

// What the two payment windows do alike with their archive and their print, each told the names of
// its own form.
struct ModuloPagamento {
    const char16_t *archivio;          // the archive's file name in the program folder
    QStringList core::Globals::*righe; // its lines as last read (ArchivioBollettini, ArchivioF24)
    std::span<const int> chiave;       // the fields of a record's key
    QString questo;                    // "Questo bollettino", as the overwrite question names it
    QString nessuno;                   // the notice for an archive without records
};

// Reads the archive into its lines; false, after telling the user, when it cannot be read.
bool leggiArchivio(const ModuloPagamento &modulo);

// Saves DatiStampa in the archive, asking before a stored copy of the same form is replaced; true
// when it was written. A failure is told and writes nothing.
bool archiviaRecord(const ModuloPagamento &modulo);

// The save button: the question `domanda`, then `archivia`, then "Dati archiviati!" only when it wrote.
void salvaModulo(const QString &domanda, const std::function<bool()> &archivia);

// The load button: reads the archive and opens the list of saved forms in role `ruolo`, or says that
// nothing is saved.
void caricaModulo(const ModuloPagamento &modulo, int16_t ruolo, const QString &titolo,
                  const QString &titoloRiquadro);

// The print, once the checks have passed: the form's images (`immagini`), the record into DatiStampa
// (`componi`; emptied again for a form without data), the file-in-use check of `nomePdf` in the
// temporary folder, the drawing (`disegna`), and the file opened for the user. An image that could not
// be written stops nothing by itself (one written earlier serves as well); when the drawing then fails,
// the image's failure is the cause the user is told.
void stampaModulo(const std::function<platform::FileStatus()> &immagini, const std::function<void()> &componi,
                  bool senzaDati, const char16_t *nomePdf,
                  const std::function<platform::FileStatus()> &disegna);

} // namespace casellePagamento
