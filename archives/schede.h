#pragma once

#include "platform/itemlist.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// What the archive window, the cadastral register and the cadastral record window show, as the
// other windows (the main frame's reports, the record window) read them. The totals window's face
// is SchedaTotali, beside its totals.
namespace archives
{

// What the archive window shows. A report of a whole archive reads it, so it holds no copy of the
// archive: the lines are the list's own.
struct SchedaArchivio {
    // List2: every line of the archive of calculations, in the list's order.
    platform::ListLines archivio;
    // List1(0) to List1(3), in the window's order: for each row, the item of archivio whose taxpayer,
    // property address, municipality and year the row's four cells show.
    std::vector<int> elenco;
};

// What the cadastral register shows.
struct SchedaRegistro {
    QString proprietario; // cboUtente: the chosen owner, as shown
    QStringList registro; // List1: every line of the cadastral register, in file order
    QList<int> elenco;    // lstCatasto: the ItemData of each row, the index of its line in registro
};

// What the cadastral record window shows, every text as it stands.
struct SchedaImmobile {
    QString nome;                      // txtNome: the owner
    QString comune;                    // txtComune
    QString ubicazione;                // txtUbicazione: location or description
    std::array<bool, 3> tipologia{};   // Check1(0) to Check1(2): building, land, building plot
    std::array<QString, 10> catastali; // Text1(0) to Text1(9): partita, sezione, foglio, numero,
                                       // subalterno, categoria, classe, vani, square metres, share
    QString rendita;                   // txtRendita: cadastral income
    QString redditoAgrario;            // txtRA
    QString redditoDominicale;         // txtRD
    QString note;                      // txtNote, line breaks included
};

} // namespace archives
