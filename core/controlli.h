#pragma once

#include "core/calcolo.h"

#include <QString>
#include <QStringView>
#include <optional>

// What the calculations take of their inputs, checked in one place whatever way a value came into its
// box (typed, pasted, loaded from the archive, sent from the cadastral register, brought back by an
// undo) and whatever reads it (a calculation, the results on show going on to the archive, a payment
// form, the comparison or a print, the totals of the archived records).
namespace core
{

struct RecordArchivio;

// The control of the calculation window a refusal sends the user to.
enum class CampoCalcolo {
    Nessuno,
    Calcola, // "Calcola ICI": the results are to be calculated again
    Contribuente,
    Indirizzo,
    Comune,
    Anno,
    Rendita,
    Aliquota,
    Detrazione,
    Proprietari,
    Rivalutazione, // of the dominical income for farmland, else of the cadastral income
    Mesi,
    PrimoSemestre,
    Quota,
    Tipologia, // the option of the property type selected
};

// The most characters the boxes of the calculation window with a limit of their own take.
inline constexpr int LunghezzaAnno = 4;
inline constexpr int LunghezzaReddito = 15;
inline constexpr int LunghezzaDetrazione = 12;
inline constexpr int LunghezzaMesi = 2;
inline constexpr int LunghezzaSemestre = 1;
inline constexpr int LunghezzaProprietari = 2;

struct CampoRifiutato {
    QString messaggio;
    CampoCalcolo campo;
};

// The first input that cannot be calculated, with the message that says why and the box it names, or
// nothing when the inputs may be calculated: a missing or zero input, then what ControllaIntervalli
// refuses. Both calculations, by the plain rate and by the bands of farmland, are checked by it.
std::optional<CampoRifiutato> ControllaImmissione(const DatiIci &dati);

// The first value the calculation reads that lies outside what its box holds: a text that is no number
// or a negative one; a year of more than four digits; an amount longer than its box, or with decimals
// in lire; months outside 1 to 12, half-years outside 0 to 6 or not adding up to them; a share above 100;
// owners of more than two digits; a type outside the six, or a main home that is no house. An empty
// value is left to ControllaImmissione, except the months, which have no empty reading.
std::optional<CampoRifiutato> ControllaIntervalli(const DatiIci &dati);

// A share of possession as a box holds it, typed or written: "" and 0 to 100 pass; the refusal of a
// text that is no number, a negative one or one above 100, which quotes it.
std::optional<QString> ControllaQuota(const QString &quota);

// Why the results shown may not go on to the archive, a payment form, the comparison or a print: inputs
// the calculation would refuse (a share above 100, months out of range, ...), or results that are not
// those of the inputs shown. Nothing when they may.
struct RisultatiRifiutati {
    QString messaggio;
    int icona; // of the message box
    CampoCalcolo campo;
};
std::optional<RisultatiRifiutati> RifiutoRisultati(const SchedaCalcolo &scheda);

// The inputs of an archived calculation as loading it writes them into the calculation window: the
// rate, revaluations and share with their decimal comma, the type and the main home by their leading
// numbers.
DatiIci DatiDelRecord(const RecordArchivio &record);

// An archived calculation whose values ControllaIntervalli refuses, for the windows that total or hand
// over its stored instalments: the message that names the record and says what is wrong. Nothing when
// its values are in range.
std::optional<QString> RifiutoRecord(QStringView riga);

// "Devi immettere il valore della " + what + "!"
QString messaggioCampo(const QString &testo);

// The refusal of a box whose text is no number the calculation can take, quoted as the box shows it:
// `campo` names the box ("l'aliquota ICI"), `esempio` is a value written as the box takes it.
QString messaggioNumeroNonValido(const QString &testo, const QString &campo, const QString &esempio);

// The refusal of what follows a calculation (archiving, the comparison, the payment forms, a report)
// once an input has changed since the results were calculated; `pulsante` is the caption of the
// button that calculates them again.
QString messaggioRicalcolo(const QString &pulsante);
// The same, of the calculation window, whose button is "Calcola ICI".
QString messaggioRicalcolo();

} // namespace core
