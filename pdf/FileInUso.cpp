/*
 * Decides whether a printed file's path can be written by probing it for locks that other
 * processes hold. FileBloccato opens the file read-only, asks about record locks and briefly takes
 * a whole-file lock; VerificaFileInUso turns the one "held elsewhere" result into the notice.
 */
#include "pdf/FileInUso.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

bool FileTrovato(const QString &path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(path).exists();
}

int FileBloccato(const QString &path)
{
    if (!FileTrovato(path))
        return FileAssente;
    // Non-blocking, so that a FIFO at the path cannot hang the check.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    // A file removed between the existence check and the open counts as absent.
    if (fd < 0)
        return errno == ENOENT ? FileAssente : FileNonApribile;
    int result = FileLibero;
    struct stat st {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = FileNonApribile;
    } else {
        // A record lock of any kind held by another process conflicts with a whole-file write lock.
        struct flock probe {
        };
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        // F_GETLK reports only a lock of another process. The flock probe is released at once, and
        // EWOULDBLOCK means another open of the file holds a flock lock.
        if (::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
            result = FileInUsoAltrove;
        else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            result = errno == EWOULDBLOCK ? FileInUsoAltrove : FileNonApribile;
        else
            ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return result;
}

QString MessaggioFileInUso()
{
    return QStringLiteral("Il file è già aperto e in uso.\nChiudere il file aperto e rilanciare la stampa.");
}

bool VerificaFileInUso(const QString &path, const std::function<void(const QString &)> &avvisa)
{
    if (FileBloccato(path) != FileInUsoAltrove)
        return false;
    if (avvisa)
        avvisa(MessaggioFileInUso());
    return true;
}
