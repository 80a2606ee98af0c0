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

struct Mancanza {
    QString DatiCalcoloStampa::*campo;
    const char *messaggio;
    CampoCalcolo focus;
};

// Checks 2 to 5, in their order.
const std::array<Mancanza, 4> mancanze{{
    {&DatiCalcoloStampa::impostaImmobile, "Devi prima eseguire il calcolo per il contribuente.",
     CampoCalcolo::Calcola},
    {&DatiCalcoloStampa::contribuente, "Devi immettere il nome del contribuente.",
     CampoCalcolo::Contribuente},
    {&DatiCalcoloStampa::indirizzo, "Devi immettere l'indirizzo dell'immobile.", CampoCalcolo::Indirizzo},
    {&DatiCalcoloStampa::comune, "Devi immettere il comune di ubicazione dell'immobile.",
     CampoCalcolo::Comune},
}};

struct Risultato {
    double y;
    const char *etichetta;
    QString DatiCalcoloStampa::*valore;
    const char *font;
};

const std::array<Risultato, 8> risultati{{
    {16.5, "Imposta totale sull'immobile:", &DatiCalcoloStampa::impostaImmobile, "Fnt1"},
    {15.8, "Imposta totale del contribuente:", &DatiCalcoloStampa::impostaContribuente, "Fnt1"},
    {15.1, "Detrazione totale spettante:", &DatiCalcoloStampa::detrazioneSpettante, "Fnt1"},
    {14.4, "Versamento ICI dovuto:", &DatiCalcoloStampa::versamentoDovuto, "Fnt2"},
    {13.0, "Rata in acconto (Giugno):", &DatiCalcoloStampa::rataAcconto, "Fnt2"},
    {12.3, "Detrazione in acconto:", &DatiCalcoloStampa::detrazioneAcconto, "Fnt1"},
    {11.6, "Rata a saldo (Dicembre):", &DatiCalcoloStampa::rataSaldo, "Fnt2"},
    {10.9, "Detrazione a saldo:", &DatiCalcoloStampa::detrazioneSaldo, "Fnt1"},
}};

} // namespace

CampoCalcolo ControllaCalcolo(const DatiCalcoloStampa &dati, const QDate &oggi)
{
    if (dati.anno != QString::number(oggi.year()) &&
        platform::MsgBox(QStringLiteral("L'anno indicato non è quello corrente, proseguo?"),
                         platform::vbYesNo + platform::vbQuestion) == platform::vbNo)
        return CampoCalcolo::Anno;
    for (const Mancanza &m : mancanze) {
        if ((dati.*m.campo).isEmpty()) {
            platform::MsgBox(QString::fromUtf8(m.messaggio), platform::vbOKOnly + platform::vbInformation);
            return m.focus;
        }
    }
    return CampoCalcolo::Nessuno;
}

int FattoreMoltiplicazione(const DatiCalcoloStampa &dati)
{
    if (dati.tipo < Abitazioni || dati.tipo > CategoriaB)
        return 0;
    return anno::moltiplicatore(dati.tipo, anno::daTesto(dati.anno));
}

platform::FileStatus StampaCalcoloPdf(const DatiCalcoloStampa &dati, const DestinazioneReport &destinazione)
{
    const bool terreni = dati.tipo == TerreniAgricoli;
    // The half-year lines take room when the property was not held all year.
    const double s = platform::leadingNumber(dati.mesi) != 12 ? 1.2 : 0;

    FoglioReport foglio(QStringLiteral("Fiscoro"), Fnt4::CourierStandard, destinazione);
    foglio.nuovaPagina(false);
    foglio.intestazione(QStringLiteral("Fiscoro anno ") + dati.anno, 27.0, true, 26.5);

    const auto riga = [&](double y, const QString &etichetta, const QString &valore) {
        foglio.testo(1.5, y, etichetta, "Fnt1", 10);
        foglio.testo(9.0, y, valore, "Fnt1", 10);
    };
    riga(26.0, QStringLiteral("Contribuente:"), dati.contribuente);
    riga(25.4, QStringLiteral("Indirizzo immobile:"), dati.indirizzo);
    riga(24.8, QStringLiteral("Comune di ubicazione:"), dati.comune);
    riga(23.6, QStringLiteral("Rendita catastale:"), dati.rendita);
    riga(23.0, QStringLiteral("Aliquota ICI:"), dati.aliquota + QStringLiteral(" x 1000"));
    riga(22.4, QStringLiteral("Abitazione principale:"),
         dati.abitazionePrincipale ? QStringLiteral("Si") : QStringLiteral("No"));
    riga(21.8, QStringLiteral("Fattore di moltiplicazione per tipologia:"),
         QStringLiteral("x ") + QString::number(FattoreMoltiplicazione(dati)));
    riga(21.2,
         terreni ? QStringLiteral("Rivalutazione reddito domenicale:")
                 : QStringLiteral("Rivalutazione reddito catastale:"),
         (terreni ? dati.rivalutazioneDominicale : dati.rivalutazioneCatastale) + u'%');
    riga(20.6, QStringLiteral("Detrazione prima casa:"), dati.detrazione);
    riga(20.0, QStringLiteral("Totale mesi di possesso:"), dati.mesi);
    if (s != 0) {
        riga(19.4, QStringLiteral("Possesso nel I semestre:"), dati.mesiPrimoSemestre);
        riga(18.8, QStringLiteral("Possesso nel II semestre:"), dati.mesiSecondoSemestre);
    }
    riga(19.4 - s, QStringLiteral("Quota di possesso:"), dati.quota + u'%');

    foglio.regola(18.9 - s);
    foglio.testo(1.5, 17.8 - s, QStringLiteral("Fiscoro"), "Fnt2", 14);
    foglio.regola(17.5 - s);
    for (const Risultato &r : risultati) {
        foglio.testo(1.5, r.y - s, QString::fromUtf8(r.etichetta), r.font, 10);
        foglio.testo(10.0, r.y - s, dati.*r.valore, r.font, 10, 1);
    }
    foglio.regola(9.1 - s);

    foglio.rigaDiritti();
    return foglio.chiudi(Footers::Nessuno);
}

} // namespace shell
