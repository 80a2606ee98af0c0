#include "archives/forms/Archivio.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <functional>
#include <unistd.h>

#include "core/forms/MainForm.h"
#include "core/globals.h"
#include "platform/textfile.h"
#include "shell/forms/Principale.h"
#include "tests/archives/forms/archivio_di_prova.h"
#include "tests/support/fit.h"

using namespace platform;

namespace
{

const QString Tutti = QStringLiteral("*** TUTTI ***");
const QString DomandaElimina = QStringLiteral("Vuoi eliminare l'immobile selezionato?");
const QString Copiato = QStringLiteral("Fiscoro copiato negli appunti!");
const QStringList MenuCopia{"Copia dati negli appunti"};

// The archive window as the main frame's "Archivio" button opens it, over a small archive.
class ArchivioDati : public FinestraArchivio
{
protected:
    Archivio &apri()
    {
        form<Principale>().EseguiPulsante(3);
        a = &form<Archivio>();
        return *a;
    }
    // The rows as the user reads them, the four cells joined by TAB.
    QStringList righeMostrate()
    {
        QStringList out;
        for (int r = 0; r < a->MultiLista.ListCount(); ++r)
            out << a->MultiLista.List(r);
        return out;
    }
    bool pulsanti() { return a->Command1.Enabled() && a->Command2.Enabled(); }

