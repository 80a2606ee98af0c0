/*
 * Tests CoolbarModel's layout, hit testing, value clamping and paint planning, along with the
 * round-half-to-even helper and tooltip placement. Most tests build the main frame's bar with
 * frameBar and call DrawBar with a mouse button, a point and the surface width to get a
 * CoolbarDraw. That draw goes to PaintPlan, which returns CoolbarPaintOp entries that opsOf
 * filters by kind. DrawBar keeps LastHit and ToolTipText between calls, and a call that repeats
 * the last button and mouse button paints nothing, so tests that need every call to paint reset
 * LastHit first.
 */
#include <gtest/gtest.h>

#include "shell/coolbar_model.h"

using namespace shell;

namespace
{

// The main frame's bar: twelve captions that fit the 60-pixel buttons, separators before 3, 6 and
// 10, captions shown, 25 x 25 images.
CoolbarModel frameBar(int captionWidth = 40)
{
    CoolbarModel bar;
    for (int i = 1; i <= 12; ++i)
        bar.AddButton(QStringLiteral("B%1").arg(i), QStringLiteral("tip %1").arg(i), captionWidth, 13);
    for (int before : {3, 6, 10})
        bar.AddBar(before);
    bar.setShowText(true);
    bar.SetBitmapSize(25, 25);
    return bar;
}

// The surface width given to DrawBar and PaintPlan; the etched border spans x 0 to 758, one less
// than this.
constexpr int SurfaceWidth = 759;

// Keeps the matching ops in plan order, so images[2] or captions[0] follow the buttons from left
// to right.
QVector<CoolbarPaintOp> opsOf(const QVector<CoolbarPaintOp> &ops, CoolbarPaintOp::Kind kind)
{
    QVector<CoolbarPaintOp> found;
    for (const auto &op : ops)
        if (op.kind == kind)
            found.append(op);
    return found;
}

} // namespace

TEST(CoolbarLayout, FrameButtonsStartAtTheirLeftsAndEndAt750)
{
    const CoolbarModel bar = frameBar();
    // Buttons are 60 apart within a group, and each separator adds 6 more: 72 + 60 = 132, plus 6
    // gives 138 for button 3; 504 + 60 + 6 gives 570 for button 10.
    const int lefts[] = {12, 72, 138, 198, 258, 324, 384, 444, 504, 570, 630, 690};
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(bar.buttonLeft(i), lefts[i - 1]) << "button " << i;
    EXPECT_EQ(bar.buttonWidth(), 60);
    // 690 + 60 = 750, so the bar's buttons end 9 pixels short of the 759-pixel surface.
    EXPECT_EQ(bar.buttonLeft(12) + bar.buttonWidth(), 750);
    // 40 grown to fit a 13-pixel caption under a 20-pixel image (41), then 5 more for 25-pixel images.
    EXPECT_EQ(bar.buttonHeight(), 46);
    // Buttons run from y 4 to 50 (4 + 46), and the bottom border sits on row 53, so the bar is 54
    // rows tall.
    EXPECT_EQ(bar.barHeight(), 54);
}

TEST(CoolbarLayout, CaptionsOnlyEverWidenTheButtons)
{
    CoolbarModel bar;
    bar.AddButton("wide", "", 70, 13);
    bar.AddButton("x", "", 5, 13);
    bar.setShowText(true);
    // The widest caption, 70, sets the width for every button, 4 more than the caption; the
    // 5-pixel caption does not narrow it.
    EXPECT_EQ(bar.buttonWidth(), 74);
    EXPECT_EQ(bar.buttonLeft(2), 12 + 74);

    bar.setShowHandle(false);
    // Without the handle the first button moves from 12 to 6.
    EXPECT_EQ(bar.buttonLeft(1), 6);
    bar.setShowText(false);
    EXPECT_EQ(bar.buttonWidth(), 28); // small buttons, whatever the captions

    bar.AddBar(9); // past the last button: moves nothing
    EXPECT_EQ(bar.buttonLeft(2), 6 + 28);
}

TEST(CoolbarHitTest, PointsOverTheBar)
{
    CoolbarModel bar = frameBar();
    // A disabled button is still found under the point, but a release over it reports 0.
    bar.EnableButton(7, false);
    struct Case {
        double x, y;
        int hit;    // button under the point, enabled or not
        int result; // what a release there reports
    } cases[] = {
        {3, 20, 0, 0},     // gripper
        {11, 20, 0, 0},    // margin before the first button
        {12, 4, 1, 1},     // top-left corner of button 1
        {72, 20, 2, 2},    // edge shared by buttons 1 and 2: the right one
        {132, 50, 2, 2},   // right and bottom edges of button 2
        {135, 20, 0, 0},   // separator gap before button 3
        {138, 20, 3, 3},   // first pixel of button 3
        {400, 20, 7, 0},   // disabled button
        {750, 20, 12, 12}, // last pixel of the last button
        {751, 20, 0, 0},   // right margin
        {300, 3, 0, 0},    // above the buttons
        {300, 51, 0, 0},   // below the buttons
    };
    for (const Case &c : cases) {
        bar.LastHit = -1; // so that every case paints
        // Mouse button 1, so each case reports what a release at that point would give.
        const CoolbarDraw draw = bar.DrawBar(1, c.x, c.y, SurfaceWidth);
        EXPECT_EQ(draw.hit, c.hit) << c.x << "," << c.y;
        EXPECT_EQ(draw.result, c.result) << c.x << "," << c.y;
    }
    // x 740 lies on button 12 at the full width, but a 700-pixel surface leaves it outside.
    EXPECT_EQ(bar.HitTest(740, 20, 700), 0) << "beyond the surface's width";
}

