#include "payments/bollettino.h"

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
    if (acconto && saldo)
        return QStringLiteral("U");
    if (acconto)
        return QStringLiteral("A");
    if (saldo)
        return QStringLiteral("S");
    return {};
}

// A town never holds " - ", which would end it early when the payer line is read back.
QString cittaPulita(const QString &citta)
{
    static const QRegularExpression trattino(QStringLiteral(" *- *"));
    return CampoPulito(citta).replace(trattino, QStringLiteral("-"));
}

} // namespace

QString ComponiRecord(const Bollettino &b)
{
    const QString pagatore = b.Cognome + u' ' + b.Nome + SeparatorePagatore + cittaPulita(b.Citta) +
                             SeparatorePagatore + b.Indirizzo;
    QStringList campi{b.Totale,
                      b.ContoCorrente,
                      b.Intestatario,
                      b.CodiceFiscale,
                      pagatore,
                      b.Comune,
                      b.CAP,
                      b.Detrazione,
                      b.AbitazionePrincipale,
                      b.TerreniAgricoli,
                      b.AltriFabbricati,
                      b.AreeFabbricabili,
                      b.Anno,
                      b.NumeroFabbricati,
                      tipoVersamento(b.Acconto, b.Saldo),
                      b.Ravvedimento ? QStringLiteral("X") : QString(),
                      b.Cognome,
                      b.Nome};
    for (QString &campo : campi)
        campo = CampoPulito(campo);
    return campi.join(u';');
}

Pagatore DividiPagatore(const CampiRecord &campi)
{
    const QString riga = campi[RecordBollettino::EseguitoDa];
    const QString nome =
        campi[RecordBollettino::Cognome] + u' ' + campi[RecordBollettino::Nome] + SeparatorePagatore;
    // A line whose name part does not match (one edited by hand) is read from its first separator.
    QString resto;
    if (riga.startsWith(nome))
        resto = riga.mid(nome.size());
    else if (const qsizetype dopo = riga.indexOf(u'-'); dopo >= 0)
        resto = riga.mid(dopo + 1);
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
    const Pagatore pagatore = DividiPagatore(f);
    const QString tipo = f[TipoVersamento];
    Bollettino b;
    b.Totale = f[Totale];
    b.ContoCorrente = f[ContoCorrente];
    b.Intestatario = f[Intestatario];
    b.CodiceFiscale = f[CodiceFiscale];
    b.Cognome = f[Cognome];
    b.Nome = f[Nome];
    b.Citta = pagatore.citta;
    b.Indirizzo = pagatore.indirizzo;
    b.Comune = f[Comune];
    b.CAP = f[CAP];
    b.Detrazione = f[Detrazione];
    b.AbitazionePrincipale = f[AbitazionePrincipale];
    b.TerreniAgricoli = f[TerreniAgricoli];
    b.AltriFabbricati = f[AltriFabbricati];
    b.AreeFabbricabili = f[AreeFabbricabili];
    b.Anno = f[Anno];
    b.NumeroFabbricati = f[NumeroFabbricati];
    b.Acconto = tipo == u"A" || tipo == u"U";
    b.Saldo = tipo == u"S" || tipo == u"U";
    b.Ravvedimento = f[Ravvedimento] == u"X";
    return b;
}

} // namespace payments
