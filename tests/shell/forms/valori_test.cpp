/*
 * Tests that every one-value box of the program's windows takes a newly typed value. Each test
 * opens a window, fills its boxes first, then hands rows to nuoviValori, because that helper
 * asserts each box already holds text. Each row runs twice: once entering the box by Tab from the
 * control before it, and once by a direct SetFocus. Each pass checks that the whole text is
 * selected, clicks at its end, types, and compares the text and the desktop's beep count. scrivi
 * fills boxes without typing, and precedente finds the control each pass starts from.
 */
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "archives/catasto.h"
#include "archives/forms/Catasto.h"
#include "core/forms/MainForm.h"
#include "core/forms/Raffronto.h"
#include "core/forms/Ravvedimento.h"
#include "core/globals.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmCFdati.h"
#include "payments/forms/frmF24.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

// Every box of every window that holds one value (a number, an amount, a date, a code, a cadastral
// reference, the sex), as the user meets it: reached by Tab or by the program's focus with its value
// selected, one click at the end of its text, then a new value typed. The new value stands, whatever
// the box held.
class CaselleDiUnValore : public WindowTest
{
protected:
    // One case: the label that prefixes every failure message, the box, the keys typed and the
    // text expected afterwards. The expected text can differ from the keys, as with "1000" giving
    // "1.000" or "b" giving "B".
    struct Riga {
        const char *nome;
        TextBox *box;
        const char *digitato;
        const char *atteso;
    };

    // The ASSERTs return from this function, so the first failing row stops the rows after it. The
    // EXPECTs let the loop go on.
    void nuoviValori(std::initializer_list<Riga> righe)
    {
        for (const Riga &r : righe) {
            // The Tab pass runs first, so the second pass starts from a box already holding the
            // expected value. Because the click lands after the last character, a box that dropped
            // its selection on the click would append, and the equality check catches that.
            for (const bool tab : {true, false}) {
                const std::string caso = std::string(r.nome) + (tab ? ", Tab" : ", dal programma");
                // This is null when the box is missing from its window's focus order or no other
                // control there is enabled and visible.
                Control *prima = precedente(*r.box);
                ASSERT_NE(prima, nullptr) << caso;
                // Focusing the earlier control first makes both passes a real focus change into
                // the box, never a box that already had it.
                prima->SetFocus();
                if (tab)
                    pressKey(*prima, vbKeyTab);
                else
                    r.box->SetFocus();
                ASSERT_TRUE(r.box->Focused()) << caso;
                const int lunghezza = int(r.box->Text().size());
                ASSERT_GT(lunghezza, 0) << caso;
                // The full length must be selected, for example 4 of 4 for "2011".
                ASSERT_EQ(r.box->SelLength(), lunghezza) << caso << ": the value selected";
                // The count is taken after focusing, so only a beep from the click or the typing
                // fails the case.
                const int beeps = desktop->beeps;
                // Index lunghezza is the position after the last character.
                clickTextAt(*r.box, lunghezza);
                typeKeys(*r.box, QString::fromUtf8(r.digitato));
                EXPECT_EQ(r.box->Text(), QString::fromUtf8(r.atteso)) << caso;
                EXPECT_EQ(desktop->beeps, beeps) << caso;
            }
        }
    }

    // The boxes are set directly, so no key handling or formatting runs on these starting values.
    static void scrivi(std::initializer_list<std::pair<TextBox *, const char *>> valori)
    {
        for (const auto &[box, valore] : valori)
            box->setText(QString::fromUtf8(valore));
    }

    // The control before the box in its window's keyboard order, which wraps around, that can take
    // the focus.
    static Control *precedente(const TextBox &box)
    {
        const std::vector<Control *> &ordine = box.parentForm()->focusOrder();
        const auto qui = std::find(ordine.begin(), ordine.end(), &box);
        if (qui == ordine.end())
            return nullptr;
        // The box's own index i and the list size n drive the walk backwards from the box.
        const std::size_t n = ordine.size(), i = std::size_t(qui - ordine.begin());
        // The walk stops before passo reaches n, so the box itself is never returned. For example,
        // with n = 5 and i = 0, passo 1 gives index (0 + 5 - 1) % 5 = 4, wrapping round to the
        // last control.
        for (std::size_t passo = 1; passo < n; ++passo) {
            Control *c = ordine[(i + n - passo) % n];
            // isVisibleTo the window counts a control as visible when it would show along with its
            // window, whether or not the window is on screen yet.
            if (c->widget()->isEnabled() && c->widget()->isVisibleTo(c->widget()->window()))
                return c;
        }
        return nullptr;
    }
};

