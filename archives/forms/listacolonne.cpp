#include "archives/forms/listacolonne.h"

#include "platform/forms/controls.h"

bool FormatListBoxListItemsAsColumns(archives::clsListBox &colonne, platform::ListBox &lista)
{
    // The columns line up only when every character is as wide as the others.
    lista.setFontName(QStringLiteral("Courier"));

    std::vector<archives::VoceLista> voci;
    voci.reserve(size_t(lista.ListCount()));
    for (int i = 0; i < lista.ListCount(); ++i)
        voci.push_back({lista.List(i), lista.ItemData(i)});
    if (!colonne.FormatListBoxListItemsAsColumns(voci))
        return false;
    lista.Clear();
    for (const archives::VoceLista &voce : voci) {
        lista.AddItem(voce.testo);
        lista.setItemData(lista.NewIndex(), voce.dato);
    }
    return true;
}
