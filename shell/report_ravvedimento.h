#pragma once

#include "core/ravvedimento.h"
#include "shell/report_frame.h"

#include <QString>

namespace shell
{

// What the late-payment report reads of the late-payment window, every text as shown.
struct DatiRavvedimentoStampa {
    core::ColonnaRavvedimento datiAcconto; // Text1 to Text4
    core::ColonnaRavvedimento datiSaldo;   // Text5 to Text8
    core::RisultatoColonna acconto;        // Label15 to Label18
    core::RisultatoColonna saldo;          // Label19 to Label22
    QString totale;                  // Label23: the grand total
};

// Writes the one-page late-payment report.
platform::FileStatus StampaRavvedimentoPdf(const DatiRavvedimentoStampa &dati,
                                           const DestinazioneReport &destinazione);

} // namespace shell
