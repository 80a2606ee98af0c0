/*
 * Turns the texts that one column of the totals window shows into the fields the payment forms
 * take. datiComuni fills what both forms share: the split name, the year, the instalment, the
 * deduction, the building count and the payment ticks. PassaBollettino adds the municipality and
 * the four parts by kind; PassaF24 returns the shared fields alone. Amounts are re-read from their
 * shown text and written again through FormattaImporto.
 */
#include "archives/passaggiototali.h"

#include "platform/numbers.h"

namespace archives
{

namespace
{

// The totals window's mark for a zero part or count.
const QString Nessuno = QStringLiteral("--");

} // namespace

QString FormattaImporto(const QString &importo)
{
    const std::optional<double> valore = platform::numberOfText(importo);
    // A text that reads as no number, such as the "--" of an empty part, gives "" rather than a
    // formatted zero.
    return valore ? platform::formatNumber(*valore, u"0.00") : QString();
}

namespace
{

// What both payment forms take of a column, the name question first.
core::DatiPassaggio datiComuni(core::ModoPassaggio modo, const QString &contribuente, const QString &anno,
                               const ColonnaTotali &colonna)
{
    // The name is split before any other field, so the question that DividiNome may ask comes
    // first.
    const core::NomeDiviso nome = core::DividiNome(contribuente);
    core::DatiPassaggio d;
    d.cognome = nome.cognome;
    d.nome = nome.nome;
    d.anno = anno;
    d.totale = FormattaImporto(colonna.rata);
    d.detrazione = core::ImportoOVuoto(colonna.detrazione);
    // Only the exact "--" mark is blanked; any other count text passes unchanged.
    d.numero = colonna.numero == Nessuno ? QString() : colonna.numero;
    // Every mode but PassaggioSaldo ticks the June box and every mode but PassaggioAcconto ticks
    // the December one, so any other mode ticks both.
    d.acconto = modo != core::PassaggioSaldo;
    d.saldo = modo != core::PassaggioAcconto;
    return d;
}

} // namespace

core::DatiPassaggio PassaBollettino(core::ModoPassaggio modo, const QString &contribuente,
                                    const QString &comune, const QString &anno, const ColonnaTotali &colonna)
{
    core::DatiPassaggio d = datiComuni(modo, contribuente, anno, colonna);
    d.comune = comune;
    d.agricoli = FormattaImporto(colonna.agricoli);
    d.aree = FormattaImporto(colonna.aree);
    d.principale = FormattaImporto(colonna.principale);
    d.altri = FormattaImporto(colonna.altri);
    return d;
}

core::DatiPassaggio PassaF24(core::ModoPassaggio modo, const QString &contribuente, const QString &anno,
                             const ColonnaTotali &colonna)
{
    return datiComuni(modo, contribuente, anno, colonna);
}

} // namespace archives
