/*
 * Converts a ModelloF24 to its record line and back. Two tables pair each field number with a
 * member pointer, one for texts and one for ticks, so composing and reading walk the same lists in
 * the same order. The two fields that each hold two ticks, payment kind and cheque kind, are
 * handled apart: coppia turns the pair into one letter on the way out, and letter tests turn it
 * back on the way in.
 */
#include "payments/f24.h"

#include "core/record.h"
#include "payments/archiviopagamenti.h"

#include <QStringList>
#include <utility>

namespace payments
{

namespace
{

// The fields that hold one box's text as it stands.
using TestoF24 = QString ModelloF24::*;
// The numbers are 1-based field positions; a ModelloF24 member that is not listed in either table
// is neither written nor read.
const std::pair<int, TestoF24> CampiTesto[] = {
    {RecordF24::Cognome, &ModelloF24::Cognome},
    {RecordF24::Nome, &ModelloF24::Nome},
    {RecordF24::CodiceFiscale, &ModelloF24::CodiceFiscale},
    {RecordF24::CodiceComune, &ModelloF24::CodiceComune},
    {RecordF24::NumeroFabbricati, &ModelloF24::NumeroFabbricati},
    {RecordF24::CodiceTributo, &ModelloF24::CodiceTributo},
    {RecordF24::Anno, &ModelloF24::Anno},
    {RecordF24::Detrazione, &ModelloF24::Detrazione},
    {RecordF24::Totale, &ModelloF24::Totale},
    {RecordF24::NumeroAssegno, &ModelloF24::NumeroAssegno},
    {RecordF24::AbiAssegno, &ModelloF24::AbiAssegno},
    {RecordF24::CabAssegno, &ModelloF24::CabAssegno},
    {RecordF24::ContoAddebito, &ModelloF24::ContoAddebito},
    {RecordF24::AbiAddebito, &ModelloF24::AbiAddebito},
    {RecordF24::CabAddebito, &ModelloF24::CabAddebito},
    {RecordF24::Delega, &ModelloF24::Delega},
    {RecordF24::Agenzia, &ModelloF24::Agenzia},
    {RecordF24::Provincia, &ModelloF24::Provincia},
};

// The ticks stored as "X".
using SpuntaF24 = bool ModelloF24::*;
const std::pair<int, SpuntaF24> CampiSpunta[] = {
    {RecordF24::Ravvedimento, &ModelloF24::Ravvedimento},
    {RecordF24::ImmobiliVariati, &ModelloF24::ImmobiliVariati},
    {RecordF24::Tutore, &ModelloF24::Tutore},
};

// Two ticks in one field: the first letter for the first alone, the second for the second alone,
// `entrambe` for both.
QString coppia(bool prima, bool seconda, const char16_t *lettere, const QString &entrambe)
{
    // Acconto and Saldo both ticked give "U". Both cheque kinds ticked give the empty `entrambe`,
    // so reading that line back ticks neither.
    if (prima && seconda)
        return entrambe;
    if (prima)
        return QString(QChar(lettere[0]));
    if (seconda)
        return QString(QChar(lettere[1]));
    return {};
}

} // namespace

QString ComponiRecordF24(const ModelloF24 &m)
{
    using namespace RecordF24;
    // The list starts as NumeroCampi empty strings, so a field no table fills stays "". n - 1
    // turns the field number into an index.
    QStringList campi(NumeroCampi);
    for (const auto &[n, testo] : CampiTesto)
        campi[n - 1] = m.*testo;
    for (const auto &[n, spunta] : CampiSpunta)
        campi[n - 1] = m.*spunta ? QStringLiteral("X") : QString();
    campi[TipoVersamento - 1] = coppia(m.Acconto, m.Saldo, u"AS", QStringLiteral("U"));
    campi[TipoAssegno - 1] = coppia(m.AssegnoBancario, m.AssegnoCircolare, u"BC", QString());
    return core::ComponiRiga(campi);
}

ModelloF24 LeggiRecordF24(const QString &riga)
{
    using namespace RecordF24;
    const CampiRecord f(riga);
    ModelloF24 m;
    for (const auto &[n, testo] : CampiTesto)
        m.*testo = f[n];
    for (const auto &[n, spunta] : CampiSpunta)
        m.*spunta = f[n] == u"X";
    const QString tipo = f[TipoVersamento];
    // "U" sets both Acconto and Saldo; "", or an unknown letter, sets neither.
    m.Acconto = tipo == u"A" || tipo == u"U";
    m.Saldo = tipo == u"S" || tipo == u"U";
    m.AssegnoBancario = f[TipoAssegno] == u"B";
    m.AssegnoCircolare = f[TipoAssegno] == u"C";
    return m;
}

} // namespace payments
