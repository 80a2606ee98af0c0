#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <cstdint>

// The saved payment data picker: lists the taxpayers or the collection agents of the saved payment
// forms, and copies the chosen one's data into the window that opened it. Modal; made anew for each
// use. What it serves is set by CaricaDati and kept in its caption, which decides what a choice copies.
class frmDatiIci : public platform::Form
{
public:
    // What the picker serves (`tipo`).
    enum Tipo : int16_t {
        UtenteBollettino = 1, // taxpayers of the saved slips
        Concessionario = 2,   // collection agents of the saved slips
        UtenteF24 = 3,        // taxpayers of the saved F24 forms
        Delega = 4,           // banks the saved F24 forms are delegated to
    };

    frmDatiIci();

    // Reads the archive and lists its distinct entries, each for the first line that has it. With no
    // archive, says so and leaves the picker as it is.
    void CaricaDati(int16_t tipo);

    platform::ListBox List1{this};
    platform::CommandButton Command1{this};
    platform::CommandButton Command2{this};

private:
    void CaricaSelezione();
    void List1_Click();
    void Command2_Click();
};

// Opens the picker for a payment window's button: filled for `tipo`, then shown modal, also when the
// archive is empty (it then opens empty, titled "Seleziona").
void ApriDatiIci(int16_t tipo);
