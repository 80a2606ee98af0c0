// How long a sorted list takes to fill with 100,000 items in no particular order, read back the
// way the windows read it (every item by index).
#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "platform/forms/controls.h"

namespace
{

// Builds count semicolon-separated items from a fixed seed, so each run sorts the same list. The
// surnames mix case, apostrophes and accented letters, and the trailing index makes every item
// distinct.
QStringList names(int count)
{
    QStringList out;
    out.reserve(count);
    QRandomGenerator random(2026);
    static const char *const surnames[] = {"Rossi",     "bianchi", "D'Angelo", "Éboli",
                                           "de santis", "Zanetti", "Perù"};
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("%1 %2;via Roma %3;2011")
                   .arg(QString::fromUtf8(surnames[random.bounded(7)]))
                   .arg(random.bounded(1000000))
                   .arg(i);
    return out;
}

// Fills a sorted ListBox one item at a time, then reads each back by index. Summing the lengths
// makes the result depend on every item read.
long fillAndRead(const QStringList &items)
{
    platform::ListBox list;
    list.setSorted(true);
    for (const QString &item : items)
        list.AddItem(item);
    long length = 0;
    for (int i = 0; i < list.ListCount(); ++i)
        length += list.List(i).size();
    return length;
}

void SortedListFill(benchmark::State &state)
{
    const QStringList items = names(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(fillAndRead(items));
}
BENCHMARK(SortedListFill)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // After the registered runs, one more fill of 100,000 items is timed on its own for the
    // printed figure.
    const QStringList items = names(100000);
    QElapsedTimer timer;
    timer.start();
    benchmark::DoNotOptimize(fillAndRead(items));
    std::printf("figure sorted-list-100k: %lld ms\n", static_cast<long long>(timer.elapsed()));
    return 0;
}
