#include <QLineEdit>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

#include "core/forms/Ravvedimento.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmCFdati.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

// Every date box of the program as the user meets it: holding the empty mask or a date, the caret
// somewhere or part of the text selected, then a key, a cut, a paste, the box's menu or a click. What the box
// keeps, where the caret or the selection ends, and what a cut leaves on the clipboard.

enum class Gesto {
    Cifre, // "01" typed
    Sinistra,
    Destra,
    ShiftSinistra,
    ShiftDestra,
    CtrlShiftSinistra,
    CtrlShiftDestra,
    ShiftInizio,
    ShiftFine,
    CtrlX,
    ShiftCanc,
    Taglia, // the menu's
    Canc,
    Elimina, // the menu's
    Indietro,
    Clic,         // a click at the place `clic`, then `poi` typed
    IncollaCifre, // Ctrl+V of "01072026"
    IncollaData,  // Ctrl+V of "01/07/2026"
    IncollaRighe, // Ctrl+V of "10/10/2026", then "x" on a second line
};

const char *const NomiGesti[] = {"cifre",
                                 "Sinistra",
                                 "Destra",
                                 "Shift+Sinistra",
                                 "Shift+Destra",
                                 "Ctrl+Shift+Sinistra",
                                 "Ctrl+Shift+Destra",
                                 "Shift+Home",
                                 "Shift+Fine",
                                 "Ctrl+X",
                                 "Shift+Canc",
                                 "Taglia",
                                 "Canc",
                                 "Elimina",
                                 "Backspace",
                                 "clic",
                                 "Ctrl+V 01072026",
                                 "Ctrl+V 01/07/2026",
                                 "Ctrl+V di due righe"};

struct Riga {
    const char *testo;
    int inizio, lunghezza;
    std::vector<Gesto> gesti; // each one alone, from the same start, to the same end
    const char *dopo;
    int cursore;
    int selezione = 0;
    int clic = 0;
    const char *poi = "";
    int beep = 0;
};

const char *const Maschera = "  /  /    ";
const char *const Data = "15/12/2026";

// Whatever takes a selection takes exactly it: its places go back to the mask.
const std::vector<Gesto> TolgonoLaSelezione{Gesto::Canc,  Gesto::Elimina,   Gesto::Indietro,
                                            Gesto::CtrlX, Gesto::ShiftCanc, Gesto::Taglia};

const std::vector<Gesto> Incollano{Gesto::IncollaCifre, Gesto::IncollaData};

