#include "platform/itemlist.h"

#include "platform/collation.h"
#include "platform/textlines.h"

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

// Texts are packed into blocks of up to this size, the first ones smaller; a longer text gets a
// block of its own.
constexpr size_t BlockSize = 256 * 1024;
constexpr size_t FirstBlockSize = 4 * 1024;
// The store is rebuilt when more than this much of it, and more than half, is no item's text.
constexpr size_t WasteAllowed = 1024 * 1024;

} // namespace

ItemList::ItemList(QObject *parent) : QAbstractListModel(parent) {}

ItemList::~ItemList() = default;

// ---- The packed store ----------------------------------------------------------------------------

char *ItemList::Store::allocate(size_t bytes, size_t alignment)
{
    if (bytes > BlockSize / 4) {
        // A long text in a block of its own; the current block stays open for the short ones.
        blocks.push_back(std::make_unique_for_overwrite<char[]>(bytes));
        used += bytes;
        return blocks.back().get();
    }
    const size_t misaligned = reinterpret_cast<uintptr_t>(next) % alignment;
    size_t skip = misaligned ? alignment - misaligned : 0;
    if (next == nullptr || skip + bytes > room) {
        // Each block as large as the texts so far: a list of a few short items (a combo of years)
        // holds a few kilobytes, not a whole block.
        const size_t size = std::clamp(std::bit_ceil(used + bytes), FirstBlockSize, BlockSize);
        blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        next = blocks.back().get();
        room = size;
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

namespace
{

TextRef refOf(const char *data, quint32 size, bool wide)
{
    return TextRef{data, qsizetype(size), wide};
}

} // namespace

void ItemList::setSorted(bool sorted)
{
    flush();
    m_sorted = sorted;
}

void ItemList::setRows(std::shared_ptr<const std::vector<int>> rows, Cell cell)
{
    ChangeScope scope(*this);
    beginResetModel();
    dropAll();
    m_rows = std::move(rows);
    m_cell = std::move(cell);
    if (m_rows && !m_cell)
        m_rows.reset();
    m_selected = -1;
    m_newIndex = count() - 1;
    endResetModel();
}

void ItemList::dropAll()
{
    // Swapped with empty ones, so that the memory goes back now, not at the next growth.
    std::vector<Packed>().swap(m_items);
    std::vector<Packed>().swap(m_pending);
    std::vector<long>().swap(m_data);
    m_store = Store();
    m_waste = 0;
    m_rows.reset();
    m_cell = nullptr;
    dropLines();
}

void ItemList::dropLines()
{
    m_lines = TextLines();
    std::vector<quint32>().swap(m_order);
    m_linesPending = false;
}

void ItemList::ownItems()
{
    ownRows();
    ownLines();
}

ItemList::Packed ItemList::packLine(Store &store, const TextLines &lines, qsizetype line)
{
    if (!lines.latin1(line))
        return store.pack(lines.text(line));
    const QByteArrayView bytes = lines.bytes(line);
    return Packed{bytes.isEmpty() ? nullptr : bytes.data(), quint32(bytes.size()), false};
}

void ItemList::ownLines()
{
    if (m_lines.isEmpty())
        return;
    const TextLines lines = m_lines;
    const std::vector<quint32> order = std::move(m_order);
    // Lines still waiting go on waiting as texts, in the order they came.
    std::vector<Packed> &to = m_linesPending ? m_pending : m_items;
    dropLines();
    m_store.adopted.push_back(lines.data());
    m_store.used += size_t(lines.data().size());
    to.reserve(size_t(lines.size()));
    for (qsizetype row = 0; row < lines.size(); ++row)
        to.push_back(packLine(m_store, lines, order.empty() ? row : qsizetype(order[size_t(row)])));
}

void ItemList::ownRows()
{
    if (!m_rows)
        return;
    const std::shared_ptr<const std::vector<int>> rows = std::move(m_rows);
    m_rows.reset();
    QString buffer;
    m_items.reserve(rows->size());
    for (const int record : *rows)
        m_items.push_back(m_store.pack(m_cell(record, buffer)));
    m_cell = nullptr;
}

void ItemList::insertItem(size_t at, QStringView text)
{
    m_items.insert(m_items.begin() + ptrdiff_t(at), m_store.pack(text));
    if (!m_data.empty())
        m_data.insert(m_data.begin() + ptrdiff_t(at), 0);
}

void ItemList::add(QStringView text, int index)
{
    ownItems();
    if (index < 0 && (m_sorted || m_batches > 0)) {
        m_pending.push_back(m_store.pack(text));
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

void ItemList::addLines(const TextLines &lines)
{
    if (lines.isEmpty())
        return;
    if (!m_rows && m_lines.isEmpty() && m_items.empty() && m_pending.empty() && m_data.empty()) {
        // A whole archive into an empty list: the lines are kept as they are, sharing their bytes.
        m_lines = lines;
        m_linesPending = true;
        if (m_batches == 0)
            flush();
        return;
    }
    ownItems();
    m_store.adopted.push_back(lines.data());
    m_store.used += size_t(lines.data().size());
    m_pending.reserve(m_pending.size() + size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        m_pending.push_back(packLine(m_store, lines, i));
    if (m_batches == 0)
        flush();
}

void ItemList::remove(int index)
{
    flush();
    ownItems();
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
    dropAll();
    m_selected = -1;
    m_newIndex = -1;
    endResetModel();
}

QStringView ItemList::itemView(size_t row, QString &buffer) const
{
    if (m_rows)
        return m_cell((*m_rows)[row], buffer);
    const char *latin1 = nullptr;
    qsizetype size = 0;
    if (!m_lines.isEmpty()) {
        const qsizetype line = m_order.empty() ? qsizetype(row) : qsizetype(m_order[row]);
        if (!m_lines.latin1(line))
            return m_lines.view(line, buffer);
        const QByteArrayView bytes = m_lines.bytes(line);
        latin1 = bytes.data();
        size = bytes.size();
    } else {
        const Packed &item = m_items[row];
        if (item.wide)
            return QStringView(reinterpret_cast<const QChar *>(item.data), qsizetype(item.size));
        latin1 = item.data;
        size = qsizetype(item.size);
    }
    buffer.resize(size);
    char16_t *to = reinterpret_cast<char16_t *>(buffer.data());
    const auto *from = reinterpret_cast<const unsigned char *>(latin1);
    for (qsizetype i = 0; i < size; ++i)
        to[i] = from[i];
    return QStringView(buffer);
}

QString ItemList::itemText(size_t row) const
{
    QString buffer;
    const QStringView text = itemView(row, buffer);
    // A text decoded into the buffer is the buffer itself, not a copy of it.
    if (text.data() == buffer.constData() && text.size() == buffer.size())
        return buffer;
    return text.toString();
}

QString ItemList::text(int index) const
{
    flush();
    return valid(index) ? itemText(size_t(index)) : QString();
}

QStringView ItemList::view(int index, QString &buffer) const
{
    flush();
    return valid(index) ? itemView(size_t(index), buffer) : QStringView();
}

void ItemList::forEach(const std::function<void(QStringView text)> &visit) const
{
    flush();
    QString buffer;
    const int n = count();
    for (int i = 0; i < n; ++i) {
#if defined(__GNUC__)
        // A sorted list's texts lie in the order they came in, so a pass in list order jumps about
        // memory: the texts a few items on are fetched while this one is read.
        constexpr int Ahead = 8;
        if (!m_rows && i + Ahead < n) {
            QByteArrayView next;
            if (m_lines.isEmpty()) {
                const Packed &item = m_items[size_t(i + Ahead)];
                next = QByteArrayView(item.data, qsizetype(bytesOf(item)));
            } else if (!m_order.empty()) {
                next = m_lines.bytes(qsizetype(m_order[size_t(i + Ahead)]));
            }
            for (qsizetype at = 0; at < next.size(); at += 64)
                __builtin_prefetch(next.data() + at);
        }
#endif
        visit(view(i, buffer));
    }
}

ListLines ItemList::lines() const
{
    flush();
    if (!m_rows && !m_lines.isEmpty())
        return ListLines(m_lines, m_order);
    QStringList texts;
    texts.reserve(count());
    forEach([&texts](QStringView text) { texts.append(text.toString()); });
    return ListLines(std::move(texts));
}

void ItemList::setText(int index, const QString &text)
{
    flush();
    ownItems();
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
        m_data.assign(size_t(count()), 0);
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
    if (parent.isValid())
        return 0;
    if (m_rows)
        return int(m_rows->size());
    if (!m_lines.isEmpty())
        return m_linesPending ? 0 : int(m_lines.size());
    return int(m_items.size());
}

QVariant ItemList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return itemText(size_t(index.row()));
    return {};
}

void ItemList::flush() const
{
    if (m_linesPending)
        const_cast<ItemList *>(this)->mergeLines();
    else if (!m_pending.empty())
        const_cast<ItemList *>(this)->merge();
}

void ItemList::mergeLines()
{
    ChangeScope scope(*this);
    const size_t n = size_t(m_lines.size());
    if (!m_sorted || n == 1) {
        // At the end of the empty list, as a batch of texts would go: one insertion.
        beginInsertRows(QModelIndex(), 0, int(n) - 1);
        m_linesPending = false;
        endInsertRows();
        if (m_sorted && m_selected >= 0)
            ++m_selected;
        m_newIndex = int(n) - 1;
        return;
    }
    // The lines that do not read as Latin-1 are decoded for the sort; the others are their bytes.
    std::vector<quint32> decodedLines;
    std::vector<QString> decoded;
    for (qsizetype i = 0; i < qsizetype(n); ++i) {
        if (!m_lines.latin1(i)) {
            decodedLines.push_back(quint32(i));
            decoded.push_back(m_lines.text(i));
        }
    }
    std::vector<quint32> order = collatedOrder(n, [&](size_t k) {
        if (!decodedLines.empty()) {
            const auto at = std::lower_bound(decodedLines.begin(), decodedLines.end(), quint32(k));
            if (at != decodedLines.end() && *at == k) {
                const QString &text = decoded[size_t(at - decodedLines.begin())];
                return TextRef{text.utf16(), text.size(), true};
            }
        }
        const QByteArrayView bytes = m_lines.bytes(qsizetype(k));
        return TextRef{bytes.data(), bytes.size(), false};
    });
    int added = -1;
    bool inPlace = true;
    for (size_t k = 0; k < n; ++k) {
        inPlace = inPlace && order[k] == k;
        if (order[k] == n - 1)
            added = int(k);
    }
    beginResetModel();
    if (inPlace)
        order = {};
    m_order = std::move(order);
    m_linesPending = false;
    m_data.clear();
    m_selected = -1;
    m_newIndex = added;
    endResetModel();
}

void ItemList::merge()
{
    ChangeScope scope(*this);
    std::vector<Packed> pending;
    pending.swap(m_pending);
    if (!m_sorted) {
        // A batch at the end of an unsorted list: one insertion.
        const int first = int(m_items.size());
        beginInsertRows(QModelIndex(), first, first + int(pending.size()) - 1);
        // An empty list (a whole archive being loaded) takes the batch itself, not a copy of it.
        if (m_items.empty())
            m_items.swap(pending);
        else
            m_items.insert(m_items.end(), pending.begin(), pending.end());
        if (!m_data.empty())
            m_data.resize(m_items.size(), 0);
        endInsertRows();
        m_newIndex = int(m_items.size()) - 1;
        return;
    }
    const size_t lastAdded = pending.size() - 1;
    const auto ref = [](const Packed &p) { return refOf(p.data, p.size, p.wide); };
    // Equal items keep the order in which they were added, after the ones already there.
    std::vector<quint32> order = collatedOrder(pending.size(), [&](size_t k) { return ref(pending[k]); });
    // Where each one goes among the items already there, searched from where the previous one went.
    const auto before = [&](const Packed &text, const Packed &item) {
        return collate(ref(text), ref(item)) < 0;
    };
    // An empty list (a whole archive being loaded) takes them all at 0.
    std::vector<quint32> places;
    if (!m_items.empty()) {
        places.resize(order.size());
        auto from = m_items.begin();
        for (size_t k = 0; k < order.size(); ++k) {
            from = std::upper_bound(from, m_items.end(), pending[order[k]], before);
            places[k] = quint32(from - m_items.begin());
        }
    }
    const auto place = [&](size_t k) { return places.empty() ? size_t(0) : size_t(places[k]); };
    if (order.size() == 1) {
        const int row = int(place(0));
        beginInsertRows(QModelIndex(), row, row);
        m_items.insert(m_items.begin() + row, pending[0]);
        if (!m_data.empty())
            m_data.insert(m_data.begin() + row, 0);
        endInsertRows();
        if (m_selected >= row)
            ++m_selected;
        m_newIndex = row;
        return;
    }
    // Several items: one merge, tracking where the selected and the last added item land.
    beginResetModel();
    if (m_items.empty()) {
        // Into an empty list (a whole archive being loaded) the batch is put in order where it lies,
        // not copied: each cycle of the order is followed once, its places marked done as it goes.
        constexpr quint32 Done = quint32(1) << 31;
        int added = -1;
        for (size_t k = 0; k < order.size(); ++k) {
            if (order[k] == lastAdded)
                added = int(k);
        }
        std::vector<quint32> &from = order;
        for (size_t start = 0; start < from.size(); ++start) {
            if (from[start] & Done)
                continue;
            const Packed first = pending[start];
            size_t at = start;
            while ((from[at] & ~Done) != start) {
                const size_t next = from[at];
                pending[at] = pending[next];
                from[at] |= Done;
                at = next;
            }
            pending[at] = first;
            from[at] |= Done;
        }
        m_items.swap(pending);
        m_data.clear();
        m_selected = -1;
        m_newIndex = added;
        endResetModel();
        return;
    }
    std::vector<Packed> merged;
    merged.reserve(m_items.size() + order.size());
    std::vector<long> data;
    if (!m_data.empty())
        data.reserve(merged.capacity());
    int selected = -1, added = -1;
    size_t old = 0;
    for (size_t k = 0; k <= order.size(); ++k) {
        const size_t upTo = k < order.size() ? place(k) : m_items.size();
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
        merged.push_back(pending[order[k]]);
        if (!m_data.empty())
            data.push_back(0);
    }
    m_items = std::move(merged);
    m_data = std::move(data);
    m_selected = selected;
    m_newIndex = added;
    endResetModel();
}

} // namespace platform
