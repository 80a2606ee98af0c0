/*
 * Run at start-up to clear what an interrupted run left behind. It removes replace leftovers of
 * each program archive and unfinished backups in the application folder. It also removes
 * unfinished files of the eight fixed print names in the temporary folder.
 */
#include "shell/pulizia_avvio.h"

#include <QDir>

#include "core/archivio.h"
#include "core/helpers.h"
#include "payments/filetemp.h"
#include "pdf/clsPDFWriter.h"
#include "platform/textfile.h"
#include "shell/report_frame.h"
#include "shell/strumenti.h"

namespace shell
{

void PuliziaAvvio()
{
    for (const QString &archivio : ArchiviProgramma())
        platform::removeReplaceLeftovers(QDir(core::PercorsoApp()).filePath(archivio));
    core::RimuoviBackupIncompiuti(core::PercorsoApp());
    // Only the program's own prints, each under its fixed name in the temporary folder.
    const QString stampe[] = {QString::fromUtf16(payments::PdfBollettino),
                              QString::fromUtf16(payments::PdfF24),
                              QString::fromLatin1(FileCalcolo),
                              QString::fromLatin1(FileComune),
                              QString::fromLatin1(FileArchivio),
                              QString::fromLatin1(FileCatasto),
                              QString::fromLatin1(FileImmobile),
                              QString::fromLatin1(FileRavvedimento)};
    // Each print is looked up by its own name with the PDF writer's temporary suffix, so other
    // files in the temporary folder are never touched.
    for (const QString &stampa : stampe)
        platform::removeUnfinishedFiles(core::PercorsoTemp() + stampa, clsPDFWriter::TemporarySuffix);
}

} // namespace shell
