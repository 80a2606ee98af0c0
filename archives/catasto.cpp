/*
 * Composes, reads, lists and rewrites the lines of the cadastral register. A RecordCatastale is
 * turned into a line and back through the CampiCatasto table. The register helpers work on the
 * list of lines LeggiCatasto fills, so the index a RigaElenco carries points into that list.
 * RiscriviCatasto picks the line to drop inside the rewrite callback, so the match is made against
 * the file as it stands when it is rewritten, not against the list on screen. DatiPerCalcolo maps
 * one line to what the calculation window needs.
 */
#include "archives/catasto.h"

#include "archives/righe.h"
#include "core/calcolo.h"
#include "core/helpers.h"
#include "platform/collation.h"
#include "platform/textfile.h"
#include "platform/textlines.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <array>

namespace archives
{

namespace
{

// Field n counts from 1, as CampoCatastale does; the copy lets callers compare and store it.
QString CampoDi(const QString &riga, int n)
{
    return core::CampoDi(riga, n).toString();
}

// A municipality or location cut, or padded with blanks, to its column.
QString Colonna(const QString &testo, int larghezza)
{
    // The third argument truncates: "Roma" becomes "Roma" followed by 8 blanks, and a longer name
    // is cut to 12 characters.
    return testo.leftJustified(larghezza, u' ', true);
}

QString ImportoOTrattini(const QString &importo)
{
    // After trimming, these dashes pass clsListBox's numeric test, so an income column with a
    // missing amount stays right-aligned.
    return importo.isEmpty() ? QStringLiteral("    ---") : importo;
}

} // namespace

QString RecordCatastale::Riga() const
{
    return core::ComponiRecord(*this, CampiCatasto);
}

RecordCatastale RecordCatastale::DaRiga(const QString &riga)
{
    RecordCatastale record = core::LeggiRecord(riga, CampiCatasto);
    // Only the notes are converted back, so every "\" in them, including one typed by the user,
    // reads as CR LF.
    record.Annotazioni.replace(QString::fromUtf16(APcapoNote), QStringLiteral("\r\n"));
    return record;
}

QString ChiaveRiga(const QString &riga)
{
    return core::ChiaveRiga(riga, CampiChiaveCatasto);
}

QString PercorsoCatasto(const QString &cartella)
{
    return QDir(cartella).filePath(QString::fromUtf16(FileRegistroCatastale));
}

platform::FileStatus LeggiCatasto(const QString &percorso, QStringList &righe)
{
    return core::LeggiRigheArchivio(percorso, righe);
}

QStringList Proprietari(const QStringList &righe)
{
    QStringList nomi;
    QSet<QString> visti;
    for (const QString &riga : righe) {
        // A name's position comes from its first line; the set only answers whether the name was
        // met before.
        const QString nome = CampoDi(riga, CampoCatastale::Proprietario);
        if (!visti.contains(nome)) {
            visti.insert(nome);
            nomi.append(nome);
        }
    }
    return nomi;
}

void OrdinaCatasto(QStringList &righe)
{
    platform::sortCollated(righe);
}

platform::FileStatus AggiungiRecord(const QString &percorso, const QString &riga)
{
    return platform::appendLine(percorso, riga);
}

platform::FileStatus RiscriviCatasto(const QString &percorso,
                                     const std::function<bool(QStringView)> &daTogliere,
                                     const std::optional<QString> &nuova)
{
    return platform::rewriteLines(
        percorso,
        [&](const platform::TextLines &righe, platform::LinePlan &piano) {
            qsizetype tolta = -1;
            QString buffer;
            // The loop stops at the first match, so of two lines for which daTogliere holds, only
            // the earlier one goes.
            for (qsizetype i = 0; i < righe.size() && tolta < 0; ++i) {
                if (daTogliere(righe.view(i, buffer)))
                    tolta = i;
            }
            // tolta stays -1 when no line matches.
            PianoOrdinato(righe, tolta, nuova, piano);
            return platform::FileStatus();
        },
        platform::WhenEmpty::Remove);
}

std::vector<RigaElenco> ElencoImmobili(const QStringList &righe, const QString &proprietario,
                                       const QString &separatore)
{
    std::vector<RigaElenco> elenco;
    // One pass per type gives buildings first, then land, then building plots; lines of any other
    // type never match cercato.
    for (const TipologiaCatasto tipo : {Fabbricato, Terreno, AreaFabbricabile}) {
        const QString cercato = QString::number(tipo);
        for (qsizetype i = 0; i < righe.size(); ++i) {
            const QString &riga = righe[i];
            using namespace CampoCatastale;
            if (CampoDi(riga, Tipologia) != cercato || CampoDi(riga, Proprietario) != proprietario)
                continue;
            const QStringList parti{Colonna(CampoDi(riga, Comune), 12),
                                    Colonna(CampoDi(riga, Ubicazione), 25),
                                    ImportoOTrattini(CampoDi(riga, RenditaCatastale)),
                                    ImportoOTrattini(CampoDi(riga, RedditoDominicale))};
            // The index is the line's place in righe, not in the list being built, so a selected
            // row can be mapped back to its record.
            elenco.push_back({parti.join(separatore), int(i)});
        }
    }
    return elenco;
}

QString TogliPercento(const QString &testo)
{
    // Only one sign is removed: "50%%" gives "50%".
    return testo.endsWith(u'%') ? testo.chopped(1) : testo;
}

DatiCalcolo DatiPerCalcolo(const QString &riga)
{
    using namespace CampoCatastale;
    DatiCalcolo dati;
    dati.contribuente = CampoDi(riga, Proprietario);
    dati.indirizzo = CampoDi(riga, Ubicazione);
    dati.comune = CampoDi(riga, Comune);
    const QString tipologia = CampoDi(riga, Tipologia);
    // Land ("1") takes the dominical income; every other type takes the cadastral rent.
    dati.reddito = CampoDi(riga, tipologia == QLatin1String("1") ? RedditoDominicale : RenditaCatastale);
    dati.quota = TogliPercento(CampoDi(riga, PercentualePossesso));
    const QString categoria = CampoDi(riga, Categoria);
    // Type decides first: the category is only looked at for buildings. "D/5" and "A/10" are
    // offices, "B/3" falls under category B, and only the exact "C/1" is a shop. Anything else,
    // "C/10" or an empty category included, counts as a house.
    if (tipologia == QLatin1String("1"))
        dati.tipo = core::TerreniAgricoli;
    else if (tipologia == QLatin1String("2"))
        dati.tipo = core::AreeFabbricabili; // its market value is taxed at x1, never as a house
    else if (categoria.startsWith(u'D') || categoria == QLatin1String("A/10"))
        dati.tipo = core::Uffici;
    else if (categoria.startsWith(u'B'))
        dati.tipo = core::CategoriaB;
    else if (categoria == QLatin1String("C/1"))
        dati.tipo = core::Negozi;
    else
        dati.tipo = core::Abitazioni;
    return dati;
}

} // namespace archives
