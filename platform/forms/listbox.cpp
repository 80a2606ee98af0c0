/*
 * Builds the list box. ListItems wraps an ItemList that is also the view's model, and brackets
 * every change of it so that m_syncing is set while the change runs and afterItemsChange restores
 * the selection when the outermost change ends. ListBox owns a ListView that places, hit-tests and
 * paints rows by arithmetic on one uniform row height, with the vertical scroll bar counting rows,
 * not pixels. The selected index (kept in the ItemList) and the top row m_top belong to ListBox;
 * syncSelection and applyTop push them into the view under m_syncing, so the view's signals during
 * that push are not taken for the user's. What the user does in the view comes back through select
 * and onScroll inside Control::fromUser.
 */
#include "platform/forms/listbox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/forms/control_p.h"
#include "platform/forms/tabstops.h"

namespace platform
{

// ---- ListItems -----------------------------------------------------------------------------------

ListItems::ListItems()
{
    // Nested changes count depth: only the outermost before saves m_syncing and calls
    // beforeItemsChange, and only the after that brings the depth back to zero calls
    // afterItemsChange and restores it. A change inside a change therefore syncs once, at the end.
    m_items.changing = [this](bool before) {
        if (before) {
            if (m_changeDepth++ == 0) {
                m_syncingBefore = m_syncing;
                // Selection signals the view sends while the model changes come from the model,
                // not the user, so they raise no Click.
                m_syncing = true;
                beforeItemsChange();
            }
        } else if (--m_changeDepth == 0) {
            afterItemsChange();
            m_syncing = m_syncingBefore;
        }
    };
}

ListItems::~ListItems()
{
    // Dropped before the items go, so the callback, which reaches the derived control's hooks,
    // cannot run once the control part is destroyed.
    m_items.changing = nullptr;
}

void ListItems::checkIndex(int index) const
{
    if (!m_items.valid(index))
        throw RuntimeError(381, QStringLiteral("Indice della matrice di proprietà non valido"));
}

void ListItems::AddItem(QStringView text, int index)
{
    // Only an index past the end is refused; an index equal to ListCount appends.
    if (index > m_items.count())
        throw RuntimeError(5, QStringLiteral("Chiamata di routine o argomento non validi"));
    m_items.add(text, index);
}

void ListItems::RemoveItem(int index)
{
    // An out-of-range removal is error 5, not the 381 that the indexed properties raise through
    // checkIndex.
    if (!m_items.valid(index))
        throw RuntimeError(5, QStringLiteral("Chiamata di routine o argomento non validi"));
    m_items.remove(index);
}

void ListItems::Clear()
{
    m_items.clear();
    // Runs after the items are emptied, so the hook already sees a list with no items.
    afterClear();
}

void ListItems::setList(int index, const QString &text)
{
    checkIndex(index);
    m_items.setText(index, text);
}

long ListItems::ItemData(int index) const
{
    checkIndex(index);
    return m_items.itemData(index);
}

void ListItems::setItemData(int index, long value)
{
    checkIndex(index);
    m_items.setItemData(index, value);
}

QStringList ListItems::texts() const
{
    QStringList all;
    all.reserve(m_items.count());
    for (int i = 0; i < m_items.count(); ++i)
        all.append(m_items.text(i));
    return all;
}

// ---- ListBox -------------------------------------------------------------------------------------

class ListView : public QListView
{
public:
    // Single selection, per-row scrolling and no horizontal scroll bar match the arithmetic below:
    // the scroll bar value is a row number and every row is as wide as the viewport.
    explicit ListView(ListBox *owner) : QListView(owner), m_owner(owner)
    {
        setUniformItemSizes(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

protected:
    // Keys that move the selection choose an item; the focus alone chooses none.
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override
    {
        QListView::selectionChanged(selected, deselected);
        // Skips changes the control makes itself (m_syncing), those during a mouse press or drag,
        // which the mouse handlers report on their own, and pure deselections.
        if (!m_owner->m_syncing && !m_inMouse && !selected.indexes().isEmpty()) {
            const int row = selected.indexes().first().row();
            // Through select as the user's choice: the list does not scroll itself, and Click
            // fires only if the selection changed.
            Control::fromUser([&] { m_owner->select(row, true); });
        }
    }
    // The owner gets keys first; its baseKeyPress hands them back to the list view through
    // baseKey.
    void keyPressEvent(QKeyEvent *event) override { m_owner->keyPressed(event); }
    void keyReleaseEvent(QKeyEvent *event) override { m_owner->keyReleased(event); }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) {
            // Only the left button chooses a row; the others take the focus and reach the window.
            setFocus(Qt::MouseFocusReason);
            m_owner->mouseEvent(event);
            return;
        }
        // m_inMouse keeps selectionChanged from reporting this press, so the click is raised once,
        // below, with clickAlways.
        m_inMouse = true;
        QListView::mousePressEvent(event);
        m_inMouse = false;
        // A click on a row raises Click even when the row was already selected.
        const QModelIndex at = indexAt(event->position().toPoint());
        // A click below the last row hits no index and chooses nothing.
        if (at.isValid())
            Control::fromUser([&] { m_owner->select(at.row(), true, true); });
        m_owner->mouseEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        m_inMouse = true;
        QListView::mouseMoveEvent(event);
        m_inMouse = false;
        const QModelIndex at = indexAt(event->position().toPoint());
        // Dragging with the left button moves the selection row by row, raising Click at each new
        // row.
        if (at.isValid() && (event->buttons() & Qt::LeftButton))
            Control::fromUser([&] { m_owner->select(at.row(), true); });
        m_owner->mouseEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QListView::mouseReleaseEvent(event);
        m_owner->mouseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QListView::mouseDoubleClickEvent(event);
        m_owner->mouseEvent(event);
    }

public:
    // Every row has one height, so where a row stands is arithmetic: no layout kept row by row, which
    // for a list of a whole archive costs a megabyte and a pass over every row when it is shown.
    void doItemsLayout() override { QAbstractItemView::doItemsLayout(); }

protected:
    void updateGeometries() override
    {
        // Scroll bar in rows: 50 rows with 10 shown give a range of 0 to 40 and a page of 10, so
        // the last value shows rows 40 to 49.
        const int rows = model() ? model()->rowCount() : 0;
        const int shown = rowsShown();
        verticalScrollBar()->setSingleStep(1);
        verticalScrollBar()->setPageStep(shown);
        verticalScrollBar()->setRange(0, std::max(0, rows - shown));
        horizontalScrollBar()->setRange(0, 0);
        QAbstractItemView::updateGeometries();
    }
    // Past the list view's own handler, which would lay every row out again.
    void resizeEvent(QResizeEvent *event) override { QAbstractItemView::resizeEvent(event); }
    int horizontalOffset() const override { return 0; }
    // Turns the row-based scroll value into pixels: value 3 with 20-pixel rows is 60.
    int verticalOffset() const override { return verticalScrollBar()->value() * rowHeight(); }
    QRect visualRect(const QModelIndex &index) const override
    {
        if (!index.isValid() || index.model() != model())
            return {};
        // As wide as the list, whatever a row holds: a longer text ends in "…" inside it.
        return {0, index.row() * rowHeight() - verticalOffset(), viewport()->width(), rowHeight()};
    }
    QModelIndex indexAt(const QPoint &point) const override
    {
        if (!model() || point.y() < 0 || point.x() < 0 || point.x() >= viewport()->width())
            return {};
        // With offset 60 and 20-pixel rows, y 45 is row 5; a row at or past the count gives no
        // index.
        const int row = (point.y() + verticalOffset()) / rowHeight();
        return row < model()->rowCount() ? model()->index(row, 0) : QModelIndex();
    }
    void scrollTo(const QModelIndex &index, ScrollHint hint) override
    {
        // The scroll bar keeps its value inside its range, so rows near either end need no bounds
        // here; EnsureVisible moves only as far as needed, to put the row at the top or bottom
        // edge.
        if (!index.isValid())
            return;
        QScrollBar *bar = verticalScrollBar();
        const int row = index.row(), shown = rowsShown();
        switch (hint) {
        case PositionAtTop:
            bar->setValue(row);
            break;
        case PositionAtBottom:
            bar->setValue(row - shown + 1);
            break;
        case PositionAtCenter:
            bar->setValue(row - shown / 2);
            break;
        case EnsureVisible:
            if (row < bar->value())
                bar->setValue(row);
            else if (row >= bar->value() + shown)
                bar->setValue(row - shown + 1);
            break;
        }
    }
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers) override
    {
        const int rows = model() ? model()->rowCount() : 0;
        if (rows == 0)
            return {};
        const QModelIndex current = currentIndex();
        // With no current row, any move lands on the first.
        if (!current.isValid())
            return model()->index(0, 0);
        // A page is one row fewer than those shown, so the row at the edge stays in view: 10 shown
        // rows page by 9.
        const int page = std::max(1, rowsShown() - 1);
        int row = current.row();
        switch (action) {
        case MoveUp:
        case MovePrevious:
            --row;
            break;
        case MoveDown:
        case MoveNext:
            ++row;
            break;
        case MovePageUp:
            row -= page;
            break;
        case MovePageDown:
            row += page;
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = rows - 1;
            break;
        default:
            break;
        }
        return model()->index(std::clamp(row, 0, rows - 1), 0);
    }
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override
    {
        const QRect r = rect.normalized();
        const int rows = model() ? model()->rowCount() : 0;
        const int first = std::max(0, (r.top() + verticalOffset()) / rowHeight());
        const int last = std::min(rows - 1, (r.bottom() + verticalOffset()) / rowHeight());
        QItemSelection selection;
        // A rectangle above the first row or past the last selects nothing, yet the command still
        // applies, so a clearing command still clears.
        if (r.top() + verticalOffset() >= 0 && first <= last) {
            // A point chooses the row under it; a band the rows it crosses.
            const int from = r.height() <= 1 ? last : first;
            selection.select(model()->index(from, 0), model()->index(last, 0));
        }
        selectionModel()->select(selection, command);
    }
    QRegion visualRegionForSelection(const QItemSelection &selection) const override
    {
        QRegion region;
        for (const QItemSelectionRange &range : selection) {
            const QRect top = visualRect(model()->index(range.top(), 0));
            const QRect bottom = visualRect(model()->index(range.bottom(), 0));
            // Each range is the span from its top row to its bottom row, cut to the viewport.
            region += (top | bottom) & viewport()->rect();
        }
        return region;
    }
    void scrollContentsBy(int /*dx*/, int dy) override
    {
        // The scroll bar moves in rows and the viewport in pixels: a change of 2 rows of 20 pixels
        // moves the contents by 40.
        QAbstractItemView::scrollContentsBy(0, dy * rowHeight());
        // Only a scroll the user makes updates m_top and raises Scroll; applyTop's own scrolling
        // runs under m_syncing.
        if (!m_owner->m_syncing && dy != 0) {
            m_owner->m_top = verticalScrollBar()->value();
            Control::fromUser([&] { Control::fire(m_owner->onScroll); });
        }
    }
    void paintEvent(QPaintEvent *event) override
    {
        if (!model() || !itemDelegate())
            return;
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        QPainter painter(viewport());
        const QStyle::State state = option.state;
        const QModelIndex current = currentIndex();
        const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
        const int h = rowHeight(), rows = model()->rowCount();
        const QRect area = event->rect();
        // Only rows that cross the area being repainted are drawn.
        const int first = std::max(0, (area.top() + verticalOffset()) / h);
        const int last = std::min(rows - 1, (area.bottom() + verticalOffset()) / h);
        // Every row is painted here by hand, so the hovered row is found from the cursor position;
        // outside the viewport no row matches.
        const QPoint mouse =
            viewport()->underMouse() ? viewport()->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
        const QModelIndex hover = indexAt(mouse);
        for (int row = first; row <= last; ++row) {
            const QModelIndex index = model()->index(row, 0);
            option.rect = visualRect(index);
            option.state = state;
            if (selectionModel() && selectionModel()->isSelected(index))
                option.state |= QStyle::State_Selected;
            // In an enabled list, a disabled row is drawn with the disabled palette and the others
            // with the normal one.
            if (state & QStyle::State_Enabled) {
                if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
                    option.state &= ~QStyle::State_Enabled;
                    option.palette.setCurrentColorGroup(QPalette::Disabled);
                } else {
                    option.palette.setCurrentColorGroup(QPalette::Normal);
                }
            }
            if (focus && index == current)
                option.state |= QStyle::State_HasFocus;
            // Only the row under the pointer is drawn as hovered.
            option.state.setFlag(QStyle::State_MouseOver, index == hover);
            itemDelegate()->paint(&painter, option, index);
        }
    }

