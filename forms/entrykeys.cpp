#include "forms/entrykeys.h"

#include "platform/desktop.h"
#include "platform/forms/controls.h"
#include "platform/numbers.h"
#include "platform/vb.h"

#include <algorithm>
#include <string_view>

using platform::FormattaNumero;
using platform::TextBox;

namespace
{

bool isDigitKey(int KeyAscii)
{
    return KeyAscii >= '0' && KeyAscii <= '9';
}

// The character at a position, or a blank beyond the end of the text.
QChar charAt(const QString &text, int index)
{
    return index >= 0 && index < text.size() ? text[index] : QChar(u' ');
}

// The date box's text with whatever is missing of the mask filled in from it, so that every
// position the handlers touch exists even in a box left shorter than its mask.
QString filledMask(const TextBox &box, const QString &maschera)
{
    const QString text = box.Text();
    return text.size() >= maschera.size() ? text : text + maschera.mid(text.size());
}

// Where the keys of a date box act for a caret at `caret`: back over the blanks and "/" marks before
// it, so that a digit goes after what has been typed and not among blanks, then past a "/" it would
// rest just left of.
int placeInDate(const QString &text, int caret)
{
    int place = std::clamp(caret, 0, static_cast<int>(text.size()));
    while (place > 0 && (text[place - 1] == u' ' || text[place - 1] == u'/'))
        --place;
    if (charAt(text, place) == u'/')
        ++place;
    return place;
}

// The date box's text with the selected places given back to the mask: the rest of the date stays.
QString withoutSelection(const TextBox &box, const QString &maschera)
{
    QString text = filledMask(box, maschera);
    const int start = box.SelStart();
    for (int i = start; i < start + box.SelLength() && i < text.size(); ++i)
        text[i] = i < maschera.size() ? maschera[i] : u' ';
    return text;
}

// Up and Down have no place in a one-line amount or date: both boxes swallow them.
bool swallowUpDown(int &KeyCode)
{
    if (KeyCode != platform::vbKeyUp && KeyCode != platform::vbKeyDown)
        return false;
    KeyCode = 0;
    return true;
}

// Writes the text and then the caret, as the handlers do; the write raises Change when it differs.
void writeBack(TextBox &box, const QString &text, int caret)
{
    box.setText(text);
    box.setSelStart(caret);
}

} // namespace

bool tastoDiNavigazione(int KeyAscii)
{
    return KeyAscii == platform::vbKeyReturn || KeyAscii == platform::vbKeyEscape;
}

bool tastoDiControllo(int KeyAscii)
{
    return KeyAscii == platform::vbKeyBack || KeyAscii == platform::vbKeyTab;
}

void filtraTasto(RegolaTasti regola, int &KeyAscii)
{
    constexpr int LineFeed = 10;
    if (tastoDiNavigazione(KeyAscii))
        return;
    if (KeyAscii == LineFeed) {
        KeyAscii = 0;
        return;
    }
    const auto rifiuta = [&KeyAscii](std::u16string_view caratteri) {
        if (KeyAscii <= 0xFFFF && caratteri.find(char16_t(KeyAscii)) != std::u16string_view::npos)
            KeyAscii = 0;
    };
    const bool numero = isDigitKey(KeyAscii) || tastoDiControllo(KeyAscii);
    switch (regola) {
    case RegolaTasti::Testo:
        rifiuta(u";");
        break;
    case RegolaTasti::Note:
        rifiuta(u";\\");
        break;
    case RegolaTasti::Riferimento:
        if (KeyAscii == '.')
            KeyAscii = ',';
        rifiuta(u";");
        break;
    case RegolaTasti::Descrizione:
        rifiuta(u",;");
        break;
    case RegolaTasti::Codici:
        rifiuta(u",.;");
        break;
    case RegolaTasti::Nomi:
        rifiuta(u",-.;");
        break;
    case RegolaTasti::Cifre:
        if (!numero)
            KeyAscii = 0;
        break;
    case RegolaTasti::Importo:
        if (KeyAscii == '.')
            KeyAscii = ',';
        else if (!numero && KeyAscii != ',')
            KeyAscii = 0;
        break;
    }
}

