// The frame's reports: the print button's dispatch on the window opened last, and the procedures
// that hand what a window shows (its Scheda) to its drawing, write the file into the temporary
// folder and open it in the PDF viewer.

#include "shell/forms/Principale.h"

#include "archives/forms/Archivio.h"
#include "archives/forms/Immobili.h"
#include "archives/forms/Verifica.h"
#include "core/esitopdf.h"
#include "core/forms/MainForm.h"
#include "core/forms/Ravvedimento.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "pdf/FileInUso.h"
#include "platform/desktop.h"
#include "platform/tempfiles.h"
#include "platform/textcase.h"
#include "shell/report_archivio.h"
#include "shell/report_calcolo.h"
#include "shell/report_catasto.h"
#include "shell/report_comune.h"
#include "shell/report_immobile.h"
#include "shell/report_ravvedimento.h"

using namespace platform;
using namespace shell;

namespace
{

QString percorsoReport(const char *file)
{
    return core::PercorsoTemp() + QString::fromLatin1(file);
}

// True when the report's file is held by another program; the user has then been told.
bool fileInUso(const char *file)
{
    return VerificaFileInUso(percorsoReport(file),
                             [](const QString &avviso) { MsgBox(avviso, vbInformation + vbOKOnly); });
}

// Writes a report of the data under its name in the temporary folder and opens it. A failure is
// shown with its cause; the earlier file of the same name, if any, is then left as it was and not
// opened.
template <class Dati>
void stampaReport(const char *file, const Dati &dati,
                  FileStatus (*disegno)(const Dati &dati, const DestinazioneReport &destinazione))
{
    const QString percorso = percorsoReport(file);
    const FileStatus esito = disegno(dati, {percorso, desktop().now()});
    if (!esito) {
        MsgBox(core::StampaNonEseguita(esito), vbExclamation + vbOKOnly);
        return;
    }
    // The clean-up at exit deletes the file as one this run wrote.
    noteTempFile(percorso);
    showDocument(percorso);
}

// A list with nothing to print refuses with its message.
bool vuota(qsizetype righe, const char *messaggio)
{
    if (righe > 0)
        return false;
    MsgBox(QString::fromUtf8(messaggio), vbExclamation + vbOKOnly);
    return true;
}

RataComuneStampa rataComune(const archives::TotaliContribuente::Colonna &c)
{
    return {c.rata, c.detrazione, c.numero, c.agricoli, c.aree, c.principale, c.altri};
}

DatiComuneStampa datiComune(const archives::SchedaTotali &s)
{
    DatiComuneStampa d;
    d.contribuente = s.contribuente;
    d.comune = s.comune;
    d.anno = s.anno;
    d.impostaTotale = s.totali.imposta;
    d.detrazioneTotale = s.totali.detrazione;
    d.versamentoDovuto = s.totali.dovuto;
    d.acconto = rataComune(s.totali.acconto);
    d.saldo = rataComune(s.totali.saldo);
    d.unica = rataComune(s.totali.unica);
    d.immobili = s.immobili;
    return d;
}

} // namespace

