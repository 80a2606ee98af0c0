#pragma once

#include <QString>
#include <QStringList>

namespace shell
{

// What the tools window does: backup and restore of the archives, and the web search of the
// municipal ICI rates.

// The program's four archives, in the order they are counted and copied.
const QStringList &ArchiviProgramma();

// Backup: asks for a folder and copies there every archive of the program folder, then tells the
// user what was saved. The program folder itself is refused as the backup folder.
void CopiaSicurezzaArchivi();
// Restore: after a confirmation, asks for the folder of a backup and copies every archive found
// there into the program folder, then tells the user what was restored.
void RipristinoArchivi();

// The site of the municipal rates search, scheme and host: the one place it is named.
inline constexpr char SitoAliquote[] = "http://aliquote.fiscoro.example";

// The address of the rates search for one municipality, or for every municipality of a province; the
// name goes into the query percent-encoded.
QString IndirizzoAliquoteComune(const QString &comune);
QString IndirizzoAliquoteProvincia(const QString &provincia);

// The provinces the search offers, in the order of the list.
const QStringList &Province();

} // namespace shell
