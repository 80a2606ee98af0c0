#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The tribute codes of ICI for the F24 form, one row each with its description: the chosen code goes
// into the F24 window's tribute code box. Modal.
class frmTributi : public platform::Form
{
public:
    frmTributi();

    platform::ListBox List1{this};
    platform::CommandButton Command1{this};
    platform::CommandButton Command2{this};

private:
    void CaricaTributi();
    void List1_Click();
    void Command1_Click();
};
