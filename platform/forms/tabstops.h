#pragma once

#include <QStyledItemDelegate>
#include <vector>

class QFontMetrics;

namespace platform
{

// A dialog unit across, in pixels of the font: a quarter of the average letter.
double dialogUnit(const QFontMetrics &metrics);

// The height of a list's row in pixels: the font's height, as the old desktop's list boxes give it.
int rowHeight(const QFontMetrics &metrics);

// Gives every row of a list the height rowHeight says, whatever the style would make of it, so that
// the rows a list counts are the rows it shows.
class RowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// Draws a list's rows in columns at its tab stops, as the old desktop's list boxes do: each tab moves
// on to the next stop past what is already written. Stops are in dialog units; a negative stop aligns
// the text before it on the right.
class TabStopDelegate : public RowDelegate
{
public:
    TabStopDelegate(std::vector<int> stops, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    std::vector<int> m_stops;
};

} // namespace platform