void TastiNumero(TextBox &box, int &KeyCode, int Shift)
{
    if (swallowUpDown(KeyCode))
        return;
    const QString text = box.Text();
    const int caret = box.SelStart();
    // Moving the caret over a mark would drop a selection being made: Shift+Right from the start of
    // 1.234 would select the "." instead of the 1.
    const bool seleziona = (Shift & platform::vbShiftMask) != 0;
    if (seleziona && (KeyCode == platform::vbKeyLeft || KeyCode == platform::vbKeyRight))
        return;
    switch (KeyCode) {
    case platform::vbKeyLeft:
        if (caret > 0 && text[caret - 1] == u'.')
            box.setSelStart(caret - 1);
        break;
    case platform::vbKeyRight:
        if (charAt(text, caret + 1) == u'.')
            box.setSelStart(caret + 1);
        break;
    case platform::vbKeyDelete: {
        KeyCode = 0;
        if (box.SelLength() == text.size()) {
            box.setText(QStringLiteral("0"));
            box.setSelStart(0);
            box.setSelLength(0);
            break;
        }
        // p counts from 1: the character right of the caret, or the last one at the end.
        const int p = caret < text.size() ? caret + 1 : static_cast<int>(text.size());
        const QString regrouped = FormattaNumero(text.left(p - 1) + text.mid(p));
        const int r = static_cast<int>(text.size() - regrouped.size());
        int newCaret = p - 1 >= r - 1 ? p - r : p - 1;
        if (charAt(regrouped, newCaret) == u'.')
            ++newCaret;
        writeBack(box, regrouped, newCaret);
        break;
    }
    default:
        break;
    }
}

void DigitaNumero(TextBox &box, int &KeyAscii, bool decimali)
{
    QString text = box.Text();
    int caret = box.SelStart();
    // A digit or a separator typed over the whole selected text starts a new amount, in lire as in
    // euro: overwriting from the caret would keep the old digits behind the new ones.
    if (!text.isEmpty() && box.SelLength() == text.size()) {
        if (decimali && (KeyAscii == '.' || KeyAscii == ',')) {
            writeBack(box, QStringLiteral("0"), 1);
            KeyAscii = ',';
            return;
        }
        if (isDigitKey(KeyAscii)) {
            text.clear();
            caret = 0;
        }
    }
    const int length = static_cast<int>(text.size());
    const bool decimalsOpen = decimali && !text.contains(u',');

    if (KeyAscii == platform::vbKeyBack) {
        KeyAscii = 0;
        if (caret == 0) {
            platform::Beep();
        } else if (caret >= length) {
            const QString regrouped = FormattaNumero(text.left(length - 1));
            writeBack(box, regrouped, std::min(caret - 1, static_cast<int>(regrouped.size())));
        } else {
            // Inside the number a digit is zeroed, not removed, so the others keep their places.
            int changed = caret - 1;
            if (text[changed] == u'.' && changed > 0)
                --changed;
            text[changed] = u'0';
            writeBack(box, FormattaNumero(text), changed);
        }
    } else if (isDigitKey(KeyAscii)) {
        if (decimali && text.contains(u','))
            return; // decimals are typed freely
        const QChar digit(KeyAscii);
        KeyAscii = 0;
        if (caret >= length) {
            if (length < box.MaxLength())
                text += digit;
            const QString regrouped = FormattaNumero(text);
            writeBack(box, regrouped, static_cast<int>(regrouped.size()));
        } else {
            text[caret] = digit;
            writeBack(box, text, charAt(text, caret + 1) == u'.' ? caret + 2 : caret + 1);
            if (digit == u'0' && text.startsWith(u'0'))
                box.setText(FormattaNumero(text));
        }
    } else if (KeyAscii == '.' || KeyAscii == ',') {
        // "1.234,56" typed as the user writes it: the "." went in as ",", and a second separator
        // shows that it was a thousands mark. The box would otherwise hold 1,23456.
        const std::optional<QString> migliaia = decimali && caret >= length && box.SelLength() == 0
                                                    ? platform::virgolaDelleMigliaia(text)
                                                    : std::nullopt;
        if (decimalsOpen) {
            KeyAscii = ',';
        } else if (migliaia) {
            writeBack(box, *migliaia, length);
            KeyAscii = ',';
        } else {
            KeyAscii = 0;
            platform::Beep();
        }
    } else {
        KeyAscii = 0;
        platform::Beep();
    }
}

