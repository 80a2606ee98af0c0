#include <QApplication>
#include <functional>
#include <gtest/gtest.h>

#include "archives/forms/Catasto.h"
#include "core/forms/MainForm.h"
#include "core/forms/Raffronto.h"
#include "core/forms/Ravvedimento.h"
#include "core/globals.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmF24.h"
#include "tests/support/importi.h"
#include "tests/support/window_test.h"

using namespace platform;
using importi::Casella;

namespace
{

// Every amount box of the program as the user meets it: holding an amount, reached by a click, by
// Tab or by an access key, then typed or pasted over and left with Tab. What it keeps, or the
// refusal that keeps the user's text and the focus, never another amount.
struct Box {
    const char *nome;
    std::function<TextBox &()> apri; // opens the window and gives the box, holding its amount
    Casella tipo;
    QChar accesso = {}; // the access key that leads to the box, where there is one
};

enum class Via { Clic, Tab, Accesso };

// Typed or pasted over the amount a box holds, its whole text selected.
const importi::Caso Testi[] = {
    {"787,50", false, "787,50", nullptr, "787,50"},
    {"1.234,56", false, "1.234,56", nullptr, "1234,56"},
    {"2.500", false, "2.500,00", "2.500", "2500,00"},
    {"0.500", false, nullptr, nullptr, nullptr, "500,00 oppure 0,50", "0,500", "500", "0,500"},
    {",5", false, "0,50", nullptr, "0,50", nullptr, "0,5"},
    {"0,75", false, "0,75", nullptr, "0,75"},
    {"0,05", false, "0,05", nullptr, "0,05"},
    {"2500", false, "2.500,00", "2.500", "2500,00"},
    {"787,50", true, "787,50", nullptr, "787,50"},
    {"1.234,56", true, "1.234,56", nullptr, "1234,56"},
    {"2.500", true, "2.500,00", "2.500", "2500,00"},
    {"12.5", true, "12,50", nullptr, "12,50"},
    {"0.500", true, nullptr, nullptr, nullptr, "500,00 oppure 0,50", nullptr, "500"},
    {",5", true, "0,50", nullptr, "0,50"},
    {"0,75", true, "0,75", nullptr, "0,75"},
    {"2500", true, "2.500,00", "2.500", "2500,00"},
    {"12a", true, nullptr, nullptr, nullptr},
};

class CaselleImporto : public WindowTest
{
protected:
    // The calculation window in that year, its income holding `reddito`.
    TextBox &reddito(const char *anno, const char *importo)
    {
        MainForm &m = form<MainForm>();
        m.Text2.setText(QString::fromUtf8(anno));
        return con(m.Text3, importo);
    }
    template <class F> F &mostra()
    {
        F &f = form<F>();
        f.Show();
        return f;
    }
    static TextBox &con(TextBox &box, const char *importo)
    {
        box.setText(QString::fromUtf8(importo));
        return box;
    }

    const Box caselle[7] = {
        {"calcolo", [this]() -> TextBox & { return reddito("2026", "0"); }, Casella::Raggruppata},
        {"raffronto",
         [this]() -> TextBox & {
             reddito("2026", "0");
             return con(mostra<Raffronto>().Text1, "12,00");
         },
         Casella::Raggruppata},
        {"calcolo 1999", [this]() -> TextBox & { return reddito("1999", "1.000.000"); }, Casella::Lire},
        {"ravvedimento",
         [this]() -> TextBox & {
             // "Annulla" first: a paid box left while "Calcola" is on sends the focus to its date.
             Ravvedimento &r = mostra<Ravvedimento>();
             click(r.cmdCancel);
             return r.Text5;
         },
         Casella::Raggruppata},
        {"catasto",
         [this]() -> TextBox & {
             core::globals().ModoCatasto = 1;
             return con(mostra<Catasto>().txtRendita, "0,00");
         },
         Casella::Raggruppata, u'R'},
        {"bollettino", [this]() -> TextBox & { return con(mostra<frmBollettino>().txtTotale, "12,00"); },
         Casella::Pagamento},
        {"F24", [this]() -> TextBox & { return con(mostra<frmF24>().txtTotale, "12,00"); },
         Casella::Pagamento},
    };

