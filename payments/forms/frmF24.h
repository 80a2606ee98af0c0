#pragma once

#include "core/passaggio.h"
#include "payments/f24.h"
#include "payments/forms/casellepagamento.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <memory>
#include <vector>

// The F24 form for an ICI payment: filled in by the user or handed over by the calculation or the
// totals, completed with the pickers, checked, saved in icif24.dat, reloaded, and printed as a PDF
// file laid out like the paper form. It opens empty and runs nothing of its own when it opens; other
// windows write its boxes.
class frmF24 : public platform::Form
{
public:
    frmF24();

    // Reads icif24.dat into ArchivioF24; false, after telling the user, when it cannot be read.
    bool CaricaDati();
    // Writes one saved form (a line of the archive) into the boxes.
    void ImportaDati(const QString &valori);
    // The hand-over from the calculation or the totals: writes the surname, the first name, the year,
    // the total, the deduction, the number of buildings and the payment ticks it carries, in that
    // order. The other boxes keep what they hold.
    void PassaDati(const core::DatiPassaggio &dati);

    // A taxpayer chosen among the saved forms: surname, first name and codice fiscale, in that order.
    struct Utente {
        QString cognome;
        QString nome;
        QString codiceFiscale;
    };
    void MostraUtente(const Utente &utente);
    // A delegation chosen among the saved forms: the bank, its branch and its province, in that order.
    struct Delega {
        QString banca;
        QString agenzia;
        QString provincia;
    };
    void MostraDelega(const Delega &delega);
    // The codice fiscale worked out for the taxpayer.
    void MostraCodiceFiscale(const QString &codice);
    // The tax code chosen among the ICI codes.
    void MostraTributo(const QString &codice);
    // The cadastral code of the municipality found in the table.
    void MostraCodiceComune(const QString &codice);

    // Containers first: they must outlive the controls placed in them.
    platform::Frame fraContribuente{this};
    platform::Frame fraDelega{this};
    platform::Frame fraAssegno{this};
    platform::Frame fraAddebito{this};
    platform::Frame fraImporti{this};
    platform::Frame fraDati{this};
    platform::Frame fraStampa{this};

    platform::TextBox txtCognome{&fraContribuente};
    platform::TextBox txtNome{&fraContribuente};
    platform::TextBox txtCF{&fraContribuente};
    platform::TextBox txtCC{&fraDelega};
    platform::TextBox txtIntestato{&fraDelega};
    platform::TextBox txtProvincia{&fraDelega};
    platform::TextBox txtAssegno{&fraAssegno};
    platform::TextBox txtABIass{&fraAssegno};
    platform::TextBox txtCABass{&fraAssegno};
    platform::CheckBox chkBanca{&fraAssegno};
    platform::CheckBox chkCircolare{&fraAssegno};
    platform::TextBox txtConto{&fraAddebito};
    platform::TextBox txtABIadd{&fraAddebito};
    platform::TextBox txtCABadd{&fraAddebito};
    platform::TextBox txtTotale{&fraImporti};
    platform::TextBox txtDetrazione{&fraImporti};
    platform::TextBox txtTributo{&fraDati};
    platform::TextBox txtCAP{&fraDati};
    platform::TextBox txtAnno{&fraDati};
    platform::TextBox txtNumero{&fraDati};
    platform::CheckBox chkAcconto{&fraDati};
    platform::CheckBox chkSaldo{&fraDati};
    platform::CheckBox chkRitardo{&fraDati};
    platform::CheckBox chkVariati{&fraDati};
    platform::CheckBox chkTutore{&fraDati};
    platform::CheckBox chkNodati{&fraStampa};
    platform::CommandButton cmdSalva{this};
    platform::CommandButton Command1{this};
    platform::CommandButton cmdCarica{this};
    platform::CommandButton cmdConcessionario{&fraDelega};
    platform::CommandButton cmdUtente{&fraContribuente};
    platform::CommandButton cmdCalcolaCF{&fraContribuente};
    platform::CommandButton cmdTributo{&fraDati};
    platform::CommandButton cmdCatasto{&fraDati};

private:
    struct Casella;
    static const std::vector<Casella> &caselle();
    struct Spunta;
    static const std::vector<Spunta> &spunte();

    void creaControlli();

    bool VerificaDati();
    void ComponiDati();
    bool ArchiviaF24();
    payments::ModelloF24 modello() const;

    void Command1_Click();
    void cmdSalva_Click();
    void cmdCarica_Click();
    void cmdCalcolaCF_Click();
    void cmdUtente_Click();
    void cmdConcessionario_Click();
    void cmdTributo_Click();
    void cmdCatasto_Click();

    // The captions beside the boxes.
    std::vector<std::unique_ptr<platform::Label>> m_etichette;
};
