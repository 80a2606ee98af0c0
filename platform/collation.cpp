#include "platform/collation.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform
{

namespace
{

const QCollator &collator()
{
    // Fixed in code: the program sorts as an Italian user's desktop did, whatever the machine says.
    static const QCollator instance = [] {
        QCollator c{QLocale(QLocale::Italian, QLocale::Italy)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return instance;
}

bool wordSortMark(char16_t c)
{
    return c == u'\'' || c == 0x2019 || c == u'-';
}

// The text a word sort compares: without the marks it ignores. A text without any is shared, not
// copied.
QString wordSortText(const QString &text)
{
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return wordSortMark(c.unicode()); }))
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!wordSortMark(c.unicode()))
            out.append(c);
    }
    return out;
}

// The collator's order on plain texts, without the collator. In the Italian collation each printable
// ASCII character but the marks weighs one step of its own, a letter the same in either case, and such
// texts compare weight by weight, a text before any longer one that begins with it. The weights are
// written here rather than read from the collator, so that lists of plain texts never wake it (its
// tables are a megabyte or two of memory); a test holds them to the collator. A text that holds
// anything else goes to the collator from its first such character on.
struct PlainOrder {
    std::array<quint8, 128> weight{}; // 0: not plain

    unsigned of(char16_t c) const { return c < 128 ? weight[c] : 0; }
};

constexpr PlainOrder makePlainOrder()
{
    // The printable characters in the collator's order, the marks left out.
    constexpr std::string_view ascending = " _,;:!?.\"()[]{}@*/\\&#%`^+<=>|~$0123456789";
    PlainOrder o;
    quint8 weight = 0;
    for (const char c : ascending)
        o.weight[size_t(c)] = ++weight;
    for (char c = 'a'; c <= 'z'; ++c) {
        ++weight;
        o.weight[size_t(c)] = weight;
        o.weight[size_t(c - 'a' + 'A')] = weight;
    }
    return o;
}

const PlainOrder &plainOrder()
{
    static constexpr PlainOrder order = makePlainOrder();
    return order;
}

constexpr int Undecided = 2;

// -1, 0 or 1 as the collator would compare the two texts once their marks are gone, or Undecided
// when the plain weights cannot tell.
template <class A, class B>
int plainCompare(const A &a, qsizetype na, const B &b, qsizetype nb, qsizetype i = 0, qsizetype j = 0)
{
    const PlainOrder &order = plainOrder();
    for (;;) {
        while (i < na && wordSortMark(a(i)))
            ++i;
        while (j < nb && wordSortMark(b(j)))
            ++j;
        if (i == na || j == nb) {
            if (i == na && j == nb)
                return 0;
            if (i == na)
                return order.of(b(j)) ? -1 : Undecided;
            return order.of(a(i)) ? 1 : Undecided;
        }
        const unsigned wa = order.of(a(i)), wb = order.of(b(j));
        if (!wa || !wb)
            return Undecided;
        if (wa != wb)
            return wa < wb ? -1 : 1;
        ++i;
        ++j;
    }
}

template <class F> auto withReaders(const TextRef &a, const TextRef &b, F f)
{
    const auto narrow = [](const TextRef &t) {
        return [p = static_cast<const unsigned char *>(t.data)](qsizetype i) -> char16_t { return p[i]; };
    };
    const auto wide = [](const TextRef &t) {
        return [p = static_cast<const char16_t *>(t.data)](qsizetype i) { return p[i]; };
    };
    if (a.wide)
        return b.wide ? f(wide(a), wide(b)) : f(wide(a), narrow(b));
    return b.wide ? f(narrow(a), wide(b)) : f(narrow(a), narrow(b));
}

// From places i of a and j of b on, where the two have compared equal so far.
int plainCompare(const TextRef &a, const TextRef &b, qsizetype i = 0, qsizetype j = 0)
{
    return withReaders(a, b, [&](auto ra, auto rb) { return plainCompare(ra, a.size, rb, b.size, i, j); });
}

