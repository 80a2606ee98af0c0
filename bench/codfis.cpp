// Codice fiscale computation with a municipality search in the real table, per code and for a batch
// of 100,000 codes.
#include "bench/esecuzione.h"
#include "core/globals.h"
#include "payments/codicefiscale.h"
#include "payments/comuni.h"
#include "platform/paths.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace core;
using namespace payments;

namespace
{

const QString Cognomi[] = {QStringLiteral("VERDI"), QStringLiteral("D'ANGELO"), QStringLiteral("FO"),
                           QStringLiteral("DE LUCA")};
const QString Nomi[] = {QStringLiteral("ANNA"), QStringLiteral("GIANFRANCO"), QStringLiteral("LUCA"),
                        QStringLiteral("MARIA")};

// What the i-th code of a batch is computed from: names, dates and sexes vary, and the municipality
// walks the whole table.
struct Dati {
    QString cognome, nome, data, sesso, comune;
};

Dati datiNumero(qsizetype i)
{
    const QStringList &comuni = globals().NomiComuni;
    const QString data = QStringLiteral("%1/%2/%3")
                             .arg(i % 28 + 1, 2, 10, QChar(u'0'))
                             .arg(i % 12 + 1, 2, 10, QChar(u'0'))
                             .arg(i % 100, 2, 10, QChar(u'0'));
    return {Cognomi[i % 4], Nomi[(i / 4) % 4], data, i % 2 ? QStringLiteral("F") : QStringLiteral("M"),
            comuni[(i * 7919) % comuni.size()]};
}

// The batch's inputs, made before any clock starts: the figure is the computation alone.
const std::vector<Dati> &batch()
{
    static const std::vector<Dati> dati = [] {
        std::vector<Dati> out;
        out.reserve(100000);
        for (qsizetype i = 0; i < 100000; ++i)
            out.push_back(datiNumero(i));
        return out;
    }();
    return dati;
}

QString codice(const Dati &d)
{
    return CalcolaCodiceFiscale(d.cognome, d.nome, d.data, d.sesso, d.comune);
}

void BM_CalcolaCodiceFiscale(benchmark::State &state)
{
    const std::vector<Dati> &dati = batch();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(codice(dati[i++ % dati.size()]));
}
BENCHMARK(BM_CalcolaCodiceFiscale);

void BM_VerificaCodiceFiscale(benchmark::State &state)
{
    const QString codice = QStringLiteral("VRDNNA85C55H501E");
    for (auto _ : state)
        benchmark::DoNotOptimize(VerificaCodiceFiscale(codice));
}
BENCHMARK(BM_VerificaCodiceFiscale);

// Milliseconds for 100,000 codes, each computed and then checked; the best of five runs.
long long batchMilliseconds()
{
    const std::vector<Dati> &dati = batch();
    std::vector<long long> runs;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        int valid = 0;
        for (const Dati &d : dati)
            valid += VerificaCodiceFiscale(codice(d));
        const auto end = std::chrono::steady_clock::now();
        if (valid != 100000)
            bench::guasto("only %d of 100000 codes passed the check\n", valid);
        runs.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(end - start).count());
    }
    return *std::min_element(runs.begin(), runs.end());
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir temp;
    platform::setTempFolder(temp.path() + u'/');
    CreaFileComuni();
    CaricaComuni();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("figure cf-100k: %lld ms\n", batchMilliseconds());
    return bench::esito();
}
