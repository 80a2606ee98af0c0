#pragma once

#include "shell/report_frame.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace shell
{

// What the cadastral register report reads of the cadastral register window.
struct DatiCatastoStampa {
    QString proprietario; // cboUtente: the chosen owner, as shown
    QStringList registro; // List1: every line of the cadastral register, in file order
    QList<int> elenco;    // lstCatasto: the ItemData of each row, the index of its line in registro
};

// The owner's records in print order: the buildings, then the land, then the building plots, each
// group in list order. The window keeps them in its List2.
QStringList RaggruppaCatasto(const DatiCatastoStampa &dati);

// Writes the cadastral register report of the owner.
platform::FileStatus StampaCatastoPdf(const DatiCatastoStampa &dati, const DestinazioneReport &destinazione);

} // namespace shell
