#pragma once

#include "archives/schede.h"
#include "shell/report_frame.h"

#include <QString>
#include <QStringList>

namespace shell
{

// The owner's records in print order: the buildings, then the land, then the building plots, each
// group in list order. The window keeps them in its List2.
QStringList RaggruppaCatasto(const archives::SchedaRegistro &dati);

// Writes the cadastral register report of the chosen owner.
platform::FileStatus StampaCatastoPdf(const archives::SchedaRegistro &dati,
                                      const DestinazioneReport &destinazione);

} // namespace shell
