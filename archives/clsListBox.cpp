#include "archives/clsListBox.h"

#include "platform/numbers.h"

#include <algorithm>

namespace archives
{

namespace
{

QStringList Campi(const QString &testo, const QString &separatore)
{
    // No separator: the whole item is one field.
    return separatore.isEmpty() ? QStringList{testo} : testo.split(separatore);
}

// A field that leaves its column numeric: a number in the Italian form, or dashes standing for none.
bool NumeroOTrattini(const QString &campo)
{
    return platform::numberOfText(campo).has_value() || campo.trimmed() == QLatin1String("---");
}

// Blanks off both ends, and nothing else: a pad character of another kind stays.
QString SenzaSpaziAiLati(const QString &testo)
{
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo[inizio] == u' ')
        ++inizio;
    while (fine > inizio && testo[fine - 1] == u' ')
        --fine;
    return testo.mid(inizio, fine - inizio);
}

} // namespace

clsListBox::clsListBox()
{
    setColumnSeparator(QStringLiteral(";"));
    m_riempimento = QStringLiteral("     ");
}

bool clsListBox::FormatListBoxListItemsAsColumns(std::vector<VoceLista> &voci)
{
    if (m_riempimento.isEmpty())
        return false;
    const QChar pad = m_riempimento.front();

    std::vector<QStringList> campi;
    campi.reserve(voci.size());
    qsizetype colonne = 1;
    for (const VoceLista &voce : voci) {
        campi.push_back(Campi(voce.testo, m_separatore));
        colonne = std::max(colonne, campi.back().size());
    }
    QList<int> larghezze(colonne, 0);
    QList<bool> numerica(colonne, true);
    for (const QStringList &riga : campi) {
        for (qsizetype c = 0; c < riga.size(); ++c) {
            larghezze[c] = std::max(larghezze[c], int(riga[c].size()));
            if (!NumeroOTrattini(riga[c]))
                numerica[c] = false;
        }
    }

    for (size_t i = 0; i < voci.size(); ++i) {
        QString testo;
        const QStringList &riga = campi[i];
        for (qsizetype c = 0; c < riga.size(); ++c) {
            const QString &campo = riga[c];
            testo += numerica[c] ? campo.rightJustified(larghezze[c], pad)
                                 : campo.leftJustified(larghezze[c], pad);
            testo += m_riempimento;
        }
        voci[i].testo = SenzaSpaziAiLati(testo);
    }
    m_larghezze = larghezze;
    return true;
}

} // namespace archives
