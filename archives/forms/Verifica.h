#pragma once

#include "archives/totali.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <memory>
#include <vector>

// The totals window: how much ICI one taxpayer owes one municipality for one year, as the June
// instalment, the December instalment or a single payment, split by kind of property, from the
// archive of calculations. It never writes the archive. The main frame prints what Scheda() reads.
class Verifica : public platform::Form
{
public:
    Verifica();

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

    // What the window shows, every text as it stands.
    archives::SchedaTotali Scheda() const;

    // The labels of one column of totals: 1 the June instalment, 2 the December one, 3 the single
    // payment (the hand-over modes).
    struct Colonna {
        platform::Label *rata, *detrazione, *numero, *agricoli, *aree, *principale, *altri;
    };
    Colonna colonna(int modo);

    platform::Label Label1[2]{platform::Label{this}, platform::Label{this}}; // the title and its shadow
    platform::Label Label2{this};
    platform::ComboBox Combo1{this}; // taxpayer
    platform::Label Label3{this};
    platform::ComboBox Combo2{this}; // municipality
    platform::Label Label10{this};
    platform::ComboBox Combo3{this}; // year
    platform::Label Label11{this};
    platform::ListBox List1{this}; // addresses of the properties totalled
    platform::ListBox List2{this}; // every line of ici.dat; never shown

    platform::Frame Frame1{this};
    platform::Label Label22{&Frame1}; // total tax
    platform::Label Label5{&Frame1};  // total deduction
    platform::Label Label4{&Frame1};  // yearly due
    platform::CheckBox chkUnico{&Frame1};

    platform::Frame Frame2{this};
    platform::Label Label6{&Frame2}, Label7{&Frame2}, Label12{&Frame2}, Label13{&Frame2}, Label14{&Frame2},
        Label15{&Frame2}, Label16{&Frame2};
    platform::Label Label8{&Frame2}, Label9{&Frame2}, Label17{&Frame2}, Label18{&Frame2}, Label19{&Frame2},
        Label20{&Frame2}, Label21{&Frame2};
    platform::PictureBox Picture1{&Frame2};
    platform::CommandButton cmdBolA{&Picture1}, cmdF24A{&Picture1};
    platform::PictureBox Picture2{&Frame2};
    platform::CommandButton cmdBolS{&Picture2}, cmdF24S{&Picture2};

    platform::Frame Frame3{this};
    platform::Label Label30{&Frame3}, Label29{&Frame3}, Label28{&Frame3}, Label27{&Frame3}, Label26{&Frame3},
        Label25{&Frame3}, Label24{&Frame3};
    platform::CommandButton cmdUnico{&Frame3}, cmdUnicoF24{&Frame3};

private:
    void creaControlli();
    // A caption beside or over the totals; these have no names of their own.
    platform::Label &didascalia(QWidget *contenitore, const QString &testo, int left, int top, int width,
                                int alignment = platform::vbLeftJustify);
    void creaColonna(QWidget *contenitore, int modo, const QString &intestazione, int left);

    void LeggiArchivio();
    // Hands every line of the archive, in file order, to the reader, one at a time.
    template <class Lettore> void perOgniRiga(Lettore &&lettore);
    // The list of choices emptied and filled with field campo of the records that pass, each once.
    void riempi(platform::ComboBox &scelte, int campo, const archives::Filtro &filtro);
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void chkUnico_Click();
    void CalcolaTotali();
    // The labels of the totals; empty totals blank them.
    void MostraTotali(const archives::TotaliContribuente &t);
    // The choice reaches no year: nothing is totalled, nothing can be handed over.
    void NessunAnno();
    void abilitaPulsanti(bool abilitati);

    // The hand-over of one column to the postal slip or the F24 form, then the window closes.
    void Consegna(bool f24, int modo);
    // Loads the payment window and fills it with the column of the mode: where the slip and the F24
    // windows take the totals.
    void PassaBollettino(int modo);
    void PassaF24(int modo);

    std::vector<std::unique_ptr<platform::Label>> m_didascalie;
};
