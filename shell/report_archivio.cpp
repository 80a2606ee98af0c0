#include "shell/report_archivio.h"

#include "archives/archiviodati.h"
#include "core/archivio.h"
#include "core/calcolo.h"
#include "platform/textcase.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace shell
{

using namespace core;

namespace
{

constexpr double PrimaRiga = 25.0;
constexpr double Passo = 0.5;
constexpr double UltimaRiga = 2.1;

// Column lines, left to right, and the headings above the columns.
constexpr double Colonne[] = {5.0, 13.0, 15.0, 17.0};
struct Titolo {
    double x;
    const char *testo;
};
constexpr Titolo Titoli[] = {
    {2.8, "Nome"}, {7.8, "Ubicazione"}, {13.5, "Anno"}, {15.3, "Rendita"}, {17.8, "ICI"}};

void testaPagina(FoglioReport &foglio)
{
    clsPDFWriter &pdf = foglio.pdf();
    foglio.nuovaPagina(true);
    foglio.testo(1.5, 27.7, QStringLiteral("Fiscoro - Archivio immobili"), "Fnt2", 14);
    pdf.SetLineWidth(0.01f);
    pdf.Rectangle(1.5f, 2.0f, 18.0f, 25.0f, 1, 0.1f);
    pdf.SetDash(0.05f, 0.05f);
    for (double x : Colonne) {
        pdf.MoveTo(float(x), 27.0f);
        pdf.LineTo(float(x), 2.0f, 1);
    }
    pdf.SetDash(0, 0);
    foglio.regola(25.7);
    for (const Titolo &t : Titoli)
        foglio.testo(t.x, 26.1, QString::fromUtf8(t.testo), "Fnt4", 10);
}

// The fields of an archive line as views into it, "" past the last; the report reads no field beyond
// the December instalment.
using Campi = CampiRiga<CampoImportoSaldo>;

// "Bianchi Giovanni B" of NomeArchivio into `out`, which holds 18 characters; returns its length.
qsizetype nomeArchivio(QStringView contribuente, QChar *out)
{
    const qsizetype n = std::min<qsizetype>(contribuente.size(), 18);
    bool inizioParola = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = contribuente[i].unicode();
        out[i] = inizioParola ? platform::upperCase(c) : platform::lowerCase(c);
        inizioParola = out[i] == u' ';
    }
    return n;
}

// The "ICI" column into `testo`; false when an instalment is no number.
bool impostaArchivio(QStringView acconto, QStringView saldo, int anno, platform::NumberChars &testo)
{
    const std::optional<double> a = archives::ImportoLetto(acconto), s = archives::ImportoLetto(saldo);
    if (!a || !s)
        return false;
    anno::scrivi(*a + *s, anno, testo);
    return true;
}

// A line whose instalment is no number ends the report: the failure names its calculation and the
// field, labelled as the clipboard copy labels it.
platform::FileStatus importoIlleggibile(const Campi &campo)
{
    const int n =
        archives::ImportoLetto(campo(CampoImportoAcconto)) ? CampoImportoSaldo : CampoImportoAcconto;
    return platform::FileStatus::failure(
        QStringLiteral(
            "Un calcolo dell'archivio ha una rata che non è un importo:\r\n%1, %2 - %3, %4\r\n%5%6")
            .arg(campo(CampoContribuente), campo(CampoComune), campo(CampoIndirizzo), campo(CampoAnno),
                 archives::EtichettaCampo(n), campo(n)));
}

// Each row is five texts of a report of many thousand rows: the fields stay views into the line.
// False, with nothing drawn, for a line whose instalment is no number.
bool rigaTabella(FoglioReport &foglio, double y, const Campi &campo)
{
    const QStringView anno = campo(CampoAnno);
    platform::NumberChars imposta;
    if (!impostaArchivio(campo(CampoImportoAcconto), campo(CampoImportoSaldo), archives::AnnoCampo(anno),
                         imposta))
        return false;
    QChar nome[18];
    foglio.testo(1.7, y, QStringView(nome, nomeArchivio(campo(CampoContribuente), nome)), "Fnt1", 10);
    const QStringView comune = campo(CampoComune), indirizzo = campo(CampoIndirizzo);
    QVarLengthArray<char16_t, 160> luogo;
    luogo.append(comune.utf16(), comune.size());
    luogo.append(u" - ", 3);
    luogo.append(indirizzo.utf16(), indirizzo.size());
    foglio.testo(5.2, y, QStringView(luogo.data(), luogo.size()), "Fnt1", 10);
    foglio.testo(13.6, y, anno, "Fnt1", 10);
    foglio.testo(16.8, y, campo(CampoRendita), "Fnt1", 10, 1);
    foglio.testo(19.3, y, QStringView(imposta.data(), imposta.size()), "Fnt1", 10, 1);
    return true;
}

// The key of an archive line as ChiaveRiga makes it: a view of the line when it has four fields or
// more, otherwise the padded text, kept in `padded`.
QStringView chiaveDi(QStringView riga, QString &padded)
{
    if (const qsizetype fine = FineChiave(riga, CampiChiave); fine >= 0)
        return riga.first(fine);
    padded = ChiaveRiga(riga, CampiChiave);
    return padded;
}

// A hash of a key for the index below, eight bytes a step: the keys come from the user's own
// archive, so nothing needs the hardening of a general hash.
quint64 hashChiave(QStringView chiave)
{
    constexpr quint64 Molt = 0x9E3779B97F4A7C15ull;
    const auto *byte = reinterpret_cast<const unsigned char *>(chiave.utf16());
    size_t resto = size_t(chiave.size()) * 2;
    quint64 h = resto * Molt;
    for (; resto >= 8; byte += 8, resto -= 8) {
        quint64 parola;
        std::memcpy(&parola, byte, 8);
        h = (h ^ parola) * Molt;
        h ^= h >> 29;
    }
    if (resto > 0) {
        quint64 parola = 0;
        std::memcpy(&parola, byte, resto);
        h = (h ^ parola) * Molt;
    }
    h ^= h >> 32;
    h *= Molt;
    return h ^ (h >> 29);
}

// The archive lines by key, in the list's order: for each line the first line of its key and the next
// one of the same key. An open table of the keys' hashes, one probe reading one slot; a key is read
// again from its line only to tell apart two keys of one hash.
class IndiceChiavi
{
public:
    explicit IndiceChiavi(const platform::ListLines &archivio)
        : m_prima(size_t(archivio.size())), m_seguente(size_t(archivio.size()), -1)
    {
        const size_t righe = m_prima.size();
        size_t posti = 16;
        while (posti < righe * 2)
            posti *= 2;
        std::vector<Posto> tabella(posti);
        const size_t maschera = posti - 1;
        // The hashes first, the slots then, each asked for a few keys ahead: the slots of a large
        // archive are spread over megabytes, and each probe would otherwise wait for memory.
        std::vector<quint64> hash(righe);
        QString buffer, padded;
        for (size_t j = 0; j < righe; ++j)
            hash[j] = hashChiave(chiaveDi(archivio.view(qsizetype(j), buffer), padded));
        QString altroBuffer, altroPadded;
        for (size_t j = 0; j < righe; ++j) {
            if (j + Anticipo < righe)
                __builtin_prefetch(&tabella[size_t(hash[j + Anticipo]) & maschera]);
            const auto corto = quint32(hash[j] >> 32);
            size_t i = size_t(hash[j]) & maschera;
            QStringView chiave;
            for (;; i = (i + 1) & maschera) {
                const Posto &posto = tabella[i];
                if (posto.prima < 0)
                    break;
                if (posto.hash != corto)
                    continue;
                if (chiave.isNull())
                    chiave = chiaveDi(archivio.view(qsizetype(j), buffer), padded);
                if (chiaveDi(archivio.view(posto.prima, altroBuffer), altroPadded) == chiave)
                    break;
            }
            Posto &posto = tabella[i];
            if (posto.prima < 0) {
                posto = {corto, qint32(j), qint32(j)};
            } else {
                m_seguente[size_t(posto.ultima)] = qint32(j);
                posto.ultima = qint32(j);
            }
            m_prima[j] = posto.prima;
        }
    }

    // The first line with the key of line j.
    qsizetype primaDi(qsizetype j) const { return m_prima[size_t(j)]; }
    // The line after j with the same key, -1 after the last.
    qsizetype seguente(qsizetype j) const { return m_seguente[size_t(j)]; }

private:
    static constexpr size_t Anticipo = 16;
    struct Posto {
        quint32 hash = 0;
        qint32 prima = -1;
        qint32 ultima = -1;
    };

    std::vector<qint32> m_prima;
    std::vector<qint32> m_seguente;
};

} // namespace

