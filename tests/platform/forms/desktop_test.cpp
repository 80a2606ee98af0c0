#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/desktop.h"
#include "platform/forms/qtdesktop.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

using DesktopTest = WindowTest;

TEST_F(DesktopTest, OnlyOneInstanceHoldsTheLockAndAStaleLockDoesNotBlock)
{
    const QString lockPath = tempPath("fiscoro.lock");
    // A run that crashed: its process took the lock and ended without releasing it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile crashed(lockPath);
        _exit(crashed.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(lockPath));

    std::unique_ptr<Desktop> first = makeQtDesktop();
    EXPECT_FALSE(first->anotherInstanceRunning());
    EXPECT_FALSE(first->anotherInstanceRunning()); // asking again does not find itself
    std::unique_ptr<Desktop> second = makeQtDesktop();
    EXPECT_TRUE(second->anotherInstanceRunning());
    first.reset();
    EXPECT_FALSE(second->anotherInstanceRunning());
}

TEST_F(DesktopTest, InputBoxAndMousePointerThroughTheScript)
{
    desktop->expectInputBox("Nome del file:", "archivio");
    EXPECT_EQ(InputBox("Nome del file:"), "archivio");
    desktop->setMousePointer(vbHourglass);
    desktop->setMousePointer(vbDefault);
    EXPECT_EQ(desktop->pointers, std::vector<int>({vbHourglass, vbDefault}));
}

// A message box breaks its text only at the text's own line breaks, however long a line; Enter
// presses the default button, and Esc answers as Cancel or No do, or does nothing without them.
TEST_F(DesktopTest, AMessageBoxKeepsTheLinesOfItsTextAndAnswersByItsButtons)
{
    const QString righe[] = {
        QStringLiteral("Si precisa che il bollettino di versamento deve essere unico per tutti gli"),
        QStringLiteral("immobili posseduti nello stesso comune."),
        QStringLiteral("tale eccedenza può essere computata sull'imposta dovuta per le pertinenze"),
    };
    const QString testo = righe[0] + "\r\n" + righe[1] + "\r\n\r\n" + righe[2];
    const struct {
        int pulsanti;
        std::vector<int> tasti; // pressed in turn; then, if the box is still open, its last button
        int risposta;
    } casi[] = {
        {vbYesNo | vbQuestion, {Qt::Key_Escape}, vbNo},
        {vbYesNo | vbQuestion, {Qt::Key_Return}, vbYes},
        {vbYesNo | vbQuestion | vbDefaultButton2, {Qt::Key_Return}, vbNo},
        {vbOKOnly | vbInformation, {Qt::Key_Escape}, vbOK},
        {vbYesNoCancel | vbExclamation, {Qt::Key_Escape}, vbCancel},
        {vbAbortRetryIgnore | vbCritical, {Qt::Key_Escape}, vbIgnore},
    };
    std::unique_ptr<Desktop> qt = makeQtDesktop();
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.pulsanti);
        bool visto = false;
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            ASSERT_TRUE(box);
            visto = true;
            EXPECT_EQ(box->windowTitle(), "Fiscoro");
            QLabel *etichetta = nullptr;
            for (QLabel *l : box->findChildren<QLabel *>())
                etichetta = l->text().startsWith(righe[0]) ? l : etichetta;
            ASSERT_TRUE(etichetta);
            const QFontMetrics metrica(etichetta->font());
            for (const QString &riga : righe)
                EXPECT_GE(etichetta->width(), metrica.horizontalAdvance(riga)) << riga.toStdString();
            EXPECT_LT(etichetta->height(), 5 * metrica.lineSpacing()) << "four lines, none broken";
            for (int tasto : caso.tasti)
                QTest::keyClick(box, Qt::Key(tasto));
            if (box->isVisible())
                box->findChildren<QPushButton *>().back()->click();
        });
        EXPECT_EQ(qt->msgBox(testo, caso.pulsanti, "Fiscoro"), caso.risposta);
        EXPECT_TRUE(visto);
    }
}

// A message wider than a line breaks at its blanks, and a word too long for a line (a path) anywhere:
// every box fits the smallest screen, and its text loses nothing but the middle of a text too long
// for the screen.
TEST_F(DesktopTest, AMessageBoxBreaksLongLinesAndFitsTheSmallestScreen)
{
    const QString cartella = QStringLiteral(
        "/home/utente/Studio Rossi e Associati - Clienti 2011/Archivio ICI condiviso con il collega di "
        "studio (non spostare)/Fiscoro");
    const QString senzaSpazi = QStringLiteral("/srv/") + QString(300, u'x') + QStringLiteral("/ici.dat");
    const QString messaggi[] = {
        "Impossibile archiviare i dati:\r\n" + cartella + "/ici.dat: accesso negato",
        "Ripristino non effettuato.\r\nNon ripristinati:\r\n" + cartella + "/icicat.dat: accesso negato",
        "Impossibile leggere l'archivio:\r\n" + senzaSpazi + ": file o cartella inesistente",
        QStringList(200, cartella).join("\r\n"),
    };
    for (const QString &messaggio : messaggi) {
        const QSize size = messageBoxSize(messaggio, vbExclamation | vbOKOnly, "Fiscoro");
        EXPECT_LE(size.width(), 800 - 16) << messaggio.left(80).toStdString();
        EXPECT_LE(size.height(), 600 - 40) << messaggio.left(80).toStdString();
    }

    // What the box shows: the first message's words in their order, over more lines than its own two;
    // the path without blanks whole once its breaks are taken out.
    std::unique_ptr<Desktop> qt = makeQtDesktop();
    const auto mostrato = [&](const QString &messaggio) {
        QString testo;
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            ASSERT_TRUE(box);
            for (QLabel *l : box->findChildren<QLabel *>())
                testo = l->text().startsWith("Impossibile") ? l->text() : testo;
            box->findChildren<QPushButton *>().back()->click();
        });
        qt->msgBox(messaggio, vbExclamation | vbOKOnly, "Fiscoro");
        return testo;
    };
    const QString archiviazione = mostrato(messaggi[0]);
    EXPECT_GT(archiviazione.count(u'\n'), 1);
    EXPECT_EQ(archiviazione.simplified(), QString(messaggi[0]).replace("\r\n", " ").simplified());
    EXPECT_TRUE(mostrato(messaggi[2]).remove(u'\n').contains(senzaSpazi));
}

} // namespace