const Riga Righe[] = {
    // The empty mask: digits go from its start, wherever the caret is.
    {Maschera, 0, 0, {Gesto::Cifre}, "01/  /    ", 3},
    {Maschera, 0, 0, {Gesto::Canc}, "0 /  /    ", 0},
    {Maschera,
     0,
     0,
     {Gesto::Indietro, Gesto::CtrlX, Gesto::ShiftCanc, Gesto::Sinistra, Gesto::Destra, Gesto::ShiftSinistra,
      Gesto::ShiftInizio},
     Maschera,
     0},
    {Maschera, 0, 0, {Gesto::ShiftDestra}, Maschera, 0, 1},
    {Maschera, 0, 0, {Gesto::ShiftFine}, Maschera, 0, 10},
    {Maschera, 4, 0, {Gesto::Cifre}, "01/  /    ", 3},
    {Maschera, 10, 0, {Gesto::Cifre}, "01/  /    ", 3},
    {Maschera, 10, 0, {Gesto::Canc, Gesto::Indietro, Gesto::CtrlX, Gesto::ShiftCanc}, Maschera, 10},
    {Maschera, 10, 0, {Gesto::Sinistra}, Maschera, 0},
    {Maschera, 10, 0, {Gesto::ShiftSinistra}, Maschera, 9, 1},
    {Maschera, 10, 0, {Gesto::ShiftInizio}, Maschera, 0, 10},
    {Maschera, 0, 10, TolgonoLaSelezione, Maschera, 0},
    {Maschera, 0, 10, {Gesto::Cifre}, "01/  /    ", 3},
    {Maschera, 3, 2, TolgonoLaSelezione, Maschera, 0},

    // A date, nothing selected: digits overwrite, Delete and Backspace zero one, a cut does nothing.
    {Data, 0, 0, {Gesto::Cifre}, "01/12/2026", 3},
    {Data, 0, 0, {Gesto::Canc}, "05/12/2026", 0},
    {Data, 0, 0, {Gesto::Indietro, Gesto::CtrlX, Gesto::ShiftCanc, Gesto::Sinistra}, Data, 0},
    {Data, 0, 0, {Gesto::Destra}, Data, 1},
    {Data, 0, 0, {Gesto::ShiftDestra}, Data, 0, 1},
    {Data, 0, 0, {Gesto::CtrlShiftDestra}, Data, 0, 2},
    {Data, 0, 0, {Gesto::ShiftFine}, Data, 0, 10},
    {Data, 4, 0, {Gesto::Cifre}, "15/10/1026", 7},
    {Data, 4, 0, {Gesto::Canc}, "15/10/2026", 4},
    {Data, 4, 0, {Gesto::Indietro}, "15/02/2026", 3},
    {Data, 4, 0, {Gesto::CtrlX, Gesto::ShiftCanc}, Data, 4},
    {Data, 4, 0, {Gesto::Sinistra}, Data, 3},
    {Data, 4, 0, {Gesto::Destra}, Data, 6},
    {Data, 4, 0, {Gesto::ShiftSinistra}, Data, 3, 1},
    {Data, 4, 0, {Gesto::ShiftDestra}, Data, 4, 1},
    {Data, 4, 0, {Gesto::ShiftInizio}, Data, 0, 4},
    {Data, 4, 0, {Gesto::ShiftFine}, Data, 4, 6},
    {Data, 6, 0, {Gesto::CtrlX, Gesto::ShiftCanc}, Data, 6},
    {Data, 10, 0, {Gesto::Cifre}, Data, 10, 0, 0, "", 2}, // a full date takes no digit at its end
    {Data, 10, 0, {Gesto::Canc, Gesto::CtrlX, Gesto::ShiftCanc}, Data, 10},
    {Data, 10, 0, {Gesto::Indietro}, "15/12/2020", 9},
    {Data, 10, 0, {Gesto::ShiftSinistra}, Data, 9, 1},
    {Data, 10, 0, {Gesto::CtrlShiftSinistra}, Data, 6, 4},
    {Data, 10, 0, {Gesto::ShiftInizio}, Data, 0, 10},

    // Part of a date selected: the rest of the date stays, and digits fill the selected places.
    {Data, 0, 2, TolgonoLaSelezione, "  /12/2026", 0},
    {Data, 0, 2, {Gesto::Cifre}, "01/12/2026", 3},
    {Data, 3, 2, TolgonoLaSelezione, "15/  /2026", 3},
    {Data, 3, 2, {Gesto::Cifre}, "15/01/2026", 6},
    {Data, 2, 3, TolgonoLaSelezione, "15/  /2026", 3},
    {Data, 6, 4, TolgonoLaSelezione, "15/12/    ", 6},
    {Data, 6, 4, {Gesto::Cifre}, "15/12/01  ", 8},
    {Data, 0, 10, TolgonoLaSelezione, Maschera, 0},
    {Data, 0, 10, {Gesto::Cifre}, "01/  /    ", 3},

    // A click places the caret where the keys act: never past a place not typed yet, nor just left of
    // a "/".
    {Maschera, 0, 0, {Gesto::Clic}, Maschera, 0, 0, 7},
    {Maschera, 0, 0, {Gesto::Clic}, "01/  /    ", 3, 0, 7, "01"},
    {Data, 0, 0, {Gesto::Clic}, Data, 3, 0, 2},
    {Data, 0, 0, {Gesto::Clic}, "15/52/2026", 4, 0, 2, "5"},
    {Data, 0, 0, {Gesto::Clic}, Data, 8, 0, 8},
    {Data, 0, 0, {Gesto::Clic}, "10/10/7201", 10, 0, 1, "01072011", 1},
    {"15/  /2026", 0, 0, {Gesto::Clic}, "15/01/2026", 6, 0, 4, "01"},

    // A date pasted replaces the whole date, wherever the caret and whatever the selection; two lines
    // are refused with a message, the date as it was.
    {Data, 0, 10, Incollano, "01/07/2026", 10},
    {Data, 3, 0, Incollano, "01/07/2026", 10},
    {Data, 4, 0, Incollano, "01/07/2026", 10},
    {Data, 10, 0, Incollano, "01/07/2026", 10},
    {Data, 3, 2, Incollano, "01/07/2026", 10},
    {Maschera, 0, 0, Incollano, "01/07/2026", 10},
    {Data, 0, 10, {Gesto::IncollaRighe}, Data, 0, 10},
    {Data, 4, 0, {Gesto::IncollaRighe}, Data, 4},
    {Data, 10, 0, {Gesto::IncollaRighe}, Data, 10},
};

