#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The list of the cadastral categories, opened modally from the record window. When the record
// window enters or changes a record, the chosen category's code goes into its category box; in view
// mode the list only shows the categories.
class frmCategorie : public platform::Form
{
public:
    frmCategorie();

    void Form_Load() override;

    platform::ListBox List1{this};
    platform::CommandButton Command1{this}; // "Inserisci valore selezionato"
    platform::CommandButton Command2{this}; // "Chiudi"

private:
    void List1_Click();
    void List1_DblClick();
    void Command1_Click();
    void Command2_Click();
};
