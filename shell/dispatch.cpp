/*
 * Holds the main bar's twelve buttons as a constant table in bar order and gives them out by
 * 1-based number. Each entry pairs the caption and tool tip with the action, the window to show,
 * the FormAttivo value to set and the effect on the print button.
 */
#include "shell/dispatch.h"

namespace shell
{

namespace
{
using A = AzionePulsante;
using S = StatoStampa;
// Marks the buttons that leave FormAttivo as it is.
constexpr std::nullopt_t FormAttivoInvariato = std::nullopt;

// The position in this array is the button number minus one, so the order must match the bar and
// SeparatoriBarra.
const std::array<Pulsante, NumeroPulsanti> Pulsanti{{
    {"Fiscoro", "Calcola valore ICI", A::Finestra, "MainForm", 1, S::Abilitato},
    {"Totali", "Totali per utente", A::Finestra, "Verifica", 2, S::Abilitato},
    {"Archivio", "Archivio dati", A::Finestra, "Archivio", 3, S::Abilitato},
    {"Catasto", "Dati catastali", A::Finestra, "Immobili", 4, S::Abilitato},
    {"Stampa", "Stampa Fiscoro", A::Stampa, "", FormAttivoInvariato, S::Invariato},
    {"F24", "Stampa modello F24 ICI", A::Finestra, "frmF24", FormAttivoInvariato, S::Disabilitato},
    {"Bollettino", "Stampa bollettino ICI", A::Finestra, "frmBollettino", FormAttivoInvariato,
     S::Disabilitato},
    {"Ritardi", "Ravvedimento operoso", A::Finestra, "Ravvedimento", 5, S::Abilitato},
    {"Strumenti", "Strumenti di utilità e backup", A::Finestra, "Strumenti", FormAttivoInvariato,
     S::Disabilitato},
    {"Guida", "Guida in linea del programma", A::Guida, "", FormAttivoInvariato, S::Disabilitato},
    {"Info", "Informazioni sul programma", A::Finestra, "About", 0, S::Disabilitato},
    {"Esci", "Uscita dal programma", A::Esci, "", FormAttivoInvariato, S::Invariato},
}};
} // namespace

const std::array<Pulsante, NumeroPulsanti> &PulsantiBarra()
{
    return Pulsanti;
}

const Pulsante &pulsante(int n)
{
    // A number outside 1 to 12 makes at() throw std::out_of_range.
    return Pulsanti.at(n - 1);
}

} // namespace shell
