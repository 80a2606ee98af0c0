/*
 * Finds what a window fails to show whole and checks that a form fits the main frame.
 * notShownWhole walks every visible child of a window and maps each into the area to catch one
 * that sticks out. It also measures each label, button or group title against the room its control
 * gives. The expect functions let pending events run first, then measure the sub-window inside the
 * MDI area's viewport. The scrolling one also moves the frame to its foot and back.
 */
#include "tests/support/fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

#include "platform/forms/form.h"

namespace
{

QString describe(const QWidget *w, const QString &text)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), text);
}

QString plain(QString caption)
{
    // The & only marks the access key and is not drawn: "&Open" measures as "Open".
    return caption.remove(QLatin1Char('&'));
}

// The width the caption needs beside an indicator, as the style lays out a check box or option.
int buttonTextNeeds(const QAbstractButton *b)
{
    const int text = b->fontMetrics().horizontalAdvance(plain(b->text()));
    if (!qobject_cast<const QCheckBox *>(b) && !qobject_cast<const QRadioButton *>(b))
        return text + 6; // a push button: the caption and a little room either side
    const bool radio = qobject_cast<const QRadioButton *>(b);
    QStyleOptionButton option;
    option.initFrom(b);
    const int indicator = b->style()->pixelMetric(
        radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &option, b);
    const int spacing = b->style()->pixelMetric(
        radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, &option, b);
    // A check box needs its indicator, the gap after it and its caption, each as its style gives
    // them; a radio button needs the same, with the style's radio metrics.
    return indicator + spacing + text;
}

} // namespace

QStringList notShownWhole(QWidget &window, QWidget &area)
{
    QStringList faults;
    const QRect reach = area.rect();
    for (QWidget *w : window.findChildren<QWidget *>()) {
        // Hidden and zero-sized widgets are skipped: nothing of them shows, so nothing can be cut.
        if (!w->isVisibleTo(&window) || w->width() <= 0 || w->height() <= 0)
            continue;
        const QRect at(w->mapTo(&area, QPoint()), w->size());
        // When area is the window itself the stick-out check is skipped and only cut captions
        // count.
        if (&area != &window && !reach.contains(at))
            faults << describe(w, w->objectName()) + QStringLiteral(" at %1,%2 size %3x%4 outside %5x%6")
                                                         .arg(at.x())
                                                         .arg(at.y())
                                                         .arg(at.width())
                                                         .arg(at.height())
                                                         .arg(reach.width())
                                                         .arg(reach.height());
        const QFontMetrics metrics = w->fontMetrics();
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty()) {
            const QRect inside = label->contentsRect();
            // A wrapping label is cut when the height it needs at its width is more than its
            // height; any other label when its text is wider, or its line taller, than its
            // contents.
            const bool cut = label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                               : metrics.horizontalAdvance(label->text()) > inside.width() ||
                                                     metrics.height() > inside.height();
            if (cut)
                faults << describe(w, label->text()) + QStringLiteral(" cut");
        } else if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->text().isEmpty()) {
            if (buttonTextNeeds(button) > button->width() || metrics.height() > button->height())
                faults << describe(w, plain(button->text())) + QStringLiteral(" cut");
        } else if (auto *group = qobject_cast<QGroupBox *>(w); group && !group->title().isEmpty()) {
            if (metrics.horizontalAdvance(group->title()) + 16 > group->width())
                faults << describe(w, group->title()) + QStringLiteral(" cut");
        }
    }
    return faults;
}

void expectFitsTheFrame(platform::Form &child)
{
    ASSERT_NE(child.subWindow(), nullptr) << "inside the main frame";
    QWidget *area = child.subWindow()->mdiArea()->viewport();
    // Pending layout and resize events are handled first, so the sizes measured are the ones
    // shown.
    QCoreApplication::processEvents();
    EXPECT_EQ(area->size(), QSize(759, 452)) << "no scroll bar is needed";
    // The sub-window's rectangle in viewport coordinates, frame and title bar included.
    const QRect window(child.subWindow()->mapTo(area, QPoint()), child.subWindow()->size());
    EXPECT_TRUE(area->rect().contains(window))
        << "title bar included: " << window.width() << "x" << window.height();
    EXPECT_EQ(notShownWhole(child, *area), QStringList());
    EXPECT_FALSE(child.subWindow()->windowFlags() & Qt::WindowMaximizeButtonHint) << "a fixed border";
}

void expectFitsTheFrameAcrossAndScrolls(platform::Form &child)
{
    ASSERT_NE(child.subWindow(), nullptr) << "inside the main frame";
    QMdiArea *mdi = child.subWindow()->mdiArea();
    QWidget *area = mdi->viewport();
    QCoreApplication::processEvents();
    // Computed afresh at each use, since scrolling moves the sub-window within the viewport.
    const auto finestra = [&] {
        return QRect(child.subWindow()->mapTo(area, QPoint()), child.subWindow()->size());
    };
    EXPECT_FALSE(mdi->horizontalScrollBar()->isVisible()) << "no scrolling across";
    EXPECT_TRUE(mdi->verticalScrollBar()->isVisible()) << "the frame scrolls to the foot";
    EXPECT_GE(finestra().left(), 0);
    EXPECT_LE(finestra().right(), area->rect().right()) << "title bar included: " << finestra().width();
    EXPECT_EQ(finestra().top(), 0);
    // The window is taller than the viewport, so it is checked against itself: cut captions only.
    EXPECT_EQ(notShownWhole(child, child), QStringList());
    mdi->verticalScrollBar()->setValue(mdi->verticalScrollBar()->maximum());
    // Events are handled again so the scroll has moved the window before its bottom is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(finestra().bottom(), area->rect().bottom()) << "scrolled to its foot";
    // Back at the top for whatever the test checks next.
    mdi->verticalScrollBar()->setValue(0);
    EXPECT_FALSE(child.subWindow()->windowFlags() & Qt::WindowMaximizeButtonHint) << "a fixed border";
}
