#pragma once

#include <QStringList>

namespace shell
{

// The help pages under the names they are written with, in the order the clean-up at exit deletes
// them.
const QStringList &PagineAiuto();

} // namespace shell