bool taglia(Gesto g)
{
    return g == Gesto::CtrlX || g == Gesto::ShiftCanc || g == Gesto::Taglia;
}

// What the clipboard holds before the gesture.
QString appunti(Gesto g)
{
    switch (g) {
    case Gesto::IncollaCifre:
        return QStringLiteral("01072026");
    case Gesto::IncollaData:
        return QStringLiteral("01/07/2026");
    case Gesto::IncollaRighe:
        return QStringLiteral("10/10/2026\r\nx");
    default:
        return QStringLiteral("prima");
    }
}

class CaselleData : public WindowTest
{
protected:
    Ravvedimento &ravvedimento()
    {
        Ravvedimento &r = form<Ravvedimento>();
        r.Show();
        click(r.cmdCancel);
        return r;
    }

    // The payment-date boxes open when their paid box is left with an amount.
    const std::pair<const char *, std::function<TextBox &()>> caselle[5] = {
        {"versamento acconto",
         [this]() -> TextBox & {
             typeInto(ravvedimento().Text2, QStringLiteral("1\r"));
             return form<Ravvedimento>().Text3;
         }},
        {"ravvedimento acconto", [this]() -> TextBox & { return ravvedimento().Text4; }},
        {"versamento saldo",
         [this]() -> TextBox & {
             typeInto(ravvedimento().Text6, QStringLiteral("1\r"));
             return form<Ravvedimento>().Text7;
         }},
        {"ravvedimento saldo", [this]() -> TextBox & { return ravvedimento().Text8; }},
        {"data di nascita",
         []() -> TextBox & {
             frmBollettino &b = form<frmBollettino>();
             b.Show();
             click(b.cmdCalcolaCF);
             return form<frmCFdati>().txtData;
         }},
    };

