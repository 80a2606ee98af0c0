#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "forms/entrykeys.h"
#include "platform/vb.h"

namespace platform
{
class ComboBox;
class Control;
class Label;
class TextBox;
} // namespace platform

// The boxes several windows share, set up once here: the white result label and the amount box.

// The rows of boxes inside a frame, in twips: the first under the frame's caption, each 20 pixels
// high, 22 apart.
namespace griglia
{
inline constexpr int PrimaRiga = 255;
inline constexpr int PassoRiga = 330;
inline constexpr int AltezzaCasella = 300;
} // namespace griglia

// A label that shows a result: white and opaque inside a single border, its text right-aligned
// unless told otherwise.
void etichettaRisultato(platform::Label &label, int alignment = platform::vbRightJustify);

// What a box holds. Its kind decides, here and nowhere else, all that follows from it: the keys it
// takes, whether the first click keeps its value selected, how a text pasted into it is judged and
// trimmed, what an undo may bring back, and its case. A window names the kind of each box
// (impostaCasella) and sets none of these itself.
enum class Genere {
    // Free text, where a click places the caret:
    Libero,               // any text: a folder, an owner looked for
    Testo,                // the cadastral register's names and places: no ";"
    Note,                 // notes of several lines: no ";" or "\"
    Descrizione,          // the calculation's taxpayer, address and municipality: no "," or ";"
    DescrizioneMaiuscola, // the same in capitals: an account's holder, a bank's branch
    Nome,                 // the payment forms' names, addresses and towns: no ",", "-", "." or ";"
    NomeMaiuscolo,        // the same in capitals: the bank a payment is delegated to
    Anagrafe,             // a person's name or a place in capitals: no ",", "." or ";"
    // One value, which the value typed after the first click replaces, and which a paste gives
    // without the blanks and line breaks around it:
    Cifre,           // a whole number: a year, months, a count, a postal or account number
    Semestre,        // the months of a half-year, 0 to 6, typed over in place
    Numero,          // a number with a decimal comma, typed freely: a rate, a revaluation, a share
    NumeroCatastale, // a cadastral figure (partita, subalterno, vani, area, share): grouped keys
    Riferimento,     // a cadastral reference (sezione, foglio, numero, categoria, classe), in capitals
    Codice,          // a code in capitals: a codice fiscale, a tribute code
    CodiceComune,    // a municipality's cadastral code, put in capitals as the box is left
    Provincia,       // a province's two letters, in capitals
    Conto,           // a bank account's number, letters allowed: no "," or ";"
    Sesso,           // M or F
    Importo,         // an amount in euro (tastiImporto for one with lire, the payment forms' own)
    Data,            // a date in its mask (tastiData)
};

// Gives a box all that its kind decides: KeyPress refuses or changes what the kind's rule refuses
// or changes (an amount, a date, a half-year or a number box has keys of its own), after the
// window's own KeyPress `primaDellaRegola` where it has one (a key it swallows goes no further); a
// text pasted, dropped, put in by the middle button or by an input method goes in at the selection
// as one edit, its Change running once on the result, or not at all, refused with rifiutoIncollato
// where the box cannot take all of it (a box of one value judges it without the blanks and line
// breaks around it); a box of one value keeps its whole text selected through the first click after
// the keyboard's or the program's focus (firstClickKeepsSelection), so that the value typed next
// replaces the old one, where in free text the click places the caret; an undo brings back only a
// text the kind's keys could have made; and the case.
void impostaCasella(platform::TextBox &box, Genere genere,
                    std::function<void(int &KeyAscii)> primaDellaRegola = {});
// An editable combo box holds free text: its rule, its paste and its undo, as above.
void impostaCasella(platform::ComboBox &box, Genere genere);

// What a box cannot take of a text that comes in whole.
struct NonIncollato {
    QString fuoriArchivio;   // characters the archives' Windows-1252 does not hold, each once
    QString rifiutati;       // characters the box's rule refuses, each once
    bool piuRighe = false;   // a second line for a box of one
    QString troppoLungo;     // the text, where it is longer than the room the box has
    qsizetype caratteri = 0; // its length as the box counts it
    qsizetype posto = 0;     // that room
};