    // Comes into the box that way; Tab comes back from the control before it.
    void raggiungi(TextBox &box, Via via, QChar accesso)
    {
        switch (via) {
        case Via::Clic:
            // From the control before it: a click inside the box that has the focus only places the
            // caret.
            focus(box);
            pressKey(box, vbKeyTab, vbShiftMask);
            clickText(box);
            break;
        case Via::Tab:
            focus(box);
            pressKey(box, vbKeyTab, vbShiftMask);
            typeKeys(*controlloConFocus(), "\t");
            break;
        case Via::Accesso: {
            // From beyond the box's frame, left by Tab after the frame's other boxes: the key leads
            // to the frame's first box, not to the one used last.
            focus(box);
            const QWidget *riquadro = box.widget()->parentWidget();
            for (int i = 0; i < 10 && riquadro->isAncestorOf(QApplication::focusWidget()); ++i)
                typeKeys(*controlloConFocus(), "\t");
            pressAccessKey(accesso);
            break;
        }
        }
    }
    static Control *controlloConFocus()
    {
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
            if (auto *control = dynamic_cast<Control *>(w))
                return control;
        }
        return nullptr;
    }
};

TEST_F(CaselleImporto, EveryBoxKeepsTheAmountTypedOrPastedOverItsOwnOrRefusesIt)
{
    for (const Box &b : caselle) {
        // The windows that stand on their own (modal in the program) go, so that the next box's
        // window is the one the mouse meets.
        unload<Raffronto>();
        unload<Catasto>();
        for (const Via via : {Via::Clic, Via::Tab, Via::Accesso}) {
            if (via == Via::Accesso && b.accesso.isNull())
                continue;
            for (const importi::Caso &t : Testi) {
                TextBox &box = b.apri();
                const std::string caso = std::string(b.nome) + " via " + std::to_string(int(via)) + ": " +
                                         t.testo + (t.incollato ? " pasted" : " typed");
                raggiungi(box, via, b.accesso);
                const QString prima = box.Text();
                ASSERT_TRUE(box.Focused()) << caso;
                ASSERT_EQ(box.SelLength(), prima.size()) << caso;
                const char *atteso = importi::attesoDelCaso(t, b.tipo);
                const QString testo = QString::fromUtf8(t.testo);
                if (t.incollato) {
                    desktop->clipboard = testo;
                    if (!atteso)
                        desktop->expectMsgBox(importi::rifiutoDelCaso(t, b.tipo));
                    pressKey(box, vbKeyInsert, vbShiftMask);
                    EXPECT_EQ(box.Text(), atteso ? box.Text() : prima) << caso;
                    typeKeys(box, "\t");
                    if (atteso) {
                        EXPECT_EQ(box.Text(), QString::fromUtf8(atteso)) << caso;
                    }
                    continue;
                }
                typeKeys(box, testo);
                const QString scritto = box.Text();
                if (!atteso)
                    desktop->expectMsgBox(importi::rifiutoDelCaso(t, b.tipo));
                typeKeys(box, "\t");
                EXPECT_EQ(box.Text(), atteso ? QString::fromUtf8(atteso) : scritto) << caso;
                EXPECT_EQ(box.Focused(), !atteso) << caso;
                desktop->verifyAllUsed();
                if (!atteso) {
                    box.setText(prima);
                    typeKeys(box, "\t");
                }
            }
        }
    }
}

TEST_F(CaselleImporto, ARefusedAmountHoldsEscAndEnterButNotTheLoadOfASavedForm)
{
    Ravvedimento &r = mostra<Ravvedimento>();
    for (const char *tasto : {"\x1b", "\r"}) {
        r.Text1.setText(QString());
        typeInto(r.Text1, QStringLiteral("2,500"));
        desktop->expectMsgBox(importi::rifiuto(QStringLiteral("2,500"), "2.500,00 oppure 2,50"));
        typeKeys(r.Text1, QString::fromUtf8(tasto));
        EXPECT_TRUE(r.Text1.Focused()) << "after " << int(tasto[0]);
        EXPECT_EQ(r.Text1.Text(), QStringLiteral("2,500"));
        desktop->verifyAllUsed();
    }

    // Loading a saved form replaces the boxes: it goes, whatever one of them holds.
    const struct {
        TextBox *box;
        CommandButton *carica;
        const char *nessuno;
    } moduli[] = {
        {&mostra<frmBollettino>().txtTotale, &form<frmBollettino>().cmdCarica,
         "Non ci sono bollettini archiviati."},
        {&mostra<frmF24>().txtTotale, &form<frmF24>().cmdCarica, "Non ci sono modelli F24 archiviati."},
    };
    for (const auto &m : moduli) {
        typeInto(*m.box, QStringLiteral("2,500"));
        desktop->expectMsgBox(QString::fromUtf8(m.nessuno));
        click(*m.carica);
        desktop->verifyAllUsed();
        EXPECT_EQ(m.box->Text(), QStringLiteral("2,500"));
    }
}

