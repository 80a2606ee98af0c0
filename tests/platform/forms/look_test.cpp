#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "platform/desktop.h"
#include "platform/forms/controls.h"
#include "platform/forms/look.h"
#include "platform/forms/qtdesktop.h"

using namespace platform;

namespace
{

// What the desktop's own dialog shows, read while it is open; then the dialog is closed.
struct Shown {
    QStringList labels, buttons;
    QString folder;
};

void readAndClose(Shown &shown, const std::function<void(QDialog &)> &close)
{
    QTimer::singleShot(0, [&shown, close] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no dialog open";
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            shown.labels << label->text();
        for (const QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>()) {
            for (const QAbstractButton *button : box->buttons())
                shown.buttons << button->text();
        }
        if (auto *picker = qobject_cast<QFileDialog *>(dialog))
            shown.folder = picker->directory().absolutePath();
        close(*dialog);
    });
}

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
    // The style too is the program's own, whatever the desktop's theme.
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
}

TEST(QtDialogs, TheFolderPickerSpeaksItalianAndOpensAtTheHomeFolder)
{
    const std::unique_ptr<Desktop> qt = makeQtDesktop();
    Shown shown;
    readAndClose(shown, [](QDialog &dialog) { dialog.reject(); });
    EXPECT_EQ(qt->browseForFolder(QStringLiteral("Seleziona la cartella")), QString()) << "cancelled";
    EXPECT_EQ(shown.folder, QDir::homePath());
    EXPECT_EQ(shown.buttons, QStringList({QStringLiteral("S&cegli"), QStringLiteral("Annulla")}));
    for (const char *label : {"Cerca in:", "Cartella:", "File di tipo:"})
        EXPECT_TRUE(shown.labels.contains(QString::fromLatin1(label)))
            << label << " among " << shown.labels.join('|').toStdString();
}

TEST(QtDialogs, TheFolderPickerGivesTheFolderChosen)
{
    const std::unique_ptr<Desktop> qt = makeQtDesktop();
    QTemporaryDir chosen;
    ASSERT_TRUE(chosen.isValid());
    Shown shown;
    readAndClose(shown, [&chosen](QDialog &dialog) {
        static_cast<QFileDialog &>(dialog).setDirectory(chosen.path());
        dialog.accept();
    });
    EXPECT_EQ(qt->browseForFolder(QStringLiteral("Seleziona la cartella")),
              QDir(chosen.path()).absolutePath());
}

TEST(QtDialogs, TheInputBoxAndATextBoxsMenuSpeakItalian)
{
    const std::unique_ptr<Desktop> qt = makeQtDesktop();
    Shown shown;
    readAndClose(shown, [](QDialog &dialog) { dialog.reject(); });
    EXPECT_EQ(qt->inputBox(QStringLiteral("Importo in lire"), QStringLiteral("Fiscoro"), QString()),
              QString());
    EXPECT_EQ(shown.buttons, QStringList({QStringLiteral("OK"), QStringLiteral("Annulla")}));

    TextBox box;
    auto *editor = qobject_cast<QLineEdit *>(box.editor());
    ASSERT_NE(editor, nullptr);
    const std::unique_ptr<QMenu> menu(editor->createStandardContextMenu());
    QStringList items;
    for (const QAction *action : menu->actions())
        items << action->text().section(QLatin1Char('\t'), 0, 0);
    for (const char *item : {"&Copia", "&Incolla", "Seleziona tutto"})
        EXPECT_TRUE(items.contains(QString::fromLatin1(item)))
            << item << " among " << items.join('|').toStdString();
}
