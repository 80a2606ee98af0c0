#include "core/ravvedimento.h"

#include "core/calcolo.h"

#include "platform/dates.h"
#include "platform/numbers.h"

#include <array>
#include <cmath>
#include <optional>

namespace core
{

namespace
{

// Amount boxes only ever hold amounts; a box emptied by the platform's editing counts as 0.
double leggiImporto(const QString &testo)
{
    return platform::numberOfText(testo).value_or(0);
}

QString formatoStandard(double valore)
{
    return platform::formatNumber(valore, u"Standard");
}

const QString MessaggioData = QStringLiteral("Il valore immesso non è una data.");
const QString MessaggioVersata =
    QStringLiteral("Ai fini del ravvedimento la cifra versata non può essere superiore a quella dovuta.");

// Years whose 1 January splits a delay that started the year before: the days before it earn the old
// rate, the days after it the new one. Other changes of year are not split.
constexpr std::array AnniDiDivisione{2008, 2010, 2011};

// The numbers of one column once its boxes have passed the checks.
struct DatiColonna {
    double dovuta;
    double versata;
    QDate versamento; // payment date, or the due date the window put there
    QDate ravvedimento;
    QDate scadenza;
};

double interessi(double imposta, const QDate &decorrenza, const QDate &ravvedimento)
{
    const qint64 giorni = decorrenza.daysTo(ravvedimento);
    const int annoFine = ravvedimento.year();
    const bool divisa =
        decorrenza.year() == annoFine - 1 &&
        std::find(AnniDiDivisione.begin(), AnniDiDivisione.end(), annoFine) != AnniDiDivisione.end();
    if (!divisa)
        return double(giorni) * imposta * TassoLegale(decorrenza.year()) / 36500;
    const qint64 dopo = QDate(annoFine, 1, 1).daysTo(ravvedimento);
    return double(giorni - dopo) * imposta * TassoLegale(annoFine - 1) / 36500 +
           double(dopo) * imposta * TassoLegale(annoFine) / 36500;
}

RisultatoColonna calcolaColonna(const DatiColonna &c)
{
    const double imposta = c.dovuta - c.versata;
    const QDate decorrenza = c.versata != 0 ? c.versamento : c.scadenza;
    const double percentuale = decorrenza.daysTo(c.ravvedimento) <= 30 ? 3.0 : 3.75;
    const double sanzione = imposta * percentuale / 100;
    const double mora = interessi(imposta, decorrenza, c.ravvedimento);
    return {formatoStandard(imposta), formatoStandard(sanzione), formatoStandard(mora),
            formatoStandard(imposta + sanzione + mora)};
}

// Cents rounded to whole euro, an exact half going to the even euro.
qint64 euroPari(qint64 centesimi)
{
    qint64 euro = centesimi / 100;
    const qint64 resto = std::abs(centesimi % 100);
    const qint64 verso = centesimi < 0 ? -1 : 1;
    if (resto > 50 || (resto == 50 && euro % 2 != 0))
        euro += verso;
    return euro;
}

QString totaleDaVersare(const RisultatoColonna &acconto, const RisultatoColonna &saldo, bool interoEuro)
{
    // The grand total adds the column totals as the labels show them.
    auto centesimi = [](const QString &totale) {
        return totale.isEmpty() ? qint64(0) : std::llround(leggiImporto(totale) * 100);
    };
    const qint64 somma = centesimi(acconto.totale) + centesimi(saldo.totale);
    return formatoStandard(interoEuro ? double(euroPari(somma)) : double(somma) / 100);
}

// The first year of the tax: no instalment fell due, and nothing was paid, before it.
constexpr int PrimoAnnoIci = 1993;

// A correction or payment date that cannot be meant, the tax's first year before or a year beyond the
// next one (a year mistyped as 7201 or 0721): the refusal quoting the date as the box holds it, or
// nothing.
QString dataImplausibile(const QString &nome, const QString &data, const QDate &oggi)
{
    const int anno = platform::parseDate(data)->year();
    const int ultimo = oggi.year() + 1;
    if (anno >= PrimoAnnoIci && anno <= ultimo)
        return {};
    return QStringLiteral(
               "La data %1 %2 non è accettabile.\r\n\r\nL'anno deve essere compreso tra il %3, primo "
               "anno dell'ICI, e il %4.")
        .arg(nome, data)
        .arg(PrimoAnnoIci)
        .arg(ultimo);
}

EsitoRavvedimento rifiuto(const QString &messaggio, int casella, bool informazione = false)
{
    EsitoRavvedimento esito;
    esito.messaggio = messaggio;
    esito.casella = casella;
    esito.informazione = informazione;
    return esito;
}

// A box's text as the calculation reads it, for comparing two of them; an empty amount is 0.
QString valoreImporto(const QString &testo)
{
    const std::optional<double> valore =
        testo.trimmed().isEmpty() ? std::optional<double>(0) : platform::numberOfText(testo);
    return valore ? QString::number(*valore, 'g', 17) : QStringLiteral("?") + testo;
}

QString valoreData(const QString &testo)
{
    const std::optional<QDate> data = platform::parseDate(testo);
    return data ? data->toString(Qt::ISODate) : QStringLiteral("?") + testo;
}

} // namespace

bool StessiIngressi(const ColonnaRavvedimento &a, const ColonnaRavvedimento &b)
{
    return valoreImporto(a.dovuta) == valoreImporto(b.dovuta) &&
           valoreImporto(a.versata) == valoreImporto(b.versata) &&
           valoreData(a.dataVersamento) == valoreData(b.dataVersamento) &&
           valoreData(a.dataRavvedimento) == valoreData(b.dataRavvedimento);
}

QDate ScadenzaAcconto(const QDate &dataRavvedimento)
{
    const int y = dataRavvedimento.month() >= 7 ? dataRavvedimento.year() : dataRavvedimento.year() - 1;
    return anno::scadenzeAl16(y) ? QDate(y, 6, 16) : QDate(y, 6, 30);
}

QDate ScadenzaSaldo(const QDate &dataRavvedimento)
{
    const bool dopoIl20Dicembre = dataRavvedimento.month() == 12 && dataRavvedimento.day() >= 21;
    const int y = dopoIl20Dicembre ? dataRavvedimento.year() : dataRavvedimento.year() - 1;
    return anno::scadenzeAl16(y) ? QDate(y, 12, 16) : QDate(y, 12, 20);
}

double TassoLegale(int anno)
{
    if (anno < 2004)
        return 3.0;
    if (anno <= 2007)
        return 2.5;
    if (anno <= 2009)
        return 3.0;
    if (anno == 2010)
        return 1.0;
    return 1.5;
}

EsitoRavvedimento CalcolaRavvedimento(const ColonnaRavvedimento &acconto, const ColonnaRavvedimento &saldo,
                                      const QDate &oggi)
{
    // Box numbers of the two columns: due, paid, payment date, correction date.
    const std::array<const ColonnaRavvedimento *, 2> colonne{&acconto, &saldo};
    const std::array<int, 2> primaCasella{1, 5};

    // A date box that holds something must hold a date, and one the user can mean, in box order.
    for (int i = 0; i < 2; ++i) {
        const ColonnaRavvedimento &c = *colonne[i];
        const QString *date[2] = {&c.dataVersamento, &c.dataRavvedimento};
        const QString nomi[2] = {QStringLiteral("del versamento"), QStringLiteral("del ravvedimento")};
        for (int j = 0; j < 2; ++j) {
            if (date[j]->isEmpty())
                continue;
            if (!platform::parseDate(*date[j]))
                return rifiuto(MessaggioData, primaCasella[i] + 2 + j);
            if (const QString messaggio = dataImplausibile(nomi[j], *date[j], oggi); !messaggio.isEmpty())
                return rifiuto(messaggio, primaCasella[i] + 2 + j);
        }
    }
    // A column with a due amount needs its payment date (the due date when nothing was paid), then
    // its correction date, which only the platform's cut can leave empty.
    for (int offset : {2, 3}) {
        for (int i = 0; i < 2; ++i) {
            const ColonnaRavvedimento &c = *colonne[i];
            const QString &data = offset == 2 ? c.dataVersamento : c.dataRavvedimento;
            if (leggiImporto(c.dovuta) != 0 && !platform::parseDate(data))
                return rifiuto(MessaggioData, primaCasella[i] + offset);
        }
    }
    for (int i = 0; i < 2; ++i) {
        const ColonnaRavvedimento &c = *colonne[i];
        if (leggiImporto(c.dovuta) < leggiImporto(c.versata))
            return rifiuto(MessaggioVersata, primaCasella[i] + 1, true);
    }

    EsitoRavvedimento esito;
    const std::array<QDate (*)(const QDate &), 2> scadenze{ScadenzaAcconto, ScadenzaSaldo};
    bool interoEuro = false;
    const std::array<RisultatoColonna *, 2> risultati{&esito.acconto, &esito.saldo};
    for (int i = 0; i < 2; ++i) {
        const ColonnaRavvedimento &c = *colonne[i];
        const double dovuta = leggiImporto(c.dovuta);
        if (dovuta == 0)
            continue;
        const QDate versamento = *platform::parseDate(c.dataVersamento);
        const QDate ravvedimento = *platform::parseDate(c.dataRavvedimento);
        *risultati[i] = calcolaColonna(
            {dovuta, leggiImporto(c.versata), versamento, ravvedimento, scadenze[i](ravvedimento)});
        interoEuro = interoEuro || anno::euroInteri(versamento.year());
    }
    esito.totale = totaleDaVersare(esito.acconto, esito.saldo, interoEuro);
    return esito;
}

QString AnniRavvedimento(const QDate &oggi)
{
    const QString anno = QString::number(oggi.year());
    const QString precedente = QString::number(oggi.year() - 1);
    // December's instalment falls due after June's: when a correction paid today refers to the
    // current year's, it refers to June's as well.
    if (ScadenzaAcconto(oggi).year() < oggi.year())
        return precedente;
    if (ScadenzaSaldo(oggi).year() == oggi.year())
        return anno + QStringLiteral(" e ") + precedente;
    return anno + QStringLiteral(" (acconto)  e ") + precedente;
}

} // namespace core