TEST_F(CaselleImporto, ADateBoxReachedByAClickTakesTheWholeDateTyped)
{
    Ravvedimento &r = mostra<Ravvedimento>();
    for (TextBox *box : {&r.Text4, &r.Text8}) {
        for (const int dx : {-20, 0, 6, 20}) {
            box->setText(QStringLiteral("15/12/2026"));
            focus(r.Text1);
            clickText(*box, dx);
            ASSERT_TRUE(box->Focused());
            typeKeys(*box, QStringLiteral("01072011"));
            EXPECT_EQ(box->Text(), QStringLiteral("01/07/2011")) << "clicked " << dx << " px off the middle";
        }
    }
}

TEST_F(CaselleImporto, ACutTakesExactlyTheSelection)
{
    Ravvedimento &r = mostra<Ravvedimento>();
    frmF24 &f = mostra<frmF24>();
    const std::function<void(TextBox &)> taglia[] = {
        [](TextBox &box) { pressKey(box, vbKeyDelete, vbShiftMask); },
        [](TextBox &box) { pressKey(box, 'X', vbCtrlMask); },
        [this](TextBox &box) {
            desktop->expectPopupMenuItem("Taglia");
            openEditMenu(box);
        },
    };
    const struct {
        TextBox *box;
        const char *prima;
        int inizio, lunghezza;
        const char *dopo;
        int cursore;
    } casi[] = {
        {&r.Text1, "1.234,56", 2, 3, "1,56", 1},
        {&r.Text1, "1.234,56", 0, 2, "234,56", 0},
        {&r.Text1, "1.234,56", 0, 8, "0", 0},
        {&r.Text1, "1.000.000", 2, 4, "1.000", 2},
        {&r.Text4, "15/12/2026", 3, 2, "15/  /2026", 3},
        {&r.Text4, "15/12/2026", 0, 10, "  /  /    ", 0},
        {&f.txtTotale, "1234,56", 2, 2, "12,56", 2},
    };
    for (const auto &c : casi) {
        for (size_t modo = 0; modo < std::size(taglia); ++modo) {
            c.box->setText(QString::fromUtf8(c.prima));
            focus(*c.box);
            c.box->setSelStart(c.inizio);
            c.box->setSelLength(c.lunghezza);
            desktop->clipboard = QStringLiteral("x");
            taglia[modo](*c.box);
            const std::string caso = std::string(c.prima) + " way " + std::to_string(modo);
            EXPECT_EQ(desktop->clipboard, QString::fromUtf8(c.prima).mid(c.inizio, c.lunghezza)) << caso;
            EXPECT_EQ(c.box->Text(), QString::fromUtf8(c.dopo)) << caso;
            EXPECT_EQ(c.box->SelStart(), c.cursore) << caso;
        }
    }
}

// The kinds of amount and number box whose every gesture keeps the same text: grouped amounts in a
// euro year (calculation, deduction, farmland, comparison, late payment, cadastral incomes), grouped
// amounts in lire (calculation and comparison of 1999), the payment forms' free-text amounts, the
// cadastral record's numbers, the calculation's rate and share, and the lire conversion of 2002, whose
// box is the input box that opens holding "0" selected.
enum class Genere { Euro, Lire, Pagamento, Numero, Aliquota, Conversione };

