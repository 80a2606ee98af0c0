#include "payments/stampabollettino.h"

#include "core/helpers.h"
#include "payments/caselle.h"
#include "payments/disegnopdf.h"
#include "payments/filetemp.h"

namespace payments
{

namespace
{

using disegno::Foglio;
using disegno::Rgb;
using disegno::Testo;
using disegno::Tratto;

// The slip occupies x 0 to 29.67 and y 0 to 10.2 cm on either page format.
constexpr float LarghezzaBollettino = 29.67f;
constexpr float AltezzaBollettino = 10.2f;
constexpr int Grigio = Rgb(204, 204, 204);
constexpr int Filigrana = Rgb(236, 234, 230);

constexpr Testo Intestazione[] = {
    {1, 9.85, "Fnt1", 7, -0.8, "CONTI CORRENTI POSTALI - Ricevuta di Versamento"},
    {11.3, 9.85, "Fnt1", 7, 0.05, "Banco"},
    {12, 9.85, "Fnt2", 7, 0.05, "Posta"},
    {14.2, 9.85, "Fnt1", 7, -0.8, "CONTI CORRENTI POSTALI - Ricevuta di Accredito"},
    {27.6, 9.85, "Fnt1", 7, 0.05, "Banco"},
    {28.3, 9.85, "Fnt2", 7, 0.05, "Posta"},
};

// The receipt half on the left.
constexpr Testo EtichetteSinistra[] = {
    {2, 8.9, "Fnt1", 7, -0.8, "sul C/C n."},
    {7, 8.9, "Fnt1", 8, 0, "di Euro"},
    {7.1, 8, "Fnt1", 5, 0, "importo in lettere"},
    {1.05, 7.6, "Fnt1", 7, -0.95, "INTESTATO A (1):"},
    {1.05, 6.8, "Fnt1", 7, -0.95, "ESEGUITO DA"},
    {2.7, 6.6, "Fnt1", 5, -0.5, "cognome e nome o ragione sociale o denominazione del contribuente"},
    {8.3, 6.6, "Fnt1", 5, -0.5, "comune di domicilio fiscale"},
    {11.2, 6.6, "Fnt1", 5, -0.5, "via e numero civico"},
    {12.02, 9, "Fnt2", 10, -0.95, "0", 2},
    {12.47, 9, "Fnt2", 10, -0.95, "0", 2},
    {1.05, 6.1, "Fnt1", 7, -0.95, "COMUNE DI UBICAZIONE DEGLI IMMOBILI (2)"},
    {2.55, 5.7, "Fnt2", 5.5, 0, "CODICE FISCALE DEL CONTRIBUENTE"},
    {10.5, 5.9, "Fnt1", 5.5, 0, "CAP UBICAZIONE (3)"},
    {1.05, 4.5, "Fnt3", 6, 0, "IMPORTI RIFERITI A (4):"},
    {1.05, 4, "Fnt1", 5, -0.5, "Terreni agricoli"},
    {1.05, 3.5, "Fnt1", 5, -0.5, "Aree fabbricabili"},
    {1.05, 3, "Fnt1", 5, -0.5, "Abitazione principale"},
    {1.05, 2.5, "Fnt1", 5, -0.5, "Altri fabbricati"},
    {1.05, 2.1, "Fnt1", 5, -0.5, "Detrazione (8)"},
    {1.05, 1.85, "Fnt1", 5, -0.5, "per l'abitazione principale"},
    {2.75, 4, "Fnt1", 5, -0.5, "€"},
    {2.75, 3.5, "Fnt1", 5, -0.5, "€"},
    {2.75, 3, "Fnt1", 5, -0.5, "€"},
    {2.75, 2.5, "Fnt1", 5, -0.5, "€"},
    {1.05, 1.45, "Fnt1", 5, -0.5, "€"},
    {5.05, 4, "Fnt1", 5, -0.5, "Numero dei fabbricati (5)"},
    {5.05, 3.5, "Fnt1", 5, -0.5, "Anno d'imposta (6)"},
    {5.05, 3, "Fnt1", 5, -0.5, "Versamento in acconto (7)"},
    {5.05, 2.5, "Fnt1", 5, -0.5, "Versamento a saldo (7)"},
    {9.4, 2, "Fnt1", 5, 0, "BOLLO DELL'UFF. POSTALE"},
    {5.15, 2, "Fnt5", 4.5, 0, "RAVVEDIMENTO (9)"},
};

// The half on the right, which carries most of the box grids.
constexpr Testo EtichetteDestra[] = {
    {15, 8.9, "Fnt1", 8, -0.8, "sul C/C n."},
    {23.4, 8.9, "Fnt1", 8, 0, "di Euro"},
    {13.95, 8.2, "Fnt5", 10, 1.2, "TD   123"},
    {22.1, 8, "Fnt1", 5, 0, "importo in lettere"},
    {14, 7.95, "Fnt1", 7, -0.95, "INTESTATO A (1) :"},
    {15.7, 6.1, "Fnt1", 5, -0.5, "cognome e nome o ragione sociale o denominazione del contribuente"},
    {23.3, 6.1, "Fnt1", 5, -0.5, "comune di domicilio fiscale"},
    {27.1, 6.1, "Fnt1", 5, -0.5, "via e numero civico"},
    {14, 6.3, "Fnt1", 7, -0.95, "ESEGUITO DA"},
    {28.72, 9, "Fnt2", 10, -0.95, "0", 2},
    {29.17, 9, "Fnt2", 10, -0.95, "0", 2},
    {14, 5.8, "Fnt1", 7, -0.95, "COMUNE DI UBICAZIONE DEGLI IMMOBILI (2)"},
    {26.95, 5.8, "Fnt1", 7, -0.95, "CAP UBICAZIONE (3)"},
    {19.5, 4.88, "Fnt1", 6, 1, "CODICE FISCALE:"},
    {19.8, 4.31, "Fnt1", 5, -0.15, "Numero dei fabbricati (5)"},
    {24.4, 4.41, "Fnt1", 5, -0.15, "Terreni"},
    {24.27, 4.21, "Fnt1", 5, -0.15, "agricoli (4)"},
    {28.225, 4.16, "Fnt2", 10, 0, ","},
    {19.65, 3.86, "Fnt1", 5.5, 0, "ANNO"},
    {19.8, 3.66, "Fnt1", 5.5, 0, "(6)"},
    {21.57, 3.86, "Fnt1", 5, -0.5, "ACCONTO"},
    {21.87, 3.66, "Fnt1", 5, -0.5, "(7)"},
    {23, 3.86, "Fnt1", 5, 0, "SALDO"},
    {23.2, 3.66, "Fnt1", 5, 0, "(7)"},
    {24.45, 3.86, "Fnt1", 5, 0, "Aree"},
    {24.28, 3.66, "Fnt1", 5, 0, "fabbr. (4)"},
    {28.225, 3.61, "Fnt2", 10, 0, ","},
    {19.35, 3.31, "Fnt1", 5, -0.25, "Detrazione per"},
    {19.35, 3.11, "Fnt1", 5, -0.25, "abitaz. princ. (8)"},
    {23.2, 3.06, "Fnt2", 10, 0, ","},
    {24.26, 3.31, "Fnt1", 4.8, 0, "Abitazione"},
    {24.3, 3.11, "Fnt1", 4.8, 0, "princ. (4)"},
    {28.225, 3.06, "Fnt2", 10, 0, ","},
    {19.5, 2.66, "Fnt1", 6, 1, "RAVVEDIMENTO (9)"},
    {24.52, 2.76, "Fnt1", 5, 0, "Altri"},
    {24.28, 2.56, "Fnt1", 5, 0, "fabbr. (4)"},
    {28.225, 2.51, "Fnt2", 10, 0, ","},
    {29.4, 2.51, "Fnt1", 4.5, 0, "AUT.", 0, 90},
    {14.6, 2, "Fnt1", 5, 0, "BOLLO DELL'UFF. POSTALE"},
    {15, 1.85, "Fnt1", 5, 0, "codice bancoposta"},
    {21, 2.1, "Fnt1", 5.5, 0.3, "IMPORTANTE: NON SCRIVERE NELLA ZONA SOTTOSTANTE"},
    {23.5, 1.9, "Fnt1", 5, 0, "importo in euro"},
    {26, 1.9, "Fnt1", 5, 0, "numero conto"},
    {28.5, 1.9, "Fnt1", 5, 0, "td"},
    {28, 0.7, "Fnt1", 12, 0, "123 >"},
};

// A run of stroked boxes: the first box's bottom left corner, the pitch of the left edges, the
// count, the size of each box.
struct Riquadri {
    float x;
    float y;
    float passo;
    int quante;
    float larghezza = 0.4f;
    float altezza = 0.5f;
};

// On the right half the runs sit on one raster, box j of a row at 14 + 0.446 j.
constexpr Riquadri Griglia[] = {
    {3, 8.9, 0.45, 8},                // left account number
    {8.13, 8.9, 0.45, 8},             // left total, euros
    {11.8, 8.9, 0.45, 2},             // left total, cents
    {16.7, 8.9, 0.45, 8},             // right account number
    {24.85, 8.9, 0.45, 8},            // right total, euros
    {28.5, 8.9, 0.45, 2},             // right total, cents
    {14, 7.35, 0.446, 34},            // account holder, row 1
    {14, 6.8, 0.446, 34},             // account holder, row 2
    {6.9, 2.95, 0, 1, 0.4, 0.4},      // left acconto tick
    {6.9, 2.47, 0, 1, 0.4, 0.4},      // left saldo tick
    {5.05, 1.65, 0, 1, 2.4, 0.6},     // left late-payment frame
    {6.9, 1.75, 0, 1, 0.4, 0.4},      // left late-payment tick
    {14, 5.25, 0.446, 28},            // municipality
    {26.934, 5.25, 0.446, 5},         // postal code
    {19.24, 4.68, 0, 1, 2.75, 0.5},   // label frame, codice fiscale
    {22.028, 4.68, 0.446, 16},        // codice fiscale
    {19.24, 4.11, 0, 1, 3.13, 0.5},   // label frame, number of buildings
    {22.424, 4.11, 0.446, 4},         // number of buildings
    {24.21, 4.11, 0, 1, 0.9, 0.5},    // label frame, farmland
    {25.15, 4.11, 0.446, 7},          // farmland, euros
    {28.322, 4.11, 0.446, 2},         // farmland, cents
    {19.24, 3.56, 0, 1, 1.4, 0.5},    // label frame, year
    {20.69, 3.56, 0.446, 2},          // year
    {21.5, 3.56, 0, 1, 0.87, 0.5},    // label frame, acconto
    {22.424, 3.56, 0, 1},             // acconto tick
    {22.87, 3.56, 0, 1, 0.86, 0.5},   // label frame, saldo
    {23.762, 3.56, 0, 1},             // saldo tick
    {24.21, 3.56, 0, 1, 0.9, 0.5},    // label frame, building land
    {25.15, 3.56, 0.446, 7},          // building land, euros
    {28.322, 3.56, 0.446, 2},         // building land, cents
    {19.24, 3.01, 0, 1, 1.35, 0.5},   // label frame, deduction
    {20.625, 3.01, 0.435, 6},         // deduction, euros: a pitch of their own
    {23.316, 3.01, 0.446, 2},         // deduction, cents
    {24.21, 3.01, 0, 1, 0.9, 0.5},    // label frame, main home
    {25.15, 3.01, 0.446, 7},          // main home, euros
    {28.322, 3.01, 0.446, 2},         // main home, cents
    {19.24, 2.46, 0, 1, 4.92, 0.5},   // label frame, late payment
    {23.33, 2.53, 0, 1, 0.34, 0.365}, // late-payment tick
    {24.21, 2.46, 0, 1, 0.9, 0.5},    // label frame, other buildings
    {25.15, 2.46, 0.446, 7},          // other buildings, euros
    {28.322, 2.46, 0.446, 2},         // other buildings, cents
};

// The commas after the two totals' euro boxes, in the grids' colour.
constexpr Testo VirgoleTotali[] = {
    {11.7, 8.95, "Fnt2", 10, 0, ","},
    {28.4, 8.95, "Fnt2", 10, 0, ","},
};

constexpr Tratto RigheScrittura[] = {
    {2.7, 8.2, 12.7, 8.2},  // left amount in words
    {16.7, 8.2, 29, 8.2},   // right amount in words
    {2.7, 7.6, 12.7, 7.6},  // left account holder
    {2.5, 6.8, 12.7, 6.8},  // left payer
    {15.5, 6.3, 29.1, 6.3}, // right payer
    {5.5, 6.1, 12.7, 6.1},  // left municipality
    {2.9, 4, 4.65, 4},      // left amounts
    {2.9, 3.5, 4.65, 3.5},  {2.9, 3, 4.65, 3},
    {2.9, 2.5, 4.65, 2.5},  {1.25, 1.45, 3.25, 1.45}, // left deduction
    {6.7, 4, 7.45, 4},                                // left number of buildings
    {6.3, 3.5, 7.45, 3.5},                            // left year
};

// A run of box characters of the record: its slots, the centre of its first character, the
// pitch and the baseline.
struct Fila {
    int prima;
    int quante;
    float x;
    float passo;
    float y;
};

constexpr Fila FilaAlta[] = {
    {1, 8, 3.2, 0.45, 9},   // left account number
    {9, 8, 8.33, 0.45, 9},  // left total, euros
    {1, 8, 16.9, 0.45, 9},  // right account number
    {9, 8, 25.05, 0.45, 9}, // right total, euros
};

constexpr Fila FileAnagrafiche[] = {
    {17, 34, 14.2, 0.446, 7.45},   // account holder, row 1
    {51, 34, 14.2, 0.446, 6.88},   // account holder, row 2
    {85, 28, 14.2, 0.446, 5.35},   // municipality; slot 113 is never printed
    {114, 5, 27.134, 0.446, 5.35}, // postal code
    {119, 16, 1.25, 0.4, 5.17},    // codice fiscale in the left comb
    {119, 16, 22.23, 0.446, 4.78}, // codice fiscale on the right
};

constexpr Fila FileImporti[] = {
    {135, 7, 25.36, 0.446, 4.21}, {142, 2, 28.52, 0.446, 4.21}, // farmland
    {144, 7, 25.36, 0.446, 3.66}, {151, 2, 28.52, 0.446, 3.66}, // building land
    {153, 7, 25.36, 0.446, 3.11}, {160, 2, 28.52, 0.446, 3.11}, // main home
    {162, 7, 25.36, 0.446, 2.57}, {169, 2, 28.52, 0.446, 2.57}, // other buildings
    {171, 6, 20.78, 0.446, 3.11}, {177, 2, 23.52, 0.446, 3.11}, // deduction, on the wider pitch
    {179, 4, 22.62, 0.446, 4.21},                               // number of buildings
};

// Fields printed whole on the writing lines of the left half and the payer line of the right.
struct CampoLibero {
    int campo;
    float x;
    float y;
    float dimensione;
};

constexpr CampoLibero CampiLiberi[] = {
    {RecordBollettino::EseguitoDa, 2.6, 6.85, 8},
    {RecordBollettino::EseguitoDa, 15.6, 6.37, 8},
    {RecordBollettino::Comune, 5.7, 6.15, 8},
    {RecordBollettino::CAP, 11.9, 6.15, 7},
    {RecordBollettino::TerreniAgricoli, 3, 4.05, 8},
    {RecordBollettino::AreeFabbricabili, 3, 3.55, 8},
    {RecordBollettino::AbitazionePrincipale, 3, 3.05, 8},
    {RecordBollettino::AltriFabbricati, 3, 2.55, 8},
    {RecordBollettino::Detrazione, 1.5, 1.5, 8},
    {RecordBollettino::NumeroFabbricati, 6.9, 4.05, 8},
};

constexpr Testo Retro[] = {
    {22.1, 9.4, "Fnt3", 7, 0, "AVVERTENZE"},
    {17.5, 9, "Fnt1", 7.2, 0,
     "Il bollettino deve essere compilato in ogni sua parte  (con inchiostro nero o blu) e non deve recare"},
    {17.5, 8.7, "Fnt1", 7, 0, "abrasioni, correzioni o cancellature."},
    {17.5, 8.4, "Fnt1", 7.1, 0,
     "Le informazioni richieste vanno riportate in modo identico in ciascuna delle parti di cui si compone "
     "il"},
    {17.5, 8.1, "Fnt1", 7, 0, "bollettino."},
    {22.3, 7.7, "Fnt3", 7, 0, "ISTRUZIONI"},
    {17.5, 7.4, "Fnt1", 6.85, 0,
     "Il versamento dell'ICI deve essere effettuato distintamente per ogni comune nel cui territorio sono "
     "ubicati"},
    {17.5, 7.1, "Fnt1", 6.8, 0,
     "gli immobili. Se nell'ambito dello stesso comune il contribuente possiede più immobili soggetti "
     "soggetti "
     "ad"},
    {17.5, 6.8, "Fnt1", 6.8, 0,
     "imposizione, il versamento li deve comprendere tutti. L'importo totale da versare deve essere "
     "arrotondato"},
    {17.5, 6.5, "Fnt1", 6.8, 0,
     "all'euro per difetto, se la frazione è inferiore a € 0.49, o, per eccesso, se superiore a detto "
     "importo."},
    {21.5, 5.8, "Fnt3", 7, 0, "MODALITA' DI COMPILAZIONE"},
    {17.5, 5.5, "Fnt1", 6.9, 0,
     "1) In caso di riscossione diretta, indicare, per esteso il nome del comune seguito dalla dicitura ICI. "
     "Es:"},
    {17.8, 5.2, "Fnt1", 7, 0,
     "Comune di Roma - ICI. Nel caso di affidamento a terzi del servizio di riscossione del tributo, "
     "indicare"},
    {17.8, 4.9, "Fnt1", 7.1, 0,
     "per esteso l'affidatatrio, il comune e la dicitura ICI. Es: ICI. Es.: Alfa Srl - Roma - ICI."},
    {17.5, 4.6, "Fnt1", 7, 0,
     "2) Indicare  il  comune  nel  cui  territorio  è  situato  l'immobile, senza  interpunzioni  o spazi "
     "in "
     "bianco"},
    {17.8, 4.3, "Fnt1", 7.2, 0, "Es.: SANBENEDETTODELTRONTO."},
    {17.5, 4, "Fnt1", 7.1, 0,
     "3) Indicare il CAP generico del comune di ubicazione degli immobili. Es: 00100 per Roma."},
    {17.5, 3.7, "Fnt1", 7, 0,
     "4) Indicare,  senza   arrotondamenti,  la  parte  dell' importo  relativa:  ai  terreni  agricoli;   "
     "alle  aree"},
    {17.8, 3.4, "Fnt1", 7, 0,
     "fabbricabili;   all'abitazione  principale;  agli  altri  fabbricati.  Questa parte  deve  essere  "
     "compilata,"},
    {17.8, 3.1, "Fnt1", 7, 0, "limitatamente agli immobili interessati, anche in caso di ravvedimento."},
    {17.5, 2.8, "Fnt1", 7, 0,
     "5) Indicare il numero dei fabbricati per i quali si effettua il versamento.  Questa  parte  deve  "
     "essere"},
    {17.8, 2.5, "Fnt1", 7, 0,
     "compilata, limitatamente agli immobili interessati, anche in caso di ravvedimento."},
    {17.5, 2.2, "Fnt1", 7, 0, "6) Indicare le ultime due cifre dell'anno cui si riferisce il pagamento."},
    {17.5, 1.9, "Fnt1", 7, 0,
     "7) Barrare  la casella  a  cui  si  riferisce  il pagamento. Se  il  pagamento  viene  effettuato  in  "
     "un'unica"},
    {17.8, 1.6, "Fnt1", 7, 0, "soluzione barrare entrambe le caselle."},
    {17.5, 1.3, "Fnt1", 7, 0, "8) Indicare l'importo della detrazione per l'abitazione principale."},
    {17.5, 1, "Fnt1", 7, 0, "9) Barrare la casella in caso di ravvedimento."},
};

constexpr disegno::Immagine ImmaginiBollettino[] = {{"Img1", FileEuroBmp}};

void tratteggio(Foglio &f, float y, float fine)
{
    clsPDFWriter &w = f.writer();
    w.SetDash(0.1f, 0.1f);
    f.linea({0, y, fine, y});
    w.SetDash(0, 0);
}

void griglie(Foglio &f)
{
    for (const Riquadri &r : Griglia)
        for (int i = 0; i < r.quante; ++i)
            f.rettangolo(r.x + float(i) * r.passo, r.y, r.larghezza, r.altezza, 1);
    f.testi(VirgoleTotali);
    clsPDFWriter &w = f.writer();
    w.SetDash(0.01f, 0.02f);
    f.linee(RigheScrittura);
    w.SetDash(0, 0);
    // The codice fiscale comb of the left half: tall ticks group the 16 places 3, 3, 5 and 5.
    f.linea({1.05f, 5.1f, 7.45f, 5.1f});
    for (int k = 0; k <= 16; ++k) {
        const bool alta = k == 0 || k == 3 || k == 6 || k == 11 || k == 16;
        const float x = 1.05f + 0.4f * float(k);
        f.linea({x, 5.1f, x, alta ? 5.6f : 5.45f});
    }
    f.immagine("Img1", 14, 9.4f, 0.7f, 0.7f);
}

void modello(Foglio &f, bool colori)
{
    clsPDFWriter &w = f.writer();
    w.SetLineWidth(0.01f);
    tratteggio(f, AltezzaBollettino, LarghezzaBollettino);
    w.SetWordSpacing(1);
    f.testi(Intestazione);
    f.linea({0, 9.8f, LarghezzaBollettino, 9.8f});
    f.linea({13.2f, AltezzaBollettino, 13.2f, 0});

    // The watermark, under everything that follows.
    f.colori(Filigrana, Filigrana);
    f.testo({2.2f, 5.7f, "Fnt3", 60, 0.05f, "ICI ICI ICI"});
    f.colori(disegno::Bianco, Filigrana);
    w.SetTextRenderingMode(2);
    f.testo({5.4f, 5.8f, "Fnt3", 60, 0.05f, "ICI"});
    f.colori(disegno::Nero, disegno::Nero);
    w.SetTextRenderingMode(0);

    f.immagine("Img1", 1, 9.4f, 0.7f, 0.7f);
    f.testi(EtichetteSinistra);
    f.testi(EtichetteDestra);
    f.linea({13.2f, 1.8f, LarghezzaBollettino, 1.8f});

    if (colori)
        f.colori(Grigio, Grigio);
    griglie(f);

    f.colori(Grigio, Grigio);
    f.rettangolo(18.78f, 2.46f, 0.4f, 2.72f, 4);
    w.SetColorFill(disegno::Bianco);
    f.testo({19.13f, 3.36f, "Fnt3", 12, 0, "I C I", 0, 90});
    f.colori(disegno::Nero, disegno::Nero);
}

void caratteri(Foglio &f, const CaselleBollettino &c, std::span<const Fila> file)
{
    for (const Fila &fila : file) {
        for (int i = 0; i < fila.quante; ++i) {
            const QString &s = c.casella(fila.prima + i);
            if (!s.trimmed().isEmpty()) // a blank or empty slot is an empty box
                f.dato(fila.x + float(i) * fila.passo, fila.y, s, "Fnt1", 10, 2);
        }
    }
}

void datiRecord(Foglio &f, const QString &dati)
{
    using namespace RecordBollettino;
    const CaselleBollettino c = PreparaCaselle(dati);
    const CampiRecord &campi = c.CampiBollettino;
    caratteri(f, c, FilaAlta);
    // The words of the largest totals would run past their writing lines, the left one into the
    // second receipt: they end where the lines end.
    const QString lettere = ImportoInLettere(campi[Totale]);
    f.datoEntro(2.9f, RigheScrittura[0].x2, 8.25f, lettere, "Fnt1", 10);
    f.datoEntro(16.9f, RigheScrittura[1].x2, 8.25f, lettere, "Fnt1", 10);
    f.dato(2.8f, 7.65f, campi[Intestatario], "Fnt1", 7);
    caratteri(f, c, FileAnagrafiche);
    caratteri(f, c, FileImporti);

    for (const CampoLibero &l : CampiLiberi)
        f.dato(l.x, l.y, campi[l.campo], "Fnt1", l.dimensione);
    const QString anno = campi[Anno], tipo = campi[TipoVersamento], ritardo = campi[Ravvedimento];
    const bool acconto = tipo == u"A" || tipo == u"U", saldo = tipo == u"S" || tipo == u"U";
    f.dato(6.7f, 3.55f, anno.right(2), "Fnt1", 8);
    if (acconto)
        f.dato(6.98f, 3.02f, QStringLiteral("X"), "Fnt1", 10);
    if (saldo)
        f.dato(6.98f, 2.55f, QStringLiteral("X"), "Fnt1", 10);
    f.dato(6.98f, 1.8f, ritardo, "Fnt1", 10);
    f.dato(23.37f, 2.57f, ritardo, "Fnt1", 10);
    f.dato(20.88f, 3.66f, anno.mid(2, 1), "Fnt1", 10, 2);
    f.dato(21.326f, 3.66f, anno.mid(3, 1), "Fnt1", 10, 2);
    if (acconto)
        f.dato(22.62f, 3.66f, QStringLiteral("X"), "Fnt1", 10, 2);
    if (saldo)
        f.dato(23.94f, 3.66f, QStringLiteral("X"), "Fnt1", 10, 2);
}

void paginaRetro(Foglio &f, bool formatoA4)
{
    f.nuovaPagina();
    f.writer().SetLineWidth(0.01f);
    tratteggio(f, AltezzaBollettino, LarghezzaBollettino);
    f.testi(Retro);
    if (!formatoA4)
        tratteggio(f, 0, 29.7f);
    f.writer().EndPage();
}

} // namespace

platform::FileStatus StampaBollettinoPdf(clsPDFWriter &w, const QString &percorso,
                                         const QString &cartellaImmagini, bool colori, const QString &dati,
                                         bool formatoA4, bool retro)
{
    if (!dati.isEmpty()) {
        const QString errore = PreparaCaselle(dati).Errore;
        if (!errore.isEmpty())
            return platform::FileStatus::failure(errore);
    }
    w.Title(QStringLiteral("Bollettino postale ICI"));
    w.ScaleMode(3);
    w.PaperSize(255);
    w.PaperHeight(formatoA4 ? 21 : AltezzaBollettino);
    w.PaperWidth(formatoA4 ? 29.7f : LarghezzaBollettino);
    w.Margin(0);
    w.Orientation(0);
    return disegno::scriviPdf(w, percorso, std::span(disegno::Caratteri).first(6), ImmaginiBollettino,
                              cartellaImmagini, [&](Foglio &f) {
                                  f.nuovaPagina();
                                  modello(f, colori);
                                  if (!dati.isEmpty())
                                      datiRecord(f, dati);
                                  // On a page of its own size the slip has a cut line at its foot too.
                                  if (!formatoA4)
                                      tratteggio(f, 0, 29.7f);
                                  w.EndPage();
                                  if (retro)
                                      paginaRetro(f, formatoA4);
                              });
}

platform::FileStatus StampaBollettinoPdf(bool colori, const QString &dati, bool formatoA4, bool retro)
{
    return ScriviFileTemp(PdfBollettino, [&](const QString &percorso) {
        clsPDFWriter w;
        return StampaBollettinoPdf(w, percorso, core::PercorsoTemp(), colori, dati, formatoA4, retro);
    });
}

} // namespace payments
