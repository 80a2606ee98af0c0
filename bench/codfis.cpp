// Codice fiscale computation with a municipality search in the real table, per code and for a batch
// of 100,000 codes.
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

// The i-th code of a batch: names, dates and sexes vary, and the municipality walks the whole table.
QString codeNumber(qsizetype i)
{
    const QStringList &comuni = globals().NomiComuni;
    const QString data = QStringLiteral("%1/%2/%3")
                             .arg(i % 28 + 1, 2, 10, QChar(u'0'))
                             .arg(i % 12 + 1, 2, 10, QChar(u'0'))
                             .arg(i % 100, 2, 10, QChar(u'0'));
    return CalcolaCodiceFiscale(Cognomi[i % 4], Nomi[(i / 4) % 4], data,
                                i % 2 ? QStringLiteral("F") : QStringLiteral("M"),
                                comuni[(i * 7919) % comuni.size()]);
}

void BM_CalcolaCodiceFiscale(benchmark::State &state)
{
    qsizetype i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(codeNumber(i++));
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
    std::vector<long long> runs;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        int valid = 0;
        for (qsizetype i = 0; i < 100000; ++i)
            valid += VerificaCodiceFiscale(codeNumber(i));
        const auto end = std::chrono::steady_clock::now();
        if (valid != 100000)
            std::fprintf(stderr, "only %d of 100000 codes passed the check\n", valid);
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
    return 0;
}
