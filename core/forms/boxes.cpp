/*
 * Gives the form's controls their recurring setups: result labels boxed on white, amount boxes
 * that take only number keys, and a title drawn as two labels, with one offset in dark grey behind
 * the other as its shadow.
 */
#include "core/forms/boxes.h"

#include "core/forms/entrykeys.h"
#include "platform/forms/controls.h"

using namespace platform;

void etichettaRisultato(Label &label, int alignment)
{
    label.setAlignment(alignment);
    label.setBorderStyle(vbFixedSingle);
    label.setBackStyle(vbOpaque);
    label.setBackColor(vbWhite);
}

void tastiImporto(TextBox &box, std::function<bool()> decimali)
{
    // The handlers hold the box by reference, so the box must outlive them; decimali is asked at
    // every key press, so whether a decimal may be typed follows its current answer.
    box.onKeyDown = [&box](int &KeyCode, int) { TastiNumero(box, KeyCode); };
    box.onKeyPress = [&box, decimali = std::move(decimali)](int &KeyAscii) {
        if (KeyAscii != vbKeyReturn && KeyAscii != vbKeyEscape)
            DigitaNumero(box, KeyAscii, decimali());
    };
}

void casellaImporto(TextBox &box, std::function<bool()> decimali)
{
    box.setMaxLength(15);
    box.setAlignment(vbRightJustify);
    box.selectAllOnFocus = true;
    tastiImporto(box, std::move(decimali));
}

void titoloConOmbra(Label (&titolo)[2], const QString &testo, double punti, unsigned colore, int left,
                    int top, int width, int height, int ombraX, int ombraY)
{
    for (Label &copia : titolo) {
        copia.setCaption(testo);
        copia.setFontName(QStringLiteral("Arial"));
        copia.setFontSize(punti);
        copia.setFontBold(true);
    }
    titolo[0].Move(left + ombraX, top + ombraY, width, height);
    titolo[0].setForeColor(0x404040);
    titolo[1].Move(left, top, width, height);
    titolo[1].setForeColor(colore);
    // Brought to the front so that the shadow never covers the coloured copy.
    titolo[1].raise();
}
