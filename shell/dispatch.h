#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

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
    // Whether what the button opens exists in this build; a button that is not ready stays disabled
    // and dispatches nothing.
    bool pronto;
};

constexpr int PulsanteStampa = 5;
constexpr int NumeroPulsanti = 12;

// The twelve buttons, index 0 is button 1.
const std::array<Pulsante, NumeroPulsanti> &PulsantiBarra();
const Pulsante &pulsante(int n);

// The buttons that a separator precedes.
constexpr std::array<int, 3> SeparatoriBarra{3, 6, 10};

// The windows Principale.Chiudi unloads, in its order.
const QStringList &FinestreChiudi();

// The print request for one value of FormAttivo.
struct RichiestaStampa {
    const char *domanda; // the question asked before printing ("" when built from the window)
    const char *file;    // the report's fixed name in the temporary folder
};
// The request for FormAttivo 1 to 5; none for any other value.
std::optional<RichiestaStampa> richiestaStampa(int formAttivo);
