#include "payments/archiviopagamenti.h"

#include "core/helpers.h"
#include "payments/filetemp.h"
#include "payments/recordpagamento.h"
#include "platform/textcase.h"
#include "platform/textfile.h"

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
    const QString record = platform::asWindows1252(daSalvare);
    if (platform::FileStatus letto = LeggiArchivioPagamenti(percorso, archivio); !letto)
        return letto;
    const QString chiave = ChiaveRecord(record, campiChiave);
    if (cercaChiave(archivio, chiave, campiChiave) < 0) {
        esito = EsitoSalvataggio::Aggiunto;
        return platform::appendLine(percorso, record);
    }
    if (!confermaSovrascrittura()) {
        esito = EsitoSalvataggio::Rinunciato;
        return {};
    }
    QStringList scritte;
    const platform::FileStatus stato = platform::rewriteLines(percorso, [&](QStringList &attuali) {
        // The stored copy may have gone from the file meanwhile: then the record is simply added.
        const qsizetype indice = cercaChiave(attuali, chiave, campiChiave);
        if (indice >= 0)
            attuali[indice] = record;
        else
            attuali.append(record);
        scritte = attuali;
        return platform::FileStatus();
    });
    if (stato) {
        archivio = std::move(scritte);
        esito = EsitoSalvataggio::Sostituito;
    }
    return stato;
}

platform::FileStatus EliminaRecordPagamento(const QString &percorso, const QStringList &archivio, int numero)
{
    if (numero < 1 || numero > archivio.size())
        return {};
    const QString record = archivio[numero - 1];
    return platform::rewriteLines(
        percorso,
        [&](QStringList &attuali) {
            qsizetype indice = numero - 1;
            if (indice >= attuali.size() || attuali[indice] != record)
                indice = attuali.indexOf(record);
            if (indice >= 0)
                attuali.removeAt(indice);
            return platform::FileStatus();
        },
        platform::WhenEmpty::Remove);
}

} // namespace payments
