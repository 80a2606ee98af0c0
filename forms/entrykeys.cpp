#include "forms/entrykeys.h"

#include "platform/desktop.h"
#include "platform/forms/controls.h"
#include "platform/numbers.h"
#include "platform/vb.h"

#include <algorithm>
#include <string_view>

using platform::raggruppaImporto;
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

// A zero amount as a box shows it, before anything is typed into it.
bool zero(const QString &text)
{
    return text == u"0" || text == u"0,00";
}

// Whether taking out `length` characters at `start` takes the decimal comma from before the decimals:
// they would join the whole part (1.234,56 without its comma is 123.456, 12,00 with a 7 over its
// comma 12.700). The comma may go with everything after it, and with the whole text.
bool staccaDecimali(const QString &text, int start, int length)
{
    const qsizetype comma = text.indexOf(u',');
    return comma >= start && comma < start + length && isDigitKey(charAt(text, start + length).unicode());
}

// A key that would take the decimal comma from before its decimals is refused with a beep: true when
// it was.
bool staccoRifiutato(const QString &text, int start, int length, int &key)
{
    if (!staccaDecimali(text, start, length))
        return false;
    key = 0;
    platform::Beep();
    return true;
}

// Delete or Backspace over a selection takes exactly it out and groups the rest again, its decimals
// staying: the caret stays before what followed the selection. The whole text gives "0", and a
// selection that would part the decimals from their comma is refused with a beep.
void togliSelezione(TextBox &box)
{
    const QString text = box.Text();
    const int start = box.SelStart();
    if (box.SelLength() == text.size()) {
        box.setText(QStringLiteral("0"));
        return;
    }
    if (staccaDecimali(text, start, box.SelLength())) {
        platform::Beep();
        return;
    }
    const QString rest = text.left(start) + text.mid(start + box.SelLength());
    const QString regrouped = raggruppaImporto(rest);
    // As many characters other than "." to the caret's right as there were.
    const qsizetype after = rest.mid(start).remove(u'.').size();
    int caret = static_cast<int>(regrouped.size());
    for (qsizetype counted = 0; caret > 0 && counted < after; --caret) {
        if (regrouped[caret - 1] != u'.')
            ++counted;
    }
    writeBack(box, regrouped, caret);
}

// A zero amount, as a box shows it ("0", "0,00"), holds the place of the amount to come: a digit
// typed into its whole part or at its end, nothing selected, takes the zero's place ("0,00" and 7
// give 7,00, the caret after the 7), where overwriting or inserting would give 70 or 7.870,00. Typed
// after the comma, before the end, the digit is a decimal: the zeros from the caret on make way for
// it ("0,00" and 5 give 0,5, which is 0,50). True when it took the key.
bool zeroSegnaposto(TextBox &box, int &KeyAscii)
{
    const QString text = box.Text();
    if (!isDigitKey(KeyAscii) || box.SelLength() > 0 || !zero(text))
        return false;
    const int caret = box.SelStart();
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0 && caret > comma && caret < text.size())
        writeBack(box, text.left(caret) + QChar(KeyAscii), caret + 1);
    else
        writeBack(box, QChar(KeyAscii) + text.mid(1), 1);
    KeyAscii = 0;
    return true;
}

// Whether a separator typed into a text with a comma at `comma` leads to its decimals: typed right
// before that comma (or over it alone), or anywhere into a zero, which holds no amount yet. Past two
// decimals the text is no amount already, and its digits are not given up for others.
bool virgolaAiDecimali(const TextBox &box, int comma)
{
    const QString text = box.Text();
    const bool alPosto = box.SelStart() == comma && (box.SelLength() == 0 || box.SelText() == u",");
    return text.size() - comma - 1 <= 2 && (alPosto || (zero(text) && box.SelLength() == 0));
}

