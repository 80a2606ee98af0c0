/*
 * Prints the sheet of one cadastral record: labels and values at fixed heights, then the notes.
 * Notes longer than 65 characters are wrapped by DividiTesto, and notes that reach the foot carry
 * on over further pages. Every page begins without the numbered foot and gets only the rights line
 * and the reference to "Footers", which chiudi then defines empty.
 */
#include "shell/report_immobile.h"

#include <QList>

namespace shell
{

namespace
{

constexpr int LunghezzaNote = 65;
constexpr double Passo = 0.6;
constexpr double UltimaNota = 1.5; // the lowest note line of a page, just above the foot
constexpr double PrimaNotaSeguito = 26.5;

struct Voce {
    double y;
    QString etichetta;
    QString valore;
    const char *font = "Fnt1";
};

// The first ticked type names the property; with none ticked the line stays blank.
QString testoTipologia(const std::array<bool, 3> &tipologia)
{
    if (tipologia[0])
        return QStringLiteral("Fabbricato");
    if (tipologia[1])
        return QStringLiteral("Terreno");
    if (tipologia[2])
        return QStringLiteral("Area edificabile");
    return {};
}

void piede(FoglioReport &foglio)
{
    foglio.rigaDiritti();
    foglio.pdf().DrawObject(QStringLiteral("Footers"));
}

} // namespace

QStringList DividiTesto(const QString &testo, int n)
{
    n = qMax(n, 1);
    // The list starts with ceil(length / n) entries, and scrivi extends it whenever k runs past
    // them.
    QStringList righe((testo.size() + n - 1) / n);
    qsizetype k = 0; // the entry of the current line
    const auto scrivi = [&](const QString &riga) {
        if (k >= righe.size())
            righe.resize(k + 1);
        righe[k] = riga;
    };
    QString corrente;
    // Splitting at single blanks turns each extra blank into an empty word, which adds a blank to
    // the line. Example with n 4 and "ab cdefghij": "ab " comes first, the long word fills it to
    // "ab c", "defg" follows and "hij " ends it.
    for (QString parola : testo.split(u' ')) {
        if (parola.size() > n) {
            // The current line is filled up with the start of the word, the rest goes on new lines.
            const qsizetype spazio = qMax<qsizetype>(n - corrente.size(), 0);
            scrivi(corrente + parola.left(spazio));
            parola.remove(0, spazio);
            for (; parola.size() > n; parola.remove(0, n)) {
                ++k;
                scrivi(parola.left(n));
            }
            ++k;
            corrente = parola + u' ';
        } else {
            corrente += parola + u' ';
            if (corrente.size() > n) {
                ++k;
                corrente = parola + u' ';
            }
        }
        scrivi(corrente);
    }
    return righe;
}

platform::FileStatus StampaImmobilePdf(const archives::SchedaImmobile &dati,
                                       const DestinazioneReport &destinazione)
{
    const auto &[fabbricato, terreno, area] = dati.tipologia;
    const auto &t = dati.catastali;
    // The land's two incomes take one more line.
    const double e = !fabbricato && terreno ? 0.6 : 0;

    // Heights are fixed, so rows that a type omits leave their band empty instead of closing up.
    QList<Voce> voci{
        {25.5, QStringLiteral("Comune:"), dati.comune},
        {24.9, QStringLiteral("Ubicazione/Descrizione:"), dati.ubicazione},
        {24.3, QStringLiteral("Tipologia:"), testoTipologia(dati.tipologia)},
        {23.7, QStringLiteral("Partita:"), t[0]},
        {23.1, QStringLiteral("Sezione:"), t[1]},
        {22.5, QStringLiteral("Foglio:"), t[2]},
        {21.9, QStringLiteral("Numero:"), t[3]},
        {21.3, QStringLiteral("Subalterno:"), t[4]},
    };
    if (fabbricato) {
        voci.append({20.7, QStringLiteral("Categoria:"), t[5]});
        voci.append({20.1, QStringLiteral("Classe:"), t[6]});
        voci.append({19.5, QStringLiteral("Vani catastali:"), t[7]});
    }
    voci.append({18.9, QStringLiteral("Metri quadrati:"), t[8]});
    voci.append({18.3, QStringLiteral("Percentuale di possesso:"), ConPercento(t[9])});
    if (fabbricato) {
        voci.append({17.7, QStringLiteral("Rendita catastale:"), dati.rendita, "Fnt2"});
    } else if (terreno) {
        voci.append({17.7, QStringLiteral("Reddito agrario:"), dati.redditoAgrario, "Fnt2"});
        voci.append({17.1, QStringLiteral("Reddito dominicale:"), dati.redditoDominicale, "Fnt2"});
    } else if (area) {
        voci.append({17.7, QStringLiteral("Rendita:"), dati.rendita, "Fnt2"});
    }

    FoglioReport foglio(QStringLiteral("Dati catastali immobile"), Fnt4::CourierStandard, destinazione);
    foglio.nuovaPagina(false);
    piede(foglio);
    foglio.intestazione(QStringLiteral("Archivio dati catastali immobili - ") + dati.nome, 27.0, false, 26.5);
    // The notes start one pitch below the last income: at 17.1, or at 16.5 when land adds its
    // second income.
    const double yNote = 17.1 - e;
    for (const Voce &v : voci)
        foglio.testo(1.5, v.y, v.etichetta, v.font, 10);
    foglio.testo(1.5, yNote, QStringLiteral("Annotazioni:"), "Fnt1", 10);
    for (const Voce &v : voci)
        foglio.testo(7.0, v.y, v.valore, v.font, 10);

    const QStringList note =
        dati.note.size() <= LunghezzaNote ? QStringList{dati.note} : DividiTesto(dati.note, LunghezzaNote);
    // Notes too long for the sheet go on over further pages, from the top, with the same foot.
    double y = yNote;
    int riga = 0;
    for (const QString &linea : note) {
        // The small margin keeps a line computed as exactly 1.5 on the page despite rounding. From
        // 17.1 a page takes 27 lines down to 1.5; a continuation page from 26.5 takes 42.
        if (y - Passo * riga < UltimaNota - 1e-9) {
            foglio.pdf().EndPage();
            foglio.nuovaPagina(false);
            piede(foglio);
            y = PrimaNotaSeguito;
            riga = 0;
        }
        foglio.testo(7.0, y - Passo * riga, linea, "Fnt1", 10);
        ++riga;
    }
    // Vuoto defines the object that every page refers to but puts nothing in it, so no "di M"
    // appears.
    return foglio.chiudi(Footers::Vuoto);
}

} // namespace shell
