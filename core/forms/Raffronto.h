#pragma once

#include "core/confronto.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The instalments of this year on the payment of the previous one, for the property of the
// calculation window. Modal and loaded anew at each opening; only "Riporta i dati nella schermata
// principale" changes the calculation window.
class Raffronto : public platform::Form
{
public:
    Raffronto();

    void Form_Load() override;

    platform::Label Label1{this};
    platform::Label lblIntro{this};
    platform::Frame Frame1{this};
    platform::Label Label2{&Frame1};
    platform::TextBox Text1{&Frame1};
    platform::Label Label3{&Frame1};
    platform::TextBox Text2{&Frame1};
    platform::CommandButton Command1{&Frame1};
    platform::Frame Frame2{this};
    platform::Label Label4[4]{platform::Label{&Frame2}, platform::Label{&Frame2}, platform::Label{&Frame2},
                              platform::Label{&Frame2}};
    platform::Label lblRA{&Frame2};
    platform::Label lblDA{&Frame2};
    platform::Label lblRS{&Frame2};
    platform::Label lblDS{&Frame2};
    platform::CommandButton Command2{this};
    platform::CommandButton Command3{this};

private:
    void CercaAnnoPrecedente();
    void ImpostaIntro();
    // The instalments on the amounts the boxes show.
    core::RateRaffronto rateDeiDati() const;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void lblRA_Change();
    void Importo_LostFocus(platform::TextBox &box);

    int AnnoCorrente = 0;
    int AnnoPrecedente = 0;
};
