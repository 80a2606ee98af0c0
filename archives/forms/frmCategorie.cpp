/*
 * Fills the list with the lines from RigheCategorie when the form loads, and sends the selected
 * row's CodiceCategoria to the Catasto form's MostraCategoria. A click enables the insert button
 * only for a row whose code is not empty. A double-click on such a row inserts at once. Both do
 * nothing while the global ModoCatasto is ModoVisualizza. Inserting and closing both end with
 * Unload.
 */
#include "archives/forms/frmCategorie.h"

#include "archives/catasto.h"
#include "archives/categorie.h"
#include "archives/forms/Catasto.h"
#include "core/globals.h"

using namespace archives;
using namespace platform;

namespace
{

// The record window is open only to show a record: nothing may be inserted.
bool soloVisualizzazione()
{
    return core::globals().ModoCatasto == ModoVisualizza;
}

} // namespace

frmCategorie::frmCategorie()
{
    setCaption(QStringLiteral("Categorie catastali"));
    setClientSize(11100, 5400);
    setFixedBorder();

    List1.Move(120, 120, 10860, 4560);
    Command1.setCaption(QStringLiteral("&Inserisci valore selezionato"));
    Command1.Move(120, 4815, 3600, 420);
    // Stays disabled until a click lands on a row with a code; in view mode the click handler
    // returns first, so the button never turns on.
    Command1.setEnabled(false);
    Command2.setCaption(QStringLiteral("&Chiudi"));
    Command2.Move(9180, 4815, 1800, 420);

    List1.onClick = [this] { List1_Click(); };
    List1.onDblClick = [this] { List1_DblClick(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    setFocusOrder({&List1, &Command1, &Command2});
}

void frmCategorie::Form_Load()
{
    for (const QString &riga : RigheCategorie())
        List1.AddItem(riga);
}

void frmCategorie::List1_Click()
{
    if (soloVisualizzazione())
        return;
    // A row with an empty code turns the button off again, so moving the selection away from a
    // valid row cannot leave it enabled.
    Command1.setEnabled(!CodiceCategoria(List1.ListIndex()).isEmpty());
}

void frmCategorie::List1_DblClick()
{
    if (!soloVisualizzazione() && !CodiceCategoria(List1.ListIndex()).isEmpty())
        Command1_Click();
}

void frmCategorie::Command1_Click()
{
    // The code comes from the current selection. The button is enabled, and the double-click goes
    // ahead, only when that code is not empty.
    form<Catasto>().MostraCategoria(CodiceCategoria(List1.ListIndex()));
    Unload();
}

void frmCategorie::Command2_Click()
{
    Unload();
}
