/*
 * Fills Due's box from Uno's boxes read directly, copies Uno's Text2 into its second label, and
 * empties Uno's label list.
 */
#include "a/forms/Uno.h"
#include "b/forms/Due.h"

namespace
{
QString nome(const Uno &f)
{
    return f.Text1.Text();
}
} // namespace

void Due::Stampa()
{
    Text1.setText(nome(form<Uno>()));
    form<Uno>().Label1[1].setCaption(platform::form<Uno>()
                                         .Text2.Text());
    const auto &uno = form<Uno>();
    Text1.setText(uno.Scheda().nome + uno.Text2.Text());
    Uno *p = &form<Uno>();
    p->m_etichette.clear();
}
