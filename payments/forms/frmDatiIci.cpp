/*
 * Lists the distinct entries of a saved payment archive and copies the chosen one into a payment
 * window. Each purpose is one row of Usi, which gives its captions, geometry, archive file and
 * empty-archive notice, the globals list the lines are read into, how a line is shown and how it
 * is copied. CaricaDati finds the row by tipo, reads the archive into that globals list and fills
 * the list box, storing each entry's 1-based line number as its item data. CaricaSelezione finds
 * the row again by the window caption CaricaDati set, then passes that line to the row's copy
 * function.
 */
#include "payments/forms/frmDatiIci.h"

#include "core/globals.h"
#include "forms/listhelpers.h"
#include "payments/archiviopagamenti.h"
#include "payments/bollettino.h"
#include "payments/f24.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmF24.h"
#include "platform/desktop.h"

using namespace core;
using namespace payments;
using namespace platform;

namespace
{

constexpr int LarghezzaBordo = 90; // the window's width beyond its client area

// What one purpose of the picker shows and does.
struct Uso {
    int16_t tipo;
    const char *titolo;
    const char *pulsante;
    int larghezza; // of the window, twips
    int larghezzaLista;
    int sinistraCarica;
    int sinistraChiudi;
    const char16_t *archivio;
    const char *nessuno; // the notice for an archive without records
    QStringList Globals::*righe;
    QString (*voce)(const CampiRecord &);
    void (*copia)(const CampiRecord &);
};

// Surname, first name and town: the town keeps a blank each side, as it stands in the payer line.
QString voceUtente(const CampiRecord &r)
{
    return NomeContribuente(r) + QStringLiteral(" -  ") + DividiPagatore(r).citta + u' ';
}

QString voceConcessionario(const CampiRecord &r)
{
    return r[RecordBollettino::Intestatario];
}

void copiaUtente(const CampiRecord &r)
{
    const Pagatore pagatore = DividiPagatore(r);
    form<frmBollettino>().MostraUtente({r[RecordBollettino::Cognome], r[RecordBollettino::Nome],
                                        pagatore.indirizzo, pagatore.citta,
                                        r[RecordBollettino::CodiceFiscale]});
}

void copiaConcessionario(const CampiRecord &r)
{
    form<frmBollettino>().MostraConcessionario(r[RecordBollettino::ContoCorrente],
                                               r[RecordBollettino::Intestatario]);
}

// Surname, first name and codice fiscale.
QString voceUtenteF24(const CampiRecord &r)
{
    return r[RecordF24::Cognome] + u' ' + r[RecordF24::Nome] + QStringLiteral(" - ") +
           r[RecordF24::CodiceFiscale];
}

QString voceDelega(const CampiRecord &r)
{
    return r[RecordF24::Delega];
}

void copiaUtenteF24(const CampiRecord &r)
{
    form<frmF24>().MostraUtente({r[RecordF24::Cognome], r[RecordF24::Nome], r[RecordF24::CodiceFiscale]});
}

void copiaDelega(const CampiRecord &r)
{
    form<frmF24>().MostraDelega({r[RecordF24::Delega], r[RecordF24::Agenzia], r[RecordF24::Provincia]});
}

// Each titolo is different, because CaricaSelezione tells the purposes apart only by the caption;
// the two slip rows share an archive and its globals list, and so do the two F24 rows.
const Uso Usi[] = {
    {frmDatiIci::UtenteBollettino, "Seleziona dati utente", "Carica dati utente", 4770, 4515, 90, 2490,
     FileBollettini, "Non ci sono bollettini archiviati.", &Globals::ArchivioBollettini, voceUtente,
     copiaUtente},
    {frmDatiIci::Concessionario, "Seleziona concessionario", "Carica concessionario", 6000, 5745, 690, 3090,
     FileBollettini, "Non ci sono bollettini archiviati.", &Globals::ArchivioBollettini, voceConcessionario,
     copiaConcessionario},
    {frmDatiIci::UtenteF24, "Seleziona dati utente F24", "Carica dati utente F24", 4770, 4515, 90, 2490,
     FileF24, "Non ci sono moduli F24 archiviati.", &Globals::ArchivioF24, voceUtenteF24, copiaUtenteF24},
    {frmDatiIci::Delega, "Seleziona delega", "Carica delega", 6000, 5745, 690, 3090, FileF24,
     "Non ci sono moduli F24 archiviati.", &Globals::ArchivioF24, voceDelega, copiaDelega},
};

} // namespace

