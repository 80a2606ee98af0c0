#pragma once

#include <QAbstractListModel>
#include <QCollatorSortKey>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace platform
{

// The items of a list box or combo box: texts with their ItemData, kept in insertion order or, for
// a sorted list, in ascending Italian order without regard to case. Items added to a sorted list
// wait in a pending batch that is merged in before anything reads the list, so filling a large
// sorted list costs one sort instead of one shifted insertion per item.
class ItemList : public QAbstractListModel
{
public:
    explicit ItemList(QObject *parent = nullptr);

    bool sorted() const { return m_sorted; }
    void setSorted(bool sorted);

    // Adds an item and returns nothing: NewIndex() gives its place. index -1 appends (or sorts).
    void add(const QString &text, int index = -1);
    void remove(int index);
    void clear();

    int count() const { return int(m_items.size() + m_pending.size()); }
    QString text(int index) const;
    void setText(int index, const QString &text);
    long itemData(int index) const;
    void setItemData(int index, long value);
    int newIndex() const;

    // The selected item follows its item when later additions move it.
    int selected() const;
    void setSelected(int index)
    {
        flush();
        m_selected = index;
    }

    bool valid(int index) const { return index >= 0 && index < count(); }

    // Called before (true) and after (false) every change of the items, so that the control
    // showing them can keep its selection and text through the view's own reaction.
    std::function<void(bool before)> changing;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // The order of a sorted list: Italian collation, case ignored, apostrophes and hyphens ignored
    // as in a word sort.
    static QCollatorSortKey sortKey(const QString &text);
    static int compare(const QString &a, const QString &b);

    // Merges the pending additions now; a view showing the list reads its rows directly, so a
    // control calls this before the user reaches the rows.
    void flush() const;

private:
    struct Item {
        QString text;
        long data = 0;
        std::optional<QCollatorSortKey> key;
    };
    void merge();
    struct ChangeScope {
        explicit ChangeScope(ItemList &list) : m_list(list)
        {
            if (m_list.changing)
                m_list.changing(true);
        }
        ~ChangeScope()
        {
            if (m_list.changing)
                m_list.changing(false);
        }
        ItemList &m_list;
    };

    std::vector<Item> m_items;
    std::vector<Item> m_pending;
    bool m_sorted = false;
    int m_selected = -1;
    int m_newIndex = -1;
};

} // namespace platform
