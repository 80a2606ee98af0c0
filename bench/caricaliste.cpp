// Loading an archive of 100,000 calculations (5,000 taxpayers, 500 municipalities) into the lists of
// the calculation window: its hidden copy of the file and its three combo boxes. Then archiving into it:
// an append; an overwrite with a changed record, which reads and rewrites the whole file under its
// lock; and an overwrite with the same record, which reads the file and writes nothing. Last, the
// upgrade of an archive of the oldest layout, which opening the window runs first.
#include "bench/archivio_grande.h"
#include "core/archivio.h"
#include "core/forms/MainForm.h"
#include "platform/forms/form.h"
#include "platform/textfile.h"
#include "platform/textlines.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

// The upgrade that opening the window runs first, over an archive of 100,000 records of the oldest
// layout (22 fields joined by ","), through both stages: best of three, in milliseconds.
double aggiornamento()
{
    const QTemporaryDir cartella;
    const QString percorso = PercorsoArchivio(cartella.path());
    const auto vecchio = [](int i) {
        return QStringLiteral(
                   "CONTRIBUENTE %1 NOME,VIA DEI MILLE %1/%2,COMUNE %3,1998,1.000.000,6,5,0,0,12,6,6,"
                   "100,0,0,630.000,630.000,0,283.500,0,346.500,0")
            .arg(i % Contribuenti)
            .arg(i / Contribuenti % 4)
            .arg(i % Comuni);
    };
    DialogoAggiornamento dialogo{[](const QString &, const QString &) { return true; },
                                 [](const QString &, const QString &) {},
                                 [](const QString &, const QString &) {}};
    std::vector<double> tempi;
    for (int giro = 0; giro < 3; ++giro) {
        for (const QString &nome : QDir(cartella.path()).entryList(QDir::Files))
            QFile::remove(QDir(cartella.path()).filePath(nome));
        if (!bench::scriviRecord(percorso, vecchio))
            bench::guasto("cannot write the old archive\n");
        platform::TextLines letto;
        tempi.push_back(bench::millisecondi([&] {
            if (AggiornaArchivio(cartella.path(), QStringLiteral("1.0.0"), dialogo, &letto) !=
                    EsitoAggiornamento::Aggiornato ||
                letto.size() != Record)
                bench::guasto("the upgrade failed\n");
        }));
    }
    return *std::min_element(tempi.begin(), tempi.end());
}

// The archive as the data side reads it, from the file's lines, without the window.
void BM_CaricaListe(benchmark::State &state, const platform::TextLines &righe)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CaricaListe(righe, {}, {}));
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
        bench::guasto("cannot write the archive\n");
        return 1;
    }

    const platform::TextLines letto(platform::joinLines(righe));
    benchmark::RegisterBenchmark("BM_CaricaListe/100k", BM_CaricaListe, letto)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The window itself, best of five fresh starts, each followed by a reference read: opening it
    // (upgrade check, lists loaded, reset, lists loaded again) and then "Nuovo Calcolo" (reset and
    // CaricaListe).
    bench::Riferimento riferimento(programma.archivio());
    riferimento.misura();
    std::vector<double> nuovo;
    const bench::Confronto apertura = bench::confronta(
        riferimento, 5,
        [&] {
            MainForm *calcolo = nullptr;
            const double aperta = bench::millisecondi([&] { calcolo = &platform::form<MainForm>(); });
            nuovo.push_back(bench::millisecondi([&] { platform::Control::fire(calcolo->Command2.onClick); }));
            if (calcolo->List1.ListCount() != Record || calcolo->Combo1.ListCount() != Contribuenti ||
                calcolo->Combo2.ListCount() != Comuni)
                bench::guasto("the lists hold %d lines, %d taxpayers, %d municipalities\n",
                              calcolo->List1.ListCount(), calcolo->Combo1.ListCount(),
                              calcolo->Combo2.ListCount());
            return aperta;
        },
        [] { platform::destroyAllForms(); });
    bench::Confronto caricaliste = apertura;
    caricaliste.figura = *std::min_element(nuovo.begin(), nuovo.end());

    // Archiving, best of five: a new record appended, then overwritten with a changed one, which
    // rewrites the file, then with the same one again, which leaves the file as it is.
    std::vector<long long> aggiunta;
    std::vector<long long> sovrascrittura;
    std::vector<long long> invariato;
    const QString percorso = programma.archivio();
    const auto conferma = [] { return true; };
    const auto microsecondi = [](auto da, auto a) {
        return std::chrono::duration_cast<std::chrono::microseconds>(a - da).count();
    };
    const auto presenti = [&righe](const auto &visita) {
        for (const QString &r : righe)
            visita(r);
    };
    // The time of one archiving, in microseconds; the window's copy follows the file, as the window's
    // own does: the appended record added, a replacement's lines handed over.
    const auto archivia = [&](const QString &riga, std::vector<long long> &tempi) {
        EsitoArchiviazione esito{};
        platform::TextLines scritte;
        const auto inizio = std::chrono::steady_clock::now();
        const bool fatto = ArchiviaRecord(percorso, presenti, riga, conferma, esito, scritte).ok();
        tempi.push_back(microsecondi(inizio, std::chrono::steady_clock::now()));
        if (esito == EsitoArchiviazione::Aggiunto)
            righe.append(riga);
        else
            righe.last() = riga;
        if (!fatto || (esito == EsitoArchiviazione::Sostituito && scritte.size() != righe.size()))
            bench::guasto("archiving failed\n");
    };
    for (int run = 0; run < 5; ++run) {
        const QString riga = record(run).replace(QStringLiteral("CONTRIBUENTE"), QStringLiteral("NUOVO"));
        const QString cambiata = QString(riga).replace(QStringLiteral("421,30"), QStringLiteral("421,31"));
        archivia(riga, aggiunta);
        archivia(cambiata, sovrascrittura);
        archivia(cambiata, invariato);
    }
    for (const auto &[nome, tempi] :
         {std::pair{"aggiunta", &aggiunta}, std::pair{"sovrascrittura", &sovrascrittura},
          std::pair{"invariato", &invariato}})
        std::printf("figure archivia-%s-100k: %lld us\n", nome,
                    *std::min_element(tempi->begin(), tempi->end()));
    std::printf("figure aggiornamento-100k: %.0f ms\n", aggiornamento());
    riferimento.misura();
    bench::stampaConfronto("caricaliste-100k", caricaliste, riferimento);
    bench::stampaConfronto("apertura-calcolo-100k", apertura, riferimento);
    return bench::esito();
}
