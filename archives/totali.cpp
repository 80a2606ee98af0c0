/*
 * Sums the archived lines of one taxpayer, municipality and year into the figures of the totals
 * window. Totalizzatore passes each line through its Filtro and keeps the first refusal message.
 * It adds the yearly tax and, for June and December, the instalment, the deduction, the parts by
 * Genere and the count of buildings. totali() formats these sums by the year's rules without
 * changing them and derives the single-payment column from the two. CalcolaTotali feeds a list of
 * lines in order.
 */
#include "archives/totali.h"

#include "core/archivio.h"
#include "core/calcolo.h"
#include "core/controlli.h"
#include "core/record.h"
#include "platform/numbers.h"
#include "platform/vb.h"

#include <array>
#include <cstdint>
#include <limits>

namespace archives
{

namespace
{

// The limit that the notice states, compared with the yearly due as read back from its formatted
// text.
constexpr double ImportoMinimo = 5.00;

} // namespace

const TotaliContribuente::Colonna &TotaliContribuente::colonna(int modo) const
{
    // Any mode other than 1 or 2 falls to the single payment, so 3 and out-of-range values alike
    // give unica.
    switch (modo) {
    case 1:
        return acconto;
    case 2:
        return saldo;
    default:
        return unica;
    }
}

namespace
{

// Type and main-home flag read by their leading number, an empty field counting as 0.
Genere genereDi(QStringView tipologia, QStringView abitazionePrincipale)
{
    const double tipo = platform::leadingNumber(tipologia.toString());
    const double principale = platform::leadingNumber(abitazionePrincipale.toString());
    // Tested in the enum's order: a farmland or plot type wins before the flag is looked at, and
    // the flag counts only with type Abitazioni and a value of exactly 1.
    if (tipo == double(core::TerreniAgricoli))
        return Genere::Terreni;
    if (tipo == double(core::AreeFabbricabili))
        return Genere::Aree;
    if (tipo == double(core::Abitazioni) && principale == 1)
        return Genere::Principale;
    return Genere::Altri;
}

} // namespace

Genere GenereImmobile(QStringView riga)
{
    QStringView campi[2];
    // Only the two fields that the kind needs are split out of the line.
    core::CampiDi(riga, {core::CampoTipologia, core::CampoAbitazionePrincipale}, campi);
    return genereDi(campi[0], campi[1]);
}

Totalizzatore::Totalizzatore(const QString &contribuente, const QString &comune, const QString &anno)
    : m_scelta{contribuente, comune, anno}, m_anno(core::anno::daTesto(anno))
{
}

void Totalizzatore::aggiungi(QStringView riga)
{
    if (!m_scelta.accetta(riga))
        return;
    // Only the first refused record's message is kept; later refused lines are still totalled.
    if (!m_rifiuto)
        m_rifiuto = core::RifiutoRecord(riga);
    const core::CampiRiga<core::CampoDetrazioneSaldo> campo(riga);
    // The yearly tax is summed for every accepted line, whatever its kind.
    m_imposta += ImportoCampo(campo(core::CampoTotaleContribuente));
    const Genere genere = genereDi(campo(core::CampoTipologia), campo(core::CampoAbitazionePrincipale));
    const bool fabbricato = genere == Genere::Principale || genere == Genere::Altri;
    const auto somma = [&](Somme &s, int campoRata, int campoDetrazione) {
        const double rata = ImportoCampo(campo(campoRata));
        const double detrazione = ImportoCampo(campo(campoDetrazione));
        s.rata += rata;
        s.detrazione += detrazione;
        // Parts hold only instalments, so a column's four parts add up to its instalment.
        s.parti[size_t(genere)] += rata;
        // Farmland and building plots enter the amounts, never the count of buildings.
        if (fabbricato && (rata != 0 || detrazione != 0)) {
            // The count is a 16-bit integer: one more than it holds is an overflow, never a wrap.
            if (s.numero == std::numeric_limits<int16_t>::max())
                throw platform::RuntimeError(6, QStringLiteral("Overflow"));
            ++s.numero;
        }
    };
    // A building counts in a column only when that instalment has a rate or a deduction, so one
    // paying only in June adds to m_acconto's count alone.
    somma(m_acconto, core::CampoImportoAcconto, core::CampoDetrazioneAcconto);
    somma(m_saldo, core::CampoImportoSaldo, core::CampoDetrazioneSaldo);
}

TotaliContribuente Totalizzatore::totali() const
{
    const auto importo = [&](double valore) { return core::anno::scrivi(valore, m_anno); };
    // Only the columns' instalments pass through arrotondaRata; dovuto and the deductions are
    // written unrounded.
    const auto rata = [&](double valore) { return importo(core::anno::arrotondaRata(valore, m_anno)); };
    const auto oTrattini = [](double valore, const QString &testo) {
        // Only an exact zero shows "--"; a tiny nonzero part still shows its formatted amount.
        return valore == 0 ? QStringLiteral("--") : testo;
    };
    const auto parte = [&](double valore) { return oTrattini(valore, importo(valore)); };
    const auto numero = [&](double valore) {
        return oTrattini(valore, platform::formatNumber(valore, u"0"));
    };
    const auto colonna = [&](double r, double d, double n, const std::array<double, 4> &parti) {
        return TotaliContribuente::Colonna{rata(r),         importo(d),      numero(n),      parte(parti[0]),
                                           parte(parti[1]), parte(parti[2]), parte(parti[3])};
    };

    TotaliContribuente t;
    // Sums the raw instalments, while each column rounds its own sum, so dovuto may differ from
    // the shown June plus December.
    t.dovuto = importo(m_acconto.rata + m_saldo.rata);
    t.detrazione = importo(m_acconto.detrazione + m_saldo.detrazione);
    t.acconto = colonna(m_acconto.rata, m_acconto.detrazione, m_acconto.numero, m_acconto.parti);
    t.saldo = colonna(m_saldo.rata, m_saldo.detrazione, m_saldo.numero, m_saldo.parti);
    t.imposta = parte(m_imposta);
    // The single payment counts a building once, though it may pay in both instalments: half the two
    // counts, a half rounding up; the June count alone when none pays in December.
    const double numeroUnico =
        m_saldo.numero != 0 ? (m_acconto.numero + m_saldo.numero + 1) / 2 : m_acconto.numero;
    std::array<double, 4> partiUniche{};
    for (size_t g = 0; g < partiUniche.size(); ++g)
        partiUniche[g] = m_acconto.parti[g] + m_saldo.parti[g];
    // Instalments, deductions and parts are summed across both columns. The count is halved in
    // integer arithmetic: 3 June and 4 December buildings give (3+4+1)/2 = 4, and 3 June with 0
    // December give 3.
    t.unica = colonna(m_acconto.rata + m_saldo.rata, m_acconto.detrazione + m_saldo.detrazione, numeroUnico,
                      partiUniche);
    t.rifiuto = m_rifiuto;
    // The due is read back from its written text, so the comparison uses the amount as shown; a
    // text that reads as no number counts as 0.
    t.importoMinimo =
        core::anno::euroInteri(m_anno) && platform::numberOfText(t.dovuto).value_or(0) <= ImportoMinimo;
    return t;
}

TotaliContribuente CalcolaTotali(const QStringList &righe, const QString &contribuente, const QString &comune,
                                 const QString &anno)
{
    Totalizzatore totalizzatore(contribuente, comune, anno);
    // Lines are fed in list order, so the refusal reported is that of the first refused line of
    // the choice.
    for (const QString &riga : righe)
        totalizzatore.aggiungi(riga);
    return totalizzatore.totali();
}

QString AvvisoImportoMinimo()
{
    // Names the same 5.00 limit as ImportoMinimo; "\r\n" breaks the text into two lines.
    return QStringLiteral(
        "I versamenti NON debbono essere eseguiti\r\nper importi annui pari o inferiori a 5.00 euro.");
}

} // namespace archives
