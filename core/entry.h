#pragma once

#include <QString>

namespace core
{

// Amounts as the user types and reads them ("1.234,56") and the rounding of amounts.

// Rounds half up to a whole unit, or to a whole thousand when migliaia is set. The test is on the
// fractional part of the value truncated toward zero, so a negative amount is truncated, never
// rounded away from zero: -2.5 and -2.7 both give -2.
double Arrotonda(double importo, bool migliaia);

// The first "." (or ",") becomes "," (or ".") in the caller's variable; the result is that text
// without the blanks at both ends. The const overloads serve callers that pass a temporary.
QString PuntoInVirgola(QString &testo);
QString VirgolaInPunto(QString &testo);
inline QString PuntoInVirgola(const QString &testo)
{
    QString copy = testo;
    return PuntoInVirgola(copy);
}
inline QString VirgolaInPunto(const QString &testo)
{
    QString copy = testo;
    return VirgolaInPunto(copy);
}

// An amount text read leniently: "." groups are dropped and "," is the decimal mark, then the
// leading number is taken, so it never fails: "1.234,56" gives 1234.56, "" gives 0, "12,5,3" 12.5.
double ValoreNumero(const QString &testo);

// ValoreNumero rounded to a whole number and grouped: "1234,56" gives "1.235", "" gives "0".
QString FormattaNumero(const QString &testo);

} // namespace core