// The marks of an amount, which Backspace passes over to the digit before them: the decimal comma
// as the thousands mark, so that the decimals never join the whole part (1.234,56 would become
// 1.234.056).
bool segno(QChar c)
{
    return c == u'.' || c == u',';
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
    case RegolaTasti::Libero:
        break;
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
    case RegolaTasti::Sesso:
        if (KeyAscii != 'M' && KeyAscii != 'F' && KeyAscii != 'm' && KeyAscii != 'f' &&
            !tastoDiControllo(KeyAscii))
            KeyAscii = 0;
        break;
    case RegolaTasti::Cifre:
        if (!numero)
            KeyAscii = 0;
        break;
    case RegolaTasti::Semestre:
        if (!numero || KeyAscii > '6')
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

bool tastoAccettato(RegolaTasti regola, char32_t c)
{
    int KeyAscii = int(c);
    filtraTasto(regola, KeyAscii);
    return KeyAscii != 0;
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
        if (box.SelLength() > 0 || text.isEmpty()) {
            togliSelezione(box);
            break;
        }
        // p counts from 1: the character right of the caret, or the last one at the end.
        const int p = caret < text.size() ? caret + 1 : static_cast<int>(text.size());
        // Delete too passes over the decimal comma: 1.234,56 would become 123.456.
        if (text[p - 1] == u',' && p < text.size()) {
            box.setSelStart(p);
            break;
        }
        const QString regrouped = raggruppaImporto(text.left(p - 1) + text.mid(p));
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

void tastiNumeroLibero(TextBox &box, int &KeyCode)
{
    // The selection goes, or with none the character right of the caret.
    if (KeyCode == platform::vbKeyDelete)
        staccoRifiutato(box.Text(), box.SelStart(), std::max(box.SelLength(), 1), KeyCode);
}

void digitaNumeroLibero(TextBox &box, int &KeyAscii)
{
    filtraTasto(RegolaTasti::Importo, KeyAscii);
    if (zeroSegnaposto(box, KeyAscii))
        return;
    // A digit typed over the decimal comma, or a Backspace that takes it, would join the decimals to
    // the whole part ("5,5" would become 55): refused. The box takes out the selection, or with none
    // the character before the caret for a Backspace.
    const bool indietro = KeyAscii == platform::vbKeyBack;
    if (isDigitKey(KeyAscii) || indietro) {
        const bool carattere = indietro && box.SelLength() == 0;
        const int start = carattere ? box.SelStart() - 1 : box.SelStart();
        if (start >= 0 && staccoRifiutato(box.Text(), start, carattere ? 1 : box.SelLength(), KeyAscii))
            return;
    }
    // A comma typed into a lone 0 goes after it, wherever the caret is: put in before it, it would
    // make ",05" of ",5".
    if (KeyAscii == ',' && box.SelLength() == 0 && box.Text() == u"0")
        box.setSelStart(1);
}

void DigitaNumero(TextBox &box, int &KeyAscii, bool decimali)
{
    if (zeroSegnaposto(box, KeyAscii))
        return;
    QString text = box.Text();
    int caret = box.SelStart();
    // A digit or a separator typed over the whole selected text starts a new amount, in lire as in
    // euro: overwriting from the caret would keep the old digits behind the new ones.
    if (!text.isEmpty() && box.SelLength() == text.size()) {
        if (KeyAscii == '.' || KeyAscii == ',') {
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
    const qsizetype comma = text.indexOf(u',');

    if (KeyAscii == platform::vbKeyBack) {
        KeyAscii = 0;
        if (box.SelLength() > 0) {
            togliSelezione(box); // as Delete does
        } else if (caret == 0) {
            platform::Beep();
        } else if (caret >= length) {
            const QString regrouped = raggruppaImporto(text.left(length - 1));
            writeBack(box, regrouped, std::min(caret - 1, static_cast<int>(regrouped.size())));
        } else {
            // Inside the number a digit is zeroed, not removed, so the others keep their places.
            int changed = caret - 1;
            if (segno(text[changed]) && changed > 0)
                --changed;
            if (segno(text[changed])) {
                platform::Beep(); // no digit to its left
                return;
            }
            text[changed] = u'0';
            writeBack(box, raggruppaImporto(text), changed);
        }
    } else if (isDigitKey(KeyAscii)) {
        // Decimals are typed freely; in lire, which have none, so is what the box refuses when left.
        // Typed over the comma, a digit would join them to the whole part.
        if (comma >= 0) {
            staccoRifiutato(text, caret, box.SelLength(), KeyAscii);
            return;
        }
        const QChar digit(KeyAscii);
        KeyAscii = 0;
        if (caret >= length) {
            // A full box takes no digit at its end: refused aloud, not dropped unnoticed.
            if (length >= box.MaxLength()) {
                platform::Beep();
                return;
            }
            text += digit;
            const QString regrouped = raggruppaImporto(text);
            writeBack(box, regrouped, static_cast<int>(regrouped.size()));
        } else {
            text[caret] = digit;
            writeBack(box, text, charAt(text, caret + 1) == u'.' ? caret + 2 : caret + 1);
            if (digit == u'0' && text.startsWith(u'0'))
                box.setText(raggruppaImporto(text));
        }
    } else if (KeyAscii == '.' || KeyAscii == ',') {
        // "1.234,56" typed as the user writes it: the "." went in as ",", and a second separator
        // shows that it was a thousands mark. The box would otherwise hold 1,23456.
        // In lire too the separator goes in as ",": a thousands mark once three digits follow it, and
        // otherwise a text that the box refuses when it is left, never a digit fewer or more.
        const std::optional<QString> migliaia =
            caret >= length && box.SelLength() == 0 ? platform::virgolaDelleMigliaia(text) : std::nullopt;
        if (comma < 0) {
            KeyAscii = ',';
        } else if (migliaia) {
            writeBack(box, *migliaia, length);
            KeyAscii = ',';
        } else if (!decimali) {
            KeyAscii = 0; // lire have no decimals to lead to
            platform::Beep();
        } else if (virgolaAiDecimali(box, static_cast<int>(comma))) {
            // A comma typed where the comma stands leads to the decimals, selected so that the digits
            // typed next replace them: "12,00" with the caret after 12 and ",5" give 12,5, as "0,00"
            // and ",5" give 0,5.
            KeyAscii = 0;
            box.setSelStart(static_cast<int>(comma) + 1);
            box.setSelLength(length - static_cast<int>(comma) - 1);
        } else {
            // Anywhere else it goes in as typed, and the box refuses the text when it is left: led
            // to the decimals, "787,50" typed before 735,00 would make 787.735,50 of it.
            KeyAscii = ',';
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
    } else if (isDigitKey(KeyAscii) && caret < maskLength) {
        // d counts from 0 here: the place right of the caret. Past the last place a full date takes
        // no digit: overwriting that place would drop the digit typed before in silence.
        const QChar digit(KeyAscii);
        KeyAscii = 0;
        const int d = caret;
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
