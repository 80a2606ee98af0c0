#pragma once

#include "core/calcolo.h"
#include "core/record.h"
#include "platform/filestatus.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace archives
{

// The cadastral register, icicat.dat in the program folder: one RecordCatastale per line, 18 fields
// joined by ";" with no quoting, Windows-1252 text with CR LF lines, as the original Windows program
// wrote it. The record window composes and reads the records; the register window lists, rewrites and
// deletes them.

// Field 4 of a record: the index of the ticked type box.
enum TipologiaCatasto : int {
    Fabbricato = 0,
    Terreno = 1,
    AreaFabbricabile = 2,
};

// What the record window is opened for (ModoCatasto).
enum ModoScheda : int16_t {
    ModoVisualizza = 0, // view and print the selected record
    ModoNuovo = 1,      // enter a new record
    ModoModifica = 2,   // change the selected record
};

// The fields of a line, in file order.
namespace CampoCatastale
{
enum Indice : int {
    Proprietario = 1,
    Comune,
    Ubicazione,
    Tipologia,
    Partita,
    Sezione,
    Foglio,
    Numero,
    Subalterno,
    Categoria,
    Classe,
    Vani,
    MetriQuadrati,
    PercentualePossesso,
    RenditaCatastale,
    RedditoAgrario,
    RedditoDominicale,
    Annotazioni,
};
} // namespace CampoCatastale

// One property of one owner, every field as the record window shows it. The notes keep their line
// breaks here; the line stores each as one "\".
struct RecordCatastale {
    QString Proprietario; // the register groups records by it
    QString Comune;       // municipality where the property lies
    QString Ubicazione;   // location or description
    QString Tipologia;    // "0" building, "1" land, "2" building plot
    QString Partita;
    QString Sezione;
    QString Foglio;
    QString Numero;
    QString Subalterno;
    QString Categoria; // cadastral category, "A/2"
    QString Classe;
    QString Vani; // rooms
    QString MetriQuadrati;
    QString PercentualePossesso; // share of possession
    QString RenditaCatastale;    // "#,##0.00" or ""
    QString RedditoAgrario;      // "#,##0.00" or ""
    QString RedditoDominicale;   // "#,##0.00" or ""
    QString Annotazioni;         // notes, several lines

    static constexpr int NumeroCampi = CampoCatastale::Annotazioni;

    // The line as stored. The format has no escape, so nothing may split it: a ";" becomes a blank,
    // and so does a line break in the other fields; a line break in the notes becomes "\", which
    // loading turns back into a line break.
    QString Riga() const;
    // Reads a line of any length: missing fields are "", fields beyond the 18th are ignored.
    static RecordCatastale DaRiga(const QString &riga);
};

// How the notes store a line break.
inline constexpr char16_t APcapoNote[] = u"\\";

// Each field with its member and what a line break in it becomes.
inline constexpr std::array<core::CampoTabella<RecordCatastale>, RecordCatastale::NumeroCampi> CampiCatasto =
    [] {
        using R = RecordCatastale;
        using namespace CampoCatastale;
        constexpr core::Pulizia P = core::RigheInSpazi;
        return std::array<core::CampoTabella<RecordCatastale>, RecordCatastale::NumeroCampi>{{
            {Proprietario, &R::Proprietario, P},
            {Comune, &R::Comune, P},
            {Ubicazione, &R::Ubicazione, P},
            {Tipologia, &R::Tipologia, P},
            {Partita, &R::Partita, P},
            {Sezione, &R::Sezione, P},
            {Foglio, &R::Foglio, P},
            {Numero, &R::Numero, P},
            {Subalterno, &R::Subalterno, P},
            {Categoria, &R::Categoria, P},
            {Classe, &R::Classe, P},
            {Vani, &R::Vani, P},
            {MetriQuadrati, &R::MetriQuadrati, P},
            {PercentualePossesso, &R::PercentualePossesso, P},
            {RenditaCatastale, &R::RenditaCatastale, P},
            {RedditoAgrario, &R::RedditoAgrario, P},
            {RedditoDominicale, &R::RedditoDominicale, P},
            {Annotazioni, &R::Annotazioni, core::Pulizia{APcapoNote, true}},
        }};
    }();
static_assert(core::InOrdine(CampiCatasto));

// Owner, municipality and location joined by ";": what tells one property from another when a new
// record is saved, compared exactly.
inline constexpr int CampiChiaveCatasto = CampoCatastale::Ubicazione;
QString ChiaveRiga(const QString &riga);

// The register's file name in the program folder.
inline constexpr char16_t FileRegistroCatastale[] = u"icicat.dat";

// icicat.dat in the given folder (the program folder in the program).
QString PercorsoCatasto(const QString &cartella);

// Every line of the register, whole, in file order (blank lines included); a missing file is an
// empty register.
platform::FileStatus LeggiCatasto(const QString &percorso, QStringList &righe);

// The distinct owners (field 1) of the lines, each once, compared exactly.
QStringList Proprietari(const QStringList &righe);

// The lines in the order of the register's sorted list: case ignored, by the Italian collation;
// equal lines keep their order.
void OrdinaCatasto(QStringList &righe);

// A new record without a duplicate goes at the end of the file, which is created when missing.
platform::FileStatus AggiungiRecord(const QString &percorso, const QString &riga);

// Every other change rewrites the whole file as it is at that moment, so records that another running
// copy has added meanwhile stay: the first line for which daTogliere holds is removed (it is given the
// line as a read keeps it: only the start of a damaged line too long for a record, which then goes
// whole), nuova (when given) is added, and the file is left in the register's sorted order, every
// other line byte for byte. A file left without lines is deleted; where a link stands under the name,
// the file it leads to is left empty and the link stays. When anything fails, the file stays as it
// was.
platform::FileStatus RiscriviCatasto(const QString &percorso,
                                     const std::function<bool(QStringView)> &daTogliere,
                                     const std::optional<QString> &nuova);

// One row of the register's property list, before the column layout.
struct RigaElenco {
    QString testo;  // municipality, location, cadastral and dominical income, joined by the separator
    int indice = 0; // the record's index in the register's list of lines
};

// The properties of one owner (field 1 equal exactly), in three passes over the lines: buildings,
// then land, then building plots, each group in the lines' order; a record of any other type is never
// listed. The municipality is cut or padded to 12 characters, the location to 25, and an empty
// income reads "    ---".
std::vector<RigaElenco> ElencoImmobili(const QStringList &righe, const QString &proprietario,
                                       const QString &separatore);

// A share of possession without one trailing "%".
QString TogliPercento(const QString &testo);

// The record as loading it writes it into the calculation window.
using core::DatiCalcolo;
DatiCalcolo DatiPerCalcolo(const QString &riga);

} // namespace archives
