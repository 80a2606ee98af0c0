#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace core
{

// The June instalment of a year may be half of what was paid for the previous year when nothing
// changed for the property; December then pays the rest of this year's tax.

// What was paid and deducted for the previous year, looked up among the archived lines (the
// calculation window's List1) by taxpayer, address and municipality, compared exactly. The two
// sums are written in the current year's format; "0" when nothing matches. A previous year in lire
// against a current year in euro is converted at 1936.27 lire to the euro.
// A record whose values the calculation refuses (a share above 100, months out of range) gives nothing
// paid: the message that names it says why.
struct VersatoPrecedente {
    QString versato;    // instalments of the previous year, acconto plus saldo
    QString detrazione; // their deductions
    std::optional<QString> rifiuto;
};
VersatoPrecedente VersatoAnnoPrecedente(const QStringList &righe, const QString &contribuente,
                                        const QString &indirizzo, const QString &comune, int annoCorrente);

// The instalments on the previous year's payment: June half of it, December the rest of this year's.
struct RateRaffronto {
    QString acconto;                  // lblRA
    QString detrazioneAcconto;        // lblDA
    QString saldo;                    // lblRS
    QString detrazioneSaldo;          // lblDS
    bool versatoNonInferiore = false; // the previous payment covers this year's tax: warn
};
// The texts of this year's instalments and deductions as the calculation window shows them, and
// what was paid and deducted the previous year.
RateRaffronto CalcolaImporti(const QString &accontoMostrato, const QString &detrazioneAcconto,
                             const QString &saldoMostrato, const QString &detrazioneSaldo,
                             const QString &versato, const QString &detrazione, int annoCorrente);
QString AvvisoVersatoNonInferiore();

// What goes back to the calculation window: the instalments shown with the year's display rounding,
// the deductions as computed, and the instalment texts before rounding for the archive.
struct RiportoRaffronto {
    QString rataAccontoMostrata; // Label12
    QString detrazioneAcconto;   // Label13
    QString rataSaldoMostrata;   // Label14
    QString detrazioneSaldo;     // Label15
    QString RataAcconto;
    QString RataSaldo;
};
RiportoRaffronto RiportaDati(const RateRaffronto &rate, int annoImposta);

} // namespace core
