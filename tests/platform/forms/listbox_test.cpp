#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

#include "tests/platform/forms/probe.h"

using namespace platform;
using namespace controltests;

namespace
{

// The keys, the mouse and the wheel move through a long list row by row and page by page; the rows
// the view draws are the ones TopIndex names.
TEST_F(ControlsTest, KeysMouseAndWheelMoveThroughALongList)
{
    ListBox &list = probe->List1;
    for (int i = 0; i < 100; ++i)
        list.AddItem(QString::number(i));
    DoEvents();
    const int visible = list.VisibleCount();
    ASSERT_GT(visible, 3);
    QListView *view = list.view();
    const int h = list.ItemHeight();
    const auto state = [&] { return QStringLiteral("%1/%2").arg(list.ListIndex()).arg(list.TopIndex()); };
    QStringList seen;
    clickItem(list, 2);
    seen << state();
    for (int key : {vbKeyDown, vbKeyPageDown, vbKeyPageDown, vbKeyUp, vbKeyPageUp, vbKeyEnd, vbKeyUp,
                    vbKeyPageUp, vbKeyHome, vbKeyRight, vbKeyLeft, vbKeyDown}) {
        pressKey(list, key);
        seen << state();
    }
    turnWheel(list, 2);
    seen << state();
    EXPECT_EQ(view->indexAt(QPoint(1, 1)).row(), list.TopIndex());
    EXPECT_EQ(view->indexAt(QPoint(1, h + 1)).row(), list.TopIndex() + 1);
    EXPECT_EQ(view->visualRect(list.items().index(list.TopIndex() + 1)).top(), h);
    clickItem(list, list.TopIndex() + 3);
    seen << state();
    // A page is the rows shown less one; Left and Right move nothing; a notch of the wheel is three rows.
    const int v = visible, p = visible - 1;
    const int expected[][2] = {{2, 0},
                               {3, 0},
                               {3 + p, 3 + p - v + 1},
                               {3 + 2 * p, 3 + 2 * p - v + 1},
                               {2 + 2 * p, 3 + 2 * p - v + 1},
                               {2 + p, 2 + p},
                               {99, 100 - v},
                               {98, 100 - v},
                               {98 - p, 98 - p},
                               {0, 0},
                               {0, 0},
                               {0, 0},
                               {1, 0},
                               {1, 6},
                               {9, 6}};
    QStringList wanted;
    for (const auto &[row, top] : expected)
        wanted << QStringLiteral("%1/%2").arg(row).arg(top);
    EXPECT_EQ(seen, wanted);
}

TEST_F(ControlsTest, ListIndexScrollsTheItemIntoView)
{
    for (int i = 0; i < 40; ++i)
        probe->List1.AddItem(QString::number(i));
    const int visible = probe->List1.VisibleCount();
    ASSERT_GT(visible, 2);
    probe->List1.setListIndex(30);
    EXPECT_EQ(probe->List1.TopIndex(), 30 - visible + 1);
    probe->List1.setListIndex(5);
    EXPECT_EQ(probe->List1.TopIndex(), 5);
    EXPECT_EQ(probe->List1.Text(), "5");
}

// A list counts the rows it shows whole, with tab stops or without: as many rows as it counts need no
// scrolling, and its last page starts where the view's does.
TEST_F(ControlsTest, AListCountsTheRowsItShows)
{
    for (bool tabStops : {false, true}) {
        SCOPED_TRACE(tabStops ? "with tab stops" : "plain");
        ListBox list(probe);
        list.Move(0, 0, 3000, 3000);
        if (tabStops)
            list.setTabStops({20});
        list.show();
        const int visible = list.VisibleCount();
        for (int i = 0; i < visible; ++i)
            list.AddItem(QStringLiteral("riga\t%1").arg(i));
        DoEvents();
        QListView *view = list.view();
        int whole = 0;
        for (int r = 0; r < list.ListCount(); ++r)
            whole += view->viewport()->rect().contains(view->visualRect(list.items().index(r)));
        EXPECT_EQ(whole, visible);
        EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);

        for (int i = 0; i < 100; ++i)
            list.AddItem(QStringLiteral("altra"));
        DoEvents();
        list.setTopIndex(list.ListCount() - 1);
        EXPECT_EQ(list.TopIndex(), list.ListCount() - visible);
        EXPECT_EQ(view->indexAt(QPoint(1, 1)).row(), list.TopIndex());
    }
}

TEST_F(ControlsTest, IndexesOutsideTheListAreRunTimeErrors)
{
    probe->List1.AddItem("a");
    EXPECT_THROW(probe->List1.setListIndex(1), RuntimeError);
    EXPECT_THROW(probe->List1.RemoveItem(3), RuntimeError);
    EXPECT_THROW(probe->Combo1.setListIndex(-2), RuntimeError);
    EXPECT_EQ(probe->List1.List(7), "");
}

// With no row chosen, an arrow key chooses the first row, whatever row the view holds as current.
TEST_F(ControlsTest, AnArrowKeyInAListWithNoRowChosenChoosesTheFirst)
{
    for (const char *item : {"a", "b", "c"})
        probe->List1.AddItem(QString::fromLatin1(item));
    focus(probe->List1);
    pressKey(probe->List1, vbKeyDown);
    EXPECT_EQ(probe->List1.ListIndex(), 0);
    pressKey(probe->List1, vbKeyDown);
    EXPECT_EQ(probe->List1.ListIndex(), 1);
    EXPECT_EQ(probe->changesAndClicks(), QStringList({"List1.Click", "List1.Click"}));
}

// Tab stops lay an item's parts out in columns: a stop starts the part after a tab there, a negative
// stop ends the part before it there.
TEST_F(ControlsTest, TabStopsLayAnItemOutInColumns)
{
    ListBox list(probe);
    list.Move(0, 0, 6000, 1500);
    list.setTabStops({20, -60});
    list.AddItem(QStringLiteral("I\tI\tI"));
    list.show();
    const QImage image = list.view()->viewport()->grab().toImage();
    const double unit = list.DialogUnit();
    ASSERT_GT(unit, 1);
    // The columns of the first row that hold ink, as runs [first, last].
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < list.ItemHeight() && !ink; ++y)
            ink = qGray(image.pixel(x, y)) < 128;
        if (!ink)
            continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    ASSERT_EQ(runs.size(), 3U);
    // Ink starts and ends a pixel or two inside a letter's advance: its side bearings.
    const int origin = runs[0].first;
    EXPECT_NEAR(runs[1].first - origin, 20 * unit, 2);
    EXPECT_NEAR(runs[2].second - origin, 60 * unit, 4);
}

TEST_F(ControlsTest, TheUsersScrollingMovesTopIndexAndRaisesScroll)
{
    probe->List1.onScroll = [&] {
        probe->log << QStringLiteral("List1.Scroll:%1").arg(probe->List1.TopIndex());
    };
    for (int i = 0; i < 30; ++i)
        probe->List1.AddItem(QString::number(i));
    DoEvents(); // the list is drawn before the user can scroll it
    probe->List1.view()->verticalScrollBar()->setValue(4);
    EXPECT_EQ(probe->List1.TopIndex(), 4);
    EXPECT_EQ(probe->changesAndClicks(), QStringList({"List1.Scroll:4"}));
    // Code cannot scroll past the last full page.
    probe->List1.setTopIndex(29);
    EXPECT_EQ(probe->List1.TopIndex(), 30 - probe->List1.VisibleCount());
}

} // namespace
