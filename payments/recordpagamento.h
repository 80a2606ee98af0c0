#pragma once

#include "core/record.h"

// The fields of the two payment records (icibol.dat, icif24.dat), by their numbers counted from 1.
// A record is composed, cleaned, read and keyed by core/record.h.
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

// A record line read by field number (core/record.h).
using core::CampiRecord;

} // namespace payments
