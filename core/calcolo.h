#pragma once

#include "platform/numbers.h"

#include <QString>
#include <optional>

namespace core
{

// The rules that change with the tax year, kept in one place for every window, total and report
// that shows amounts: lire before 2002, euro from 2002 (1936,27 lire a euro); 45/55 split before
// 2001; category B x140 from 2007; instalments shown rounded to thousands of lire before 2002 and
// to whole euros from 2007, and due on the 16th of June and December from 2007.
namespace anno
{

// Lire to the euro at the changeover.
inline constexpr double LirePerEuro = 1936.27;

// The tax year of a year box: its leading number ("2011" is 2011, "" is 0).
int daTesto(const QString &testo);

bool inLire(int anno);                  // amounts in lire: before 2002
bool annoDelCambio(int anno);           // 2002: an amount known in lire is converted when typed
double UnitaImporto(int anno);          // 1000 (instalments in thousands of lire) or 1
QString FormatoImporto(int anno);       // "#,##0" or "#,##0.00"
bool divisione4555(int anno);           // instalments split 45 % / 55 %: before 2001
bool euroInteri(int anno);              // instalments shown in whole euros: from 2007
bool scadenzeAl16(int anno);            // instalments due on 16 June and 16 December: from 2007
int moltiplicatore(int tipo, int anno); // multiplier of the property type (Option1 index)

// An amount in lire converted to euro.
double inEuro(double lire);

// An amount written with the year's format (halves away from zero).
QString scrivi(double importo, int anno);
// The same text appended to `testo`.
void scrivi(double importo, int anno, platform::NumberChars &testo);
// An amount kept only to the precision the year's format shows.
double comeMostrato(double importo, int anno);
// The display rounding of an instalment: thousands of lire, none 2002-2006, whole euros from 2007.
double arrotondaRata(double importo, int anno);

} // namespace anno

// Property types, by the index of the calculation window's option buttons.
enum TipoImmobile {
    Abitazioni = 0,
    Uffici = 1,
    Negozi = 2,
    TerreniAgricoli = 3,
    AreeFabbricabili = 4,
    CategoriaB = 5,
};

// The inputs of one calculation, as the calculation window's boxes hold them.
struct DatiIci {
    QString annoImposta;               // Text2
    QString reddito;                   // Text3: income, dominical income or market value
    QString aliquotaPerMille;          // Text4: rate per thousand
    QString rivalutazioneCatastale;    // Text5
    QString rivalutazioneDominicale;   // Text6
    QString detrazione;                // Text7: yearly main-home deduction
    QString mesi;                      // Text8: months held
    QString mesiPrimoSemestre;         // Text1
    QString quota;                     // Text9: share in percent
    QString proprietari;               // txtNum: owners living there
    int tipo = Abitazioni;             // selected Option1
    bool abitazionePrincipale = false; // Check1
    bool soluzioneUnica = false;       // chkUnica
    bool conduzioneDiretta = false;    // chkTerreni: farmland farmed directly

    // The type the calculation and the archive take: one option is always selected, and none (-1,
    // as the window's face reports it) counts as the first type.
    int tipoScelto() const { return tipo < 0 ? int(Abitazioni) : tipo; }
    // Farmland farmed directly is taxed by bands (CalcolaTerreni) in place of the plain rate.
    bool perScaglioni() const { return conduzioneDiretta && tipo == TerreniAgricoli; }
};

// What a calculation reads of its inputs, each by the reading it uses: the number of a text in the
// Italian format (none for a text that is no number), or its leading number. Two inputs that read
// alike give the same results whatever their texts ("1000" and "1.000,00", "7" and "7,00"); what the
// calculation leaves unread (the revaluation of the other kind of income, the deduction and owners of
// a property that is no main home) is left out.
struct LettureIci {
    bool perScaglioni = false;
    int anno = 0; // also written and printed beside the results of farmland, which do not read it
    int tipo = Abitazioni;
    std::optional<double> reddito;
    std::optional<double> aliquotaPerMille;
    std::optional<double> rivalutazione; // of the dominical income for farmland, else of the cadastral
    int mesi = 0;
    double mesiPrimoSemestre = 0;
    std::optional<double> quota;
    bool abitazionePrincipale = false;
    std::optional<double> detrazione;
    double proprietari = 0;
    bool soluzioneUnica = false;

    bool operator==(const LettureIci &) const = default;
};
LettureIci LeggiIngressi(const DatiIci &dati);

// The texts of the result labels of the calculation window.
struct TestiRisultato {
    QString impostaTotale;       // Label8
    QString totaleContribuente;  // Label10
    QString detrazioneTotale;    // Label11
    QString versamentoDovuto;    // Label18
    QString rataAccontoMostrata; // Label12, as shown
    QString detrazioneAcconto;   // Label13
    QString rataSaldoMostrata;   // Label14, as shown
    QString detrazioneSaldo;     // Label15
};

// Whether the results shown are those of the inputs as they stand.
enum class StatoRisultati {
    Calcolati,  // calculated from them, or loaded with a record whose inputs give them
    Modificati, // an input changed since they were calculated or loaded
    Estranei,   // loaded with a record that no input of the window gives them
};

// What the calculation window shows, as the other windows read it: the names, the inputs, the
// results as written (empty until a calculation is made) and the instalments before their
// display rounding.
struct SchedaCalcolo : TestiRisultato {
    QString contribuente;        // Combo1
    QString indirizzo;           // Combo3: address of the property
    QString comune;              // Combo2: municipality of the property
    DatiIci dati;                // the inputs; tipo is -1 while no type is selected
    QString mesiSecondoSemestre; // Text10
    QString RataAcconto;         // the instalments before the display rounding
    QString RataSaldo;
    StatoRisultati risultati = StatoRisultati::Calcolati;
};

// A property of the cadastral register as loading it writes it into the calculation window; the
// window's other boxes keep what they hold.
struct DatiCalcolo {
    QString contribuente; // Combo1
    QString indirizzo;    // Combo3
    QString comune;       // Combo2
    QString reddito;      // Text3: the dominical income of land, the cadastral income otherwise
    QString quota;        // Text9
    int tipo = 0;         // the option of Option1 to select (TipoImmobile)
};

struct RisultatoIci : TestiRisultato {
    // Working values of the calculation window.
    double Rendita = 0;
    double Aliquota = 0;
    int Moltiplicatore = 0;
    double ImpostaImmobile = 0;
    int MesiPossesso = 0;
    double QuotaPossesso = 0;
    double ImpostaContribuente = 0;
    double DetrazioneSpettante = 0;
    double Eccedenza = 0;

    // The instalments before the display rounding, for the archive and the payment forms.
    QString RataAcconto;
    QString RataSaldo;

    // The deduction exceeds the tax: the excess, written, goes to the clipboard with a message.
    bool eccedenzaDetraibile = false;
    QString eccedenzaScritta;
};

// The ICI of one property; expects inputs that passed ControllaImmissione (a box it cannot read
// counts as 0).
RisultatoIci CalcolaIci(const DatiIci &dati);

// Title and text of the notice of the excess deduction.
QString titoloEccedenza();
QString messaggioEccedenza(const QString &eccedenzaScritta);

} // namespace core
