#pragma once

#include <QString>
#include <cstdint>

// The program-wide variables the windows share. One instance lives for the whole run (tests reset it
// between cases), so nothing of this kind hides in scattered statics.
struct Globals {
    int16_t FormAttivo = 0;     // window the print button prints for: 1 calculation ... 5 late payment
    bool InCaricamento = false; // a record is being loaded into the calculation window's combo boxes
    QString RataAcconto;        // June instalment of the calculation shown
    QString RataSaldo;          // December instalment of the calculation shown
    int16_t ModoCatasto = 0;    // what the cadastral record window is opened for
    int16_t PosCursoreCombo = 0; // caret carried into the nested change of the type-ahead
};

Globals &globals();
void resetGlobals();
