// libFuzzer target for the sort keys of a sorted list: texts made of the characters that weigh
// differently (plain ones, the marks a word sort ignores, accented and other letters), the empty text
// included, must come out of a sorted list in the collator's own order, equal ones in the order they
// came, whether added one by one, taken as a file's lines or sorted as texts.

#include "platform/collation.h"
#include "platform/itemlist.h"
#include "platform/textfile.h"
#include "platform/textlines.h"
#include "tests/support/ordine.h"
#include "tests/support/righe.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Each byte picks a character; one of them ends a text, so that short and empty texts abound.
    static const QString Alphabet = QString::fromUtf8("aAbBzZ 09.,;'-’_*éÈàÙçßŒ€\u00a0\u0301");
    QStringList texts{QString()};
    for (size_t i = 0; i < size && texts.size() < 200; ++i) {
        const int pick = data[i] % (Alphabet.size() + 1);
        if (pick == Alphabet.size())
            texts.append(QString());
        else
            texts.last().append(Alphabet[pick]);
    }
    const QStringList expected = collatorOrder(texts);

    QStringList sorted = texts;
    platform::sortCollated(sorted);
    platform::ItemList added;
    added.setSorted(true);
    for (const QString &text : texts)
        added.add(text);
    platform::ItemList lines;
    lines.setSorted(true);
    const QByteArray bytes = platform::joinLines(texts);
    lines.addLines(platform::TextLines(bytes));
    const QStringList expectedLines = collatorOrder(righeDiRiferimento(platform::fromWindows1252(bytes)));
    if (sorted != expected || added.count() != texts.size() || lines.count() != expectedLines.size())
        __builtin_trap();
    for (int i = 0; i < added.count(); ++i) {
        if (added.text(i) != expected[i])
            __builtin_trap();
    }
    for (int i = 0; i < lines.count(); ++i) {
        if (lines.text(i) != expectedLines[i])
            __builtin_trap();
    }
    return 0;
}
