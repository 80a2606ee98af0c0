#include "archives/totali.h"

#include "core/calcolo.h"
#include "platform/numbers.h"

#include <array>
#include <cstdint>

namespace archives
{

namespace
{

// What is summed for one column: the instalment, its deduction, the buildings and the parts.
struct Somme {
    double rata = 0;
    double detrazione = 0;
    int16_t numero = 0;
    std::array<double, 4> parti{}; // by Genere
};

constexpr double ImportoMinimo = 5.00;

} // namespace

Genere GenereImmobile(QStringView riga)
{
    // Read by their leading number, an empty field counting as 0.
    const double tipo = platform::leadingNumber(Campo(riga, CampoTipologia).toString());
    const double principale = platform::leadingNumber(Campo(riga, CampoAbitazionePrincipale).toString());
    if (tipo == double(core::TerreniAgricoli))
        return Genere::Terreni;
    if (tipo == double(core::AreeFabbricabili))
        return Genere::Aree;
    if (tipo == double(core::Abitazioni) && principale == 1)
        return Genere::Principale;
    return Genere::Altri;
}

TotaliContribuente CalcolaTotali(const QStringList &righe, const QString &contribuente, const QString &comune,
                                 const QString &anno)
{
    const Filtro filtro{contribuente, comune, anno};
    double imposta = 0;
    Somme acconto, saldo;
    for (const QString &riga : righe) {
        if (!filtro.accetta(riga))
            continue;
        imposta += ImportoCampo(Campo(riga, CampoTotaleContribuente));
        const Genere genere = GenereImmobile(riga);
        const bool fabbricato = genere == Genere::Principale || genere == Genere::Altri;
        const auto somma = [&](Somme &s, int campoRata, int campoDetrazione) {
            const double rata = ImportoCampo(Campo(riga, campoRata));
            const double detrazione = ImportoCampo(Campo(riga, campoDetrazione));
            s.rata += rata;
            s.detrazione += detrazione;
            s.parti[size_t(genere)] += rata;
            // Farmland and building plots enter the amounts, never the count of buildings.
            if (fabbricato && (rata != 0 || detrazione != 0))
                ++s.numero;
        };
        somma(acconto, CampoImportoAcconto, CampoDetrazioneAcconto);
        somma(saldo, CampoImportoSaldo, CampoDetrazioneSaldo);
    }

    const int annoNumero = core::anno::daTesto(anno);
    const auto importo = [&](double valore) { return core::anno::scrivi(valore, annoNumero); };
    const auto rata = [&](double valore) { return importo(core::anno::arrotondaRata(valore, annoNumero)); };
    const auto oTrattini = [](double valore, const QString &testo) {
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
    t.dovuto = importo(acconto.rata + saldo.rata);
    t.detrazione = importo(acconto.detrazione + saldo.detrazione);
    t.acconto = colonna(acconto.rata, acconto.detrazione, acconto.numero, acconto.parti);
    t.saldo = colonna(saldo.rata, saldo.detrazione, saldo.numero, saldo.parti);
    t.imposta = parte(imposta);
    // The single payment counts a building once, though it may pay in both instalments: half the two
    // counts, a half rounding up; the June count alone when none pays in December.
    const double numeroUnico = saldo.numero != 0 ? (acconto.numero + saldo.numero + 1) / 2 : acconto.numero;
    std::array<double, 4> partiUniche{};
    for (size_t g = 0; g < partiUniche.size(); ++g)
        partiUniche[g] = acconto.parti[g] + saldo.parti[g];
    t.unica =
        colonna(acconto.rata + saldo.rata, acconto.detrazione + saldo.detrazione, numeroUnico, partiUniche);
    t.importoMinimo =
        core::anno::euroInteri(annoNumero) && platform::numberOfText(t.dovuto).value_or(0) <= ImportoMinimo;
    return t;
}

QString AvvisoImportoMinimo()
{
    return QStringLiteral(
        "I versamenti NON debbono essere eseguiti\r\nper importi annui pari o inferiori a 5.00 euro.");
}

} // namespace archives
