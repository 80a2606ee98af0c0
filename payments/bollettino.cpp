/*
 * Turns a Bollettino into one record line and back. The CampiTesto table pairs field numbers with
 * the members copied as they stand, so ComponiRecord and LeggiRecord walk one list in opposite
 * directions; only the payer line, the payment kind and the Ravvedimento tick are derived. Field
 * numbers count from 1: composing writes element n - 1 of a QStringList, reading indexes
 * CampiRecord by n.
 */
#include "payments/bollettino.h"

#include "core/record.h"
#include "payments/archiviopagamenti.h"

#include <QRegularExpression>
#include <QStringList>

namespace payments
{

namespace
{

// Between the three parts of the payer line.
const QString SeparatorePagatore = QStringLiteral(" - ");

QString tipoVersamento(bool acconto, bool saldo)
{
    // Both ticks give "U", one gives "A" or "S", none gives an empty field.
    if (acconto && saldo)
        return QStringLiteral("U");
    if (acconto)
        return QStringLiteral("A");
    if (saldo)
        return QStringLiteral("S");
    return {};
}

// The fields that hold one box's text as it stands.
using TestoBollettino = QString Bollettino::*;
const std::pair<int, TestoBollettino> CampiTesto[] = {
    {RecordBollettino::Totale, &Bollettino::Totale},
    {RecordBollettino::ContoCorrente, &Bollettino::ContoCorrente},
    {RecordBollettino::Intestatario, &Bollettino::Intestatario},
    {RecordBollettino::CodiceFiscale, &Bollettino::CodiceFiscale},
    {RecordBollettino::Comune, &Bollettino::Comune},
    {RecordBollettino::CAP, &Bollettino::CAP},
    {RecordBollettino::Detrazione, &Bollettino::Detrazione},
    {RecordBollettino::AbitazionePrincipale, &Bollettino::AbitazionePrincipale},
    {RecordBollettino::TerreniAgricoli, &Bollettino::TerreniAgricoli},
    {RecordBollettino::AltriFabbricati, &Bollettino::AltriFabbricati},
    {RecordBollettino::AreeFabbricabili, &Bollettino::AreeFabbricabili},
    {RecordBollettino::Anno, &Bollettino::Anno},
    {RecordBollettino::NumeroFabbricati, &Bollettino::NumeroFabbricati},
    {RecordBollettino::Cognome, &Bollettino::Cognome},
    {RecordBollettino::Nome, &Bollettino::Nome},
};

// A town never holds " - ", which would end it early when the payer line is read back.
QString cittaPulita(const QString &citta)
{
    // Example: "A - B" or "A -B" becomes "A-B", which no longer holds the payer separator.
    static const QRegularExpression trattino(QStringLiteral(" *- *"));
    return core::SenzaSeparatori(citta).replace(trattino, QStringLiteral("-"));
}

} // namespace

QString ComponiRecord(const Bollettino &b)
{
    using namespace RecordBollettino;
    // The list is sized to NumeroCampi up front so each assignment below lands in its place
    // whatever the table order.
    QStringList campi(NumeroCampi);
    for (const auto &[n, testo] : CampiTesto)
        campi[n - 1] = b.*testo;
    // Surname "S", first name "N", town "T" and address "Via 1" give "S N - T - Via 1".
    campi[EseguitoDa - 1] = b.Cognome + u' ' + b.Nome + SeparatorePagatore + cittaPulita(b.Citta) +
                            SeparatorePagatore + b.Indirizzo;
    campi[TipoVersamento - 1] = tipoVersamento(b.Acconto, b.Saldo);
    campi[Ravvedimento - 1] = b.Ravvedimento ? QStringLiteral("X") : QString();
    return core::ComponiRiga(campi);
}

Pagatore DividiPagatore(const CampiRecord &campi)
{
    const QString riga = campi[RecordBollettino::EseguitoDa];
    const QString nome =
        campi[RecordBollettino::Cognome] + u' ' + campi[RecordBollettino::Nome] + SeparatorePagatore;
    // A line whose name part does not match (one edited by hand) is read from its first separator.
    QString resto;
    // The prefix is rebuilt from the name fields, so a hyphen inside the names is stepped over; a
    // line with no "-" at all leaves the rest empty.
    if (riga.startsWith(nome))
        resto = riga.mid(nome.size());
    else if (const qsizetype dopo = riga.indexOf(u'-'); dopo >= 0)
        resto = riga.mid(dopo + 1);
    // Only the first separator splits: "T - Via A - B" gives town "T" and address "Via A - B";
    // with none, all of it is the town.
    const qsizetype fine = resto.indexOf(SeparatorePagatore);
    if (fine < 0)
        return {resto.trimmed(), {}};
    return {resto.left(fine).trimmed(), resto.mid(fine + SeparatorePagatore.size()).trimmed()};
}

QString NomeContribuente(const CampiRecord &campi)
{
    return campi[RecordBollettino::Cognome] + u' ' + campi[RecordBollettino::Nome];
}

Bollettino LeggiRecord(const QString &riga)
{
    using namespace RecordBollettino;
    const CampiRecord f(riga);
    Bollettino b;
    for (const auto &[n, testo] : CampiTesto)
        b.*testo = f[n];
    const Pagatore pagatore = DividiPagatore(f);
    b.Citta = pagatore.citta;
    b.Indirizzo = pagatore.indirizzo;
    const QString tipo = f[TipoVersamento];
    // The comparison is exact, so a lower-case "a" ticks nothing.
    b.Acconto = tipo == u"A" || tipo == u"U";
    b.Saldo = tipo == u"S" || tipo == u"U";
    b.Ravvedimento = f[Ravvedimento] == u"X";
    return b;
}

} // namespace payments
