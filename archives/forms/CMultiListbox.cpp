#include "archives/forms/CMultiListbox.h"

#include "forms/passi.h"
#include "platform/forms/controls.h"

#include <utility>

namespace
{

// The gap between the bar and the right edge of the last list, in twips.
constexpr int MargineBarra = 50;

} // namespace

platform::ListBox &CMultiListbox::list(int k) const
{
    if (k < 0 || k > m_lastIndex || k >= int(m_lists.size()) || !m_lists[size_t(k)])
        throw platform::RuntimeError(9, QStringLiteral("Indice non incluso nell'intervallo"));
    return *m_lists[size_t(k)];
}

CMultiListbox &CMultiListbox::Create(const std::vector<platform::ListBox *> &listboxArray,
                                     platform::ScrollBar &vScrollBar)
{
    m_lists = listboxArray;
    m_scrollBar = &vScrollBar;
    m_lastIndex = 0;
    for (size_t i = 1; i < m_lists.size() && m_lists[i]; ++i)
        m_lastIndex = int16_t(i);
    // The one bar scrolls every column: the lists' own would scroll one of them. The last list keeps
    // its own under the bar, so that the edge beside the bar looks like a scroll bar, not a row.
    for (int i = 0; i < m_lastIndex; ++i)
        m_lists[size_t(i)]->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ignorandoErrori([&] { Resize(); });
    ignorandoErrori([&] { Update(0); });
    return *this;
}

void CMultiListbox::Resize()
{
    const platform::ListBox &last = list(m_lastIndex);
    m_scrollBar->Move(last.Left() + last.Width() - m_scrollBar->Width() - MargineBarra, last.Top(),
                      m_scrollBar->Width(), last.Height());
    m_scrollBar->raise();
    m_visibleCount = VisibleRows(list(0));
    SyncScrollBar();
}

int16_t CMultiListbox::VisibleRows(const platform::ListBox &l)
{
    return int16_t(l.VisibleCount());
}

void CMultiListbox::SyncScrollBar()
{
    const int32_t n = ListCount();
    const int v = m_visibleCount;
    if (n <= v) {
        m_scrollBar->setVisible(false);
        return;
    }
    m_scrollBar->setVisible(true);
    m_scrollBar->setMin(0);
    m_scrollBar->setMax(n - v);
    m_scrollBar->setSmallChange(1);
    m_scrollBar->setLargeChange(v);
    if (m_scrollBar->Value() != TopIndex())
        m_scrollBar->setValue(TopIndex());
}

void CMultiListbox::Update(std::optional<int> lbIndex)
{
    if (m_updating)
        return;
    m_updating = true;
    if (!lbIndex) {
        ignorandoErrori([&] { list(0).setTopIndex(m_scrollBar->Value()); });
        lbIndex = 0;
    }
    // The position is read before any list moves: choosing the row in list lbIndex itself scrolls
    // that row back into view, which would undo a top row just set by the bar or the wheel.
    // A list that is not there leaves every list where it was.
    std::optional<std::pair<int, int>> position;
    ignorandoErrori([&] { position = {list(*lbIndex).ListIndex(), list(*lbIndex).TopIndex()}; });
    const std::pair<int, int> at = position.value_or(std::pair{0, 0});
    const int chosen = at.first, top = at.second; // named apart: a lambda may not capture a binding
    for (int i = 0; position && i <= m_lastIndex; ++i) {
        ignorandoErrori([&] { list(i).setListIndex(chosen); });
        ignorandoErrori([&] { list(i).setTopIndex(top); });
    }
    m_updating = false;
    ignorandoErrori([&] { SyncScrollBar(); });
}

void CMultiListbox::Clear()
{
    for (int i = 0; i <= m_lastIndex; ++i)
        list(i).Clear();
    SyncScrollBar();
}

int32_t CMultiListbox::ListCount() const
{
    return list(0).ListCount();
}

void CMultiListbox::AddItem(const QString &Item, const QStringList &items)
{
    list(0).AddItem(Item);
    for (qsizetype k = 0; k < items.size(); ++k)
        list(int(k) + 1).AddItem(items[k]);
    SyncScrollBar();
}

void CMultiListbox::RemoveItem(int32_t Item)
{
    for (int i = 0; i <= m_lastIndex; ++i)
        list(i).RemoveItem(Item);
    SyncScrollBar();
}

int32_t CMultiListbox::ListIndex() const
{
    return list(0).ListIndex();
}

void CMultiListbox::setListIndex(int32_t newValue)
{
    for (int i = 0; i <= m_lastIndex; ++i)
        list(i).setListIndex(newValue);
}

int32_t CMultiListbox::TopIndex() const
{
    return list(0).TopIndex();
}

void CMultiListbox::setTopIndex(int32_t newValue)
{
    for (int i = 0; i <= m_lastIndex; ++i)
        list(i).setTopIndex(newValue);
    SyncScrollBar();
}

QString CMultiListbox::List(int32_t itemIndex, std::optional<int> colIndex) const
{
    if (colIndex)
        return list(*colIndex).List(itemIndex);
    QStringList cells;
    for (int i = 0; i <= m_lastIndex; ++i)
        cells << list(i).List(itemIndex);
    return cells.join(u'\t');
}

QString CMultiListbox::Text(std::optional<int> colIndex) const
{
    return List(ListIndex(), colIndex);
}

void CMultiListbox::ShowRows(std::shared_ptr<const std::vector<int>> rows, const Cell &cell)
{
    for (int k = 0; k <= m_lastIndex; ++k)
        list(k).items().setRows(rows,
                                [cell, k](int record, QString &buffer) { return cell(record, k, buffer); });
    SyncScrollBar();
}
