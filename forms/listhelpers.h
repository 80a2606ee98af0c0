#pragma once

#include <QSet>
#include <QString>

namespace platform
{
class ComboBox;
class ListBox;
} // namespace platform

// Membership and order of the items of list and combo boxes.

// Whether an item equals the value as a whole text, exactly and case-sensitively.
bool PresenteInCombo(const QString &valore, const platform::ComboBox &combo);
bool PresenteInLista(const QString &valore, const platform::ListBox &lista);

// The texts already put into a list being filled with each value once, compared as PresenteInCombo
// compares them: one look-up a value however long the list, where PresenteInCombo reads it all.
class VociInserite
{
public:
    // True the first time a text comes; it is remembered from then on.
    bool nuova(const QString &voce)
    {
        const qsizetype prima = m_viste.size();
        m_viste.insert(voce);
        return m_viste.size() > prima;
    }

private:
    QSet<QString> m_viste;
};

// Puts the items from the first index on into descending order of their character codes (the year
// lists come out newest first); earlier items keep their places. Only the texts move: item data
// stay where they were.
void OrdinaCombo(platform::ComboBox &combo, int primo);
