#pragma once

#include "core/ravvedimento.h"
#include "shell/report_frame.h"

namespace shell
{

// Writes the one-page late-payment report of what the late-payment window shows.
platform::FileStatus StampaRavvedimentoPdf(const core::SchedaRavvedimento &scheda,
                                           const DestinazioneReport &destinazione);

} // namespace shell
