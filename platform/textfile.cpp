#include "platform/textfile.h"

#include <QFile>
#include <QSaveFile>

#include <array>

namespace platform
{

namespace
{

// Bytes 0x80 to 0x9F of Windows-1252. The five undefined ones keep their own code, as Windows
// itself decodes them.
constexpr std::array<char16_t, 32> HighBytes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char encodeOne(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < HighBytes.size(); ++i) {
        if (HighBytes[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

FileStatus FileStatus::failure(const QString &path, const QString &why)
{
    return FileStatus{false, QStringLiteral("%1: %2").arg(path, why)};
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    // One "?" per character, so a character outside the BMP does not turn into two.
    for (char32_t c : text.toUcs4())
        out.append(encodeOne(c));
    return out;
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *dst++ = (u >= 0x80 && u < 0xA0) ? QChar(HighBytes[u - 0x80]) : QChar(u);
    }
    return out;
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start).toString());
            i += (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.append(text.mid(start).toString());
    return lines;
}

QByteArray joinLines(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        out += toWindows1252(line);
        out += "\r\n";
    }
    return out;
}

FileStatus readBytes(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileStatus::failure(path, file.errorString());
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FileStatus::failure(path, file.errorString());
    return {};
}

FileStatus readLines(const QString &path, QStringList &lines)
{
    QByteArray bytes;
    FileStatus status = readBytes(path, bytes);
    if (status)
        lines = splitLines(fromWindows1252(bytes));
    return status;
}

FileStatus replaceFile(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) shows here: a buffered one is lost in the
    // flush, and the commit would then put a truncated file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return FileStatus::failure(path, file.errorString());
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return FileStatus::failure(path, why);
    }
    // commit() flushes, syncs and renames; on any failure it removes the temporary file.
    if (!file.commit())
        return FileStatus::failure(path, file.errorString());
    return {};
}

FileStatus writeLines(const QString &path, const QStringList &lines)
{
    return replaceFile(path, joinLines(lines));
}

FileStatus appendLines(const QString &path, const QStringList &lines)
{
    QFile file(path);
    // Unbuffered, so that nothing of a failed write is still pending when the file is cut back.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return FileStatus::failure(path, file.errorString());
    const qint64 oldSize = file.size();
    const QByteArray bytes = joinLines(lines);
    if (file.write(bytes) == bytes.size())
        return {};
    const QString why = file.errorString();
    file.resize(oldSize);
    return FileStatus::failure(path, why);
}

} // namespace platform
