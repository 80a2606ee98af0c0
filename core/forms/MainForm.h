#pragma once

#include "core/archivio.h"
#include "core/calcolo.h"
#include "core/controlli.h"
#include "core/passaggio.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/textlines.h"

#include <functional>

namespace core
{
struct RecordArchivio;
struct RiportoRaffronto;
} // namespace core

// The calculation window: one property of one taxpayer, its ICI by the rules of its year, the
// archive of calculations and the hand-over to the comparison and the payment forms. Other windows
// read and write it through its face below; the writes run the same handlers as the user's typing.
class MainForm : public platform::Form
{
public:
    MainForm();

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

    // Back to an empty calculation of the current year; the instalments of the last one stay.
    void Azzera();

    // What the window shows, every text as it stands.
    core::SchedaCalcolo Scheda() const;

    // A record of the archive of calculations, written box by box in the archive window's order:
    // the names first with no type-ahead, the stored values over whatever the handlers preset,
    // the results as stored and the instalments rounded for display by the year. A step that fails
    // leaves its box as it was and the load goes on.
    void MostraRecord(const core::RecordArchivio &record);
    // A property of the cadastral register: the names, the income, the share and the type; the
    // other boxes keep what they hold.
    void MostraImmobile(const core::DatiCalcolo &immobile);

    // The instalments worked out on the previous year's payment: the June and December instalments and
    // their deductions as shown, in that order (each caption raises its Change), then the instalments
    // before their display rounding.
    void MostraRate(const core::RiportoRaffronto &riporto);
    // Every line of the archive of calculations as last loaded.
    QStringList RigheArchivio() const;

    // The box a refusal of the calculation report points at takes the focus.
    void PortaIlFuoco(core::CampoCalcolo campo);

    // Containers first: they must outlive the controls placed in them.
    platform::Frame fraAnagrafici{this};
    platform::Frame fraImpostazioni{this};
    platform::Frame fraPeriodo{this};
    platform::Frame fraTipologia{this};
    platform::PictureBox picTipologia{&fraTipologia};
    platform::Frame fraRisultati{this};
    platform::PictureBox picPulTer{&fraRisultati};
    platform::Frame fraGestione{this};
    platform::PictureBox picGestione{&fraGestione};

    // Taxpayer and property.
    platform::Label Label3{&fraAnagrafici}, Label4{&fraAnagrafici}, Label9{&fraAnagrafici};
    platform::ComboBox Combo1{&fraAnagrafici}; // taxpayer
    platform::ComboBox Combo3{&fraAnagrafici}; // address of the property
    platform::ComboBox Combo2{&fraAnagrafici}; // municipality

    // General settings.
    platform::Label Label2[6]{platform::Label{&fraImpostazioni}, platform::Label{&fraImpostazioni},
                              platform::Label{&fraImpostazioni}, platform::Label{&fraImpostazioni},
                              platform::Label{&fraImpostazioni}, platform::Label{&fraImpostazioni}};
    platform::Label Label7[3]{platform::Label{&fraImpostazioni}, platform::Label{&fraImpostazioni},
                              platform::Label{&fraImpostazioni}};
    platform::TextBox Text2{&fraImpostazioni}; // tax year
    platform::TextBox Text3{&fraImpostazioni}; // income or market value
    platform::CommandButton cmdLira[2]{platform::CommandButton{&fraImpostazioni},
                                       platform::CommandButton{&fraImpostazioni}};
    platform::TextBox Text4{&fraImpostazioni}; // rate per thousand
    platform::TextBox Text5{&fraImpostazioni}; // revaluation of the cadastral income
    platform::TextBox Text6{&fraImpostazioni}; // revaluation of the dominical income
    platform::TextBox Text7{&fraImpostazioni}; // main-home deduction

    // Period and share.
    platform::Label Label1[4]{platform::Label{&fraPeriodo}, platform::Label{&fraPeriodo},
                              platform::Label{&fraPeriodo}, platform::Label{&fraPeriodo}};
    platform::TextBox Text8{&fraPeriodo};  // months held
    platform::TextBox Text1{&fraPeriodo};  // months in the first half-year
    platform::TextBox Text10{&fraPeriodo}; // months in the second half-year
    platform::TextBox Text9{&fraPeriodo};  // share in percent

