#pragma once

#include <optional>

#include "platform/desktop.h"
#include "platform/forms/controls.h"
#include "platform/numbers.h"
#include "tests/support/window_test.h"

// The cases every amount box of every window meets: what the user types or pastes, and the amount
// the box shows once left, or a refusal that keeps the text as typed and the focus in the box.
// Never a different amount without a word.
namespace importi
{

// The three kinds of amount box: grouped while typed and written "#,##0.00" on leaving, in a euro
// year (calculation, comparison, late payment, cadastral record); grouped while typed, without
// decimals and left as typed, in a lire year (calculation, comparison); filtered and written "0.00"
// (slip, F24).
enum class Casella { Raggruppata, Lire, Pagamento };

struct Caso {
    const char *testo;
    bool incollato; // arrives whole, as a program's write does, past the key handling
    // What each kind of box shows once left; nullptr: refused.
    const char *raggruppata, *lire, *pagamento;
    // The two readings the refusal names, for a comma before three digits.
    const char *letture = nullptr;
    // What the refusal of a lire box quotes, where the box shows other than what was typed, and the
    // amount in lire it offers.
    const char *citatoLire = nullptr, *letturaLire = nullptr;
    // What the refusal of the other boxes quotes, where they show other than what was typed.
    const char *citato = nullptr;
};

// A "." typed where the box shows the decimal comma groups thousands once three digits follow it,
// and in a lire box a "," too; a lire box refuses decimals, which it keeps as typed. A refusal quotes
// the text as the box shows it, a typed "." as the "," the box made of it.
inline const Caso Casi[] = {
    {"2.500", false, "2.500,00", "2.500", "2500,00"},
    {"1.234", false, "1.234,00", "1.234", "1234,00"},
    {"1.234,5", false, "1.234,50", nullptr, "1234,50"},
    {"12.500", false, "12.500,00", "12.500", "12500,00"},
    {"1.000.000", false, "1.000.000,00", "1.000.000", "1000000,00"},
    {"1.234,56", false, "1.234,56", nullptr, "1234,56"},
    {"1.234.567,89", false, "1.234.567,89", nullptr, "1234567,89"},
    // The first comma could only group thousands.
    {"1,234,56", false, "1.234,56", nullptr, "1234,56", nullptr, "1.234,56"},
    {"12.5", false, "12,50", nullptr, "12,50", nullptr, "12,5"},
    {"1234,5", false, "1.234,50", nullptr, "1234,50", nullptr, "1.234,5"},
    {"2,500", false, nullptr, "2.500", nullptr, "2.500,00 oppure 2,50"},
    {"1,2345", false, nullptr, "12.345", nullptr},
    // A second separator typed after the comma goes in as typed, to be refused; in lire it beeps.
    {"1.2,3", false, nullptr, nullptr, nullptr, nullptr, "1,23", nullptr, "1,2,3"},
    {"1.2.3", false, nullptr, nullptr, nullptr, nullptr, "1,23", nullptr, "1,2,3"},
    {"12,,3", false, nullptr, nullptr, nullptr, nullptr, "12,3"},
    {"12,5,3", false, nullptr, nullptr, nullptr, nullptr, "12,53"},
    {"1.234,56", true, "1.234,56", nullptr, "1234,56"},
    {"2.500", true, "2.500,00", "2.500", "2500,00"},
    {"2,500", true, nullptr, nullptr, nullptr, "2.500,00 oppure 2,50", nullptr, "2.500"},
    {"1,234", true, nullptr, nullptr, nullptr, "1.234,00", nullptr, "1.234"},
    {"12a", true, nullptr, nullptr, nullptr},
    {"1.23,4", true, nullptr, nullptr, nullptr},
    {"12,,3", true, nullptr, nullptr, nullptr},
    {",", true, nullptr, nullptr, nullptr},
};

// A refusal: what the user typed, the readings it offers, and how to write an amount.
inline QString rifiutoCon(const QString &digitato, const char *letture, const char *come)
{
    return QStringLiteral("\"%1\" non è un importo valido%2\r\n\r\n%3")
        .arg(digitato,
             letture ? QStringLiteral(": vuol dire %1?").arg(QString::fromUtf8(letture))
                     : QStringLiteral("."),
             QString::fromUtf8(come));
}

// The refusal of what the user typed, with its two readings where it has them.
inline QString rifiuto(const QString &digitato, const char *letture = nullptr)
{
    return rifiutoCon(digitato, letture,
                      "Scrivere l'importo in cifre, con la virgola prima dei centesimi (al massimo\r\ndue "
                      "cifre) e, se serve, il punto tra le migliaia: per esempio 1.234,56.");
}

// The refusal of a lire box, quoting `citato`, with the amount in lire it offers where it has one.
inline QString rifiutoLire(const QString &citato, const char *lettura = nullptr)
{
    return rifiutoCon(
        citato, lettura,
        "Gli importi in lire non hanno decimali: scrivere l'importo in cifre e, se serve,\r\nil "
        "punto tra le migliaia: per esempio 1.000.000.");
}

// The refusal a case meets in that kind of box.
inline QString rifiutoDelCaso(const Caso &c, Casella tipo)
{
    const QString testo = QString::fromUtf8(c.testo);
    if (tipo == Casella::Lire)
        return rifiutoLire(c.citatoLire ? QString::fromUtf8(c.citatoLire) : testo, c.letturaLire);
    return rifiuto(c.citato ? QString::fromUtf8(c.citato) : testo, c.letture);
}

// What a case leaves in that kind of box; nullptr: refused.
inline const char *attesoDelCaso(const Caso &c, Casella tipo)
{
    return tipo == Casella::Raggruppata ? c.raggruppata : tipo == Casella::Lire ? c.lire : c.pagamento;
}

// Runs every case in the box, leaving it for `dopo`, another control of its window.
inline void prova(WindowDesktop &desktop, platform::TextBox &box, platform::Control &dopo, Casella tipo)
{
    for (const Caso &c : Casi) {
        const QString testo = QString::fromUtf8(c.testo);
        box.setText(QString());
        if (c.incollato) {
            platform::focus(box);
            box.setText(testo);
        } else {
            platform::typeInto(box, testo);
        }
        const QString scritto = box.Text();
        const char *atteso = attesoDelCaso(c, tipo);
        const size_t avvisi = desktop.shownBoxes.size();
        const std::string caso = std::string(c.testo) + (c.incollato ? " written" : " typed");
        if (atteso) {
            platform::focus(dopo);
            EXPECT_EQ(box.Text(), QString::fromUtf8(atteso)) << caso;
            EXPECT_EQ(desktop.shownBoxes.size(), avvisi) << caso;
        } else {
            desktop.expectMsgBox(rifiutoDelCaso(c, tipo));
            platform::focus(dopo);
            EXPECT_EQ(box.Text(), scritto) << caso;
            EXPECT_TRUE(box.Focused()) << caso;
            ASSERT_EQ(desktop.shownBoxes.size(), avvisi + 1) << caso;
            EXPECT_EQ(desktop.shownBoxes.back().buttons, platform::vbExclamation + platform::vbOKOnly);
            EXPECT_EQ(desktop.shownBoxes.back().title, QStringLiteral("Fiscoro"));
        }
    }
    box.setText(QString());
}

} // namespace importi
