/*
 * Draws the ICI F24 form on one page through a Foglio. The zone functions paint the parts of one
 * copy, and disegnaF24 runs them once per copy with that copy's offset, then zonaJ once at no
 * offset, then writes the record's fields over the blank form. Fill, stroke, dash, line width and
 * word spacing are writer state shared by all zones, so each zone sets what it needs and several
 * rely on what the one before left. StampaF24Pdf sets up the writer and hands disegnaF24 to
 * scriviPdf.
 */
#include "payments/stampaf24.h"

#include "core/helpers.h"
#include "payments/disegnopdf.h"
#include "payments/filetemp.h"
#include "payments/recordpagamento.h"
#include "platform/textcase.h"

namespace payments
{

namespace
{

using disegno::Bianco;
using disegno::Foglio;
using disegno::Nero;
using disegno::Rgb;
using disegno::Testo;
using disegno::Tratto;

constexpr int BluContorno = Rgb(65, 196, 221);  // frames, separators, base lines, box outlines
constexpr int BluFascia = Rgb(152, 217, 232);   // bands behind white captions, office-only fields
constexpr int BluPannello = Rgb(219, 240, 245); // the zones' backgrounds

// One painted rectangle: its position, its size and its fill colour. Rows are painted in table
// order, so a later row covers an earlier one.
struct Fondo {
    float x;
    float y;
    float larghezza;
    float altezza;
    int colore;
};

// The fill is set anew for every row and stays at the last row's colour afterwards, which is why
// callers set black or white again before their texts.
void fondi(Foglio &f, std::span<const Fondo> tabella)
{
    for (const Fondo &r : tabella) {
        f.writer().SetColorFill(r.colore);
        f.rettangolo(r.x, r.y, r.larghezza, r.altezza, 4);
    }
}

// Blue lines and box outlines are drawn with a fine dash.
void trattoFine(Foglio &f)
{
    f.writer().SetColorStroke(BluContorno);
    f.writer().SetLineWidth(0.01f);
    f.writer().SetDash(0.01f, 0);
}

void trattoNero(Foglio &f)
{
    f.writer().SetDash(0, 0);
    f.writer().SetColorStroke(Nero);
}

// Upright lines from y1 to y2 at x0, x0 + passo, ...
void verticali(Foglio &f, float x0, float passo, int quante, float y1, float y2)
{
    // quante counts lines, not cells: 15 lines from 4.69 at step 0.49 end at 11.55 and split the
    // box from 4.2 to 12.1 into 16 cells.
    for (int i = 0; i < quante; ++i) {
        const float x = x0 + passo * float(i);
        f.linea({x, y1, x, y2});
    }
}

constexpr Testo TitoliA[] = {
    {1, 28.05, "Fnt2", 7, 0, "AGENZIA DELLE ENTRATE"},
    {1, 27.35, "Fnt2", 10, 0, "MODELLO DI PAGAMENTO"},
    {1, 26.85, "Fnt2", 10, 0, "UNIFICATO"},
};

constexpr Testo DelegaA[] = {
    {15.15, 28.2, "Fnt1", 7, 0, "Mod."},
    {8.55, 27.25, "Fnt1", 7, 0, "DELEGA IRREVOCABILE A:"},
    {10.55, 26.4, "Fnt1", 7, 0, "AGENZIA"},
    {8.55, 26.05, "Fnt1", 7, 0, "PER L'ACCREDITO ALLA TESORERIA COMPETENTE"},
};

// The word spacing of 0.5 set here holds through zones B and C, until zonaD sets its own spacing
// for each line.
void zonaA(Foglio &f)
{
    clsPDFWriter &w = f.writer();
    w.SetWordSpacing(0.5f);
    f.immagine("Img2", 1, 28.5f, 2, 2);
    f.testi(TitoliA);
    f.colori(BluContorno, BluContorno);
    w.SetLineWidth(0.035f);
    f.rettangolo(15, 28.1f, 5, 0.4f, 1);
    f.immagine("Img1", 6.2f, 28.5f, 2.15f, 2.15f);
    w.SetTextRenderingMode(2);
    f.testo({15.9f, 28.2f, "Fnt2", 9, 1.5f, "F24 predeterminato"});
    w.SetTextRenderingMode(0);
    f.colori(Nero, Nero);
    f.testi(DelegaA);
    // PROV. is drawn after these grounds so that they do not cover it, with the fill set black
    // again because fondi left it light blue.
    fondi(f, std::initializer_list<Fondo>{{11.93f, 27.25f, 8.1f, 0.8f, BluPannello},   // the bank
                                          {11.93f, 26.35f, 8.1f, 0.8f, BluPannello}}); // branch, province
    w.SetColorFill(Nero);
    f.testo({17.55f, 26.4f, "Fnt1", 7, 0, "PROV."});
}

constexpr Testo EtichetteB[] = {
    {1.3, 25.2, "Fnt2", 8, 0, "Codice fiscale"},
    {1.3, 24.4, "Fnt2", 8, 0, "Dati anagrafici"},
    {1.3, 23.75, "Fnt2", 8, 0, "Dati riservati"},
    {1.3, 23.45, "Fnt2", 8, 0, "all'ufficio"},
    {4.2, 24.9, "Fnt1", 5, 0, "cognome, denominazione o ragione sociale"},
    {14.3, 24.9, "Fnt1", 5, 0, "nome"},
};

constexpr Fondo CaselleB[] = {
    {4.2, 25.15, 7.9, 0.5, Bianco},    // codice fiscale comb
    {4.2, 24.3, 15.5, 0.5, Bianco},    // surname and name
    {4.2, 23.5, 8.8, 0.5, BluFascia},  // reserved for the office
    {16.3, 23.5, 3.4, 0.5, BluFascia}, // reserved for the office, an amount
};

// Paints from the back forward: the bands and the large panel from 16.35 to 22.7 (under zones C to
// I) come before the labels and white boxes that must show over them. Each white caption needs the
// fill reset to Bianco after fondi.
void zonaB(Foglio &f)
{
    clsPDFWriter &w = f.writer();
    fondi(f, std::initializer_list<Fondo>{{1, 25.6f, 19, 0.4f, BluFascia}});
    w.SetColorFill(Bianco);
    f.testo({1.2f, 25.72f, "Fnt2", 8, 0, "CONTRIBUENTE"});
    fondi(f,
          std::initializer_list<Fondo>{{1, 23.1f, 19, 2.55f, BluPannello}, {1, 22.7f, 19, 0.4f, BluFascia}});
    w.SetColorFill(Bianco);
    f.testo({1.2f, 22.8f, "Fnt2", 8, 0, "MOTIVO DEL PAGAMENTO"});
    fondi(f, std::initializer_list<Fondo>{{1, 16.35f, 19, 6.35f, BluPannello}});
    w.SetColorFill(Nero);
    f.testi(EtichetteB);
    fondi(f, CaselleB);
    w.SetColorFill(Nero);
    f.testo({19.2f, 23.5f, "Fnt2", 8, 0, ","});
    trattoFine(f);
    verticali(f, 4.69f, 0.49f, 15, 25.15f, 25.45f); // 16 cells of the codice fiscale
    verticali(f, 4.69f, 0.49f, 17, 23.5f, 23.8f);
    verticali(f, 19.45f, 0.25f, 2, 23.5f, 23.8f); // the two cents cells
    f.linea({4.2f, 23.5f, 13, 23.5f});
    f.linea({16.3f, 23.5f, 19.7f, 23.5f});
    trattoNero(f);
}

constexpr Testo DidascalieC[] = {
    {1.3, 22.43, "Fnt1", 5, 0, "codice comune"},
    {3.3, 22.43, "Fnt1", 5, 0, "Ravv."},
    {4.05, 22.58, "Fnt1", 5, 0, "Immob."},
    {4.1, 22.43, "Fnt1", 5, 0, "variati"},
    {5, 22.43, "Fnt1", 5, 0, "Acc."},
    {5.7, 22.43, "Fnt1", 5, 0, "Saldo"},
    {6.47, 22.58, "Fnt1", 5, 0, "numero"},
    {6.45, 22.43, "Fnt1", 5, 0, "immobili"},
    {8, 22.43, "Fnt1", 5, 0, "codice tributo"},
    {10.4, 22.43, "Fnt1", 5, 0, "anno di riferimento"},
    {12.75, 22.43, "Fnt1", 5, 0, "detrazione ICI abitazione principale"},
    {17, 22.43, "Fnt1", 5, 0, "importi a debito versati"},
};

constexpr Fondo CaselleC[] = {
    {1.2, 22, 1.5, 0.4, Bianco},    // municipality code
    {3.3, 22, 0.5, 0.4, Bianco},    // Ravv.
    {4.1, 22, 0.5, 0.4, Bianco},    // Immob. variati
    {4.9, 22, 0.5, 0.4, Bianco},    // Acc.
    {5.7, 22, 0.5, 0.4, Bianco},    // Saldo
    {6.5, 22, 0.5, 0.4, Bianco},    // numero immobili
    {7.6, 22, 2, 0.4, Bianco},      // codice tributo
    {10.2, 22, 2, 0.4, Bianco},     // anno di riferimento
    {12.8, 22, 2.7, 0.4, Bianco},   // deduction
    {16.25, 22, 3.45, 0.4, Bianco}, // amount paid
};

constexpr Tratto BasiC[] = {
    {1.2, 22, 2.7, 22}, {3.3, 22, 3.8, 22}, {4.1, 22, 4.6, 22},   {4.9, 22, 5.4, 22},   {5.7, 22, 6.2, 22},
    {6.5, 22, 7, 22},   {7.6, 22, 9.6, 22}, {10.2, 22, 12.2, 22}, {12.8, 22, 15.5, 22}, {16.25, 22, 19.7, 22},
};

// Each white box of the payment line gets a base line from BasiC, and its dividers are short ticks
// from 22 to 22.2. The three ticks at 1.55, 1.95 and 2.35 make the municipality code's four cells;
// the pairs at 15.25 and 19.45 make the cents cells after the commas at 15 and 19.2.
void zonaC(Foglio &f)
{
    f.testi(DidascalieC);
    fondi(f, CaselleC);
    f.writer().SetColorFill(Nero);
    trattoFine(f);
    verticali(f, 1.55f, 0.4f, 3, 22, 22.2f);
    verticali(f, 15.25f, 0.25f, 2, 22, 22.2f);
    verticali(f, 19.45f, 0.25f, 2, 22, 22.2f);
    f.linee(BasiC);
    trattoNero(f);
    f.testo({15, 22, "Fnt2", 8, 0, ","});
    f.testo({19.2f, 22, "Fnt2", 8, 0, ","});
}

struct RigaIstruzioni {
    float y;
    float spazioParole;
    const char *testo;
};

constexpr RigaIstruzioni Istruzioni[] = {
    {21.32, 0.7,
     "Nel \"codice comune\" indicare il codice catastale del Comune in cui sono situati gli immobili. "
     "Barrare la "
     "casella: \"Ravv.\" per pagamento da ravvedimento; \"Immob. variati\" per variazioni di uno"},
    {21.05, 0.8,
     "o più immobili che irchiedano la presentazione della dichiarazione di variazione. \"Acc.\" o \"Saldo\" "
     "se "
     "il pagamento si riferisce all'acconto o al saldo, entrambi per pagamento in unica soluzio-"},
    {20.77, 0.87,
     "ne. Nello spazio \"numero immobili\" indicare massimo 3 cifre. Nello spazio \"anno di riferimento\" "
     "indicare l'anno di imposta cui si riferisce il pagamento (in caso di ravvedimento, l'anno in cui"},
    {20.48, 0.75,
     "l'imposta avrebbe dovuto essere versata). Nel caso di abitazione principale indicare nello spazio "
     "\"importi a debito versati\" l'imposta al netto della detrazione da esporre nell'apposita casella."},
};

// Frames the instructions in fine blue, solid because trattoNero set the dash back, then draws
// each line with its own word spacing. The spacing returns to 0 at the end so that the texts of
// zones E to J are not spread.
void zonaD(Foglio &f)
{
    clsPDFWriter &w = f.writer();
    w.SetColorStroke(BluContorno);
    w.SetLineWidth(0.01f);
    f.rettangolo(1.2f, 20.4f, 18.5f, 1.4f, 1);
    w.SetColorStroke(Nero);
    f.testo({1.25f, 21.55f, "Fnt2", 6.5f, 0, "Istruzioni per il versamento ICI"});
    for (const RigaIstruzioni &r : Istruzioni) {
        w.SetWordSpacing(r.spazioParole);
        f.testo({1.25f, r.y, "Fnt1", 6, 0, r.testo});
    }
    w.SetWordSpacing(0);
}

constexpr Fondo FondiE[] = {
    {1, 19.9, 10, 0.4, BluFascia},   // captioned "FIRMA" in the lower copy
    {1.15, 19.1, 9.85, 0.8, Bianco}, // signature
    {1, 19, 19, 0.1, BluFascia},     // a thin rule across the form
    {1.15, 18.6, 0.4, 0.4, Bianco},  // heir's tick box
};

void zonaE(Foglio &f)
{
    fondi(f, FondiE);
    f.writer().SetColorFill(Nero);
    f.testo({1.65f, 18.7f, "Fnt1", 5, 0,
             "Barrare in caso di versamento da parte di erede, genitore, tutore o curatore fallimentare"});
}

constexpr Tratto LineeF[] = {
    {1.15, 17.3, 11.05, 17.3},
    {5.1, 17.7, 11.05, 17.7},
    {5.1, 16.5, 5.1, 18.15},
    {8, 16.5, 8, 17.7},
};

constexpr Testo EtichetteF[] = {
    {1.2, 18.27, "Fnt2", 7.5, 0, "ESTREMI DEL VERSAMENTO"},
    {5.1, 18.27, "Fnt2", 5.4, 0, "(DA COMPILARE A CURA DI BANCA/POSTE/CONCESSIONARIO)"},
};

constexpr Testo CampiF[] = {
    {2.8, 17.6, "Fnt1", 7, 0, "DATA"},     {5.45, 17.8, "Fnt1", 7, 0, "CODICE BANCA/POSTE/CONCESSIONARIO"},
    {6.1, 17.43, "Fnt1", 5, 0, "AZIENDA"}, {8.8, 17.43, "Fnt1", 5, 0, "CAB/SPORTELLO"},
    {1.35, 17.1, "Fnt1", 5, 0, "giorno"},  {2.4, 17.1, "Fnt1", 5, 0, "mese"},
    {3.9, 17.1, "Fnt1", 5, 0, "anno"},
};

void zonaF(Foglio &f, bool copiaInferiore)
{
    clsPDFWriter &w = f.writer();
    fondi(f, std::initializer_list<Fondo>{{1, 16.35f, 10.15f, 2.2f, BluFascia},
                                          {1.15f, 16.5f, 9.9f, 1.65f, Bianco}});
    w.SetColorFill(Nero);
    trattoFine(f);
    f.linee(LineeF);
    verticali(f, 1.6f, 0.5f, 7, 16.5f, 17); // the date comb
    w.SetLineWidth(0.03f);
    verticali(f, 2.1f, 1, 2, 16.5f, 17.2f); // day, month and year apart
    trattoNero(f);
    // The fill is white for the captions that stand on the blue ground. FIRMA is drawn straight
    // through the writer at a page position, so the copy offset does not move it. It is drawn only
    // in the lower copy's pass, where 7.05 lies in the band from 6.95 to 7.35, which is FondiE's
    // band at 19.9 moved down by 12.95.
    w.SetColorFill(Bianco);
    if (copiaInferiore)
        w.DrawText(1.2f, 7.05f, QStringLiteral("FIRMA"), QStringLiteral("Fnt2"), 7.5f);
    f.testi(EtichetteF);
    w.SetColorFill(Nero);
    f.testi(CampiF);
}

// The debit authorisation, which only the lower copy has: positions on the page, not in a copy.
void zonaG(clsPDFWriter &w)
{
    // The box is painted white with mode 4, then the same rectangle is drawn again with mode 1
    // once the dashed blue stroke is set. Dash, stroke and fill go back to solid black before the
    // texts.
    w.SetColorFill(Bianco);
    w.Rectangle(11.17f, 6.15f, 8.84f, 1.2f, 4, 0);
    w.SetColorStroke(BluContorno);
    w.SetLineWidth(0.01f);
    w.SetDash(0.01f, 0);
    w.Rectangle(11.17f, 6.15f, 8.84f, 1.2f, 1, 0);
    w.SetDash(0, 0);
    w.SetColorStroke(Nero);
    w.SetColorFill(Nero);
    const QString font = QStringLiteral("Fnt1");
    w.DrawText(
        11.3f, 6.95f,
        QStringLiteral("Autorizzo addebito su c/c bancario n°_________________________ABI______________"
                       "CAB____________"),
        font, 5);
    w.DrawText(11.3f, 6.4f, QStringLiteral("Firma") + QString(83, u'_'), font, 5);
}

constexpr Testo TestiH[] = {
    {11.3, 18.6, "Fnt1", 5, 0, "Pagamento effettuato con assegno n°____________________________"},
    {17.7, 18.6, "Fnt1", 5, 0, "bancario/postale"},
    {11.3, 18.2, "Fnt1", 5, 0, "tratto/emesso su   ABI___________________CAB__________________"},
    {17.7, 18.2, "Fnt1", 5, 0, "circolare/vaglia postale"},
};

void zonaH(Foglio &f)
{
    fondi(f, std::initializer_list<Fondo>{{11.17f, 18, 8.85f, 1, Bianco}});
    trattoFine(f);
    // The outline sits 0.01 left of the white ground and is 0.01 narrower, as on the paper form.
    f.rettangolo(11.16f, 18, 8.84f, 1, 1);
    f.rettangolo(17.1f, 18.55f, 0.5f, 0.4f, 1); // bank or postal cheque
    f.rettangolo(17.1f, 18.1f, 0.5f, 0.4f, 1);  // cashier's cheque or postal money order
    trattoNero(f);
    f.writer().SetColorFill(Nero);
    f.testi(TestiH);
}

// The caption is drawn while the fill is still white from fondi's last row, so it stands white on
// the blue band above the white box. The fill then returns to black for whatever follows.
void zonaI(Foglio &f)
{
    fondi(f, std::initializer_list<Fondo>{{11.1f, 16.35f, 8.9f, 1.63f, BluFascia},
                                          {11.17f, 16.5f, 8.75f, 1, Bianco}});
    f.testo({14.4f, 17.65f, "Fnt2", 7.5f, 0, "CODICE A BARRE"});
    f.writer().SetColorFill(Nero);
}

// Once for the page: scissors and cut line between the copies, copy labels, the office warning.
void zonaJ(Foglio &f)
{
    clsPDFWriter &w = f.writer();
    f.immagine("Img3", 1, 16.1f, 0.55f, 0.45f);
    w.SetColorStroke(Nero);
    w.SetLineWidth(0.025f);
    w.SetDash(0.05f, 0.05f);
    f.linea({1.6f, 15.9f, 20, 15.9f});
    w.SetDash(0, 0);
    f.testo({20.2f, 18.9f, "Fnt2", 5, 0, "COPIA PER IL SOGGETTO CHE EFFETTUA IL VERSAMENTO", 0, 90});
    f.testo({20.2f, 5.9f, "Fnt2", 5, 0, "COPIA PER LA BANCA/POSTE/CONCESSIONARIO", 0, 90});
    f.testo(
        {10.5f, 3, "Fnt2", 7, 0, "IMPORTANTE: NONSCRIVERE NELLA ZONA SOTTOSTANTE RISERVATA ALL'UFFICIO", 2});
    f.linea({1, 2.9f, 20, 2.9f});
}

// The whole part of an amount (the text less its separator and two decimals) and its cents (the
// last two characters).
QString parteIntera(const QString &importo)
{
    // Example: "1234,56" has 7 characters, so its whole part is "1234" and right(2) gives the
    // cents "56". A text of 3 characters or fewer gives an empty whole part.
    return importo.size() > 3 ? importo.left(importo.size() - 3) : QString();
}

// One text per character at its cell: the n-th character, or an empty text past the end.
void celle(Foglio &f, const QString &testo, int quante, float x, float passo, float y, float dimensione)
{
    // The codice fiscale goes into 16 cells from 4.3 at step 0.495, the last one at 11.725. A
    // shorter code leaves its last cells empty, and a longer one is cut at 16 characters.
    for (int i = 0; i < quante; ++i)
        f.dato(x + passo * float(i), y, testo.mid(i, 1), "Fnt1", dimensione);
}

// Writes at the upper copy's positions; disegnaF24's offset moves the same calls into the lower
// copy. Names and places are upper-cased, while codes and amounts are written as they come.
void datiCopia(Foglio &f, const CampiRecord &c)
{
    using namespace RecordF24;
    f.dato(12.2f, 27.45f, platform::upperCase(c[Delega]), "Fnt1", 10);
    f.dato(12.2f, 26.45f, platform::upperCase(c[Agenzia]), "Fnt1", 10);
    f.dato(18.5f, 26.45f, platform::upperCase(c[Provincia]), "Fnt1", 10);
    celle(f, c[CodiceFiscale], 16, 4.3f, 0.495f, 25.2f, 10);
    f.dato(4.5f, 24.4f, platform::upperCase(c[Cognome]), "Fnt1", 10);
    f.dato(14.5f, 24.4f, platform::upperCase(c[Nome]), "Fnt1", 10);
    celle(f, c[CodiceComune], 4, 1.34f, 0.37f, 22.05f, 9);
    f.dato(3.45f, 22.05f, c[Ravvedimento], "Fnt1", 9);
    // A marks Acc., S marks Saldo and U marks both; any other value marks neither.
    const QString tipo = c[TipoVersamento];
    if (tipo == u"A" || tipo == u"U")
        f.dato(5.05f, 22.05f, QStringLiteral("X"), "Fnt1", 9);
    if (tipo == u"S" || tipo == u"U")
        f.dato(5.85f, 22.05f, QStringLiteral("X"), "Fnt1", 9);
    f.dato(4.25f, 22.05f, c[ImmobiliVariati], "Fnt1", 9);
    f.dato(6.65f, 22.05f, c[NumeroFabbricati], "Fnt1", 9);
    f.dato(7.8f, 22.05f, c[CodiceTributo], "Fnt1", 9);
    f.dato(10.8f, 22.05f, c[Anno], "Fnt1", 9);
    // The deduction's whole part is written only when the field has text, but its cents cells
    // always get texts, which are empty for an empty field. Each whole part stands just left of
    // its comma, at 15 and at 19.2.
    const QString detrazione = c[Detrazione], totale = c[Totale];
    if (!detrazione.isEmpty())
        f.dato(14.95f, 22.05f, parteIntera(detrazione), "Fnt1", 9, 1);
    celle(f, detrazione.right(2), 2, 15.05f, 0.25f, 22.05f, 9);
    f.dato(19.1f, 22.05f, parteIntera(totale), "Fnt1", 9, 1);
    celle(f, totale.right(2), 2, 19.25f, 0.25f, 22.05f, 9);
    f.dato(1.25f, 18.65f, c[Tutore], "Fnt1", 10);
    // Cheque details are written only when present, at size 8, on zonaH's cheque lines.
    const auto seDato = [&](int campo, float x, float y) {
        if (!c[campo].isEmpty())
            f.dato(x, y, c[campo], "Fnt1", 8);
    };
    seDato(NumeroAssegno, 14.4f, 18.65f);
    seDato(AbiAssegno, 13.2f, 18.25f);
    seDato(CabAssegno, 15.5f, 18.25f);
    // B ticks the bank or postal cheque box and C the cashier's cheque or postal money order box;
    // any other value ticks neither.
    if (c[TipoAssegno] == u"B")
        f.dato(17.25f, 18.6f, QStringLiteral("X"), "Fnt1", 10);
    if (c[TipoAssegno] == u"C")
        f.dato(17.25f, 18.15f, QStringLiteral("X"), "Fnt1", 10);
}

// The debit account, ABI and CAB stand on the account line of the debit box, which only the lower
// copy has; they are written in both passes at that one place.
void datiAddebito(Foglio &f, const CampiRecord &c)
{
    using namespace RecordF24;
    const struct {
        int campo;
        float x;
    } addebito[] = {{ContoAddebito, 14.35f}, {AbiAddebito, 17.15f}, {CabAddebito, 18.8f}};
    // Empty fields are skipped. The values stand at 6.98, just above the account line that zonaG
    // draws at 6.95.
    for (const auto &a : addebito) {
        if (!c[a.campo].isEmpty())
            f.writer().DrawText(a.x, 6.98f, c[a.campo], QStringLiteral("Fnt1"), 8);
    }
}

// Binds the names that zonaA (Img1, Img2) and zonaJ (Img3) pass to immagine to the image files.
constexpr disegno::Immagine ImmaginiF24[] = {
    {"Img1", FileF24EuroBmp},
    {"Img2", FileLogoBmp},
    {"Img3", FileForbiciBmp},
};

// Draws the blank form in both copies first, then the page-wide parts once at offset 0, then the
// fields last, so that they lie over the white boxes. The record is parsed once and written in
// both copies; an empty dati leaves the form blank.
void disegnaF24(Foglio &f, const QString &dati)
{
    f.nuovaPagina();
    for (int copia = 0; copia < 2; ++copia) {
        // Copy 0 is drawn at 0 and copy 1 at -12.95, so the CONTRIBUENTE band at 25.6 lands at
        // 12.65 in the lower copy.
        f.scostamento(-ScostamentoCopiaF24 * float(copia));
        zonaA(f);
        zonaB(f);
        zonaC(f);
        zonaD(f);
        zonaE(f);
        zonaF(f, copia == 1);
        // zonaG draws at page positions, so it runs only once, in the lower copy's pass.
        if (copia == 1)
            zonaG(f.writer());
        zonaH(f);
        zonaI(f);
    }
    f.scostamento(0);
    zonaJ(f);
    if (!dati.isEmpty()) {
        const CampiRecord campi(dati);
        for (int copia = 0; copia < 2; ++copia) {
            f.scostamento(-ScostamentoCopiaF24 * float(copia));
            datiCopia(f, campi);
            datiAddebito(f, campi);
        }
    }
    f.writer().EndPage();
}

} // namespace

// The title and page options are set on the writer before scriviPdf runs disegnaF24 with the fonts
// of disegno::Caratteri.
platform::FileStatus StampaF24Pdf(clsPDFWriter &w, const QString &percorso, const QString &cartellaImmagini,
                                  const QString &dati)
{
    w.Title(QStringLiteral("F24_ICI"));
    w.ScaleMode(3);
    w.PaperSize(0);
    w.Margin(0);
    w.Orientation(0);
    return disegno::scriviPdf(w, percorso, disegno::Caratteri, ImmaginiF24, cartellaImmagini,
                              [&](Foglio &f) { disegnaF24(f, dati); });
}

// A fresh writer is made inside the callback, as the first overload requires. The temporary folder
// serves both for the path that ScriviFileTemp passes and for the images.
platform::FileStatus StampaF24Pdf(const QString &dati)
{
    return ScriviFileTemp(PdfF24, [&](const QString &percorso) {
        clsPDFWriter w;
        return StampaF24Pdf(w, percorso, core::PercorsoTemp(), dati);
    });
}

} // namespace payments
