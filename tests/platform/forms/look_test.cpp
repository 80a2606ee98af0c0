#include <QApplication>
#include <QFontInfo>
#include <gtest/gtest.h>

#include "platform/forms/controls.h"
#include "platform/forms/look.h"

using namespace platform;

namespace
{

QString familyShown(const QFont &font)
{
    return QFontInfo(font).family();
}

} // namespace

// The old desktop's names, the program's font and the application's (dialogs, menus, title bars)
// all come out in the families the program carries, whichever fonts the machine holds: the font-set
// runs of the test command repeat this under other fonts.
TEST(CarriedFonts, EveryFontTheWindowsAskForIsACarriedFamily)
{
    const struct {
        const char *asked;
        bool bold;
        QString shown;
    } cases[] = {
        {"Arial", true, SansFamily},
        {"MS Sans Serif", false, SansFamily},
        {"Times New Roman", false, SansFamily},
        {"Courier", false, FixedFamily},
        {"Courier New", true, FixedFamily},
        {"DejaVu Sans", false, SansFamily},
    };
    for (const auto &c : cases) {
        Label label;
        label.setFontName(QString::fromLatin1(c.asked));
        label.setFontSize(18);
        label.setFontBold(c.bold);
        const QFontInfo shown(label.font());
        EXPECT_EQ(shown.family(), c.shown) << c.asked;
        EXPECT_EQ(shown.bold(), c.bold) << c.asked;
        EXPECT_EQ(shown.fixedPitch(), c.shown == FixedFamily) << c.asked;
    }
    EXPECT_EQ(familyShown(programFont()), SansFamily);
    EXPECT_EQ(familyShown(QApplication::font()), SansFamily);
    EXPECT_EQ(familyShown(QApplication::font("QMdiSubWindowTitleBar")), SansFamily);
    EXPECT_EQ(familyShown(QApplication::font("QMenu")), SansFamily);
}
