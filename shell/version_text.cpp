/*
 * Builds the rights, version and start-up error texts from fixed strings and the values passed in.
 */
#include "shell/version_text.h"

namespace shell
{

QString DirittiProgramma()
{
    return QStringLiteral("Copyright © 2026 Fiscoro");
}

QString TestoVersione(int major, int minor, int revision)
{
    return QStringLiteral("Versione %1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString TestoDiritti(const QString &diritti)
{
    // Only what follows the first © is kept; with no © the notice is the fixed word and symbol
    // alone.
    const qsizetype simbolo = diritti.indexOf(QChar(0x00A9));
    return QStringLiteral("Copyright ©") + (simbolo < 0 ? QString() : diritti.mid(simbolo + 1));
}

QString TestoErrore(const QString &descrizione, int numero)
{
    return descrizione + QStringLiteral(" - ") + (numero >= 0 ? QStringLiteral(" ") : QString()) +
           QString::number(numero);
}

} // namespace shell