    void esegui(TextBox &box, Gesto g, int clic)
    {
        switch (g) {
        case Gesto::Cifre:
            typeKeys(box, QStringLiteral("01"));
            break;
        case Gesto::Sinistra:
            pressKey(box, vbKeyLeft);
            break;
        case Gesto::Destra:
            pressKey(box, vbKeyRight);
            break;
        case Gesto::ShiftSinistra:
            pressKey(box, vbKeyLeft, vbShiftMask);
            break;
        case Gesto::ShiftDestra:
            pressKey(box, vbKeyRight, vbShiftMask);
            break;
        case Gesto::CtrlShiftSinistra:
            pressKey(box, vbKeyLeft, vbShiftMask | vbCtrlMask);
            break;
        case Gesto::CtrlShiftDestra:
            pressKey(box, vbKeyRight, vbShiftMask | vbCtrlMask);
            break;
        case Gesto::ShiftInizio:
            pressKey(box, vbKeyHome, vbShiftMask);
            break;
        case Gesto::ShiftFine:
            pressKey(box, vbKeyEnd, vbShiftMask);
            break;
        case Gesto::CtrlX:
            pressKey(box, 'X', vbCtrlMask);
            break;
        case Gesto::ShiftCanc:
            pressKey(box, vbKeyDelete, vbShiftMask);
            break;
        case Gesto::Taglia:
            desktop->expectPopupMenuItem("Taglia");
            openEditMenu(box);
            break;
        case Gesto::Canc:
            pressKey(box, vbKeyDelete);
            break;
        case Gesto::Elimina:
            desktop->expectPopupMenuItem("Elimina");
            openEditMenu(box);
            break;
        case Gesto::Indietro:
            typeKeys(box, QStringLiteral("\b"));
            break;
        case Gesto::Clic:
            clickText(box, ascissa(box, clic) - box.editor()->width() / 2);
            break;
        case Gesto::IncollaCifre:
        case Gesto::IncollaData:
        case Gesto::IncollaRighe:
            pressKey(box, 'V', vbCtrlMask);
            break;
        }
    }

    // Where the place between two characters shows, from the middle of the box as drawn.
    static int ascissa(TextBox &box, int posto)
    {
        auto *editor = static_cast<QLineEdit *>(box.editor());
        editor->grab(); // drawn, so that the text stands where its alignment puts it
        const int cursore = editor->cursorPosition();
        editor->setCursorPosition(posto);
        const int x = editor->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        editor->setCursorPosition(cursore);
        return x;
    }
};

TEST_F(CaselleData, EveryGestureKeepsTheDateOrChangesExactlyWhatItTouches)
{
    for (const auto &[nome, apri] : caselle) {
        TextBox &box = apri();
        focus(box);
        ASSERT_TRUE(box.Focused()) << nome;
        for (const Riga &r : Righe) {
            for (const Gesto g : r.gesti) {
                box.setText(QString::fromUtf8(r.testo));
                box.setSelStart(r.inizio);
                box.setSelLength(r.lunghezza);
                desktop->clipboard = appunti(g);
                if (g == Gesto::IncollaRighe)
                    desktop->expectMsgBox(
                        QStringLiteral(
                            "Il testo non è stato inserito nella casella \"%1\":\r\n\r\n- la "
                            "casella ha una sola riga e il testo ne ha più d'una.")
                            .arg(box.widget()->accessibleName().remove(
                                QRegularExpression(QStringLiteral(":$")))));
                const int beeps = desktop->beeps;
                esegui(box, g, r.clic);
                typeKeys(box, QString::fromUtf8(r.poi));
                const std::string caso = std::string(nome) + ": \"" + r.testo + "\" " +
                                         std::to_string(r.inizio) + "+" + std::to_string(r.lunghezza) + ", " +
                                         NomiGesti[int(g)];
                EXPECT_EQ(box.Text(), QString::fromUtf8(r.dopo)) << caso;
                EXPECT_EQ(box.SelStart(), r.cursore) << caso;
                EXPECT_EQ(box.SelLength(), r.selezione) << caso;
                const QString preso = QString::fromUtf8(r.testo).mid(r.inizio, r.lunghezza);
                EXPECT_EQ(desktop->clipboard, taglia(g) && !preso.isEmpty() ? preso : appunti(g)) << caso;
                EXPECT_EQ(desktop->beeps, beeps + r.beep) << caso;
                EXPECT_TRUE(box.Focused()) << caso;
            }
        }
    }
    for (const auto &messaggio : desktop->shownBoxes)
        EXPECT_TRUE(messaggio.prompt.contains(QStringLiteral("più d'una"))) << messaggio.prompt.toStdString();
}

} // namespace
