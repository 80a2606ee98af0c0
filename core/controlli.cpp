#include "core/controlli.h"

#include "core/archivio.h"
#include "core/entry.h"
#include "platform/numbers.h"
#include "platform/vb.h"

#include <algorithm>
#include <cmath>

namespace core
{

using platform::leadingNumber;
using platform::numberOfText;

QString messaggioCampo(const QString &testo)
{
    return QStringLiteral("Devi immettere il valore della ") + testo + QStringLiteral("!");
}

QString messaggioRicalcolo(const QString &pulsante)
{
    return QStringLiteral("I dati sono stati modificati dopo il calcolo.\r\nPremi \"%1\" per aggiornare i "
                          "risultati.")
        .arg(pulsante);
}

QString messaggioRicalcolo()
{
    return messaggioRicalcolo(QStringLiteral("Calcola ICI"));
}

QString messaggioNumeroNonValido(const QString &testo, const QString &campo, const QString &esempio)
{
    return QStringLiteral("\"%1\" non è un numero valido per %2.\r\n\r\n"
                          "Scrivere il numero in cifre, senza segno e con la virgola prima dei\r\n"
                          "decimali: per esempio %3.")
        .arg(testo, campo, esempio);
}

namespace
{

// A value outside its range, quoted: what it is not (`valore`, "un numero totale mesi valido"), the
// rule it breaks, and what the box takes with an example.
QString fuoriIntervallo(const QString &testo, const QString &valore, const QString &regola,
                        const QString &cosa, const QString &esempio)
{
    return QStringLiteral("\"%1\" non è %2: %3.\r\n\r\nScrivere nella casella %4: per esempio %5.")
        .arg(testo, valore, regola, cosa, esempio);
}

// Whether a box of digits (the year, the months, the owners) holds whole digits, at most `cifre`.
bool cifre(const QString &testo, int cifre)
{
    return !testo.isEmpty() && testo.size() <= cifre &&
           std::all_of(testo.cbegin(), testo.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A box the calculation reads as a number. Empty, or zero where zero is refused, when its presence is
// checked: the message that asks for the value (`valore` completes it). A text that is no number, or a
// negative one: the message that quotes it and names the box (`nome`) with an example of what it takes.
std::optional<CampoRifiutato> controllaNumero(const QString &testo, bool presenza, bool zeroRifiutato,
                                              const char *valore, const QString &nome, const QString &esempio,
                                              CampoCalcolo campo)
{
    const std::optional<double> letto = numberOfText(testo);
    const bool vuoto = testo.trimmed().isEmpty();
    if (vuoto || (zeroRifiutato && letto == 0.0))
        return presenza ? std::optional(CampoRifiutato{messaggioCampo(QString::fromUtf8(valore)), campo})
                        : std::nullopt;
    if (!letto || *letto < 0)
        return CampoRifiutato{messaggioNumeroNonValido(testo, nome, esempio), campo};
    return std::nullopt;
}

// An amount box (the income, the deduction): a number as controllaNumero wants it, no longer than the
// box, and whole in lire, which have no decimals.
std::optional<CampoRifiutato> controllaImporto(const QString &testo, bool presenza, const char *valore,
                                               const QString &nome, int lunghezza, bool lire,
                                               const QString &esempio, CampoCalcolo campo)
{
    if (auto r = controllaNumero(testo, presenza, true, valore, nome, esempio, campo))
        return r;
    const std::optional<double> letto = numberOfText(testo);
    if (!letto)
        return std::nullopt; // empty, or zero, where its presence is not checked
    const QString importo = lire ? QStringLiteral("l'importo in lire") : QStringLiteral("l'importo");
    if (testo.size() > lunghezza)
        return CampoRifiutato{
            fuoriIntervallo(testo, QStringLiteral("un importo valido per ") + nome,
                            QStringLiteral("la casella ne prende al più %1 caratteri").arg(lunghezza),
                            importo, esempio),
            campo};
    if (lire && std::floor(*letto) != *letto)
        return CampoRifiutato{fuoriIntervallo(testo, QStringLiteral("un importo valido per ") + nome,
                                              QStringLiteral("prima del 2002 gli importi sono in lire, "
                                                             "senza decimali"),
                                              importo, esempio),
                              campo};
    return std::nullopt;
}

// What the income box holds, by the type of property, as its caption names it.
QString nomeReddito(int tipo)
{
    switch (tipo) {
    case TerreniAgricoli:
        return QStringLiteral("il reddito dominicale");
    case AreeFabbricabili:
        return QStringLiteral("il valore venale");
    default:
        return QStringLiteral("la rendita catastale");
    }
}

// The months held, then their split: the months of the first half-year the calculation reads, and the
// rest, which the second half-year box shows. Held all year, the split is six and six by rule and is
// not read.
std::optional<CampoRifiutato> controllaMesi(const DatiIci &d)
{
    if (!cifre(d.mesi, LunghezzaMesi) || d.mesi.toInt() < 1 || d.mesi.toInt() > 12)
        return CampoRifiutato{fuoriIntervallo(d.mesi, QStringLiteral("un numero totale mesi valido"),
                                              QStringLiteral("i mesi di possesso vanno da 1 a 12"),
                                              QStringLiteral("i mesi posseduti nell'anno"),
                                              QStringLiteral("12")),
                              CampoCalcolo::Mesi};
    const int mesi = d.mesi.toInt();
    if (mesi == 12)
        return std::nullopt;
    const int minimo = std::max(0, mesi - 6), massimo = std::min(6, mesi);
    const QString &primo = d.mesiPrimoSemestre;
    if (!cifre(primo, LunghezzaSemestre) || primo.toInt() < minimo || primo.toInt() > massimo)
        return CampoRifiutato{
            fuoriIntervallo(primo, QStringLiteral("un numero di mesi nel I semestre valido"),
                            QStringLiteral("ogni semestre ha da 0 a 6 mesi e i due insieme danno il numero "
                                           "totale mesi, %1")
                                .arg(mesi),
                            QStringLiteral("i mesi posseduti da gennaio a giugno"), QString::number(massimo)),
            CampoCalcolo::PrimoSemestre};
    return std::nullopt;
}

// The property type and the main home, which only a house can be.
std::optional<CampoRifiutato> controllaTipologia(const DatiIci &d)
{
    if (d.tipo < -1 || d.tipo > CategoriaB)
        return CampoRifiutato{
            QStringLiteral("\"%1\" non è una tipologia immobile valida: le tipologie vanno da 0 a 5.\r\n\r\n"
                           "Scegliere la tipologia dell'immobile.")
                .arg(d.tipo),
            CampoCalcolo::Tipologia};
    if (d.abitazionePrincipale && d.tipoScelto() != Abitazioni)
        return CampoRifiutato{
            QStringLiteral(
                "Solo un'abitazione può essere \"Abitazione principale\": la tipologia scelta non "
                "ha detrazione.\r\n\r\nScegliere la prima tipologia, le abitazioni, oppure togliere "
                "il segno da \"Abitazione principale\"."),
            CampoCalcolo::Tipologia};
    return std::nullopt;
}

// Every value the calculation reads, box by box in the window's order: where presenza is set, an empty
// or zero value is asked for first, as the calculation wants it.
std::optional<CampoRifiutato> controlla(const DatiIci &d, bool presenza)
{
    if (d.annoImposta.isEmpty()) {
        if (presenza)
            return CampoRifiutato{messaggioCampo(QStringLiteral("anno di imposta")), CampoCalcolo::Anno};
    } else if (!cifre(d.annoImposta, LunghezzaAnno)) {
        return CampoRifiutato{fuoriIntervallo(d.annoImposta, QStringLiteral("un anno d'imposta valido"),
                                              QStringLiteral("l'anno si scrive in cifre, al più quattro"),
                                              QStringLiteral("l'anno d'imposta"), QStringLiteral("2011")),
                              CampoCalcolo::Anno};
    }
    const bool lire = anno::inLire(anno::daTesto(d.annoImposta));
    if (auto r = controllaImporto(
            d.reddito, presenza, "rendita catastale", nomeReddito(d.tipo), LunghezzaReddito, lire,
            lire ? QStringLiteral("1.000.000") : QStringLiteral("1.234,56"), CampoCalcolo::Rendita))
        return r;
    if (auto r =
            controllaNumero(d.aliquotaPerMille, presenza, true, "aliquota ICI",
                            QStringLiteral("l'aliquota ICI"), QStringLiteral("6,5"), CampoCalcolo::Aliquota))
        return r;
    if (d.abitazionePrincipale) {
        if (auto r = controllaImporto(
                d.detrazione, presenza, "detrazione abitazione principale",
                QStringLiteral("la detrazione abitazione principale"), LunghezzaDetrazione, lire,
                lire ? QStringLiteral("200.000") : QStringLiteral("103,29"), CampoCalcolo::Detrazione))
            return r;
        if (presenza && (d.proprietari.isEmpty() || leadingNumber(d.proprietari) == 0))
            return CampoRifiutato{
                messaggioCampo(QStringLiteral("casella relativa al numero di proprietari che "
                                              "risiedono nella prima casa")),
                CampoCalcolo::Proprietari};
        if (!d.proprietari.isEmpty() && !cifre(d.proprietari, LunghezzaProprietari))
            return CampoRifiutato{
                fuoriIntervallo(d.proprietari, QStringLiteral("un numero di proprietari valido"),
                                QStringLiteral("il numero si scrive in cifre, al più due"),
                                QStringLiteral("quanti proprietari vi hanno l'abitazione principale"),
                                QStringLiteral("1")),
                CampoCalcolo::Proprietari};
    }
    // The boxes below accept a second comma while typing, and a record loaded from the archive brings
    // its texts as they are: a text that is no number would make the calculation meaningless.
    const bool terreni = d.tipo == TerreniAgricoli;
    if (auto r = controllaNumero(
            terreni ? d.rivalutazioneDominicale : d.rivalutazioneCatastale, presenza, false, "rivalutazione",
            terreni ? QStringLiteral("la rivalutazione del reddito dominicale")
                    : QStringLiteral("la rivalutazione del reddito catastale"),
            terreni ? QStringLiteral("25") : QStringLiteral("5"), CampoCalcolo::Rivalutazione))
        return r;
    if (auto r = controllaMesi(d))
        return r;
    if (presenza && d.quota.trimmed().isEmpty())
        return CampoRifiutato{messaggioCampo(QStringLiteral("quota di possesso")), CampoCalcolo::Quota};
    if (auto r = ControllaQuota(d.quota))
        return CampoRifiutato{*r, CampoCalcolo::Quota};
    return controllaTipologia(d);
}

} // namespace

std::optional<CampoRifiutato> ControllaImmissione(const DatiIci &d)
{
    return controlla(d, true);
}

std::optional<CampoRifiutato> ControllaIntervalli(const DatiIci &d)
{
    return controlla(d, false);
}

std::optional<QString> ControllaQuota(const QString &quota)
{
    if (auto r = controllaNumero(quota, false, false, "quota di possesso",
                                 QStringLiteral("la quota % di possesso"), QStringLiteral("50"),
                                 CampoCalcolo::Quota))
        return r->messaggio;
    if (numberOfText(quota).value_or(0) <= 100)
        return std::nullopt;
    return QStringLiteral(
               "\"%1\" non è una quota % di possesso valida: la quota non può superare 100.\r\n\r\n"
               "Scrivere nella casella la parte posseduta, da 0 a 100: per esempio 50.")
        .arg(quota);
}

std::optional<RisultatiRifiutati> RifiutoRisultati(const SchedaCalcolo &scheda)
{
    // What a calculation would refuse is no result to go on with, however it came to be shown.
    if (const auto rifiuto = ControllaImmissione(scheda.dati))
        return RisultatiRifiutati{rifiuto->messaggio, platform::vbExclamation, rifiuto->campo};
    switch (scheda.risultati) {
    case StatoRisultati::Calcolati:
        break;
    case StatoRisultati::Modificati:
        return RisultatiRifiutati{messaggioRicalcolo(), platform::vbInformation, CampoCalcolo::Calcola};
    case StatoRisultati::Estranei:
        return RisultatiRifiutati{
            QStringLiteral("I risultati caricati dall'archivio non corrispondono ai dati mostrati.\r\nPremi "
                           "\"Calcola ICI\" per calcolarli dai dati mostrati."),
            platform::vbInformation, CampoCalcolo::Calcola};
    }
    return std::nullopt;
}

DatiIci DatiDelRecord(const RecordArchivio &r)
{
    DatiIci d;
    d.annoImposta = r.AnnoContributivo;
    d.reddito = r.RenditaCatastale;
    d.aliquotaPerMille = PuntoInVirgola(r.AliquotaIci);
    d.rivalutazioneCatastale = PuntoInVirgola(r.RivalutazioneCatastale);
    d.rivalutazioneDominicale = PuntoInVirgola(r.RivalutazioneDominicale);
    d.detrazione = r.DetrazioneAbPrincipale;
    d.mesi = r.TotaleMesi;
    d.mesiPrimoSemestre = r.MesiPrimoSemestre;
    d.quota = PuntoInVirgola(r.PercentualePossesso);
    d.proprietari = r.NumeroProprietari;
    d.tipo = static_cast<int>(std::clamp(std::lround(leadingNumber(r.TipologiaImmobile)), -1000L, 1000L));
    d.abitazionePrincipale = std::lround(leadingNumber(r.AbitazionePrincipale)) == 1;
    return d;
}

std::optional<QString> RifiutoRecord(QStringView riga)
{
    const RecordArchivio r = RecordArchivio::DaRiga(riga);
    const std::optional<CampoRifiutato> rifiuto = ControllaIntervalli(DatiDelRecord(r));
    if (!rifiuto)
        return std::nullopt;
    return QStringLiteral(
               "Il calcolo archiviato di %1 per l'immobile di %2 a %3, anno %4, ha un valore che il "
               "calcolo non accetta:\r\n\r\n%5\r\n\r\nCaricare il calcolo dall'archivio, correggerlo, "
               "premere \"Calcola ICI\" e archiviarlo di nuovo.")
        .arg(r.Contribuente, r.IndirizzoImmobile, r.ComuneUbicazione, r.AnnoContributivo, rifiuto->messaggio);
}

} // namespace core
