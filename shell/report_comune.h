#pragma once

#include "shell/report_frame.h"

#include <QString>
#include <QStringList>

namespace shell
{

// One payment of the totals window: the amount, its deduction, the number of buildings and the
// parts by kind of property, as shown ("--" for an empty part).
struct RataComuneStampa {
    QString importo;
    QString detrazione;
    QString fabbricati;
    QString terreni;
    QString aree;
    QString abitazione;
    QString altri;
};

// What the two totals reports read of the totals window, every text as shown.
struct DatiComuneStampa {
    QString contribuente;     // Combo1
    QString comune;           // Combo2
    QString anno;             // Combo3
    QString impostaTotale;    // Label22
    QString detrazioneTotale; // Label5
    QString versamentoDovuto; // Label4
    RataComuneStampa acconto; // Label6, Label7, Label12 to Label16
    RataComuneStampa saldo;   // Label8, Label9, Label17 to Label21
    RataComuneStampa unica;   // Label30, Label29, Label28, Label27, Label26, Label25, Label24
    QStringList immobili;     // List1: the property addresses, in list order
};

// The June and December instalments ("Soluzione unica" not ticked).
platform::FileStatus StampaComunePdf(const DatiComuneStampa &dati, const DestinazioneReport &destinazione);
// The single payment.
platform::FileStatus StampaComuneUnicaPdf(const DatiComuneStampa &dati,
                                          const DestinazioneReport &destinazione);

} // namespace shell
