#pragma once

#include "shell/report_frame.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace shell
{

// What the archive report reads of the archive window.
struct DatiArchivioStampa {
    // List1(0) to List1(3), row by row together: taxpayer, property address, municipality and year
    // of each listed record, exactly as in the file, in the window's order.
    std::array<QStringList, 4> elenco;
    // List2: every line of the archive of calculations, in file order.
    QStringList archivio;
};

// "Bianchi Giovanni B": proper case (words split at blanks), then the first 18 characters.
QString NomeArchivio(const QString &contribuente);
// The "ICI" column of a record: its two instalments (fields 19 and 21) added up and written in the
// format of its year (field 4); a blank instalment adds nothing. None when an instalment is no
// number.
std::optional<QString> ImpostaArchivio(const QString &acconto, const QString &saldo,
                                       const QString &annoContributivo);

// Writes the archive report: under each listed row every archive line with the same four key
// fields, in file order, 46 rows a page. A key listed in several rows (two lines of one key, which
// only a damaged archive holds) has its lines printed once, under the first of those rows. A line
// whose instalment is no number ends it as a failure that names the line, and the earlier file stays
// as it was.
platform::FileStatus StampaArchivioPdf(const DatiArchivioStampa &dati,
                                       const DestinazioneReport &destinazione);

} // namespace shell