TEST_F(CaselleDiUnValore, TheCalculationWindowAndItsComparison)
{
    MainForm &m = form<MainForm>();
    nuoviValori({
        {"anno", &m.Text2, "2011", "2011"},
        {"reddito", &m.Text3, "1000", "1.000"},
        {"aliquota", &m.Text4, "7", "7"},
        {"rivalutazione catastale", &m.Text5, "3", "3"},
        {"rivalutazione dominicale", &m.Text6, "25", "25"},
        {"quota", &m.Text9, "50", "50"},
        {"mesi", &m.Text8, "8", "8"},
        {"mesi I semestre", &m.Text1, "4", "4"},
        {"mesi II semestre", &m.Text10, "3", "3"},
    });
    // The months are set back to 12 before the main home box is ticked.
    typeInto(m.Text8, QStringLiteral("12"));
    // Ticked, the main home gives the owners' box 1 and the focus.
    focus(m.Check1);
    pressKey(m.Check1, vbKeySpace);
    ASSERT_TRUE(m.txtNum.Focused());
    ASSERT_EQ(m.txtNum.SelLength(), 1);
    clickTextAt(m.txtNum, 1);
    typeKeys(m.txtNum, QStringLiteral("2"));
    EXPECT_EQ(m.txtNum.Text(), QStringLiteral("2")) << "proprietari, dal programma";
    nuoviValori({
        {"proprietari", &m.txtNum, "3", "3"},
        {"detrazione", &m.Text7, "200", "200"},
    });

    // Quota, year and income are filled so that Command1 can run and enable Command4, which the
    // next line asserts.
    typeInto(m.Text9, QStringLiteral("100"));
    typeInto(m.Text2, QStringLiteral("2011"));
    typeInto(m.Text3, QStringLiteral("1000"));
    click(m.Command1);
    ASSERT_TRUE(m.Command4.Enabled());
    // The handler is registered before Command4 is clicked because the modal dialog runs inside
    // that click. Text1 and Text2 are seeded, since nuoviValori needs text in them.
    desktop->expectModal<Raffronto>([this](Raffronto &r) {
        r.Text1.setText(QStringLiteral("620,00"));
        r.Text2.setText(QStringLiteral("103,30"));
        nuoviValori({
            {"raffronto, versato", &r.Text1, "600", "600"},
            {"raffronto, detrazione", &r.Text2, "100", "100"},
        });
        // Command3 is clicked from within the handler, while the dialog is still shown.
        click(r.Command3);
    });
    click(m.Command4);
}

TEST_F(CaselleDiUnValore, TheLatePaymentAndTheCadastralRecord)
{
    Ravvedimento &r = form<Ravvedimento>();
    r.Show();
    // The trailing "\r" types Enter after each amount.
    typeInto(r.Text1, QStringLiteral("500\r"));
    typeInto(r.Text5, QStringLiteral("500\r"));
    typeInto(r.Text2, QStringLiteral("300\r"));
    typeInto(r.Text6, QStringLiteral("300\r"));
    // The two payment dates get a starting value with no typing. The other two date boxes get
    // theirs from the program.
    for (TextBox *data : {&r.Text3, &r.Text7})
        data->setText(QStringLiteral("16/06/2011"));
    nuoviValori({
        {"acconto dovuto", &r.Text1, "624", "624"},
        {"acconto versato", &r.Text2, "100", "100"},
        {"data versamento acconto", &r.Text3, "20062011", "20/06/2011"},
        {"data ravvedimento acconto", &r.Text4, "15022012", "15/02/2012"},
        {"saldo dovuto", &r.Text5, "624", "624"},
        {"saldo versato", &r.Text6, "100", "100"},
        {"data versamento saldo", &r.Text7, "20122011", "20/12/2011"},
        {"data ravvedimento saldo", &r.Text8, "15022012", "15/02/2012"},
    });
    // The late-payment window is unloaded before the cadastral one is opened.
    r.Unload();

    // The mode is set before the Catasto form is taken and shown.
    core::globals().ModoCatasto = archives::ModoNuovo;
    Catasto &c = form<Catasto>();
    c.Show();
    for (TextBox &box : c.Text1)
        box.setText(QStringLiteral("12"));
    for (TextBox *importo : {&c.txtRendita, &c.txtRA, &c.txtRD})
        importo->setText(QStringLiteral("1.000,00"));
    nuoviValori({
        {"partita", &c.Text1[0], "34", "34"},
        {"subalterno", &c.Text1[4], "34", "34"},
        {"vani", &c.Text1[7], "34", "34"},
        {"metri quadrati", &c.Text1[8], "34", "34"},
        {"percentuale di possesso", &c.Text1[9], "34", "34"},
        {"rendita", &c.txtRendita, "500", "500"},
        {"reddito agrario", &c.txtRA, "500", "500"},
        {"reddito dominicale", &c.txtRD, "500", "500"},
        {"sezione", &c.Text1[1], "b", "B"},
        {"foglio", &c.Text1[2], "13", "13"},
        {"numero", &c.Text1[3], "345", "345"},
        {"categoria", &c.Text1[5], "a2", "A2"},
        {"classe", &c.Text1[6], "3", "3"},
    });
}

