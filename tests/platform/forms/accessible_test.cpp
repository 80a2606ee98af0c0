// What the desktop's own windows show a screen reader: a message box is an alert, as Qt's are.

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/forms/qtdesktop.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

using MessageAccessibility = WindowTest;

TEST_F(MessageAccessibility, AMessageBoxIsAnAlertNamedByItsTitleThatSaysItsMessage)
{
    const std::unique_ptr<Desktop> qt = makeQtDesktop();
    bool seen = false;
    // msgBox below blocks while the box is modal, so this zero-delay timer runs inside its loop.
    // It inspects the active modal widget and clicks its first button to close the box.
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_TRUE(box);
        seen = true;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(box);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->role(), QAccessible::AlertMessage);
        EXPECT_EQ(face->text(QAccessible::Name), "Fiscoro");
        // The \r\n passed to msgBox must reach the description as a plain \n.
        EXPECT_EQ(face->text(QAccessible::Description), "Prima riga\nseconda riga");
        box->findChildren<QPushButton *>().front()->click();
    });
    EXPECT_EQ(qt->msgBox("Prima riga\r\nseconda riga", vbOKOnly | vbExclamation, "Fiscoro"), vbOK);
    // seen proves the checks in the timer ran rather than being skipped.
    EXPECT_TRUE(seen);
}

} // namespace
