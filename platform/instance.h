#pragma once

#include <QString>

#include <functional>

namespace platform
{

// Keeps a second running copy of the program away from the archives of one program folder: advisory
// locks on the folder itself and on "fiscoro.lock" beside the archives, taken on the open files and
// held while the program runs. The system drops them when their holder ends, however it ends, so what
// the file holds (empty, garbled, left by a crash) never matters, and a lock file that is not a plain
// file is replaced. The folder's lock stands whatever stands under the file's name (a folder, a file
// that cannot be opened); the file's serves where the folder cannot be locked (one that can be passed
// through but not read).
class InstanceLock
{
public:
    enum class Outcome {
        Taken,
        HeldByAnother, // a running copy holds it
        Unavailable,   // no lock can be had in that folder (no file can be made there)
    };

    InstanceLock() = default;
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;
    ~InstanceLock();

    Outcome take(const QString &folder);
    bool held() const { return m_fd >= 0 || m_folderFd >= 0; }

private:
    Outcome lockFolder(const QString &folder);
    Outcome lockFile(const QString &folder);

    int m_fd = -1;
    int m_folderFd = -1;
};

// The lock of the program folder; where none can be had there (no write access), the per-user one in
// the folder that userFolder names, asked only then, since naming it may create it. True when another
// running copy holds the lock; otherwise this one keeps it in lock.
bool anotherCopyRunning(InstanceLock &lock, const QString &programFolder,
                        const std::function<QString()> &userFolder);

} // namespace platform
