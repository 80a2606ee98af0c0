#include "core/entry.h"

#include "platform/numbers.h"

#include <cmath>

namespace core
{

namespace
{

QString swapFirst(QString &testo, QChar from, QChar to)
{
    const qsizetype at = testo.indexOf(from);
    if (at >= 0)
        testo[at] = to;
    // Only blanks are trimmed, as the original did; tabs and line breaks stay.
    qsizetype first = 0, last = testo.size();
    while (first < last && testo[first] == u' ')
        ++first;
    while (last > first && testo[last - 1] == u' ')
        --last;
    return testo.mid(first, last - first);
}

} // namespace

double Arrotonda(double importo, bool migliaia)
{
    // The caller's amount is left alone: dividing and multiplying it back by 1000, as the original
    // did, could change its last binary digit.
    const double value = migliaia ? importo / 1000 : importo;
    const double whole = std::trunc(value);
    const double rounded = value - whole >= 0.5 ? whole + 1 : whole;
    return migliaia ? rounded * 1000 : rounded;
}

QString PuntoInVirgola(QString &testo)
{
    return swapFirst(testo, u'.', u',');
}

QString VirgolaInPunto(QString &testo)
{
    return swapFirst(testo, u',', u'.');
}

double ValoreNumero(const QString &testo)
{
    QString plain = testo;
    plain.replace(u'.', u' ').replace(u',', u'.');
    return platform::leadingNumber(plain);
}

QString FormattaNumero(const QString &testo)
{
    return platform::formatNumber(ValoreNumero(testo), u"#,##0");
}

std::optional<QString> virgolaDelleMigliaia(const QString &testo)
{
    const qsizetype virgola = testo.indexOf(u',');
    if (virgola < 0 || testo.size() - virgola != 4)
        return std::nullopt;
    QString raggruppato = testo;
    raggruppato[virgola] = u'.';
    // The reading of amounts decides: digits only after the mark, and groups of three before it.
    if (!platform::amountOfText(raggruppato, 0))
        return std::nullopt;
    return raggruppato;
}

} // namespace core
