#include "core/forms/completacombo.h"

#include "core/globals.h"
#include "platform/forms/controls.h"

using core::globals;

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