// Whether every character is plain (printable ASCII, marks included), in one branch-free pass the
// compiler can widen: two such texts compare by the plain weights alone, wherever they differ.
bool allPlain(const TextRef &t)
{
    unsigned outside = 0;
    if (t.wide) {
        const auto *p = static_cast<const char16_t *>(t.data);
        for (qsizetype i = 0; i < t.size; ++i)
            outside |= unsigned(char16_t(p[i] - 0x20) > 0x5E);
    } else {
        const auto *p = static_cast<const unsigned char *>(t.data);
        for (qsizetype i = 0; i < t.size; ++i)
            outside |= unsigned(quint8(p[i] - 0x20) > 0x5E);
    }
    return outside == 0;
}

// How many leading characters two texts share, eight bytes a step where both are Latin-1.
qsizetype samePrefix(const TextRef &a, const TextRef &b)
{
    const qsizetype n = std::min(a.size, b.size);
    qsizetype i = 0;
    if (!a.wide && !b.wide) {
        const auto *p = static_cast<const char *>(a.data), *q = static_cast<const char *>(b.data);
        for (; i + 8 <= n; i += 8) {
            quint64 x, y;
            std::memcpy(&x, p + i, 8);
            std::memcpy(&y, q + i, 8);
            if (x == y)
                continue;
            if constexpr (std::endian::native == std::endian::little)
                return i + qsizetype(std::countr_zero(x ^ y) / 8);
            break;
        }
    }
    while (i < n && a.at(i) == b.at(i))
        ++i;
    return i;
}

} // namespace

int collate(const TextRef &a, const TextRef &b)
{
    const int plain = plainCompare(a, b);
    if (plain != Undecided)
        return plain;
    return collator().compare(wordSortText(a.toString()), wordSortText(b.toString()));
}

