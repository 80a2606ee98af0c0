#pragma once

#include "archives/clsListBox.h"
#include "archives/schede.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// Every line of icicat.dat, in file order; a file that cannot be read is reported to the user and
// reads as empty.
QStringList leggiRegistro();

// The cadastral register: the properties of one owner from icicat.dat, listed by type, with the
// record window to enter, change or view one, the deletion, and the load of a property into the
// calculation window. The record window and the cadastral report read it through its face.
class Immobili : public platform::Form
{
public:
    Immobili();

    void Form_Load() override;

    // Reloads the owners and the hidden copy of the file; no owner stays chosen.
    void CaricaComboCatasto();
    // Chooses again the owner that was chosen before the last reload, when it is still there.
    void RicaricaNome();

    // Lists the properties of the owner the box names when the list shows another's (a name typed,
    // not picked), so that what the window shows beside a name is that owner's.
    void AggiornaElenco();
    // What the window shows: the chosen owner, the register's lines and the rows listed.
    archives::SchedaRegistro Scheda() const;
    // The index among the register's lines of the record of the selected row.
    int RecordScelto() const;
    // The register's line at that index.
    QString Riga(int indice) const;
    // The records the cadastral report printed, in print order, kept in List2.
    void MostraStampati(const QStringList &righe);

    // Title: a red copy lying just above and right of a dark grey one.
    platform::Label Label1[2]{platform::Label{this}, platform::Label{this}};
    platform::Label Label2{this};
    platform::ComboBox cboUtente{this}; // the owners; its text is the owner listed

    platform::Frame Frame1{this};
    platform::Label Label3[4]{platform::Label{&Frame1}, platform::Label{&Frame1}, platform::Label{&Frame1},
                              platform::Label{&Frame1}};
    // One row per property of the owner; a row's item data is its record's index in List1.
    platform::ListBox lstCatasto{&Frame1};

    // Every line of the file, sorted; never shown.
    platform::ListBox List1{this};
    // Scratch space of the cadastral report; never shown.
    platform::ListBox List2{this};

    platform::CommandButton Command1[5]{platform::CommandButton{this}, platform::CommandButton{this},
                                        platform::CommandButton{this}, platform::CommandButton{this},
                                        platform::CommandButton{this}};

    archives::clsListBox ListaColonne;

private:
    void cboUtente_Click();
    void lstCatasto_Click();
    void lstCatasto_DblClick();
    void Command1_Click(int Index);

    void EliminaImmobile();
    void TrasferisciImmobile();
    // The line of List1 of the selected row.
    QString rigaSelezionata() const;
    // The column headings over the columns the last layout made.
    void allineaIntestazioni();

    QString NomeCorrente;
    // The owner whose properties lstCatasto lists.
    QString m_elencato;
};
