#include "core/forms/boxes.h"

#include "core/forms/entrykeys.h"
#include "platform/forms/controls.h"

using namespace platform;

void titoloOmbreggiato(Label (&Label1)[2], const QString &caption, int left, int top, int width)
{
    for (Label &titolo : Label1) {
        titolo.setCaption(caption);
        titolo.setFontName(QStringLiteral("Arial"));
        titolo.setFontSize(18);
        titolo.setFontBold(true);
    }
    Label1[0].Move(left, top, width, 450);
    Label1[0].setForeColor(0x404040);
    Label1[1].Move(left + 15, top - 30, width, 450);
    Label1[1].setForeColor(vbRed);
    Label1[1].raise();
}

void etichettaRisultato(Label &label, int alignment)
{
    label.setAlignment(alignment);
    label.setBorderStyle(vbFixedSingle);
    label.setBackStyle(vbOpaque);
    label.setBackColor(vbWhite);
}

void tastiImporto(TextBox &box, std::function<bool()> decimali)
{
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