std::vector<quint32> collatedOrder(size_t n, const std::function<TextRef(size_t)> &text)
{
    // A weight takes 7 bits, so a word holds 9 places: 18 places in a 24-byte key.
    constexpr size_t Words = 2;
    constexpr size_t Bits = 7;
    constexpr size_t PerWord = 64 / Bits;
    constexpr size_t KeySize = Words * PerWord;
    static_assert(std::ranges::max(makePlainOrder().weight) < (1u << Bits));
    struct Key {
        std::array<quint64, Words> weights{}; // first place in the highest bits: integer order is theirs
        quint32 index = 0;
        quint8 known = 0;   // leading places the weights settle, KeySize once the text has ended
        bool ended = false; // within the key
        bool plain = false; // every character is plain
    };
    const PlainOrder &order = plainOrder();
    std::vector<Key> keys(n);
    for (size_t k = 0; k < n; ++k) {
        const TextRef t = text(k);
        Key &key = keys[k];
        key.index = quint32(k);
        std::array<quint8, KeySize> weights{};
        size_t place = 0;
        bool full = false, other = false;
        for (qsizetype i = 0; i < t.size; ++i) {
            const char16_t c = t.at(i);
            if (wordSortMark(c))
                continue;
            const unsigned w = order.of(c);
            if (!w) {
                other = true;
                break;
            }
            if (place == KeySize) {
                full = true;
                break;
            }
            weights[place++] = quint8(w);
        }
        for (size_t word = 0; word < Words; ++word) {
            quint64 packed = 0;
            for (size_t b = 0; b < PerWord; ++b)
                packed = packed << Bits | weights[word * PerWord + b];
            key.weights[word] = packed;
        }
        key.known = quint8(other ? place : KeySize);
        key.ended = !other && !full;
        key.plain = !other && allPlain(t);
    }
    // The collator's texts, made when first needed.
    std::vector<QString> sortTexts;
    std::vector<bool> made;
    const auto sortText = [&](quint32 k) -> const QString & {
        if (made.empty()) {
            sortTexts.resize(n);
            made.assign(n, false);
        }
        if (!made[k]) {
            sortTexts[k] = wordSortText(text(k).toString());
            made[k] = true;
        }
        return sortTexts[k];
    };
    const auto before = [&](const Key &ka, const Key &kb) {
        size_t word = 0;
        while (word < Words && ka.weights[word] == kb.weights[word])
            ++word;
        const size_t known = std::min(ka.known, kb.known);
        int result = Undecided;
        if (word < Words &&
            word * PerWord +
                    (size_t(std::countl_zero(ka.weights[word] ^ kb.weights[word])) - 64 % Bits) / Bits <
                known)
            result = ka.weights[word] < kb.weights[word] ? -1 : 1;
        else if (word == Words && known == KeySize && ka.ended && kb.ended)
            result = 0;
        else if (ka.plain && kb.plain) {
            const TextRef a = text(ka.index), b = text(kb.index);
            const qsizetype same = samePrefix(a, b); // the same characters weigh the same
            result = plainCompare(a, b, same, same);
        }
        if (result == Undecided)
            result = collator().compare(sortText(ka.index), sortText(kb.index));
        return result != 0 ? result < 0 : ka.index < kb.index;
    };
    if (std::is_sorted(keys.begin(), keys.end(), before)) {
        // Nothing to do.
    } else if (std::all_of(keys.begin(), keys.end(), [](const Key &k) { return k.known == KeySize; })) {
        // Keys made of plain weights alone order the texts wherever they differ: the keys are sorted
        // as integers first, and only each run of equal keys (the records of one taxpayer) compares
        // its texts.
        const auto byKey = [](const Key &ka, const Key &kb) {
            for (size_t word = 0; word < Words; ++word) {
                if (ka.weights[word] != kb.weights[word])
                    return ka.weights[word] < kb.weights[word];
            }
            return ka.index < kb.index;
        };
        std::sort(keys.begin(), keys.end(), byKey);
        const auto runEnd = [&](auto run) {
            return run == keys.end() ? run : std::find_if(run + 1, keys.end(), [&](const Key &k) {
                return k.weights != run->weights;
            });
        };
        // The texts of a run lie far apart: those of the next run are fetched all at once while this
        // one is sorted, not one by one as the comparisons reach them.
        const auto fetch = [&](auto from, auto to) {
#if defined(__GNUC__)
            for (auto k = from; to - from > 1 && k != to; ++k) {
                // Within the text only: an empty one has no data at all.
                const TextRef t = text(k->index);
                const qsizetype bytes = t.size * (t.wide ? 2 : 1);
                const auto *data = static_cast<const char *>(t.data);
                if (bytes > 0)
                    __builtin_prefetch(data);
                if (bytes > 64)
                    __builtin_prefetch(data + 64);
            }
#endif
        };
        auto run = keys.begin(), end = runEnd(run);
        fetch(run, end);
        while (run != keys.end()) {
            const auto next = runEnd(end);
            fetch(end, next);
            if (end - run > 1)
                std::sort(run, end, before);
            run = end;
            end = next;
        }
    } else {
        std::sort(keys.begin(), keys.end(), before);
    }
    std::vector<quint32> places(n);
    for (size_t k = 0; k < n; ++k)
        places[k] = keys[k].index;
    return places;
}

int collate(const QString &a, const QString &b)
{
    return collate(TextRef{a.utf16(), a.size(), true}, TextRef{b.utf16(), b.size(), true});
}

void sortCollated(QStringList &texts)
{
    const std::vector<quint32> order = collatedOrder(size_t(texts.size()), [&](size_t k) {
        const QString &text = texts[qsizetype(k)];
        return TextRef{text.utf16(), text.size(), true};
    });
    QStringList sorted;
    sorted.reserve(texts.size());
    for (const quint32 i : order)
        sorted.append(std::move(texts[qsizetype(i)]));
    texts = std::move(sorted);
}

} // namespace platform