    Archivio *a = nullptr;
};

// An archive written by the original program (Windows-1252 names, a lire year), with an empty line
// and a line cut short: every record is listed in the order of its whole line, and "*** TUTTI ***"
// stays the filter chosen in each list.
TEST_F(ArchivioDati, ListsAnOriginalArchiveSortedWithItsCountAndTotal)
{
    QFile originale(QStringLiteral(FISCORO_SOURCE_DIR "/tests/fixtures/ici_originale.dat"));
    ASSERT_TRUE(originale.open(QIODevice::ReadOnly));
    archivio(originale.readAll() + "\r\nVERDI ANNA;VIA PO 2\r\n");
    apri();
    EXPECT_EQ(a->Caption(), "Archivio dati");
    EXPECT_EQ(core::globals().FormAttivo, 3);
    EXPECT_EQ(righeMostrate(), (QStringList{
                                   "\t\t\t",
                                   QString::fromUtf8("BIANCHI LUCA\tLOC. PRÀ DI SOTTO\tSANT'AGATA\t2011"),
                                   QString::fromUtf8("D'AMATO NICOLÒ\tVIA SANT'ANTONIO 3\tCANTÙ\t2010"),
                                   "ROSSI MARIO\tVIA ROMA 1\tMILANO\t2000",
                                   "ROSSI MARIO\tVIA ROMA 1\tMILANO\t2011",
                                   "VERDI ANNA\tVIA PO 2\t\t",
                               }));
    EXPECT_EQ(a->lblNum.Caption(), "6");
    // 735.000 lire (379,60 euro), 225,17, 735,00 and 187,14.
    EXPECT_EQ(a->lblTot.Caption(), "1.526,91");
    for (ComboBox *filtro : {&a->Combo1, &a->Combo2, &a->Combo3}) {
        EXPECT_EQ(filtro->List(0), Tutti);
        EXPECT_EQ(filtro->Text(), Tutti);
    }
    EXPECT_EQ(a->Combo1.texts(), (QStringList{Tutti, "", "BIANCHI LUCA", QString::fromUtf8("D'AMATO NICOLÒ"),
                                              "ROSSI MARIO", "VERDI ANNA"}));
    EXPECT_EQ(a->Combo3.texts(), (QStringList{Tutti, "2011", "2010", "2000", ""}));
    EXPECT_FALSE(pulsanti());
}

TEST_F(ArchivioDati, FiltersCountAndTotalFollowTheRowsShown)
{
    archivio(righe({
        {.anno = "2001", .acconto = "500.000", .saldo = "500.000"},
        {.anno = "2010", .acconto = "100,00", .saldo = "50,00"},
        {.contribuente = "VERDI ANNA", .anno = "2010", .acconto = "7,00"},
        {.contribuente = "VERDI ANNA", .anno = "2008", .acconto = "3,00"},
    }));
    apri();
    EXPECT_EQ(a->Combo3.texts(), (QStringList{Tutti, "2010", "2008", "2001"}));
    scegli(a->Combo1, "ROSSI MARIO");
    EXPECT_EQ(righeMostrate(), (QStringList{"ROSSI MARIO\tVIA ROMA 1\tMILANO\t2001",
                                            "ROSSI MARIO\tVIA ROMA 1\tMILANO\t2010"}));
    EXPECT_EQ(a->lblNum.Caption(), "2");
    scegli(a->Combo3, "2001");
    EXPECT_EQ(righeMostrate(), QStringList{"ROSSI MARIO\tVIA ROMA 1\tMILANO\t2001"});
    EXPECT_EQ(a->lblTot.Caption(), "516,46") << "1.000.000 lire in euro";
    scegli(a->Combo1, Tutti);
    scegli(a->Combo3, "2010");
    EXPECT_EQ(a->lblNum.Caption(), "2");
    EXPECT_EQ(a->lblTot.Caption(), "157,00");
    scegli(a->Combo1, "VERDI ANNA");
    EXPECT_EQ(a->lblNum.Caption(), "1");
    scegli(a->Combo3, "2001");
    EXPECT_EQ(a->lblNum.Caption(), "0");
    EXPECT_EQ(a->lblTot.Caption(), "0,00");
}

// A listed record whose instalment is no number leaves the total unknown: the window says so, whole,
// rather than count it as 0; the total comes back once the filters leave the record out.
TEST_F(ArchivioDati, ADamagedInstalmentLeavesTheTotalUnknown)
{
    archivio(righe({{.acconto = "100,00"}}) +
             "K7 BAD;x;y;2011;1,00;6.5;5;0;0;12;6;6;100;0;0;30,00;30,00;0,00;abc;0,00;20,00;0,00;0\r\n");
    apri();
    EXPECT_EQ(a->lblNum.Caption(), "2");
    EXPECT_EQ(a->lblTot.Caption(), "non calcolabile");
    expectFitsTheFrame(*a);
    scegli(a->Combo1, "ROSSI MARIO");
    EXPECT_EQ(a->lblTot.Caption(), "100,00");
    scegli(a->Combo1, "K7 BAD");
    EXPECT_EQ(a->lblNum.Caption(), "1");
    EXPECT_EQ(a->lblTot.Caption(), "non calcolabile");
}

// A click on a row of any column chooses it in all four and enables the buttons; choosing a filter
// disables them again.
TEST_F(ArchivioDati, AClickedRowIsChosenInEveryColumn)
{
    archivio(righe({{.anno = "2010"}, {.anno = "2011"}, {.contribuente = "VERDI ANNA"}}));
    apri();
    clickItem(a->List1[2], 1);
    for (const ListBox &colonna : a->List1)
        EXPECT_EQ(colonna.ListIndex(), 1);
    EXPECT_TRUE(pulsanti());
    EXPECT_TRUE(a->List1[0].Focused()) << "the keys work the rows from the first column";
    pressKey(a->List1[0], vbKeyDown);
    for (const ListBox &colonna : a->List1)
        EXPECT_EQ(colonna.ListIndex(), 2);
    scegli(a->Combo1, "VERDI ANNA");
    EXPECT_FALSE(pulsanti());
}

// With a filter active, the clipboard copy holds the record of the row chosen, not the record at the
// same place in the whole archive; the right button and the menu key open the same menu.
TEST_F(ArchivioDati, CopyingARowPutsItsRecordOnTheClipboard)
{
    archivio(righe({
        {.anno = "2011", .acconto = "1,00"},
        {.contribuente = "VERDI ANNA",
         .tipo = "0",
         .principale = "1",
         .imposta = "735,00",
         .detrazione = "200,00",
         .proprietari = "2"},
    }));
    apri();
    scegli(a->Combo1, "VERDI ANNA");
    rightClickItem(a->List1[1], 0);
    EXPECT_EQ(desktop->clipboard, "") << "no row chosen yet: no menu";
    clickItem(a->List1[0], 0);
    desktop->expectPopupMenu(MenuCopia, 0);
    desktop->expectMsgBox(Copiato);
    rightClickItem(a->List1[3], 0);
    EXPECT_TRUE(desktop->clipboard.startsWith("Contribuente: VERDI ANNA\r"))
        << desktop->clipboard.toStdString();
    EXPECT_TRUE(desktop->clipboard.contains("\rAbitazione principale: SI\rNumero prop. ab. princ.: 2\r"));
    EXPECT_TRUE(desktop->clipboard.contains("\rDetrazione totale: 200,00\rICI dovuta: 535,00\r"));
    EXPECT_TRUE(desktop->clipboard.endsWith("Detrazione saldo: 0,00\r"));
    EXPECT_FALSE(desktop->clipboard.contains('\n'));
    EXPECT_EQ(desktop->shownBoxes.back().buttons, vbInformation | vbOKOnly);

    desktop->clipboard.clear();
    desktop->expectPopupMenu(MenuCopia, 0);
    desktop->expectMsgBox(Copiato);
    pressKey(a->List1[0], vbKeyApps);
    EXPECT_TRUE(desktop->clipboard.startsWith("Contribuente: VERDI ANNA\r"));
}

// Deleting rewrites ici.dat as it stands without the record, in the order of the sorted list; the
// filters go back to "*** TUTTI ***" and a name whose last record went is gone from its list.
TEST_F(ArchivioDati, DeletingARecordRewritesTheArchiveSorted)
{
    const Immobile verdi{.contribuente = "VERDI ANNA"}, rossi{}, bianchi{.contribuente = "BIANCHI LUCA"};
    archivio(righe({verdi, rossi, bianchi}));
    apri();
    scegli(a->Combo1, "VERDI ANNA");
    clickItem(a->List1[0], 0);
    desktop->expectMsgBox(DomandaElimina, vbNo);
    click(a->Command2);
    EXPECT_EQ(archivioSuDisco(), righe({verdi, rossi, bianchi})) << "No: nothing changes";

    // Meanwhile another running copy archives a record.
    const Immobile altro{.contribuente = "ALBERTI ADA"};
    ASSERT_TRUE(appendLine(programPath("ici.dat"), altro.riga()));
    desktop->expectMsgBox(DomandaElimina, vbYes);
    pressAccessKey('E');
    EXPECT_EQ(archivioSuDisco(), righe({altro, bianchi, rossi}));
    EXPECT_EQ(a->Combo1.texts(), (QStringList{Tutti, "ALBERTI ADA", "BIANCHI LUCA", "ROSSI MARIO"}));
    EXPECT_EQ(a->Combo1.Text(), Tutti);
    EXPECT_EQ(a->lblNum.Caption(), "3");
    EXPECT_FALSE(pulsanti());
}

// Of two records with one key, each row stands for its own record: the one clicked is the one copied,
// loaded or deleted, so that neither is out of reach.
TEST_F(ArchivioDati, TheRowClickedIsTheRecordActedOnEvenWithTwoOfOneKey)
{
    const Immobile primo{.contribuente = "VERDI LUCA",
                         .indirizzo = QString::fromUtf8("VIA € 5"),
                         .comune = "SIBENIK",
                         .anno = "2011",
                         .acconto = "1,00"};
    Immobile secondo = primo;
    secondo.acconto = QStringLiteral("2,00");
    const QByteArray entrambi = toWindows1252(primo.riga() + "\r\n" + secondo.riga() + "\r\n");
    archivio(entrambi);
    apri();
    ASSERT_EQ(a->MultiLista.List(0), a->MultiLista.List(1));
    for (int r : {1, 0, 1}) {
        clickItem(a->List1[r + 1], r);
        desktop->expectPopupMenu(MenuCopia, 0);
        desktop->expectMsgBox(Copiato);
        rightClickItem(a->List1[0], r);
        EXPECT_TRUE(desktop->clipboard.contains(
            QStringLiteral("\rRata acconto: %1\r").arg(r == 0 ? primo.acconto : secondo.acconto)))
            << "row " << r;
    }
    dblClickItem(a->List1[3], 1);
    EXPECT_EQ(core::globals().RataAcconto, secondo.acconto);

    archivio(entrambi);
    apri();
    clickItem(a->List1[0], 1);
    desktop->expectMsgBox(DomandaElimina, vbYes);
    click(a->Command2);
    EXPECT_EQ(archivioSuDisco(), toWindows1252(primo.riga() + "\r\n"));
}

TEST_F(ArchivioDati, DeletingTheLastRecordDeletesTheFile)
{
    archivio(righe({{.acconto = "5,00"}}));
    apri();
    clickItem(a->List1[0], 0);
    desktop->expectMsgBox(DomandaElimina, vbYes);
    click(a->Command2);
    EXPECT_FALSE(QFileInfo::exists(programPath("ici.dat")));
    EXPECT_EQ(a->MultiLista.ListCount(), 0);
    EXPECT_EQ(a->List2.ListCount(), 0);
    EXPECT_EQ(a->lblNum.Caption(), "0");
    EXPECT_EQ(a->lblTot.Caption(), "0,00");
    EXPECT_FALSE(pulsanti());
}

ssize_t discoPieno(int, const void *, size_t)
{
    errno = ENOSPC;
    return -1;
}

// A disk with room for this many more bytes, overwrites included (copy on write).
qint64 s_spazio = 0;
ssize_t spazioFinito(int fd, const void *dati, size_t n, off_t dove)
{
    if (qint64(n) > s_spazio) {
        errno = ENOSPC;
        return -1;
    }
    s_spazio -= qint64(n);
    return ::pwrite(fd, dati, n, dove);
}

// ici.dat shared with another folder by a hard link: a deletion whose copy over the front finds the disk
// full is told as a change to be completed, never as an archive left as it was; the next opening
// completes it.
TEST_F(ArchivioDati, ADeletionLeftToBeCompletedSaysSoAlone)
{
    const QByteArray contenuto = righe({{.anno = "2010"}, {.anno = "2011"}});
    archivio(contenuto);
    QTemporaryDir altra;
    ASSERT_EQ(::link(QFile::encodeName(programPath("ici.dat")).constData(),
                     QFile::encodeName(altra.filePath("ici.dat")).constData()),
              0);
    apri();
    clickItem(a->List1[0], 1);
    desktop->expectMsgBox(DomandaElimina, vbYes);
    desktop->expectMsgBox(
        QStringLiteral("Impossibile eliminare i dati dall'archivio:\r\n") + programPath("ici.dat") +
        QStringLiteral(": spazio insufficiente sul disco. Il cambiamento sarà completato appena "
                       "il file sarà aperto di nuovo."));
    s_spazio = contenuto.size() - 1; // the new text, not its copy too
    FileCalls chiamate;
    chiamate.writeAt = spazioFinito;
    setFileCalls(chiamate);
    click(a->Command2);
    setFileCalls({});
    QStringList lette;
    ASSERT_TRUE(readLines(altra.filePath("ici.dat"), lette));
    EXPECT_EQ(lette.size(), 1);
}

TEST_F(ArchivioDati, AFailedDeletionIsReportedAndLeavesArchiveAndWindowAsTheyWere)
{
    const QByteArray contenuto = righe({{.anno = "2010"}, {.anno = "2011"}});
    archivio(contenuto);
    apri();
    clickItem(a->List1[0], 1);
    desktop->expectMsgBox(DomandaElimina, vbYes);
    desktop->expectMsgBox(
        QStringLiteral("Impossibile eliminare i dati dall'archivio:\r\n") + programPath("ici.dat") +
        QStringLiteral(": spazio insufficiente sul disco\r\n\r\nL'archivio è rimasto com'era."));
    setWriteCall(discoPieno);
    click(a->Command2);
    setWriteCall(nullptr);
    EXPECT_EQ(archivioSuDisco(), contenuto);
    EXPECT_EQ(QDir(programDir.path()).entryList(QDir::Files), QStringList{"ici.dat"});
    EXPECT_EQ(a->MultiLista.ListCount(), 2);
    EXPECT_EQ(a->MultiLista.ListIndex(), 1);
    EXPECT_TRUE(pulsanti());
}

// Loading a record fills the calculation window with it, every box running its own handlers, the
// instalments shown rounded by the year; the archive window closes.
TEST_F(ArchivioDati, LoadingARecordFillsTheCalculationWindow)
{
    struct Caso {
        const char *anno, *acconto, *mostrato;
    } casi[] = {{"2008", "315,86", "316,00"}, {"2004", "315,86", "315,86"}, {"2001", "315.600", "316.000"}};
    for (const Caso &c : casi) {
        archivio(righe({{.contribuente = "bianchi luca",
                         .indirizzo = "VIA PO",
                         .comune = "Milano",
                         .anno = c.anno,
                         .tipo = "3",
                         .imposta = "631,72",
                         .detrazione = "0,00",
                         .acconto = c.acconto,
                         .saldo = c.acconto}}));
        apri();
        QPointer<Archivio> finestra = a;
        dblClickItem(a->List1[1], 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(finestra) << "the archive window closed";
        ASSERT_TRUE(isLoaded<MainForm>());
        MainForm &m = form<MainForm>();
        EXPECT_EQ(m.Combo1.Text(), "bianchi luca") << "no type-ahead while loading";
        EXPECT_EQ(m.Combo3.Text(), "VIA PO");
        EXPECT_EQ(m.Combo2.Text(), "Milano");
        EXPECT_EQ(m.Text2.Text(), c.anno);
        EXPECT_TRUE(m.Option1[3].Value());
        EXPECT_EQ(m.Text5.Text(), "5") << "the stored value over the type's default";
        EXPECT_EQ(m.Text6.Text(), "0") << "farmland stored with no dominical revaluation";
        EXPECT_EQ(m.Label12.Caption(), c.mostrato) << c.anno;
        EXPECT_EQ(m.Label14.Caption(), c.mostrato) << c.anno;
        EXPECT_EQ(core::globals().RataAcconto, c.acconto);
        EXPECT_EQ(m.Label10.Caption(), "631,72");
        EXPECT_EQ(core::globals().FormAttivo, 1);
        EXPECT_TRUE(m.Command3.Enabled()) << "the results are shown: the record can be archived again";
        EXPECT_FALSE(core::globals().InCaricamento);
    }
}

TEST_F(ArchivioDati, AMainHomeIsLoadedWithItsOwnersAndRatesWithAComma)
{
    const QByteArray record("ROSSI MARIO;VIA ROMA 1;MILANO;2011;1.000,00;6.5;5;0;200,00;12;6;6;50;0;1;"
                            "682,50;341,25;100,00;120,63;50,00;120,63;50,00;2\r\n");
    archivio(record);
    apri();
    clickItem(a->List1[0], 0);
    pressAccessKey('C');
    MainForm &m = form<MainForm>();
    EXPECT_EQ(m.Text4.Text(), "6,5");
    EXPECT_EQ(m.Text9.Text(), "50");
    EXPECT_EQ(m.Text7.Text(), "200,00");
    EXPECT_EQ(m.Check1.Value(), vbChecked);
    EXPECT_EQ(m.txtNum.Text(), "2") << "the stored owners over the 1 that ticking the box wrote";
    EXPECT_EQ(m.Label18.Caption(), "241,25");
    EXPECT_EQ(m.Label12.Caption(), "121,00");

    // The results shown are the record's own, the owners written after them included: archived again
    // as they stand, the record is the same.
    desktop->expectMsgBox(QStringLiteral("Vuoi archiviare questi dati?"), vbYes);
    desktop->expectMsgBox(QStringLiteral("L'anno indicato non è quello corrente, proseguo?"), vbYes);
    desktop->expectMsgBox(
        QStringLiteral("Questo immobile è già presente nell'archivio.\r\nVuoi sovrascriverlo?"), vbYes);
    desktop->expectMsgBox(QStringLiteral("Dati archiviati!"));
    click(m.Command3);
    EXPECT_EQ(archivioSuDisco(), record);
}

// A type beyond the six options fails its step alone: the reset's type stays chosen and every later
// step still writes its field.
TEST_F(ArchivioDati, AFailingStepOfTheLoadIsSkippedAndTheOthersRun)
{
    archivio(QByteArray("ROSSI MARIO;VIA ROMA 1;MILANO;2011;1.000,00;6.5;5;0;0;12;6;6;50;9;0;"
                        "735,00;367,50;0,00;183,75;0,00;183,75;0,00;0\r\n"));
    apri();
    clickItem(a->List1[0], 0);
    pressAccessKey('C');
    MainForm &m = form<MainForm>();
    EXPECT_TRUE(m.Option1[0].Value());
    EXPECT_EQ(m.Text5.Text(), "5");
    EXPECT_EQ(m.Text9.Text(), "50");
    EXPECT_EQ(m.Label10.Caption(), "367,50");
    EXPECT_EQ(m.Label12.Caption(), "184,00");
    EXPECT_EQ(m.txtNum.Text(), "0");
    EXPECT_EQ(m.Label18.Caption(), "367,50");
    EXPECT_FALSE(core::globals().InCaricamento);
}

// A double-click away from the rows, with none chosen, does nothing: the button it stands for is off.
TEST_F(ArchivioDati, ADoubleClickWithNoRowChosenDoesNothing)
{
    archivio(righe({{}}));
    apri();
    QWidget *righe = a->List1[0].view()->viewport();
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(5, righe->height() - 3),
                       righe->mapToGlobal(QPointF(5, righe->height() - 3)), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(righe, &doppio);
    EXPECT_FALSE(isLoaded<MainForm>());
    EXPECT_TRUE(isLoaded<Archivio>());
}

TEST_F(ArchivioDati, UsableFromTheKeyboard)
{
    archivio(righe({{.anno = "2010"}, {.anno = "2011"}}));
    apri();
    focus(a->Combo1);
    for (Control *prossimo : std::initializer_list<Control *>{&a->Combo2, &a->Combo3, &a->List1[0]}) {
        typeKeys(*a->ActiveControl(), "\r");
        EXPECT_TRUE(prossimo->Focused());
    }
    pressKey(a->List1[0], vbKeyDown);
    EXPECT_EQ(a->MultiLista.ListIndex(), 0);
    EXPECT_TRUE(pulsanti());
    pressKey(a->List1[0], vbKeyTab);
    EXPECT_TRUE(a->Command1.Focused());
    pressKey(a->Command1, vbKeyTab);
    EXPECT_TRUE(a->Command2.Focused());
    desktop->expectMsgBox(DomandaElimina, vbNo);
    pressKey(a->Command2, vbKeySpace);
    pressAccessKey('C');
    EXPECT_TRUE(isLoaded<MainForm>());
    EXPECT_EQ(form<MainForm>().Text2.Text(), "2010");
}

// The bar, laid over the last column, moves the four columns together.
TEST_F(ArchivioDati, TheBarScrollsTheFourColumnsTogether)
{
    QByteArray contenuto;
    for (int anno = 1990; anno < 2030; ++anno)
        contenuto += Immobile{.anno = QString::number(anno)}.riga().toLatin1() + "\r\n";
    archivio(contenuto);
    apri();
    QCoreApplication::processEvents();
    ASSERT_TRUE(a->VScroll1.Visible());
    EXPECT_EQ(a->VScroll1.Max(), 40 - a->MultiLista.VisibleCount());
    dragScrollBar(a->VScroll1, 7);
    for (const ListBox &colonna : a->List1)
        EXPECT_EQ(colonna.TopIndex(), 7);
    EXPECT_EQ(a->List1[3].List(a->List1[3].TopIndex()), "1997");
}

// With a row chosen, every way of moving the bar or the wheel scrolls the four columns, as they show
// on screen, and the row stays chosen.
TEST_F(ArchivioDati, TheColumnsScrollWithARowChosen)
{
    QByteArray contenuto;
    for (int anno = 1990; anno < 2030; ++anno)
        contenuto += Immobile{.anno = QString::number(anno)}.riga().toLatin1() + "\r\n";
    const int pagina = [&] {
        archivio(contenuto);
        apri();
        return int(a->MultiLista.VisibleCount());
    }();
    ASSERT_GT(pagina, 3);
    const int rotella = QApplication::wheelScrollLines();
    const struct {
        const char *come;
        std::function<void()> muovi;
        int cima; // 0: wherever the thumb went, but moved
    } casi[] = {
        {"the arrow, three times",
         [&] {
             for (int i = 0; i < 3; ++i)
                 clickScrollBar(a->VScroll1, ScrollBarPart::ArrowDown);
         },
         3},
        {"the trough", [&] { clickScrollBar(a->VScroll1, ScrollBarPart::TroughDown); }, pagina},
        {"the thumb", [&] { dragThumb(a->VScroll1, 40); }, 0},
        {"the wheel over a column", [&] { turnWheel(a->List1[1], 1); }, rotella},
        {"the wheel over the bar", [&] { turnWheel(a->VScroll1, 1); }, rotella},
    };
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.come);
        closeWindow(*a);
        apri();
        QCoreApplication::processEvents();
        clickItem(a->List1[0], 0);
        caso.muovi();
        const int cima = a->VScroll1.Value();
        EXPECT_GT(cima, 0);
        if (caso.cima) {
            EXPECT_EQ(cima, caso.cima);
        }
        for (ListBox &colonna : a->List1) {
            EXPECT_EQ(colonna.TopIndex(), cima);
            EXPECT_EQ(colonna.view()->indexAt(QPoint(1, 1)).row(), cima) << "the row the column shows first";
            EXPECT_EQ(colonna.ListIndex(), 0);
        }
        EXPECT_TRUE(pulsanti());
    }
}

