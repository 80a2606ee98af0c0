#pragma once

#include <QDate>
#include <QString>

namespace shell
{

// The two texts of the main frame's status bar. Each starts with ten blanks: the part's icon is
// drawn over the left end of the text.
QString TestoStatoProgramma();
// Today's date in the Italian long form, every word capitalised: "Domenica 13 Dicembre 2026".
QString TestoStatoData(const QDate &oggi);

} // namespace shell
