#pragma once

#include "archives/catasto.h"
#include "archives/schede.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The cadastral record window, opened modally by the register for what ModoCatasto says: 0 view and
// print one record, 1 enter a new one, 2 change the selected one. A save writes icicat.dat and
// reloads the register; the category list writes its choice into the category box. The print hands
// what Scheda() reads to the main frame.
class Catasto : public platform::Form
{
public:
    Catasto();

    void Form_Load() override;

    // What the window shows, every text as it stands.
    archives::SchedaImmobile Scheda() const;
    // The code of the category chosen in the category list, into the category box.
    void MostraCategoria(const QString &codice);

    platform::Label Label1[3]{platform::Label{this}, platform::Label{this}, platform::Label{this}};
    platform::ComboBox txtNome{this};      // owner
    platform::ComboBox txtComune{this};    // municipality
    platform::TextBox txtUbicazione{this}; // location or description

    platform::Frame Frame1{this};
    // Building, land, building plot: at most one ticked.
    platform::CheckBox Check1[3]{platform::CheckBox{&Frame1}, platform::CheckBox{&Frame1},
                                 platform::CheckBox{&Frame1}};

    platform::Frame Frame2{this};
    // Partita, sezione, foglio, numero, subalterno; categoria, classe, vani, square metres, share.
    platform::TextBox Text1[10]{platform::TextBox{&Frame2}, platform::TextBox{&Frame2},
                                platform::TextBox{&Frame2}, platform::TextBox{&Frame2},
                                platform::TextBox{&Frame2}, platform::TextBox{&Frame2},
                                platform::TextBox{&Frame2}, platform::TextBox{&Frame2},
                                platform::TextBox{&Frame2}, platform::TextBox{&Frame2}};
    platform::Label Label2[5]{platform::Label{&Frame2}, platform::Label{&Frame2}, platform::Label{&Frame2},
                              platform::Label{&Frame2}, platform::Label{&Frame2}};
    platform::Label Label3[5]{platform::Label{&Frame2}, platform::Label{&Frame2}, platform::Label{&Frame2},
                              platform::Label{&Frame2}, platform::Label{&Frame2}};
    platform::CommandButton cmdCat{&Frame2}; // the category list

    platform::Frame Frame3{this};
    platform::TextBox txtRendita{&Frame3}; // cadastral income
    platform::TextBox txtRA{&Frame3};      // agrarian income
    platform::TextBox txtRD{&Frame3};      // dominical income
    platform::Label Label4[3]{platform::Label{&Frame3}, platform::Label{&Frame3}, platform::Label{&Frame3}};

    platform::Frame Frame4{this};
    platform::TextBox txtNote{&Frame4, true};

    platform::CommandButton Command2{this}; // "Salva", or "Stampa" in view mode
    platform::CommandButton Command1{this}; // "Chiudi"

    // The index in the register's List1 of the record shown or changed.
    int IndiceImmobile = 0;

private:
    void Command2_Click();
    void Command1_Click();
    void cmdCat_Click();
    void Check1_Click(int Index);
    void Importo_LostFocus(platform::TextBox &box);

    bool ControllaDati();
    bool SalvaNuovo();
    bool SalvaModifica();
    void CaricaComboNomi();
    void CaricaImmobile(int indice);

    // The record as the boxes hold it.
    archives::RecordCatastale record() const;
    // Tells the user that the file could not be written; false.
    bool segnalaErrore(const platform::FileStatus &stato);
};
