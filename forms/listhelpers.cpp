#include "forms/listhelpers.h"

#include "core/globals.h"
#include "platform/forms/controls.h"

using core::globals;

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
            if (a < b) {
                combo.setList(i, b);
                combo.setList(j, a);
            }
        }
    }
}

void CompletaCombo(platform::ComboBox &combo)
{
    int16_t &carried = globals().PosCursoreCombo;
    if (carried != 0)
        combo.setSelStart(carried);
    const int k = combo.SelStart();
    const QString prefix = combo.Text().left(k);

    int found = -1;
    for (int i = 0; !prefix.isEmpty() && i < combo.ListCount(); ++i) {
        if (combo.List(i).startsWith(prefix, Qt::CaseInsensitive)) {
            found = i;
            break;
        }
    }
    if (found >= 0) {
        combo.setListIndex(found);
    } else {
        combo.setListIndex(-1);
        // The write below raises Change again; the nested run must start from this caret, not from
        // the start where the write leaves it.
        carried = static_cast<int16_t>(prefix.size());
        combo.setText(prefix);
    }
    combo.setSelStart(k);
    combo.setSelLength(static_cast<int>(combo.Text().size()) - k);
    carried = 0;
}