QString NomeArchivio(const QString &contribuente)
{
    QChar nome[18];
    return QString(nome, nomeArchivio(contribuente, nome));
}

std::optional<QString> ImpostaArchivio(const QString &acconto, const QString &saldo,
                                       const QString &annoContributivo)
{
    platform::NumberChars testo;
    if (!impostaArchivio(acconto, saldo, anno::daTesto(annoContributivo), testo))
        return std::nullopt;
    return QString(reinterpret_cast<const QChar *>(testo.data()), testo.size());
}

platform::FileStatus StampaArchivioPdf(const archives::SchedaArchivio &dati,
                                       const DestinazioneReport &destinazione)
{
    // The lines of each key, looked up once per listed row instead of a pass over the whole archive
    // for each. A row shows the key of its own line, so that line leads to the others.
    const IndiceChiavi indice(dati.archivio);

    FoglioReport foglio(QStringLiteral("Archivio immobili ICI"), Fnt4::ArialGrassettoCorsivo, destinazione);
    testaPagina(foglio);
    int k = 0;
    // Only a damaged archive holds a key twice, and then lists it in as many rows: its lines are
    // printed once, under the first of them.
    std::vector<char> stampata(size_t(dati.archivio.size())); // by a key's first line
    QString buffer;
    for (const int riga : dati.elenco) {
        const qsizetype prima = indice.primaDi(riga);
        if (std::exchange(stampata[size_t(prima)], true))
            continue;
        for (qsizetype j = prima; j >= 0; j = indice.seguente(j)) {
            const Campi campo(dati.archivio.view(j, buffer));
            if (!rigaTabella(foglio, PrimaRiga - Passo * k, campo))
                return importoIlleggibile(campo);
            ++k;
            if (PrimaRiga - Passo * k < UltimaRiga) {
                foglio.pdf().EndPage();
                testaPagina(foglio);
                k = 0;
            }
        }
    }
    return foglio.chiudi(Footers::Totale);
}

} // namespace shell
