#pragma once

#include <QString>
#include <optional>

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

// An amount being typed that ends in "," and three digits, when one more separator is typed: that
// "," can only have been a thousands mark, since the decimals still follow ("1,234" then "," is
// 1.234 and a decimal comma), so the text with it turned into "." ("1.234", "1.234.567" from
// "1.234,567"). None for any other text, whose separator stays as it is.
std::optional<QString> virgolaDelleMigliaia(const QString &testo);

} // namespace core
