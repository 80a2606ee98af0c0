/*
 * Checks that dragging a scroll bar raises Scroll before Change, both with the new value, and that
 * a timer's handler fires only while enabled with an interval set.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "tests/platform/forms/probe.h"

using namespace platform;
using namespace controltests;

namespace
{

TEST_F(ControlsTest, DraggingTheScrollBarScrollsThenChanges)
{
    dragScrollBar(probe->VScroll1, 3);
    EXPECT_EQ(probe->changesAndClicks(), QStringList({"VScroll1.Scroll:3", "VScroll1.Change:3"}));
}

TEST_F(ControlsTest, TimerTicksOnlyWhileEnabledWithAnInterval)
{
    Timer timer(probe);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    tick(timer); // no interval yet
    timer.setInterval(1000);
    tick(timer);
    timer.setEnabled(false);
    tick(timer);
    // Only the second tick counts: the first comes before any interval, the third after disabling.
    EXPECT_EQ(ticks, 1);
}

} // namespace