// Where a screen reader says row r of a column stands on the screen, and the text it reads there. Read
// afresh each time: the offscreen platform has no accessibility bridge, so the column's accessible
// object, once made, would not hear of the rows a filter brings.
struct RigaDetta {
    QRect dove;
    QString testo;
};
RigaDetta rigaDetta(ListBox &colonna, int r)
{
    if (QAccessibleInterface *vecchia = QAccessible::queryAccessibleInterface(colonna.view()))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(vecchia));
    QAccessibleInterface *lista = QAccessible::queryAccessibleInterface(colonna.view());
    QAccessibleInterface *cella = lista ? lista->child(r) : nullptr;
    if (!cella)
        return {};
    return {cella->rect(), cella->text(QAccessible::Name)};
}

// A click that an assistive tool places at the centre of a row it was told of, taken by whatever
// stands there on the screen.
void clicAlCentro(const QRect &riga)
{
    const QPoint centro = riga.center();
    if (QWidget *sotto = QApplication::widgetAt(centro))
        QTest::mouseClick(sotto, Qt::LeftButton, {}, sotto->mapFromGlobal(centro));
}

// Row r of a column as the screen shows it.
QImage immagineRiga(ListBox &colonna, int r)
{
    QWidget *area = colonna.view()->viewport();
    const QRect riga = colonna.view()->visualRect(colonna.items().index(r));
    return area->grab(QRect(0, riga.top(), area->width(), riga.height())).toImage();
}

