/*
 * Remembers each temporary file this run wrote by device, inode, size and modification time, in
 * one function-local map keyed by path. A later removal deletes the file only when it still
 * matches, then forgets the path.
 */
#include "platform/tempfiles.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include "platform/textfile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

namespace
{

// A file as it stood when this run wrote it. Every write puts a new file under the name, so a file
// written by anyone else since differs at least in its inode.
struct Written {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {
    };

    bool operator==(const Written &other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

bool lookAt(const QString &path, Written &file)
{
    struct stat st {
    };
    // lstat, not stat: a link or anything but a regular file counts as absent, so it is never
    // noted nor deleted.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    file = Written{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    return true;
}

QHash<QString, Written> &written()
{
    static QHash<QString, Written> files;
    return files;
}

} // namespace

FileStatus writeTempFile(const QString &path, QByteArrayView bytes)
{
    FileStatus status = replaceFile(path, bytes, AtLink::Replace);
    if (status)
        noteTempFile(path);
    return status;
}

void noteTempFile(const QString &path)
{
    Written file;
    if (lookAt(path, file))
        written().insert(path, file);
}

void removeTempFile(const QString &path)
{
    const auto noted = written().constFind(path);
    if (noted == written().cend())
        return;
    Written now;
    // A file replaced or changed since fails the compare and stays; the path is forgotten either
    // way.
    if (lookAt(path, now) && now == *noted)
        ::unlink(QFile::encodeName(path).constData());
    written().erase(noted);
}

void removeTempFiles(const QString &folder, QStringView ending)
{
    QStringList paths;
    // Paths are gathered first, because removeTempFile erases from this map.
    for (auto it = written().cbegin(); it != written().cend(); ++it) {
        const QString &path = it.key();
        // With folder "/t/", "/t/a.pdf" is taken but "/t/s/a.pdf" is not: a slash past the folder
        // rules it out.
        if (path.startsWith(folder) && path.endsWith(ending) && path.indexOf(u'/', folder.size()) < 0)
            paths << path;
    }
    for (const QString &path : std::as_const(paths))
        removeTempFile(path);
}

} // namespace platform
