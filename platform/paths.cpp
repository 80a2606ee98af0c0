#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

namespace
{

QString programOverride;
QString tempOverride;
QString tempCached;
QString tempCachedUnder; // the system temporary folder that tempCached was made under

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

QString withoutSeparator(QString folder)
{
    if (folder.endsWith(QDir::separator()))
        folder.chop(1);
    return folder;
}

// An existing folder is used only when it is a real folder (not a link), ours, and closed to
// others; a looser mode on our own folder is tightened.
bool isPrivateFolder(const QByteArray &path)
{
    struct stat st {
    };
    if (lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    return (st.st_mode & 077) == 0 || chmod(path.constData(), 0700) == 0;
}

// The system temporary folder: TMPDIR when it names an existing folder by an absolute path. Anything
// else counts as unset, since a relative name would land wherever the program was started from.
QString systemTempFolder()
{
    const QString named = qEnvironmentVariable("TMPDIR");
    if (QDir::isAbsolutePath(named) && QFileInfo(named).isDir())
        return QDir::cleanPath(named);
    return QStringLiteral("/tmp");
}

QString makePrivateTempFolder(const QString &under)
{
    const QString base = under + QStringLiteral("/fiscoro-%1").arg(geteuid());
    const QByteArray path = QFile::encodeName(base);
    if (mkdir(path.constData(), 0700) == 0 || (errno == EEXIST && isPrivateFolder(path)))
        return QDir::toNativeSeparators(base);
    // Someone else holds the usual name: take a fresh folder of our own instead.
    QByteArray pattern = path + "-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr)
        return QDir::toNativeSeparators(QFile::decodeName(pattern));
    return {};
}

} // namespace

QString programFolder()
{
    const QString folder =
        programOverride.isEmpty() ? QCoreApplication::applicationDirPath() : programOverride;
    return withoutSeparator(QDir::toNativeSeparators(folder));
}

QString tempFolder()
{
    if (!tempOverride.isEmpty())
        return withSeparator(QDir::toNativeSeparators(tempOverride));
    const QString under = systemTempFolder();
    if (tempCached.isEmpty() || tempCachedUnder != under) {
        tempCachedUnder = under;
        tempCached = makePrivateTempFolder(under);
    }
    return withSeparator(tempCached.isEmpty() ? programFolder() : tempCached);
}

void setProgramFolder(const QString &folder)
{
    programOverride = folder;
}

void setTempFolder(const QString &folder)
{
    tempOverride = folder;
}

} // namespace platform
