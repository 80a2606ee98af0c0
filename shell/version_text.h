#pragma once

#include <QString>

namespace shell
{

// The rights entry of the program's version information.
QString DirittiProgramma();
// "Versione 1.0.0" from the version numbers.
QString TestoVersione(int major, int minor, int revision);
// The splash window's notice: a fixed leading word and what follows the first rights symbol of the
// rights entry (the years).
QString TestoDiritti(const QString &diritti);
// The text of an error trapped at start-up: its description, " - " and its number, with a blank
// before a number that is not negative.
QString TestoErrore(const QString &descrizione, int numero);

} // namespace shell
