#pragma once

#include <QString>
#include <QStringList>

namespace payments
{

// The table of cadastral codes of the Italian municipalities and foreign states. It is carried inside
// the program, written at start-up as codfis.ici in the temporary folder, loaded into the three
// parallel arrays of globals() by the windows that search it, and searched by name.

// Writes the embedded table to the temporary folder as codfis.ici. Errors are ignored: the windows
// that need the table fall back to the embedded copy.
void CreaFileComuni();

// Writes the bytes of the embedded resource with that number of the HTML type to the temporary folder
// under the given name, exactly as they are. False when the program does not carry it or the file
// cannot be written; start-up ignores the result.
bool EstraiRisorsa(const QString &nomeFile, int risorsa);

// Fills NomiComuni, CodiciComuni and ProvinceComuni from codfis.ici, read afresh, on behalf of one more
// window; when the file cannot be read, from the embedded table. Each call is paired with a
// releaseComuni() when that window closes.
void CaricaComuni();

// The window that loaded the table closes: the table is emptied once no window holds it any more.
void releaseComuni();

// The cadastral code of a municipality or foreign state, found by its exact name in upper case; "SAN
// REMO" is searched as "SANREMO". Sets ProvinciaComune; when nothing is found, tells the user, sets
// ComuneNonTrovato, clears ProvinciaComune and gives "".
QString CodiceComune(const QString &comune);

// Deletes codfis.ici from the temporary folder, ignoring any error.
void CancellaFileComuni();

// The name of the table file and the resource number of the embedded table.
inline constexpr char16_t FileComuni[] = u"codfis.ici";
inline constexpr int RisorsaComuni = 109;
// What a search that finds nothing tells the user.
inline constexpr char16_t MessaggioComuneNonTrovato[] = u"Comune non trovato o non correttamente digitato.";

} // namespace payments
