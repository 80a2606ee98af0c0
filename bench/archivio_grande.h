#pragma once

// The large archive the benchmarks open: 100,000 calculations of 5,000 taxpayers in 500
// municipalities, each taxpayer owning four properties, each archived in some of the years.
#include "core/archivio.h"
#include "platform/desktop.h"
#include "platform/forms/form.h"
#include "platform/forms/qtdesktop.h"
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
#include <memory>
#include <vector>

namespace bench
{

constexpr int Record = 100000;
constexpr int Contribuenti = 5000;
constexpr int Comuni = 500;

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

// Writes the archive record by record, holding no more than one line in memory; false when the
// file cannot be written.
inline bool scriviArchivioGrande(const QString &percorso, int anni = 5, int primoAnno = 2002)
{
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < Record; ++i) {
        if (file.write(recordGrande(i, anni, primoAnno).toLatin1() + "\r\n") < 0)
            return false;
    }
    return file.flush();
}

// The reference every window figure is set against: the fastest honest read of an archive in plain
// code, without windows. One read of the whole file, decoded from Windows-1252 at once, cut into lines
// and fields as views, none of them copied. Nothing a window does with the same file can beat it.
inline qsizetype leggiArchivio(const QString &percorso)
{
    QByteArray bytes;
    if (!platform::readBytes(percorso, bytes)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(percorso));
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

// Best of several runs of a figure and of the reference, taken in turns, so that both see the same
// load on a shared machine; their ratio is what the limits are set on.
struct Confronto {
    double figura = 0;
    double lettura = 0;
    double rapporto() const { return lettura > 0 ? figura / lettura : 0; }
};

inline Confronto confronta(const QString &archivio, int giri, const std::function<double()> &figura)
{
    std::vector<double> figure, letture;
    for (int giro = 0; giro < giri; ++giro) {
        letture.push_back(millisecondi([&] { benchmark::DoNotOptimize(leggiArchivio(archivio)); }));
        figure.push_back(figura());
    }
    return {*std::min_element(figure.begin(), figure.end()),
            *std::min_element(letture.begin(), letture.end())};
}

// Best of five fresh starts of what the user does in the windows, each after a reference read of the
// archive; the windows are drawn before the clock stops.
inline Confronto migliore(const QString &archivio, const std::function<void()> &azione)
{
    const Confronto c = confronta(archivio, 5, [&] {
        platform::destroyAllForms();
        return millisecondi([&] {
            azione();
            QApplication::processEvents();
        });
    });
    platform::destroyAllForms();
    return c;
}

// "name: value ms" and "name-ratio: value x"; the reference read of this program goes to the report.
inline void stampaConfronto(const char *nome, const Confronto &c)
{
    std::printf("%s: %.0f ms, lettura-100k here %.1f ms\n", nome, c.figura, c.lettura);
    std::printf("figure %s: %.0f ms\n", nome, c.figura);
    std::printf("figure %s-ratio: %.2f x\n", nome, c.rapporto());
}

// The program as a benchmark runs it: the Qt desktop, and a fresh folder of its own as the program
// and temporary folders.
class Programma
{
public:
    Programma() : m_desktop(platform::makeQtDesktop())
    {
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
