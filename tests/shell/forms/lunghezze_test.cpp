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

// The ways a long text comes into a box: pasted or dropped into an empty box, typed on at the end of
// a full one. Figures, which nearly every box's key rule lets through.
const struct Modo {
    const char *come;
    bool svuota;
    void (*entra)(Control &box);
} Modi[] = {
    {"pasted", true, [](Control &box) { box.typeText(QString(17000, u'1')); }},
    {"typed", false, [](Control &box) { typeKeys(box, "11111"); }},
    {"dropped", true, [](Control &box) { dropText(box, QString(17000, u'1')); }},
};

template <class F> void nessunaOltreIlLimite()
{
    Form &window = form<F>();
    int n = 0;
    for (const auto &[control, box] : caselle(window)) {
        const std::string nome = typeid(F).name() + std::string(" box ") + std::to_string(n++);
        ASSERT_GT(box->MaxLength(), 0) << nome << ": every box has a length limit";
        if (!control->Enabled() || !control->widget()->isVisibleTo(&window))
            continue;
        for (const Modo &modo : Modi) {
            if (modo.svuota)
                box->setText(QString());
            box->setSelStart(int(box->Text().size()));
            modo.entra(*control);
            EXPECT_LE(box->Text().size(), box->MaxLength()) << nome << " " << modo.come;
        }
    }
}

} // namespace

// Every box of every window takes at most its number of characters, whether they are typed, pasted
// or dropped, so that no record a window writes outgrows the line the archives' reader keeps whole.
TEST_F(Lunghezze, NoBoxTakesMoreThanItsLimit)
{
    nessunaOltreIlLimite<MainForm>();
    nessunaOltreIlLimite<Raffronto>();
    nessunaOltreIlLimite<Ravvedimento>();
    nessunaOltreIlLimite<Immobili>();
    core::globals().ModoCatasto = archives::ModoNuovo;
    nessunaOltreIlLimite<Catasto>();
    nessunaOltreIlLimite<frmBollettino>();
    nessunaOltreIlLimite<frmF24>();
    nessunaOltreIlLimite<frmCFdati>();
    nessunaOltreIlLimite<frmCodComune>();
    nessunaOltreIlLimite<Strumenti>();
}
