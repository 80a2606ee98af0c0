/*
 * Fills Due's box with Uno's record name plus a name read through Uno's Scheda, then overwrites it
 * with an empty local row's field and focuses the box.
 */
#include "b/forms/Due.h"

using namespace platform;

namespace
{
QString nome(const Uno &u)
{
    // Not form<Uno>().Text1, nor u.Text2: the face.
    return u.Scheda().nome + QStringLiteral("form<Uno>().Text1");
}

struct Riga {
    QString Text1;
};
} // namespace

void Due::Mostra(const Uno::Dati &dati)
{
    Text1.setText(dati.nome + nome(form<Uno>()));
    const Riga u{};
    Text1.setText(u.Text1);
    form<Due>().Text1.SetFocus();
}
