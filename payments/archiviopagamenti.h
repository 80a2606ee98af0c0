#pragma once

#include "platform/filestatus.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

// The archives of the two payment forms, icibol.dat and icif24.dat in the program folder: one record
// per line, fields joined by ";", Windows-1252 text with CR LF lines, records in the order they were
// first saved. A new record is appended; a replaced or deleted one rewrites the file as it is at that
// moment, so a record that another running copy has saved meanwhile is never lost. The file never
// stays without a record: the deletion of the last one deletes it.
namespace payments
{

// The record's duplicate key: the given fields joined by ";" and turned to upper case (a field the
// line lacks is "").
QString ChiaveRecord(const QString &riga, std::span<const int> campiChiave);

// The archive named in the program folder (CartellaProgramma).
QString PercorsoArchivioPagamenti(const QString &nomeFile);

// Every line of the archive in file order; a missing file is an empty archive.
platform::FileStatus LeggiArchivioPagamenti(const QString &percorso, QStringList &righe);

enum class EsitoSalvataggio {
    Aggiunto,   // appended at the end of the file
    Sostituito, // written in place of the stored record with the same key
    Rinunciato, // the user declined to overwrite: nothing written
};

// Saves a record. `archivio` is filled with the file as it is now; the first line with the record's
// key (the fields `campiChiave`, ignoring letter case) is the stored copy of the same form, and
// `confermaSovrascrittura` is asked before it is replaced in place; without one the record is
// appended. The key is compared as the file keeps the record, in Windows-1252. After a replacement
// `archivio` holds what the file holds. A failure leaves the file as it was.
platform::FileStatus SalvaRecordPagamento(const QString &percorso, const QString &record,
                                          std::span<const int> campiChiave,
                                          const std::function<bool()> &confermaSovrascrittura,
                                          QStringList &archivio, EsitoSalvataggio &esito);

// Deletes record number `numero` (from 1) of the snapshot `archivio` from the file as it is now: the
// line at that place when it is still that record, else the first line equal to it; nothing when the
// record is no longer there. A file left without lines is deleted.
platform::FileStatus EliminaRecordPagamento(const QString &percorso, const QStringList &archivio, int numero);

} // namespace payments