public:
    void baseKey(QKeyEvent *event) { QListView::keyPressEvent(event); }
    // At least one pixel, so the divisions by the row height never divide by zero.
    int rowHeight() const { return std::max(1, platform::rowHeight(fontMetrics())); }
    // Whole rows the viewport shows, at least one.
    int rowsShown() const { return std::max(1, viewport()->height() / rowHeight()); }

private:
    ListBox *m_owner;
    bool m_inMouse = false;
};

namespace
{

// A list box on the accessibility bus: its rows while it is shown, and nothing while it is hidden,
// as the hidden lists that hold a window's copy of an archive must show nothing to a screen reader.
class ListBoxAccessible : public QAccessibleWidget
{
public:
    explicit ListBoxAccessible(ListBox *list) : QAccessibleWidget(list) {}

    // A hidden list reports no rows, so a screen reader finds nothing in it.
    int childCount() const override { return widget()->isVisible() ? QAccessibleWidget::childCount() : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return widget()->isVisible() ? QAccessibleWidget::child(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return widget()->isVisible() ? QAccessibleWidget::indexOfChild(child) : -1;
    }
};

QAccessibleInterface *listBoxAccessible(const QString &, QObject *object)
{
    // Declining any object that is not a ListBox leaves it to the other factories.
    auto *list = dynamic_cast<ListBox *>(object);
    return list ? new ListBoxAccessible(list) : nullptr;
}

} // namespace

ListBox::ListBox(QWidget *parent) : ControlWidget<QWidget>(parent)
{
    installAccessibleFactory(listBoxAccessible);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The view fills the control without margins and, as its focus proxy, takes the focus for it;
    // nameBox therefore names it too.
    m_view = new ListView(this);
    m_view->setModel(&m_items);
    m_view->setItemDelegate(new RowDelegate(m_view));
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    setFocusPolicy(Qt::StrongFocus);
}

void ListBox::afterItemsChange()
{
    // Only the selection: placing the top row lays out every row, which filling a visible list
    // item by item cannot afford; the view keeps its own top row meanwhile.
    m_top = std::clamp(m_top, 0, std::max(0, m_items.count() - 1));
    syncSelection();
}

QListView *ListBox::view() const
{
    return m_view;
}

void ListBox::setTabStops(std::vector<int> stops)
{
    // The old delegate is deleted only when the view owns it, and deleted later, outside the
    // current call.
    QAbstractItemDelegate *before = m_view->itemDelegate();
    m_view->setItemDelegate(new TabStopDelegate(std::move(stops), m_view));
    if (before && before->parent() == m_view)
        before->deleteLater();
}

double ListBox::DialogUnit() const
{
    return dialogUnit(m_view->fontMetrics());
}

void ListBox::setListIndex(int index)
{
    // -1 is accepted and clears the selection.
    if (index < -1 || index >= m_items.count())
        throw RuntimeError(380, QStringLiteral("Valore della proprietà non valido"));
    select(index, false);
}

void ListBox::select(int index, bool fromUser, bool clickAlways)
{
    // Compared before the new index is stored, so Click fires only on a real change.
    const bool changed = index != m_items.selected();
    m_items.setSelected(index);
    // A selection made by code scrolls into view: with top 0 and 10 rows visible, index 15 sets
    // the top to 6. The user's own choice is already on screen, so the list does not scroll for
    // it.
    if (index >= 0 && !fromUser) {
        // The chosen item scrolls into view.
        const int visible = std::max(1, VisibleCount());
        if (index < m_top)
            m_top = index;
        else if (index >= m_top + visible)
            m_top = index - visible + 1;
    }
    syncView();
    // clickAlways comes from a mouse click on a row, which raises Click even on the row already
    // chosen.
    if (changed || clickAlways)
        fire(onClick);
}

QString ListBox::Text() const
{
    // With nothing selected this asks for index -1, an index outside the items, whose text is "".
    return m_items.text(m_items.selected());
}

int ListBox::TopIndex() const
{
    return m_top;
}

void ListBox::setTopIndex(int index)
{
    // 0 is accepted even for an empty list; any other value must name an item.
    if (index < 0 || (index >= m_items.count() && index != 0))
        throw RuntimeError(380, QStringLiteral("Valore della proprietà non valido"));
    // As on the original desktop, the list does not scroll past its last full page.
    m_top = std::clamp(index, 0, std::max(0, m_items.count() - VisibleCount()));
    applyTop();
}

int ListBox::ItemHeight() const
{
    return rowHeight(m_view->fontMetrics());
}

int ListBox::VisibleCount() const
{
    // The frame is taken off both edges of the control's height; a list shorter than one row shows
    // 0.
    return std::max(0, (height() - 2 * m_view->frameWidth()) / ItemHeight());
}

void ListBox::syncView()
{
    syncSelection();
    applyTop();
}

void ListBox::syncSelection()
{
    const bool syncing = m_syncing;
    m_syncing = true;
    const int selected = m_items.selected();
    QItemSelectionModel *selection = m_view->selectionModel();
    // With nothing selected the view's selection is cleared; otherwise the view is touched only
    // when its current row or selection differs, so a repeated sync sends no signals.
    if (selected < 0)
        selection->clear();
    else if (selection->currentIndex().row() != selected || !selection->isRowSelected(selected))
        selection->setCurrentIndex(m_items.index(selected), QItemSelectionModel::ClearAndSelect);
    // The previous value is put back, not false, so a sync nested inside a change keeps that
    // change's flag.
    m_syncing = syncing;
}

void ListBox::applyTop()
{
    // Laying out the rows costs a pass over all of them; a list nobody sees (the hidden copies of
    // the archives hold 100,000 lines) gets its layout when it is shown.
    if (!isVisible())
        return;
    const bool syncing = m_syncing;
    m_syncing = true;
    m_view->doItemsLayout();
    // Setting the scroll bar scrolls the contents, which raises no Scroll because m_syncing is
    // set.
    m_view->verticalScrollBar()->setValue(m_top);
    m_syncing = syncing;
}

void ListBox::baseKeyPress(QKeyEvent *event)
{
    // With no row chosen, an arrow key chooses the first one, as on the old desktop.
    const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    if (arrow && m_items.selected() < 0 && m_items.count() > 0) {
        // Chosen as the user's choice, so the list does not scroll; Click fires, as the selection
        // changed.
        select(0, true);
        return;
    }
    m_view->baseKey(event);
}

void ListBox::resizeEvent(QResizeEvent *event)
{
    ControlWidget<QWidget>::resizeEvent(event);
    // A new height changes the rows shown, so the top row is placed again.
    applyTop();
}

void ListBox::showEvent(QShowEvent *event)
{
    ControlWidget<QWidget>::showEvent(event);
    // A list hidden until now gets its row layout and top row here, as applyTop skipped them while
    // it was hidden.
    applyTop();
}

} // namespace platform
