#pragma once

// The large archive the benchmarks open: 100,000 calculations of 5,000 taxpayers in 500
// municipalities, each taxpayer owning four properties, each archived in some of the years.
#include "bench/esecuzione.h"
#include "core/archivio.h"
#include "platform/desktop.h"
#include "platform/forms/form.h"
#include "platform/forms/qtdesktop.h"
#include "platform/memory.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringView>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace bench
{

// The trial run's archive is small: 2,000 records of 100 taxpayers in 10 municipalities.
inline const int Record = dimensione(100000, 2000);
inline const int Contribuenti = dimensione(5000, 100);
inline const int Comuni = dimensione(500, 10);

// The i-th record, its year one of anni years from primoAnno.
inline QString recordGrande(int i, int anni = 5, int primoAnno = 2002)
{
    const int contribuente = i % Contribuenti;
    const int immobile = (i / Contribuenti) % 4;
    core::RecordArchivio r;
    r.Contribuente = QStringLiteral("CONTRIBUENTE %1 NOME").arg(contribuente);
    r.IndirizzoImmobile = QStringLiteral("VIA DEI MILLE %1/%2").arg(contribuente).arg(immobile);
    r.ComuneUbicazione = QStringLiteral("COMUNE %1").arg((contribuente * 7 + immobile) % Comuni);
    r.AnnoContributivo = QString::number(primoAnno + i / (Record / anni));
    r.RenditaCatastale = QStringLiteral("1.234,56");
    r.AliquotaIci = QStringLiteral("6.5");
    r.RivalutazioneCatastale = QStringLiteral("5");
    r.RivalutazioneDominicale = QStringLiteral("0");
    r.DetrazioneAbPrincipale = QStringLiteral("0");
    r.TotaleMesi = QStringLiteral("12");
    r.MesiPrimoSemestre = QStringLiteral("6");
    r.MesiSecondoSemestre = QStringLiteral("6");
    r.PercentualePossesso = QStringLiteral("100");
    r.TipologiaImmobile = QStringLiteral("0");
    r.AbitazionePrincipale = QStringLiteral("0");
    r.ImpostaTotale = QStringLiteral("842,59");
    r.TotaleContribuente = QStringLiteral("842,59");
    r.DetrazioneTotale = QStringLiteral("0,00");
    r.ImportoAcconto = QStringLiteral("421,30");
    r.DetrazioneAcconto = QStringLiteral("0,00");
    r.ImportoSaldo = QStringLiteral("421,29");
    r.DetrazioneSaldo = QStringLiteral("0,00");
    r.NumeroProprietari = QStringLiteral("0");
    return r.Riga();
}

// Writes an archive of the records riga(0) to riga(Record - 1) one by one, holding no more than one
// line in memory; false when the file cannot be written.
inline bool scriviRecord(const QString &percorso, const std::function<QString(int)> &riga)
{
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < Record; ++i) {
        if (file.write(riga(i).toLatin1() + "\r\n") < 0)
            return false;
    }
    return file.flush();
}

// The large archive, its years anni from primoAnno.
inline bool scriviArchivioGrande(const QString &percorso, int anni = 5, int primoAnno = 2002)
{
    return scriviRecord(percorso, [&](int i) { return recordGrande(i, anni, primoAnno); });
}

// The reference every window figure is set against: the fastest honest read of an archive in plain
// code, without windows. One read of the whole file, decoded from Windows-1252 at once, cut into lines
// and fields as views, none of them copied. Nothing a window does with the same file can beat it.
inline qsizetype leggiArchivio(const QString &percorso)
{
    QByteArray bytes;
    if (!platform::readBytes(percorso, bytes)) {
        guasto("cannot read %s\n", qPrintable(percorso));
        return -1;
    }
    const QString testo = platform::fromWindows1252(bytes);
    qsizetype campi = 0;
    for (QStringView riga : QStringView(testo).tokenize(u'\n', Qt::SkipEmptyParts)) {
        if (riga.endsWith(u'\r'))
            riga.chop(1);
        for (const QStringView campo : riga.tokenize(u';')) {
            benchmark::DoNotOptimize(campo.data());
            ++campi;
        }
    }
    return campi;
}

