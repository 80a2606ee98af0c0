#pragma once

#include "archives/totali.h"
#include "core/passaggio.h"

#include <QString>

// The totals window's hand-over of one column (June, December or the single payment) to the postal
// slip or the F24 form: the window reads its labels, this turns their texts into what the slip's boxes take.
namespace archives
{

// The texts one column of the totals window shows ("--" for an empty part or a count of 0).
using ColonnaTotali = TotaliContribuente::Colonna;

// An amount of the totals as the payment forms take it: "0.00" ("1.234,56" gives "1234,56", a zero
// instalment stays "0,00"); "" for the "--" of an empty part.
QString FormattaImporto(const QString &importo);

// What the column hands over to the slip for the payment: the taxpayer's name split (asking the
// question of a name of three or more words, so the slip window is open before this runs), the
// municipality and year, the amounts, the deduction in the same "0.00" form or "" when it is zero, the
// number of buildings or "" for the "--" of none, and the ticks of the payment.
core::DatiPassaggio PassaBollettino(core::ModoPassaggio modo, const QString &contribuente,
                                    const QString &comune, const QString &anno, const ColonnaTotali &colonna);

// What the column hands over to the F24 form: the same name split, the year, the instalment, the
// deduction and the number of buildings as for the slip, and the ticks; no municipality (the form
// takes a cadastral code) and no split by kind.
core::DatiPassaggio PassaF24(core::ModoPassaggio modo, const QString &contribuente, const QString &anno,
                             const ColonnaTotali &colonna);

} // namespace archives
