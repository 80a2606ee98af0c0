#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The tools window: backup and restore of the program's archives, and the web search of the municipal
// ICI rates for one municipality or for the municipalities of one province.
class Strumenti : public platform::Form
{
public:
    Strumenti();

    void Form_Load() override;

    platform::Frame Frame1{this};
    platform::Frame Frame4{this};
    platform::Frame Frame2{this};

    // The title, twice: Label1[2] in dark grey over Label1[1] in green, a little down and left of it.
    // Label1[0] names the province list in Frame2.
    platform::Label Label1[3]{platform::Label{&Frame2}, platform::Label{this}, platform::Label{this}};

    platform::Label Label2{&Frame1};
    platform::PictureBox Picture1{&Frame1};
    platform::CommandButton cmdBackup{&Picture1};
    platform::CommandButton cmdRestore{&Picture1};

    // [0] and [1] in Frame4, [3] in Frame2; the design has no member 2, which stays hidden.
    platform::Label Label6[4]{platform::Label{&Frame4}, platform::Label{&Frame4}, platform::Label{&Frame4},
                              platform::Label{&Frame2}};
    platform::Label Label7{&Frame4};
    platform::TextBox Text1{&Frame4};
    platform::PictureBox Picture2{&Frame4};
    platform::CommandButton cmdCercaComune{&Picture2};

    platform::ComboBox cboProvince{&Frame2};
    platform::PictureBox Picture3{&Frame2};
    platform::CommandButton cmdCercaProvincia{&Picture3};

private:
    void CaricaProvince();
    void cmdBackup_Click();
    void cmdRestore_Click();
    void cmdCercaComune_Click();
    void cmdCercaProvincia_Click();
};