// One gesture in one kind of box, in one line: the box's text before, the caret and the length of the
// selection, the gestures that each give the same ("|" between them: "^X" Ctrl+X, "+Canc" Shift+Delete,
// "Canc" Delete, "Elimina" the menu's item; anything else is typed, "\t" leaving the box, after
// "[Inizio]" Home or "[Clic]": the box left by Shift+Tab, come back to by Tab, its whole text
// selected, and one click into it), the text kept (for the conversion: the income's), and what the
// refusal that the gesture meets quotes, with the readings it offers.
struct Gesto {
    Genere genere;
    const char *prima;
    int cursore, selezione;
    const char *gesti;
    const char *dopo;
    const char *rifiutato = nullptr;
    const char *letture = nullptr;
};

const Gesto Gesti[] = {
    // A zero holds the place of the amount typed into it, however the box was reached; after its comma,
    // the place of its decimals.
    {Genere::Euro, "0,00", 0, 0, "787,50\t", "787,50"},
    {Genere::Euro, "0,00", 2, 0, "50\t", "0,50"},
    {Genere::Euro, "0,00", 2, 0, "5\t", "0,50"},
    {Genere::Euro, "0,00", 3, 0, "5\t", "0,05"},
    {Genere::Euro, "0,00", 2, 0, "787,50\t", "0,787,50", "0,787,50"},
    {Genere::Euro, "0,00", 1, 1, "7\t", "0,00"}, // over its comma: refused
    {Genere::Euro, "0,00", 4, 0, "787,50\t", "787,50"},
    {Genere::Euro, "0,00", 0, 4, "787,50\t", "787,50"},
    {Genere::Euro, "0,00", 0, 0, "7", "7,00"},
    {Genere::Euro, "0,00", 4, 0, "7", "7,00"},
    {Genere::Euro, "0,00", 0, 4, "7\t", "7,00"},
    {Genere::Euro, "0,00", 0, 0, ",5\t", "0,50"},
    {Genere::Euro, "0,00", 4, 0, ",5\t", "0,50"},
    {Genere::Euro, "0,00", 0, 4, ",5\t", "0,50"},
    {Genere::Euro, "0,00", 0, 4, "^X|+Canc|Canc|Elimina", "0"},
    {Genere::Euro, "0,00", 4, 0, "^X|+Canc", "0,00"},
    {Genere::Euro, "0,00", 4, 0, "Canc|\b", "0,0"},
    // Typed into an amount, digits go in at the caret, and a comma leads to the decimals typed right
    // before the comma; anywhere else it goes in, to be refused.
    {Genere::Euro, "1.234,56", 0, 0, "7,5\t", "7,51.234,56", "7,51.234,56"},
    {Genere::Euro, "1.234,56", 8, 0, "78,5\t", "1.234,5678,5", "1.234,5678,5"},
    {Genere::Euro, "1.234,56", 0, 8, "787,50\t", "787,50"},
    {Genere::Euro, "1.234,56", 0, 0, "7\t", "71.234,56"},
    {Genere::Euro, "1.234,56", 5, 0, "7\t", "1.2347,56", "1.2347,56"},
    {Genere::Euro, "1.234,56", 8, 0, "7\t", "1.234,567", "1.234,567", "1.234.567,00"},
    {Genere::Euro, "1.234,56", 0, 0, ",5\t", ",51.234,56", ",51.234,56"},
    {Genere::Euro, "1.234,56", 5, 0, ",5\t", "1.234,50"},
    {Genere::Euro, "1.234,56", 0, 8, ",5\t", "0,50"},
    {Genere::Euro, "12,00", 2, 1, ",5\t", "12,50"},
    {Genere::Euro, "12,00", 2, 1, "7\t", "12,00"}, // the decimals would join the whole part
    // A new amount never glues onto the old one: a box reached by the keyboard keeps its whole text
    // selected through the first click, and typed before the old one it is refused.
    {Genere::Euro, "735,00", 0, 6, "[Clic]787,50\t", "787,50"},
    {Genere::Euro, "735,00", 6, 0, "[Inizio]787,50\t", "787,50735,00", "787,50735,00"},
    // A selection goes whole, and only it, as much by Backspace as by Delete, but never the comma
    // alone from before its decimals; with none, a cut does nothing and a delete keeps the cents.
    {Genere::Euro, "1.234,56", 5, 3, "^X|+Canc|Canc|Elimina|\b", "1.234"},
    {Genere::Euro, "1.234,56", 2, 3, "^X|+Canc|Canc|Elimina|\b", "1,56"},
    {Genere::Euro, "1.234,56", 7, 1, "^X|+Canc|Canc|Elimina|\b", "1.234,5"},
    {Genere::Euro, "1.234,56", 3, 2, "^X|+Canc|Canc|Elimina|\b", "12,56"},
    {Genere::Euro, "1.234,56", 5, 1, "^X|+Canc|Canc|Elimina|\b", "1.234,56"},
    {Genere::Euro, "1.234,56", 3, 3, "^X|+Canc|Canc|Elimina|\b", "1.234,56"},
    {Genere::Euro, "1.234,56", 0, 8, "^X|+Canc|Canc|Elimina|\b", "0"},
    {Genere::Euro, "1.234,56", 0, 0, "^X|+Canc", "1.234,56"},
    {Genere::Euro, "1.234,56", 8, 0, "^X|+Canc", "1.234,56"},
    {Genere::Euro, "1.234,56", 8, 0, "Canc|\b", "1.234,5"},
    {Genere::Euro, "1.234,56", 0, 0, "Canc", "234,56"},
    {Genere::Euro, "1.234,56", 0, 0, "\b", "1.234,56"},
    {Genere::Euro, "1.234,56", 5, 0, "Canc", "1.234,56"},
    {Genere::Euro, "1.234,56", 6, 0, "\b", "1.230,56"},
    {Genere::Euro, ",5", 1, 0, "\b", ",5"},
    {Genere::Euro, "1.234,56", 5, 0, "\b", "1.230,56"},

    // Lire have no decimals: a text with them is refused, never read as other digits.
    {Genere::Lire, "0", 0, 0, "787,50\t", "787,50", "787,50"},
    {Genere::Lire, "0", 1, 0, "787,50\t", "787,50", "787,50"},
    {Genere::Lire, "0", 0, 1, "787,50\t", "787,50", "787,50"},
    {Genere::Lire, "0", 0, 0, "7\t", "7"},
    {Genere::Lire, "0", 1, 0, "7\t", "7"},
    {Genere::Lire, "0", 0, 0, ",5\t", ",50", ",50"},
    {Genere::Lire, "0", 1, 0, ",5\t", "0,5", "0,5"},
    {Genere::Lire, "0", 0, 1, ",5\t", "0,5", "0,5"},
    {Genere::Lire, "12.345", 6, 0, "787,50\t", "12.345.787,50", "12.345.787,50"},
    {Genere::Lire, "12.345", 0, 0, "787,50\t", "78.7,5045", "78.7,5045"},
    {Genere::Lire, "12.345", 0, 6, "787,50\t", "787,50", "787,50"},
    {Genere::Lire, "12.345", 0, 0, "7\t", "72.345"},
    {Genere::Lire, "12.345", 6, 0, "7\t", "123.457"},
    {Genere::Lire, "12.345", 6, 0, ",5\t", "12.345,5", "12.345,5"},
    {Genere::Lire, "12.345", 6, 0, ",500\t", "12.345.500"}, // three digits make it a thousands mark
    {Genere::Lire, "12.345", 0, 6, ",5\t", "0,5", "0,5"},
    {Genere::Lire, "12.345", 4, 2, "^X|+Canc|Canc|Elimina|\b", "123"},
    {Genere::Lire, "12.345", 1, 2, "^X|+Canc|Canc|Elimina|\b", "1.345"},
    {Genere::Lire, "12.345", 0, 6, "^X|+Canc|Canc|Elimina|\b", "0"},
    {Genere::Lire, "12.345", 6, 0, "^X|+Canc", "12.345"},
    {Genere::Lire, "12.345", 6, 0, "Canc|\b", "1.234"},
    {Genere::Lire, "12.345", 0, 0, "Canc", "2.345"},
    {Genere::Lire, "12.345", 0, 0, "\b", "12.345"},
    // A comma with nothing or zeros after it leaves the whole lire.
    {Genere::Lire, "0", 0, 0, "787,\t", "787"},
    {Genere::Lire, "0", 0, 0, "787,00\t", "787"},
    {Genere::Lire, "735.000", 0, 7, "[Clic]787.500\t", "787.500"},

    // The payment forms' boxes are typed freely: a second comma is refused when the box is left.
    {Genere::Pagamento, "0,00", 0, 0, "787,50\t", "787,50,00", "787,50,00"},
    {Genere::Pagamento, "0,00", 4, 0, "787,50\t", "787,50,00", "787,50,00"},
    {Genere::Pagamento, "0,00", 0, 4, "787,50\t", "787,50"},
    {Genere::Pagamento, "0,00", 0, 0, "7\t", "7,00"},
    {Genere::Pagamento, "0,00", 4, 0, "7\t", "7,00"},
    {Genere::Pagamento, "0,00", 4, 0, ",5\t", "0,00,5", "0,00,5"},
    {Genere::Pagamento, "0,00", 0, 4, ",5\t", "0,50"},
    {Genere::Pagamento, "1234,56", 0, 0, "7\t", "71234,56"},
    {Genere::Pagamento, "1234,56", 7, 0, "7\t", "1234,567", "1234,567", "1.234.567,00"},
    {Genere::Pagamento, "1234,56", 0, 7, "787,50\t", "787,50"},
    {Genere::Pagamento, "1234,56", 4, 3, "^X|+Canc|Canc|Elimina", "1234"},
    {Genere::Pagamento, "1234,56", 2, 3, "^X|+Canc|Canc|Elimina|\b", "1234,56"}, // "56" is no whole part
    {Genere::Pagamento, "1234,56", 4, 1, "7\t", "1234,56"},
    {Genere::Pagamento, "0,00", 2, 0, "5\t", "0,50"},
    {Genere::Pagamento, "1234,56", 0, 7, "^X|+Canc|Canc|Elimina", ""},
    {Genere::Pagamento, "1234,56", 7, 0, "^X|+Canc|Canc", "1234,56"},
    {Genere::Pagamento, "1234,56", 7, 0, "\b", "1234,5"},
    {Genere::Pagamento, "1234,56", 0, 0, "Canc", "234,56"},

    // The cadastral numbers: typed freely, the caret kept at the end; Delete as in an amount box.
    {Genere::Numero, "0", 0, 0, "7\t", "7"},
    {Genere::Numero, "0", 1, 0, "7\t", "7"},
    {Genere::Numero, "0", 0, 1, "7\t", "7"},
    {Genere::Numero, "0", 0, 0, "787,50\t", "787,50"},
    {Genere::Numero, "0", 0, 1, "787,50\t", "787,50"},
    {Genere::Numero, "0", 0, 0, ",5\t", "0,5"},
    {Genere::Numero, "0", 1, 0, ",5\t", "0,5"},
    {Genere::Numero, "12345", 0, 0, "7\t", "712345"},
    {Genere::Numero, "12345", 5, 0, "7\t", "123457"},
    {Genere::Numero, "12345", 0, 5, "787,50\t", "787,50"},
    {Genere::Numero, "12345", 3, 2, "^X|+Canc|Canc|Elimina", "123"},
    {Genere::Numero, "12345", 1, 2, "^X|+Canc|Canc|Elimina", "145"},
    {Genere::Numero, "12345", 0, 5, "^X|+Canc|Canc|Elimina", "0"},
    {Genere::Numero, "12345", 5, 0, "^X|+Canc", "12345"},
    {Genere::Numero, "12345", 5, 0, "Canc", "1.234"},
    {Genere::Numero, "12345", 5, 0, "\b", "1234"},
    {Genere::Numero, "12,5", 2, 1, "^X|+Canc|Canc|Elimina|\b|7", "12,5"},
    {Genere::Numero, "12,5", 3, 0, "\b", "12,5"},

    // The rate and the share are typed freely; their comma stays while decimals follow it.
    {Genere::Aliquota, "7,5", 1, 1, "^X|+Canc|Canc|Elimina|\b|7", "7,5"},
    {Genere::Aliquota, "7,5", 1, 0, "Canc", "7,5"},
    {Genere::Aliquota, "7,5", 2, 0, "\b", "7,5"},
    {Genere::Aliquota, "7,5", 1, 2, "^X|+Canc|Canc|Elimina|\b", "7"},

    // The lire conversion takes lire as they are written; anything else leaves the income alone.
    {Genere::Conversione, "0", 0, 1, "787,50", "1.234,56", "787,50"},
    {Genere::Conversione, "0", 0, 1, ",5", "1.234,56", ",5"},
    {Genere::Conversione, "0", 0, 1, "2,500", "1.234,56", "2,500", "2.500"},
    {Genere::Conversione, "0", 0, 1, "7", "0,00"},
    {Genere::Conversione, "0", 0, 1, "1.000.000", "516,46"},
};

