// libFuzzer target for the line reader: any bytes, read in pieces of any size with any longest line
// kept, must give the lines of the plain reference (every CR, LF or CR LF ends a line), each cut to
// the longest kept, and count the lines it cut; read whole, the lines of the reference uncut.

#include "platform/textlines.h"
#include "tests/support/righe.h"

#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes choose the longest line kept and the size of the pieces.
    const qsizetype longest = data[0] % 40 + 1;
    const qsizetype piece = data[1] % 16 + 1;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    const QStringList reference = righeDiRiferimento(platform::fromWindows1252(bytes));
    if (platform::TextLines(bytes).texts() != reference)
        __builtin_trap();

    QStringList cut;
    qsizetype cutLines = 0;
    for (const QString &line : reference) {
        cut.append(line.left(longest));
        cutLines += line.size() > longest;
    }
    platform::TextLines::Reader reader(longest);
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        reader.add(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
    const platform::TextLines lines = reader.finish();
    if (lines.texts() != cut || lines.cutLines() != cutLines)
        __builtin_trap();
    QString buffer;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.view(i, buffer) != cut[i])
            __builtin_trap();
    }
    return 0;
}
