#include "core/archivio.h"

#include "core/calcolo.h"
#include "core/entry.h"
#include "core/helpers.h"
#include "platform/byteset.h"
#include "platform/desktop.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "platform/textlines.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace core
{

QString RecordArchivio::Riga() const
{
    return ComponiRecord(*this, CampiArchivio);
}

RecordArchivio RecordArchivio::DaRiga(QStringView riga)
{
    return LeggiRecord(riga, CampiArchivio);
}

QString RecordArchivio::Chiave() const
{
    return ChiaveRiga(Riga());
}

int CercaChiave(const QStringList &righe, const QString &chiave)
{
    for (qsizetype i = 0; i < righe.size(); ++i) {
        if (HaChiave(righe[i], chiave, CampiChiave))
            return int(i);
    }
    return -1;
}

RecordArchivio RecordDaScheda(const SchedaCalcolo &s, Globals &g)
{
    const DatiIci &d = s.dati;
    for (QString *rata : {&g.RataAcconto, &g.RataSaldo}) {
        if (rata->isEmpty())
            *rata = QStringLiteral("0.00");
    }
    RecordArchivio r;
    r.Contribuente = s.contribuente;
    r.IndirizzoImmobile = s.indirizzo;
    r.ComuneUbicazione = s.comune;
    r.AnnoContributivo = d.annoImposta;
    r.RenditaCatastale = d.reddito;
    r.AliquotaIci = VirgolaInPunto(d.aliquotaPerMille);
    r.RivalutazioneCatastale = VirgolaInPunto(d.rivalutazioneCatastale);
    r.RivalutazioneDominicale = VirgolaInPunto(d.rivalutazioneDominicale);
    r.DetrazioneAbPrincipale = d.detrazione;
    r.TotaleMesi = d.mesi;
    r.MesiPrimoSemestre = d.mesiPrimoSemestre;
    r.MesiSecondoSemestre = s.mesiSecondoSemestre;
    r.PercentualePossesso = VirgolaInPunto(d.quota);
    r.TipologiaImmobile = QString::number(d.tipoScelto());
    r.AbitazionePrincipale = d.abitazionePrincipale ? QStringLiteral("1") : QStringLiteral("0");
    r.ImpostaTotale = s.impostaTotale;
    r.TotaleContribuente = s.totaleContribuente;
    r.DetrazioneTotale = s.detrazioneTotale;
    r.ImportoAcconto = g.RataAcconto;
    r.DetrazioneAcconto = s.detrazioneAcconto;
    r.ImportoSaldo = g.RataSaldo;
    r.DetrazioneSaldo = s.detrazioneSaldo;
    r.NumeroProprietari = d.proprietari;
    return r;
}

QString PercorsoArchivio(const QString &cartella)
{
    return QDir(cartella).filePath(QString::fromUtf16(FileArchivioCalcoli));
}

namespace
{

template <class Righe> bool leggiCalcoli(Righe &righe, bool *detto)
{
    const QString percorso = PercorsoArchivio(PercorsoApp());
    if (const platform::FileStatus stato = LeggiRigheArchivio(percorso, righe); !stato) {
        if (!detto || !*detto)
            platform::MsgBox(QStringLiteral("Impossibile leggere l'archivio dei calcoli:\r\n") +
                                 stato.message(),
                             platform::vbExclamation | platform::vbOKOnly, QStringLiteral("Fiscoro"));
        if (detto)
            *detto = true;
        righe = Righe();
        return false;
    }
    return EsisteFile(percorso);
}

} // namespace

platform::FileStatus LeggiArchivio(const QString &percorso, QStringList &righe)
{
    return LeggiRigheArchivio(percorso, righe);
}

platform::FileStatus LeggiArchivio(const QString &percorso, platform::TextLines &righe)
{
    return LeggiRigheArchivio(percorso, righe);
}

bool LeggiArchivioCalcoli(QStringList &righe)
{
    return leggiCalcoli(righe, nullptr);
}

bool LeggiArchivioCalcoli(platform::TextLines &righe, bool *detto)
{
    return leggiCalcoli(righe, detto);
}

ListeArchivio CaricaListe(const platform::TextLines &righe, const ValoriPresenti &comuniPresenti,
                          const ValoriPresenti &indirizziPresenti)
{
    ListeArchivio liste{righe, {}, {}, {}};
    // The fields are compared as the file's bytes, which stand for their texts one to one, and are
    // kept as views into them: the load costs little more than reading the file.
    struct Distinti {
        platform::ByteSet visti;
        QByteArray presenti; // the values already there, end to end in the file's code page
        std::vector<QByteArrayView> *lista;

        Distinti(std::vector<QByteArrayView> &l, const ValoriPresenti &giaPresenti) : lista(&l)
        {
            if (!giaPresenti)
                return;
            std::vector<qsizetype> fini;
            giaPresenti([&](QStringView valore) {
                // A text the file's code page cannot hold can match no field of the file.
                const bool tutti = std::all_of(valore.begin(), valore.end(), [](QChar c) {
                    return platform::fitsWindows1252(c.unicode());
                });
                if (!tutti)
                    return;
                presenti += platform::toWindows1252(valore);
                fini.push_back(presenti.size());
            });
            qsizetype inizio = 0;
            for (const qsizetype fine : fini) {
                visti.insert(QByteArrayView(presenti).sliced(inizio, fine - inizio));
                inizio = fine;
            }
        }
        void aggiungi(QByteArrayView campo)
        {
            if (visti.insert(campo))
                lista->push_back(campo);
        }
    };
    Distinti contribuenti(liste.contribuenti, {}), comuni(liste.comuni, comuniPresenti),
        indirizzi(liste.indirizzi, indirizziPresenti);
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QByteArrayView riga = righe.bytes(i);
        QByteArrayView campi[CampoComune];
        CampiDi(riga, campi, CampoComune);
        contribuenti.aggiungi(campi[CampoContribuente - 1]);
        comuni.aggiungi(campi[CampoComune - 1]);
        indirizzi.aggiungi(campi[CampoIndirizzo - 1]);
    }
    return liste;
}

