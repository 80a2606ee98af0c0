#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The lines of a text by the plainest loop there is: a lone CR, a lone LF or CR LF ends a line, and a
// last line without an ending still counts. The reference that the program's line reader, which finds
// its lines otherwise and in pieces, is checked against.
inline QStringList righeDiRiferimento(QStringView text)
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
