#pragma once

#include <QString>
#include <QStringList>

namespace archives
{

// The Italian cadastral categories, as the category list shows them: each row its code, a tab and
// its description, groups A to E with an empty row between two groups.
const QStringList &RigheCategorie();

// The code of the row at that index ("A/10"); "" for an empty row or no row.
QString CodiceCategoria(int indice);

} // namespace archives
