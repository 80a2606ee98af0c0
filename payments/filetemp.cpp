#include "payments/filetemp.h"

#include <QDir>

#include "core/helpers.h"
#include "core/resources.h"
#include "platform/tempfiles.h"

namespace payments
{

namespace
{

// An image resource written byte for byte, through an atomic replace.
platform::FileStatus scriviImmagine(const char16_t *nome, int risorsa)
{
    return ScriviFileTemp(nome, [risorsa](const QString &percorso) {
        const std::optional<QByteArray> dati = core::customResource(risorsa);
        if (!dati)
            return platform::FileStatus::failure(QStringLiteral("%1: immagine non presente nel programma")
                                                     .arg(QDir::toNativeSeparators(percorso)));
        return platform::writeTempFile(percorso, *dati);
    });
}

} // namespace

platform::FileStatus
ScriviFileTemp(const char16_t *nome,
               const std::function<platform::FileStatus(const QString &percorso)> &scrivi)
{
    // The clean-up at exit deletes only what this run wrote: a successful write is where that is
    // recorded.
    const QString percorso = core::PercorsoTemp() + QString::fromUtf16(nome);
    const platform::FileStatus esito = scrivi(percorso);
    if (esito)
        platform::noteTempFile(percorso);
    return esito;
}

platform::FileStatus CreaEuroBmp()
{
    return scriviImmagine(FileEuroBmp, 101);
}

platform::FileStatus CreaF24Bmp()
{
    platform::FileStatus esito;
    const std::pair<const char16_t *, int> immagini[] = {
        {FileF24EuroBmp, 102}, {FileForbiciBmp, 103}, {FileLogoBmp, 104}};
    for (const auto &[nome, risorsa] : immagini) {
        const platform::FileStatus s = scriviImmagine(nome, risorsa);
        if (esito && !s)
            esito = s;
    }
    return esito;
}

void CancellaEuroBmp()
{
    core::CancellaFileTemp(QString::fromUtf16(FileEuroBmp));
}

void CancellaF24Bmp()
{
    for (const char16_t *nome : {FileF24EuroBmp, FileForbiciBmp, FileLogoBmp})
        core::CancellaFileTemp(QString::fromUtf16(nome));
}

void CancellaPdfTemp()
{
    // Every print notes the file it wrote, so the slip, the F24 form and the reports keep their names
    // each in one place and none of them can fall out of the clean-up.
    platform::removeTempFiles(core::PercorsoTemp(), u".pdf");
}

QString CartellaProgramma()
{
    return core::PercorsoApp();
}

} // namespace payments
