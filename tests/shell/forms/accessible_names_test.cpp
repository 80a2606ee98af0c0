#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include "archives/catasto.h"
#include "archives/forms/Archivio.h"
#include "archives/forms/Catasto.h"
#include "archives/forms/Immobili.h"
#include "archives/forms/Verifica.h"
#include "archives/forms/frmCategorie.h"
#include "core/forms/MainForm.h"
#include "core/forms/Raffronto.h"
#include "core/forms/Ravvedimento.h"
#include "core/globals.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmCFdati.h"
#include "payments/forms/frmCodComune.h"
#include "payments/forms/frmDatiIci.h"
#include "payments/forms/frmF24.h"
#include "payments/forms/frmTributi.h"
#include "shell/forms/Strumenti.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

// What a screen reader announces for a box: the name of the widget that takes its focus.
QString spokenName(QWidget *box)
{
    QWidget *focused = box->focusProxy() ? box->focusProxy() : box;
    if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        focused = combo->lineEdit();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(focused);
    return face ? face->text(QAccessible::Name) : QString();
}

bool isBox(QWidget *w)
{
    return dynamic_cast<TextBox *>(w) || dynamic_cast<ComboBox *>(w) || dynamic_cast<ListBox *>(w);
}

// The names of the window's boxes in its keyboard order.
QStringList namesInFocusOrder(Form &form)
{
    QStringList names;
    for (Control *control : form.focusOrder())
        if (isBox(control->widget()))
            names << spokenName(control->widget());
    return names;
}

class AccessibleNames : public WindowTest
{
protected:
    template <class F> void expectNames(const QStringList &names)
    {
        Form &window = form<F>();
        EXPECT_EQ(namesInFocusOrder(window), names) << "in " << typeid(F).name();
    }
};

} // namespace

// Every box of every window speaks the caption of the label before it (the one on its left, or the
// one above it), as the boxes take the focus; a grid's boxes speak their row and column.
TEST_F(AccessibleNames, EveryBoxSpeaksTheCaptionOfItsLabel)
{
    expectNames<MainForm>(
        {"Cognome e nome contribuente:", "Indirizzo immobile:", "Comune ubicazione immobile:",
         "Anno d'imposta:", "Reddito catastale in euro:", "Aliquota ICI:",
         "Eventuale rivalutazione  Reddito catastale:", "Eventuale rivalutazione  Reddito dominicale:",
         "Detrazione abitazione principale:", "Numero totale mesi:", "Mesi nel I semestre:",
         "Mesi nel II semestre:", "Quota % possesso:",
         QString::fromUtf8("Numero proprietari cui la casa è adibita ad abitazione principale")});
    expectNames<Raffronto>({"Importo totale versato:", "Detrazione totale:"});
    expectNames<Ravvedimento>({"ICI dovuta: ACCONTO", "ICI eventualmente versata: ACCONTO",
                               "Data eventuale versamento: ACCONTO", "Data del ravvedimento: ACCONTO",
                               "ICI dovuta: SALDO", "ICI eventualmente versata: SALDO",
                               "Data eventuale versamento: SALDO", "Data del ravvedimento: SALDO"});
    // The archive's list is a column of lists, each under its heading.
    expectNames<Archivio>(
        {"Nome contribuente:", "Comune di ubicazione:", "Anno di contribuzione:", "Contribuente"});
    expectNames<Verifica>({"Nome contribuente:", "Comune di ubicazione:", "Anno di contribuzione",
                           "Elenco immobili dell'utente nel comune di ubicazione selezionato:"});
    // A row of column headings above a list names none of them: the list takes its frame's caption.
    expectNames<Immobili>({"Nome proprietario:", "Elenco immobili"});
    core::globals().ModoCatasto = archives::ModoNuovo;
    expectNames<Catasto>({"Proprietario:", "Comune:", "Ubicazione o descrizione:", "Partita:", "Sezione:",
                          "Foglio:", "Numero:", "Subalterno:", "Categoria:", "Classe:", "Vani catastali:",
                          "Metri quadrati:", "Percentuale di possesso:", "Rendita catastale:",
                          "Reddito agrario:", "Reddito dominicale:", "Annotazioni"});
    expectNames<frmBollettino>(
        {"Cognome:", "Nome:", "Indirizzo:", QString::fromUtf8("Città:"),
         "Codice fiscale:", "Conto corrente numero:", "C/C intestato a:", "Importo da versare:",
         "Terreni agricoli:", "Aree fabbricabili:", "Abitazione principale:", "Altri fabbricati:",
         "Detrazione per l'abitazione principale:", "Comune di ubicazione degli immobili:",
         "CAP (Codice Avviamento Postale):", "Anno contributivo di imposta:",
         "Numero totale dei fabbricati:"});
    expectNames<frmF24>({"Cognome:", "Nome:", "Codice fiscale:", "Delega a:", "Agenzia:", "Provincia:",
                         "Assegno n.:", "ABI:", "CAB:", "Conto/c n.:", "ABI:", "CAB:", "Importo da versare:",
                         "Detrazione per l'abitazione principale:", "Codice tributo:", "Codice Comune:",
                         "Anno contributivo di imposta:", "Numero totale dei fabbricati:"});
    // The saved payments' list stands under column headings only: it speaks them, as a row is read.
    expectNames<frmCFdati>(
        {"Cognome:", "Nome:", "Data di nascita:", "Sesso:", "Comune di nascita:", "Codice fiscale:",
         "Nome contribuente:", "Anno, Anticipo/Saldo, Importo versato, Comune di contribuzione"});
    // A picker's list, alone in its window, speaks the window's title.
    expectNames<frmCategorie>({"Categorie catastali"});
    expectNames<frmTributi>({"Codici tributi ICI per il modello F24"});
    expectNames<frmDatiIci>({"Seleziona"});
    expectNames<frmCodComune>({"Comune da ricercare:"});
    expectNames<Strumenti>({"Nome del Comune per il quale si vuole effettuare la ricerca:",
                            "Selezionare la provincia oggetto della ricerca:"});
}

