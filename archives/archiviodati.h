#pragma once

#include "archives/righe.h"
#include "platform/filestatus.h"

#include <QString>
#include <QStringList>
#include <optional>

// The archive window's work on the archive of calculations: its filters, the amount paid for the
// records listed, a record as labelled lines for the clipboard, the deletion of a record, and the
// amounts a record shows once loaded back into the calculation window.
namespace archives
{

// The first item of each filter list: every value passes.
QString Tutti();

// The filter of the three lists as they stand: "*** TUTTI ***" lets any value through.
Filtro FiltroArchivio(const QString &contribuente, const QString &comune, const QString &anno);

// The June and December instalments of a record, in euro: a year before 2002 holds lire, which are
// converted. Not rounded. None when an instalment is no number (ImportoLetto).
std::optional<double> ImportoVersato(QStringView riga);

// The label of field n (1 to 22) in the clipboard text, ending with a blank; "" for any other n.
QString EtichettaCampo(int n);

// The record as the clipboard takes it: one labelled line for each of fields 1 to 22, every line
// ended by a lone CR. The type of property is named, the main-home flag reads SI (followed by the
// number of owners living there) or NO, and the deduction is followed by the ICI due.
QString TestoAppunti(const QString &riga);

// Deletes the record from the archive as the file stands now, not as the window last read it, so
// that what another running copy of the program added meanwhile stays. riga is the record as a read
// keeps it (only the start of a damaged line too long for a record): the one line that reads so goes
// whole (the first of two identical ones), the others are left byte for byte in the order of a sorted
// list, and the file goes when no line is left. A record no longer there leaves the file as it is.
// The file is replaced whole or not at all.
platform::FileStatus EliminaRecord(const QString &percorso, const QString &riga);

} // namespace archives
