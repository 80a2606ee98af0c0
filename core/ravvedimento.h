#pragma once

#include <QDate>
#include <QString>

namespace core
{

// Late-payment correction ("ravvedimento operoso") of the June and December ICI instalments:
// tax still due, penalty and legal interest from the amounts and dates the user typed.

// One column of the late-payment window, as its boxes hold it.
struct ColonnaRavvedimento {
    QString dovuta;           // ICI dovuta
    QString versata;          // ICI eventualmente versata
    QString dataVersamento;   // Data eventuale versamento (the due date when nothing was paid)
    QString dataRavvedimento; // Data del ravvedimento
};

// The four result labels of a column, "Standard" amount texts; all empty when the column is not computed.
struct RisultatoColonna {
    QString imposta;
    QString sanzione;
    QString interessi;
    QString totale;
};

// What the late-payment window shows, every text as it stands, as the other windows read it.
struct SchedaRavvedimento {
    ColonnaRavvedimento datiAcconto; // Text1 to Text4
    ColonnaRavvedimento datiSaldo;   // Text5 to Text8
    RisultatoColonna acconto;        // Label15 to Label18
    RisultatoColonna saldo;          // Label19 to Label22
    QString totale;                  // Label23: the grand total, empty until a calculation is made
};

// What "Calcola" does to the window: a refusal (one message, the focus to one box, no label touched)
// or every result label and the grand total.
struct EsitoRavvedimento {
    QString messaggio;         // empty when the checks passed
    bool informazione = false; // the refusal's icon: information, otherwise exclamation
    int casella = 0;           // n of the box Text<n> that takes the focus after the message
    RisultatoColonna acconto;
    RisultatoColonna saldo;
    QString totale; // TOTALE DA VERSARE
};

// Whether two columns hold the same inputs as the calculation reads them: the amounts as numbers and
// the dates as dates, so that "1000" and "1.000,00" are the same amount; a text that is neither counts
// as itself.
bool StessiIngressi(const ColonnaRavvedimento &a, const ColonnaRavvedimento &b);

// Due date of the June (acconto) or December (saldo) instalment that a correction paid on the given
// date puts right.
QDate ScadenzaAcconto(const QDate &dataRavvedimento);
QDate ScadenzaSaldo(const QDate &dataRavvedimento);

// The legal interest rate, percent per year, for a delay that starts in the given year.
double TassoLegale(int anno);

// The checks and the computation of "Calcola" on the given day (`oggi`): a correction or payment date
// beyond the end of the year after it is refused, as one before the tax began.
EsitoRavvedimento CalcolaRavvedimento(const ColonnaRavvedimento &acconto, const ColonnaRavvedimento &saldo,
                                      const QDate &oggi);

// What the window says of the years, followed by AnniRavvedimento.
inline const QString PossibileSoloPerLAnno =
    QStringLiteral("Attualmente è possibile calcolare e pagare il ravvedimento operoso solo per l'anno");

// The year or years whose instalments a correction paid on the given day refers to, as the window
// tells the user: the year before's, and those of the current year already due. It limits nothing.
QString AnniRavvedimento(const QDate &oggi);

} // namespace core
