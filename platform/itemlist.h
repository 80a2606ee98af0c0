#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/textlines.h"

namespace platform
{

// The items of a list as they stand, in the list's order, handed to a reader of their own (a report):
// a list that took a file's lines whole (ItemList::addLines) hands over those very lines, sharing their
// bytes, so that a whole archive goes over without a copy of it.
class ListLines
{
public:
    ListLines() = default;
    // Lines taken whole: item i is line order[i], or line i when order is empty.
    ListLines(TextLines lines, std::vector<quint32> order)
        : m_lines(std::move(lines)), m_order(std::move(order))
    {
    }
    // Texts of a list's own.
    explicit ListLines(QStringList texts) : m_texts(std::move(texts)) {}

    qsizetype size() const { return m_texts.isEmpty() ? m_lines.size() : m_texts.size(); }
    // Item i, through buffer when it must be decoded: valid until buffer changes.
    QStringView view(qsizetype i, QString &buffer) const
    {
        if (!m_texts.isEmpty())
            return m_texts[i];
        return m_lines.view(m_order.empty() ? i : qsizetype(m_order[size_t(i)]), buffer);
    }

private:
    TextLines m_lines;
    std::vector<quint32> m_order;
    QStringList m_texts;
};

// The items of a list box or combo box: texts with their ItemData, kept in insertion order or, for
// a sorted list, in the collated order (platform/collation.h). Items added to a sorted list
// wait in a pending batch that is merged in before anything reads the list, so filling a large
// sorted list costs one sort instead of one shifted insertion per item.
//
// The hidden lists of the windows hold whole archives (100,000 lines), so the texts are packed: each
// is stored once in large shared blocks, one byte a character when every character is Latin-1 (as
// the archives' Windows-1252 text nearly always is), two otherwise, and read back as a QString.
class ItemList : public QAbstractListModel
{
public:
    explicit ItemList(QObject *parent = nullptr);
    ~ItemList() override;

    bool sorted() const { return m_sorted; }
    void setSorted(bool sorted);

    // Adds an item and returns nothing: NewIndex() gives its place. index -1 appends (or sorts).
    void add(QStringView text, int index = -1);
    // Adds every line as add(line) would, one after the other; the lines' own bytes become the store of
    // those that read as Latin-1, so a whole archive is taken without a copy of each line. An empty list
    // keeps the lines themselves, with no entry of its own a line (a sorted one only their order), until
    // its first change.
    void addLines(const TextLines &lines);
    void remove(int index);
    void clear();

    // Rows drawn from records kept elsewhere: row r shows cell(rows[r]), cut only when it is read (to
    // paint it, to read it out, for text()). Several lists may share one set of rows, as the columns of
    // one table do, and none holds a copy of its texts. The rows stand in the order given, sorted list
    // or not; any later change of the items first turns them into texts of the list's own.
    using Cell = std::function<QStringView(int record, QString &buffer)>;
    void setRows(std::shared_ptr<const std::vector<int>> rows, Cell cell);

    int count() const
    {
        return m_rows               ? int(m_rows->size())
               : !m_lines.isEmpty() ? int(m_lines.size())
                                    : int(m_items.size() + m_pending.size());
    }
    QString text(int index) const;
    // Item index as a view, through buffer when the item must be decoded: valid until the next change
    // of the list or of buffer.
    QStringView view(int index, QString &buffer) const;
    // Calls visit with every item's text in order, each a view lasting for its call only: a pass over
    // a large list without a copy of each item.
    void forEach(const std::function<void(QStringView text)> &visit) const;
    // Every item as it stands: the lines taken whole, shared, while the list holds them so; otherwise a
    // copy of the texts.
    ListLines lines() const;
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

    // Merges the pending additions now; a view showing the list reads its rows directly, so a
    // control calls this before the user reaches the rows.
    void flush() const;

    // While one lives, the additions at the end of an unsorted list wait too, and reach the view as
    // one insertion when it goes: filling a list with many rows costs one change, not one a row.
    class Batch
    {
    public:
        explicit Batch(ItemList &list) : m_list(list) { ++m_list.m_batches; }
        ~Batch()
        {
            if (--m_list.m_batches == 0)
                m_list.flush();
        }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        ItemList &m_list;
    };

private:
    // The model's own item data (the roles of an index) is Qt's, for the views through the base class;
    // the list's ItemData above only shares its name.
    using QAbstractListModel::itemData;
    using QAbstractListModel::setItemData;

    // Where an item's text lies in the packed store.
    struct Packed {
        const char *data = nullptr;
        quint32 size = 0;  // in characters
        bool wide = false; // UTF-16 rather than Latin-1
    };
    // Blocks that never move, so that a Packed stays valid until the store goes.
    struct Store {
        std::vector<std::unique_ptr<char[]>> blocks;
        char *next = nullptr;
        size_t room = 0;
        size_t used = 0; // bytes handed out
        // Whole texts whose bytes items point into.
        std::vector<QByteArray> adopted;
        Packed pack(QStringView text);
        char *allocate(size_t bytes, size_t alignment);
    };
    static size_t bytesOf(const Packed &packed) { return packed.size * (packed.wide ? 2 : 1); }
    static QString unpack(const Packed &packed);
    // A text that no item refers to any more; the store is rebuilt once most of it is such waste.
    void forget(const Packed &packed);
    void compact();

    void merge();
    // Lines taken whole reach the view, in order for a sorted list.
    void mergeLines();
    // Drawn rows and lines taken whole become texts of the list's own, before a change that needs
    // them so.
    void ownItems();
    void ownRows();
    void ownLines();
    void dropAll(); // every item, in whatever form, and its data
    void dropLines();
    static Packed packLine(Store &store, const TextLines &lines, qsizetype line);
    // The one way an item is read, whatever holds it; through buffer when it must be decoded.
    QStringView itemView(size_t row, QString &buffer) const;
    QString itemText(size_t row) const;
    void insertItem(size_t at, QStringView text);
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

    std::vector<Packed> m_items;
    // Set while the rows are drawn from elsewhere (setRows); m_items is empty then.
    std::shared_ptr<const std::vector<int>> m_rows;
    Cell m_cell;
    // Set while the items are lines taken whole into the empty list (addLines); m_items and m_pending
    // are empty then. Row r is line m_order[r], or line r when m_order is empty (an unsorted list, or
    // lines already in order). While m_linesPending the lines wait, unsorted, as m_pending would.
    TextLines m_lines;
    std::vector<quint32> m_order;
    bool m_linesPending = false;
    // Added and not yet merged in (to a sorted list, or at the end during a batch), in the order of
    // adding, already packed.
    std::vector<Packed> m_pending;
    int m_batches = 0;
    // The items' data, index by index; empty while every item's data is 0.
    std::vector<long> m_data;
    Store m_store;
    size_t m_waste = 0;
    bool m_sorted = false;
    int m_selected = -1;
    int m_newIndex = -1;
};

} // namespace platform
