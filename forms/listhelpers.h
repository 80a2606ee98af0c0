#pragma once

#include <QString>

namespace platform
{
class ComboBox;
class ListBox;
} // namespace platform

// Membership, order and type-ahead of the items of list and combo boxes.

// Whether an item equals the value as a whole text, exactly and case-sensitively.
bool PresenteInCombo(const QString &valore, const platform::ComboBox &combo);
bool PresenteInLista(const QString &valore, const platform::ListBox &lista);

// Puts the items from the first index on into descending order of their character codes (the year
// lists come out newest first); earlier items keep their places. Only the texts move: item data
// stay where they were.
void OrdinaCombo(platform::ComboBox &combo, int primo);

// The type-ahead of an editable combo box, run from its Change handler: the box shows the first
// item that begins with what stands left of the caret, with the completed part selected; when
// none does, only the text left of the caret stays.
void CompletaCombo(platform::ComboBox &combo);
