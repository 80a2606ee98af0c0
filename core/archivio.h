#pragma once

#include "core/calcolo.h"
#include "core/globals.h"
#include "core/record.h"
#include "platform/filestatus.h"
#include "platform/textlines.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace core
{

// The archive of calculations, ici.dat in the program folder: one RecordArchivio per line, 23 fields
// joined by ";" with no quoting (core/record.h), Windows-1252 text with CR LF lines. Files written by
// the original Windows program are read and rewritten unchanged, line for line.

// The fields of a line, in file order.
enum CampoArchivio : int {
    CampoContribuente = 1,
    CampoIndirizzo,
    CampoComune,
    CampoAnno,
    CampoRendita,
    CampoAliquota,
    CampoRivalutazioneCatastale,
    CampoRivalutazioneDominicale,
    CampoDetrazioneAbPrincipale,
    CampoTotaleMesi,
    CampoMesiPrimoSemestre,
    CampoMesiSecondoSemestre,
    CampoPercentualePossesso,
    CampoTipologia,
    CampoAbitazionePrincipale,
    CampoImpostaTotale,
    CampoTotaleContribuente,
    CampoDetrazioneTotale,
    CampoImportoAcconto,
    CampoDetrazioneAcconto,
    CampoImportoSaldo,
    CampoDetrazioneSaldo,
    CampoNumeroProprietari,
};

// One saved calculation of one property of one taxpayer for one tax year. Every field is text as the
// calculation window shows it, except the rate, the two revaluations and the share, which carry a
// decimal point.
struct RecordArchivio {
    QString Contribuente;            // taxpayer, surname then first name
    QString IndirizzoImmobile;       // address of the property
    QString ComuneUbicazione;        // municipality where it lies
    QString AnnoContributivo;        // tax year
    QString RenditaCatastale;        // income or market value, "#,##0.00" or whole lire
    QString AliquotaIci;             // rate per thousand, decimal point
    QString RivalutazioneCatastale;  // revaluation of the cadastral income, decimal point
    QString RivalutazioneDominicale; // revaluation of the dominical income, decimal point
    QString DetrazioneAbPrincipale;  // yearly main-home deduction, "0" when not a main home
    QString TotaleMesi;              // months of possession
    QString MesiPrimoSemestre;       // months from January to June
    QString MesiSecondoSemestre;     // months from July to December
    QString PercentualePossesso;     // share of possession in percent, decimal point
    QString TipologiaImmobile;       // index "0" to "5" of the property type
    QString AbitazionePrincipale;    // "1" main home, "0" not
    QString ImpostaTotale;           // yearly tax of the whole property
    QString TotaleContribuente;      // the taxpayer's tax
    QString DetrazioneTotale;        // deduction due
    QString ImportoAcconto;          // June instalment before display rounding
    QString DetrazioneAcconto;       // deduction of the June instalment
    QString ImportoSaldo;            // December instalment before display rounding
    QString DetrazioneSaldo;         // deduction of the December instalment
    QString NumeroProprietari;       // owners living there, "0" when not a main home

    static constexpr int NumeroCampi = CampoNumeroProprietari;

    // The line as stored. A ";" or a line break inside a field (pasted into a name, say) would split
    // the record, so each becomes a blank: one record always stays one line of 23 fields.
    QString Riga() const;
    // Reads a line of any length: missing fields are "", fields beyond the 23rd are ignored.
    static RecordArchivio DaRiga(QStringView riga);

    // Taxpayer, address, municipality and year joined by ";": one property in one year.
    QString Chiave() const;
};

// Each field with its member and the label the archive window's clipboard text gives it (fields 1 to
// 22; the owners have none).
inline constexpr std::array<CampoTabella<RecordArchivio>, RecordArchivio::NumeroCampi> CampiArchivio = [] {
    using R = RecordArchivio;
    constexpr Pulizia P = InSpazi;
    return std::array<CampoTabella<RecordArchivio>, RecordArchivio::NumeroCampi>{{
        {CampoContribuente, &R::Contribuente, P, u"Contribuente: "},
        {CampoIndirizzo, &R::IndirizzoImmobile, P, u"Indirizzo immobile: "},
        {CampoComune, &R::ComuneUbicazione, P, u"Comune ubicazione: "},
        {CampoAnno, &R::AnnoContributivo, P, u"Anno contributivo: "},
        {CampoRendita, &R::RenditaCatastale, P, u"Rendita catastale: "},
        {CampoAliquota, &R::AliquotaIci, P, u"Aliquota ICI (x 1000): "},
        {CampoRivalutazioneCatastale, &R::RivalutazioneCatastale, P, u"Rivalutazione % catastale: "},
        {CampoRivalutazioneDominicale, &R::RivalutazioneDominicale, P, u"Rivalutazione % domenicale: "},
        {CampoDetrazioneAbPrincipale, &R::DetrazioneAbPrincipale, P, u"Detrazione ab. principale: "},
        {CampoTotaleMesi, &R::TotaleMesi, P, u"Mesi possesso: "},
        {CampoMesiPrimoSemestre, &R::MesiPrimoSemestre, P, u"Mesi I semestre: "},
        {CampoMesiSecondoSemestre, &R::MesiSecondoSemestre, P, u"Mesi II semestre: "},
        {CampoPercentualePossesso, &R::PercentualePossesso, P, u"Quota % possesso: "},
        {CampoTipologia, &R::TipologiaImmobile, P, u"Tipologia immobile: "},
        {CampoAbitazionePrincipale, &R::AbitazionePrincipale, P, u"Abitazione principale: "},
        {CampoImpostaTotale, &R::ImpostaTotale, P, u"Imposta totale: "},
        {CampoTotaleContribuente, &R::TotaleContribuente, P, u"Totale contribuente: "},
        {CampoDetrazioneTotale, &R::DetrazioneTotale, P, u"Detrazione totale: "},
        {CampoImportoAcconto, &R::ImportoAcconto, P, u"Rata acconto: "},
        {CampoDetrazioneAcconto, &R::DetrazioneAcconto, P, u"Detrazione acconto: "},
        {CampoImportoSaldo, &R::ImportoSaldo, P, u"Rata a saldo: "},
        {CampoDetrazioneSaldo, &R::DetrazioneSaldo, P, u"Detrazione saldo: "},
        {CampoNumeroProprietari, &R::NumeroProprietari, P, nullptr},
    }};
}();
static_assert(InOrdine(CampiArchivio));

// The fields of a line's key.
inline constexpr int CampiChiave = CampoAnno;

// The key of a stored line, compared as whole text, exactly and case-sensitively.
inline QString ChiaveRiga(const QString &riga)
{
    return ChiaveRiga(riga, CampiChiave);
}
// Index of the first line whose key is chiave, or -1.
int CercaChiave(const QStringList &righe, const QString &chiave);

// The calculation window's texts as they stand, turned into the record that ArchiviaDati stores:
// the rate, the revaluations and the share get their decimal point; a window with no type selected
// stores the first; the instalments come from RataAcconto and RataSaldo, which become "0.00" when
// empty and keep that value.
RecordArchivio RecordDaScheda(const SchedaCalcolo &scheda, Globals &g);

// An instalment of a record as the calculation window shows it once loaded: rounded for display by
// the year (thousands of lire before 2002, whole euros from 2007) and written in the year's format.
// None when the field is no amount: the window then leaves its label as it is.
std::optional<QString> RataMostrata(QStringView rata, int anno);

// The amount due of a loaded record: the taxpayer's tax less the deduction, in the year's format;
// none when either is no amount.
std::optional<QString> DovutoMostrato(const RecordArchivio &record, int anno);

// The archive's file name in the program folder.
inline constexpr char16_t FileArchivioCalcoli[] = u"ici.dat";

// ici.dat in the given folder (the program folder in the program).
QString PercorsoArchivio(const QString &cartella);

// Every line of the archive, whole, in file order; a missing file is an empty archive.
platform::FileStatus LeggiArchivio(const QString &percorso, QStringList &righe);
// The same as one piece of Windows-1252 text: the windows that hold a whole archive take it so.
platform::FileStatus LeggiArchivio(const QString &percorso, platform::TextLines &righe);
// The same for a window, of ici.dat in the program folder: a file that cannot be read is reported to
// the user, unless detto is given and already true (a refusal told once over reads in a row), which a
// report then sets. False when there is no archive or it could not be read; righe is then empty.
bool LeggiArchivioCalcoli(QStringList &righe);
bool LeggiArchivioCalcoli(platform::TextLines &righe, bool *detto = nullptr);

// What a message about a change of an archive that failed says of the archive: that it stayed as it was,
// unless the failure left the change to be completed by whoever opens the file next ("" then).
QString ArchivioRimasto(const platform::FileStatus &stato);

// The values a box holds already: calls its argument with each, as a view lasting for that call.
using ValoriPresenti = std::function<void(const std::function<void(QStringView valore)> &visita)>;

// What CaricaListe puts into the calculation window: List1 and the values the three combo boxes
// lack, each once and in order of first appearance in the file, as views into the lines' bytes
// (decoded with platform::fromWindows1252).
struct ListeArchivio {
    platform::TextLines righe;                // List1: every line of the file
    std::vector<QByteArrayView> contribuenti; // Combo1, emptied before it is filled
    std::vector<QByteArrayView> comuni;       // added to Combo2, which keeps what it holds
    std::vector<QByteArrayView> indirizzi;    // added to Combo3, which keeps what it holds
};
ListeArchivio CaricaListe(const platform::TextLines &righe, const ValoriPresenti &comuniPresenti,
                          const ValoriPresenti &indirizziPresenti);

// How archiving a record ended, when the file could be written.
enum class EsitoArchiviazione {
    Aggiunto,   // appended at the end of the file
    Sostituito, // the record of the same key removed and the new one written at the end
    Rinunciato, // the user declined to overwrite: nothing written
};

// The file side of ArchiviaDati. presenti visits the window's copy of the file (List1), which decides
// between appending and replacing; confermaSovrascrittura is asked when the key is already archived.
// A replacement rewrites the file as it is at that moment, so records that another running copy has
// added since are kept, and scritte then holds what the file holds, for the window's copy. When the
// file cannot be written it stays as it was, and so does scritte.
platform::FileStatus ArchiviaRecord(const QString &percorso, const ValoriPresenti &presenti,
                                    const QString &record,
                                    const std::function<bool()> &confermaSovrascrittura,
                                    EsitoArchiviazione &esito, platform::TextLines &scritte);

// Archives written by older versions, converted by AggiornaArchivio. The first layout joined fields 1
// to 22 by "," (exactly 21 of them), the second all 23 by ",". A line holding a ";" is of the
// current layout, and an empty line of none: neither is converted, so neither starts an upgrade. Nor
// does a line as long as a read keeps (platform::LongestLine), which is damage: it stays as it is.
bool RigaPrimoFormato(const QString &riga);
bool RigaConVirgole(const QString &riga);
void DaPrimoFormato(QString &riga); // ",0" appended: the owners field
void DaVirgole(QString &riga);      // "," becomes ";"

// The questions and notices of the upgrade, shown by the caller.
struct DialogoAggiornamento {
    std::function<bool(const QString &titolo, const QString &domanda)> chiedi; // Yes: go on
    std::function<void(const QString &titolo, const QString &avviso)> avvisa;
    std::function<void(const QString &titolo, const QString &errore)> segnala;
};

enum class EsitoAggiornamento {
    Nessuno,    // nothing to convert (or no archive)
    Aggiornato, // converted, the old file kept as a backup
    Rifiutato,  // the user declined: the program ends, nothing changed by the declined stage
    Errore,     // a file could not be read or written: reported, the archive left as it was
};

// Converts the archive in cartella to the current layout in two stages, asking before each; each
// stage converts the file as it is when the user has answered, streamed as every rewrite is. A byte copy
// of the file as it was goes to iciold.dat, and a backup already there moves to iciold1.dat; a backup is
// never overwritten: when a name is taken (a link included), the next free iciold2.dat, iciold3.dat, ...
// is used.
// letto, when given, gets the archive's lines as the check leaves them (converted when it converted),
// cut as a read cuts them: a window that loads the archive next then reads the file unchanged since at
// no cost.
EsitoAggiornamento AggiornaArchivio(const QString &cartella, const QString &versione,
                                    const DialogoAggiornamento &dialogo,
                                    platform::TextLines *letto = nullptr);

// The start's clean-up of the backups of an upgrade killed while their copy was written: the new files
// of those copies, never put in place, beside the archive in cartella.
void RimuoviBackupIncompiuti(const QString &cartella);

} // namespace core
