#pragma once

#include "archives/schede.h"
#include "shell/report_frame.h"

#include <QString>
#include <optional>

namespace shell
{

// "Bianchi Giovanni B": proper case (words split at blanks), then the first 18 characters.
QString NomeArchivio(const QString &contribuente);
// The "ICI" column of a record: its two instalments (fields 19 and 21) added up and written in the
// format of its year (field 4); a blank instalment adds nothing. None when an instalment is no
// number.
std::optional<QString> ImpostaArchivio(const QString &acconto, const QString &saldo,
                                       const QString &annoContributivo);

// Writes the archive report of what the archive window shows: under each listed row every archive
// line with the same four key fields as the row's own line, in the list's order, 46 rows a page. A key
// listed in several rows (two lines of one key, which only a damaged archive holds) has its lines
// printed once, under the first of those rows. A line whose instalment is no number ends it as a
// failure that names the line, and the earlier file stays as it was.
platform::FileStatus StampaArchivioPdf(const archives::SchedaArchivio &dati,
                                       const DestinazioneReport &destinazione);

} // namespace shell
