/*
 * Turns one calculation into the data of a payment form. ChiediModoPassaggio asks which
 * instalment, then PassaDatiBollettino or PassaDatiF24 build the record through datiComuni, whose
 * name split may itself ask a question first. Amounts that read as zero come back empty, so the
 * form's box stays blank.
 */
#include "core/passaggio.h"

#include "platform/desktop.h"
#include "platform/numbers.h"

#include <QStringList>

namespace core
{

NomeDiviso DividiNome(const QString &contribuente)
{
    if (contribuente.isEmpty())
        return {};
    // Splits on each single space with empty parts kept, so a doubled space counts as a word and
    // can send a two-word name to the question.
    const QStringList parole = contribuente.split(u' ');
    if (parole.size() == 1)
        return {parole[0], {}};
    if (parole.size() == 2)
        return {parole[0], parole[1]};
    // Only the first three words are asked about and kept. For "ROSSI BIANCHI MARIO LUIGI", Yes
    // gives the surname "ROSSI BIANCHI" and the name "MARIO", and LUIGI is dropped.
    const QString domanda = parole.mid(0, 3).join(u' ') +
                            QStringLiteral("\r\nLe prime due stringhe del contribuente rappresentano il "
                                           "cognome?\r(se NO le successive due sono il doppio nome)");
    if (platform::MsgBox(domanda, platform::vbQuestion + platform::vbYesNo) == platform::vbYes)
        return {parole[0] + u' ' + parole[1], parole[2]};
    return {parole[0], parole[1] + u' ' + parole[2]};
}

QString ImportoOVuoto(const QString &importo)
{
    const double valore = platform::numberOfText(importo).value_or(0);
    return valore == 0 ? QString() : platform::formatNumber(valore, u"0.00");
}

std::optional<ModoPassaggio> ChiediModoPassaggio(bool f24, const QString &saldoMostrato, bool soluzioneUnica)
{
    const char *const bollettino[] = {
        "Si precisa che il bollettino di versamento deve essere unico per tutti gli",
        "immobili che un contribuente dichiara per un determinato comune.",
        "Passando i dati di un singolo calcolo al bollettino si intende il possesso",
        "di un solo immobile per il comune di ubicazione.",
        "",
        "Vuoi creare il bollettino per l'acconto ICI?",
        ""};
    const char *const modelloF24[] = {
        "Si precisa che il versamento deve essere unico per tutti gli",
        "immobili che un contribuente dichiara per un determinato comune.",
        "Passando i dati di un singolo calcolo al modello F24 si intende il possesso",
        "di un solo immobile per il comune di ubicazione.",
        "",
        "Vuoi creare il modello F24 per il versamento ICI?",
        ""};
    QString domanda;
    for (const char *riga : f24 ? modelloF24 : bollettino)
        domanda += QString::fromUtf8(riga) + QStringLiteral("\r\n");

    // The saldo read the platform-neutral way: "0,50" is no whole unit.
    if (platform::leadingNumber(saldoMostrato) == 0 && soluzioneUnica) {
        // A shown saldo of no whole unit with a single payment chosen asks only Yes or No: Yes
        // yields PassaggioUnico, and No gives no mode.
        domanda += QStringLiteral("Si è scelto il pagamento in SOLUZIONE UNICA.\r\n");
        if (platform::MsgBox(domanda, platform::vbInformation + platform::vbYesNo) == platform::vbYes)
            return PassaggioUnico;
        return std::nullopt;
    }
    domanda +=
        QStringLiteral("Clicca SI per l'ACCONTO\r\nClicca NO per il SALDO\r\nAnnulla per abbandonare\r\n");
    switch (platform::MsgBox(domanda, platform::vbInformation + platform::vbYesNoCancel)) {
    case platform::vbYes:
        return PassaggioAcconto;
    case platform::vbNo:
        return PassaggioSaldo;
    // Cancel, or any answer other than Yes or No, abandons the transfer.
    default:
        return std::nullopt;
    }
}

namespace
{

// What both payment forms take of a calculation, the name question first.
DatiPassaggio datiComuni(ModoPassaggio modo, const SchedaCalcolo &c)
{
    const bool saldo = modo == PassaggioSaldo;
    const NomeDiviso nome = DividiNome(c.contribuente);
    DatiPassaggio d;
    d.cognome = nome.cognome;
    d.nome = nome.nome;
    d.anno = c.dati.annoImposta;
    d.totale = ImportoOVuoto(saldo ? c.rataSaldoMostrata : c.rataAccontoMostrata);
    d.detrazione = ImportoOVuoto(saldo ? c.detrazioneSaldo : c.detrazioneAcconto);
    d.numero = QStringLiteral("1"); // one calculation is one property
    // Unico sets both flags, Acconto sets only acconto, and Saldo sets only saldo.
    d.acconto = modo != PassaggioSaldo;
    d.saldo = modo != PassaggioAcconto;
    return d;
}

} // namespace

DatiPassaggio PassaDatiBollettino(ModoPassaggio modo, const SchedaCalcolo &c)
{
    DatiPassaggio d = datiComuni(modo, c);
    d.comune = c.comune;
    // The taxpayer lives in the property that is the main home.
    if (c.dati.abitazionePrincipale) {
        d.indirizzo = c.indirizzo;
        d.citta = c.comune;
    }
    // Reads RataSaldo and RataAcconto, a different pair of fields from the one the total takes.
    const QString rata = ImportoOVuoto(modo == PassaggioSaldo ? c.RataSaldo : c.RataAcconto);
    // The instalment goes into one box only, tested in this order, so farmland and building land
    // win even over the main-home flag.
    if (c.dati.tipo == TerreniAgricoli)
        d.agricoli = rata;
    else if (c.dati.tipo == AreeFabbricabili)
        d.aree = rata;
    else if (c.dati.abitazionePrincipale)
        d.principale = rata;
    else
        d.altri = rata;
    return d;
}

// The F24 takes only the common data: no municipality, address or instalment box is set here.
DatiPassaggio PassaDatiF24(ModoPassaggio modo, const SchedaCalcolo &c)
{
    return datiComuni(modo, c);
}

} // namespace core