// Every row of the four columns is as wide as its column, drawn and told to a screen reader so,
// whatever the first row holds and after every filter: a text too long for its column ends with
// "…" inside it, and a click at the centre of a row as a screen reader tells it chooses that row.
TEST_F(ArchivioDati, RowsAreAsWideAsTheirColumnWhateverTheFirstRowHolds)
{
    archivio(righe({{}}));
    apri();
    const int larghezza = a->List1[0].view()->viewport()->width();
    const QFontMetrics metrica = a->List1[0].view()->fontMetrics();
    // The longest start of a long name that the taxpayer column shows whole, and one letter more.
    const QString condominio = QStringLiteral("AMMINISTRAZIONE CONDOMINIO VIA GARIBALDI 12 ").repeated(10);
    qsizetype intero = 1;
    while (metrica.horizontalAdvance(condominio.left(intero + 1)) <= larghezza)
        ++intero;
    // A record long in every column, never the first row but for the filter.
    const QString via = QStringLiteral("VIA GARIBALDI 12 ").repeated(20);
    const QString rossi = QStringLiteral("ROSSI MARIO ") + via;
    const Immobile lungo{.contribuente = rossi, .indirizzo = via, .comune = via, .anno = via};
    const Immobile corto{.contribuente = "VERDI ANNA"};

    const struct {
        const char *primo; // the first row, in every column, against the column
        QString testo;
    } casi[] = {
        {"narrower", QStringLiteral("AA")},
        {"as wide", condominio.left(intero)},
        {"wider", condominio.left(intero + 1)},
        {"of 3,000 characters", QString(3000, u'A')},
    };
    std::array<QImage, 4> comeDeveEssere; // the long record's row, drawn under a narrow first row
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.primo);
        closeWindow(*a);
        const QString t = caso.testo;
        archivio(righe({corto, lungo, {.contribuente = t, .indirizzo = t, .comune = t, .anno = t}}));
        apri();
        QCoreApplication::processEvents();
        ASSERT_EQ(a->List1[0].List(0), t);
        const auto comeUnaColonna = [&](int righe) {
            for (int k = 0; k < 4; ++k) {
                QWidget *area = a->List1[k].view()->viewport();
                const QRect visibile(area->mapToGlobal(QPoint(0, 0)), area->size());
                for (int r = 0; r < righe; ++r) {
                    const RigaDetta detta = rigaDetta(a->List1[k], r);
                    EXPECT_EQ(detta.testo, a->List1[k].List(r)) << "column " << k << ", row " << r;
                    EXPECT_EQ(detta.dove.left(), visibile.left()) << "column " << k << ", row " << r;
                    EXPECT_EQ(detta.dove.width(), visibile.width()) << "column " << k << ", row " << r;
                }
                const int lunga = a->MultiLista.ListCount() == 1 ? 0 : 1;
                if (comeDeveEssere[size_t(k)].isNull())
                    comeDeveEssere[size_t(k)] = immagineRiga(a->List1[k], lunga);
                EXPECT_EQ(immagineRiga(a->List1[k], lunga), comeDeveEssere[size_t(k)]) << "column " << k;
            }
        };
        comeUnaColonna(3);
        for (int k = 0; k < 4; ++k) {
            clicAlCentro(rigaDetta(a->List1[k], 2 - k % 3).dove);
            EXPECT_EQ(a->MultiLista.ListIndex(), 2 - k % 3) << "column " << k;
        }
        scegli(a->Combo1, rossi);
        comeUnaColonna(1);
    }
}

TEST_F(ArchivioDati, FitsTheFrame)
{
    archivio(righe({{}}));
    apri();
    expectFitsTheFrame(*a);
}

} // namespace
