#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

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

// The picker's every text in Italian and whole, whatever the process's language (the test command
// runs this again under LANG=en_US.UTF-8): its tool tips, its detail view's headings, and the type
// and date of each row, which Qt's model would write in the machine's language.
TEST(QtDialogs, TheFolderPickersDetailViewIsItalianAndWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Archivi")));
    const std::unique_ptr<QFileDialog> picker = makeFolderPicker(nullptr, QStringLiteral("Seleziona"));
    picker->setDirectory(folder.path());
    picker->setViewMode(QFileDialog::Detail);
    picker->show();
    auto *details = picker->findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(details, nullptr);
    QTRY_COMPARE(details->model()->rowCount(details->rootIndex()), 1);

    QStringList tips;
    for (const QToolButton *button : picker->findChildren<QToolButton *>())
        tips << button->toolTip();
    for (const char *tip : {"Indietro", "Crea nuova cartella"})
        EXPECT_TRUE(tips.contains(QString::fromLatin1(tip)))
            << tip << " among " << tips.join('|').toStdString();

    const QHeaderView *header = details->header();
    const QFontMetrics metrics(header->font());
    QStringList headings;
    for (int column = 0; column < header->count(); ++column) {
        const QString heading = details->model()->headerData(column, Qt::Horizontal).toString();
        headings << heading;
        EXPECT_GT(header->sectionSize(column), metrics.horizontalAdvance(heading)) << heading.toStdString();
    }
    EXPECT_EQ(headings, QStringList({QStringLiteral("Nome"), QStringLiteral("Dimensione"),
                                     QStringLiteral("Tipo"), QStringLiteral("Data di modifica")}));

    const QModelIndex row = details->model()->index(0, 0, details->rootIndex());
    EXPECT_EQ(row.data().toString(), QStringLiteral("Archivi"));
    EXPECT_EQ(row.siblingAtColumn(2).data().toString(), QStringLiteral("Cartella"));
    const QString date = row.siblingAtColumn(3).data().toString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$")).match(date).hasMatch())
        << date.toStdString();
    EXPECT_GT(header->sectionSize(3), QFontMetrics(details->font()).horizontalAdvance(date))
        << date.toStdString();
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

// The colours are the program's own, whatever the desktop's: a dark palette there before the
// program sets up its look (as a dark theme's is, which the test command also runs this under)
// changes neither the application's colours nor those of the boxes and captions on the windows'
// fixed backgrounds.
TEST(ProgramLook, TheColoursAreTheSameUnderADarkDesktop)
{
    QPalette dark(Qt::white, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, Qt::white);
    QApplication::setPalette(dark);
    ASSERT_TRUE(setUpLook());
    EXPECT_EQ(QApplication::palette(), programPalette());

    TextBox box;
    box.setBackColor(0xFFFFFF);
    Label caption;
    caption.setBackColor(0xC0FFC0);
    const QPalette &boxColours = box.widget()->palette(), &captionColours = caption.widget()->palette();
    EXPECT_EQ(boxColours.color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(boxColours.color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(captionColours.color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(captionColours.color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xEF, 0xEF, 0xEF));
    EXPECT_EQ(QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText),
              QColor(0xBE, 0xBE, 0xBE));
}
