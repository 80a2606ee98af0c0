// The calculation window's archive: the new calculation that reloads its lists, archiving a calculation
// into ici.dat, the lists read from it and the upgrade of an archive of an older layout.

#include "core/forms/MainForm.h"

#include "core/archivio.h"
#include "core/forms/mainform_p.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "platform/desktop.h"
#include "platform/vb.h"
#include "version.h"

#include <QCoreApplication>
#include <QTimer>

using namespace core;
using namespace platform;
using namespace mainform;

void MainForm::Command2_Click()
{
    Azzera();
    CaricaListe();
}

void MainForm::Command3_Click()
{
    if (!controllaRisultati())
        return;
    if (MsgBox(QStringLiteral("Vuoi archiviare questi dati?"), vbQuestion | vbYesNo, Titolo) != vbYes)
        return;
    if (!ControllaArchiviazione())
        return;
    if (ArchiviaDati())
        MsgBox(QStringLiteral("Dati archiviati!"), vbInformation | vbOKOnly, Titolo);
}

bool MainForm::ControllaArchiviazione()
{
    if (Text2.Text() != QString::number(annoDiOggi())) {
        if (MsgBox(QStringLiteral("L'anno indicato non è quello corrente, proseguo?"), vbQuestion | vbYesNo,
                   Titolo) != vbYes) {
            Text2.SetFocus();
            return false;
        }
    }
    const std::pair<ComboBox *, const char *> obbligatori[] = {
        {&Combo1, "Devi immettere il nome del contribuente."},
        {&Combo3, "Devi immettere l'indirizzo dell'immobile."},
        {&Combo2, "Devi immettere il comune di ubicazione dell'immobile."},
    };
    for (const auto &[combo, messaggio] : obbligatori) {
        if (combo->Text().isEmpty()) {
            MsgBox(QString::fromUtf8(messaggio), vbInformation | vbOKOnly, Titolo);
            combo->SetFocus();
            return false;
        }
    }
    return true;
}

bool MainForm::ArchiviaDati()
{
    const QString record = RecordDaScheda(Scheda(), globals()).Riga();

    const auto conferma = [] {
        return MsgBox(QStringLiteral("Questo immobile è già presente nell'archivio.\r\nVuoi sovrascriverlo?"),
                      vbQuestion | vbYesNo, Titolo) == vbYes;
    };
    EsitoArchiviazione esito{};
    platform::TextLines scritte;
    const platform::FileStatus stato = ArchiviaRecord(
        PercorsoArchivio(PercorsoApp()), [this](const auto &visita) { List1.forEachItem(visita); }, record,
        conferma, esito, scritte);
    if (!stato) {
        MsgBox(QStringLiteral("Impossibile archiviare i dati:\r\n") + stato.message(),
               vbExclamation | vbOKOnly, Titolo);
        return false;
    }
    switch (esito) {
    case EsitoArchiviazione::Aggiunto:
        List1.AddItem(record);
        return true;
    case EsitoArchiviazione::Sostituito:
        // The file was rewritten as it stood, with whatever others had added: the copy follows it.
        List1.Clear();
        m_archivio = std::move(scritte);
        List1.AddLines(m_archivio);
        return true;
    case EsitoArchiviazione::Rinunciato:
        break;
    }
    return false;
}

void MainForm::CaricaListe()
{
    // The file read again shares the bytes of m_archivio when it has not changed since; when it has,
    // they go before the new ones come, so that a large archive is never held twice.
    Combo1.Clear();
    List1.Clear();
    LeggiArchivioCalcoli(m_archivio, m_caricamento ? &m_rifiutoDetto : nullptr);
    const auto presenti = [](const ComboBox &box) {
        return [&box](const std::function<void(QStringView)> &visita) { box.forEachItem(visita); };
    };
    const ListeArchivio liste = core::CaricaListe(m_archivio, presenti(Combo2), presenti(Combo3));
    const std::pair<ComboBox *, const std::vector<QByteArrayView> *> combo[] = {
        {&Combo1, &liste.contribuenti}, {&Combo2, &liste.comuni}, {&Combo3, &liste.indirizzi}};
    for (const auto &[box, valori] : combo) {
        // One change of the box for all its new values.
        const platform::ItemList::Batch insieme(box->items());
        for (const QByteArrayView valore : *valori)
            box->AddItem(platform::fromWindows1252(valore));
    }
    List1.AddLines(liste.righe);
}

EsitoAggiornamento MainForm::AggiornaArchivio()
{
    DialogoAggiornamento dialogo;
    dialogo.chiedi = [](const QString &t, const QString &domanda) {
        return MsgBox(domanda, vbQuestion | vbYesNo, t) == vbYes;
    };
    dialogo.avvisa = [](const QString &t, const QString &avviso) {
        MsgBox(avviso, vbInformation | vbOKOnly, t);
    };
    dialogo.segnala = [](const QString &t, const QString &errore) {
        MsgBox(errore, vbExclamation | vbOKOnly, t);
    };
    const EsitoAggiornamento esito =
        core::AggiornaArchivio(PercorsoApp(), QStringLiteral(FISCORO_VERSION), dialogo, &m_archivio);
    // A declined upgrade ends the program before anything else happens.
    if (esito == EsitoAggiornamento::Rifiutato)
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return esito;
}
