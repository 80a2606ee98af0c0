/*
 * Measures dialog units and row heights from font metrics, and paints list rows. RowDelegate fixes
 * each row's height to the font's height. TabStopDelegate lets the style draw the item with its
 * text emptied (background, selection, focus), then draws each tab-separated piece itself, left to
 * right, at positions taken from its stop list in dialog units.
 */
#include "platform/forms/tabstops.h"

#include <QApplication>
#include <QPainter>
#include <cstdlib>

namespace platform
{

double dialogUnit(const QFontMetrics &m)
{
    const QString lettere = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // For example, if the 52 letters advance 364 px together, the average letter is 7 px and the
    // unit is 1.75 px.
    return m.horizontalAdvance(lettere) / double(lettere.size()) / 4;
}

int rowHeight(const QFontMetrics &metrics)
{
    return metrics.height();
}

QSize RowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight(option.fontMetrics)};
}

TabStopDelegate::TabStopDelegate(std::vector<int> stops, QObject *parent)
    : RowDelegate(parent), m_stops(std::move(stops))
{
}

void TabStopDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    QStyleOptionViewItem opzioni = option;
    initStyleOption(&opzioni, index);
    const QStringList parti = opzioni.text.split(u'\t');
    // Emptied so that the style draws everything but the text, which the loop below places piece
    // by piece.
    opzioni.text.clear();
    const QWidget *vista = opzioni.widget;
    QStyle *stile = vista ? vista->style() : QApplication::style();
    stile->drawControl(QStyle::CE_ItemViewItem, &opzioni, painter, vista);

    const QFontMetrics metrica(opzioni.font);
    const double unita = dialogUnit(metrica);
    // Pieces are drawn 3 px in from each side of the row.
    const QRect area = opzioni.rect.adjusted(3, 0, -3, 0);
    painter->save();
    painter->setFont(opzioni.font);
    painter->setPen(opzioni.palette.color(opzioni.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                 : QPalette::Text));
    int x = 0;
    // The index only moves forward, so a stop is never used twice. Once the stops run out, each
    // piece follows the last one directly.
    size_t fermata = 0;
    for (qsizetype i = 0; i < parti.size(); ++i) {
        const int larghezza = metrica.horizontalAdvance(parti[i]);
        if (i > 0) {
            // The next stop past what is already written.
            while (fermata < m_stops.size() && std::abs(m_stops[fermata]) * unita <= x)
                ++fermata;
            if (fermata < m_stops.size()) {
                const int a = int(std::abs(m_stops[fermata]) * unita);
                // With a unit of 2 px, a stop of 40 puts the piece at 80. A stop of -40 with a 30
                // px piece at x=20 gives max(20, 50) = 50, so the piece ends at 80. If the piece
                // is already too far right, it is not moved back.
                x = m_stops[fermata] < 0 ? std::max(x, a - larghezza) : a;
                ++fermata;
            }
        }
        painter->drawText(QRect(area.left() + x, area.top(), larghezza + 1, area.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, parti[i]);
        x += larghezza;
    }
    painter->restore();
}

} // namespace platform
