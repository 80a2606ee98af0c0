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

// The two kinds of amount box: grouped while typed and written "#,##0.00" on leaving (calculation,
// comparison, late payment, cadastral record), or filtered and written "0.00" (slip, F24).
enum class Casella { Raggruppata, Pagamento };

struct Caso {
    const char *testo;
    bool incollato;                               // arrives whole, as a paste does, past the key handling
    std::optional<double> raggruppata, pagamento; // none: refused
};

inline const Caso Casi[] = {
    {"1.234,56", false, 1234.56, 1234.56},
    {"1.234.567,89", false, 1234567.89, 1234567.89},
    {"1,234,56", false, 1234.56, 1234.56}, // the first comma can only have grouped thousands
    {"12.5", false, 12.5, 12.5},
    {"1234,5", false, 1234.5, 1234.5},
    {"1.234", false, {}, {}},   // typed as 1,234: a thousand times less, or a slip of the finger
    {"12,,3", false, 12.3, {}}, // the grouped box beeps at the second comma and drops it
    {"12,5,3", false, 12.53, {}},
    {"1.234,56", true, 1234.56, 1234.56},
    {"12a", true, {}, {}},
    {"1.23,4", true, {}, {}},
    {"12,,3", true, {}, {}},
    {",", true, {}, {}},
};

inline QString rifiuto(const QString &testo)
{
    return QStringLiteral(
               "\"%1\" non è un importo valido.\r\n\r\nScrivere l'importo in cifre, con la virgola "
               "prima dei centesimi (al massimo due cifre) e, se serve, il punto tra le "
               "migliaia: per esempio 1.234,56.")
        .arg(testo);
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
        const std::optional<double> atteso = tipo == Casella::Raggruppata ? c.raggruppata : c.pagamento;
        const size_t avvisi = desktop.shownBoxes.size();
        if (atteso) {
            platform::focus(dopo);
            EXPECT_EQ(box.Text(),
                      platform::formatNumber(*atteso, tipo == Casella::Raggruppata ? u"#,##0.00" : u"0.00"))
                << c.testo << (c.incollato ? " pasted" : " typed");
            EXPECT_EQ(desktop.shownBoxes.size(), avvisi) << c.testo;
        } else {
            desktop.expectMsgBox(rifiuto(scritto));
            platform::focus(dopo);
            EXPECT_EQ(box.Text(), scritto) << c.testo << (c.incollato ? " pasted" : " typed");
            EXPECT_TRUE(box.Focused()) << c.testo;
            ASSERT_EQ(desktop.shownBoxes.size(), avvisi + 1) << c.testo;
            EXPECT_EQ(desktop.shownBoxes.back().buttons, platform::vbExclamation + platform::vbOKOnly);
            EXPECT_EQ(desktop.shownBoxes.back().title, QStringLiteral("Fiscoro"));
        }
    }
    box.setText(QString());
}

} // namespace importi
