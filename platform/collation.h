#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform
{

// The order of the sorted lists: Italian collation, case ignored, apostrophes and hyphens ignored as
// in a word sort. Plain texts (printable ASCII) compare by weights of their own, so that lists of them
// never wake the collator; any other character goes to the collator.

// A text as the collation reads it: Latin-1 bytes or UTF-16, as a list packs it.
struct TextRef {
    const void *data = nullptr;
    qsizetype size = 0;
    bool wide = false;

    char16_t at(qsizetype i) const
    {
        return wide ? static_cast<const char16_t *>(data)[i] : static_cast<const unsigned char *>(data)[i];
    }
    QString toString() const
    {
        return wide ? QString(static_cast<const QChar *>(data), size)
                    : QString::fromLatin1(static_cast<const char *>(data), size);
    }
};

// -1, 0 or 1: the whole comparison of two texts, the plain weights where they decide, the collator
// where not.
int collate(const TextRef &a, const TextRef &b);
int collate(const QString &a, const QString &b);

// The places of the texts in that order, equal texts in their own order; text(k) gives text k.
// Sorting a whole archive compares a million times: each text gets once the weights of its first
// characters, packed into integers that settle nearly every comparison, and the sort moves those
// keys, not indices into them. Lines that share their start (the records of one taxpayer) go on from
// where they first differ; the collator takes only texts with more than plain characters. Texts
// already in order are not sorted again.
std::vector<quint32> collatedOrder(size_t n, const std::function<TextRef(size_t)> &text);
// Puts the texts in that order, equal ones keeping theirs.
void sortCollated(QStringList &texts);

} // namespace platform
