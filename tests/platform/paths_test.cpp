/*
 * Tests how the temporary and program folders are chosen. The temporary folder is a private folder
 * named after the effective user id, made under TMPDIR, with the program folder as the last
 * resort. The fixture points TMPDIR at a fresh folder for each test and clears both overrides, so
 * every test starts from the computed folders.
 */
#include <gtest/gtest.h>

#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace
{

// lstat reports a link's own mode, not its target's; on failure the zeroed stat gives 0.
mode_t modeOf(const QString &path)
{
    struct stat st {
    };
    lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

// Points the system temporary folder somewhere for one test.
class SystemTemp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(root.path()));
        // An empty value removes the override, so folders set by an earlier test do not carry
        // over.
        setTempFolder({});
        setProgramFolder({});
    }
    void TearDown() override
    {
        // isNull tells an unset TMPDIR from an empty one, so each is restored as it was.
        if (saved.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", saved);
    }

    QString usual() const { return root.filePath(QStringLiteral("fiscoro-%1").arg(geteuid())); }

    QTemporaryDir root;
    QByteArray saved;
};

} // namespace

TEST_F(SystemTemp, TempFolderIsPrivateAndEndsWithASeparator)
{
    const QString temp = tempFolder();
    EXPECT_EQ(temp, usual() + "/");
    EXPECT_TRUE(QFileInfo(temp).isDir());
    EXPECT_EQ(modeOf(temp), 0700u);
    // A second call returns the same folder rather than making another.
    EXPECT_EQ(tempFolder(), temp);
}

TEST_F(SystemTemp, OwnFolderLeftOpenIsClosed)
{
    // mkdir's mode is narrowed by the umask, so chmod sets 0777 exactly before tempFolder must
    // close it to 0700.
    ASSERT_EQ(mkdir(QFile::encodeName(usual()).constData(), 0777), 0);
    chmod(QFile::encodeName(usual()).constData(), 0777);
    EXPECT_EQ(tempFolder(), usual() + "/");
    EXPECT_EQ(modeOf(usual()), 0700u);
}

TEST_F(SystemTemp, ALinkInPlaceOfTheFolderIsNotFollowed)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), usual()));
    const QString temp = tempFolder();
    // A fresh name beginning with the usual one plus "-" is chosen instead of the link's target.
    EXPECT_TRUE(temp.startsWith(usual() + "-")) << temp.toStdString();
    EXPECT_EQ(modeOf(temp), 0700u);
}

TEST_F(SystemTemp, WithoutATemporaryFolderTheProgramFolderServes)
{
    // A folder where no private folder can be made, as on a full temporary file system; /proc refuses
    // even root.
    qputenv("TMPDIR", "/proc");
    // The fallback ends with a separator like any other temporary folder.
    EXPECT_EQ(tempFolder(), QCoreApplication::applicationDirPath() + "/");
}

TEST_F(SystemTemp, ATmpdirThatNamesNoFolderCountsAsUnset)
{
    QFile file(root.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A relative path, a missing folder, a plain file and an empty value each fall back to /tmp.
    for (const QByteArray &tmpdir : {QByteArray("relative/tmp"), QFile::encodeName(root.filePath("missing")),
                                     QFile::encodeName(file.fileName()), QByteArray()}) {
        qputenv("TMPDIR", tmpdir);
        // The usual name, or a fresh one beside it when someone else holds that.
        EXPECT_TRUE(tempFolder().startsWith(QStringLiteral("/tmp/fiscoro-%1").arg(geteuid())))
            << tmpdir.constData() << " gave " << tempFolder().toStdString();
    }
}

TEST_F(SystemTemp, OverridesForTests)
{
    setProgramFolder("/opt/fiscoro/");
    setTempFolder("/tmp/t");
    // A trailing separator is dropped from the program folder but kept on the temporary one.
    EXPECT_EQ(programFolder(), "/opt/fiscoro");
    EXPECT_EQ(tempFolder(), "/tmp/t/");
    setProgramFolder("/");
    EXPECT_EQ(programFolder(), ""); // so that programFolder() + "/ici.dat" names /ici.dat
    setProgramFolder({});
    setTempFolder({});
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath());
}
