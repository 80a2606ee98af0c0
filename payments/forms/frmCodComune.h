#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The search of a municipality's cadastral code by its name, for the F24 form's municipality code
// box. Only Italian municipalities: the foreign states of the table are refused. Modal.
class frmCodComune : public platform::Form
{
public:
    frmCodComune();

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

    platform::TextBox txtComune{this};
    platform::CommandButton Command1{this};
    platform::CommandButton Command2{this};
    platform::CommandButton Command3{this};
    platform::Label lblProv{this};
    platform::Label Label1[1]{platform::Label{this}};
    platform::Label lblCatasto{this};

private:
    void txtComune_KeyPress(int &KeyAscii);
    void Command1_Click();
    void Command2_Click();
};
