#include "shell/strumenti.h"

#include <QFileInfo>
#include <QUrl>
#include <optional>

#include "archives/catasto.h"
#include "core/archivio.h"
#include "core/helpers.h"
#include "payments/bollettino.h"
#include "payments/f24.h"
#include "platform/desktop.h"
#include "platform/textfile.h"
#include "shell/FolderBas.h"

using namespace platform;

namespace shell
{

namespace
{

const QString CrLf = QStringLiteral("\r\n");

struct Esito {
    QStringList copiati; // the archives now in place, by name
    QStringList errori;  // one sentence per archive that could not be copied
};

QString percorso(const QString &cartella, const QString &nome)
{
    return cartella + u'/' + nome;
}

// Both name the same folder, through links or not ("" stands for the root, as the program folder does).
bool stessaCartella(const QString &a, const QString &b)
{
    const auto reale = [](const QString &cartella) {
        return QFileInfo(cartella.isEmpty() ? QStringLiteral("/") : cartella).canonicalFilePath();
    };
    const QString ra = reale(a);
    return !ra.isEmpty() && ra == reale(b);
}

int archiviIn(const QString &cartella)
{
    int n = 0;
    for (const QString &nome : ArchiviProgramma())
        n += core::EsisteFile(percorso(cartella, nome)) ? 1 : 0;
    return n;
}

// Copies byte for byte each archive found in one folder into the other, in pieces: an archive holding a
// damaged line of any length is never held whole. Every copy is written under a temporary name and
// renamed over the old file, so a copy that fails leaves the old file whole. A backup is a plain
// replace in the user's folder; a restore takes its turn on each archive, as every change of one does.
Esito copiaArchivi(const QString &da, const QString &a, Turn turno)
{
    Esito esito;
    for (const QString &nome : ArchiviProgramma()) {
        const QString origine = percorso(da, nome);
        if (!core::EsisteFile(origine))
            continue;
        const FileStatus status = copyFile(origine, percorso(a, nome), turno);
        if (status)
            esito.copiati << nome;
        else
            esito.errori << status.message();
    }
    return esito;
}

// "Salvato 1 archivio", "Salvati 3 archivi" from the stem "Salvat".
QString conteggio(const QString &radice, qsizetype n)
{
    return n == 1 ? radice + QStringLiteral("o 1 archivio") : radice + QStringLiteral("i %1 archivi").arg(n);
}

// What was copied and what was not, when not everything was.
QString messaggioErrori(const QString &nessuno, const QString &incompleto, const QString &radice,
                        const Esito &esito)
{
    QStringList righe{esito.copiati.isEmpty() ? nessuno : incompleto};
    if (!esito.copiati.isEmpty())
        righe << conteggio(radice, esito.copiati.size()) + QStringLiteral(": ") +
                     esito.copiati.join(QStringLiteral(", ")) + u'.';
    righe << QStringLiteral("Non ") + radice.toLower() + (esito.errori.size() == 1 ? u'o' : u'i') + u':';
    righe << esito.errori;
    return righe.join(CrLf);
}

// The chosen folder, "" when the picker was cancelled; the program folder is refused with a message.
std::optional<QString> cartellaScelta(const QString &titolo, const QString &rifiuto)
{
    const QString scelta = BrowseForFolder(titolo);
    if (scelta.isEmpty())
        return std::nullopt;
    const QString cartella = StripTrailingBackslash(scelta);
    if (stessaCartella(cartella, core::PercorsoApp())) {
        MsgBox(QStringLiteral("La cartella selezionata è la cartella del programma.") + CrLf + rifiuto,
               vbExclamation);
        return std::nullopt;
    }
    return cartella;
}

QString indirizzoAliquote(const QString &provincia, const QString &comune)
{
    const auto codifica = [](const QString &testo) {
        return QString::fromLatin1(QUrl::toPercentEncoding(testo));
    };
    return QString::fromLatin1(SitoAliquote) + QStringLiteral("/ici/elencoici.asp?provincia=") +
           codifica(provincia) + QStringLiteral("&Comune=") + codifica(comune) +
           QStringLiteral("&B1=Inizia+ricerca");
}

} // namespace

const QStringList &ArchiviProgramma()
{
    static const QStringList nomi{
        QString::fromUtf16(core::FileArchivioCalcoli), QString::fromUtf16(archives::FileRegistroCatastale),
        QString::fromUtf16(payments::FileBollettini), QString::fromUtf16(payments::FileF24)};
    return nomi;
}

void CopiaSicurezzaArchivi()
{
    if (archiviIn(core::PercorsoApp()) == 0) {
        MsgBox(QStringLiteral("La cartella del programma non contiene nessun archivio."), vbInformation);
        return;
    }
    const std::optional<QString> cartella =
        cartellaScelta(QStringLiteral("Seleziona la cartella o il drive dove salvare gli archivi:"),
                       QStringLiteral("Seleziona un'altra cartella per le copie di sicurezza."));
    if (!cartella)
        return;
    const Esito esito = copiaArchivi(core::PercorsoApp(), *cartella, Turn::Skip);
    if (esito.errori.isEmpty())
        MsgBox(QStringLiteral("Copia di sicurezza effettuata.") + CrLf +
                   conteggio(QStringLiteral("Salvat"), esito.copiati.size()) + u'.',
               vbInformation);
    else
        MsgBox(messaggioErrori(QStringLiteral("Copia di sicurezza non effettuata."),
                               QStringLiteral("Copia di sicurezza incompleta."), QStringLiteral("Salvat"),
                               esito),
               vbExclamation);
}

void RipristinoArchivi()
{
    if (MsgBox(QStringLiteral("Attenzione: i file presenti nella cartella del programma verranno "
                              "sovrascritti.") +
                   CrLf + QStringLiteral("Vuoi continuare?"),
               vbYesNo + vbQuestion) == vbNo)
        return;
    const std::optional<QString> cartella = cartellaScelta(
        QStringLiteral("Seleziona la cartella o il drive dove sono le copie di sicurezza gli archivi:"),
        QStringLiteral("Seleziona la cartella delle copie di sicurezza."));
    if (!cartella)
        return;
    const Esito esito = copiaArchivi(*cartella, core::PercorsoApp(), Turn::Take);
    if (!esito.errori.isEmpty())
        MsgBox(messaggioErrori(QStringLiteral("Ripristino non effettuato."),
                               QStringLiteral("Ripristino incompleto."), QStringLiteral("Ripristinat"),
                               esito),
               vbExclamation);
    else if (esito.copiati.isEmpty())
        MsgBox(QStringLiteral("La cartella selezionata non conteneva nessun archivio.") + CrLf +
                   QStringLiteral("Seleziona una cartella valida."),
               vbInformation);
    else
        MsgBox(QStringLiteral("Copia di sicurezza ripristinate.") + CrLf +
                   conteggio(QStringLiteral("Ripristinat"), esito.copiati.size()) + u'.',
               vbInformation);
}

QString IndirizzoAliquoteComune(const QString &comune)
{
    return indirizzoAliquote(QString(), comune);
}

QString IndirizzoAliquoteProvincia(const QString &provincia)
{
    return indirizzoAliquote(provincia, QString());
}

const QStringList &Province()
{
    // In the order of the list: LA SPEZIA before L'AQUILA.
    static const QStringList nomi =
        QStringLiteral(
            "AGRIGENTO,ALESSANDRIA,ANCONA,AOSTA,AREZZO,ASCOLI PICENO,ASTI,AVELLINO,BARI,BELLUNO,"
            "BENEVENTO,BERGAMO,BIELLA,BOLOGNA,BOLZANO,BRESCIA,BRINDISI,CAGLIARI,CALTANISSETTA,CAMPOBASSO,"
            "CASERTA,CATANIA,CATANZARO,CHIETI,COMO,COSENZA,CREMONA,CROTONE,CUNEO,ENNA,FERRARA,FIRENZE,"
            "FOGGIA,FORLI-CESENA,FROSINONE,GENOVA,GORIZIA,GROSSETO,IMPERIA,ISERNIA,LA SPEZIA,L'AQUILA,"
            "LATINA,LECCE,LECCO,LIVORNO,LODI,LUCCA,MACERATA,MANTOVA,MASSA CARRARA,MATERA,MESSINA,MILANO,"
            "MODENA,NAPOLI,NOVARA,NUORO,ORISTANO,PADOVA,PALERMO,PARMA,PAVIA,PERUGIA,PESARO E URBINO,"
            "PESCARA,PIACENZA,PISA,PISTOIA,PORDENONE,POTENZA,PRATO,RAGUSA,RAVENNA,REGGIO CALABRIA,"
            "REGGIO EMILIA,RIETI,RIMINI,ROMA,ROVIGO,SALERNO,SASSARI,SAVONA,SIENA,SIRACUSA,SONDRIO,"
            "TARANTO,TERAMO,TERNI,TORINO,TRAPANI,TRENTO,TREVISO,TRIESTE,UDINE,VARESE,VENEZIA,"
            "VERBANO CUSIO OSSOLA,VERCELLI,VERONA,VIBO VALENTIA,VICENZA,VITERBO")
            .split(u',');
    return nomi;
}

} // namespace shell
