#pragma once

#include <QListView>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/forms/control.h"
#include "platform/itemlist.h"

namespace platform
{

// The items of a list box or combo box with the properties the windows use; an index outside
// the items is a run-time error, as it was for the original.
class ListItems
{
public:
    bool Sorted() const { return m_items.sorted(); }
    // Set before the first item is added.
    void setSorted(bool sorted) { m_items.setSorted(sorted); }

    // Adds nothing else: no event. A sorted list puts the item in its place; NewIndex tells where.
    void AddItem(const QString &text, int index = -1) { AddItem(QStringView(text), index); }
    void AddItem(QStringView text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return m_items.count(); }
    // "" for an index outside the items.
    QString List(int index) const { return m_items.text(index); }
    // Writes an item's text in place, even in a sorted list.
    void setList(int index, const QString &text);
    long ItemData(int index) const;
    void setItemData(int index, long value);
    int NewIndex() const { return m_items.newIndex(); }
    int ListIndex() const { return m_items.selected(); }
    // Every item's text, in the list's order.
    QStringList texts() const;
    // The same, without a copy of the lines the list took whole (ItemList::lines).
    ListLines lines() const { return m_items.lines(); }
    // Every line, as AddItem would add them one by one, without a copy of each (ItemList::addLines).
    void AddLines(const TextLines &lines) { m_items.addLines(lines); }
    // Visits every item's text as a view, without a copy of each (ItemList::forEach).
    void forEachItem(const std::function<void(QStringView text)> &visit) const { m_items.forEach(visit); }

    ItemList &items() { return m_items; }

protected:
    ListItems();
    virtual ~ListItems();
    ListItems(const ListItems &) = delete;
    ListItems &operator=(const ListItems &) = delete;

    // Around every change of the items: the view reacts to changed items of its own accord, and
    // the control puts back what it shows.
    virtual void beforeItemsChange() {}
    virtual void afterItemsChange() = 0;
    virtual void afterClear() {}
    void checkIndex(int index) const;

    ItemList m_items;
    // Set while the control itself moves its view, whose signals are then not the user's.
    bool m_syncing = false;

private:
    int m_changeDepth = 0;
    bool m_syncingBefore = false;
};

class ListView;

class ListBox : public ControlWidget<QWidget>, public ListItems
{
public:
    explicit ListBox(QWidget *parent = nullptr);

    // Selects the item, scrolls it into view and raises Click when the selection changes.
    void setListIndex(int index);
    // The selected item's text.
    QString Text() const;

    int TopIndex() const;
    void setTopIndex(int index);
    // Whole rows the list shows, and the height of one row in pixels.
    int VisibleCount() const;
    int ItemHeight() const;

    std::function<void()> onScroll;

    // Tab stops, in dialog units (a quarter of the font's average letter): a tab in an item moves on
    // to the next stop past what is already written; a negative stop aligns the text before it on the
    // right. Without stops a tab shows as a blank.
    void setTabStops(std::vector<int> stops);
    // A dialog unit across, in pixels of the list's font.
    double DialogUnit() const;

    QListView *view() const;

protected:
    void baseKeyPress(QKeyEvent *event) override;
    bool raisesOwnClick() const override { return true; }
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void afterItemsChange() override;

private:
    friend class ListView;
    void select(int index, bool fromUser, bool clickAlways = false);
    void applyTop();
    void syncView();
    void syncSelection();
    ListView *m_view = nullptr;
    int m_top = 0;
};

} // namespace platform
