// Printing the archive report of an archive of 100,000 calculations, every one of them listed by the
// archive window: 2,174 pages of 46 rows.
#include "shell/report_archivio.h"
#include "bench/archivio_grande.h"
#include "core/archivio.h"
#include "platform/itemlist.h"
#include "platform/textfile.h"
#include "platform/textlines.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace
{

using bench::Record;

// Each taxpayer owns a few properties, archived for several years, in lire and in euro.
QString record(int i)
{
    const int contribuente = i % 5000;
    const int immobile = (i / 5000) % 4;
    const int anno = 1998 + i / 20000;
    const bool lire = anno < 2002;
    core::RecordArchivio r;
    r.Contribuente = QStringLiteral("CONTRIBUENTE %1 NOME COGNOME").arg(contribuente);
    r.IndirizzoImmobile = QStringLiteral("VIA DEI MILLE %1/%2").arg(contribuente).arg(immobile);
    r.ComuneUbicazione = QStringLiteral("COMUNE %1").arg((contribuente * 7 + immobile) % 500);
    r.AnnoContributivo = QString::number(anno);
    r.RenditaCatastale = lire ? QStringLiteral("1.234.000") : QStringLiteral("1.234,56");
    r.ImportoAcconto = lire ? QStringLiteral("421.000") : QStringLiteral("421,30");
    r.ImportoSaldo = lire ? QStringLiteral("421.000") : QStringLiteral("421,29");
    return r.Riga();
}

// The archive as the window hands it over: the lines as read from the file, every one listed.
archives::SchedaArchivio archivio(const QString &file)
{
    archives::SchedaArchivio d;
    platform::TextLines righe;
    if (!platform::readLines(file, righe))
        bench::guasto("cannot read the archive\n");
    d.archivio = platform::ListLines(righe, {});
    for (int i = 0; i < righe.size(); ++i)
        d.elenco.push_back(i);
    return d;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("ici.dat"));
    if (!bench::scriviRecord(file, record)) {
        bench::guasto("cannot write the archive\n");
        return 1;
    }
    const archives::SchedaArchivio dati = archivio(file);
    const shell::DestinazioneReport destinazione{cartella.filePath(QStringLiteral("archivioici.pdf")),
                                                 QDateTime::currentDateTime()};

    benchmark::RegisterBenchmark("BM_StampaArchivioPdf/100k", [&](benchmark::State &state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(shell::StampaArchivioPdf(dati, destinazione));
    })->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The figure: best of five whole prints, from the filled struct to the file in place, each followed
    // by a reference read of the same archive as a file.
    bool scritto = true;
    bench::Riferimento riferimento(file);
    riferimento.misura();
    const bench::Confronto c = bench::confronta(riferimento, 5, [&] {
        return bench::millisecondi(
            [&] { scritto = shell::StampaArchivioPdf(dati, destinazione).ok() && scritto; });
    });
    if (!scritto) {
        bench::guasto("the report could not be written\n");
        return 1;
    }
    riferimento.misura();
    bench::stampaConfronto("report-archivio-100k", c, riferimento);
    return bench::esito();
}