    // Type of property.
    platform::OptionButton Option1[6]{
        platform::OptionButton{&picTipologia}, platform::OptionButton{&picTipologia},
        platform::OptionButton{&picTipologia}, platform::OptionButton{&picTipologia},
        platform::OptionButton{&picTipologia}, platform::OptionButton{&picTipologia}};
    platform::Label Label6[6]{platform::Label{&picTipologia}, platform::Label{&picTipologia},
                              platform::Label{&picTipologia}, platform::Label{&picTipologia},
                              platform::Label{&picTipologia}, platform::Label{&picTipologia}};
    platform::CheckBox chkTerreni{&picTipologia};
    platform::CheckBox Check1{&picTipologia}; // main home
    platform::Label Label17{&picTipologia};
    platform::TextBox txtNum{&picTipologia}; // owners living there

    // Results.
    platform::Label Label5[8]{platform::Label{&fraRisultati}, platform::Label{&fraRisultati},
                              platform::Label{&fraRisultati}, platform::Label{&fraRisultati},
                              platform::Label{&fraRisultati}, platform::Label{&fraRisultati},
                              platform::Label{&fraRisultati}, platform::Label{&fraRisultati}};
    platform::Label Label8{&fraRisultati};  // tax of the whole property; empty: nothing calculated
    platform::Label Label10{&fraRisultati}; // the taxpayer's tax
    platform::Label Label11{&fraRisultati}; // deduction due
    platform::Label Label12{&fraRisultati}; // June instalment as shown
    platform::Label Label13{&fraRisultati}; // its deduction
    platform::Label Label14{&fraRisultati}; // December instalment as shown
    platform::Label Label15{&fraRisultati}; // its deduction
    platform::Label Label18{&fraRisultati}; // tax to pay
    platform::Label Label16{&fraRisultati};
    platform::Line Line1[2]{platform::Line{&fraRisultati}, platform::Line{&fraRisultati}};
    platform::CommandButton cmdTerreni{&picPulTer};

    // Actions.
    platform::CommandButton Command4{&picGestione};
    platform::CheckBox chkUnica{&picGestione};
    platform::CommandButton Command1{&picGestione}, Command2{&picGestione}, Command3{&picGestione};
    platform::CommandButton cmdBol{&picGestione}, cmdF24{&picGestione};

    // Every line of ici.dat as last loaded; never shown.
    platform::ListBox List1{this};

private:
    void creaControlli();
    void collegaEventi();

    core::DatiIci dati() const;
    int annoImposta() const;
    int opzioneScelta() const;
    void mostraRisultato(const core::RisultatoIci &r);
    void svuotaRisultati();
    // The farmland detail button beside the property's tax, which narrows to make room for it.
    void mostraDettaglioTerreni(bool mostra);
    // What a calculation reads of the boxes as they stand.
    core::LettureIci letture() const;
    // Whether the results shown may go on: those of the inputs as they stand, with a share of at most
    // 100; when not, says why and puts the focus where the user mends it.
    bool controllaRisultati();

    // Handlers.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void cmdBol_Click();
    void cmdF24_Click();
    // Fills the F24 form, which it opens, with this calculation for the payment.
    void PassaDatiF24(core::ModoPassaggio modo);
    void cmdTerreni_Click();
    void cmdLira_Click(int Index);
    void Option1_Click(int Index);
    void Label8_Change();
    void Label18_Change();
    void Check1_Click();
    void Text2_Change();
    void Text2_LostFocus();
    void Text8_Change();
    void Text8_LostFocus();
    void Text1_Change();
    void Text10_Change();
    void Text9_KeyUp();
    void Combo2_LostFocus();

    bool ControllaImmissione();
    // The refusal of an input: the message, then the focus in its box.
    void SegnalaCampo(const QString &messaggio, core::CampoCalcolo campo);
    // The control a refusal sends the user to; none for none.
    platform::Control *casella(core::CampoCalcolo campo);
    void CalcolaIci();
    void CalcolaTerreni();

    bool ControllaArchiviazione();
    bool ArchiviaDati();
    void CaricaListe();
    core::EsitoAggiornamento AggiornaArchivio();

    // Working values of the last calculation.
    core::RisultatoIci m_calcolo;
    // What the results shown were calculated from: the readings of the last calculation, or of the
    // record loaded; none for a record whose results no input of the window gives.
    std::optional<core::LettureIci> m_lettureCalcolate;
    // The archive's lines as List1 took them, kept while List1 holds them: a read of the archive
    // unchanged since (the next load, the archive window) shares their bytes instead of a copy.
    platform::TextLines m_archivio;
    // While the window loads, the archive is read three times (the upgrade's check and two loads): a
    // refusal is told the first time only.
    bool m_caricamento = false, m_rifiutoDetto = false;
};