platform::FileStatus ArchiviaRecord(const QString &percorso, const ValoriPresenti &presenti,
                                    const QString &record,
                                    const std::function<bool()> &confermaSovrascrittura,
                                    EsitoArchiviazione &esito, platform::TextLines &scritte)
{
    const QString chiave = ChiaveRiga(record);
    bool presente = false;
    presenti([&](QStringView riga) { presente = presente || HaChiave(riga, chiave, CampiChiave); });
    if (!presente) {
        const platform::FileStatus stato = platform::appendLine(percorso, record);
        if (stato)
            esito = EsitoArchiviazione::Aggiunto;
        return stato;
    }
    if (!confermaSovrascrittura()) {
        esito = EsitoArchiviazione::Rinunciato;
        return {};
    }
    platform::TextLines nuove;
    const platform::FileStatus stato = platform::rewriteLines(
        percorso,
        [&](const platform::TextLines &attuali, platform::LinePlan &piano) {
            // The lines are copied as the file holds them, each ended by CR LF; only the record of the
            // key, the first one if another copy wrote it twice, is left out. It may have gone from the
            // file meanwhile: then the new one is simply added.
            QString buffer;
            qsizetype tolta = -1;
            for (qsizetype i = 0; i < attuali.size(); ++i) {
                if (tolta < 0 && HaChiave(attuali.view(i, buffer), chiave, CampiChiave))
                    tolta = i;
                else
                    piano.keep(i);
            }
            // The same text already last in a file of CR LF lines comes out as the file is, and the
            // rewrite leaves it alone.
            piano.add(record);
            return platform::FileStatus();
        },
        platform::WhenEmpty::Keep, &nuove);
    if (stato) {
        scritte = std::move(nuove);
        esito = EsitoArchiviazione::Sostituito;
    }
    return stato;
}

QString ArchivioRimasto(const platform::FileStatus &stato)
{
    return stato.error() == platform::FileError::Pending
               ? QString()
               : QStringLiteral("\r\n\r\nL'archivio è rimasto com'era.");
}

bool RigaPrimoFormato(const QString &riga)
{
    return ContaPuntiVirgola(riga) == 0 && ContaVirgole(riga) == 21;
}

