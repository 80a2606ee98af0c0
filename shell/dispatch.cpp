#include "shell/dispatch.h"

namespace
{
using A = AzionePulsante;
using S = StatoStampa;
constexpr std::nullopt_t invariato = std::nullopt;

const std::array<Pulsante, NumeroPulsanti> pulsanti{{
    {"Fiscoro", "Calcola valore ICI", A::Finestra, "MainForm", 1, S::Abilitato, true},
    {"Totali", "Totali per utente", A::Finestra, "Verifica", 2, S::Abilitato, false},
    {"Archivio", "Archivio dati", A::Finestra, "Archivio", 3, S::Abilitato, false},
    {"Catasto", "Dati catastali", A::Finestra, "Immobili", 4, S::Abilitato, false},
    {"Stampa", "Stampa Fiscoro", A::Stampa, "", invariato, S::Invariato, false},
    {"F24", "Stampa modello F24 ICI", A::Finestra, "frmF24", invariato, S::Disabilitato, false},
    {"Bollettino", "Stampa bollettino ICI", A::Finestra, "frmBollettino", invariato, S::Disabilitato, false},
    {"Ritardi", "Ravvedimento operoso", A::Finestra, "Ravvedimento", 5, S::Abilitato, false},
    {"Strumenti", "Strumenti di utilità e backup", A::Finestra, "Strumenti", invariato, S::Disabilitato,
     false},
    {"Guida", "Guida in linea del programma", A::Guida, "", invariato, S::Disabilitato, true},
    {"Info", "Informazioni sul programma", A::Finestra, "About", 0, S::Disabilitato, false},
    {"Esci", "Uscita dal programma", A::Esci, "", invariato, S::Invariato, true},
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

const QStringList &FinestreChiudi()
{
    static const QStringList finestre{"MainForm",  "Verifica",     "Archivio",      "About",     "Immobili",
                                      "Strumenti", "Ravvedimento", "frmBollettino", "frmCFdati", "frmF24"};
    return finestre;
}

std::optional<RichiestaStampa> richiestaStampa(int formAttivo)
{
    switch (formAttivo) {
    case 1:
        return RichiestaStampa{"Vuoi stampare il Fiscoro eseguito?", "fiscoro.pdf"};
    case 2:
        return RichiestaStampa{"Vuoi stampare il Fiscoro per il contribuente ed il comune selezionato?",
                               "comuneici.pdf"};
    case 3:
        return RichiestaStampa{"Vuoi stampare l'archivio degli immobili selezionati?", "archivioici.pdf"};
    case 4:
        return RichiestaStampa{"", "catastoici.pdf"};
    case 5:
        return RichiestaStampa{"Vuoi stampare il calcolo del ravvedimento?", "ravvedimentoici.pdf"};
    default:
        return std::nullopt;
    }
}
