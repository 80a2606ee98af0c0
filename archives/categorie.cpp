/*
 * Holds the fixed rows of the cadastral category list and maps a row index back to its code. Righe
 * puts an empty row between two letter groups. Gruppi gives each group's first and last index in
 * Righe, so CodiceCategoria works the code out from the row's position rather than from its text.
 * A row added to or removed from Righe shifts the indices that follow it, so Gruppi has to change
 * with it.
 */
#include "archives/categorie.h"

#include <array>

namespace archives
{

namespace
{

// Indices 11, 20, 28 and 41 are the empty separator rows; the letter groups fill the indices in
// between, from 0 to 50.
const QStringList Righe = {
    QStringLiteral("A/1\tAbitazione signorile"),
    QStringLiteral("A/2\tAbitazione civile"),
    QStringLiteral("A/3\tAbitazione economica"),
    QStringLiteral("A/4\tAbitazione popolare"),
    QStringLiteral("A/5\tAbitazione ultrapopolare"),
    QStringLiteral("A/6\tAbitazione rurale"),
    QStringLiteral("A/7\tAbitazioni in villini"),
    QStringLiteral("A/8\tAbitazioni in ville"),
    QStringLiteral("A/9\tCastelli e palazzi di eminenti pregi artistici o storici"),
    QStringLiteral("A/10\tUffici e studi privati"),
    QStringLiteral("A/11\tAbitazioni tipiche dei luoghi"),
    QString(),
    QStringLiteral(
        "B/1\tCollegi, convitti educandati ricoveri , orfanotrofi, ospizi conventi, seminari e caserme"),
    QStringLiteral("B/2\tCase di cura e ospedali"),
    QStringLiteral("B/3\tPrigioni e riformatori"),
    QStringLiteral("B/4\tUffici pubblici"),
    QStringLiteral("B/5\tScuole e laboratori scientifici"),
    QStringLiteral("B/6\tBiblioteche, musei, gallerie"),
    QStringLiteral("B/7\tCappelle e oratori non destinati all 'esercizio pubblico dei culti"),
    QStringLiteral("B/8\tMagazzini sotterranei per depositi di derrate"),
    QString(),
    QStringLiteral("C/1\tNegozi e botteghe"),
    QStringLiteral("C/2\tMagazzini e locali deposito"),
    QStringLiteral("C/3\tLaboratori per arti e mestieri"),
    QStringLiteral("C/4\tFabbricati e locali per esercizi sportivi senza fine di lucro"),
    QStringLiteral("C/5\tStabilimenti balneari e di acque curative senza fine di lucro"),
    QStringLiteral("C/6\tBox o posti auto pertinenziali"),
    QStringLiteral("C/7\tTettoie chiuse o aperte"),
    QString(),
    QStringLiteral("D/1\tOpifici"),
    QStringLiteral("D/2\tAlberghi, pensioni e residences"),
    QStringLiteral("D/3\tTeatri, cinematografi, sale per concerti e spettacoli e simili"),
    QStringLiteral("D/4\tCase di cura e ospedali con fine di lucro"),
    QStringLiteral("D/5\tIstituti di credito, cambio e assicurazione"),
    QStringLiteral("D/6\tFabbricati e locali per esercizi sportivi"),
    QStringLiteral("D/7\tFabbricati industriali"),
    QStringLiteral("D/8\tFabbricati annessi a speciali esigenze commerciali"),
    QStringLiteral(
        "D/9\tEdifici galleggianti o assicurati a punti fissi del suolo e ponti privati soggetti a "
        "pedaggio"),
    QStringLiteral("D/10\tFabbricati per funzioni produttivi connesse alle attività agricole"),
    QStringLiteral("D/11\tScuole e laboratori scientifici privati"),
    QStringLiteral("D/12\tPosti barca in porti turistici e stabilimenti balneari"),
    QString(),
    QStringLiteral("E/1\tStazioni per servizi di trasporto"),
    QStringLiteral("E/2\tPonti comunali a pedaggio"),
    QStringLiteral("E/3\tFabbricati per esigenze pubbliche"),
    QStringLiteral("E/4\tRecinti chiusi per esigenze pubbliche"),
    QStringLiteral("E/5\tFortificazioni"),
    QStringLiteral("E/6\tFari, semafori, torri per orologio"),
    QStringLiteral("E/7\tFabbricati per esercizio di culti"),
    QStringLiteral("E/8\tCimiteri"),
    QStringLiteral("E/9\tEdifici particolari non compresi nelle categorie precedenti"),
};

// Each group's letter and the first and last index of its rows.
struct Gruppo {
    // The group's letter, used as the code's prefix.
    char lettera;
    // Index in Righe of the group's first row, whose number is 1.
    int primo;
    // Index in Righe of the group's last row, inclusive.
    int ultimo;
};
// The ranges leave out the separator indices, so those rows get no code.
constexpr std::array<Gruppo, 5> Gruppi{
    {{'A', 0, 10}, {'B', 12, 19}, {'C', 21, 27}, {'D', 29, 40}, {'E', 42, 50}}};

} // namespace

const QStringList &RigheCategorie()
{
    // The list is built once and handed out by reference.
    return Righe;
}

QString CodiceCategoria(int indice)
{
    // A code is derived from position alone: index 31 lies in D (29 to 40), giving 31 - 29 + 1 =
    // 3, so "D/3", which is the text Righe holds at 31.
    for (const Gruppo &g : Gruppi) {
        if (indice >= g.primo && indice <= g.ultimo)
            return QStringLiteral("%1/%2").arg(QLatin1Char(g.lettera)).arg(indice - g.primo + 1);
    }
    // Separator rows, negative indices and indices past 50 all end here.
    return QString();
}

} // namespace archives
