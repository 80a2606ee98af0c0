#include "core/resources.h"

#include <QFile>
#include <span>

namespace core
{

namespace
{

struct Entry {
    int number;
    const char *path; // inside the program's resources
};

// The help pages among the numbers of the HTML resource type; a page joins by adding its file under
// resources/help/, its constant and a line here.
constexpr PaginaAiuto PagineAiuto[] = {
    Pagina504,     Pagina446,   PaginaEuro,    PaginaChiarimenti,     PaginaRavvedimento,
    PaginaTerreni, PaginaGuida, PaginaIci2007, PaginaFinanziaria2008,
};

// The other numbers of the HTML resource type.
constexpr Entry AltriHtml[] = {
    {109, ":/codfis.ici"},
};

// Numbers of the "CUSTOM" resource type.
constexpr Entry DatiCustom[] = {
    {101, ":/images/euro.bmp"},
    {102, ":/images/f24euro.bmp"},
    {103, ":/images/forbici.bmp"},
    {104, ":/images/logorep.bmp"},
};

std::optional<QByteArray> read(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return file.readAll();
    return std::nullopt;
}

std::optional<QByteArray> lookUp(std::span<const Entry> table, int number)
{
    for (const Entry &entry : table) {
        if (entry.number == number)
            return read(QString::fromLatin1(entry.path));
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> htmlResource(int number)
{
    for (const PaginaAiuto &pagina : PagineAiuto) {
        if (pagina.risorsa == number)
            return read(QStringLiteral(":/help/") + QString::fromUtf16(pagina.nome));
    }
    return lookUp(AltriHtml, number);
}

std::optional<QByteArray> customResource(int number)
{
    return lookUp(DatiCustom, number);
}

} // namespace core
