#include <QWidget>

#include "archives/catasto.h"
#include "archives/forms/Archivio.h"
#include "archives/forms/Catasto.h"
#include "archives/forms/Immobili.h"
#include "archives/forms/Verifica.h"
#include "core/forms/MainForm.h"
#include "core/forms/Raffronto.h"
#include "core/forms/Ravvedimento.h"
#include "core/globals.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmCFdati.h"
#include "payments/forms/frmCodComune.h"
#include "payments/forms/frmF24.h"
#include "shell/forms/Strumenti.h"
#include "tests/support/incollati.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

using Lunghezze = WindowTest;

// The boxes of a window that the user types into: text boxes and editable combo boxes.
std::vector<std::pair<Control *, TextEditing *>> caselle(Form &window)
{
    std::vector<std::pair<Control *, TextEditing *>> trovate;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (auto *box = dynamic_cast<TextBox *>(w))
            trovate.emplace_back(box, box);
        else if (auto *combo = dynamic_cast<ComboBox *>(w); combo && !combo->DropDownList())
            trovate.emplace_back(combo, combo);
    }
    return trovate;
}

// A character the box takes: a figure, which nearly every box's key rule lets through, or else the
// letter M (the sex box).
QChar presa(Control &control, TextEditing &box)
{
    box.setText(QString());
    typeKeys(control, "1");
    const bool figura = !box.Text().isEmpty();
    box.setText(QString());
    return figura ? u'1' : u'M';
}

template <class F> void nessunaOltreIlLimite(WindowDesktop &desktop)
{
    Form &window = form<F>();
    int n = 0;
    for (const auto &[control, box] : caselle(window)) {
        const std::string nome = typeid(F).name() + std::string(" box ") + std::to_string(n++);
        ASSERT_GT(box->MaxLength(), 0) << nome << ": every box has a length limit";
        if (!control->Enabled() || !control->widget()->isVisibleTo(&window))
            continue;
        // Pasted or dropped into an empty box, a text longer than it is refused whole, with a message.
        focus(*control);
        const QString lungo(17000, presa(*control, *box));
        for (const bool goccia : {false, true}) {
            // Emptied, unless its neighbours write it again (the half-year months).
            box->setText(QString());
            const QString prima = box->Text();
            desktop.expectMsgBox(rifiutoTroppoLungo(*control, lungo, box->MaxLength() - prima.size()));
            if (goccia)
                dropText(*control, lungo);
            else
                control->typeText(lungo);
            EXPECT_EQ(box->Text(), prima) << nome << (goccia ? " dropped" : " pasted");
        }
        // Typed on at the end of a full box, the characters beyond it are refused.
        box->setText(QString(box->MaxLength(), lungo[0]));
        box->setSelStart(int(box->Text().size()));
        typeKeys(*control, QString(5, lungo[0]));
        EXPECT_LE(box->Text().size(), box->MaxLength()) << nome << " typed";
    }
}

} // namespace

// Every box of every window takes at most its number of characters, whether they are typed, pasted
// or dropped, so that no record a window writes outgrows the line the archives' reader keeps whole;
// what it cannot take is refused, never cut without a word.
TEST_F(Lunghezze, NoBoxTakesMoreThanItsLimit)
{
    nessunaOltreIlLimite<MainForm>(*desktop);
    nessunaOltreIlLimite<Raffronto>(*desktop);
    nessunaOltreIlLimite<Ravvedimento>(*desktop);
    nessunaOltreIlLimite<Immobili>(*desktop);
    core::globals().ModoCatasto = archives::ModoNuovo;
    nessunaOltreIlLimite<Catasto>(*desktop);
    nessunaOltreIlLimite<frmBollettino>(*desktop);
    nessunaOltreIlLimite<frmF24>(*desktop);
    nessunaOltreIlLimite<frmCFdati>(*desktop);
    nessunaOltreIlLimite<frmCodComune>(*desktop);
    nessunaOltreIlLimite<Strumenti>(*desktop);
}
