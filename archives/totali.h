#pragma once

#include "archives/righe.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

// What one taxpayer owes one municipality for one year, totalled from the archived calculations of
// the properties: the June and December instalments and the single payment, each split by kind of
// property, as the totals window shows them.
namespace archives
{

// The kinds a property falls into, tested in this order.
enum class Genere {
    Terreni,    // farmland: type 3
    Aree,       // building plot: type 4
    Principale, // main home: type 0 with the main-home flag
    Altri,      // every other building
};
Genere GenereImmobile(QStringView riga);

struct TotaliContribuente {
    // One column: the instalment rounded by the year, its deduction, the buildings that pay in it
    // and the instalment's parts by kind. A zero count or part shows "--".
    struct Colonna {
        QString rata;
        QString detrazione;
        QString numero;
        QString agricoli;
        QString aree;
        QString principale;
        QString altri;
    };
    QString imposta;    // the taxpayer's yearly tax, "--" when 0 (Label22)
    QString detrazione; // the yearly deduction (Label5)
    QString dovuto;     // June and December instalments, not rounded (Label4)
    Colonna acconto;    // Label6, Label7, Label12 and Label13 to Label16
    Colonna saldo;      // Label8, Label9, Label17 and Label18 to Label21
    Colonna unica;      // Label30, Label29, Label28 and Label27 to Label24
    // From 2007 a yearly due of 5 euro or less is not paid: the user is told so.
    bool importoMinimo = false;
    // A record totalled whose values the calculation refuses (a share above 100, months out of range):
    // the message that names it. Such totals are not the taxpayer's: nothing is shown or handed over.
    std::optional<QString> rifiuto;

    // The column of a hand-over mode: 1 the June instalment, 2 the December one, 3 the single payment.
    const Colonna &colonna(int modo) const;
};

// What the totals window shows, as the other windows read it.
struct SchedaTotali {
    QString contribuente;      // Combo1
    QString comune;            // Combo2
    QString anno;              // Combo3
    TotaliContribuente totali; // the labels of the totals
    bool unica = false;        // chkUnico ticked: the single payment is the one to print
    QStringList immobili;      // List1: addresses of the properties totalled, in list order
};

// The totals of the records of that taxpayer, municipality and year, summed in the order the lines
// come. The year text picks the rules: lire with "#,##0" before 2002, euro with "#,##0.00" after.
class Totalizzatore
{
public:
    Totalizzatore(const QString &contribuente, const QString &comune, const QString &anno);
    // A count of buildings beyond 32,767 raises the overflow run-time error (6). Each record of the
    // choice is checked as the calculation checks its inputs.
    void aggiungi(QStringView riga);
    TotaliContribuente totali() const;

private:
    // What is summed for one column: the instalment, its deduction, the buildings and the parts.
    struct Somme {
        double rata = 0;
        double detrazione = 0;
        int16_t numero = 0;
        std::array<double, 4> parti{}; // by Genere
    };
    Filtro m_scelta;
    int m_anno;
    std::optional<QString> m_rifiuto; // of the first record refused
    double m_imposta = 0;
    Somme m_acconto, m_saldo;
};
TotaliContribuente CalcolaTotali(const QStringList &righe, const QString &contribuente, const QString &comune,
                                 const QString &anno);

// The text of the small-amount notice.
QString AvvisoImportoMinimo();

} // namespace archives
