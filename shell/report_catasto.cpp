/*
 * Prints an owner's cadastral records grouped by type. raggruppa puts the rows in order
 * (buildings, then land, then plots) and counts each group. StampaCatastoPdf walks that order,
 * gives each group a title and numbers its records from 1. blocco turns each record's fields into
 * its printed lines. The current height is kept as a distance d below PrimaRiga, and a new page
 * with the same header begins once the next block would start below UltimaRiga.
 */
#include "shell/report_catasto.h"

#include "archives/catasto.h"
#include "core/record.h"
#include "platform/numbers.h"

#include <array>

namespace shell
{

namespace
{

// Distances are in centimetres, with y falling down the page: the first line is at 26.5, lines
// within a block are 0.5 apart and blocks are 1.0 apart.
constexpr double PrimaRiga = 26.5;
constexpr double UltimaRiga = 2.1;
constexpr double Interlinea = 0.5;
constexpr double DopoBlocco = 1.0;

const std::array<QString, 3> Tipi{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
const std::array<QString, 3> TitoliGruppi{QStringLiteral("Fabbricati"), QStringLiteral("Terreni"),
                                          QStringLiteral("Aree edificabili")};

// The group of a type field: 0, 1 or 2 for the texts "0", "1", "2", else -1.
int gruppo(const QString &tipo)
{
    for (int t = 0; t < 3; ++t) {
        if (tipo == Tipi[t])
            return t;
    }
    return -1;
}

// Each page gets the numbered foot first, then the title at 27.7 and the rule at 27.0, just above
// PrimaRiga.
void testaPagina(FoglioReport &foglio, const QString &proprietario)
{
    foglio.nuovaPagina(true);
    foglio.intestazione(QStringLiteral("Archivio dati catastali immobili - ") + proprietario, 27.7, false,
                        27.0);
}

// The fields of a register line as views into it, "" past the last.
using Campi = core::CampiRiga<archives::RecordCatastale::NumeroCampi>;

// The lines of a record's block by its type; none for a type the register does not know.
QStringList blocco(const Campi &campi, int numero)
{
    using namespace archives::CampoCatastale;
    // f gives a field as stored, while a shows an empty field as "--". A building's rent goes
    // through f, so an empty rent prints blank.
    const auto f = [&](int k) { return campi(k).toString(); };
    const auto a = [&](int k) { return f(k).isEmpty() ? QStringLiteral("--") : f(k); };
    const QString prima =
        QString::number(numero) + QStringLiteral(". ") + f(Comune) + QStringLiteral(" - ") + f(Ubicazione);
    const QString identificativi = QStringLiteral("Partita: ") + a(Partita) + QStringLiteral(" Sez: ") +
                                   a(Sezione) + QStringLiteral(" Fg: ") + a(Foglio) +
                                   QStringLiteral(" Num: ") + a(Numero) + QStringLiteral(" Sub: ") +
                                   a(Subalterno);
    // A building takes three lines, land and plots take two, and the record's number leads the
    // first line.
    switch (gruppo(f(Tipologia))) {
    case 0:
        return {prima,
                identificativi + QStringLiteral(" Categoria: ") + a(Categoria) + QStringLiteral(" Classe: ") +
                    a(Classe) + QStringLiteral(" Vani: ") + a(Vani) + QStringLiteral(" Mq: ") +
                    a(MetriQuadrati),
                QStringLiteral("Rendita catastale: ") + f(RenditaCatastale) +
                    QStringLiteral(" - Percentuale di possesso: ") + ConPercento(a(PercentualePossesso))};
    case 1:
        return {prima, identificativi + QStringLiteral(" Mq: ") + a(MetriQuadrati) +
                           QStringLiteral(" R.dom.: ") + a(RedditoDominicale) + QStringLiteral(" - R.agr: ") +
                           a(RedditoAgrario) + QStringLiteral(" - Possesso: ") +
                           ConPercento(a(PercentualePossesso))};
    case 2:
        return {prima, identificativi + QStringLiteral(" Mq: ") + a(MetriQuadrati) +
                           QStringLiteral(" Rendita: ") + a(RenditaCatastale) +
                           QStringLiteral(" - Possesso: ") + ConPercento(a(PercentualePossesso))};
    default:
        return {};
    }
}

// Three passes over the owner's rows, for the types 0, 1 and 2, each taking the records whose type
// reads as that number; the size of each group goes to conteggi.
QStringList raggruppa(const archives::SchedaRegistro &dati, std::array<int, 3> *conteggi)
{
    QStringList ordinate;
    for (int t = 0; t < 3; ++t) {
        // Each pass rereads the whole list, so within a group the list order holds. A record whose
        // type does not read as 0, 1 or 2 is left out.
        for (int indice : dati.elenco) {
            const QString riga = dati.registro.value(indice);
            if (platform::leadingNumber(
                    core::CampoDi(riga, archives::CampoCatastale::Tipologia).toString()) != t)
                continue;
            ordinate.append(riga);
            if (conteggi)
                ++(*conteggi)[t];
        }
    }
    return ordinate;
}

} // namespace

QStringList RaggruppaCatasto(const archives::SchedaRegistro &dati)
{
    return raggruppa(dati, nullptr);
}

platform::FileStatus StampaCatastoPdf(const archives::SchedaRegistro &dati,
                                      const DestinazioneReport &destinazione)
{
    std::array<int, 3> conteggi{};
    const QStringList ordinate = raggruppa(dati, &conteggi);

    FoglioReport foglio(QStringLiteral("Archivio immobili ICI"), Fnt4::ArialGrassettoCorsivo, destinazione);
    testaPagina(foglio, dati.proprietario);
    double d = 0;
    int n = 0; // the record's number within its group
    for (const QString &riga : ordinate) {
        const Campi campi(riga);
        const int g = gruppo(campi(archives::CampoCatastale::Tipologia).toString());
        // n is 0 only at a group's first record, because it is reset once the group's count is
        // reached. A group that carries over to a new page gets no second title.
        if (n == 0 && g >= 0 && conteggi[g] > 0) {
            foglio.testo(1.5, PrimaRiga - d, TitoliGruppi[g], "Fnt2", 10);
            d += Interlinea;
        }
        ++n;
        const QStringList linee = blocco(campi, n);
        for (qsizetype l = 0; l < linee.size(); ++l) {
            // A building's second and third lines are indented.
            const double x = g == 0 && l > 0 ? 2.0 : 1.5;
            foglio.testo(x, PrimaRiga - d, linee[l], "Fnt1", 10);
            if (l + 1 < linee.size())
                d += Interlinea;
        }
        // Example, a building with its title: the title is at 26.5, d becomes 0.5, the lines fall
        // at 26.0, 25.5 and 25.0, and d reaches 1.5. Adding 1.0 gives 2.5, so the next block
        // starts at 24.0.
        d += DopoBlocco;
        if (g >= 0 && n == conteggi[g])
            n = 0;
        // The check comes after the block, so a block that starts above 2.1 is drawn whole even if
        // it runs lower.
        if (PrimaRiga - d < UltimaRiga) {
            foglio.pdf().EndPage();
            testaPagina(foglio, dati.proprietario);
            d = 0;
        }
    }
    return foglio.chiudi(Footers::Totale);
}

} // namespace shell
