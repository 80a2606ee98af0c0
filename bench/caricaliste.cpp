// Loading an archive of 100,000 calculations (5,000 taxpayers, 500 municipalities) into the lists of
// the calculation window: its hidden copy of the file and its three combo boxes. Then archiving into it:
// an append, and an overwrite, which reads and rewrites the whole file under its lock.
#include "bench/archivio_grande.h"
#include "core/archivio.h"
#include "core/forms/MainForm.h"
#include "platform/forms/form.h"
#include "platform/textfile.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace core;

namespace
{

using bench::Comuni;
using bench::Contribuenti;
using bench::Record;

QString record(int i)
{
    return bench::recordGrande(i);
}

// The archive as the data side reads it, without the window.
void BM_CaricaListe(benchmark::State &state, const QStringList &righe)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CaricaListe(righe, {}, {}));
}

long long millisecondi(std::chrono::steady_clock::time_point da, std::chrono::steady_clock::time_point a)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(a - da).count();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bench::Programma programma;
    QStringList righe;
    for (int i = 0; i < Record; ++i)
        righe << record(i);
    if (!platform::writeLines(programma.archivio(), righe)) {
        std::fprintf(stderr, "cannot write the archive\n");
        return 1;
    }

    benchmark::RegisterBenchmark("BM_CaricaListe/100k", BM_CaricaListe, righe)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The window itself, best of five fresh starts: opening it (upgrade check, lists loaded, reset,
    // lists loaded again) and then "Nuovo Calcolo" (reset and CaricaListe).
    std::vector<long long> apertura;
    std::vector<long long> nuovo;
    for (int run = 0; run < 5; ++run) {
        platform::destroyAllForms();
        const auto inizio = std::chrono::steady_clock::now();
        MainForm &calcolo = platform::form<MainForm>();
        const auto aperta = std::chrono::steady_clock::now();
        platform::Control::fire(calcolo.Command2.onClick);
        const auto fine = std::chrono::steady_clock::now();
        if (calcolo.List1.ListCount() != Record || calcolo.Combo1.ListCount() != Contribuenti ||
            calcolo.Combo2.ListCount() != Comuni)
            std::fprintf(stderr, "the lists hold %d lines, %d taxpayers, %d municipalities\n",
                         calcolo.List1.ListCount(), calcolo.Combo1.ListCount(), calcolo.Combo2.ListCount());
        apertura.push_back(millisecondi(inizio, aperta));
        nuovo.push_back(millisecondi(aperta, fine));
    }
    platform::destroyAllForms();

    // Archiving, best of five: a new record appended, then the same record overwritten.
    std::vector<long long> aggiunta;
    std::vector<long long> sovrascrittura;
    const QString percorso = programma.archivio();
    const auto conferma = [] { return true; };
    const auto microsecondi = [](auto da, auto a) {
        return std::chrono::duration_cast<std::chrono::microseconds>(a - da).count();
    };
    for (int run = 0; run < 5; ++run) {
        const QString riga = record(run).replace(QStringLiteral("CONTRIBUENTE"), QStringLiteral("NUOVO"));
        EsitoArchiviazione esito{};
        const auto inizio = std::chrono::steady_clock::now();
        const bool aggiunto = ArchiviaRecord(percorso, righe, riga, conferma, esito).ok();
        const auto meta = std::chrono::steady_clock::now();
        const bool sovrascritto = ArchiviaRecord(percorso, righe, riga, conferma, esito).ok();
        const auto fine = std::chrono::steady_clock::now();
        if (!aggiunto || !sovrascritto || esito != EsitoArchiviazione::Sostituito)
            std::fprintf(stderr, "archiving failed\n");
        aggiunta.push_back(microsecondi(inizio, meta));
        sovrascrittura.push_back(microsecondi(meta, fine));
    }
    std::printf("figure archivia-aggiunta-100k: %lld us\n",
                *std::min_element(aggiunta.begin(), aggiunta.end()));
    std::printf("figure archivia-sovrascrittura-100k: %lld us\n",
                *std::min_element(sovrascrittura.begin(), sovrascrittura.end()));
    std::printf("figure caricaliste-100k: %lld ms\n", *std::min_element(nuovo.begin(), nuovo.end()));
    std::printf("figure apertura-calcolo-100k: %lld ms\n",
                *std::min_element(apertura.begin(), apertura.end()));
    return 0;
}
