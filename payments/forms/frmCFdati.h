#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <cstdint>
#include <utility>
#include <vector>

// One window beside the payment windows for three purposes, set in ModoCFdati before it opens: the
// codice fiscale computed from the personal data and copied into the payment window, or the list of a
// taxpayer's saved slips (or F24 forms), loaded into the payment window or deleted.
class frmCFdati : public platform::Form
{
public:
    frmCFdati();

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

    // Makes the window ready for the purpose in ModoCFdati: the municipality table and the date mask
    // for the codice fiscale, the names of the archive for a list. Opened again for the codice fiscale
    // it keeps what it shows; a list is always built again from the archive just read.
    void PreparaRuolo();

    platform::Frame FrameCF{this};
    platform::Frame FrameBollettini{this};

    platform::Label lblCognome{&FrameCF};
    platform::TextBox txtCognome{&FrameCF};
    platform::Label lblNome{&FrameCF};
    platform::TextBox txtNome{&FrameCF};
    platform::Label lblData{&FrameCF};
    platform::TextBox txtData{&FrameCF};
    platform::Label lblSesso{&FrameCF};
    platform::TextBox txtSesso{&FrameCF};
    platform::Label lblComune{&FrameCF};
    platform::TextBox txtComuneNascita{&FrameCF};
    platform::Label lblProv{&FrameCF};
    platform::CommandButton cmdCF{&FrameCF};
    platform::Label lblCF{&FrameCF};
    platform::TextBox txtCF{&FrameCF};
    platform::CommandButton cmdReturn{&FrameCF};

    platform::Label lblContribuente{&FrameBollettini};
    platform::ComboBox cboNome{&FrameBollettini};
    platform::Label lblColonne[4]{platform::Label{&FrameBollettini}, platform::Label{&FrameBollettini},
                                  platform::Label{&FrameBollettini}, platform::Label{&FrameBollettini}};
    platform::ListBox lstBoll{&FrameBollettini};
    platform::CommandButton cmdLoad{&FrameBollettini};
    platform::CommandButton cmdDelete{&FrameBollettini};
    platform::CommandButton cmdExit{&FrameBollettini};

private:
    bool ControllaDatiCF();
    // The personal data as the computation takes them: upper case, the date as "dd/mm/yy".
    QStringList datiCF() const;
    void cmdCF_Click();
    void cmdReturn_Click();
    void txtSesso_Change();

    void CaricaNomi();
    void ElencaPagamenti();
    void lstBoll_Click();
    void cmdLoad_Click();
    void cmdDelete_Click();

    int16_t m_ruolo = 0;
    bool m_comuniCaricati = false;
    // Every code computed since the window opened, each with the data it was computed from.
    std::vector<std::pair<QString, QStringList>> m_calcolati;
};

// The purposes, as ModoCFdati names them.
enum RuoloCFdati : int16_t { CalcoloCF = 1, ArchivioBollettiniCF = 2, ArchivioF24CF = 3 };

// The caption of the return button that sends the code to the postal slip.
inline constexpr char16_t RitornaBollettino[] = u"Ritorna al bollettino e copia codice fiscale";
// The caption of the return button that sends the code to the F24 form.
inline constexpr char16_t RitornaF24[] = u"Ritorna all modello F24 e copia codice fiscale";

// Opens the window to compute a codice fiscale for the payment window whose surname and first name
// are given; `ritorno` is the return button's caption, which names that payment window.
void ApriCalcoloCF(const QString &cognome, const QString &nome, const QString &ritorno);
// Opens the window on the saved payments of the archive just read (`ruolo` 2 slips, 3 F24 forms).
void ApriArchivioPagamenti(int16_t ruolo, const QString &titolo, const QString &titoloRiquadro);
