#pragma once

#include "archives/clsListBox.h"

namespace platform
{
class ListBox;
}

// Lays the items of a list box out in columns: the list takes a fixed-pitch font, and its items come
// back in the same order with their item data. False, with the items as they were, when the layout
// cannot be done.
bool FormatListBoxListItemsAsColumns(archives::clsListBox &colonne, platform::ListBox &lista);
