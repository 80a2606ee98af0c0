#pragma once

// A window that reads the other one through its face only.
class Due : public platform::Form
{
public:
    void Mostra(const Uno::Dati &dati);
    void Stampa();

    platform::TextBox Text1{this};
};
