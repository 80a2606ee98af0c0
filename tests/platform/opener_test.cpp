#include <gtest/gtest.h>

#include "platform/opener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

using namespace platform;

namespace
{

// A folder of the test's own put in place of PATH, where a stand-in for the desktop's opener can be
// placed; the real one is never run.
class OpenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));
    }
    void TearDown() override { qputenv("PATH", m_path); }

    // An opener that notes its arguments, then ends with the status given for the file's extension.
    void opener(const QByteArray &statusByExtension)
    {
        QFile script(bin.filePath("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" + QFile::encodeName(log()) +
                     "'\ncase \"$1\" in\n" + statusByExtension + "\nesac\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString log() const { return bin.filePath("arguments"); }

    static void awaitEnd(const DocumentOpener &opener)
    {
        const QDeadlineTimer deadline(10000);
        while (opener.watching() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_FALSE(opener.watching());
    }

    QTemporaryDir bin;

private:
    QByteArray m_path;
};

} // namespace

TEST_F(OpenerTest, WithNoOpenerInstalledOpeningFailsAtOnce)
{
    QStringList failed;
    DocumentOpener opener([&](const QString &path) { failed << path; });
    EXPECT_FALSE(opener.open("/tmp/fiscoro.pdf"));
    EXPECT_FALSE(opener.watching());
    EXPECT_TRUE(failed.isEmpty()) << "the caller, told at once, tells the user";
}

TEST_F(OpenerTest, AnOpenerThatEndsInFailureIsToldWhenItEnds)
{
    // "no method available" for PDF files, a browser for pages.
    opener("*.pdf) exit 3 ;;\n*) exit 0 ;;");
    QStringList failed;
    DocumentOpener opener([&](const QString &path) { failed << path; });
    // A name a shell would take apart: the opener must get it whole, as its one argument.
    const QString report = bin.filePath("rapporto d'archivio; $(touch x) `y` \"z\".pdf");
    const QString page = bin.filePath("iciguida.htm");
    ASSERT_TRUE(opener.open(report));
    ASSERT_TRUE(opener.open(page));
    EXPECT_TRUE(failed.isEmpty()) << "nothing is told before the opener ends";
    awaitEnd(opener);

    EXPECT_EQ(failed, QStringList{report});
    QFile arguments(log());
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    // The two openers run side by side, in either order.
    QStringList noted = QString::fromUtf8(arguments.readAll()).split(u'\n', Qt::SkipEmptyParts);
    noted.sort();
    QStringList expected{"1|" + report, "1|" + page};
    expected.sort();
    EXPECT_EQ(noted.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}
