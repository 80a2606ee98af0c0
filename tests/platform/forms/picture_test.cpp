/*
 * Checks two behaviours: a pixel-scale picture box reports pointer moves in pixels with no button,
 * and a pressable image can be reached and pressed the way a button is. Each test builds its
 * window through the fixtures in probe.h and checks the events it logs.
 */
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <gtest/gtest.h>

#include "tests/platform/forms/probe.h"

using namespace platform;
using namespace controltests;

namespace
{

TEST_F(ContainerTest, APictureBoxInPixelScaleReportsPointerMovesInPixelsWithoutAButton)
{
    Groups &g = form<Groups>();
    g.Show();
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 7), g.PicB.mapToGlobal(QPointF(12, 7)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&g.PicB, &move);
    // Each move adds two points to moves, the position and then the button in x, so one event
    // gives exactly two entries.
    ASSERT_EQ(g.moves.size(), 2);
    EXPECT_EQ(g.moves[0], QPointF(12, 7));
    // The button is zero because the event carries Qt::NoButton.
    EXPECT_EQ(g.moves[1], QPointF(0, 0));
}

// A picture the user clicks (the guide of the information window) is reached and pressed as a button is:
// Tab, Space held and let go, Enter, and the press action of the accessibility bus.
TEST_F(ControlsTest, APressableImageIsPressedLikeAButton)
{
    Image image(probe);
    image.Move(4000, 0, 480, 480);
    image.setPicture(QPixmap(32, 32));
    image.setToolTipText("Guida in linea");
    image.setPressable(true);
    image.show();
    QStringList log;
    image.onMouseDown = [&](int button, int, float x, float y) {
        log << QStringLiteral("MouseDown:%1 at %2,%3").arg(button).arg(x).arg(y);
    };
    image.onMouseUp = [&](int button, int, float, float) { log << QStringLiteral("MouseUp:%1").arg(button); };
    image.onClick = [&] { log << "Click"; };
    // A press reports left button 1 at half of the image's 480 by 480 size, then the release, then
    // Click.
    const QStringList pressed{"MouseDown:1 at 240,240", "MouseUp:1", "Click"};

    probe->setFocusOrder({&probe->Command1, &image});
    focus(probe->Command1);
    typeKeys(probe->Command1, "\t");
    ASSERT_TRUE(image.Focused()) << "Tab reaches it";
    QKeyEvent spaceDown(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(&image, &spaceDown);
    // Holding Space raises only MouseDown; MouseUp and Click wait for the key to be let go.
    EXPECT_EQ(log, QStringList{pressed[0]}) << "down while Space is held";
    QKeyEvent spaceUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(&image, &spaceUp);
    EXPECT_EQ(log, pressed);

    log.clear();
    typeKeys(image, "\r");
    EXPECT_EQ(log, pressed) << "Enter presses it, and moves nowhere";
    EXPECT_TRUE(image.Focused());

    log.clear();
    // The same press through the accessibility bus, which needs the Button role and a press
    // action.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&image);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Guida in linea");
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(log, pressed);

    // A plain picture takes no focus and no keys.
    Image plain(probe);
    EXPECT_EQ(plain.focusPolicy(), Qt::NoFocus);
    EXPECT_NE(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::Button);
}

} // namespace
