#pragma once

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

// Puts the items from the first index on into descending order of their character codes (the year
// lists come out newest first); earlier items keep their places. Only the texts move: item data
// stay where they were.
void OrdinaCombo(platform::ComboBox &combo, int primo);
