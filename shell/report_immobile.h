#pragma once

#include "shell/report_frame.h"

#include <QString>
#include <QStringList>
#include <array>

namespace shell
{

// What the property sheet reads of the cadastral record window, every text as shown.
struct DatiImmobileStampa {
    QString nome;                      // txtNome: the owner
    QString comune;                    // txtComune
    QString ubicazione;                // txtUbicazione: location or description
    std::array<bool, 3> tipologia{};   // Check1(0) to Check1(2): building, land, building plot
    std::array<QString, 10> catastali; // Text1(0) to Text1(9): partita, sezione, foglio, numero,
                                       // subalterno, categoria, classe, vani, square metres, share
    QString rendita;                   // txtRendita: cadastral income
    QString redditoAgrario;            // txtRA
    QString redditoDominicale;         // txtRD
    QString note;                      // txtNote, line breaks included
};

// Wraps a text into lines of at most n characters, breaking at single blanks: each line ends with
// one blank, except a line completed by the first part of a cut word; a word longer than n is cut
// into pieces of n characters. The list holds at least ceil(length / n) entries (the later ones
// empty when fewer lines are needed), and as many more as the text takes.
QStringList DividiTesto(const QString &testo, int n);

// Writes the property sheet.
platform::FileStatus StampaImmobilePdf(const DatiImmobileStampa &dati,
                                       const DestinazioneReport &destinazione);

} // namespace shell
