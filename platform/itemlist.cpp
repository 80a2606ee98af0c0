#include "platform/itemlist.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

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

QString wordSortText(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char('\'')).remove(QChar(0x2019)).remove(QLatin1Char('-'));
    return out;
}

} // namespace

ItemList::ItemList(QObject *parent) : QAbstractListModel(parent) {}

QCollatorSortKey ItemList::sortKey(const QString &text)
{
    return collator().sortKey(wordSortText(text));
}

int ItemList::compare(const QString &a, const QString &b)
{
    return collator().compare(wordSortText(a), wordSortText(b));
}

void ItemList::setSorted(bool sorted)
{
    flush();
    m_sorted = sorted;
    if (sorted) {
        for (Item &item : m_items)
            item.key = sortKey(item.text);
    }
}

void ItemList::add(const QString &text, int index)
{
    if (m_sorted && index < 0) {
        m_pending.push_back(Item{text, 0, sortKey(text)});
        return;
    }
    flush();
    ChangeScope scope(*this);
    const int at = index < 0 || index > int(m_items.size()) ? int(m_items.size()) : index;
    beginInsertRows(QModelIndex(), at, at);
    m_items.insert(m_items.begin() + at,
                   Item{text, 0, m_sorted ? std::optional<QCollatorSortKey>(sortKey(text)) : std::nullopt});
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
    m_items.erase(m_items.begin() + index);
    endRemoveRows();
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
}

void ItemList::clear()
{
    ChangeScope scope(*this);
    beginResetModel();
    m_items.clear();
    m_pending.clear();
    m_selected = -1;
    m_newIndex = -1;
    endResetModel();
}

QString ItemList::text(int index) const
{
    flush();
    return valid(index) ? m_items[size_t(index)].text : QString();
}

void ItemList::setText(int index, const QString &text)
{
    flush();
    ChangeScope scope(*this);
    // Writing an item's text leaves it where it stands, even in a sorted list.
    m_items[size_t(index)].text = text;
    if (m_sorted)
        m_items[size_t(index)].key = sortKey(text);
    emit dataChanged(this->index(index), this->index(index));
}

long ItemList::itemData(int index) const
{
    flush();
    return m_items[size_t(index)].data;
}

void ItemList::setItemData(int index, long value)
{
    flush();
    m_items[size_t(index)].data = value;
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
        return m_items[size_t(index.row())].text;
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
    auto less = [](const Item &a, const Item &b) { return a.key->compare(*b.key) < 0; };
    // Equal items keep the order in which they were added, after the ones already there.
    const QCollatorSortKey lastKey = *m_pending.back().key;
    std::stable_sort(m_pending.begin(), m_pending.end(), less);
    if (m_pending.size() == 1) {
        auto at = std::upper_bound(m_items.begin(), m_items.end(), m_pending.front(), less);
        const int row = int(at - m_items.begin());
        beginInsertRows(QModelIndex(), row, row);
        m_items.insert(at, std::move(m_pending.front()));
        m_pending.clear();
        endInsertRows();
        if (m_selected >= row)
            ++m_selected;
        m_newIndex = row;
        return;
    }
    // Several items: one merge, tracking where the selected and the last added item land.
    size_t lastAdded = 0;
    for (size_t i = 0; i < m_pending.size(); ++i) {
        if (m_pending[i].key->compare(lastKey) == 0)
            lastAdded = i; // the last added equal item ends up last among its equals
    }
    beginResetModel();
    std::vector<Item> merged;
    merged.reserve(m_items.size() + m_pending.size());
    size_t a = 0, b = 0;
    int selected = -1, added = -1;
    while (a < m_items.size() || b < m_pending.size()) {
        const bool takeOld = b == m_pending.size() || (a < m_items.size() && !less(m_pending[b], m_items[a]));
        if (takeOld) {
            if (int(a) == m_selected)
                selected = int(merged.size());
            merged.push_back(std::move(m_items[a++]));
        } else {
            if (b == lastAdded)
                added = int(merged.size());
            merged.push_back(std::move(m_pending[b++]));
        }
    }
    m_items = std::move(merged);
    m_pending.clear();
    m_selected = selected;
    m_newIndex = added;
    endResetModel();
}

} // namespace platform
