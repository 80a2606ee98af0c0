#pragma once

// What every benchmark program shares about its run: the trial run, and its own checks of what it
// measured.
#include <QtGlobal>
#include <cstdarg>
#include <cstdio>

namespace bench
{

// The trial run of the test command (FISCORO_BENCH_PROVA set): each program once, on small archives,
// to see that it ends and prints every figure; its figures mean nothing.
inline bool inProva()
{
    static const bool prova = qEnvironmentVariableIsSet("FISCORO_BENCH_PROVA");
    return prova;
}

// A size of the full run, or the small one of the trial run.
inline int dimensione(int piena, int prova)
{
    return inProva() ? prova : piena;
}

inline bool &guastoVisto()
{
    static bool visto = false;
    return visto;
}

// A check of the benchmark's own that failed: told on the error output, and the program ends with 1
// (esito), so that a run of the benchmarks does not take its figures for good ones.
[[gnu::format(printf, 1, 2)]] inline void guasto(const char *formato, ...)
{
    va_list argomenti;
    va_start(argomenti, formato);
    std::vfprintf(stderr, formato, argomenti);
    va_end(argomenti);
    guastoVisto() = true;
}

// What main returns: 0, or 1 after a failed check.
inline int esito()
{
    return guastoVisto() ? 1 : 0;
}

} // namespace bench
