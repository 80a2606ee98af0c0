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

// Numbers of the HTML resource type; a page joins by adding its file under resources/ and a line.
constexpr Entry PagineHtml[] = {
    {101, ":/help/504.htm"},
    {102, ":/help/446.htm"},
    {103, ":/help/ICIEuro.htm"},
    {104, ":/help/Chiarimenti.htm"},
    {105, ":/help/Ravvedimento.htm"},
    {106, ":/help/Terreni.htm"},
    {107, ":/help/iciguida.htm"},
    {108, ":/help/ICI2007.htm"},
    {109, ":/codfis.ici"},
    {110, ":/help/Finanziaria2008.htm"},
};

// Numbers of the "CUSTOM" resource type.
constexpr Entry DatiCustom[] = {
    {101, ":/images/euro.bmp"},
    {102, ":/images/f24euro.bmp"},
    {103, ":/images/forbici.bmp"},
    {104, ":/images/logorep.bmp"},
};

std::optional<QByteArray> lookUp(std::span<const Entry> table, int number)
{
    for (const Entry &entry : table) {
        if (entry.number != number)
            continue;
        QFile file(QString::fromLatin1(entry.path));
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> htmlResource(int number)
{
    return lookUp(PagineHtml, number);
}

std::optional<QByteArray> customResource(int number)
{
    return lookUp(DatiCustom, number);
}

} // namespace core
