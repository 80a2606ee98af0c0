#include "forms/boxes.h"

#include "forms/entrykeys.h"
#include "platform/dates.h"
#include "platform/desktop.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/numbers.h"
#include "platform/textcase.h"

#include <QScopeGuard>

#include <algorithm>

using namespace platform;

void maiuscolo(TextBox &box)
{
    box.setText(upperCase(box.Text()));
    box.setSelStart(int(box.Text().size()));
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
        if (!tastoDiNavigazione(KeyAscii))
            DigitaNumero(box, KeyAscii, decimali());
    };
}

namespace
{

// A date that comes in whole is read as a date and written in full, or refused with a beep, the
// signal of a refused key: typed in key by key, its "/" marks would be refused and its digits fall
// into the wrong places. Figures alone are typed in as the user types them.
bool dataIncollata(TextBox &box, const QString &testo)
{
    const QString cifre = testo.trimmed();
    if (std::all_of(cifre.begin(), cifre.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    const std::optional<QDate> data = readDate(testo);
    if (!data) {
        Beep();
        return true;
    }
    box.setText(formatDate(*data));
    box.setSelStart(int(box.Text().size()));
    return true;
}

} // namespace

void tastiData(TextBox &box)
{
    box.onKeyDown = [&box](int &KeyCode, int) {
        TastiData(box, KeyCode, MascheraData.left(box.MaxLength()));
    };
    box.onKeyPress = [&box](int &KeyAscii) {
        if (!tastoDiNavigazione(KeyAscii))
            DigitaData(box, KeyAscii, MascheraData.left(box.MaxLength()));
    };
    box.onPaste = [&box](const QString &testo) { return dataIncollata(box, testo); };
}

void casellaImporto(TextBox &box, std::function<bool()> decimali)
{
    box.setMaxLength(15);
    box.setAlignment(vbRightJustify);
    box.selectAllOnFocus = true;
    tastiImporto(box, std::move(decimali));
}

bool leggiImporto(TextBox &box, std::optional<double> &importo)
{
    // A refusal puts the focus back, which makes the box just entered lose it in turn: that box
    // must not refuse as well, or two boxes would send the focus back and forth for ever.
    static bool rifiutando = false;
    importo.reset();
    if (rifiutando)
        return false;
    const QString testo = box.Text();
    if (testo.trimmed().isEmpty())
        return true;
    importo = amountOfText(testo, 2);
    if (importo)
        return true;
    const Form *finestra = box.parentForm();
    // The focus went to another window, or the window is closing (its controls give the focus up
    // as it hides, once it is unloaded): its own checks, if any, see the text.
    if (!finestra || !finestra->Loaded() || finestra->ActiveControl() == &box)
        return false;
    rifiutando = true;
    const auto fine = qScopeGuard([] { rifiutando = false; });
    MsgBox(
        QStringLiteral("\"%1\" non è un importo valido.\r\n\r\nScrivere l'importo in cifre, con la virgola "
                       "prima dei centesimi (al massimo due cifre) e, se serve, il punto tra le "
                       "migliaia: per esempio 1.234,56.")
            .arg(testo),
        vbExclamation + vbOKOnly);
    box.SetFocus();
    return false;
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
    titolo[1].raise();
}
