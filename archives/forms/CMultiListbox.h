#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "platform/itemlist.h"

namespace platform
{
class ListBox;
class ScrollBar;
} // namespace platform

// Several single-column list boxes side by side and one vertical scroll bar acting as one list with
// several columns: every list holds the same rows and shows the same top row and the same selected
// row, and the one bar, laid over the right edge of the last list, scrolls them all. The owner
// routes to Update every event that can move a list. The class knows nothing of what the rows mean.
class CMultiListbox
{
public:
    // Binds the lists (column k is element k; a null element ends the columns there, as a gap in a
    // control array does) and the bar, and lays them out. Errors are ignored.
    CMultiListbox &Create(const std::vector<platform::ListBox *> &listboxArray,
                          platform::ScrollBar &vScrollBar);
    // Places the bar, counts the rows a list shows whole and sets up the bar.
    void Resize();
    // Brings every list to the position of list lbIndex; without it, to the bar's value as the top
    // row of list 0. Errors are ignored; a call made while one runs (a list raising its Click as it
    // is moved) returns at once, and the running one brings every list in step.
    void Update(std::optional<int> lbIndex = std::nullopt);
    void Clear();
    int32_t ListCount() const;
    // Appends a row: Item in column 0 and one further text for each further column. A text beyond
    // the last column is an error, raised once the earlier columns have their row.
    void AddItem(const QString &Item, const QStringList &items = {});
    void RemoveItem(int32_t Item);
    int32_t ListIndex() const;
    // Selects the row in every list; the bar is not touched.
    void setListIndex(int32_t newValue);
    int32_t TopIndex() const;
    void setTopIndex(int32_t newValue);
    // One cell, or without a column the whole row with the cells joined by TAB.
    QString List(int32_t itemIndex, std::optional<int> colIndex = std::nullopt) const;
    // The same for the selected row.
    QString Text(std::optional<int> colIndex = std::nullopt) const;

    // The rows of records kept elsewhere, in place of the rows there were: row r is record rows[r], and
    // its cell in column k is cell(record, k), cut when it is read. The columns share the rows and hold
    // no copy of the texts, which a list of every record of an archive could not afford.
    using Cell = std::function<QStringView(int record, int column, QString &buffer)>;
    void ShowRows(std::shared_ptr<const std::vector<int>> rows, const Cell &cell);

    int16_t LastIndex() const { return m_lastIndex; }
    int16_t VisibleCount() const { return m_visibleCount; }

private:
    static int16_t VisibleRows(const platform::ListBox &list);
    void SyncScrollBar();
    platform::ListBox &list(int k) const;

    std::vector<platform::ListBox *> m_lists;
    platform::ScrollBar *m_scrollBar = nullptr;
    int16_t m_lastIndex = 0;
    int16_t m_visibleCount = 0;
    bool m_updating = false;
};
