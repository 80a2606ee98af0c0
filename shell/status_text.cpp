#include "shell/status_text.h"

#include <QStringList>

namespace
{
const QString margine(10, QLatin1Char(' '));

// Fixed here rather than taken from the machine's locale: the status bar is always Italian.
const char *const giorni[] = {"lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato", "domenica"};
const char *const mesi[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                            "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};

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
    const QString lunga = QStringLiteral("%1 %2 %3 %4")
                              .arg(QString::fromUtf8(giorni[oggi.dayOfWeek() - 1]))
                              .arg(oggi.day())
                              .arg(QString::fromUtf8(mesi[oggi.month() - 1]))
                              .arg(oggi.year());
    return margine + iniziali(lunga);
}
