#include "archives/righe.h"

#include "core/helpers.h"
#include "platform/numbers.h"

#include <QSet>

namespace archives
{

QStringView Campo(QStringView riga, int n)
{
    return core::CampoRiga(riga, u';', n);
}

double ImportoCampo(QStringView campo)
{
    return platform::numberOfText(campo.toString()).value_or(0);
}

bool Filtro::accetta(QStringView riga) const
{
    const auto passa = [&](const std::optional<QString> &valore, int n) {
        return !valore || Campo(riga, n) == *valore;
    };
    return passa(contribuente, CampoContribuente) && passa(comune, CampoComune) && passa(anno, CampoAnno);
}

QStringList Distinti(const QStringList &righe, int n, const Filtro &filtro)
{
    QStringList valori;
    QSet<QStringView> visti;
    for (const QString &riga : righe) {
        if (!filtro.accetta(riga))
            continue;
        const QStringView valore = Campo(riga, n);
        if (!visti.contains(valore)) {
            visti.insert(valore);
            valori.append(valore.toString());
        }
    }
    return valori;
}

} // namespace archives
