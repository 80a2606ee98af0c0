#include "archives/righe.h"

#include "core/helpers.h"
#include "platform/numbers.h"

namespace archives
{

QStringView Campo(QStringView riga, int n)
{
    return core::CampoRiga(riga, u';', n);
}

double ImportoCampo(QStringView campo)
{
    return platform::numberOfText(campo).value_or(0);
}

bool Filtro::accetta(QStringView riga) const
{
    const auto passa = [&](const std::optional<QString> &valore, int n) {
        return !valore || Campo(riga, n) == *valore;
    };
    return passa(contribuente, CampoContribuente) && passa(comune, CampoComune) && passa(anno, CampoAnno);
}

void ValoriDistinti::aggiungi(QStringView riga)
{
    if (!m_filtro.accetta(riga))
        return;
    const QStringView valore = Campo(riga, m_campo);
    if (m_visti.count(valore))
        return;
    m_valori.append(valore.toString());
    m_visti.insert(QStringView(m_valori.constLast()));
}

QStringList Distinti(const QStringList &righe, int n, const Filtro &filtro)
{
    ValoriDistinti distinti(n, filtro);
    for (const QString &riga : righe)
        distinti.aggiungi(riga);
    return distinti.valori();
}

} // namespace archives
