#pragma once

#include <QStyledItemDelegate>
#include <vector>

class QFontMetrics;

namespace platform
{

// A dialog unit across, in pixels of the font: a quarter of the average letter.
double dialogUnit(const QFontMetrics &metrics);

// Draws a list's rows in columns at its tab stops, as the old desktop's list boxes do: each tab moves
// on to the next stop past what is already written. Stops are in dialog units; a negative stop aligns
// the text before it on the right.
class TabStopDelegate : public QStyledItemDelegate
{
public:
    TabStopDelegate(std::vector<int> stops, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    std::vector<int> m_stops;
};

} // namespace platform
