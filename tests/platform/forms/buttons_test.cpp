/*
 * Tests how option buttons, check boxes and command buttons behave on the test forms. Option
 * buttons clear one another only inside their own array, and Space presses the focused control
 * once and leaves it released. A focused button must also be drawn differently from the same
 * button unfocused.
 */
#include <QAbstractButton>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/platform/forms/probe.h"

using namespace platform;
using namespace controltests;

namespace
{

TEST_F(ContainerTest, OptionButtonsExcludeEachOtherOnlyWithinTheirContainer)
{
    Groups &g = form<Groups>();
    g.Show();
    g.OptA[0].setValue(true);
    g.OptB[1].setValue(true);
    // Setting OptA[1] clears OptA[0] but leaves OptB[1] set, since OptB sits in another container.
    g.OptA[1].setValue(true);
    EXPECT_FALSE(g.OptA[0].Value());
    EXPECT_TRUE(g.OptA[1].Value());
    EXPECT_TRUE(g.OptB[1].Value());
    g.OptB[1].setValue(false); // code may leave a group with none selected
    EXPECT_FALSE(g.OptB[0].Value() || g.OptB[1].Value());
}

TEST_F(ControlsTest, SpacePressesTheFocusedButtonCheckBoxOrOptionButton)
{
    struct Case {
        Control *control;
        QAbstractButton *button;
        QString click;
    };
    const Case cases[] = {
        {&probe->Command1, &probe->Command1, "Command1.Click"},
        {&probe->Check1, &probe->Check1, "Check1.Click"},
        {&probe->Option1[1], &probe->Option1[1], "Option1(1).Click"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.click.toStdString());
        focus(*c.control);
        probe->log.clear();
        // Exactly one Click per press: a press that raised one on key down and another on release
        // would count twice.
        pressKey(*c.control, vbKeySpace);
        EXPECT_EQ(probe->log.count(c.click), 1);
        EXPECT_FALSE(c.button->isDown()) << "released, not left drawn pressed";
    }
    EXPECT_EQ(probe->Check1.Value(), vbChecked);
    EXPECT_TRUE(probe->Option1[1].Value());
    EXPECT_FALSE(probe->Option1[0].Value());
    // A second Space on the check box unchecks it, so Space toggles rather than only sets.
    pressKey(probe->Check1, vbKeySpace);
    EXPECT_EQ(probe->Check1.Value(), vbUnchecked);
}

TEST_F(ControlsTest, AFocusedButtonCheckBoxOrOptionButtonShowsTheFocus)
{
    for (QAbstractButton *button :
         std::initializer_list<QAbstractButton *>{&probe->Command1, &probe->Check1, &probe->Option1[1]}) {
        button->setText("Voce");
        // Reached with the mouse, which leaves the focus there.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        ASSERT_TRUE(button->hasFocus());
        // The focus cue is checked by pixels: the grab taken with focus must differ from one taken
        // after the focus moves to Text1.
        const QImage focused = button->grab().toImage();
        focus(probe->Text1);
        EXPECT_NE(button->grab().toImage(), focused) << button->metaObject()->className();
    }
}

} // namespace
