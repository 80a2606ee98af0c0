#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The archive files are Windows-1252 text with CR LF lines, so that archives written by the
// original Windows program load unchanged. Every operation here tells its caller whether it worked.
namespace platform
{

struct FileStatus {
    bool ok = true;
    QString error; // why it failed, for the message the user sees

    explicit operator bool() const { return ok; }
    static FileStatus failure(const QString &path, const QString &why);
};

// Characters outside Windows-1252 become "?". The five bytes that Windows-1252 leaves undefined
// map to the control characters of the same code, so any byte sequence survives a round trip.
QByteArray toWindows1252(QStringView text);
QString fromWindows1252(QByteArrayView bytes);

// A lone CR, a lone LF or CR LF ends a line; a last line without an ending still counts.
QStringList splitLines(QStringView text);
// Every line followed by CR LF, in Windows-1252.
QByteArray joinLines(const QStringList &lines);

FileStatus readBytes(const QString &path, QByteArray &bytes);
FileStatus readLines(const QString &path, QStringList &lines);

// Whole-file replace: the bytes go to a temporary file beside the target, which is flushed and
// renamed over it; when anything fails the old file stays as it was.
FileStatus replaceFile(const QString &path, QByteArrayView bytes);
FileStatus writeLines(const QString &path, const QStringList &lines);

// Adds lines at the end, creating the file when it is missing. A failed append cuts the file back
// to its old length, so no half-written record is left behind.
FileStatus appendLines(const QString &path, const QStringList &lines);
inline FileStatus appendLine(const QString &path, const QString &line)
{
    return appendLines(path, QStringList{line});
}

} // namespace platform
