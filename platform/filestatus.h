#pragma once

#include <QString>

namespace platform
{

// What went wrong with a file, sorted into the cases a user can do something about.
enum class FileError {
    None,
    NotFound,     // the file, or a folder on its path, is not there
    NoPermission, // the user may not read or write it
    DiskFull,
    ReadOnlyDisk,
    InUse,    // another program holds it
    NotAFile, // a pipe, a device or a folder stands under the name
    // The file has names in other folders too (a hard link) and its disk keeps no marks on files, which
    // a change made in its place needs to be finished whatever stops it: no change is made.
    SharedWithoutMarks,
    // A change made in the file's place failed halfway and could not be put right at once: the next one to
    // open the file puts it right. The file is not as it was.
    Pending,
    // The file bears a mark of a change under way that does not fit what it holds, or that the program does
    // not know: nothing is cut or copied on its word, and the file is neither read nor changed; a restore
    // alone replaces it, and takes the mark off once the restored text is whole.
    MarkUnfit,
    Other,
};

// The answer of every file operation: whether it worked and, when it did not, why, as a sentence that
// names the file and the cause in Italian, ready for the message the user sees. A status left unread
// is a failure nobody hears of, so the compiler refuses it.
class [[nodiscard]] FileStatus
{
public:
    FileStatus() = default; // it worked

    // After a failed system call on path, from the error number it left.
    static FileStatus fromErrno(const QString &path, int errorNumber);
    static FileStatus failure(const QString &path, FileError error);
    // A failure already put into words for the user (a print refused, a writer's own reason).
    static FileStatus failure(const QString &message);
    // The same, of a kind the caller tells apart.
    static FileStatus failure(FileError error, const QString &message);

    bool ok() const { return m_error == FileError::None; }
    explicit operator bool() const { return ok(); }
    FileError error() const { return m_error; }
    // "<file>: <cause>", empty when it worked.
    const QString &message() const { return m_message; }

private:
    FileStatus(FileError error, const QString &path, const QString &cause);

    FileError m_error = FileError::None;
    QString m_message;
};

} // namespace platform
