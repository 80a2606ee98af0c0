#pragma once

// What the calculation window's files share: MainForm.cpp, its input fields (mainform_campi.cpp) and its
// archive (mainform_archivio.cpp).

#include "platform/numbers.h"

#include <QString>
#include <algorithm>

namespace mainform
{

inline const QString Titolo = QStringLiteral("Fiscoro");

// A box's value the platform-neutral way, as a whole number ("8" is 8, "" is 0).
inline int intero(const QString &testo)
{
    return static_cast<int>(std::clamp(platform::leadingNumber(testo), -32768.0, 32767.0));
}

// A share the key release caps at 100: the platform-neutral reading stops at the comma, so 100,5 is left
// to the calculation's check.
inline bool quotaDaLimitare(const QString &testo)
{
    return intero(testo) > 100;
}

// What choosing a property type shows and presets: its caption and multiplier, the two revaluation
// percentages and the caption of the income box (Label2(5)).
struct Tipologia {
    const char *caption;
    const char *moltiplicatore;
    const char *rivalutazioneCatastale;
    const char *rivalutazioneDominicale;
    const char *etichettaRendita;
};
inline const Tipologia Tipologie[6] = {
    {"Abitazioni e box destinaz. ordinaria (cat. A e C esclusi A10 e C1)", "(x100)", "5", "0",
     "Reddito catastale in euro:"},
    {"Uffici e studi privati (A10) e immobili dest. spec. (D) e imm. inagibili", "(x  50)", "5", "0",
     "Reddito catastale in euro:"},
    {"Negozi e botteghe (C1)", "(x  34)", "5", "0", "Reddito catastale in euro:"},
    {"Terreni agricoli", "(x  75)", "0", "25", "Reddito dominicale euro:"},
    {"Aree fabbricabili (valore venale)", "(x    1)", "0", "0", "Valore venale in euro:"},
    {"Collegi, convitti, case di cura, carceri, scuole, ecc. (cat. B)", "(x140)", "5", "0",
     "Reddito catastale in euro:"},
};

// The current year, by the desktop's clock.
int annoDiOggi();

} // namespace mainform
