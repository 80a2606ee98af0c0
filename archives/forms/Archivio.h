#pragma once

#include "archives/forms/CMultiListbox.h"
#include "archives/schede.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <memory>
#include <vector>

// The archive window: the saved calculations of ici.dat as a list of four columns (taxpayer,
// address, municipality, year), filtered by taxpayer, municipality and year, with their count and
// the amount paid for them. A chosen record can be loaded back into the calculation window, deleted
// from the archive, or copied to the clipboard. The main frame prints what Scheda() reads.
class Archivio : public platform::Form
{
public:
    Archivio();

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    void Form_Activate() override;

    // What the window shows: the rows listed and every line of the archive.
    archives::SchedaArchivio Scheda() const;

    platform::Label Label1[2]{platform::Label{this}, platform::Label{this}}; // the title and its shadow
    platform::Label Label3[3]{platform::Label{this}, platform::Label{this}, platform::Label{this}};
    platform::ComboBox Combo1{this}; // taxpayer
    platform::ComboBox Combo2{this}; // municipality
    platform::ComboBox Combo3{this}; // year
    platform::Label Label2[4]{platform::Label{this}, platform::Label{this}, platform::Label{this},
                              platform::Label{this}};
    platform::ListBox List1[4]{platform::ListBox{this}, platform::ListBox{this}, platform::ListBox{this},
                               platform::ListBox{this}};
    platform::ScrollBar VScroll1{this};
    platform::ListBox List2{this}; // every line of ici.dat, sorted; never shown
    platform::Label Label5{this};
    platform::Label lblNum{this}; // rows listed
    platform::Label Label4{this};
    platform::Label lblTot{this}; // paid for them, in euro
    platform::CommandButton Command1{this};
    platform::CommandButton Command2{this};
    platform::MenuItem mnCopia{QStringLiteral("Copia dati negli appunti")};
    platform::Menu Copia{QStringLiteral("Copia"), {&mnCopia}};

    // The four columns as one list.
    CMultiListbox MultiLista;

private:
    void creaControlli();

    void CaricaArchivio();
    void FiltraArchivio();
    void SelezionaRecord();
    // The record chosen by the last click on a row.
    QString recordScelto() const;

    void List1_Click(int Index);
    void List1_DblClick(int Index);
    void List1_MouseDown(int Index, int Button);
    void List1_MouseMove(int Index, int Button);
    void List1_KeyDown(int Index, int KeyCode, int Shift);
    void VScroll1_Change();
    void Command1_Click();
    void Command2_Click();
    void mnCopia_Click();

    // The record of each row, as the columns show them.
    std::shared_ptr<const std::vector<int>> m_record;
    // Set while the archive is loaded: the filters' clicks then leave the rows to the end of the load.
    bool m_caricando = false;
};
