#pragma once

#include "core/calcolo.h"
#include "core/controlli.h"
#include "shell/report_frame.h"

#include <QDate>
#include <QString>

namespace shell
{

using core::CampoCalcolo;

// The report prints what the calculation window shows (its Scheda), every text as it stands.

// Whether the window holds a calculation worth printing. Results of inputs changed since are refused
// first; a year other than today's is asked about next (through the desktop's message box); a refusal
// shows its message and names the control that takes the focus. Nessuno: print.
CampoCalcolo ControllaCalcolo(const core::SchedaCalcolo &scheda, const QDate &oggi);

// The factor printed after "x ": the multiplier of the selected type for the year, 0 with none.
int FattoreMoltiplicazione(const core::SchedaCalcolo &scheda);

// Writes the one-page calculation report.
platform::FileStatus StampaCalcoloPdf(const core::SchedaCalcolo &scheda,
                                      const DestinazioneReport &destinazione);

} // namespace shell
