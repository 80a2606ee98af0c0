/*
 * Fills a list with the fixed ICI tribute codes, one row per code showing the code and its
 * description, with the code kept as the row's item data. Choosing a row enables the load button.
 * The button or a double click sends the chosen code to the F24 form's tribute box through
 * MostraTributo and closes the window.
 */
#include "payments/forms/frmTributi.h"

#include "payments/forms/frmF24.h"

#include <QListView>

using namespace platform;

namespace
{

const std::pair<int, const char *> Tributi[] = {
    {3900, "Ulteriore detrazione statale ICI ab. princ."},
    {3901, "ICI per l'abitazione principale"},
    {3902, "ICI per terreni agricoli"},
    {3903, "ICI per aree fabbricabili"},
    {3904, "ICI per altri fabbricati"},
    {3905, "ICI - Credito ICI"},
    {3906, "ICI - Interessi"},
    {3907, "ICI - Sanzioni"},
};

} // namespace

frmTributi::frmTributi()
{
    setCaption(QStringLiteral("Codici tributi ICI per il modello F24"));
    setClientSize(4980, 2880);
    setFixedBorder();
    List1.Move(90, 90, 4800, 2100);
    Command1.setCaption(QStringLiteral("Carica codice tributo"));
    Command1.Move(90, 2340, 2340, 435);
    // Stays disabled until List1_Click sees a selected row.
    Command1.setEnabled(false);
    Command2.setCaption(QStringLiteral("Annulla"));
    Command2.Move(2550, 2340, 2340, 435);

    List1.onClick = [this] { List1_Click(); };
    List1.onDblClick = [this] { Command1_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Unload(); };
    setFocusOrder({&List1, &Command1, &Command2});
    CaricaTributi();
    centerOnScreen();
}

void frmTributi::CaricaTributi()
{
    // The tab stops line the descriptions up in a column after the codes.
    List1.setTabStops({30, 80});
    for (const auto &[codice, descrizione] : Tributi) {
        List1.AddItem(QString::number(codice) + u'\t' + QString::fromUtf8(descrizione));
        // Command1_Click reads the code back from here rather than parsing the shown text.
        List1.setItemData(List1.NewIndex(), codice);
    }
}

void frmTributi::List1_Click()
{
    Command1.setEnabled(List1.ListIndex() >= 0);
}

void frmTributi::Command1_Click()
{
    // A double click can arrive with no row selected, so nothing is sent then.
    if (List1.ListIndex() < 0)
        return;
    form<frmF24>().MostraTributo(QString::number(List1.ItemData(List1.ListIndex())));
    Unload();
}
