#include "archives/archiviodati.h"

#include "core/calcolo.h"
#include "platform/collation.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

#include <algorithm>
#include <array>

namespace archives
{

namespace
{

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
    CampiDi(riga, {CampoAnno, CampoImportoAcconto, CampoImportoSaldo}, campi);
    const std::optional<double> acconto = ImportoLetto(campi[1]), saldo = ImportoLetto(campi[2]);
    if (!acconto || !saldo)
        return std::nullopt;
    const double versato = *acconto + *saldo;
    const int anno = AnnoCampo(campi[0]);
    return core::anno::inLire(anno) ? core::anno::inEuro(versato) : versato;
}

QString EtichettaCampo(int n)
{
    static const std::array<const char *, 22> etichette{
        "Contribuente: ",
        "Indirizzo immobile: ",
        "Comune ubicazione: ",
        "Anno contributivo: ",
        "Rendita catastale: ",
        "Aliquota ICI (x 1000): ",
        "Rivalutazione % catastale: ",
        "Rivalutazione % domenicale: ",
        "Detrazione ab. principale: ",
        "Mesi possesso: ",
        "Mesi I semestre: ",
        "Mesi II semestre: ",
        "Quota % possesso: ",
        "Tipologia immobile: ",
        "Abitazione principale: ",
        "Imposta totale: ",
        "Totale contribuente: ",
        "Detrazione totale: ",
        "Rata acconto: ",
        "Detrazione acconto: ",
        "Rata a saldo: ",
        "Detrazione saldo: ",
    };
    if (n < 1 || n > int(etichette.size()))
        return QString();
    return QString::fromUtf8(etichette[size_t(n - 1)]);
}

QString TestoAppunti(const QString &riga)
{
    const QChar cr = u'\r';
    QString testo;
    for (int n = 1; n <= 22; ++n) {
        const QString campo = Campo(riga, n).toString();
        QString valore = campo;
        if (n == CampoTipologia) {
            // Any other text is given as stored.
            for (size_t tipo = 0; tipo < NomiTipologia.size(); ++tipo) {
                if (campo == QString::number(tipo))
                    valore = QString::fromUtf8(NomiTipologia[tipo]);
            }
        } else if (n == CampoAbitazionePrincipale) {
            valore = campo == u"1" ? QStringLiteral("SI") + cr + QStringLiteral("Numero prop. ab. princ.: ") +
                                         Campo(riga, CampoNumeroProprietari).toString()
                                   : QStringLiteral("NO");
        } else if (n == CampoDetrazioneTotale) {
            const double dovuta = ImportoCampo(Campo(riga, CampoTotaleContribuente)) - ImportoCampo(campo);
            valore += cr + QStringLiteral("ICI dovuta: ") + platform::formatNumber(dovuta, u"Standard");
        }
        testo += EtichettaCampo(n) + valore + cr;
    }
    return testo;
}

platform::FileStatus EliminaRecord(const QString &percorso, const QString &riga)
{
    return platform::rewriteFile(
        percorso,
        [&](QByteArray &contenuto) {
            QStringList righe = platform::splitLines(platform::fromWindows1252(contenuto));
            const qsizetype at = righe.indexOf(riga);
            if (at < 0)
                return platform::FileStatus();
            righe.removeAt(at);
            platform::sortCollated(righe);
            contenuto = platform::joinLines(righe);
            return platform::FileStatus();
        },
        platform::WhenEmpty::Remove);
}
} // namespace archives
