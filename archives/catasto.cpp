#include "archives/catasto.h"

#include "core/calcolo.h"
#include "core/helpers.h"
#include "platform/collation.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <array>
#include <cerrno>
#include <unistd.h>

namespace archives
{

namespace
{

constexpr QChar Separatore = u';';
const QString TestoSeparatore(Separatore);
// How the notes store a line break.
const QString APcapo = QStringLiteral("\\");
const QString FineRiga = QStringLiteral("\r\n");

using Campo = QString RecordCatastale::*;
constexpr std::array<Campo, RecordCatastale::NumeroCampi> Campi = {
    &RecordCatastale::Proprietario,
    &RecordCatastale::Comune,
    &RecordCatastale::Ubicazione,
    &RecordCatastale::Tipologia,
    &RecordCatastale::Partita,
    &RecordCatastale::Sezione,
    &RecordCatastale::Foglio,
    &RecordCatastale::Numero,
    &RecordCatastale::Subalterno,
    &RecordCatastale::Categoria,
    &RecordCatastale::Classe,
    &RecordCatastale::Vani,
    &RecordCatastale::MetriQuadrati,
    &RecordCatastale::PercentualePossesso,
    &RecordCatastale::RenditaCatastale,
    &RecordCatastale::RedditoAgrario,
    &RecordCatastale::RedditoDominicale,
    &RecordCatastale::Annotazioni,
};

// A field that cannot split its line: each ";", CR and LF becomes the given text.
QString Pulito(QString testo, const QString &aCapo)
{
    // A line break of the box is CR LF; a lone CR or LF (pasted, or from elsewhere) counts as one too.
    testo.replace(FineRiga, QStringLiteral("\n")).replace(u'\r', u'\n');
    testo.replace(Separatore, u' ');
    return testo.replace(u'\n', aCapo);
}

QString CampoDi(const QString &riga, int n)
{
    return core::EstraiCampo(riga, TestoSeparatore, n);
}

// A municipality or location cut, or padded with blanks, to its column.
QString Colonna(const QString &testo, int larghezza)
{
    return testo.leftJustified(larghezza, u' ', true);
}

QString ImportoOTrattini(const QString &importo)
{
    return importo.isEmpty() ? QStringLiteral("    ---") : importo;
}

} // namespace

QString RecordCatastale::Riga() const
{
    QStringList campi;
    campi.reserve(NumeroCampi);
    for (Campo campo : Campi)
        campi.append(
            Pulito(this->*campo, campo == &RecordCatastale::Annotazioni ? APcapo : QStringLiteral(" ")));
    return platform::asWindows1252(campi.join(Separatore));
}

RecordCatastale RecordCatastale::DaRiga(const QString &riga)
{
    RecordCatastale record;
    const auto campi = QStringView(riga).split(Separatore);
    for (qsizetype i = 0; i < NumeroCampi && i < campi.size(); ++i)
        record.*Campi[i] = campi[i].toString();
    record.Annotazioni.replace(APcapo, FineRiga);
    return record;
}

QString ChiaveRiga(const QString &riga)
{
    return QStringList{CampoDi(riga, 1), CampoDi(riga, 2), CampoDi(riga, 3)}.join(Separatore);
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
        const QString nome = CampoDi(riga, 1);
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
                                     const std::function<bool(const QString &)> &daTogliere,
                                     const std::optional<QString> &nuova)
{
    return platform::rewriteFile(percorso, [&](QByteArray &contenuto) {
        QStringList righe = platform::splitLines(platform::fromWindows1252(contenuto));
        const auto trovata = std::find_if(righe.begin(), righe.end(), daTogliere);
        if (trovata != righe.end())
            righe.erase(trovata);
        if (nuova)
            righe.append(*nuova);
        if (!righe.isEmpty()) {
            OrdinaCatasto(righe);
            contenuto = platform::joinLines(righe);
            return platform::FileStatus();
        }
        // Nothing left: the file goes, while the lock still keeps others out. The content is left
        // as read, so nothing is written in its place.
        if (::unlink(QFile::encodeName(percorso).constData()) != 0)
            return platform::FileStatus::fromErrno(percorso, errno);
        return platform::FileStatus();
    });
}

std::vector<RigaElenco> ElencoImmobili(const QStringList &righe, const QString &proprietario,
                                       const QString &separatore)
{
    std::vector<RigaElenco> elenco;
    for (const TipologiaCatasto tipo : {Fabbricato, Terreno, AreaFabbricabile}) {
        const QString cercato = QString::number(tipo);
        for (qsizetype i = 0; i < righe.size(); ++i) {
            const QString &riga = righe[i];
            if (CampoDi(riga, 4) != cercato || CampoDi(riga, 1) != proprietario)
                continue;
            const QStringList parti{Colonna(CampoDi(riga, 2), 12), Colonna(CampoDi(riga, 3), 25),
                                    ImportoOTrattini(CampoDi(riga, 15)), ImportoOTrattini(CampoDi(riga, 17))};
            elenco.push_back({parti.join(separatore), int(i)});
        }
    }
    return elenco;
}

QString TogliPercento(const QString &testo)
{
    return testo.endsWith(u'%') ? testo.chopped(1) : testo;
}

DatiCalcolo DatiPerCalcolo(const QString &riga)
{
    DatiCalcolo dati;
    dati.contribuente = CampoDi(riga, 1);
    dati.indirizzo = CampoDi(riga, 3);
    dati.comune = CampoDi(riga, 2);
    const QString tipologia = CampoDi(riga, 4);
    dati.reddito = CampoDi(riga, tipologia == QLatin1String("1") ? 17 : 15);
    dati.quota = TogliPercento(CampoDi(riga, 14));
    const QString categoria = CampoDi(riga, 10);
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
