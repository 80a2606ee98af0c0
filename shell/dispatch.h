#pragma once

#include <QString>
#include <array>
#include <optional>

namespace shell
{

// What each button of the main frame's bar does, as data: the frame runs it, tests read it.

enum class AzionePulsante {
    Finestra, // closes the child windows, then shows one
    Stampa,   // prints for the window named by FormAttivo
    Guida,    // writes the guide page and opens it
    Esci,     // exit clean-up, then the program ends
};

enum class StatoStampa { Invariato, Abilitato, Disabilitato };

struct Pulsante {
    const char *Caption;
    const char *ToolTip;
    AzionePulsante azione;
    const char *finestra;              // the window a Finestra button shows
    std::optional<int16_t> formAttivo; // FormAttivo after the button, when it sets it
    StatoStampa stampa;                // what the button does to "Stampa"
};

constexpr int PulsanteStampa = 5;
constexpr int NumeroPulsanti = 12;

// The twelve buttons, index 0 is button 1.
const std::array<Pulsante, NumeroPulsanti> &PulsantiBarra();
const Pulsante &pulsante(int n);

// The buttons that a separator precedes.
constexpr std::array<int, 3> SeparatoriBarra{3, 6, 10};

// The windows Principale.Chiudi unloads, in its order.
constexpr std::array<const char *, 10> FinestreChiudi{
    "MainForm",  "Verifica",     "Archivio",      "About",     "Immobili",
    "Strumenti", "Ravvedimento", "frmBollettino", "frmCFdati", "frmF24"};

} // namespace shell
