#include "core/entry.h"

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

} // namespace core
