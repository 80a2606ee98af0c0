#pragma once

#include <QString>
#include <QStringList>

// The fields of the two payment records, by their numbers counted from 1, and the reading of a
// record line field by field.
namespace payments
{

// One postal slip: eighteen fields joined by ";".
namespace RecordBollettino
{
enum Campo : int {
    Totale = 1,
    ContoCorrente,
    Intestatario,
    CodiceFiscale,
    EseguitoDa,
    Comune,
    CAP,
    Detrazione,
    AbitazionePrincipale,
    TerreniAgricoli,
    AltriFabbricati,
    AreeFabbricabili,
    Anno,
    NumeroFabbricati,
    TipoVersamento,
    Ravvedimento,
    Cognome,
    Nome,
};
inline constexpr int NumeroCampi = 18;
} // namespace RecordBollettino

// One F24 form: twenty-three fields joined by ";".
namespace RecordF24
{
enum Campo : int {
    Cognome = 1,
    Nome,
    CodiceFiscale,
    CodiceComune,
    TipoVersamento,
    Ravvedimento,
    ImmobiliVariati,
    NumeroFabbricati,
    CodiceTributo,
    Anno,
    Detrazione,
    Totale,
    Tutore,
    NumeroAssegno,
    AbiAssegno,
    CabAssegno,
    TipoAssegno,
    ContoAddebito,
    AbiAddebito,
    CabAddebito,
    Delega,
    Agenzia,
    Provincia,
};
inline constexpr int NumeroCampi = 23;
} // namespace RecordF24

// A record line split at every ";" (no quoting), read by field number; a field the line lacks is "".
class CampiRecord
{
public:
    CampiRecord() = default;
    explicit CampiRecord(const QString &riga) : m_campi(riga.split(u';')) {}

    QString operator[](int n) const { return n >= 1 && n <= m_campi.size() ? m_campi[n - 1] : QString(); }
    qsizetype size() const { return m_campi.size(); }

private:
    QStringList m_campi;
};

} // namespace payments
