/*
 * Tests the shared string, folder, file and help-page helpers against real temporary folders and a
 * scripted desktop that records what is opened and which message boxes show. The field, separator
 * and replace tests check fixed values. The file tests set the program and temporary folders first
 * and clear them at the end, since the helpers build their paths from them. The help-page tests
 * check that a page number's bytes land under the given name in the temporary folder, replacing
 * whatever was there, that the desktop is then asked to open the file, and that a message box
 * shows when writing or opening fails.
 */
#include <gtest/gtest.h>

#include "core/helpers.h"
#include "core/resources.h"
#include "platform/paths.h"
#include "platform/tempfiles.h"
#include "platform/textfile.h"
#include "tests/support/files.h"
#include "tests/support/program_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace core;

TEST(Helpers, EstraiCampoCountsFieldsFromOne)
{
    // Each row gives a line, a field number counted from 1, and the expected field. A number below
    // 1, a number past the last field, or an empty field all give an empty string.
    const struct {
        const char *riga;
        int n;
        const char *campo;
    } cases[] = {
        {"a;b;c", 1, "a"}, {"a;b;c", 3, "c"}, {"a;b;c", 4, ""}, {"a;b;c", 0, ""},
        {"a;b;c", -1, ""}, {"a;;c", 2, ""},   {"a;b;", 3, ""},  {"abc", 1, "abc"},
        {"abc", 2, ""},    {"", 1, ""},       {";x", 1, ""},    {";x", 2, "x"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EstraiCampo(c.riga, ";", c.n), c.campo) << c.riga << " " << c.n;
        // CampoRiga takes a QString and a single-character separator, and must agree with
        // EstraiCampo on every row.
        EXPECT_EQ(CampoRiga(QString::fromLatin1(c.riga), u';', c.n), QLatin1String(c.campo))
            << c.riga << " " << c.n;
    }
    // Only the given separator splits, so the semicolon stays inside the second comma field.
    EXPECT_EQ(EstraiCampo("1,2;3", ",", 2), "2;3");
}

TEST(Helpers, SeparatorCountsAndCommasToSemicolons)
{
    // Adjacent commas count separately: this line has three commas and one semicolon.
    EXPECT_EQ(ContaVirgole("a,b,,c;d"), 3);
    EXPECT_EQ(ContaPuntiVirgola("a,b,,c;d"), 1);
    QString riga = "ROSSI,Via Roma,12";
    EXPECT_EQ(VirgoleInPuntiVirgola(riga), "ROSSI;Via Roma;12");
    // The argument is changed in place as well as returned.
    EXPECT_EQ(riga, "ROSSI;Via Roma;12");
}

TEST(Helpers, SostituisciTestoReplacesLeftToRightWithoutRescanning)
{
    QString nota = "uno\\due\\tre\\quattro";
    EXPECT_EQ(SostituisciTesto(nota, "\\", "\r\n"), "uno\r\ndue\r\ntre\r\nquattro");
    EXPECT_EQ(nota, "uno\r\ndue\r\ntre\r\nquattro");
    // A two-character pattern works too, and replacing it back gives the original text.
    EXPECT_EQ(SostituisciTesto(nota, "\r\n", "\\"), "uno\\due\\tre\\quattro");

    EXPECT_EQ(SostituisciTesto(QString("aaa"), "a", "aa"), "aaaaaa"); // inserted text is not scanned again
    EXPECT_EQ(SostituisciTesto(QString("Aa"), "a", "b"), "Ab");
    // A pattern longer than the text, or an empty pattern, leaves the text unchanged.
    EXPECT_EQ(SostituisciTesto(QString("a"), "ab", "x"), "a");
    EXPECT_EQ(SostituisciTesto(QString("abc"), "", "x"), "abc");
}

