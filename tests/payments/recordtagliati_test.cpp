// A record damaged by junk after its last field, longer than a read keeps (the windows list only its
// start), in each of the four archives: deleting it as the windows delete it, and changing it where a
// window can, takes its whole line, once, and leaves every other line byte for byte.

#include "archives/archiviodati.h"
#include "archives/catasto.h"
#include "core/archivio.h"
#include "payments/archiviopagamenti.h"
#include "payments/bollettino.h"
#include "payments/f24.h"
#include "platform/textfile.h"
#include "platform/textlines.h"
#include "tests/support/files.h"
#include "tests/support/program_test.h"

#include <QFile>

namespace
{

// How a window deletes or changes the record it lists as `letta` (what a read keeps of it); `riga` is
// the record that a change writes.
using Elimina = std::function<platform::FileStatus(const QString &percorso, const QStringList &lette,
                                                   const QString &letta)>;
using Modifica =
    std::function<platform::FileStatus(const QString &percorso, const QString &letta, const QString &riga)>;

QString campi(const QString &inizio, int quanti)
{
    QStringList tutti = inizio.split(u';');
    while (tutti.size() < quanti)
        tutti << QStringLiteral("0");
    return tutti.join(u';');
}

platform::FileStatus eliminaPagamento(const QString &percorso, const QStringList &lette, const QString &letta)
{
    return payments::EliminaRecordPagamento(percorso, lette, int(lette.indexOf(letta)) + 1);
}

// The save reads the archive as the window does, and tells of its damaged line once.
template <size_t N> Modifica salvaPagamento(ScriptedDesktop &desktop, const std::array<int, N> &chiave)
{
    return [&desktop, chiave](const QString &percorso, const QString &, const QString &riga) {
        desktop.expectMsgBox(
            QStringLiteral("L'archivio icif24.dat contiene righe danneggiate, troppo lunghe per "
                           "essere dati del programma.\r\nDi queste righe viene mostrato solo "
                           "l'inizio; il file resta com'è."));
        QStringList archivio;
        payments::EsitoSalvataggio esito{};
        return payments::SalvaRecordPagamento(
            percorso, riga, chiave, [] { return true; }, archivio, esito);
    };
}

class RecordTagliati : public ProgramTest
{
};

TEST_F(RecordTagliati, ACutRecordIsDeletedOrChangedWholeAndOnce)
{
    const QByteArray danno(20 * 1024, 'x'); // after the last field: part of it, as a read sees it
    const struct Caso {
        const char *file;
        int campi;
        QString prima, tagliata, dopo; // tagliata is the damaged one, before its junk
        QString cambiata;              // with the key of tagliata; empty where no window changes it
        Elimina elimina;
        Modifica modifica;
        // The lines after a change: where the archive puts a changed record.
        std::function<QStringList(const QString &, const QString &, const QString &)> dopoModifica;
    } casi[] = {
        {"ici.dat", 23, "ANNA;VIA A;ROMA;2010", "CLIENTE 000002;VIA B;ROMA;2010", "ZENO;VIA C;ROMA;2010",
         "CLIENTE 000002;VIA B;ROMA;2010;1",
         [](auto &p, auto &, auto &l) { return archives::EliminaRecord(p, l); },
         [](const QString &p, const QString &l, const QString &r) {
             core::EsitoArchiviazione esito{};
             platform::TextLines scritte;
             return core::ArchiviaRecord(
                 p, [&](const auto &visita) { visita(l); }, r, [] { return true; }, esito, scritte);
         },
         [](auto &a, auto &c, auto &z) {
             return QStringList{a, z, c};
         }},
        {"icicat.dat", 18, "ANNA;ROMA;VIA A;0", "CLIENTE 000002;ROMA;VIA B;0", "ZENO;ROMA;VIA C;0",
         "CLIENTE 000002;ROMA;VIA B;1",
         [](auto &p, auto &, auto &l) {
             return archives::RiscriviCatasto(p, [&](QStringView r) { return r == l; }, {});
         },
         [](const QString &p, const QString &l, const QString &r) {
             return archives::RiscriviCatasto(
                 p, [&](QStringView a) { return a == l; }, r);
         },
         [](auto &a, auto &c, auto &z) {
             return QStringList{a, c, z};
         }},
        // The slip's key holds its last field, the first name, which the junk makes another one: a
        // slip saved again is another slip. Deleting it is what the saved-forms list does.
        {"icibol.dat", 18, "1,00;1;A;B;;ROMA", "2,00;1;A;B;;ROMA", "3,00;1;A;B;;ROMA", QString(),
         eliminaPagamento, nullptr, nullptr},
        {"icif24.dat", 23, "ANNA;A;CF;H501;A", "CLIENTE;000002;CF;H501;A", "ZENO;Z;CF;H501;A",
         "CLIENTE;000002;CF;H501;A;X", eliminaPagamento, salvaPagamento(*desktop, payments::ChiaveF24),
         [](auto &a, auto &c, auto &z) {
             return QStringList{a, c, z};
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.file);
        const QString percorso = programPath(QString::fromLatin1(c.file));
        const QString prima = campi(c.prima, c.campi), tagliata = campi(c.tagliata, c.campi),
                      dopo = campi(c.dopo, c.campi);
        const QByteArray file =
            (prima + "\r\n" + tagliata).toLatin1() + danno + ("\r\n" + dopo + "\r\n").toLatin1();
        const auto scrivi = [&] {
            QFile f(percorso);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(file);
        };
        // What the window lists.
        scrivi();
        QStringList lette;
        ASSERT_TRUE(platform::readLines(percorso, lette));
        ASSERT_EQ(lette.size(), 3);
        ASSERT_EQ(lette[1].size(), platform::LongestLine);

        ASSERT_TRUE(c.elimina(percorso, lette, lette[1]));
        EXPECT_EQ(fileBytes(percorso), (prima + "\r\n" + dopo + "\r\n").toLatin1());

        if (!c.modifica)
            continue;
        scrivi();
        const QString cambiata = campi(c.cambiata, c.campi);
        ASSERT_TRUE(c.modifica(percorso, lette[1], cambiata));
        EXPECT_EQ(fileBytes(percorso),
                  (c.dopoModifica(prima, cambiata, dopo).join("\r\n") + "\r\n").toLatin1());
    }
}

} // namespace
