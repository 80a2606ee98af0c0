#pragma once

#include "payments/recordpagamento.h"

#include <QString>
#include <array>

// The paper slip is filled one character per printed box and carries the total a second time in
// words; these prepare both for the slip drawing. Neither shows a message or touches a file.
namespace payments
{

struct CaselleBollettino {
    CampiRecord CampiBollettino;      // the record, field by field
    std::array<QString, 200> Caselle; // one character or ""; slot n is element n - 1
    // Why the record cannot be printed: a right-aligned field longer than its boxes would lose
    // digits without a trace, so such a record is refused. "" when every field fits.
    QString Errore;

    // Slot n, counted from 1 as the slip's box table counts them.
    const QString &casella(int n) const { return Caselle[size_t(n - 1)]; }
};

// Spreads the boxed fields of one slip record (eighteen fields joined by ";") over slots 1 to 182.
CaselleBollettino PreparaCaselle(const QString &dati);

// A whole amount in Italian words, one unbroken word in the Italian manner ("centoventitremila"),
// with no elision; from a million up the count, a blank and the unit word come first. "" for a
// negative amount or a fraction. `interno` is for the routine's own calls: it makes 0 give "".
QString NumeroInLettere(double numero, bool interno = false);

// The words line of the slip: the whole euros of the total in words, "/", the total's last two
// characters ("1234,56" gives "milleduecentotrentaquattro/56").
QString ImportoInLettere(const QString &totale);

} // namespace payments