// The name follows the label: the caption that the tax year rewrites is what the income box speaks.
TEST_F(AccessibleNames, FollowTheCaptionWhenItChanges)
{
    MainForm &w = form<MainForm>();
    typeInto(w.Text2, "2001");
    focus(w.Text3);
    EXPECT_EQ(spokenName(&w.Text3), "Rendita catastale in lire:");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&w.Text3)->text(QAccessible::Name),
              "Rendita catastale in lire:");
}

namespace
{

// The objects a screen reader can reach from a window, walking its accessible tree: each one's
// name, with whether it says it is shown.
void reachable(QAccessibleInterface *face, std::vector<std::pair<QString, bool>> &seen, int depth = 0)
{
    if (!face || depth > 12)
        return;
    seen.emplace_back(face->text(QAccessible::Name), !face->state().invisible);
    for (int i = 0; i < face->childCount(); ++i)
        reachable(face->child(i), seen, depth + 1);
}

const QString RigaArchivio = QStringLiteral(
    "ROSSI MARIO;VIA ROMA 1;ROMA;2011;1000,00;7;5;0;0,00;12;6;6;100;0;0;735,00;735,00;0,00;367,50;0,00;"
    "367,50;0,00;0");

void scriviArchivio(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RigaArchivio.toLatin1() + "\r\n");
}

} // namespace

// A picker's list speaks the title its window shows once its opener has set it, not the caption the
// window had when it loaded.
TEST_F(AccessibleNames, APickersListSpeaksTheTitleItShows)
{
    QFile archivio(programPath("icibol.dat"));
    ASSERT_TRUE(archivio.open(QIODevice::WriteOnly));
    archivio.write("10,00;1111;TESORERIA ROMA\r\n");
    archivio.close();
    frmBollettino &b = form<frmBollettino>();
    for (CommandButton *picker : {&b.cmdUtente, &b.cmdConcessionario}) {
        desktop->expectModal<frmDatiIci>([](frmDatiIci &p) {
            EXPECT_EQ(spokenName(&p.List1), p.Caption());
            EXPECT_NE(p.Caption(), "Seleziona");
            click(p.Command2);
        });
        click(*picker);
    }
}

