#pragma once

#include "archives/schede.h"
#include "shell/report_frame.h"

#include <QString>
#include <QStringList>

namespace shell
{

// Wraps a text into lines of at most n characters, breaking at single blanks: each line ends with
// one blank, except a line completed by the first part of a cut word; a word longer than n is cut
// into pieces of n characters. The list holds at least ceil(length / n) entries (the later ones
// empty when fewer lines are needed), and as many more as the text takes.
QStringList DividiTesto(const QString &testo, int n);

// Writes the property sheet of what the cadastral record window shows.
platform::FileStatus StampaImmobilePdf(const archives::SchedaImmobile &dati,
                                       const DestinazioneReport &destinazione);

} // namespace shell
