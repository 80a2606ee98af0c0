#include "forms/boxes.h"

#include "forms/entrykeys.h"
#include "forms/lunghezze.h"
#include "platform/dates.h"
#include "platform/desktop.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/numbers.h"
#include "platform/textcase.h"

#include <memory>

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
    casellaDigitata(box, [&box, decimali = std::move(decimali)](int &KeyAscii) {
        if (!tastoDiNavigazione(KeyAscii))
            DigitaNumero(box, KeyAscii, decimali());
    });
}

namespace
{

// What an amount box knows of the "." the user typed and its rule showed as ",": its place, while
// nothing but keys at the end of the text came in since; `atteso` is the text the box then holds.
struct PuntoDigitato {
    int virgola = -1;
    QString atteso;

    bool vale(const TextBox &box) const { return virgola >= 0 && box.Text() == atteso; }
    QString digitato(const TextBox &box) const
    {
        QString testo = box.Text();
        if (vale(box))
            testo[virgola] = u'.';
        return testo;
    }
};

bool inCoda(const TextBox &box)
{
    return box.SelLength() == 0 && box.SelStart() == box.Text().size();
}

bool cifra(int KeyAscii)
{
    return KeyAscii >= '0' && KeyAscii <= '9';
}

} // namespace

void casellaDigitata(TextBox &box, std::function<void(int &KeyAscii)> digita)
{
    auto punto = std::make_shared<PuntoDigitato>();
    box.onKeyPress = [&box, punto, digita = std::move(digita)](int &KeyAscii) {
        const int tasto = KeyAscii;
        if (!punto->vale(box) || !inCoda(box))
            *punto = {};
        const QString testo = box.Text();
        if (punto->virgola >= 0 && cifra(tasto) && testo.size() - punto->virgola == 3 &&
            (box.MaxLength() == 0 || testo.size() < box.MaxLength())) {
            if (const std::optional<QString> migliaia = virgolaDelleMigliaia(testo + QChar(tasto))) {
                KeyAscii = 0;
                *punto = {};
                box.setText(*migliaia);
                box.setSelStart(int(migliaia->size()));
                return;
            }
        }
        digita(KeyAscii);
        // What the box will hold once it has put the key in at the end of its text.
        const QString dopo = box.Text() + QChar(KeyAscii);
        if (KeyAscii == ',' && tasto == '.' && inCoda(box))
            *punto = {int(box.Text().size()), dopo};
        else if (punto->virgola >= 0 && KeyAscii != 0 && inCoda(box))
            punto->atteso = dopo;
        else
            *punto = {};
    };
    box.onValidate = [&box, punto](bool &Cancel) {
        const QString testo = box.Text();
        if (testo.trimmed().isEmpty() || amountOfText(testo, 2))
            return;
        MsgBox(rifiutoImporto(punto->digitato(box), testo), vbExclamation + vbOKOnly);
        Cancel = true;
    };
}

QString rifiutoImporto(const QString &digitato, const QString &testo)
{
    QString primaRiga = QStringLiteral("\"%1\" non è un importo valido").arg(digitato);
    // A comma before three digits: thousands whose "." was shown as ",", or decimals.
    const qsizetype virgola = testo.lastIndexOf(u',');
    if (const std::optional<QString> migliaia = virgolaDelleMigliaia(testo);
        migliaia && virgola == testo.indexOf(u',')) {
        const QString decimali = testo.endsWith(u'0') ? testo.chopped(1) : testo;
        primaRiga += QStringLiteral(": vuol dire %1 oppure %2?")
                         .arg(formatNumber(amountOfText(*migliaia, 0).value_or(0), u"#,##0.00"), decimali);
    } else {
        primaRiga += u'.';
    }
    return primaRiga +
           QStringLiteral("\r\n\r\nScrivere l'importo in cifre, con la virgola prima dei centesimi "
                          "(al massimo\r\ndue cifre) e, se serve, il punto tra le migliaia: per "
                          "esempio 1.234,56.");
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
    box.setMaxLength(LunghezzaImporto);
    box.setAlignment(vbRightJustify);
    box.selectAllOnFocus = true;
    tastiImporto(box, std::move(decimali));
}

bool leggiImporto(const TextBox &box, std::optional<double> &importo)
{
    const QString testo = box.Text();
    importo.reset();
    if (testo.trimmed().isEmpty())
        return true;
    importo = amountOfText(testo, 2);
    return importo.has_value();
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
