// The check that an output file is not held by another program.

#include "pdf/FileInUso.h"
#include "pdf_test_support.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pdftest;

namespace
{

// Another process holding a lock on a file until it is released.
class LockHolder
{
public:
    // Flock takes a shared whole-file lock with flock; ReadRecordLock takes a POSIX read lock
    // through fcntl. The test expects the file reported in use even though both are shared reader
    // locks.
    enum Kind { Flock, ReadRecordLock };

    // Blocks until the child reports whether it got the lock, so the lock is already held when the
    // constructor returns. An 'n', or a child that dies first, fails the expectations.
    LockHolder(const QString &path, Kind kind)
    {
        int ready[2], release[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(release), 0);
        const QByteArray file = QFile::encodeName(path);
        pid_ = fork();
        if (pid_ == 0) {
            // Child: only system calls from here to _exit.
            close(release[1]);
            // Each side closes the pipe ends it does not use. Otherwise the child's read on
            // release would never see end of file when the parent closes its end.
            close(ready[0]);
            const int fd = open(file.constData(), O_RDONLY);
            bool locked = false;
            if (kind == Flock) {
                locked = flock(fd, LOCK_SH) == 0; // a reader that shares with other readers
            } else {
                struct flock lock {
                };
                lock.l_type = F_RDLCK;
                lock.l_whence = SEEK_SET;
                locked = fcntl(fd, F_SETLK, &lock) == 0;
            }
            char c = locked ? 'y' : 'n';
            (void)!write(ready[1], &c, 1);
            (void)!read(release[0], &c, 1);
            // _exit ends the child without running the exit handlers or flushing the stream
            // buffers it inherited from the test process.
            _exit(0);
        }
        // Closing the parent's copy of the write end lets the read below return 0, instead of
        // hanging, if the child dies before writing.
        close(ready[1]);
        close(release[0]);
        char c = 0;
        EXPECT_EQ(read(ready[0], &c, 1), 1);
        EXPECT_EQ(c, 'y');
        close(ready[0]);
        release_ = release[1];
    }
    ~LockHolder() { releaseLock(); }

    // Closing the write end gives the child end of file, so it exits and its lock goes with it;
    // waitpid waits for that exit. Setting pid_ to -1 makes a second call, such as the
    // destructor's, do nothing.
    void releaseLock()
    {
        if (pid_ <= 0)
            return;
        close(release_);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
};

// Collects every message sent to the sink, so tests can count the notices shown. The sink captures
// this, so it must not outlive its Notices.
struct Notices {
    QStringList shown;
    std::function<void(const QString &)> sink()
    {
        return [this](const QString &text) { shown.append(text); };
    }
};

} // namespace

TEST_F(PdfTest, AbsentOrFreeFileCanBeWritten)
{
    Notices notices;
    const QString file = path(QStringLiteral("ici.pdf"));
    // A missing file is reported as absent, not as in use, and no notice is shown.
    EXPECT_FALSE(VerificaFileInUso(file, notices.sink()));
    EXPECT_EQ(FileBloccato(file), FileAssente);
    EXPECT_FALSE(QFileInfo::exists(file)); // the check creates nothing

    writeAll(file, "previous document");
    EXPECT_TRUE(FileTrovato(file));
    EXPECT_EQ(FileBloccato(file), FileLibero);
    EXPECT_FALSE(VerificaFileInUso(file, notices.sink()));
    EXPECT_EQ(fileBytes(file), "previous document");
    EXPECT_TRUE(notices.shown.isEmpty());
}

TEST_F(PdfTest, FileLockedByAnotherProgramIsInUseUntilReleased)
{
    const QString file = path(QStringLiteral("f24.pdf"));
    writeAll(file, "previous document");
    for (LockHolder::Kind kind : {LockHolder::Flock, LockHolder::ReadRecordLock}) {
        SCOPED_TRACE(kind == LockHolder::Flock ? "flock" : "record lock");
        Notices notices;
        LockHolder holder(file, kind);
        EXPECT_EQ(FileBloccato(file), FileInUsoAltrove);
        EXPECT_TRUE(VerificaFileInUso(file, notices.sink()));
        EXPECT_EQ(notices.shown,
                  QStringList{QStringLiteral("Il file è già aperto e in uso.\n"
                                             "Chiudere il file aperto e rilanciare la stampa.")});
        EXPECT_EQ(fileBytes(file), "previous document");

        // Once the other program lets go, printing again replaces the file.
        holder.releaseLock();
        EXPECT_FALSE(VerificaFileInUso(file, notices.sink()));
        // The count is still one: a check after release adds no notice.
        EXPECT_EQ(notices.shown.size(), 1);
    }
    writeDocument([](clsPDFWriter &w) { w.BeginPage(), w.EndPage(); }, true, QStringLiteral("f24.pdf"));
    EXPECT_TRUE(fileBytes(file).startsWith("%PDF-1.3"));
}

TEST_F(PdfTest, OtherOpenFailuresAreNotReportedAsInUse)
{
    Notices notices;
    // A directory exists but cannot be opened as a file, and it must not be reported as in use.
    QDir(dir.path()).mkdir(QStringLiteral("folder.pdf"));
    const QString folder = path(QStringLiteral("folder.pdf"));
    EXPECT_TRUE(FileTrovato(folder));
    EXPECT_EQ(FileBloccato(folder), FileNonApribile);
    EXPECT_FALSE(VerificaFileInUso(folder, notices.sink()));

    EXPECT_EQ(FileBloccato(path(QStringLiteral("no such folder/ici.pdf"))), FileAssente);
    EXPECT_FALSE(VerificaFileInUso(path(QStringLiteral("no such folder/ici.pdf")), notices.sink()));

    ASSERT_EQ(mkfifo(QFile::encodeName(path(QStringLiteral("pipe.pdf"))).constData(), 0600), 0);
    // FileBloccato must return for a FIFO that has no writer rather than wait on it.
    EXPECT_EQ(FileBloccato(path(QStringLiteral("pipe.pdf"))), FileNonApribile); // and does not hang
    EXPECT_TRUE(notices.shown.isEmpty());
}
