#pragma once

// A window whose boxes another window reads through its face.
class Uno : public platform::Form
{
public:
    struct Dati {
        QString nome;
    };
    Dati Scheda() const { return {Text1.Text()}; }
    void Mostra(const Dati &dati);

    platform::TextBox Text1{this}, Text2{this};
    platform::Label Label1[2]{platform::Label{this}, platform::Label{this}};
    std::vector<std::unique_ptr<platform::Label>> m_etichette;

private:
    int Conta = 0;
};
