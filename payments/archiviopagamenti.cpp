/*
 * Reads, appends to and rewrites the payment archives. A save appends when no line has the
 * record's key and otherwise, after confirmation, rewrites the file through platform::rewriteLines
 * with the first matching line replaced; a deletion rewrites it without one line. Both rewrite
 * plans work on the lines rewriteLines hands them, not on the caller's snapshot.
 */
#include "payments/archiviopagamenti.h"

#include "core/helpers.h"
#include "payments/filetemp.h"
#include "payments/recordpagamento.h"
#include "platform/textcase.h"
#include "platform/textfile.h"
#include "platform/textlines.h"

#include <QDir>

namespace payments
{

namespace
{

// The first line with the key, or -1.
qsizetype cercaChiave(const QStringList &righe, const QString &chiave, std::span<const int> campiChiave)
{
    for (qsizetype i = 0; i < righe.size(); ++i)
        if (ChiaveRecord(righe[i], campiChiave) == chiave)
            return i;
    return -1;
}

} // namespace

QString ChiaveRecord(const QString &riga, std::span<const int> campiChiave)
{
    return platform::upperCase(core::ChiaveRiga(riga, campiChiave));
}

QString PercorsoArchivioPagamenti(const QString &nomeFile)
{
    return QDir(CartellaProgramma()).filePath(nomeFile);
}

platform::FileStatus LeggiArchivioPagamenti(const QString &percorso, QStringList &righe)
{
    return core::LeggiRigheArchivio(percorso, righe);
}

platform::FileStatus SalvaRecordPagamento(const QString &percorso, const QString &daSalvare,
                                          std::span<const int> campiChiave,
                                          const std::function<bool()> &confermaSovrascrittura,
                                          QStringList &archivio, EsitoSalvataggio &esito)
{
    // Converting first makes the key, the appended line and the replacement line all the stored
    // form of the record.
    const QString record = platform::asWindows1252(daSalvare);
    // A failed read stops the save before the file is touched, and esito is left unset.
    if (platform::FileStatus letto = LeggiArchivioPagamenti(percorso, archivio); !letto)
        return letto;
    const QString chiave = ChiaveRecord(record, campiChiave);
    if (cercaChiave(archivio, chiave, campiChiave) < 0) {
        esito = EsitoSalvataggio::Aggiunto;
        return platform::appendLine(percorso, record);
    }
    if (!confermaSovrascrittura()) {
        esito = EsitoSalvataggio::Rinunciato;
        // The default status comes back, the same one the rewrite plans return when they go on,
        // and nothing is written.
        return {};
    }
    platform::TextLines scritte;
    const platform::FileStatus stato = platform::rewriteLines(
        percorso,
        [&](const platform::TextLines &attuali, platform::LinePlan &piano) {
            // The stored copy may have gone from the file meanwhile: then the record is simply added.
            QString buffer;
            // Only the first line with the key is replaced, as cercaChiave finds only the first;
            // later lines with that key are kept.
            bool sostituita = false;
            for (qsizetype i = 0; i < attuali.size(); ++i) {
                if (!sostituita && ChiaveRecord(attuali.view(i, buffer).toString(), campiChiave) == chiave) {
                    sostituita = true;
                    piano.add(record);
                } else {
                    piano.keep(i);
                }
            }
            if (!sostituita)
                piano.add(record);
            return platform::FileStatus();
        },
        platform::WhenEmpty::Keep, &scritte);
    // archivio takes the written lines only on success; after a failure it still holds the file as
    // read at the start.
    if (stato) {
        archivio = scritte.texts();
        esito = EsitoSalvataggio::Sostituito;
    }
    return stato;
}

platform::FileStatus EliminaRecordPagamento(const QString &percorso, const QStringList &archivio, int numero)
{
    if (numero < 1 || numero > archivio.size())
        return {};
    const QString &record = archivio[numero - 1];
    return platform::rewriteLines(
        percorso,
        [&](const platform::TextLines &attuali, platform::LinePlan &piano) {
            // The snapshot holds the lines as a read keeps them: a damaged one by its start only.
            qsizetype indice = numero - 1;
            QString buffer;
            // If another copy removed an earlier line meanwhile, the record has moved up and the
            // check at its old place fails, so CercaRiga looks it up by text; when nothing is
            // found the index matches no line and all are kept.
            if (indice >= attuali.size() || attuali.view(indice, buffer) != record)
                indice = core::CercaRiga(attuali, record);
            for (qsizetype i = 0; i < attuali.size(); ++i) {
                if (i != indice)
                    piano.keep(i);
            }
            return platform::FileStatus();
        },
        platform::WhenEmpty::Remove);
}

} // namespace payments