// Wall-clock milliseconds of one run, fractions kept: the reference takes a few tens of them.
inline double millisecondi(const std::function<void()> &azione)
{
    const auto inizio = std::chrono::steady_clock::now();
    azione();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizio).count();
}

// The reference read of a run: the best of the reads taken where nothing else lives, before the first
// figure and after the last one's windows are gone. Nothing a figure leaves behind can slow it, so a
// ratio set on it cannot hide a slowdown; each program prints the reads of its own run.
class Riferimento
{
public:
    explicit Riferimento(QString archivio) : m_archivio(std::move(archivio)) {}
    // Another giri reads, with nothing else about.
    void misura(int giri = 5)
    {
        for (int giro = 0; giro < giri; ++giro)
            m_migliore = std::min(m_migliore, lettura());
    }
    double migliore() const { return m_migliore; }
    double lettura() const
    {
        return millisecondi([&] { benchmark::DoNotOptimize(leggiArchivio(m_archivio)); });
    }

private:
    QString m_archivio;
    double m_migliore = std::numeric_limits<double>::infinity();
};

// A figure, and the same reference read right after it with its windows still open: what the user's
// next step meets, which should cost what the read costs on its own.
struct Confronto {
    double figura = 0;
    double inCoppia = 0;
};

// Best of giri rounds, each: pulisci (the windows of the round before destroyed), the figure, the
// reference read.
inline Confronto confronta(
    const Riferimento &riferimento, int giri, const std::function<double()> &figura,
    const std::function<void()> &pulisci = [] {})
{
    Confronto c{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    for (int giro = 0; giro < giri; ++giro) {
        pulisci();
        c.figura = std::min(c.figura, figura());
        c.inCoppia = std::min(c.inCoppia, riferimento.lettura());
    }
    pulisci();
    return c;
}

// Best of five fresh starts of what the user does in the windows, each followed by a reference read;
// the windows are drawn before the clock stops.
inline Confronto migliore(const Riferimento &riferimento, const std::function<void()> &azione)
{
    return confronta(
        riferimento, 5,
        [&] {
            return millisecondi([&] {
                azione();
                QApplication::processEvents();
            });
        },
        [] { platform::destroyAllForms(); });
}

// How much slower than on its own the read right after a figure may be before it is reported.
constexpr double ScartoAmmesso = 1.5;

// "name: value ms", "name-ratio: value x" against the reference of the run, the read right after the
// figure beside it, and a line starting with "warning:" when that read strays from the reference.
inline void stampaConfronto(const char *nome, const Confronto &c, const Riferimento &riferimento)
{
    const double sola = riferimento.migliore();
    std::printf("%s: %.0f ms; lettura-100k %.1f ms on its own, %.1f ms right after\n", nome, c.figura, sola,
                c.inCoppia);
    std::printf("figure %s: %.0f ms\n", nome, c.figura);
    std::printf("figure %s-ratio: %.2f x\n", nome, c.figura / sola);
    std::printf("figure %s-lettura-sola: %.1f ms\n", nome, sola);
    std::printf("figure %s-lettura-dopo: %.1f ms\n", nome, c.inCoppia);
    if (c.inCoppia > ScartoAmmesso * sola || sola > ScartoAmmesso * c.inCoppia)
        std::printf("warning: %s: the reference read takes %.1f ms right after the figure and %.1f ms on its "
                    "own: what the figure leaves behind changes the next read\n",
                    nome, c.inCoppia, sola);
}

// The program as a benchmark runs it: its memory set up as at start-up, the Qt desktop, and a fresh
// folder of its own as the program and temporary folders.
class Programma
{
public:
    Programma()
    {
        platform::setUpMemory(); // as the program's start-up does
        m_desktop = platform::makeQtDesktop();
        platform::setDesktop(m_desktop.get());
        platform::setProgramFolder(m_cartella.path());
        platform::setTempFolder(m_cartella.path() + u'/');
    }
    ~Programma() { platform::setDesktop(nullptr); }
    Programma(const Programma &) = delete;
    Programma &operator=(const Programma &) = delete;
    QString cartella() const { return m_cartella.path(); }
    // ici.dat in the program folder.
    QString archivio() const { return core::PercorsoArchivio(m_cartella.path()); }

private:
    std::unique_ptr<platform::Desktop> m_desktop;
    QTemporaryDir m_cartella;
};

} // namespace bench
