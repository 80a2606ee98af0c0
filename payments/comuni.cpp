#include "payments/comuni.h"

#include "core/globals.h"
#include "core/helpers.h"
#include "core/resources.h"
#include "platform/desktop.h"
#include "platform/paths.h"
#include "platform/tempfiles.h"
#include "platform/textcase.h"
#include "platform/textfile.h"
#include "platform/textlines.h"

#include <optional>

namespace payments
{

namespace
{

QString filePath()
{
    return platform::tempFolder() + QString::fromUtf16(FileComuni);
}

bool onlyNuls(const QString &riga)
{
    for (QChar c : riga) {
        if (c != QChar(u'\0'))
            return false;
    }
    return true;
}

void showNotFound()
{
    platform::MsgBox(QString::fromUtf16(MessaggioComuneNonTrovato),
                     platform::vbExclamation + platform::vbOKOnly);
}

// Lines that are empty, only NULs or short of three fields are skipped; fields after the third are
// ignored.
void fillComuni(const QStringList &righe)
{
    core::Globals &g = core::globals();
    g.NomiComuni.clear();
    g.CodiciComuni.clear();
    g.ProvinceComuni.clear();
    g.comuniIndex.clear();
    for (const QString &riga : righe) {
        if (riga.isEmpty() || onlyNuls(riga))
            continue;
        const QStringList campi = riga.split(u',');
        if (campi.size() < 3)
            continue;
        // The first of two rows of the same name is the one a search finds.
        if (!g.comuniIndex.contains(campi[0]))
            g.comuniIndex.insert(campi[0], g.NomiComuni.size());
        g.NomiComuni.append(campi[0]);
        g.CodiciComuni.append(campi[1]);
        g.ProvinceComuni.append(campi[2]);
    }
}

} // namespace

bool EstraiRisorsa(const QString &nomeFile, int risorsa)
{
    const std::optional<QByteArray> bytes = core::htmlResource(risorsa);
    return bytes && platform::writeTempFile(platform::tempFolder() + nomeFile, *bytes);
}

void CreaFileComuni()
{
    EstraiRisorsa(QString::fromUtf16(FileComuni), RisorsaComuni);
}

void CaricaComuni()
{
    QStringList righe;
    if (!platform::readLines(filePath(), righe))
        righe.clear();
    fillComuni(righe);
    // The file is written only at start-up; when it has gone since or holds no row, the copy carried
    // in the program still serves.
    if (core::globals().NomiComuni.isEmpty()) {
        if (const std::optional<QByteArray> embedded = core::htmlResource(RisorsaComuni))
            fillComuni(platform::TextLines(*embedded).texts());
    }
    ++core::globals().comuniUsers;
}

void releaseComuni()
{
    core::Globals &g = core::globals();
    if (g.comuniUsers > 0)
        --g.comuniUsers;
    if (g.comuniUsers == 0)
        fillComuni({});
}

QString CodiceComune(const QString &comune)
{
    core::Globals &g = core::globals();
    QString nome = platform::upperCase(comune);
    if (nome == QStringLiteral("SAN REMO"))
        nome = QStringLiteral("SANREMO");
    const auto found = g.comuniIndex.constFind(nome);
    if (found != g.comuniIndex.cend()) {
        g.ProvinciaComune = g.ProvinceComuni[*found];
        return g.CodiciComuni[*found];
    }
    showNotFound();
    g.ComuneNonTrovato = true;
    g.ProvinciaComune.clear();
    return QString();
}

void CancellaFileComuni()
{
    core::CancellaFileTemp(QString::fromUtf16(FileComuni));
}

} // namespace payments