TEST_F(CaselleDiUnValore, TheSlipTheF24AndTheCodiceFiscale)
{
    frmBollettino &b = form<frmBollettino>();
    b.Show();
    scrivi({{&b.txtCC, "12345678"},
            {&b.txtCF, "RSSMRA70A01H501S"},
            {&b.txtTotale, "454,00"},
            {&b.txtAgricoli, "1,00"},
            {&b.txtAree, "1,00"},
            {&b.txtPrincipale, "1,00"},
            {&b.txtAltri, "454,00"},
            {&b.txtDetrazione, "1,00"},
            {&b.txtCAP, "00100"},
            {&b.txtAnno, "2011"},
            {&b.txtNumero, "1"}});
    nuoviValori({
        {"bollettino, conto corrente", &b.txtCC, "87654321", "87654321"},
        {"bollettino, importo", &b.txtTotale, "907", "907"},
        {"bollettino, terreni", &b.txtAgricoli, "2", "2"},
        {"bollettino, aree", &b.txtAree, "2", "2"},
        {"bollettino, abitazione", &b.txtPrincipale, "2", "2"},
        {"bollettino, altri fabbricati", &b.txtAltri, "907", "907"},
        {"bollettino, detrazione", &b.txtDetrazione, "2", "2"},
        {"bollettino, CAP", &b.txtCAP, "10100", "10100"},
        {"bollettino, anno", &b.txtAnno, "2012", "2012"},
        {"bollettino, fabbricati", &b.txtNumero, "2", "2"},
        {"bollettino, codice fiscale", &b.txtCF, "vrdnna85c55h501e", "VRDNNA85C55H501E"},
    });

    // The codice fiscale window is reached through the slip's button, and it is unloaded before
    // the slip.
    click(b.cmdCalcolaCF);
    frmCFdati &cf = form<frmCFdati>();
    scrivi({{&cf.txtData, "15/03/1958"}, {&cf.txtSesso, "M"}, {&cf.txtCF, "RSSMRA70A01H501S"}});
    nuoviValori({
        {"data di nascita", &cf.txtData, "15031985", "15/03/1985"},
        {"sesso", &cf.txtSesso, "f", "F"},
        {"codice fiscale calcolato", &cf.txtCF, "vrdnna85c55h501e", "VRDNNA85C55H501E"},
    });
    cf.Unload();
    b.Unload();

    // Every F24 box is seeded by scrivi before the rows run.
    frmF24 &f = form<frmF24>();
    f.Show();
    scrivi({{&f.txtAssegno, "1234"},
            {&f.txtABIass, "1234"},
            {&f.txtCABass, "1234"},
            {&f.txtABIadd, "1234"},
            {&f.txtCABadd, "1234"},
            {&f.txtTotale, "454,00"},
            {&f.txtDetrazione, "1,00"},
            {&f.txtAnno, "2011"},
            {&f.txtNumero, "1"},
            {&f.txtCF, "RSSMRA70A01H501S"},
            {&f.txtTributo, "3901"},
            {&f.txtCAP, "H501"},
            {&f.txtProvincia, "RM"},
            {&f.txtConto, "000012345678"}});
    nuoviValori({
        {"F24, assegno", &f.txtAssegno, "987", "987"},
        {"F24, ABI assegno", &f.txtABIass, "987", "987"},
        {"F24, CAB assegno", &f.txtCABass, "987", "987"},
        {"F24, ABI addebito", &f.txtABIadd, "987", "987"},
        {"F24, CAB addebito", &f.txtCABadd, "987", "987"},
        {"F24, importo", &f.txtTotale, "907", "907"},
        {"F24, detrazione", &f.txtDetrazione, "2", "2"},
        {"F24, anno", &f.txtAnno, "2012", "2012"},
        {"F24, fabbricati", &f.txtNumero, "2", "2"},
        {"F24, codice fiscale", &f.txtCF, "vrdnna85c55h501e", "VRDNNA85C55H501E"},
        {"F24, codice tributo", &f.txtTributo, "3904", "3904"},
        {"F24, codice comune", &f.txtCAP, "F205", "F205"},
        {"F24, provincia", &f.txtProvincia, "mi", "MI"},
        {"F24, conto di addebito", &f.txtConto, "99", "99"},
    });
}

} // namespace