TEST(CoolbarHitTest, SameButtonAndMouseButtonDrawNothingTheSecondTime)
{
    CoolbarModel bar = frameBar();
    // The first draw over button 2 with mouse button 2 paints, reports the button and sets its
    // tooltip.
    const CoolbarDraw first = bar.DrawBar(2, 100, 20, SurfaceWidth);
    EXPECT_TRUE(first.paint);
    EXPECT_EQ(first.result, 2);
    EXPECT_EQ(bar.ToolTipText, "tip 2");

    // The same button with the same mouse button, even at another point, is a repeat: no paint and
    // result 0.
    const CoolbarDraw again = bar.DrawBar(2, 110, 30, SurfaceWidth);
    EXPECT_FALSE(again.paint);
    EXPECT_EQ(again.result, 0);

    EXPECT_TRUE(bar.DrawBar(1, 110, 30, SurfaceWidth).paint) << "another mouse button repaints";
    // Mouse button 0 at the gripper's corner asks for a full repaint and clears the tooltip.
    const CoolbarDraw full = bar.DrawBar(0, 0, 0, SurfaceWidth);
    EXPECT_TRUE(full.paint && full.full);
    EXPECT_EQ(bar.ToolTipText, "");
}

TEST(CoolbarProperties, OutOfRangeValuesAreReplaced)
{
    CoolbarModel bar = frameBar();
    // 7 is out of range and becomes 1, while 3 is kept as given.
    bar.setBarStyle(7);
    EXPECT_EQ(bar.BarStyle(), 1);
    bar.setBarStyle(3);
    EXPECT_EQ(bar.BarStyle(), 3);
    bar.setSeparatorStyle(-1);
    EXPECT_EQ(bar.SeparatorStyle(), 0);
    // Numbers outside 1 to 12 leave every button enabled.
    bar.EnableButton(0, false);
    bar.EnableButton(13, false);
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(bar.buttonEnabled(i));
}

TEST(CoolbarPaint, ImageAndCaptionPlaces)
{
    CoolbarModel bar = frameBar(41);
    bar.EnableButton(3, false);
    const auto ops = bar.PaintPlan(bar.DrawBar(0, 0, 0, SurfaceWidth), 0, SurfaceWidth, 55);
    const auto images = opsOf(ops, CoolbarPaintOp::Image);
    ASSERT_EQ(images.size(), 12);
    // The 17.5 is (60 - 25) / 2, the space left beside a 25-pixel image in a 60-pixel button.
    EXPECT_EQ(images[0].x1, 30); // 12 + 17.5 rounded to the even 18
    // The image's top row, 8, is also where the caption's offset starts (8 + 25 + 2).
    EXPECT_EQ(images[0].y1, 8);
    EXPECT_EQ(images[0].srcY, 0);
    // The third button takes the third column, 2 * 25, and disabled images come from row 2 * 25.
    EXPECT_EQ(images[2].srcX, 50);
    EXPECT_EQ(images[2].srcY, 50) << "disabled buttons take the third row";

    const auto captions = opsOf(ops, CoolbarPaintOp::Caption);
    ASSERT_EQ(captions.size(), 13) << "the disabled caption is drawn twice";
    EXPECT_EQ(captions[0].x1, 12 + 10); // (60 - 41) / 2 = 9.5 rounded to the even 10
    EXPECT_EQ(captions[0].y1, 8 + 25 + 2);
    EXPECT_EQ(captions[0].colour, CoolbarColour::Text);
    EXPECT_EQ(captions[2].colour, CoolbarColour::Highlight);
    // Button 3's caption is drawn first in Highlight, then in Shadow one pixel up and left.
    EXPECT_EQ(captions[3].colour, CoolbarColour::Shadow);
    EXPECT_EQ(captions[3].x1, captions[2].x1 - 1);
    EXPECT_EQ(captions[3].y1, captions[2].y1 - 1);
}

