#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <set>

namespace core
{

// The program-wide variables the windows share. One instance lives for the whole run (tests reset it
// between cases), so nothing of this kind hides in scattered statics.
struct Globals {
    int16_t FormAttivo = 0;      // window the print button prints for: 1 calculation ... 5 late payment
    bool InCaricamento = false;  // a record is being loaded into the calculation window's combo boxes
    QString RataAcconto;         // June instalment of the calculation shown
    QString RataSaldo;           // December instalment of the calculation shown
    int16_t ModoCatasto = 0;     // what the cadastral record window is opened for
    int16_t PosCursoreCombo = 0; // caret carried into the nested change of the type-ahead

    // Municipality table, row n of codfis.ici in element n of each array; filled and emptied only
    // through CaricaComuni and releaseComuni, which keep the name index in step.
    QStringList NomiComuni;
    QStringList CodiciComuni;
    QStringList ProvinceComuni;
    QHash<QString, qsizetype> comuniIndex; // first row of each name
    int comuniUsers = 0;                   // open windows that loaded the table
    bool ComuneNonTrovato = false;         // the last search found nothing
    QString ProvinciaComune;               // province of the municipality found by the last search

    // The payment forms.
    QString DatiStampa;             // record of the payment form being printed or saved; "" for an empty form
    QStringList ArchivioBollettini; // lines of icibol.dat as last read; record number k is element k - 1
    QStringList ArchivioF24;        // lines of icif24.dat as last read, numbered as ArchivioBollettini
    int16_t ModoCFdati = 0;         // what the codice fiscale window opens for: 1 code, 2 saved slips, 3 F24

    // The archives whose damaged lines the user has been told of this run, by path.
    std::set<QString> ArchiviDanneggiati;
};

Globals &globals();
void resetGlobals();

} // namespace core
