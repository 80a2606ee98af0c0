/*
 * Checks a calculation before printing and draws its one-page report. ControllaCalcolo runs its
 * refusals in a fixed order: the results check, the year question, then the four missing fields of
 * the table. It returns the field that should take the focus, or Nessuno when printing may go on.
 * StampaCalcoloPdf writes the inputs as label and value rows, then the results from a second
 * table. Everything below the months line shifts down when the half-year rows appear.
 */
#include "shell/report_calcolo.h"

#include "core/calcolo.h"
#include "platform/desktop.h"
#include "platform/numbers.h"

#include <array>

namespace shell
{

using namespace core;

namespace
{

// One missing-field check: the text member tested for emptiness, the message shown and the field
// given the focus.
struct Mancanza {
    QString SchedaCalcolo::*campo;
    const char *messaggio;
    CampoCalcolo focus;
};

// Checks 2 to 5, in their order.
const std::array<Mancanza, 4> mancanze{{
    {&SchedaCalcolo::impostaTotale, "Devi prima eseguire il calcolo per il contribuente.",
     CampoCalcolo::Calcola},
    {&SchedaCalcolo::contribuente, "Devi immettere il nome del contribuente.", CampoCalcolo::Contribuente},
    {&SchedaCalcolo::indirizzo, "Devi immettere l'indirizzo dell'immobile.", CampoCalcolo::Indirizzo},
    {&SchedaCalcolo::comune, "Devi immettere il comune di ubicazione dell'immobile.", CampoCalcolo::Comune},
}};

// One result line: its height on the page, its label, the member holding the already formatted
// value and the font name it is drawn in.
struct Risultato {
    double y;
    const char *etichetta;
    QString SchedaCalcolo::*valore;
    const char *font;
};

// Heights fall 0.7 apart, with a double gap before the June instalment. Every height is lowered by
// the same shift as the input rows.
const std::array<Risultato, 8> risultati{{
    {16.5, "Imposta totale sull'immobile:", &SchedaCalcolo::impostaTotale, "Fnt1"},
    {15.8, "Imposta totale del contribuente:", &SchedaCalcolo::totaleContribuente, "Fnt1"},
    {15.1, "Detrazione totale spettante:", &SchedaCalcolo::detrazioneTotale, "Fnt1"},
    {14.4, "Versamento ICI dovuto:", &SchedaCalcolo::versamentoDovuto, "Fnt2"},
    {13.0, "Rata in acconto (Giugno):", &SchedaCalcolo::rataAccontoMostrata, "Fnt2"},
    {12.3, "Detrazione in acconto:", &SchedaCalcolo::detrazioneAcconto, "Fnt1"},
    {11.6, "Rata a saldo (Dicembre):", &SchedaCalcolo::rataSaldoMostrata, "Fnt2"},
    {10.9, "Detrazione a saldo:", &SchedaCalcolo::detrazioneSaldo, "Fnt1"},
}};

} // namespace

CampoCalcolo ControllaCalcolo(const SchedaCalcolo &scheda, const QDate &oggi)
{
    // Results that may not go on (a share above 100, inputs changed since) are not printed as those of
    // the inputs, whatever the year: refused before anything is asked.
    if (!scheda.impostaTotale.isEmpty()) {
        // Skipped when the total is empty, so a calculation never run is reported by the first
        // entry of mancanze instead.
        if (const auto rifiuto = RifiutoRisultati(scheda)) {
            platform::MsgBox(rifiuto->messaggio, platform::vbOKOnly + rifiuto->icona);
            return rifiuto->campo;
        }
    }
    // The year is compared as text with the current one, for example "2023" against 2024. A Yes
    // answer goes on to the field checks.
    if (scheda.dati.annoImposta != QString::number(oggi.year()) &&
        platform::MsgBox(QStringLiteral("L'anno indicato non è quello corrente, proseguo?"),
                         platform::vbYesNo + platform::vbQuestion) == platform::vbNo)
        return CampoCalcolo::Anno;
    // Only the first empty field is reported, so the user meets them one at a time in table order.
    for (const Mancanza &m : mancanze) {
        if ((scheda.*m.campo).isEmpty()) {
            platform::MsgBox(QString::fromUtf8(m.messaggio), platform::vbOKOnly + platform::vbInformation);
            return m.focus;
        }
    }
    return CampoCalcolo::Nessuno;
}

int FattoreMoltiplicazione(const SchedaCalcolo &scheda)
{
    // A type outside Abitazioni to CategoriaB gets a factor of 0, which the report prints as "x
    // 0".
    if (scheda.dati.tipo < Abitazioni || scheda.dati.tipo > CategoriaB)
        return 0;
    return anno::moltiplicatore(scheda.dati.tipo, anno::daTesto(scheda.dati.annoImposta));
}

platform::FileStatus StampaCalcoloPdf(const SchedaCalcolo &scheda, const DestinazioneReport &destinazione)
{
    const bool terreni = scheda.dati.tipo == TerreniAgricoli;
    // The half-year lines take room when the property was not held all year.
    const double s = platform::leadingNumber(scheda.dati.mesi) != 12 ? 1.2 : 0;

    FoglioReport foglio(QStringLiteral("Fiscoro"), Fnt4::CourierStandard, destinazione);
    foglio.nuovaPagina(false);
    foglio.intestazione(QStringLiteral("Fiscoro anno ") + scheda.dati.annoImposta, 27.0, true, 26.5);

    // Every input row has its label at 1.5 and its value at 9.0, both in Fnt1 at size 10.
    const auto riga = [&](double y, const QString &etichetta, const QString &valore) {
        foglio.testo(1.5, y, etichetta, "Fnt1", 10);
        foglio.testo(9.0, y, valore, "Fnt1", 10);
    };
    riga(26.0, QStringLiteral("Contribuente:"), scheda.contribuente);
    riga(25.4, QStringLiteral("Indirizzo immobile:"), scheda.indirizzo);
    riga(24.8, QStringLiteral("Comune di ubicazione:"), scheda.comune);
    riga(23.6, QStringLiteral("Rendita catastale:"), scheda.dati.reddito);
    riga(23.0, QStringLiteral("Aliquota ICI:"), scheda.dati.aliquotaPerMille + QStringLiteral(" x 1000"));
    riga(22.4, QStringLiteral("Abitazione principale:"),
         scheda.dati.abitazionePrincipale ? QStringLiteral("Si") : QStringLiteral("No"));
    riga(21.8, QStringLiteral("Fattore di moltiplicazione per tipologia:"),
         QStringLiteral("x ") + QString::number(FattoreMoltiplicazione(scheda)));
    // Agricultural land shows the landowner revaluation and every other type shows the cadastral
    // one, each followed by a percent sign.
    riga(21.2,
         terreni ? QStringLiteral("Rivalutazione reddito domenicale:")
                 : QStringLiteral("Rivalutazione reddito catastale:"),
         (terreni ? scheda.dati.rivalutazioneDominicale : scheda.dati.rivalutazioneCatastale) + u'%');
    riga(20.6, QStringLiteral("Detrazione prima casa:"), scheda.dati.detrazione);
    riga(20.0, QStringLiteral("Totale mesi di possesso:"), scheda.dati.mesi);
    if (s != 0) {
        riga(19.4, QStringLiteral("Possesso nel I semestre:"), scheda.dati.mesiPrimoSemestre);
        riga(18.8, QStringLiteral("Possesso nel II semestre:"), scheda.mesiSecondoSemestre);
    }
    // With a 1.2 shift the share lands at 18.2, below the half-year rows at 19.4 and 18.8. With 12
    // months it takes the 19.4 slot itself.
    riga(19.4 - s, QStringLiteral("Quota di possesso:"), scheda.dati.quota + u'%');

    foglio.regola(18.9 - s);
    foglio.testo(1.5, 17.8 - s, QStringLiteral("Fiscoro"), "Fnt2", 14);
    foglio.regola(17.5 - s);
    for (const Risultato &r : risultati) {
        foglio.testo(1.5, r.y - s, QString::fromUtf8(r.etichetta), r.font, 10);
        foglio.testo(10.0, r.y - s, scheda.*r.valore, r.font, 10, 1);
    }
    foglio.regola(9.1 - s);

    foglio.rigaDiritti();
    return foglio.chiudi(Footers::Nessuno);
}

} // namespace shell
