#include "shell/temp_files.h"

namespace shell
{

const QStringList &FileTemporaneiStampa()
{
    static const QStringList nomi{
        "euro.bmp",        "f24euro.bmp",         "logorep.bmp",     "forbici.bmp",
        "fiscoro.pdf",     "comuneici.pdf",       "archivioici.pdf", "catastoici.pdf",
        "immobileici.pdf", "ravvedimentoici.pdf", "ici.pdf",         "f24.pdf",
    };
    return nomi;
}

const QStringList &PagineAiuto()
{
    static const QStringList nomi{"504.htm",         "446.htm",          "ICIEuro.htm",
                                  "Chiarimenti.htm", "Ravvedimento.htm", "Terreni.htm",
                                  "iciguida.htm",    "ICI2007.htm",      "Finanziaria2008.htm"};
    return nomi;
}

} // namespace shell