TEST_F(CaselleImporto, EveryGestureInEveryAmountAndNumberBoxKeepsItsTextOrIsRefused)
{
    const auto calcolo = [](const char *anno) -> MainForm & {
        unload<Raffronto>();
        MainForm &m = form<MainForm>();
        m.Text2.setText(QString::fromUtf8(anno));
        return m;
    };
    const auto raffronto = [this, calcolo](const char *anno) -> TextBox & {
        calcolo(anno);
        return mostra<Raffronto>().Text1;
    };
    const auto catasto = [this](int i) -> TextBox & {
        core::globals().ModoCatasto = 1;
        Catasto &c = mostra<Catasto>();
        return i < 0 ? c.txtRendita : c.Text1[i];
    };
    const struct {
        const char *nome;
        Genere genere;
        std::function<TextBox &()> apri;
    } ogniCasella[] = {
        {"calcolo", Genere::Euro, [&]() -> TextBox & { return calcolo("2026").Text3; }},
        {"detrazione", Genere::Euro,
         [&]() -> TextBox & {
             MainForm &m = calcolo("2026");
             click(m.Option1[0]); // a house, which has a main-home deduction
             if (m.Check1.Value() != vbChecked)
                 click(m.Check1);
             return m.Text7;
         }},
        {"terreni", Genere::Euro,
         [&]() -> TextBox & {
             MainForm &m = calcolo("2026");
             click(m.Option1[3]);
             if (m.chkTerreni.Value() != vbChecked)
                 click(m.chkTerreni);
             return m.Text3;
         }},
        {"raffronto", Genere::Euro, [&]() -> TextBox & { return raffronto("2026"); }},
        {"ravvedimento", Genere::Euro, [&]() -> TextBox & { return mostra<Ravvedimento>().Text1; }},
        {"rendita catastale", Genere::Euro, [&]() -> TextBox & { return catasto(-1); }},
        {"calcolo 1999", Genere::Lire, [&]() -> TextBox & { return calcolo("1999").Text3; }},
        {"raffronto 1999", Genere::Lire, [&]() -> TextBox & { return raffronto("1999"); }},
        {"bollettino", Genere::Pagamento, [&]() -> TextBox & { return mostra<frmBollettino>().txtTotale; }},
        {"F24", Genere::Pagamento, [&]() -> TextBox & { return mostra<frmF24>().txtTotale; }},
        {"partita", Genere::Numero, [&]() -> TextBox & { return catasto(0); }},
        {"subalterno", Genere::Numero, [&]() -> TextBox & { return catasto(4); }},
        {"vani catastali", Genere::Numero, [&]() -> TextBox & { return catasto(7); }},
        {"metri quadrati", Genere::Numero, [&]() -> TextBox & { return catasto(8); }},
        {"percentuale di possesso", Genere::Numero, [&]() -> TextBox & { return catasto(9); }},
        {"aliquota", Genere::Aliquota, [&]() -> TextBox & { return calcolo("2026").Text4; }},
        {"quota di possesso", Genere::Aliquota, [&]() -> TextBox & { return calcolo("2026").Text9; }},
        {"conversione", Genere::Conversione, [&]() -> TextBox & { return calcolo("2002").Text3; }},
    };
    const QString domanda = QStringLiteral(
        "Inserire il valore catastale in Lire per convertirlo nel corrispondente valore in Euro:");
    for (const Gesto &g : Gesti) {
        const QString prima = QString::fromUtf8(g.prima);
        for (const auto &c : ogniCasella) {
            if (c.genere != g.genere)
                continue;
            for (const QString &gesto : QString::fromUtf8(g.gesti).split(u'|')) {
                TextBox &box = c.apri();
                const std::string caso = std::string(c.nome) + " \"" + g.prima + "\" at " +
                                         std::to_string(g.cursore) + "+" + std::to_string(g.selezione) +
                                         ", " + gesto.toStdString();
                if (g.rifiutato) {
                    const QString citato = QString::fromUtf8(g.rifiutato);
                    desktop->expectMsgBox(g.genere == Genere::Lire || g.genere == Genere::Conversione
                                              ? importi::rifiutoLire(citato, g.letture)
                                              : importi::rifiuto(citato, g.letture));
                }
                if (g.genere == Genere::Conversione) {
                    box.setText(QStringLiteral("1.234,56"));
                    desktop->expectInputBox(domanda, gesto);
                    click(form<MainForm>().cmdLira[0]);
                    EXPECT_EQ(box.Text(), QString::fromUtf8(g.dopo)) << caso;
                    desktop->verifyAllUsed();
                    continue;
                }
                focus(box);
                box.setText(prima);
                box.setSelStart(g.cursore);
                box.setSelLength(g.selezione);
                const QString selezionato = box.SelText();
                desktop->clipboard = QStringLiteral("x");
                if (gesto == u"^X") {
                    pressKey(box, 'X', vbCtrlMask);
                } else if (gesto == u"+Canc") {
                    pressKey(box, vbKeyDelete, vbShiftMask);
                } else if (gesto == u"Canc") {
                    pressKey(box, vbKeyDelete);
                } else if (gesto == u"Elimina") {
                    desktop->expectPopupMenuItem("Elimina");
                    openEditMenu(box);
                } else {
                    QString tasti = gesto;
                    if (tasti.startsWith(u"[Clic]")) {
                        pressKey(box, vbKeyTab, vbShiftMask);
                        typeKeys(*controlloConFocus(), "\t");
                        ASSERT_TRUE(box.Focused()) << caso;
                        ASSERT_EQ(box.SelLength(), box.Text().size()) << caso;
                        clickText(box);
                        tasti.remove(0, 6);
                    } else if (tasti.startsWith(u"[Inizio]")) {
                        pressKey(box, vbKeyHome);
                        tasti.remove(0, 8);
                    }
                    typeKeys(box, tasti);
                }
                EXPECT_EQ(box.Text(), QString::fromUtf8(g.dopo)) << caso;
                // Only a cut of a selection puts something on the clipboard: exactly what it took.
                const bool taglio = gesto.startsWith(u'^') || gesto.startsWith(u'+');
                EXPECT_EQ(desktop->clipboard,
                          taglio && !selezionato.isEmpty() ? selezionato : QStringLiteral("x"))
                    << caso;
                desktop->verifyAllUsed();
                // An amount the box refused stays in it, with the focus: the next gesture starts afresh.
                box.setText(prima);
            }
        }
    }
}

