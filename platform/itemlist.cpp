#include "platform/itemlist.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>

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

bool wordSortMark(QChar c)
{
    return c == u'\'' || c == QChar(0x2019) || c == u'-';
}

// The text a word sort compares: without the marks it ignores. A text without any is shared, not
// copied.
QString wordSortText(const QString &text)
{
    if (std::none_of(text.begin(), text.end(), wordSortMark))
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!wordSortMark(c))
            out.append(c);
    }
    return out;
}

// The places of the texts in a sorted list's order, equal texts in their own order. Sorting a whole
// archive compares a million times: each text is readied for it once.
template <class Texts> std::vector<size_t> sortedOrder(const Texts &texts)
{
    std::vector<QString> sortTexts(size_t(texts.size()));
    std::transform(texts.begin(), texts.end(), sortTexts.begin(), wordSortText);
    std::vector<size_t> order(sortTexts.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const QCollator &c = collator();
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return c.compare(sortTexts[a], sortTexts[b]) < 0; });
    return order;
}

// Texts are packed into blocks of this size; a longer text gets a block of its own.
constexpr size_t BlockSize = 256 * 1024;
// The store is rebuilt when more than this much of it, and more than half, is no item's text.
constexpr size_t WasteAllowed = 1024 * 1024;

} // namespace

ItemList::ItemList(QObject *parent) : QAbstractListModel(parent) {}

ItemList::~ItemList() = default;

int ItemList::compare(const QString &a, const QString &b)
{
    return collator().compare(wordSortText(a), wordSortText(b));
}

void ItemList::sort(QStringList &texts)
{
    QStringList sorted;
    sorted.reserve(texts.size());
    for (size_t i : sortedOrder(texts))
        sorted.append(std::move(texts[qsizetype(i)]));
    texts = std::move(sorted);
}

// ---- The packed store ----------------------------------------------------------------------------

char *ItemList::Store::allocate(size_t bytes, size_t alignment)
{
    if (bytes > BlockSize / 4) {
        // A long text in a block of its own; the current block stays open for the short ones.
        blocks.push_back(std::make_unique<char[]>(bytes));
        used += bytes;
        return blocks.back().get();
    }
    const size_t misaligned = reinterpret_cast<uintptr_t>(next) % alignment;
    size_t skip = misaligned ? alignment - misaligned : 0;
    if (next == nullptr || skip + bytes > room) {
        blocks.push_back(std::make_unique<char[]>(BlockSize));
        next = blocks.back().get();
        room = BlockSize;
        skip = 0;
    }
    next += skip;
    room -= skip;
    char *at = next;
    next += bytes;
    room -= bytes;
    used += bytes;
    return at;
}

ItemList::Packed ItemList::Store::pack(QStringView text)
{
    Packed packed;
    packed.size = quint32(text.size());
    packed.wide = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
    if (text.isEmpty())
        return packed;
    if (packed.wide) {
        char *at = allocate(size_t(text.size()) * 2, alignof(char16_t));
        std::memcpy(at, text.utf16(), size_t(text.size()) * 2);
        packed.data = at;
    } else {
        char *at = allocate(size_t(text.size()), 1);
        for (qsizetype i = 0; i < text.size(); ++i)
            at[i] = char(text[i].unicode());
        packed.data = at;
    }
    return packed;
}

QString ItemList::unpack(const Packed &packed)
{
    if (packed.size == 0)
        return QString();
    if (packed.wide)
        return QString(reinterpret_cast<const QChar *>(packed.data), qsizetype(packed.size));
    return QString::fromLatin1(packed.data, qsizetype(packed.size));
}

void ItemList::forget(const Packed &packed)
{
    m_waste += bytesOf(packed);
    if (m_waste > WasteAllowed && m_waste * 2 > m_store.used)
        compact();
}

void ItemList::compact()
{
    Store fresh;
    for (Packed &item : m_items) {
        const QString text = unpack(item);
        item = fresh.pack(text);
    }
    m_store = std::move(fresh);
    m_waste = 0;
}

// ---- The items -----------------------------------------------------------------------------------

void ItemList::setSorted(bool sorted)
{
    flush();
    m_sorted = sorted;
}

void ItemList::insertItem(size_t at, const QString &text)
{
    m_items.insert(m_items.begin() + ptrdiff_t(at), m_store.pack(text));
    if (!m_data.empty())
        m_data.insert(m_data.begin() + ptrdiff_t(at), 0);
}

