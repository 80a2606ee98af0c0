// Printing the archive report of an archive of 100,000 calculations, every one of them listed by the
// archive window: 2,174 pages of 46 rows.
#include "shell/report_archivio.h"
#include "bench/archivio_grande.h"
#include "core/archivio.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace
{

constexpr int Record = 100000;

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

archives::SchedaArchivio archivio()
{
    archives::SchedaArchivio d;
    for (int i = 0; i < Record; ++i) {
        const QString riga = record(i);
        d.archivio << riga;
        for (int c = 0; c < 4; ++c)
            d.elenco[c] << riga.section(u';', c, c);
    }
    return d;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir cartella;
    const archives::SchedaArchivio dati = archivio();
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
    const QString file = cartella.filePath(QStringLiteral("ici.dat"));
    if (!platform::writeLines(file, dati.archivio)) {
        std::fprintf(stderr, "cannot write the archive\n");
        return 1;
    }
    bool scritto = true;
    bench::Riferimento riferimento(file);
    riferimento.misura();
    const bench::Confronto c = bench::confronta(riferimento, 5, [&] {
        return bench::millisecondi(
            [&] { scritto = shell::StampaArchivioPdf(dati, destinazione).ok() && scritto; });
    });
    if (!scritto) {
        std::fprintf(stderr, "the report could not be written\n");
        return 1;
    }
    riferimento.misura();
    bench::stampaConfronto("report-archivio-100k", c, riferimento);
    return 0;
}
