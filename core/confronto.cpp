/*
 * Works out a year's instalments against what was paid the year before. VersatoAnnoPrecedente
 * finds the previous year's payment and deductions among the archived lines and writes them as
 * text. CalcolaImporti reads those texts back, together with this year's instalments as the window
 * shows them, and splits them into June and December instalments. RiportaDati turns that split
 * into the window's rounded texts, keeping the unrounded instalments alongside. Every amount is
 * read through importo, so a blank or unreadable text counts as zero throughout.
 */
#include "core/confronto.h"

#include "core/archivio.h"
#include "core/calcolo.h"
#include "core/controlli.h"
#include "core/record.h"
#include "platform/numbers.h"

namespace core
{

namespace
{

// Amounts read in the Italian format; a blank or unreadable one counts as nothing paid.
double importo(QStringView testo)
{
    return platform::numberOfText(testo).value_or(0);
}

} // namespace

VersatoPrecedente VersatoAnnoPrecedente(const QStringList &righe, const QString &contribuente,
                                        const QString &indirizzo, const QString &comune, int annoCorrente)
{
    const int precedente = annoCorrente - 1;
    for (const QString &riga : righe) {
        const CampiRiga<CampoAnno> chiave(riga);
        // The year is matched on its leading number, the three names exactly; the first matching
        // line wins.
        if (platform::leadingNumber(chiave(CampoAnno).toString()) != precedente ||
            chiave(CampoComune) != comune || chiave(CampoIndirizzo) != indirizzo ||
            chiave(CampoContribuente) != contribuente)
            continue;
        // A matching record that the range checks refuse ends the search: zeros and the refusal,
        // with no later line tried.
        if (std::optional<QString> rifiuto = RifiutoRecord(riga))
            return {QStringLiteral("0"), QStringLiteral("0"), std::move(rifiuto)};
        QStringView rate[4];
        CampiDi(riga, {CampoImportoAcconto, CampoDetrazioneAcconto, CampoImportoSaldo, CampoDetrazioneSaldo},
                rate);
        // The indices follow the field order requested just above: 0 and 2 are the instalments, 1
        // and 3 their deductions.
        double versato = importo(rate[0]) + importo(rate[2]);
        double detrazione = importo(rate[1]) + importo(rate[3]);
        // Conversion happens only across the switch, from a year in lire to a year in euro.
        if (anno::inLire(precedente) && !anno::inLire(annoCorrente)) {
            versato = anno::inEuro(versato);
            detrazione = anno::inEuro(detrazione);
        }
        return {anno::scrivi(versato, annoCorrente), anno::scrivi(detrazione, annoCorrente), std::nullopt};
    }
    return {QStringLiteral("0"), QStringLiteral("0"), std::nullopt};
}

RateRaffronto CalcolaImporti(const QString &accontoMostrato, const QString &detrazioneAcconto,
                             const QString &saldoMostrato, const QString &detrazioneSaldo,
                             const QString &versato, const QString &detrazione, int annoCorrente)
{
    const double totale = importo(accontoMostrato) + importo(saldoMostrato);
    const double detrazioni = importo(detrazioneAcconto) + importo(detrazioneSaldo);
    const double v = importo(versato);
    const double d = importo(detrazione);
    RateRaffronto r;
    r.versatoNonInferiore = v >= totale;
    // June is half the previous payment, December the rest of this year's tax: totale 600 and v
    // 500 give 250 and 350.
    r.acconto = anno::scrivi(v / 2, annoCorrente);
    r.detrazioneAcconto = anno::scrivi(d / 2, annoCorrente);
    r.saldo = anno::scrivi(totale - v / 2, annoCorrente);
    r.detrazioneSaldo = anno::scrivi(detrazioni - d / 2, annoCorrente);
    return r;
}

QString AvvisoVersatoNonInferiore()
{
    return QStringLiteral("L'importo versato l'anno precedente è uguale o superiore a quello attuale.\r\n"
                          "Molti comuni in tal caso permettono il versamento del 50% della cifra dovuta per "
                          "l'anno in corso.");
}

RiportoRaffronto RiportaDati(const RateRaffronto &rate, int annoImposta)
{
    const double acconto = importo(rate.acconto);
    const double saldo = importo(rate.saldo);
    RiportoRaffronto r;
    // The displayed instalments take the year's rounding, while RataAcconto and RataSaldo keep the
    // unrounded figures.
    r.rataAccontoMostrata = anno::scrivi(anno::arrotondaRata(acconto, annoImposta), annoImposta);
    r.rataSaldoMostrata = anno::scrivi(anno::arrotondaRata(saldo, annoImposta), annoImposta);
    r.detrazioneAcconto = rate.detrazioneAcconto;
    r.detrazioneSaldo = rate.detrazioneSaldo;
    r.RataAcconto = anno::scrivi(acconto, annoImposta);
    r.RataSaldo = anno::scrivi(saldo, annoImposta);
    return r;
}

} // namespace core
