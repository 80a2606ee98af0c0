/*
 * Builds the two status bar texts by putting a ten-blank margin before the program name or before
 * today's long date.
 */
#include "shell/status_text.h"

#include <QStringList>

#include "platform/dates.h"

namespace shell
{

namespace
{
const QString margine(10, QLatin1Char(' '));

// Raises each word's first character and lowers the rest.
QString iniziali(const QString &testo)
{
    QStringList parole = testo.split(QLatin1Char(' '));
    for (QString &parola : parole)
        parola = parola.left(1).toUpper() + parola.mid(1).toLower();
    return parole.join(QLatin1Char(' '));
}
} // namespace

QString TestoStatoProgramma()
{
    return margine + QStringLiteral("Fiscoro");
}

QString TestoStatoData(const QDate &oggi)
{
    return margine + iniziali(platform::longDate(oggi));
}

} // namespace shell
