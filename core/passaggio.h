#pragma once

#include "core/calcolo.h"

#include <QString>
#include <cstdint>
#include <optional>

// What a calculation, or the totals of a taxpayer, hands over to a payment form: the sender fills
// one plain value, the payment window writes it into its boxes with one method.
namespace core
{

// The payment a hand-over fills the form for.
enum ModoPassaggio : int16_t {
    PassaggioAcconto = 1, // the June instalment
    PassaggioSaldo = 2,   // the December instalment
    PassaggioUnico = 3,   // the whole year in one payment
};

// The boxes a hand-over writes. The F24 form takes the name, the year, the total, the deduction,
// the count and the two ticks; the slip takes everything.
struct DatiPassaggio {
    QString cognome;
    QString nome;
    QString comune;
    QString anno;
    // The taxpayer's address and town: only a calculation of the main home has them; a hand-over
    // without them leaves those boxes as they are.
    std::optional<QString> indirizzo;
    std::optional<QString> citta;
    QString totale; // amounts: "0.00" pattern ("1234,50"), or ""
    QString agricoli;
    QString aree;
    QString principale;
    QString altri;
    QString detrazione;
    QString numero; // number of buildings
    // A tick is written only when set: the other payment box is left as it is.
    bool acconto = false;
    bool saldo = false;
};

struct NomeDiviso {
    QString cognome;
    QString nome;
};

// The taxpayer's name split at every blank (two blanks in a row make an empty word) into surname and
// first name. With three or more words the user is asked whether the first two are the surname; the
// words after the third are dropped. Shared by every hand-over.
NomeDiviso DividiNome(const QString &contribuente);

// An amount as the payment forms take it: the amount the text holds in the Italian format, written
// "0.00" ("1.234,5" gives "1234,50"); "" when the text is empty, not an amount, or zero.
QString ImportoOVuoto(const QString &importo);

// Before a hand-over the calculation window asks which payment is meant: the single payment when the
// December instalment shows no whole unit and "Soluzione unica" is ticked (Yes or No), else acconto
// or saldo (Yes, No or Cancel). None when the user gives up. `f24` picks the F24 form's wording.
std::optional<ModoPassaggio> ChiediModoPassaggio(bool f24, const QString &saldoMostrato, bool soluzioneUnica);

// The slip's share of one calculation for a payment: the total as shown, the instalment before its
// display rounding in the box of the property's kind, one building. Asks the name question, so the
// slip window is open before this runs.
DatiPassaggio PassaDatiBollettino(ModoPassaggio modo, const SchedaCalcolo &calcolo);

// The F24 form's share: the name, the year, the total and the deduction as shown, one building and
// the ticks; no municipality (the form takes a cadastral code), no address, no split by kind.
DatiPassaggio PassaDatiF24(ModoPassaggio modo, const SchedaCalcolo &calcolo);

} // namespace core
