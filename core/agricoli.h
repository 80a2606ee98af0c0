#pragma once

#include "core/calcolo.h"

#include <QString>
#include <array>

namespace core
{

// Farmland farmed directly by its owner (a farmer, or "Iatp": an agricultural entrepreneur whose
// main activity it is) is taxed by bands of its value instead of at the plain rate: the first band
// is exempt, the next ones pay 30 %, 50 %, 75 % and 100 % of the rate. Amounts are in euro.

// The taxable share of each band and its tax, for a value V (dominical income revalued, times 75)
// and a rate per thousand.
struct Scaglioni {
    std::array<double, 4> quota{};
    std::array<double, 4> imposta{};
    double totale = 0;
};
Scaglioni CalcolaScaglioni(double valore, double aliquotaPerMille);

// The calculation window's farmland path, in place of CalcolaIci: the same inputs and results, with
// no deduction and no rounding of the instalments in any year. Expects inputs that passed
// ControllaImmissione, as CalcolaIci does.
RisultatoIci CalcolaTerreni(const DatiIci &dati);

// The texts of the detail window for the dominical income and the rate of the calculation window.
// The detail always revalues by 25 %, as its caption says.
struct DettaglioTerreni {
    QString reddito;    // the dominical income
    QString rivalutato; // revalued by 25 % and times 75
    std::array<QString, 4> quote;
    std::array<QString, 4> aliquote; // the rate as typed, "7/1000"
    std::array<QString, 4> imposte;
    QString totale;
};
DettaglioTerreni CalcolaDettaglioTerreni(const QString &reddito, const QString &aliquota);

} // namespace core