void TastiData(TextBox &box, int &KeyCode, int Shift, const QString &maschera)
{
    if (swallowUpDown(KeyCode))
        return;
    const QString text = filledMask(box, maschera);
    const int caret = box.SelStart();
    const int maskLength = static_cast<int>(maschera.size());
    switch (KeyCode) {
    case platform::vbKeyLeft:
    case platform::vbKeyRight: {
        // Moving the caret would drop the selection being made.
        if ((Shift & platform::vbShiftMask) != 0)
            break;
        const int step = KeyCode == platform::vbKeyLeft ? -1 : 1;
        const int target = caret + step;
        if (target <= 0 || target >= maskLength)
            break; // the box moves the caret itself
        KeyCode = 0;
        int place = target;
        if (text[target - 1] == u' ') {
            // Not beyond what has been typed: just before the first blank.
            place = 0;
            while (place < text.size() && text[place].unicode() >= 47)
                ++place;
        } else if (charAt(text, target) == u'/') {
            place += step;
        }
        box.setSelStart(place);
        break;
    }
    case platform::vbKeyDelete: {
        // A cut (Shift+Delete) comes here too, its selection already on the clipboard.
        KeyCode = 0;
        if (box.SelLength() > 0) {
            const QString kept = withoutSelection(box, maschera);
            writeBack(box, kept, placeInDate(kept, caret));
        } else if (caret < maskLength) {
            QString changed = text;
            const int place = placeInDate(text, caret);
            if (place < maskLength)
                changed[place] = u'0';
            writeBack(box, changed, place);
        }
        break;
    }
    default:
        break;
    }
}

void DigitaData(TextBox &box, int &KeyAscii, const QString &maschera)
{
    const QString typed = box.Text();
    const bool selected = box.SelLength() > 0;
    QString text = selected ? withoutSelection(box, maschera) : filledMask(box, maschera);
    const int caret = placeInDate(text, box.SelStart());
    const int maskLength = static_cast<int>(maschera.size());

    if (KeyAscii == platform::vbKeyBack) {
        KeyAscii = 0;
        if (box.SelLength() == typed.size()) {
            box.setText(maschera);
        } else if (selected) {
            writeBack(box, text, caret);
        } else if (caret > 0) {
            int changed = caret - 1;
            if (text[changed] == u'/' && changed > 0)
                --changed;
            text[changed] = u'0';
            writeBack(box, text, changed);
        }
    } else if (isDigitKey(KeyAscii) && maskLength > 0) {
        const QChar digit(KeyAscii);
        KeyAscii = 0;
        // d counts from 0 here: the place right of the caret, or the last one at the end.
        const int d = std::min(caret, maskLength - 1);
        text[d] = digit;
        writeBack(box, text, charAt(text, d + 1) == u'/' ? d + 2 : d + 1);
    } else {
        KeyAscii = 0;
        platform::Beep();
    }
}

void cursoreData(TextBox &box, const QString &maschera)
{
    if (box.SelLength() > 0)
        return;
    const int place = placeInDate(filledMask(box, maschera), box.SelStart());
    if (place != box.SelStart())
        box.setSelStart(place);
}
