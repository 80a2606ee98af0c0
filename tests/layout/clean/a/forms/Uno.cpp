/*
 * Fills this window from a record, then shows Due filled with this window's own record.
 */
#include "a/forms/Uno.h"
#include "b/forms/Due.h"

void Uno::Mostra(const Dati &dati)
{
    Text1.setText(dati.nome);
    Label1[0].setCaption(Text2.Text());
    Due &d = form<Due>();
    d.Mostra(Scheda());
    d.Show();
}
