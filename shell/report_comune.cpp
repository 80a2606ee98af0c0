/*
 * Prints the per-municipality totals in two layouts that differ only in the payment block.
 * stampaComune draws the shared parts in order and calls rate between the totals and the property
 * list. It then lays out the list one row per address and breaks pages itself. The two public
 * functions pass the list heading's height and a lambda that places the seven-line payment blocks
 * and the rule under them.
 */
#include "shell/report_comune.h"

namespace shell
{

namespace
{

constexpr double Passo = 0.6;
constexpr double UltimaRiga = 2.1; // a row below this would reach the foot
// A continuation page has no header: its rows start at 26.4, one pitch below this.
constexpr double OrigineSeguito = 27.0;

// A payment line: its label, the member of RataComuneStampa it prints, and its font.
struct Voce {
    const char *etichetta;
    QString RataComuneStampa::*valore;
    const char *font;
};

// The label starts at x 1.5 and the value ends at x 10.0, so the amounts line up on the right.
void voce(FoglioReport &foglio, double y, const QString &etichetta, const QString &valore, const char *font)
{
    foglio.testo(1.5, y, etichetta, font, 10);
    foglio.testo(10.0, y, valore, font, 10, 1);
}

// A payment's seven lines from y0 down, one pitch apart.
void rata(FoglioReport &foglio, double y0, const RataComuneStampa &r, const char *titoloImporto,
          const char *titoloDetrazione)
{
    // Only the amount line is bold. The seven lines run from y0 down to y0 - 3.6.
    const Voce voci[] = {
        {titoloImporto, &RataComuneStampa::importo, "Fnt2"},
        {titoloDetrazione, &RataComuneStampa::detrazione, "Fnt1"},
        {"Numero fabbricati:", &RataComuneStampa::fabbricati, "Fnt1"},
        {"Terreni agricoli:", &RataComuneStampa::terreni, "Fnt1"},
        {"Aree fabbricabili:", &RataComuneStampa::aree, "Fnt1"},
        {"Abitazione principale:", &RataComuneStampa::abitazione, "Fnt1"},
        {"Altri fabbricati:", &RataComuneStampa::altri, "Fnt1"},
    };
    int i = 0;
    for (const Voce &v : voci)
        voce(foglio, y0 - Passo * i++, QString::fromUtf8(v.etichetta), r.*v.valore, v.font);
}

// Everything but the payments: foot, header, upper block, totals, the list from its heading at
// origine, over as many pages as it takes. rate draws the payments and the rule under them.
template <class Rate>
platform::FileStatus stampaComune(const DatiComuneStampa &dati, const DestinazioneReport &destinazione,
                                  double origine, Rate rate)
{
    FoglioReport foglio(QStringLiteral("Fiscoro"), Fnt4::CourierStandard, destinazione);
    foglio.nuovaPagina(true);
    foglio.intestazione(QStringLiteral("Fiscoro complessivo per comune anno ") + dati.anno, 27.0, true, 26.5);

    foglio.testo(1.5, 26.0, QStringLiteral("Contribuente:"), "Fnt1", 10);
    foglio.testo(9.0, 26.0, dati.contribuente, "Fnt1", 10);
    foglio.testo(1.5, 25.4, QStringLiteral("Comune di ubicazione:"), "Fnt1", 10);
    foglio.testo(9.0, 25.4, dati.comune, "Fnt1", 10);
    foglio.regola(25.0);
    foglio.testo(1.5, 24.3,
                 QStringLiteral("Totale versamento ICI del contribuente per il comune di ") + dati.comune,
                 "Fnt2", 12);
    foglio.regola(24.0);

    voce(foglio, 23.0, QStringLiteral("Imposta ICI totale:"), dati.impostaTotale, "Fnt1");
    voce(foglio, 22.4, QStringLiteral("Detrazione totale:"), dati.detrazioneTotale, "Fnt1");
    voce(foglio, 21.8, QStringLiteral("Versamento ICI dovuto:"), dati.versamentoDovuto, "Fnt2");
    rate(foglio);

    foglio.testo(1.5, origine, QStringLiteral("Elenco immobili dell'utente nel comune di ") + dati.comune,
                 "Fnt1", 10);
    int riga = 0; // rows on this page so far
    for (const QString &immobile : dati.immobili) {
        // Rows fall one pitch apart below the heading. With origine 9.8 the twelfth row lands at
        // 2.6 and the thirteenth would fall at 2.0, so it opens a new page. With 15.0 a page holds
        // 21 rows, and a continuation page holds 41.
        double y = origine - Passo * (riga + 1);
        if (y < UltimaRiga) {
            foglio.pdf().EndPage();
            foglio.nuovaPagina(true);
            // Continuation pages repeat only the foot: there is no title, no heading and no upper
            // block.
            origine = OrigineSeguito;
            riga = 0;
            y = origine - Passo;
        }
        foglio.testo(2.0, y, immobile, "Fnt1", 10);
        ++riga;
    }
    return foglio.chiudi(Footers::Totale);
}

} // namespace

platform::FileStatus StampaComunePdf(const DatiComuneStampa &dati, const DestinazioneReport &destinazione)
{
    return stampaComune(dati, destinazione, 9.8, [&](FoglioReport &foglio) {
        // The June block runs from 20.6 to 17.0 and the December block from 15.2 to 11.6. The rule
        // at 10.6 sits above the heading at 9.8.
        rata(foglio, 20.6, dati.acconto, "Rata in acconto (Giugno):", "Detrazione in acconto:");
        rata(foglio, 15.2, dati.saldo, "Rata a saldo (Dicembre):", "Detrazione a saldo:");
        foglio.regola(10.6);
    });
}

platform::FileStatus StampaComuneUnicaPdf(const DatiComuneStampa &dati,
                                          const DestinazioneReport &destinazione)
{
    return stampaComune(dati, destinazione, 15.0, [&](FoglioReport &foglio) {
        rata(foglio, 20.6, dati.unica, "Soluzione unica (Giugno):", "Detrazione comunale:");
        foglio.regola(16.0);
    });
}

} // namespace shell