bool RigaConVirgole(const QString &riga)
{
    return ContaPuntiVirgola(riga) == 0 && ContaVirgole(riga) > 0;
}

void DaPrimoFormato(QString &riga)
{
    riga += QStringLiteral(",0");
}

void DaVirgole(QString &riga)
{
    VirgoleInPuntiVirgola(riga);
}

namespace
{

// A name is free when nothing stands there, not even a link that leads nowhere: the backup is made as a
// new file under it, never through a link.
bool NomeLibero(const QDir &cartella, const QString &nome)
{
    const QFileInfo file(cartella.filePath(nome));
    return !file.exists() && !file.isSymLink();
}

// The backups' names: iciold.dat, iciold1.dat, then iciold2.dat, iciold3.dat, ... as those are taken.
constexpr char16_t NomeBackup[] = u"iciold%1.dat";

QString PrimoLibero(const QDir &cartella, const QString &nome)
{
    if (NomeLibero(cartella, nome))
        return nome;
    for (int n = 2;; ++n) {
        const QString numerato = QString::fromUtf16(NomeBackup).arg(n);
        if (NomeLibero(cartella, numerato))
            return numerato;
    }
}

QString DomandaAggiornamento(const QString &versione)
{
    return QStringLiteral("Fiscoro ") + versione + QStringLiteral("\r\n\r\n") +
           QStringLiteral("I dati dell'archivio verranno aggiornati alla presente versione.\r") +
           QStringLiteral("Tali dati non saranno nè alterati nè modificati.\r\r") +
           QStringLiteral("Verrà creato un file di backup ICIOLD.DAT nella stessa\r") +
           QStringLiteral("cartella dell'applicazione, contenente i vecchi dati.\r\n\r\n") +
           QStringLiteral("Buon lavoro.");
}

// One stage of the upgrade: which lines it converts, and how.
struct Stadio {
    bool (*riconosce)(const QString &);
    void (*converte)(QString &);
    bool spostaBackup; // a backup already in iciold.dat moves to iciold1.dat first
    const char16_t *avviso;
};

// Whether line i is one the stage converts; riga then holds its text. Only a line without ";" needs
// reading as text, and a line as long as a read keeps is damage, held cut: it is no record of any layout.
bool DaConvertire(const Stadio &stadio, const platform::TextLines &righe, qsizetype i, QString &riga)
{
    const QByteArrayView byte = righe.bytes(i);
    if (byte.size() >= platform::LongestLine || byte.contains(';'))
        return false;
    riga = righe.text(i);
    return stadio.riconosce(riga);
}

// One stage, on the file as it is once the user has answered and under its lock: a byte copy of it
// goes to the backup, and the file is rewritten line by line, the lines of the stage converted, the
// others copied as they are. righe gets the new lines as a read keeps them. When the new file cannot be
// written the backups go back to where they were.
platform::FileStatus EseguiStadio(const QDir &cartella, const Stadio &stadio, platform::TextLines &righe)
{
    const QString percorso = PercorsoArchivio(cartella.path());
    const QString vecchio = cartella.filePath(QString::fromUtf16(NomeBackup).arg(QString()));
    QString spostato;
    QString backup;
    platform::TextLines scritte;
    const platform::FileStatus esito = platform::rewriteLines(
        percorso,
        [&](const platform::TextLines &attuali, platform::LinePlan &piano) {
            if (stadio.spostaBackup && QFileInfo::exists(vecchio)) {
                const QString libero =
                    cartella.filePath(PrimoLibero(cartella, QString::fromUtf16(NomeBackup).arg(1)));
                if (platform::FileStatus mosso = platform::moveFile(vecchio, libero); !mosso)
                    return mosso;
                spostato = libero;
            }
            // In pieces, as the file is now: the lock keeps every other writer out until the rewrite ends.
            backup = cartella.filePath(PrimoLibero(cartella, QString::fromUtf16(NomeBackup).arg(QString())));
            if (platform::FileStatus copia = platform::copyFile(percorso, backup, platform::Turn::Skip);
                !copia) {
                backup.clear();
                return copia;
            }
            QString riga;
            for (qsizetype i = 0; i < attuali.size(); ++i) {
                if (!DaConvertire(stadio, attuali, i, riga)) {
                    piano.keep(i);
                    continue;
                }
                stadio.converte(riga);
                piano.add(riga);
            }
            return platform::FileStatus();
        },
        platform::WhenEmpty::Keep, &scritte);
    if (esito) {
        righe = std::move(scritte);
        return esito;
    }
    if (!backup.isEmpty())
        QFile::remove(backup);
    if (!spostato.isEmpty()) {
        [[maybe_unused]] const platform::FileStatus indietro = platform::moveFile(spostato, vecchio);
    }
    return esito;
}

} // namespace

