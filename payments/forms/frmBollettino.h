#pragma once

#include "core/passaggio.h"
#include "payments/bollettino.h"
#include "payments/forms/casellepagamento.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <memory>
#include <vector>

// The postal payment slip: filled in by the user or handed over by the calculation or the totals,
// checked, saved in icibol.dat, reloaded, and printed as a PDF file laid out like the paper slip. It
// opens empty and runs nothing of its own when it opens; other windows write its boxes.
class frmBollettino : public platform::Form
{
public:
    frmBollettino();

    // Reads icibol.dat into ArchivioBollettini; false, after telling the user, when it cannot be read.
    bool CaricaDati();
    // Writes one saved slip (a line of the archive) into the boxes.
    void ImportaDati(const QString &valori);
    // The hand-over from the calculation or the totals: writes what it carries into the boxes, in the
    // order surname, first name, municipality, year, address and town, the amounts, the number of
    // buildings and the payment ticks. Boxes it does not carry keep what they hold.
    void PassaDati(const core::DatiPassaggio &dati);

    // A taxpayer chosen among the saved slips.
    struct Utente {
        QString cognome;
        QString nome;
        QString indirizzo;
        QString citta;
        QString codiceFiscale;
    };
    // Writes the first name, the surname, the address, the town and the codice fiscale, in that order.
    void MostraUtente(const Utente &utente);
    // A collecting agent chosen among the saved slips: the account, then its holder.
    void MostraConcessionario(const QString &contoCorrente, const QString &intestatario);
    // The codice fiscale worked out for the taxpayer.
    void MostraCodiceFiscale(const QString &codice);

    // Containers first: they must outlive the controls placed in them.
    platform::Frame fraContribuente{this};
    platform::Frame fraRiscossione{this};
    platform::Frame fraImporti{this};
    platform::Frame fraBollettino{this};
    platform::Frame fraStampa{this};

    platform::TextBox txtCognome{&fraContribuente};
    platform::TextBox txtNome{&fraContribuente};
    platform::TextBox txtIndirizzo{&fraContribuente};
    platform::TextBox txtCitta{&fraContribuente};
    platform::TextBox txtCF{&fraContribuente};
    platform::TextBox txtCC{&fraRiscossione};
    platform::TextBox txtIntestato{&fraRiscossione, true};
    platform::TextBox txtTotale{&fraImporti};
    platform::TextBox txtAgricoli{&fraImporti};
    platform::TextBox txtAree{&fraImporti};
    platform::TextBox txtPrincipale{&fraImporti};
    platform::TextBox txtAltri{&fraImporti};
    platform::TextBox txtDetrazione{&fraImporti};
    platform::TextBox txtComune{&fraBollettino};
    platform::TextBox txtCAP{&fraBollettino};
    platform::TextBox txtAnno{&fraBollettino};
    platform::TextBox txtNumero{&fraBollettino};
    platform::CheckBox chkAcconto{&fraBollettino};
    platform::CheckBox chkSaldo{&fraBollettino};
    platform::CheckBox chkRitardo{&fraBollettino};
    platform::CheckBox chkBiancoNero{&fraStampa};
    platform::CheckBox chkNodati{&fraStampa};
    platform::CheckBox chkA4{&fraStampa};
    platform::CheckBox chkRetro{&fraStampa};
    platform::CommandButton cmdSalva{this};
    platform::CommandButton Command1{this};
    platform::CommandButton cmdCarica{this};
    platform::Label lblConcessionari{&fraRiscossione};
    platform::CommandButton cmdAltri{&fraRiscossione};
    platform::CommandButton cmdConcessionari{&fraRiscossione};
    platform::CommandButton cmdCalcolaCF{&fraContribuente};
    platform::CommandButton cmdUtente{&fraContribuente};
    platform::CommandButton cmdConcessionario{&fraRiscossione};

private:
    struct Casella;
    static const std::vector<Casella> &caselle();

    void creaControlli();

    bool VerificaDati();
    void ComponiDati();
    bool ArchiviaBollettino();
    payments::Bollettino bollettino() const;

    void Command1_Click();
    void cmdSalva_Click();
    void cmdCarica_Click();
    void cmdCalcolaCF_Click();
    void cmdUtente_Click();
    void cmdConcessionario_Click();
    void cmdConcessionari_Click();
    void cmdAltri_Click();

    // The captions beside the boxes.
    std::vector<std::unique_ptr<platform::Label>> m_etichette;
};
