#pragma once

#include <QStyledItemDelegate>
#include <vector>

class QFontMetrics;

// A dialog unit across, in pixels of the font: a quarter of the average letter.
double unitaDialogo(const QFontMetrics &m);

// The rows of a list drawn in columns at their tab stops, as the lists of the payment windows show
// them: each tab moves on to the next stop past what is already written. Stops are in dialog units
// (a quarter of the font's average letter); a negative stop aligns the text before it on the right.
class ColonneTabulate : public QStyledItemDelegate
{
public:
    ColonneTabulate(std::vector<int> fermate, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    std::vector<int> m_fermate;
};
