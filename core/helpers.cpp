/*
 * Wraps the platform's file, folder and temporary-file calls, splits separated archive lines into
 * fields, and writes embedded help pages to the temporary folder before opening them. Both archive
 * readers report damaged lines through one shared set in globals, so each archive path is warned
 * about at most once a run. CercaRiga compares in the stored encoding, so it pairs with the
 * TextLines reader.
 */
#include "core/helpers.h"

#include "core/globals.h"
#include "core/resources.h"
#include "platform/desktop.h"
#include "platform/paths.h"
#include "platform/tempfiles.h"
#include "platform/textfile.h"
#include "platform/textlines.h"

#include <QFileInfo>

namespace core
{

bool EsisteFile(const QString &path)
{
    return platform::canReadFile(path);
}

QString PercorsoApp()
{
    return platform::programFolder();
}

QString PercorsoTemp()
{
    return platform::tempFolder();
}

namespace
{

// Walks the separators from the start, and field n begins lunghezza characters after separator
// n-1. For "a;;b" with ';' and n = 3, the separators at 1 and 2 move the start to 3, no further
// separator follows, and the rest "b" is returned; n = 2 gives the empty field between them.
template <class Separator>
QStringView campo(QStringView riga, Separator separatore, qsizetype lunghezza, int n)
{
    if (n < 1)
        return {};
    qsizetype fieldStart = 0;
    for (int found = 0;; ++found) {
        const qsizetype next = riga.indexOf(separatore, fieldStart);
        if (found == n - 1) // this is field n: up to the next separator, or the end of the line
            return next < 0 ? riga.sliced(fieldStart) : riga.sliced(fieldStart, next - fieldStart);
        if (next < 0)
            return {};
        fieldStart = next + lunghezza;
    }
}

} // namespace

QString EstraiCampo(const QString &riga, const QString &separatore, int n)
{
    // An empty separator would match at every position, so the whole line counts as the only
    // field, field 1.
    if (separatore.isEmpty())
        return n == 1 ? riga : QString();
    return campo(riga, QStringView(separatore), separatore.size(), n).toString();
}

QStringView CampoRiga(QStringView riga, QChar separatore, int n)
{
    return campo(riga, separatore, 1, n);
}

int ContaVirgole(const QString &riga)
{
    return static_cast<int>(riga.count(u','));
}

int ContaPuntiVirgola(const QString &riga)
{
    return static_cast<int>(riga.count(u';'));
}

QString VirgoleInPuntiVirgola(QString &riga)
{
    riga.replace(u',', u';');
    return riga;
}

QString SostituisciTesto(QString &testo, const QString &cerca, const QString &sostituto)
{
    // A searched text longer than the text cannot occur, so the call is skipped.
    if (!cerca.isEmpty() && testo.size() >= cerca.size())
        testo.replace(cerca, sostituto, Qt::CaseSensitive);
    return testo;
}

void CancellaFileTemp(const QString &nomeFile)
{
    platform::removeTempFile(PercorsoTemp() + nomeFile);
}

void ApriPaginaHtml(const QString &nomeFile, int risorsa)
{
    const QString path = PercorsoTemp() + nomeFile;
    platform::FileStatus scritta;
    // A whole new file: a longer page left there earlier must not keep its tail.
    if (const std::optional<QByteArray> page = htmlResource(risorsa))
        scritta = platform::writeTempFile(path, *page);
    else if (!EsisteFile(path))
        scritta = platform::writeTempFile(path, {}); // created empty
    if (!scritta) {
        // Whatever stands under the name now is not the page.
        platform::MsgBox(QStringLiteral("Impossibile scrivere la pagina da aprire:\r\n") + scritta.message(),
                         platform::vbExclamation + platform::vbOKOnly);
        return;
    }
    platform::showDocument(path);
}

void ApriPaginaHtml(const PaginaAiuto &pagina)
{
    ApriPaginaHtml(QString::fromUtf16(pagina.nome), pagina.risorsa);
}

void CancellaPagineAiuto()
{
    // Every page is written through ApriPaginaHtml, which notes it, so the names stand only in the
    // resources and none can fall out of the clean-up.
    platform::removeTempFiles(PercorsoTemp(), u".htm");
}

namespace
{

void avvisaRigheDanneggiate(const QString &percorso, qsizetype tagliate)
{
    // Each path is warned about once a run: the set insertion fails for a path already warned
    // about. A read with no cut lines notes nothing, so a later damaged read still warns.
    if (tagliate == 0 || !globals().ArchiviDanneggiati.insert(percorso).second)
        return;
    platform::MsgBox(QStringLiteral("L'archivio ") + QFileInfo(percorso).fileName() +
                         QStringLiteral(" contiene righe danneggiate, troppo lunghe per essere dati del "
                                        "programma.\r\nDi queste righe viene mostrato solo l'inizio; il file "
                                        "resta com'è."),
                     platform::vbExclamation + platform::vbOKOnly, QStringLiteral("Fiscoro"));
}

} // namespace

platform::FileStatus LeggiRigheArchivio(const QString &percorso, QStringList &righe)
{
    qsizetype tagliate = 0;
    righe.clear();
    platform::FileStatus stato =
        platform::readLines(percorso, righe, platform::WhenMissing::ReadsEmpty, &tagliate);
    avvisaRigheDanneggiate(percorso, tagliate);
    return stato;
}

platform::FileStatus LeggiRigheArchivio(const QString &percorso, platform::TextLines &righe)
{
    platform::FileStatus stato = platform::readLines(percorso, righe, platform::WhenMissing::ReadsEmpty);
    avvisaRigheDanneggiate(percorso, righe.cutLines());
    return stato;
}

qsizetype CercaRiga(const platform::TextLines &righe, QStringView riga)
{
    // The searched line is cut to the longest line a read keeps and encoded to Windows-1252, so it
    // equals the stored bytes of a line that was kept cut.
    const QByteArray cercata =
        platform::toWindows1252(riga.first(std::min(riga.size(), platform::LongestLine)));
    for (qsizetype i = 0; i < righe.size(); ++i) {
        if (righe.bytes(i) == cercata)
            return i;
    }
    return -1;
}

} // namespace core
