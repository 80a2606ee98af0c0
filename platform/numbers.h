#pragma once

#include <QString>
#include <QVarLengthArray>
#include <optional>

// Numbers as the Italian user reads and writes them: "." groups thousands, "," marks the decimals.
// Fixed here, never taken from the machine's locale.
namespace platform
{

// The number of a text under the Italian settings: blanks around it, an optional sign, digits
// with "." between them, optionally "," and decimals. None for anything else, the empty text
// included, and a number beyond the range of a double. "1.234,56" is 1234.56.
std::optional<double> numberOfText(QStringView text);

// An amount as the user types it into an amount box, read strictly so that no text turns silently
// into another amount: blanks around it, an optional sign, the whole part in plain digits or with
// "." between groups of three ("1.234.567"), optionally "," and decimals, of which at most
// `decimals` may be other than zero (more would be rounded away where the box shows that many).
// Never three digits after the comma, which may be thousands that the box showed with a ",": a
// typed "2.500" that became "2,500" is 2500 to the user, not 2,50. A first group never begins with 0:
// "0.500" is no Italian grouping. None for anything else: "", "12,,3", "12a", "1.23,4", "2,500",
// "1,234", "0.500", and digits beyond the range of a double.
std::optional<double> amountOfText(const QString &text, int decimals);

// The leading number of a text, read the platform-neutral way: blanks anywhere are skipped, "." is
// the decimal point, reading stops at the first character that cannot continue the number, and a
// text without one gives 0, and so does one beyond the range of a double. "1.234,56" gives 1.234,
// "0,50" gives 0.
double leadingNumber(const QString &text);

// Writes a number in one of the program's formats: "#,##0", "#,##0.00", "0.00", "Standard" (the
// same as "#,##0.00"), or any other pattern of "#", "0", "," (grouping) and "." (decimals).
// Halves go away from zero, judged on the number's decimal form of 15 significant digits (320.775
// gives 320,78, though the double holds a little less); a result that rounds to zero carries no
// minus sign.
QString formatNumber(double value, QStringView format);
// The same text appended to `out`, for a loop that writes a number for each of many lines.
using NumberChars = QVarLengthArray<char16_t, 64>;
void formatNumber(double value, QStringView format, NumberChars &out);

// An amount text read leniently: "." groups are dropped and "," is the decimal mark, then the
// leading number is taken, so it never fails: "1.234,56" gives 1234.56, "" gives 0, "12,5,3" 12.5.
double ValoreNumero(const QString &testo);

// ValoreNumero rounded to a whole number and grouped: "1234,56" gives "1.235", "" gives "0".
QString FormattaNumero(const QString &testo);

// An amount text with its whole part grouped again and its decimals as they stand: the marks of the
// whole part dropped and put back every three digits, its leading zeros dropped ("0" when none is
// left), then "," and what follows it unchanged. "1234,5" gives 1.234,5; "0.12" gives "12"; ",5"
// gives 0,5. Unlike FormattaNumero it never rounds: a deletion in an amount keeps its cents.
QString raggruppaImporto(const QString &testo);

// An amount being typed that ends in "," and three digits, when one more separator is typed: that
// "," can only have been a thousands mark, since the decimals still follow ("1,234" then "," is
// 1.234 and a decimal comma), so the text with it turned into "." ("1.234", "1.234.567" from
// "1.234,567"). None for any other text, whose separator stays as it is.
std::optional<QString> virgolaDelleMigliaia(const QString &testo);

} // namespace platform
