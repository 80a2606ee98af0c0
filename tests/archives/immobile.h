/*
 * Builds archive lines for the tests: Immobile holds the text fields that vary, each with a
 * default that gives a ROSSI MARIO office in MILANO for 2010 with zero amounts. riga copies them
 * into a core::RecordArchivio, fixes the remaining fields to constant values, and returns the line
 * that Riga writes. Tests override only the fields they need, using designated initializers.
 */
#pragma once

#include "core/archivio.h"

#include <QString>

// One archived calculation as the calculation window stores it, written with the fields the archive
// windows read; the rest keep plain values.
struct Immobile {
    QString contribuente = QStringLiteral("ROSSI MARIO");
    QString indirizzo = QStringLiteral("VIA ROMA 1");
    QString comune = QStringLiteral("MILANO");
    QString anno = QStringLiteral("2010");
    QString tipo = QStringLiteral("1"); // an office: another building
    QString principale = QStringLiteral("0");
    QString imposta = QStringLiteral("0,00"); // the taxpayer's tax
    QString detrazione = QStringLiteral("0,00");
    QString acconto = QStringLiteral("0,00");
    QString detrazioneAcconto = QStringLiteral("0,00");
    QString saldo = QStringLiteral("0,00");
    QString detrazioneSaldo = QStringLiteral("0,00");
    QString proprietari = QStringLiteral("0");
    QString mesi = QStringLiteral("12");
    QString quota = QStringLiteral("100");

    // imposta fills both the tax total and the taxpayer total. The rent, rate, revaluations and
    // the 6 + 6 months per half-year are the same for every record.
    QString riga() const
    {
        core::RecordArchivio r;
        r.Contribuente = contribuente;
        r.IndirizzoImmobile = indirizzo;
        r.ComuneUbicazione = comune;
        r.AnnoContributivo = anno;
        r.RenditaCatastale = QStringLiteral("1.000,00");
        r.AliquotaIci = QStringLiteral("7");
        r.RivalutazioneCatastale = QStringLiteral("5");
        r.RivalutazioneDominicale = QStringLiteral("0");
        r.DetrazioneAbPrincipale = QStringLiteral("0");
        // mesi and quota can be overridden, so tests can write values the calculation refuses,
        // such as 13 months or a share of 150.
        r.TotaleMesi = mesi;
        r.MesiPrimoSemestre = QStringLiteral("6");
        r.MesiSecondoSemestre = QStringLiteral("6");
        r.PercentualePossesso = quota;
        r.TipologiaImmobile = tipo;
        r.AbitazionePrincipale = principale;
        r.ImpostaTotale = imposta;
        r.TotaleContribuente = imposta;
        r.DetrazioneTotale = detrazione;
        r.ImportoAcconto = acconto;
        r.DetrazioneAcconto = detrazioneAcconto;
        r.ImportoSaldo = saldo;
        r.DetrazioneSaldo = detrazioneSaldo;
        r.NumeroProprietari = proprietari;
        return r.Riga();
    }
};

// A main home of 2001, in lire: June and December instalments of 1.234.567 each.
inline const Immobile CasaDel2001{.anno = "2001",
                                  .tipo = "0",
                                  .principale = "1",
                                  .imposta = "2.469.134",
                                  .detrazione = "206.580",
                                  .acconto = "1.234.567",
                                  .detrazioneAcconto = "103.290",
                                  .saldo = "1.234.567",
                                  .detrazioneSaldo = "103.290",
                                  .proprietari = "1"};
