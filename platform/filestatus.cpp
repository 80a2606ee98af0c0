/*
 * Turns file failures into FileStatus values whose message names the file with the system's
 * separators and gives an Italian cause. An error number is first sorted into a FileError; a
 * sorted kind takes its cause from causeOf, while the unsorted Other takes it from otherCause,
 * which has its own texts for rarer numbers. The failure factories build the message the same way
 * from a kind, or take one already written and only make sure its kind is a failure.
 */
#include "platform/filestatus.h"

#include <QDir>

#include <cerrno>

namespace platform
{

namespace
{

QString causeOf(FileError error)
{
    switch (error) {
    // None has no cause: it falls out of the switch to the empty text at the end, as does any
    // value outside the listed ones.
    case FileError::None:
        break;
    case FileError::NotFound:
        return QStringLiteral("file o cartella inesistente");
    case FileError::NoPermission:
        return QStringLiteral("accesso negato");
    case FileError::DiskFull:
        return QStringLiteral("spazio insufficiente sul disco");
    case FileError::ReadOnlyDisk:
        return QStringLiteral("il disco è di sola lettura");
    case FileError::InUse:
        return QStringLiteral("il file è in uso da un altro programma");
    case FileError::NotAFile:
        return QStringLiteral("non è un file di dati ma una pipe o un dispositivo");
    case FileError::SharedWithoutMarks:
        return QStringLiteral(
            "il file ha anche un altro nome, in un'altra cartella (un collegamento fisso), e il disco su cui "
            "si trova non permette di cambiarlo senza il rischio di lasciarlo a metà sotto l'altro nome, per "
            "cui non è stato cambiato. Per poterlo cambiare, fanne di nuovo un file a sé: copialo, elimina "
            "l'originale e dai alla copia il suo nome.");
    case FileError::Pending:
        return QStringLiteral(
            "il cambiamento si è interrotto e sarà completato appena il file sarà aperto di nuovo.");
    case FileError::MarkUnfit:
        return QStringLiteral(
            "il file porta il segno di un cambiamento in corso che non corrisponde a ciò che contiene "
            "(forse lasciato da un'altra versione del programma, o copiato con il file da un altro "
            "programma), per cui non è stato né letto né cambiato. Se il file, aperto con un editor di "
            "testi, contiene i dati giusti, ciascuno una volta sola, togli soltanto il segno con il comando "
            "setfattr -x user.fiscoro.copia seguito dal nome del file. Altrimenti ripristina gli archivi "
            "da una cartella che contenga soltanto la copia di sicurezza di questo file: i suoi dati "
            "tornano come erano quando la copia è stata fatta.");
    case FileError::Other:
        return QStringLiteral("errore sconosciuto");
    }
    return {};
}

// Numbers a user can act on are sorted into kinds, several to one: ENOTDIR, a file standing where
// a folder of the path should be, reads as not found, and EWOULDBLOCK, left by a lock asked for
// without waiting, as in use; every other number is Other.
FileError errorOf(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        return FileError::NotFound;
    case EACCES:
    case EPERM:
        return FileError::NoPermission;
    case ENOSPC:
    case EDQUOT:
        return FileError::DiskFull;
    case EROFS:
        return FileError::ReadOnlyDisk;
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK:
        return FileError::InUse;
    default:
        return FileError::Other;
    }
}

// The rarer causes keep a text of their own; the system's own text would be English.
QString otherCause(int errorNumber)
{
    switch (errorNumber) {
    case EFBIG:
        return QStringLiteral("il file supera la dimensione massima consentita");
    case EISDIR:
        return QStringLiteral("è una cartella, non un file");
    case EIO:
        return QStringLiteral("errore di lettura o scrittura sul disco");
    case ENAMETOOLONG:
        return QStringLiteral("nome del file troppo lungo");
    case ELOOP:
        return QStringLiteral("troppi collegamenti simbolici nel percorso");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("troppi file aperti");
    default:
        // Any other number is named by its value alone, so the message stays in Italian.
        return QStringLiteral("errore di sistema n. %1").arg(errorNumber);
    }
}

} // namespace

FileStatus::FileStatus(FileError error, const QString &path, const QString &cause)
    : m_error(error), m_message(QDir::toNativeSeparators(path) + QStringLiteral(": ") + cause)
{
}

FileStatus FileStatus::fromErrno(const QString &path, int errorNumber)
{
    const FileError error = errorOf(errorNumber);
    // Only an Other error takes the number's own text, so EACCES and EPERM read alike. With path
    // "/home/u/archivio.txt" and EROFS the message is "/home/u/archivio.txt: il disco è di sola
    // lettura".
    return FileStatus(error, path, error == FileError::Other ? otherCause(errorNumber) : causeOf(error));
}

FileStatus FileStatus::failure(const QString &path, FileError error)
{
    // Asking for a failure of kind None gives the status that worked, with an empty message, not
    // one that names the file.
    if (error == FileError::None)
        return {};
    return FileStatus(error, path, causeOf(error));
}

FileStatus FileStatus::failure(const QString &message)
{
    return failure(FileError::Other, message);
}

FileStatus FileStatus::failure(FileError error, const QString &message)
{
    FileStatus status;
    // A message given with the kind None never reads as worked: None is raised to Other, so ok()
    // is false whenever this factory is used.
    status.m_error = error == FileError::None ? FileError::Other : error;
    status.m_message = message;
    return status;
}

} // namespace platform
