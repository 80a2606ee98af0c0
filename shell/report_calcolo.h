#pragma once

#include "core/calcolo.h"
#include "shell/report_frame.h"

#include <QDate>
#include <QString>

namespace shell
{

// What the calculation report reads of the calculation window, every text as shown.
struct DatiCalcoloStampa {
    QString anno;                      // Text2: tax year
    QString contribuente;              // Combo1
    QString indirizzo;                 // Combo3: property address
    QString comune;                    // Combo2: municipality of the property
    QString rendita;                   // Text3: income, dominical income or market value
    QString aliquota;                  // Text4: rate per thousand
    bool abitazionePrincipale = false; // Check1 ticked
    int tipo = -1;                     // the selected Option1 member, 0 to 5; -1 none
    QString rivalutazioneCatastale;    // Text5
    QString rivalutazioneDominicale;   // Text6
    QString detrazione;                // Text7: yearly main-home deduction
    QString mesi;                      // Text8: months of possession
    QString mesiPrimoSemestre;         // Text1
    QString mesiSecondoSemestre;       // Text10
    QString quota;                     // Text9: share of possession in percent
    QString impostaImmobile;           // Label8: empty until a calculation is made
    QString impostaContribuente;       // Label10
    QString detrazioneSpettante;       // Label11
    QString versamentoDovuto;          // Label18
    QString rataAcconto;               // Label12
    QString detrazioneAcconto;         // Label13
    QString rataSaldo;                 // Label14
    QString detrazioneSaldo;           // Label15
};

using core::CampoCalcolo;

// Whether the window holds a calculation worth printing. A year other than today's asks first
// (through the desktop's message box); a refusal shows its message and names the control that takes
// the focus. Nessuno: print.
CampoCalcolo ControllaCalcolo(const DatiCalcoloStampa &dati, const QDate &oggi);

// The factor printed after "x ": the multiplier of the selected type for the year, 0 with none.
int FattoreMoltiplicazione(const DatiCalcoloStampa &dati);

// Writes the one-page calculation report.
platform::FileStatus StampaCalcoloPdf(const DatiCalcoloStampa &dati, const DestinazioneReport &destinazione);

} // namespace shell
