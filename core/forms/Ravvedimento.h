#pragma once

#include "core/ravvedimento.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The late-payment correction calculator: the amounts due and paid and the dates of the June
// (acconto, left column) and December (saldo, right column) instalments, and what a late payer
// still owes. It stores nothing; the main frame prints what Scheda() reads.
class Ravvedimento : public platform::Form
{
public:
    Ravvedimento();

    void Form_Load() override;

    // What the window shows, every text as it stands.
    core::SchedaRavvedimento Scheda() const;
    // Whether the results shown were calculated from the boxes as they stand; when not, the user is
    // told to calculate again and the focus goes to "Calcola".
    bool ControllaRisultati();

    // Title: a red copy lying just above and right of a dark grey one.
    platform::Label Label1[2]{platform::Label{this}, platform::Label{this}};
    platform::Label Label2{this};
    platform::Label Label11{this};
    platform::Label Label3{this};
    platform::Label Label4{this};
    platform::Label Label5{this};
    platform::Label Label7{this};
    platform::Label Label6{this};
    platform::Label Label9{this};
    platform::Label Label8{this};
    platform::Label Label10{this};
    platform::Label Label25{this};

    platform::Label Label13[2]{platform::Label{this}, platform::Label{this}};
    platform::Label Label12[4]{platform::Label{this}, platform::Label{this}, platform::Label{this},
                               platform::Label{this}};
    platform::TextBox Text1{this};
    platform::TextBox Text2{this};
    platform::TextBox Text3{this};
    platform::TextBox Text4{this};
    platform::TextBox Text5{this};
    platform::TextBox Text6{this};
    platform::TextBox Text7{this};
    platform::TextBox Text8{this};

    platform::Label Label14[4]{platform::Label{this}, platform::Label{this}, platform::Label{this},
                               platform::Label{this}};
    platform::Label Label15{this};
    platform::Label Label16{this};
    platform::Label Label17{this};
    platform::Label Label18{this};
    platform::Label Label19{this};
    platform::Label Label20{this};
    platform::Label Label21{this};
    platform::Label Label22{this};

    platform::Label Label24{this};
    platform::Label Label23{this};
    platform::CommandButton cmdCalcola{this};
    platform::CommandButton cmdCancel{this};
    platform::CommandButton cmdHelp{this};

private:
    void AzzeraCampi();
    void AggiornaAnno();

    void Importo_LostFocus(platform::TextBox &box);
    void Data_GotFocus(platform::TextBox &box);
    void cmdCalcola_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // The boxes Text1 to Text8 by their number.
    platform::TextBox &casella(int n);
    // The result labels: column 0 acconto, 1 saldo; rows tax, penalty, interest, total.
    platform::Label &Risultato(int colonna, int riga);
    // The due-date prefill of a paid box's payment-date box.
    void ProponiScadenza(platform::TextBox &versata, platform::TextBox &versamento,
                         platform::TextBox &ravvedimento, bool saldo);

    // The inputs of the last calculation that passed its checks, as the boxes held them.
    core::ColonnaRavvedimento m_accontoCalcolato;
    core::ColonnaRavvedimento m_saldoCalcolato;
};
