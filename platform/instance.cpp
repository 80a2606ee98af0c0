#include "platform/instance.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_folderFd >= 0)
        ::close(m_folderFd);
}

InstanceLock::Outcome InstanceLock::take(const QString &folder)
{
    if (held())
        return Outcome::Taken;
    const Outcome onFolder = lockFolder(folder);
    if (onFolder == Outcome::HeldByAnother)
        return onFolder;
    const Outcome onFile = lockFile(folder);
    if (onFile == Outcome::HeldByAnother) {
        if (m_folderFd >= 0)
            ::close(m_folderFd);
        m_folderFd = -1;
        return onFile;
    }
    return onFolder == Outcome::Taken || onFile == Outcome::Taken ? Outcome::Taken : Outcome::Unavailable;
}

InstanceLock::Outcome InstanceLock::lockFolder(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder.isEmpty() ? QStringLiteral("/") : folder);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Outcome::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        return why == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::Unavailable;
    }
    m_folderFd = fd;
    return Outcome::Taken;
}

InstanceLock::Outcome InstanceLock::lockFile(const QString &folder)
{
    const QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral("fiscoro.lock")));
    // A link, a pipe or the like under the name is removed and a plain file made in its place; a
    // second round covers another start doing the same at the same moment.
    for (int round = 0; round < 3; ++round) {
        // Read access is enough for the lock, so users who share a program folder share its lock.
        // Not following a link keeps the lock (and the file it creates) inside this folder, and a
        // pipe would block the open without O_NONBLOCK.
        const int fd =
            ::open(name.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        struct stat opened {
        };
        if (fd < 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            struct stat there {
            };
            if (::lstat(name.constData(), &there) != 0 || S_ISREG(there.st_mode) || S_ISDIR(there.st_mode) ||
                ::unlink(name.constData()) != 0)
                return Outcome::Unavailable;
            continue;
        }
        // Whoever made the file lets every user open it for reading, whatever their umask: it holds
        // nothing, and a user who cannot open it would run beside the others.
        if (opened.st_uid == ::geteuid() && (opened.st_mode & 0444) != 0444)
            ::fchmod(fd, (opened.st_mode & 07777) | 0444);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int why = errno;
            ::close(fd);
            return why == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::Unavailable;
        }
        // Another start may have replaced the file under the name meanwhile; the lock must be on the
        // file that the name leads to.
        struct stat named {
        };
        if (::lstat(name.constData(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino) {
            m_fd = fd;
            return Outcome::Taken;
        }
        ::close(fd);
    }
    return Outcome::Unavailable;
}

bool anotherCopyRunning(InstanceLock &lock, const QString &programFolder,
                        const std::function<QString()> &userFolder)
{
    InstanceLock::Outcome outcome = lock.take(programFolder);
    if (outcome == InstanceLock::Outcome::Unavailable)
        outcome = lock.take(userFolder());
    return outcome == InstanceLock::Outcome::HeldByAnother;
}

} // namespace platform
