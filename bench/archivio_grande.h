#pragma once

// The large archive the benchmarks open: 100,000 calculations of 5,000 taxpayers in 500
// municipalities, each taxpayer owning four properties, each archived in some of the years.
#include "core/archivio.h"
#include "platform/desktop.h"
#include "platform/forms/qtdesktop.h"
#include "platform/paths.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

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
