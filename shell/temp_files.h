#pragma once

#include <QStringList>

namespace shell
{

// The fixed names under which the program writes to its temporary folder, for the clean-up at exit.

// The images of the payment forms and the PDF files of the forms and reports.
const QStringList &FileTemporaneiStampa();
// The help pages, in the order the clean-up deletes them.
const QStringList &PagineAiuto();

} // namespace shell
