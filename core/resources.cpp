#include "core/resources.h"

#include <QFile>

namespace core
{

namespace
{

struct Entry {
    int number;
    const char *path; // inside the program's resources
};

// Numbers of the HTML resource type; a page joins by adding its file under resources/ and a line.
constexpr Entry PagineHtml[] = {
    {105, ":/help/Ravvedimento.htm"},
    {106, ":/help/Terreni.htm"},
    {107, ":/help/iciguida.htm"},
    {109, ":/codfis.ici"},
};

} // namespace

std::optional<QByteArray> htmlResource(int number)
{
    for (const Entry &entry : PagineHtml) {
        if (entry.number != number)
            continue;
        QFile file(QString::fromLatin1(entry.path));
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return std::nullopt;
}

} // namespace core
