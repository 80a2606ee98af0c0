/*
 * Returns the help page names as one list, built on the first call and kept for the program's
 * lifetime.
 */
#include "shell/temp_files.h"

namespace shell
{

const QStringList &PagineAiuto()
{
    static const QStringList nomi{"504.htm",         "446.htm",          "ICIEuro.htm",
                                  "Chiarimenti.htm", "Ravvedimento.htm", "Terreni.htm",
                                  "iciguida.htm",    "ICI2007.htm",      "Finanziaria2008.htm"};
    return nomi;
}

} // namespace shell
