#include "shell/dispatch.h"

namespace shell
{

namespace
{
using A = AzionePulsante;
using S = StatoStampa;
constexpr std::nullopt_t invariato = std::nullopt;

const std::array<Pulsante, NumeroPulsanti> pulsanti{{
    {"Fiscoro", "Calcola valore ICI", A::Finestra, "MainForm", 1, S::Abilitato},
    {"Totali", "Totali per utente", A::Finestra, "Verifica", 2, S::Abilitato},
    {"Archivio", "Archivio dati", A::Finestra, "Archivio", 3, S::Abilitato},
    {"Catasto", "Dati catastali", A::Finestra, "Immobili", 4, S::Abilitato},
    {"Stampa", "Stampa Fiscoro", A::Stampa, "", invariato, S::Invariato},
    {"F24", "Stampa modello F24 ICI", A::Finestra, "frmF24", invariato, S::Disabilitato},
    {"Bollettino", "Stampa bollettino ICI", A::Finestra, "frmBollettino", invariato, S::Disabilitato},
    {"Ritardi", "Ravvedimento operoso", A::Finestra, "Ravvedimento", 5, S::Abilitato},
    {"Strumenti", "Strumenti di utilità e backup", A::Finestra, "Strumenti", invariato, S::Disabilitato},
    {"Guida", "Guida in linea del programma", A::Guida, "", invariato, S::Disabilitato},
    {"Info", "Informazioni sul programma", A::Finestra, "About", 0, S::Disabilitato},
    {"Esci", "Uscita dal programma", A::Esci, "", invariato, S::Invariato},
}};
} // namespace

const std::array<Pulsante, NumeroPulsanti> &PulsantiBarra()
{
    return pulsanti;
}

const Pulsante &pulsante(int n)
{
    return pulsanti.at(n - 1);
}

} // namespace shell