// The refusal of a text that comes in whole (a paste, a drop, the middle button): it names the box
// by its caption and says what the box cannot take. Nothing of the text has gone in.
QString rifiutoIncollato(const platform::Control &box, const NonIncollato &cosa);

// The keys of an amount box: a key down goes to TastiNumero; a key press, once Enter and Esc have
// moved along the window's keyboard order, to DigitaNumero, with decimals when decimali() says so
// (it is asked at each key, as the year may have changed); and what casellaDigitata adds.
void tastiImporto(platform::TextBox &box, std::function<bool()> decimali);

// What every amount box adds to its own key press rule `digita`: a "." that the rule shows as the
// decimal comma groups thousands again once a third digit follows it at the end of the text, as the
// user who typed "2.500" or "1.000.000" reads it (2,50 while typing, then 2.500); the box cannot be
// left, by Tab, Enter, Esc or a click, nor its window read, while its text is not one amount
// (Validate): the message quotes the text as the box shows it, names the two readings of a comma before
// three digits, and the focus stays; and a text pasted, dropped or put in by the middle button replaces the
// box's amount when it reads as one amount (with decimals when decimali() says so), and is refused
// with that message otherwise (with rifiutoIncollato's where it is longer than the box). Without decimals
// (lire) a "," typed at the end groups thousands too once three digits follow it, and a text with decimals is
// refused as lire have none (rifiutoLire); a comma with nothing or zeros after it is written away as the box
// is left ("787,00" becomes 787). An undo passes over the texts the box would refuse. Its rule is
// that of Genere::Importo (impostaCasella).
void casellaDigitata(platform::TextBox &box, std::function<void(int &KeyAscii)> digita,
                     std::function<bool()> decimali);

// The refusal of an amount box: `digitato` is what it quotes (the box's text, or a text pasted), `testo`
// that text as the box reads it.
QString rifiutoImporto(const QString &digitato, const QString &testo);

// The refusal of a text that is no amount in lire: it quotes `digitato`, offers the amount it may
// mean with its separators read as thousands marks, and says that lire have no decimals.
QString rifiutoLire(const QString &digitato);

// The mask of a date box: day, month and year, in blanks until typed.
inline const QString MascheraData = QStringLiteral("  /  /    ");

// The keys of a date box: a key down goes to TastiData; a key press, once Enter and Esc have moved
// along the window's keyboard order, to DigitaData; both with MascheraData cut to the box's maximum
// length; a click that places the caret puts it where the keys act. A text pasted or dropped
// replaces the whole date when it reads as one ("1/6/2011" and "01062011" give 01/06/2011), whatever
// the caret and the selection, and is refused with a message otherwise (also one of several lines, or
// longer than the box), the old date kept.
void tastiData(platform::TextBox &box);

// An amount box of the comparison and late-payment windows: at most 15 characters, right-aligned,
// its whole text selected when it gets the focus, and the keys of tastiImporto. The window gives
// it its own LostFocus.
void casellaImporto(platform::TextBox &box, std::function<bool()> decimali);

// The amount in an amount box that the user is leaving, read by platform::amountOfText with at most
// two decimals; none in a blank box. False for a text that is not one amount, which the box's
// Validate has refused unless the focus went to another window: the caller then leaves the box alone.
bool leggiImporto(const platform::TextBox &box, std::optional<double> &importo);

// A window's title written twice in bold Arial: in its colour over a dark grey copy set off by
// (ombraX, ombraY) twips, which acts as its shadow. titolo[0] is the shadow, titolo[1] the title;
// left, top, width and height place the title.
void titoloConOmbra(platform::Label (&titolo)[2], const QString &testo, double punti, unsigned colore,
                    int left, int top, int width, int height, int ombraX, int ombraY);
