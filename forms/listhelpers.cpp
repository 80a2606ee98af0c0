/*
 * Linear membership tests for combo and list boxes, sharing one template over ListCount and List,
 * and an in-place descending sort of a combo's texts by pairwise swaps.
 */
#include "forms/listhelpers.h"

#include "platform/forms/controls.h"

namespace
{

template <class Box> bool present(const QString &valore, const Box &box)
{
    for (int i = 0; i < box.ListCount(); ++i) {
        if (box.List(i) == valore)
            return true;
    }
    return false;
}

} // namespace

bool PresenteInCombo(const QString &valore, const platform::ComboBox &combo)
{
    return present(valore, combo);
}

bool PresenteInLista(const QString &valore, const platform::ListBox &lista)
{
    return present(valore, lista);
}

void OrdinaCombo(platform::ComboBox &combo, int primo)
{
    const int last = combo.ListCount() - 1;
    for (int i = std::max(primo, 0); i <= last; ++i) {
        for (int j = i + 1; j <= last; ++j) {
            const QString a = combo.List(i);
            const QString b = combo.List(j);
            // Swapping whenever the earlier text is smaller puts the largest remaining text at i:
            // "2020", "2022", "2021" becomes "2022", "2021", "2020".
            if (a < b) {
                combo.setList(i, b);
                combo.setList(j, a);
            }
        }
    }
}