// A hidden list, which holds a window's copy of the archive, shows nothing to a screen reader.
TEST_F(AccessibleNames, HiddenListsShowNothing)
{
    scriviArchivio(programPath("ici.dat"));
    auto expectNoArchiveLine = [](Form &window, ListBox &hidden) {
        ASSERT_GT(hidden.ListCount(), 0);
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&hidden);
        ASSERT_TRUE(list);
        EXPECT_TRUE(list->state().invisible);
        EXPECT_EQ(list->childCount(), 0);
        std::vector<std::pair<QString, bool>> seen;
        reachable(QAccessible::queryAccessibleInterface(&window), seen);
        for (const auto &[name, shown] : seen)
            EXPECT_FALSE(name.contains(RigaArchivio)) << name.toStdString() << (shown ? " shown" : "");
    };
    expectNoArchiveLine(form<MainForm>(), form<MainForm>().List1);
    form<MainForm>().Unload();
    expectNoArchiveLine(form<Verifica>(), form<Verifica>().List2);
    form<Verifica>().Unload();
    expectNoArchiveLine(form<Archivio>(), form<Archivio>().List2);
}

// A window opened from the bar, in place of the one the user was typing in, keeps the focus on its first
// box once the other has gone, and a screen reader finds it there before any Tab.
TEST_F(AccessibleNames, AnOpenedWindowKeepsItsFocus)
{
    scriviArchivio(programPath("ici.dat"));
    QFile pagamenti(programPath("icibol.dat"));
    ASSERT_TRUE(pagamenti.open(QIODevice::WriteOnly));
    pagamenti.write("10,00;1111;TESORERIA ROMA\r\n");
    pagamenti.close();
    auto expectFocusOn = [](Form &window, ComboBox &box) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_TRUE(box.Focused()) << typeid(window).name();
        std::vector<QAccessibleInterface *> stack{QAccessible::queryAccessibleInterface(&window)};
        std::vector<QObject *> focused;
        while (!stack.empty()) {
            QAccessibleInterface *face = stack.back();
            stack.pop_back();
            if (face->state().focused)
                focused.push_back(face->object());
            for (int i = 0; i < face->childCount(); ++i)
                if (QAccessibleInterface *child = face->child(i))
                    stack.push_back(child);
        }
        EXPECT_EQ(focused, std::vector<QObject *>{&box}) << typeid(window).name();
    };
    focus(form<MainForm>().Text3);
    form<MainForm>().Unload();
    expectFocusOn(form<Verifica>(), form<Verifica>().Combo1);
    form<Verifica>().Unload();
    expectFocusOn(form<Archivio>(), form<Archivio>().Combo1);
    form<Archivio>().Unload();
    focus(form<frmBollettino>().txtCognome);
    click(form<frmBollettino>().cmdCarica);
    expectFocusOn(form<frmCFdati>(), form<frmCFdati>().cboNome);
}

// A label that shows a result speaks the result, and nothing while it is empty, not its frame's caption;
// two buttons of one caption in two columns speak their column.
TEST_F(AccessibleNames, ResultsAndButtonsSpeakWhatTellsThemApart)
{
    auto name = [](QWidget &w) { return QAccessible::queryAccessibleInterface(&w)->text(QAccessible::Name); };
    MainForm &m = form<MainForm>();
    for (Label *result : {&m.Label8, &m.Label10, &m.Label12, &m.Label18})
        EXPECT_EQ(name(*result), "");
    EXPECT_EQ(name(m.Label16), "Dati da riportare sul bollettino");
    typeInto(m.Text3, "1000");
    typeInto(m.Text4, "7");
    click(m.Command1);
    EXPECT_EQ(name(m.Label8), "735,00");
    m.Unload();

    EXPECT_EQ(name(form<frmCFdati>().lblProv), "");

    Verifica &v = form<Verifica>();
    EXPECT_EQ(name(v.cmdBolA), "Bollettino ICI, Acconto (Giugno)");
    EXPECT_EQ(name(v.cmdF24A), "Modello F24, Acconto (Giugno)");
    EXPECT_EQ(name(v.cmdBolS), "Bollettino ICI, Saldo (Dicembre)");
    EXPECT_EQ(name(v.cmdF24S), "Modello F24, Saldo (Dicembre)");
    EXPECT_EQ(name(v.cmdUnico), "Bollettino ICI, Soluzione unica");
    EXPECT_EQ(name(v.cmdUnicoF24), "Modello F24, Soluzione unica");
}
