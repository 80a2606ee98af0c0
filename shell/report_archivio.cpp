#include "shell/report_archivio.h"

#include "core/archivio.h"
#include "core/calcolo.h"
#include "platform/numbers.h"

#include <QHash>
#include <QList>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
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

// The fields of an archive line as views into it, field k at k - 1, "" past the last, as
// EstraiCampo gives them; the report reads no field beyond the 21st.
class Campi
{
public:
    explicit Campi(QStringView riga)
    {
        qsizetype k = 0;
        for (QStringView campo : riga.tokenize(u';')) {
            if (k == qsizetype(m_campi.size()))
                break;
            m_campi[k++] = campo;
        }
    }
    QStringView operator()(int k) const { return m_campi[k - 1]; }

private:
    std::array<QStringView, 21> m_campi{};
};

// "Bianchi Giovanni B" of NomeArchivio into `out`, which holds 18 characters; returns its length.
qsizetype nomeArchivio(QStringView contribuente, QChar *out)
{
    const qsizetype n = std::min<qsizetype>(contribuente.size(), 18);
    bool inizioParola = true;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = contribuente[i];
        out[i] = inizioParola ? c.toUpper() : c.toLower();
        inizioParola = out[i] == u' ';
    }
    return n;
}

QString impostaArchivio(QStringView acconto, QStringView saldo, int anno)
{
    const double somma =
        platform::numberOfText(acconto).value_or(0) + platform::numberOfText(saldo).value_or(0);
    return anno::scrivi(somma, anno);
}

// Each row is five texts of a report of many thousand rows: the fields stay views into the line.
void rigaTabella(FoglioReport &foglio, double y, const QString &riga)
{
    const Campi campo(riga);
    const QStringView anno = campo(4);
    QChar nome[18];
    foglio.testo(1.7, y, QStringView(nome, nomeArchivio(campo(1), nome)), "Fnt1", 10);
    QVarLengthArray<char16_t, 160> luogo;
    luogo.append(campo(3).utf16(), campo(3).size());
    luogo.append(u" - ", 3);
    luogo.append(campo(2).utf16(), campo(2).size());
    foglio.testo(5.2, y, QStringView(luogo.data(), luogo.size()), "Fnt1", 10);
    foglio.testo(13.6, y, anno, "Fnt1", 10);
    foglio.testo(16.8, y, campo(5), "Fnt1", 10, 1);
    foglio.testo(19.3, y, impostaArchivio(campo(19), campo(21), anno::daTesto(anno.toString())), "Fnt1", 10,
                 1);
}

// The key of an archive line as ChiaveRiga makes it: a view of the line when it has four fields or
// more, otherwise the padded text, kept alive in `padded`.
QStringView chiaveDi(const QString &riga, std::deque<QString> &padded)
{
    qsizetype fine = -1;
    int separatori = 0;
    while (separatori < 4 && (fine = riga.indexOf(u';', fine + 1)) >= 0)
        ++separatori;
    if (separatori == 4)
        return QStringView(riga).left(fine);
    padded.push_back(ChiaveRiga(riga));
    return padded.back();
}

} // namespace

QString NomeArchivio(const QString &contribuente)
{
    QChar nome[18];
    return QString(nome, nomeArchivio(contribuente, nome));
}

QString ImpostaArchivio(const QString &acconto, const QString &saldo, const QString &annoContributivo)
{
    return impostaArchivio(acconto, saldo, anno::daTesto(annoContributivo));
}

platform::FileStatus StampaArchivioPdf(const DatiArchivioStampa &dati, const DestinazioneReport &destinazione)
{
    // The lines of each key in file order, looked up once per listed row instead of a pass over the
    // whole archive for each: the first and last line of each key, and from each line the next.
    const qsizetype righe = dati.archivio.size();
    std::deque<QString> padded;
    QHash<QStringView, std::pair<qsizetype, qsizetype>> perChiave;
    perChiave.reserve(righe);
    std::vector<qsizetype> seguente(size_t(righe), -1);
    for (qsizetype j = 0; j < righe; ++j) {
        const QStringView chiave = chiaveDi(dati.archivio[j], padded);
        const auto it = perChiave.find(chiave);
        if (it == perChiave.end()) {
            perChiave.insert(chiave, {j, j});
        } else {
            seguente[size_t(it->second)] = j;
            it->second = j;
        }
    }

    FoglioReport foglio(QStringLiteral("Archivio immobili ICI"), Fnt4::ArialGrassettoCorsivo, destinazione);
    testaPagina(foglio);
    int k = 0;
    const auto &[contribuenti, indirizzi, comuni, anni] = dati.elenco;
    QString chiave;
    for (qsizetype i = 0; i < contribuenti.size(); ++i) {
        chiave.resize(0);
        for (const QStringList *colonna : {&contribuenti, &indirizzi, &comuni, &anni}) {
            if (colonna != &contribuenti)
                chiave += u';';
            if (i < colonna->size())
                chiave += (*colonna)[i];
        }
        const auto trovate = perChiave.constFind(QStringView(chiave));
        if (trovate == perChiave.constEnd())
            continue;
        for (qsizetype j = trovate->first; j >= 0; j = seguente[size_t(j)]) {
            rigaTabella(foglio, PrimaRiga - Passo * k, dati.archivio[j]);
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
