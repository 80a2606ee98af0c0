#include "core/ricarica.h"

#include "core/agricoli.h"
#include "core/archivio.h"
#include "platform/numbers.h"

#include <array>
#include <cmath>
#include <vector>

namespace core
{

namespace
{

// Stored and calculated, read as amounts: the same to the unit the year writes (0,01 euro, one lira),
// as the instalments split by the comparison with the previous year add up at best.
class Confronto
{
public:
    explicit Confronto(int anno) : m_unita(anno::inLire(anno) ? 1 : 0.01) {}

    bool uguali(const QString &archiviato, const QString &calcolato) const
    {
        return somme({archiviato}, {calcolato});
    }
    bool somme(std::initializer_list<QString> archiviati, std::initializer_list<QString> calcolati) const
    {
        const auto somma = [](std::initializer_list<QString> testi) -> std::optional<double> {
            double totale = 0;
            for (const QString &testo : testi) {
                const std::optional<double> letto = platform::numberOfText(testo);
                if (!letto)
                    return std::nullopt;
                totale += *letto;
            }
            return totale;
        };
        const std::optional<double> a = somma(archiviati), c = somma(calcolati);
        return a && c && std::abs(*a - *c) <= m_unita * 1.001;
    }

private:
    double m_unita;
};

// Whether the results of a calculation are the record's: its taxes and deduction, then its instalments
// and their deductions one by one, or, as the comparison splits them, in sum.
bool figureDelRecord(const RisultatoIci &c, const RecordArchivio &r, const Confronto &confronto,
                     bool ripartite)
{
    if (!confronto.uguali(r.ImpostaTotale, c.impostaTotale) ||
        !confronto.uguali(r.TotaleContribuente, c.totaleContribuente) ||
        !confronto.uguali(r.DetrazioneTotale, c.detrazioneTotale))
        return false;
    if (ripartite)
        return confronto.somme({r.ImportoAcconto, r.ImportoSaldo},
                               {c.rataAccontoMostrata, c.rataSaldoMostrata}) &&
               confronto.somme({r.DetrazioneAcconto, r.DetrazioneSaldo},
                               {c.detrazioneAcconto, c.detrazioneSaldo});
    return confronto.uguali(r.ImportoAcconto, c.RataAcconto) &&
           confronto.uguali(r.DetrazioneAcconto, c.detrazioneAcconto) &&
           confronto.uguali(r.ImportoSaldo, c.RataSaldo) &&
           confronto.uguali(r.DetrazioneSaldo, c.detrazioneSaldo);
}

} // namespace

std::optional<SpunteRecord> SpunteDelRecord(const DatiIci &caricati, const RecordArchivio &record)
{
    const int anno = anno::daTesto(caricati.annoImposta);
    const Confronto confronto(anno);
    // The bands are offered for farmland from 2002, when the amounts are in euro.
    std::vector<bool> scaglioni{false};
    if (caricati.tipoScelto() == TerreniAgricoli && !anno::inLire(anno))
        scaglioni.insert(scaglioni.begin(), true);
    const auto calcola = [&](SpunteRecord spunte) {
        DatiIci d = caricati;
        d.conduzioneDiretta = spunte.conduzioneDiretta;
        d.soluzioneUnica = spunte.soluzioneUnica;
        return d.perScaglioni() ? CalcolaTerreni(d) : CalcolaIci(d);
    };
    for (const bool ripartite : {false, true}) {
        for (const bool perScaglioni : scaglioni) {
            for (const bool unica : {false, true}) {
                // The comparison splits the instalments of the year as the boxes give them.
                if (ripartite && unica)
                    continue;
                const SpunteRecord spunte{perScaglioni, unica};
                if (figureDelRecord(calcola(spunte), record, confronto, ripartite))
                    return spunte;
            }
        }
    }
    return std::nullopt;
}

} // namespace core