frmDatiIci::frmDatiIci()
{
    setCaption(QStringLiteral("Seleziona"));
    setClientSize(4680, 3030);
    setFixedBorder();
    List1.Move(75, 120, 4515, 2205);
    Command1.setCaption(QStringLiteral("Carica dati utente"));
    Command1.Move(90, 2490, 2085, 435);
    Command1.setEnabled(false);
    Command2.setCaption(QStringLiteral("Chiudi"));
    Command2.Move(2490, 2490, 2085, 435);

    List1.onClick = [this] { List1_Click(); };
    List1.onDblClick = [this] { CaricaSelezione(); };
    Command1.onClick = [this] { CaricaSelezione(); };
    Command2.onClick = [this] { Command2_Click(); };
    setFocusOrder({&List1, &Command1, &Command2});
    centerOnScreen();
}

void frmDatiIci::CaricaDati(int16_t tipo)
{
    // With a tipo that matches no row, the picker keeps its caption "Seleziona" and its empty
    // list, and no message is shown.
    const Uso *uso = nullptr;
    for (const Uso &u : Usi)
        if (u.tipo == tipo)
            uso = &u;
    if (!uso)
        return;
    // The archive is read straight into the shared globals list, so the line numbers stored in the
    // list box still index that list when a choice is copied.
    QStringList &righe = globals().*uso->righe;
    const FileStatus letto =
        LeggiArchivioPagamenti(PercorsoArchivioPagamenti(QString::fromUtf16(uso->archivio)), righe);
    if (!letto) {
        MsgBox(QStringLiteral("Impossibile leggere l'archivio:\r\n") + letto.message(),
               vbExclamation + vbOKOnly);
        return;
    }
    // An empty archive gets its notice but leaves the picker with the constructor's caption and
    // layout, so a choice in it copies nothing.
    if (righe.isEmpty()) {
        MsgBox(QString::fromUtf8(uso->nessuno), vbInformation + vbOKOnly);
        return;
    }
    List1.Clear();
    setCaption(QString::fromUtf8(uso->titolo));
    Command1.setCaption(QString::fromUtf8(uso->pulsante));
    // The table gives the whole window width, and the border is taken off it: 4770 − 90 = 4680,
    // the constructor's width, and 6000 − 90 = 5910 for the wider purposes.
    setClientSize(uso->larghezza - LarghezzaBordo, 3030);
    List1.setWidth(uso->larghezzaLista);
    Command1.setLeft(uso->sinistraCarica);
    Command2.setLeft(uso->sinistraChiudi);
    VociInserite inserite;
    // k runs from 1, so item data 0 never stands for a line; CaricaSelezione subtracts 1 again.
    // When entries repeat, only the first line showing that entry gets an item.
    for (int k = 1; k <= righe.size(); ++k) {
        const QString voce = uso->voce(CampiRecord(righe[k - 1]));
        if (inserite.nuova(voce)) {
            List1.AddItem(voce);
            List1.setItemData(List1.NewIndex(), k);
        }
    }
    centerOnScreen();
}

void frmDatiIci::CaricaSelezione()
{
    // The purpose is found by caption; if no title matches (picker left as "Seleziona"), the loop
    // ends and the window closes without copying. An index past the list gives
    // QStringList::value's empty string, so an empty record is copied.
    for (const Uso &u : Usi) {
        if (Caption() != QString::fromUtf8(u.titolo))
            continue;
        if (List1.ListIndex() < 0)
            return; // nothing chosen: the picker stays open
        const int k = int(List1.ItemData(List1.ListIndex()));
        u.copia(CampiRecord((globals().*u.righe).value(k - 1)));
        break;
    }
    Unload();
}

// The load button is enabled only while an entry is selected; a double click on an empty list
// still reaches the ListIndex guard in CaricaSelezione.
void frmDatiIci::List1_Click()
{
    Command1.setEnabled(List1.ListIndex() >= 0);
}

void frmDatiIci::Command2_Click()
{
    Unload();
}

void ApriDatiIci(int16_t tipo)
{
    // Show(vbModal) returns only after the picker closes, so any copied data is already in the
    // payment window when this returns.
    frmDatiIci &picker = form<frmDatiIci>();
    picker.CaricaDati(tipo);
    picker.Show(vbModal);
}
