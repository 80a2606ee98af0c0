/*
 * Builds the archive window's filter, sums what a record says was paid, renders a record as
 * clipboard text and deletes a record from the archive file. The three filter values pass through
 * filtroDi, where the "*** TUTTI ***" item becomes no restriction. ImportoVersato and TestoAppunti
 * cut fields out of one stored line. EliminaRecord hands platform::rewriteLines a plan built
 * against the file as it is read at that moment.
 */
#include "archives/archiviodati.h"

#include "core/calcolo.h"
#include "core/helpers.h"
#include "platform/collation.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "platform/textlines.h"

#include <algorithm>
#include <array>

namespace archives
{

namespace
{

// An empty optional means this list restricts nothing; any other text, an empty one included, is
// kept as a filter value.
std::optional<QString> filtroDi(const QString &testo)
{
    if (testo == Tutti())
        return std::nullopt;
    return testo;
}

// The names of the property types, as the clipboard text gives them.
const std::array<const char *, 6> NomiTipologia{"Abitazione", "Ufficio",           "Negozio",
                                                "Terreno",    "Area fabbricabile", "Immobile di categoria B"};

} // namespace

QString Tutti()
{
    return QStringLiteral("*** TUTTI ***");
}

Filtro FiltroArchivio(const QString &contribuente, const QString &comune, const QString &anno)
{
    return Filtro{filtroDi(contribuente), filtroDi(comune), filtroDi(anno)};
}

std::optional<double> ImportoVersato(QStringView riga)
{
    QStringView campi[3];
    // The fields land in campi in the order asked for: year, first instalment, second instalment.
    core::CampiDi(riga, {core::CampoAnno, core::CampoImportoAcconto, core::CampoImportoSaldo}, campi);
    const std::optional<double> acconto = ImportoLetto(campi[1]), saldo = ImportoLetto(campi[2]);
    // One unreadable instalment makes the whole sum unknown, so the caller can report it instead
    // of counting it as 0.
    if (!acconto || !saldo)
        return std::nullopt;
    const double versato = *acconto + *saldo;
    const int anno = AnnoCampo(campi[0]);
    // The conversion applies to the sum, chosen by the record's own year.
    return core::anno::inLire(anno) ? core::anno::inEuro(versato) : versato;
}

QString EtichettaCampo(int n)
{
    // n counts from 1, so field n is entry n-1; a field with no label also yields "", e.g. n = 0
    // gives "".
    if (n < 1 || n > core::RecordArchivio::NumeroCampi || !core::CampiArchivio[size_t(n - 1)].etichetta)
        return QString();
    return QString::fromUtf16(core::CampiArchivio[size_t(n - 1)].etichetta);
}

QString TestoAppunti(const QString &riga)
{
    using namespace core;
    const QChar cr = u'\r';
    const CampiRiga<CampoNumeroProprietari> campi(riga);
    QString testo;
    for (int n = CampoContribuente; n <= CampoDetrazioneSaldo; ++n) {
        const QString campo = campi(n).toString();
        QString valore = campo;
        if (n == CampoTipologia) {
            // Any other text is given as stored.
            for (size_t tipo = 0; tipo < NomiTipologia.size(); ++tipo) {
                // The type is matched as decimal text against the array index: a stored "3"
                // becomes "Terreno", while "7" or "x" stay as stored.
                if (campo == QString::number(tipo))
                    valore = QString::fromUtf8(NomiTipologia[tipo]);
            }
        } else if (n == CampoAbitazionePrincipale) {
            // The lone CR puts the number of owners on a line of its own inside the value.
            valore = campo == u"1" ? QStringLiteral("SI") + cr + QStringLiteral("Numero prop. ab. princ.: ") +
                                         campi(CampoNumeroProprietari).toString()
                                   : QStringLiteral("NO");
        } else if (n == CampoDetrazioneTotale) {
            // ICI due is the contributor's total minus this deduction: total 500, deduction 200
            // gives 300, written in the "Standard" format.
            const double dovuta = ImportoCampo(campi(CampoTotaleContribuente)) - ImportoCampo(campo);
            valore += cr + QStringLiteral("ICI dovuta: ") + platform::formatNumber(dovuta, u"Standard");
        }
        testo += EtichettaCampo(n) + valore + cr;
    }
    return testo;
}

platform::FileStatus EliminaRecord(const QString &percorso, const QString &riga)
{
    return platform::rewriteLines(
        percorso,
        [&](const platform::TextLines &righe, platform::LinePlan &piano) {
            // Not found: every line is kept in place, so the file is written back unchanged.
            const qsizetype at = core::CercaRiga(righe, riga);
            if (at < 0) {
                for (qsizetype i = 0; i < righe.size(); ++i)
                    piano.keep(i);
            } else {
                // The matched line is dropped and no new line is added (nullopt).
                PianoOrdinato(righe, at, std::nullopt, piano);
            }
            // The plan itself never reports a failure; only the rewrite can.
            return platform::FileStatus();
        },
        platform::WhenEmpty::Remove);
}

} // namespace archives
