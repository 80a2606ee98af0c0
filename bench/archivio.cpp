// The archive window and the totals window over an archive of 100,000 calculations (5,000 taxpayers,
// 500 municipalities, 20 years), inside the main frame as in the program: opening the archive window
// and filtering it by one taxpayer; opening the totals window and choosing a taxpayer, which chooses
// the first municipality and the newest year and totals them.
#include "archives/forms/Archivio.h"
#include "archives/archiviodati.h"
#include "archives/forms/Verifica.h"
#include "archives/totali.h"
#include "bench/archivio_grande.h"
#include "core/archivio.h"
#include "platform/forms/form.h"
#include "platform/textfile.h"
#include "platform/textlines.h"
#include "shell/forms/Principale.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{

constexpr int Anni = 20;
constexpr int PrimoAnno = 1993;
// A taxpayer in the middle of the archive.
const QString Contribuente = QStringLiteral("CONTRIBUENTE %1 NOME").arg(bench::Contribuenti / 2);

// The logic alone: one pass of the totals and of the archive window's filter over the whole archive.
void BM_Totali(benchmark::State &state, const QStringList &righe)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            archives::CalcolaTotali(righe, Contribuente, QStringLiteral("COMUNE 0"), QStringLiteral("2012")));
}

void BM_FiltroArchivio(benchmark::State &state, const QStringList &righe)
{
    const archives::Filtro filtro =
        archives::FiltroArchivio(Contribuente, archives::Tutti(), archives::Tutti());
    for (auto _ : state) {
        double versato = 0;
        for (const QString &riga : righe) {
            if (filtro.accetta(riga))
                versato += archives::ImportoVersato(riga).value_or(0);
        }
        benchmark::DoNotOptimize(versato);
    }
}

int indice(const platform::ComboBox &combo, const QString &testo)
{
    for (int i = 0; i < combo.ListCount(); ++i) {
        if (combo.List(i) == testo)
            return i;
    }
    bench::guasto("%s is not in the list\n", qPrintable(testo));
    return bench::esito();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bench::Programma programma;
    const QString percorso = programma.archivio();
    QStringList righe;
    if (!bench::scriviArchivioGrande(percorso, Anni, PrimoAnno) || !platform::readLines(percorso, righe)) {
        bench::guasto("cannot write the archive\n");
        return 1;
    }

    benchmark::RegisterBenchmark("BM_Totali/100k", BM_Totali, righe)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FiltroArchivio/100k", BM_FiltroArchivio, righe)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    righe.clear();

    platform::registerMdiParent<Principale>();
    bench::Riferimento riferimento(percorso);
    riferimento.misura();
    const bench::Confronto archivio = bench::migliore(riferimento, [] {
        Archivio &a = platform::form<Archivio>();
        QApplication::processEvents();
        a.Combo1.setListIndex(indice(a.Combo1, Contribuente));
        if (a.MultiLista.ListCount() != Anni)
            bench::guasto("the archive window lists %d rows\n", a.MultiLista.ListCount());
    });
    const bench::Confronto totali = bench::migliore(riferimento, [] {
        Verifica &v = platform::form<Verifica>();
        QApplication::processEvents();
        v.Combo1.setListIndex(indice(v.Combo1, Contribuente));
        if (v.Label4.Caption().isEmpty())
            bench::guasto("the totals window shows no totals\n");
    });
    riferimento.misura();
    std::printf("figure lettura-100k: %.1f ms\n", riferimento.migliore());
    // The program's own line reader over the same archive with each of the line endings it reads:
    // every one of them in time proportional to the file.
    QByteArray crlf;
    if (!platform::readBytes(percorso, crlf))
        return 1;
    const struct {
        const char *nome;
        const char *fine;
    } fini[] = {{"crlf", "\r\n"}, {"cr", "\r"}, {"lf", "\n"}};
    for (const auto &f : fini) {
        const QString file = programma.archivio() + QStringLiteral(".") + QString::fromLatin1(f.nome);
        if (!platform::replaceFile(file, QByteArray(crlf).replace("\r\n", f.fine))) {
            bench::guasto("cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::vector<double> tempi;
        for (int giro = 0; giro < 5; ++giro) {
            platform::TextLines righeLette;
            tempi.push_back(bench::millisecondi([&] {
                if (!platform::readLines(file, righeLette) || righeLette.size() != bench::Record)
                    bench::guasto("%s: %lld lines read\n", f.nome, static_cast<long long>(righeLette.size()));
            }));
        }
        std::printf("figure lettura-100k-%s: %.1f ms\n", f.nome,
                    *std::min_element(tempi.begin(), tempi.end()));
    }
    bench::stampaConfronto("archivio-100k", archivio, riferimento);
    bench::stampaConfronto("totali-100k", totali, riferimento);
    return bench::esito();
}
