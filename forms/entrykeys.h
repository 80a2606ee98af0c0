#pragma once

#include <QString>

namespace platform
{
class TextBox;
}

// The typing rules of the boxes: which keys a KeyPress refuses (sets to 0) or changes. None of them
// lets a separator of an archive record in.
enum class RegolaTasti {
    Libero,      // every character
    Testo,       // no ";"
    Note,        // no ";" or "\": the notes keep their line breaks as "\"
    Riferimento, // no ";"; "." is typed as ","
    Descrizione, // no "," or ";"
    Codici,      // no ",", "." or ";"
    Nomi,        // no ",", "-", "." or ";"
    Sesso,       // "M" or "F", in either case
    Cifre,       // digits only
    Semestre,    // the digits 0 to 6, the months of a half-year
    Importo,     // digits and ","; "." is typed as ","
};

// Enter and Esc, which move the focus along the window's keyboard order before any rule sees them.
bool tastoDiNavigazione(int KeyAscii);

// Backspace and Tab, which every rule lets through.
bool tastoDiControllo(int KeyAscii);

// A key typed into a box of that rule. Enter and Esc are left alone; a line feed never enters a
// box, as a record is one line.
void filtraTasto(RegolaTasti regola, int &KeyAscii);

// KeyPress of a number box typed freely (rates, shares, cadastral numbers, the payment forms'
// amounts): the keys of RegolaTasti::Importo, and a digit typed into a zero ("0", "0,00") with
// nothing selected takes the zero's place ("0,00" and 7 give 7,00), or after its comma the place of
// its decimals ("0,00" and 5 give 0,5), as in an amount box. A digit typed over the decimal comma, or
// a Backspace that would take it, is refused with a beep while decimals follow it: they would join
// the whole part ("7,5" would become 75).
void digitaNumeroLibero(platform::TextBox &box, int &KeyAscii);

// KeyDown of a number box typed freely: a Delete or a cut that would take the decimal comma from
// before its decimals is refused with a beep, as the keys of digitaNumeroLibero are.
void tastiNumeroLibero(platform::TextBox &box, int &KeyCode);

// Whether the rule lets the character in, as it is or changed ("." typed as ","): what a text pasted
// into a box of that rule may hold.
bool tastoAccettato(RegolaTasti regola, char32_t c);

// A KeyPress handler that filters by the rule.
inline auto filtro(RegolaTasti regola)
{
    return [regola](int &KeyAscii) { filtraTasto(regola, KeyAscii); };
}

// The key handlers that keep an amount box grouped ("1.234") and a date box inside its mask
// ("  /  /    ") while the user types. Windows call them from their own KeyDown and KeyPress
// handlers after dealing with Enter and Esc; a swallowed key has its code set to 0.

// KeyDown of an amount box: the caret skips the "." marks, Up and Down do nothing, Delete removes
// the selection, or one character where nothing is selected, and groups the whole part again,
// keeping the decimals ("1.234,56" with the last character deleted is 1.234,5). A cut (Shift+Delete)
// with something selected is such a Delete too, the clipboard holding the selection already. The
// decimal comma never goes while decimals follow it, which would join them to the whole part: with
// nothing selected Delete passes over it, and a selection that takes it and not them is refused with
// a beep (the whole text may go). With Shift held, Left and Right select one character at a time,
// marks included.
void TastiNumero(platform::TextBox &box, int &KeyCode, int Shift);

// KeyPress of an amount box: digits build the number from the left at the end and overwrite in
// place inside it, Backspace zeroes a digit (deletes only at the end) or takes the selection as
// Delete does, "." turns into ",", and a separator typed after "," and three digits makes that "," a
// thousands mark; without decimals (lire) the "," and what follows it stay as typed, for the box to
// group or refuse, never read as other digits. Another separator typed into an amount that has a
// comma selects its decimals to be typed over where it is typed right before that comma, or anywhere
// into "0,00"; elsewhere it goes in as typed, for the box to refuse when left, and in lire it beeps. A
// digit typed into a zero ("0", "0,00") takes the place of its whole part, or after the comma of its
// decimals ("0,00" and 5 give 0,5); a digit typed over the comma while decimals follow it beeps, as
// any other key does. A digit or a separator typed over the whole selected text starts a new amount
// ("," over 1.234,56 gives "0,"). A digit that a full box cannot take at its end beeps.
void DigitaNumero(platform::TextBox &box, int &KeyAscii, bool decimali);

// The keys of a date box act where the caret may rest: never past a place not yet typed, nor just
// left of a "/", which a digit would overwrite. A selection's places go back to the mask when Delete,
// Backspace or a cut takes it, and when a digit is typed over it (the rest of the date stays).

// KeyDown of a date box: the caret skips the "/" marks and stays within the typed part, Delete
// zeroes a digit or takes the selection. With Shift held the arrows select, as in any box.
void TastiData(platform::TextBox &box, int &KeyCode, int Shift, const QString &maschera);

// KeyPress of a date box: digits overwrite the mask one by one, Backspace zeroes the digit left
// of the caret or takes the selection; any other key beeps, and so does a digit past the last place.
void DigitaData(platform::TextBox &box, int &KeyAscii, const QString &maschera);

// A click that leaves the caret in a date box (nothing selected) puts it where the keys will act.
void cursoreData(platform::TextBox &box, const QString &maschera);