// Shift with Left or Right selects one character a step, group marks too: the caret's jump over a
// mark would drop the selection being made.
TEST_F(CaselleImporto, ShiftAndTheArrowsSelectCharacterByCharacter)
{
    const struct {
        int cursore, tasto, volte;
        int inizio, lunghezza;
    } casi[] = {
        {0, vbKeyRight, 1, 0, 1},
        {0, vbKeyRight, 2, 0, 2},
        {5, vbKeyLeft, 3, 2, 3},
        {5, vbKeyLeft, 4, 1, 4},
    };
    for (const Box &b : caselle) {
        if (b.tipo != Casella::Raggruppata)
            continue;
        for (const auto &c : casi) {
            TextBox &box = b.apri();
            box.setText(QStringLiteral("1.234,56"));
            focus(box);
            box.setSelStart(c.cursore);
            box.setSelLength(0);
            for (int k = 0; k < c.volte; ++k)
                pressKey(box, c.tasto, vbShiftMask);
            const std::string caso = std::string(b.nome) + " from " + std::to_string(c.cursore);
            EXPECT_EQ(box.SelStart(), c.inizio) << caso;
            EXPECT_EQ(box.SelLength(), c.lunghezza) << caso;
        }
        // What is selected so is what a cut takes.
        TextBox &box = b.apri();
        box.setText(QStringLiteral("1.234,56"));
        focus(box);
        box.setSelStart(0);
        box.setSelLength(0);
        pressKey(box, vbKeyRight, vbShiftMask);
        pressKey(box, 'X', vbCtrlMask);
        EXPECT_EQ(desktop->clipboard, QStringLiteral("1")) << b.nome;
        EXPECT_EQ(box.Text(), QStringLiteral("234,56")) << b.nome;
    }
}

} // namespace
