#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/vb.h"

namespace platform
{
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

// The box's text in upper case, the caret at its end: the Change of a box typed in capitals.
void maiuscolo(platform::TextBox &box);

// The keys of an amount box: a key down goes to TastiNumero; a key press, once Enter and Esc have
// moved along the window's keyboard order, to DigitaNumero, with decimals when decimali() says so
// (it is asked at each key, as the year may have changed).
void tastiImporto(platform::TextBox &box, std::function<bool()> decimali);

// The mask of a date box: day, month and year, in blanks until typed.
inline const QString MascheraData = QStringLiteral("  /  /    ");

// The keys of a date box: a key down goes to TastiData; a key press, once Enter and Esc have moved
// along the window's keyboard order, to DigitaData; both with MascheraData cut to the box's maximum
// length. A date pasted or dropped whole is read as a date ("1/6/2011" gives 01/06/2011) or refused
// with a beep; figures alone are typed in as keys.
void tastiData(platform::TextBox &box);

// An amount box of the comparison and late-payment windows: at most 15 characters, right-aligned,
// its whole text selected when it gets the focus, and the keys of tastiImporto. The window gives
// it its own LostFocus.
void casellaImporto(platform::TextBox &box, std::function<bool()> decimali);

// The amount in an amount box that the user is leaving, read by platform::amountOfText with at most
// two decimals; none in a blank box. A text that is not one amount is refused rather than read
// leniently into another amount: the message, and the focus back in the box with the text as typed.
// False when refused, and the caller then leaves the box alone; so it does while another box's
// refusal is being shown, and when the focus leaves the window, whose own checks then see the text.
bool leggiImporto(platform::TextBox &box, std::optional<double> &importo);

// A window's title written twice in bold Arial: in its colour over a dark grey copy set off by
// (ombraX, ombraY) twips, which acts as its shadow. titolo[0] is the shadow, titolo[1] the title;
// left, top, width and height place the title.
void titoloConOmbra(platform::Label (&titolo)[2], const QString &testo, double punti, unsigned colore,
                    int left, int top, int width, int height, int ombraX, int ombraY);