EsitoAggiornamento AggiornaArchivio(const QString &cartella, const QString &versione,
                                    const DialogoAggiornamento &dialogo, platform::TextLines *letto)
{
    platform::TextLines propri;
    platform::TextLines &righe = letto ? *letto : propri;
    const QDir dir(cartella);
    const QString percorso = PercorsoArchivio(cartella);
    if (!EsisteFile(percorso)) {
        righe = platform::TextLines();
        return EsitoAggiornamento::Nessuno;
    }
    const QString titolo = QStringLiteral("Fiscoro ") + versione;
    auto fallito = [&](const platform::FileStatus &stato) {
        dialogo.segnala(titolo, QStringLiteral("Impossibile aggiornare l'archivio dei dati:\r\n") +
                                    stato.message() + ArchivioRimasto(stato));
        return EsitoAggiornamento::Errore;
    };
    // A read that fails tells nothing of whether an update is due: it is told as a read.
    if (const platform::FileStatus stato = LeggiArchivio(percorso, righe); !stato) {
        dialogo.segnala(titolo,
                        QStringLiteral("Impossibile leggere l'archivio dei dati:\r\n") + stato.message());
        return EsitoAggiornamento::Errore;
    }
    const auto contiene = [&righe](const Stadio &stadio) {
        QString riga;
        for (qsizetype i = 0; i < righe.size(); ++i) {
            if (DaConvertire(stadio, righe, i, riga))
                return true;
        }
        return false;
    };

    const Stadio stadi[] = {
        {RigaPrimoFormato, DaPrimoFormato, false, u"Primo aggiornamento dati archivio completato."},
        {RigaConVirgole, DaVirgole, true, u"Aggiornamento dati archivio completato."},
    };
    EsitoAggiornamento esito = EsitoAggiornamento::Nessuno;
    for (const Stadio &stadio : stadi) {
        if (!contiene(stadio))
            continue;
        if (!dialogo.chiedi(titolo, DomandaAggiornamento(versione)))
            return EsitoAggiornamento::Rifiutato;
        if (const platform::FileStatus stato = EseguiStadio(dir, stadio, righe); !stato)
            return fallito(stato);
        dialogo.avvisa(titolo, QString::fromUtf16(stadio.avviso));
        esito = EsitoAggiornamento::Aggiornato;
    }
    return esito;
}

void RimuoviBackupIncompiuti(const QString &cartella)
{
    const QString nome = QString::fromUtf16(NomeBackup);
    const qsizetype numero = nome.indexOf(u"%1");
    platform::removeUnfinishedFiles(cartella,
                                    QRegularExpression::escape(nome.left(numero)) + QStringLiteral("[0-9]*") +
                                        QRegularExpression::escape(nome.sliced(numero + 2)),
                                    QString::fromLatin1(platform::NewFileSuffix));
}

std::optional<QString> RataMostrata(QStringView rata, int anno)
{
    const std::optional<double> valore = platform::numberOfText(rata);
    if (!valore)
        return std::nullopt;
    return anno::scrivi(anno::arrotondaRata(*valore, anno), anno);
}

std::optional<QString> DovutoMostrato(const RecordArchivio &record, int anno)
{
    const std::optional<double> imposta = platform::numberOfText(record.TotaleContribuente);
    const std::optional<double> detrazione = platform::numberOfText(record.DetrazioneTotale);
    if (!imposta || !detrazione)
        return std::nullopt;
    return anno::scrivi(*imposta - *detrazione, anno);
}

} // namespace core