TEST(CoolbarPaint, HotAndPressedButtons)
{
    CoolbarModel bar = frameBar();
    // No mouse button over button 2 makes it the hot button, which is repainted alone.
    auto hotOps = bar.PaintPlan(bar.DrawBar(0, 100, 20, SurfaceWidth), 0, SurfaceWidth, 55);
    EXPECT_EQ(opsOf(hotOps, CoolbarPaintOp::FillSurface).size(), 0) << "a partial paint keeps the background";
    EXPECT_EQ(opsOf(hotOps, CoolbarPaintOp::Image)[1].srcY, 25) << "the coloured row under the pointer";
    // Button 2's raised frame: from 72 to 132 (72 + 60) across and 4 to 50 down; the shadow edge
    // comes last.
    const CoolbarPaintOp raised = hotOps.at(hotOps.size() - 3);
    EXPECT_EQ(raised, (CoolbarPaintOp{CoolbarPaintOp::Outline, CoolbarColour::Highlight, 72, 4, 132, 50}));
    EXPECT_EQ(hotOps.last().colour, CoolbarColour::Shadow);

    // Pressing with mouse button 1 lowers the image by one pixel each way and swaps the frame's
    // colours.
    auto pressedOps = bar.PaintPlan(bar.DrawBar(1, 100, 20, SurfaceWidth), 1, SurfaceWidth, 55);
    const auto images = opsOf(pressedOps, CoolbarPaintOp::Image);
    EXPECT_EQ(images[1].x1, 72 + 18 + 1) << "pressed images move by the lowered offset";
    EXPECT_EQ(images[1].y1, 4 + 4 + 1);
    EXPECT_EQ(pressedOps.at(pressedOps.size() - 3).colour, CoolbarColour::Shadow);
    EXPECT_EQ(pressedOps.last().colour, CoolbarColour::Highlight);

    bar.EnableButton(2, false);
    // Resetting LastHit makes this call paint regardless of the earlier draws over button 2.
    bar.LastHit = 0;
    auto disabledOps = bar.PaintPlan(bar.DrawBar(0, 100, 20, SurfaceWidth), 0, SurfaceWidth, 55);
    EXPECT_EQ(opsOf(disabledOps, CoolbarPaintOp::Outline).size(), 12) << "no frame over a disabled button";
}

TEST(CoolbarPaint, SeparatorsAndBorder)
{
    CoolbarModel bar = frameBar();
    auto ops = bar.PaintPlan(bar.DrawBar(0, 0, 0, SurfaceWidth), 0, SurfaceWidth, 55);
    const auto rects = opsOf(ops, CoolbarPaintOp::FilledRect);
    auto has = [&](CoolbarColour colour, int x1, int y1, int x2, int y2) {
        return rects.contains(CoolbarPaintOp{CoolbarPaintOp::FilledRect, colour, x1, y1, x2, y2});
    };
    EXPECT_TRUE(has(CoolbarColour::Shadow, 0, 0, 758, 0)) << "etched border";
    EXPECT_TRUE(has(CoolbarColour::Highlight, 0, 53, 758, 53));
    // The separator sits in the 6-pixel gap from 132 to 137, shadow at 134 and highlight at 135,
    // over the buttons' rows 4 to 50.
    EXPECT_TRUE(has(CoolbarColour::Shadow, 134, 4, 134, 50)) << "short separator before button 3";
    EXPECT_TRUE(has(CoolbarColour::Highlight, 135, 4, 135, 50));
    EXPECT_TRUE(has(CoolbarColour::Highlight, 3, 4, 3, 50)) << "gripper";

    bar.setBarStyle(0);
    bar.setSeparatorStyle(1);
    // On the flat style with separator style 1, the separator before button 6 (gap 318 to 323)
    // runs from row 0 to row 53.
    ops = bar.PaintPlan(bar.DrawBar(0, 0, 0, SurfaceWidth), 0, SurfaceWidth, 55);
    EXPECT_TRUE(
        opsOf(ops, CoolbarPaintOp::FilledRect)
            .contains(CoolbarPaintOp{CoolbarPaintOp::FilledRect, CoolbarColour::Shadow, 320, 0, 320, 53}))
        << "a full-height separator runs from the top row on a flat bar";
}

TEST(CoolbarRounding, HalvesGoToTheEvenNeighbour)
{
    // Halves go to the even neighbour (17.5 to 18, 16.5 to 16, -0.5 to 0), while other values
    // round to the nearest (2.4 to 2).
    EXPECT_EQ(arrotondaPari(17.5), 18);
    EXPECT_EQ(arrotondaPari(16.5), 16);
    EXPECT_EQ(arrotondaPari(-0.5), 0);
    EXPECT_EQ(arrotondaPari(2.4), 2);
}

TEST(ToolTipPlacement, StaysOnTheScreen)
{
    struct Case {
        int left, top, expectedLeft, expectedTop;
    } cases[] = {
        {100, 100, 100, 100}, // fits
        {790, 590, 720, 570}, // bottom-right corner: moved up and left
        {-30, -10, 0, 0},     // negative becomes 0
    };
    for (const Case &c : cases) {
        // An 80 x 30 tip on an 800 x 600 screen: 790 + 80 overflows, so left becomes 800 - 80 =
        // 720, and top becomes 600 - 30 = 570.
        const ToolTipPlace place = PosizioneToolTip(c.left, c.top, 80, 30, 800, 600);
        EXPECT_EQ(place.left, c.expectedLeft);
        EXPECT_EQ(place.top, c.expectedTop);
    }
}