void ItemList::add(const QString &text, int index)
{
    if (m_sorted && index < 0) {
        m_pending.push_back(text);
        return;
    }
    flush();
    ChangeScope scope(*this);
    const int at = index < 0 || index > int(m_items.size()) ? int(m_items.size()) : index;
    beginInsertRows(QModelIndex(), at, at);
    insertItem(size_t(at), text);
    endInsertRows();
    if (m_selected >= at)
        ++m_selected;
    m_newIndex = at;
}

void ItemList::remove(int index)
{
    flush();
    ChangeScope scope(*this);
    beginRemoveRows(QModelIndex(), index, index);
    const Packed gone = m_items[size_t(index)];
    m_items.erase(m_items.begin() + index);
    if (!m_data.empty())
        m_data.erase(m_data.begin() + index);
    endRemoveRows();
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
    forget(gone);
}

void ItemList::clear()
{
    ChangeScope scope(*this);
    beginResetModel();
    // Swapped with empty ones, so that the memory goes back now, not at the next growth.
    std::vector<Packed>().swap(m_items);
    std::vector<QString>().swap(m_pending);
    std::vector<long>().swap(m_data);
    m_store = Store();
    m_waste = 0;
    m_selected = -1;
    m_newIndex = -1;
    endResetModel();
}

QString ItemList::text(int index) const
{
    flush();
    return valid(index) ? unpack(m_items[size_t(index)]) : QString();
}

void ItemList::setText(int index, const QString &text)
{
    flush();
    ChangeScope scope(*this);
    // Writing an item's text leaves it where it stands, even in a sorted list.
    const Packed old = m_items[size_t(index)];
    m_items[size_t(index)] = m_store.pack(text);
    emit dataChanged(this->index(index), this->index(index));
    forget(old);
}

long ItemList::itemData(int index) const
{
    flush();
    return m_data.empty() ? 0 : m_data[size_t(index)];
}

void ItemList::setItemData(int index, long value)
{
    flush();
    if (m_data.empty()) {
        if (value == 0)
            return;
        m_data.assign(m_items.size(), 0);
    }
    m_data[size_t(index)] = value;
}

int ItemList::newIndex() const
{
    flush();
    return m_newIndex;
}

int ItemList::selected() const
{
    flush();
    return m_selected;
}

int ItemList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ItemList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_items.size()))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return unpack(m_items[size_t(index.row())]);
    return {};
}

void ItemList::flush() const
{
    if (!m_pending.empty())
        const_cast<ItemList *>(this)->merge();
}

void ItemList::merge()
{
    ChangeScope scope(*this);
    std::vector<QString> pending;
    pending.swap(m_pending);
    const size_t lastAdded = pending.size() - 1;
    // Equal items keep the order in which they were added, after the ones already there.
    const std::vector<size_t> order = sortedOrder(pending);
    // Where each one goes among the items already there, searched from where the previous one went.
    const auto before = [](const QString &text, const Packed &item) {
        return compare(text, unpack(item)) < 0;
    };
    std::vector<size_t> places(order.size());
    auto from = m_items.begin();
    for (size_t k = 0; k < order.size(); ++k) {
        from = std::upper_bound(from, m_items.end(), pending[order[k]], before);
        places[k] = size_t(from - m_items.begin());
    }
    if (order.size() == 1) {
        const int row = int(places[0]);
        beginInsertRows(QModelIndex(), row, row);
        insertItem(places[0], pending[0]);
        endInsertRows();
        if (m_selected >= row)
            ++m_selected;
        m_newIndex = row;
        return;
    }
    // Several items: one merge, tracking where the selected and the last added item land.
    beginResetModel();
    std::vector<Packed> merged;
    merged.reserve(m_items.size() + order.size());
    std::vector<long> data;
    if (!m_data.empty())
        data.reserve(merged.capacity());
    int selected = -1, added = -1;
    size_t old = 0;
    for (size_t k = 0; k <= order.size(); ++k) {
        const size_t upTo = k < order.size() ? places[k] : m_items.size();
        for (; old < upTo; ++old) {
            if (int(old) == m_selected)
                selected = int(merged.size());
            merged.push_back(m_items[old]);
            if (!m_data.empty())
                data.push_back(m_data[old]);
        }
        if (k == order.size())
            break;
        if (order[k] == lastAdded)
            added = int(merged.size());
        merged.push_back(m_store.pack(pending[order[k]]));
        if (!m_data.empty())
            data.push_back(0);
        // The text is packed now: the caller's copy is all that is left of it.
        pending[order[k]] = QString();
    }
    m_items = std::move(merged);
    m_data = std::move(data);
    m_selected = selected;
    m_newIndex = added;
    endResetModel();
}

} // namespace platform
