#include "shell/report_archivio.h"

#include "archives/archiviodati.h"
#include "core/archivio.h"
#include "core/calcolo.h"
#include "platform/textcase.h"

#include <QList>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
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
// more, otherwise the padded text, kept alive in `padded`.
QStringView chiaveDi(const QString &riga, std::deque<QString> &padded)
{
    if (const qsizetype fine = FineChiave(riga, CampiChiave); fine >= 0)
        return QStringView(riga).first(fine);
    padded.push_back(ChiaveRiga(riga));
    return padded.back();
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

// The archive lines by key, in file order: for each key its first and last line, and from each line
// the first and the next of the same key. An open table of the keys' hashes, one probe reading one
// slot: the report looks up every listed row of archives of a hundred thousand lines.
class IndiceChiavi
{
public:
    explicit IndiceChiavi(const QStringList &archivio)
        : m_chiavi(size_t(archivio.size())), m_prima(size_t(archivio.size())),
          m_seguente(size_t(archivio.size()), -1)
    {
        size_t posti = 16;
        while (posti < m_chiavi.size() * 2)
            posti *= 2;
        m_posti.assign(posti, Posto{});
        m_maschera = posti - 1;
        std::vector<quint64> hash(m_chiavi.size());
        for (size_t j = 0; j < m_chiavi.size(); ++j) {
            if (j + Anticipo < m_chiavi.size())
                anticipaTesto(archivio[qsizetype(j + Anticipo)], 2);
            m_chiavi[j] = chiaveDi(archivio[qsizetype(j)], m_padded);
            hash[j] = hashChiave(m_chiavi[j]);
        }
        for (size_t j = 0; j < m_chiavi.size(); ++j) {
            if (j + Anticipo < m_chiavi.size())
                anticipa(hash[j + Anticipo]);
            const quint64 h = hash[j];
            Posto &posto = m_posti[trova(h, [&](QStringView altra) { return altra == m_chiavi[j]; })];
            if (posto.prima < 0) {
                posto = {quint32(h >> 32), qint32(j), qint32(j)};
            } else {
                m_seguente[size_t(posto.ultima)] = qint32(j);
                posto.ultima = qint32(j);
            }
            m_prima[j] = posto.prima;
        }
    }

    qsizetype righe() const { return qsizetype(m_chiavi.size()); }
    // The key of line j, as ChiaveRiga makes it.
    QStringView chiave(qsizetype j) const { return m_chiavi[size_t(j)]; }
    // The first line with the key of line j.
    qsizetype primaDi(qsizetype j) const { return m_prima[size_t(j)]; }

    // How many keys ahead the slot of a key is asked for: the slots of a large archive are spread
    // over megabytes, and each probe would otherwise wait for memory.
    static constexpr size_t Anticipo = 16;
    // Starts reading the slot of a key that will be looked up shortly.
    void anticipa(quint64 hash) const { __builtin_prefetch(&m_posti[size_t(hash) & m_maschera]); }
    // Starts reading the line that a key's slot, asked for earlier, most likely names.
    void anticipaRiga(quint64 hash, const QStringList &archivio) const
    {
        const qint32 j = m_posti[size_t(hash) & m_maschera].prima;
        if (j >= 0) {
            __builtin_prefetch(&m_chiavi[size_t(j)]);
            anticipaTesto(archivio[j], 6);
        }
    }
    // Starts reading the first cache lines of a text.
    static void anticipaTesto(const QString &testo, int linee)
    {
        const char *byte = reinterpret_cast<const char *>(testo.constData());
        const qsizetype fine = testo.size() * 2;
        for (qsizetype k = 0; k < fine && k < 64 * linee; k += 64)
            __builtin_prefetch(byte + k);
    }
    // The first line whose key, of that hash, `uguale` accepts; -1 when none has it.
    template <class Uguale> qsizetype prima(quint64 hash, Uguale uguale) const
    {
        return m_posti[trova(hash, uguale)].prima;
    }
    // The line after j with the same key, -1 after the last.
    qsizetype seguente(qsizetype j) const { return m_seguente[size_t(j)]; }

private:
    struct Posto {
        quint32 hash = 0;
        qint32 prima = -1;
        qint32 ultima = -1;
    };

    // The slot of the key: its own, or the empty one where it would go.
    template <class Uguale> size_t trova(quint64 h, Uguale uguale) const
    {
        const auto corto = quint32(h >> 32);
        for (size_t i = size_t(h) & m_maschera;; i = (i + 1) & m_maschera) {
            const Posto &posto = m_posti[i];
            if (posto.prima < 0 || (posto.hash == corto && uguale(m_chiavi[size_t(posto.prima)])))
                return i;
        }
    }

    std::deque<QString> m_padded;
    std::vector<QStringView> m_chiavi;
    std::vector<qint32> m_prima;
    std::vector<qint32> m_seguente;
    std::vector<Posto> m_posti;
    size_t m_maschera = 0;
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
    // The lines of each key in file order, looked up once per listed row instead of a pass over the
    // whole archive for each.
    const IndiceChiavi indice(dati.archivio);

    FoglioReport foglio(QStringLiteral("Archivio immobili ICI"), Fnt4::ArialGrassettoCorsivo, destinazione);
    testaPagina(foglio);
    int k = 0;
    // Named references rather than a structured binding: the lambdas below capture them.
    const QStringList &contribuenti = dati.elenco[0];
    const QStringList &indirizzi = dati.elenco[1];
    const QStringList &comuni = dati.elenco[2];
    const QStringList &anni = dati.elenco[3];
    QVarLengthArray<char16_t, 160> testoChiave;
    const auto chiave = [&](size_t i) {
        testoChiave.clear();
        for (const QStringList *colonna : {&contribuenti, &indirizzi, &comuni, &anni}) {
            if (colonna != &contribuenti)
                testoChiave.append(u';');
            if (i < size_t(colonna->size())) {
                const QStringView testo = (*colonna)[qsizetype(i)];
                testoChiave.append(testo.utf16(), testo.size());
            }
        }
        return QStringView(testoChiave.data(), testoChiave.size());
    };
    // The key compared piece by piece, as it would read built: the four columns between ";".
    const auto uguale = [&](size_t i, QStringView altra) {
        qsizetype at = 0;
        for (const QStringList *colonna : {&contribuenti, &indirizzi, &comuni, &anni}) {
            if (colonna != &contribuenti && (at >= altra.size() || altra[at++] != u';'))
                return false;
            if (i < size_t(colonna->size())) {
                const QStringView testo = (*colonna)[qsizetype(i)];
                if (altra.size() - at < testo.size() ||
                    (!testo.isEmpty() &&
                     std::memcmp(testo.utf16(), altra.utf16() + at, 2 * size_t(testo.size())) != 0))
                    return false;
                at += testo.size();
            }
        }
        return at == altra.size();
    };
    // Each row is matched ahead of its turn. The window mostly lists the archive in its own order:
    // a row is first compared with the line after the last one matched, and only a row that is not
    // that line has its key hashed and its slot asked for. Memory is asked for in stages: the texts
    // of a row's four columns, then the row is matched (or its slot asked for) and the lines that
    // follow are asked for, then the line a slot names; by the row's turn, its line is at hand.
    struct Abbinata {
        qsizetype riga = -1; // the line it matched, or -1 when only its hash is known
        quint64 hash = 0;
    };
    constexpr size_t Anticipo = IndiceChiavi::Anticipo;
    const auto righe = size_t(contribuenti.size());
    const auto anticipaColonne = [&](size_t i) {
        for (const QStringList *colonna : {&contribuenti, &indirizzi, &comuni, &anni}) {
            if (i < size_t(colonna->size()))
                IndiceChiavi::anticipaTesto((*colonna)[qsizetype(i)], 1);
        }
    };
    std::array<Abbinata, Anticipo> anticipati{};
    // The line after the last one matched in order.
    qsizetype seguito = 0;
    std::vector<char> stampata(size_t(dati.archivio.size())); // by a key's first line
    const auto anticipa = [&](size_t i) {
        if (i + Anticipo < righe)
            anticipaColonne(i + Anticipo);
        if (seguito + qsizetype(Anticipo) < indice.righe())
            IndiceChiavi::anticipaTesto(dati.archivio[seguito + qsizetype(Anticipo)], 6);
        Abbinata &a = anticipati[i % Anticipo];
        if (seguito < indice.righe() && uguale(i, indice.chiave(seguito))) {
            a = {seguito++, 0};
        } else {
            a = {-1, hashChiave(chiave(i))};
            indice.anticipa(a.hash);
        }
    };
    for (size_t i = 0; i < std::min(Anticipo, righe); ++i)
        anticipaColonne(i);
    for (size_t i = 0; i < std::min(Anticipo, righe); ++i)
        anticipa(i);
    for (size_t i = 0; i < righe; ++i) {
        const Abbinata abbinata = anticipati[i % Anticipo];
        if (i + Anticipo < righe)
            anticipa(i + Anticipo);
        if (const Abbinata &dopo = anticipati[(i + Anticipo / 2) % Anticipo];
            i + Anticipo / 2 < righe && dopo.riga < 0)
            indice.anticipaRiga(dopo.hash, dati.archivio);
        const qsizetype prima =
            abbinata.riga >= 0
                ? indice.primaDi(abbinata.riga)
                : indice.prima(abbinata.hash, [&](QStringView altra) { return uguale(i, altra); });
        // Only a damaged archive holds a key twice, and then lists it in as many rows: its lines are
        // printed once, under the first of them.
        if (prima >= 0 && std::exchange(stampata[size_t(prima)], true))
            continue;
        for (qsizetype j = prima; j >= 0; j = indice.seguente(j)) {
            const Campi campo(dati.archivio[j]);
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
