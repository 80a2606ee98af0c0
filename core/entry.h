#pragma once

#include <QString>

namespace core
{

// The rounding of amounts, and the decimal mark of the rates and percentages that the archive keeps
// with a "." and the windows show with a ",". Reading and writing amounts as the user types them
// ("1.234,56") is the platform's (platform/numbers.h).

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

} // namespace core
