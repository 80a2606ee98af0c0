#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <array>

// The bands of farmland farmed directly, for the dominical income and the rate typed in the
// calculation window. Modal; it computes once, when it loads, and changes nothing outside itself.
class Terreni : public platform::Form
{
public:
    Terreni();

    void Form_Load() override;

    platform::Label Label11{this};
    std::array<platform::Label, 2> Label9;
    std::array<platform::Label, 2> Label10;
    std::array<platform::Label, 4> Label2; // column headers
    std::array<platform::Label, 4> Label1; // bands
    std::array<platform::Label, 4> Label3; // taxable shares
    std::array<platform::Label, 4> Label4; // rates
    std::array<platform::Label, 4> Label5; // coefficients
    std::array<platform::Label, 4> Label6; // taxes of the bands
    platform::Label Label7{this};
    platform::Label Label8{this};
    platform::CommandButton Command1{this};
    platform::CommandButton Command2{this};

private:
    void Command1_Click();
    void Command2_Click();
};