TEST(Helpers, FoldersAndFiles)
{
    QTemporaryDir program, temp;
    platform::setProgramFolder(program.path());
    platform::setTempFolder(temp.path());
    EXPECT_EQ(PercorsoApp(), program.path());
    // The temporary path comes back with a trailing slash and the program path without one, so
    // file names are appended to the temporary path directly.
    EXPECT_EQ(PercorsoTemp(), temp.path() + "/");

    const QString file = PercorsoTemp() + "ici.pdf";
    EXPECT_FALSE(EsisteFile(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // EsisteFile is true only for a regular file: a folder, a named pipe and an empty name all
    // give false.
    EXPECT_TRUE(EsisteFile(file));
    EXPECT_FALSE(EsisteFile(temp.path())); // a folder
    const QString pipe = temp.filePath("ici.dat");
    // mkfifo makes a named pipe, which would block an open for reading until a writer appears.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(EsisteFile(pipe)) << "and no wait for a writer";
    EXPECT_FALSE(EsisteFile(""));

    // Only what this run wrote is deleted, and only while it is still that file.
    CancellaFileTemp("ici.pdf");
    EXPECT_TRUE(QFile::exists(file)) << "not written by this run";
    // Written through writeTempFile, the file counts as this run's own, so the next call deletes
    // it.
    ASSERT_TRUE(platform::writeTempFile(file, "ours"));
    CancellaFileTemp("ici.pdf");
    EXPECT_FALSE(QFile::exists(file));
    CancellaFileTemp("ici.pdf"); // nothing there: nothing happens

    ASSERT_TRUE(platform::writeTempFile(file, "ours"));
    // Another writer replaces the content, and after that the helper no longer deletes the file.
    ASSERT_TRUE(platform::replaceFile(file, "another running copy's", platform::AtLink::Replace));
    CancellaFileTemp("ici.pdf");
    EXPECT_TRUE(QFile::exists(file)) << "written over since by someone else";

    // The QTemporaryDir folders are removed when the test ends, so the paths are cleared for the
    // tests that follow.
    platform::setProgramFolder({});
    platform::setTempFolder({});
}

TEST(Resources, HtmlPagesByNumber)
{
    const std::optional<QByteArray> guida = htmlResource(107);
    ASSERT_TRUE(guida.has_value());
    EXPECT_TRUE(guida->startsWith("<!DOCTYPE html>"));
    // A number with no page gives no value at all, not an empty array.
    EXPECT_EQ(htmlResource(999), std::nullopt);
}

TEST_F(ProgramTest, ApriPaginaHtmlWritesTheWholePageAndOpensIt)
{
    const QString path = tempPath("iciguida.htm");
    {
        QFile old(path); // a longer page left from before must not keep its tail
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
    }
    ApriPaginaHtml("iciguida.htm", 107);
    // The file must equal the page exactly, so the older 100000 bytes were truncated, not partly
    // overwritten.
    EXPECT_EQ(fileBytes(path), htmlResource(107).value());
    EXPECT_EQ(desktop->opened, QStringList{path});
}

TEST_F(ProgramTest, ApriPaginaHtmlWithAPageNotCarriedStillOpensTheFile)
{
    const QString missing = tempPath("Terreni.htm");
    ApriPaginaHtml("Terreni.htm", 999);
    EXPECT_EQ(fileBytes(missing), QByteArray()); // created empty

    const QString existing = tempPath("446.htm");
    {
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("vecchia");
    }
    ApriPaginaHtml("446.htm", 998);
    // An existing file is left untouched when the number has no page, and both files are still
    // opened, in call order.
    EXPECT_EQ(fileBytes(existing), QByteArray("vecchia"));
    EXPECT_EQ(desktop->opened, QStringList({missing, existing}));
}

TEST_F(ProgramTest, APageThatCannotBeWrittenOrOpenedIsTold)
{
    // No opener installed, or one that finds nothing for the page: the page stays written, and the user
    // learns where it is.
    const QString guida = tempPath("iciguida.htm");
    // Runs once for each failing opener. The message names the full path, and the page bytes are
    // checked to be written anyway.
    for (const auto opening : {ScriptedDesktop::Opening::NoHandler, ScriptedDesktop::Opening::HandlerFails}) {
        desktop->opening = opening;
        desktop->expectMsgBox(QString::fromUtf8("Impossibile aprire il file:\r\n") + guida +
                              QString::fromUtf8("\r\n\r\nNessun programma del sistema è riuscito ad aprirlo: "
                                                "aprirlo con un programma adatto."));
        ApriPaginaHtml("iciguida.htm", 107);
        EXPECT_EQ(desktop->shownBoxes.back().buttons, platform::vbExclamation + platform::vbOKOnly);
        EXPECT_EQ(desktop->shownBoxes.back().title, "Fiscoro");
        EXPECT_EQ(fileBytes(guida), htmlResource(107).value());
    }

    // A folder under the page's name: the write fails with its cause, and nothing is opened.
    desktop->opening = ScriptedDesktop::Opening::Opens;
    const QString terreni = tempPath("Terreni.htm");
    // A folder under the page name makes the write fail, and the message gives the path and the
    // cause.
    ASSERT_TRUE(QDir().mkdir(terreni));
    desktop->expectMsgBox(QString::fromUtf8("Impossibile scrivere la pagina da aprire:\r\n") + terreni +
                          QString::fromUtf8(": è una cartella, non un file"));
    ApriPaginaHtml("Terreni.htm", 106);
    EXPECT_EQ(desktop->shownBoxes.back().buttons, platform::vbExclamation + platform::vbOKOnly);
    // Only the two pages from the loop were opened; the failed write opens nothing.
    EXPECT_EQ(desktop->opened, QStringList({guida, guida}));
}

TEST_F(ProgramTest, PagesReplaceALinkPlantedInTheTemporaryFolder)
{
    // Someone who can write the temporary folder puts links under the fixed names: the page must go to
    // the name itself, never through the link into the file it points at.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("victim");
    {
        QFile victim(target);
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("mine");
    }
    const QString dangling = elsewhere.filePath("not-yet");
    // One link points at an existing file, the other at a name that does not exist yet.
    ASSERT_TRUE(QFile::link(target, tempPath("iciguida.htm")));
    ASSERT_TRUE(QFile::link(dangling, tempPath("Terreni.htm")));

    ApriPaginaHtml("iciguida.htm", 107);
    ApriPaginaHtml("Terreni.htm", 999); // a page not carried: an empty file is made
    // The linked file keeps its content and the dangling target is never created, because the
    // links themselves were replaced by plain files.
    EXPECT_EQ(fileBytes(target), "mine");
    EXPECT_FALSE(QFile::exists(dangling));
    EXPECT_FALSE(QFileInfo(tempPath("iciguida.htm")).isSymLink());
    EXPECT_EQ(fileBytes(tempPath("iciguida.htm")), htmlResource(107).value());
    EXPECT_FALSE(QFileInfo(tempPath("Terreni.htm")).isSymLink());
    EXPECT_EQ(fileBytes(tempPath("Terreni.htm")), QByteArray());
}
