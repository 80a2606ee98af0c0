#include "shell/report_archivio.h"

#include "core/archivio.h"
#include "core/calcolo.h"
#include "platform/numbers.h"

#include <QHash>
#include <QList>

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

void rigaTabella(FoglioReport &foglio, double y, const QString &riga)
{
    const QList<QStringView> campi = QStringView(riga).split(u';');
    // Field k at k - 1, "" past the last, as EstraiCampo gives it.
    const auto campo = [&campi](int k) { return campi.value(k - 1).toString(); };
    const QString anno = campo(4);
    foglio.testo(1.7, y, NomeArchivio(campo(1)), "Fnt1", 10);
    foglio.testo(5.2, y, campo(3) + QStringLiteral(" - ") + campo(2), "Fnt1", 10);
    foglio.testo(13.6, y, anno, "Fnt1", 10);
    foglio.testo(16.8, y, campo(5), "Fnt1", 10, 1);
    foglio.testo(19.3, y, ImpostaArchivio(campo(19), campo(21), anno), "Fnt1", 10, 1);
}

} // namespace

QString NomeArchivio(const QString &contribuente)
{
    QString nome = contribuente;
    bool inizioParola = true;
    for (QChar &c : nome) {
        c = inizioParola ? c.toUpper() : c.toLower();
        inizioParola = c == u' ';
    }
    return nome.left(18);
}

QString ImpostaArchivio(const QString &acconto, const QString &saldo, const QString &annoContributivo)
{
    const double somma =
        platform::numberOfText(acconto).value_or(0) + platform::numberOfText(saldo).value_or(0);
    return anno::scrivi(somma, anno::daTesto(annoContributivo));
}

platform::FileStatus StampaArchivioPdf(const DatiArchivioStampa &dati, const DestinazioneReport &destinazione)
{
    // The lines of each key in file order, looked up once per listed row instead of a pass over the
    // whole archive for each.
    QHash<QString, QList<qsizetype>> perChiave;
    perChiave.reserve(dati.archivio.size());
    for (qsizetype j = 0; j < dati.archivio.size(); ++j)
        perChiave[ChiaveRiga(dati.archivio[j])].append(j);

    FoglioReport foglio(QStringLiteral("Archivio immobili ICI"), Fnt4::ArialGrassettoCorsivo, destinazione);
    testaPagina(foglio);
    int k = 0;
    const auto &[contribuenti, indirizzi, comuni, anni] = dati.elenco;
    for (qsizetype i = 0; i < contribuenti.size(); ++i) {
        const QString chiave =
            QStringList{contribuenti[i], indirizzi.value(i), comuni.value(i), anni.value(i)}.join(u';');
        const auto trovate = perChiave.constFind(chiave);
        if (trovate == perChiave.constEnd())
            continue;
        for (qsizetype j : *trovate) {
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