void Principale::Stampa()
{
    // A window that is not open is read as it opens, empty: its test refuses. What the test read is
    // what the report prints: nothing can change it behind the question, which is modal.
    const char *file = nullptr;
    QString domanda;
    std::function<void()> report;
    switch (core::globals().FormAttivo) {
    case 1: {
        // The bar takes no focus: an amount still being typed is read, or refused, first.
        if (!form<MainForm>().ValidateControls())
            return;
        core::SchedaCalcolo calcolo = form<MainForm>().Scheda();
        if (!ControllaCalcolo(calcolo))
            return;
        domanda = QStringLiteral("Vuoi stampare il Fiscoro eseguito?");
        file = FileCalcolo;
        report = [this, calcolo = std::move(calcolo)] { StampaCalcoloPdf(calcolo); };
        break;
    }
    case 2: {
        archives::SchedaTotali totali = form<Verifica>().Scheda();
        if (vuota(totali.immobili.size(), "Non ci sono dati selezionati da stampare!"))
            return;
        domanda = QStringLiteral("Vuoi stampare il Fiscoro per il contribuente ed il comune selezionato?");
        file = FileComune;
        report = [this, totali = std::move(totali)] {
            if (totali.unica)
                StampaComuneUnicaPdf(totali);
            else
                StampaComunePdf(totali);
        };
        break;
    }
    case 3: {
        archives::SchedaArchivio archivio = form<Archivio>().Scheda();
        if (vuota(archivio.archivio.size(), "Non ci sono dati in archivio da stampare!"))
            return;
        domanda = QStringLiteral("Vuoi stampare l'archivio degli immobili selezionati?");
        file = FileArchivio;
        report = [this, archivio = std::move(archivio)] { StampaArchivioPdf(archivio); };
        break;
    }
    case 4: {
        // The page names the owner as the box shows it: a name typed and not picked has its own
        // properties listed first.
        form<Immobili>().AggiornaElenco();
        archives::SchedaRegistro registro = form<Immobili>().Scheda();
        if (vuota(registro.elenco.size(), "Non ci sono dati catastali da stampare!"))
            return;
        domanda = QStringLiteral("Vuoi stampare i dati catastali degli immobili di ") +
                  upperCase(registro.proprietario) + u'?';
        file = FileCatasto;
        report = [this, registro = std::move(registro)] { StampaCatastoPdf(registro); };
        break;
    }
    case 5: {
        Ravvedimento &finestra = form<Ravvedimento>();
        if (!finestra.ValidateControls())
            return;
        core::SchedaRavvedimento ravvedimento = finestra.Scheda();
        if (ravvedimento.totale.isEmpty()) {
            MsgBox(QStringLiteral("Non ci sono calcoli da stampare!"), vbExclamation + vbOKOnly);
            return;
        }
        // The page shows the inputs beside the results: only the results of those inputs.
        if (!finestra.ControllaRisultati())
            return;
        domanda = QStringLiteral("Vuoi stampare il calcolo del ravvedimento?");
        file = FileRavvedimento;
        report = [this, ravvedimento = std::move(ravvedimento)] { StampaRavvedimentoPdf(ravvedimento); };
        break;
    }
    default:
        return;
    }
    if (MsgBox(domanda, vbQuestion + vbYesNo) != vbYes)
        return;
    if (fileInUso(file))
        return;
    report();
}

bool Principale::ControllaCalcolo(const core::SchedaCalcolo &calcolo)
{
    const CampoCalcolo campo = shell::ControllaCalcolo(calcolo, desktop().now().date());
    form<MainForm>().PortaIlFuoco(campo);
    return campo == CampoCalcolo::Nessuno;
}

void Principale::StampaCalcoloPdf(const core::SchedaCalcolo &calcolo)
{
    stampaReport(FileCalcolo, calcolo, shell::StampaCalcoloPdf);
}

void Principale::StampaComunePdf(const archives::SchedaTotali &totali)
{
    stampaReport(FileComune, datiComune(totali), shell::StampaComunePdf);
}

void Principale::StampaComuneUnicaPdf(const archives::SchedaTotali &totali)
{
    stampaReport(FileComune, datiComune(totali), shell::StampaComuneUnicaPdf);
}

void Principale::StampaArchivioPdf(const archives::SchedaArchivio &archivio)
{
    stampaReport(FileArchivio, archivio, shell::StampaArchivioPdf);
}

void Principale::StampaCatastoPdf(const archives::SchedaRegistro &registro)
{
    // The window keeps the printed records, in print order.
    form<Immobili>().MostraStampati(RaggruppaCatasto(registro));
    stampaReport(FileCatasto, registro, shell::StampaCatastoPdf);
}

void Principale::StampaRavvedimentoPdf(const core::SchedaRavvedimento &ravvedimento)
{
    stampaReport(FileRavvedimento, ravvedimento, shell::StampaRavvedimentoPdf);
}

void Principale::StampaImmobilePdf(const archives::SchedaImmobile &immobile)
{
    // Called by the cadastral record window's own print button, with no check before it.
    if (fileInUso(FileImmobile))
        return;
    stampaReport(FileImmobile, immobile, shell::StampaImmobilePdf);
}
