#include "platform/forms/qtdesktop.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <QThread>
#include <QTreeView>
#include <QUrl>

#include "platform/dates.h"
#include "platform/forms/control_p.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/instance.h"
#include "platform/opener.h"
#include "platform/paths.h"

#include <optional>
#include <vector>

namespace platform
{

namespace
{

// The rows of the folder picker's detail view in Italian whatever the process locale: Qt's model
// names a folder's type and writes its date in the machine's language.
class ItalianFolderRows : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role == Qt::DisplayRole && files) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == TypeColumn && files->isDir(source))
                return QStringLiteral("Cartella");
            if (index.column() == DateColumn) {
                const QDateTime changed = files->lastModified(source);
                return changed.isValid() ? formatDate(changed.date()) + QLatin1Char(' ') +
                                               changed.time().toString(QStringLiteral("HH:mm"))
                                         : QString();
            }
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int TypeColumn = 2;
    static constexpr int DateColumn = 3;
};

// The style's picture for the icon of a message box; false for none.
bool iconOf(int buttons, QStyle::StandardPixmap &icon)
{
    switch (buttons & 0x70) {
    case vbCritical:
        icon = QStyle::SP_MessageBoxCritical;
        return true;
    case vbQuestion:
        icon = QStyle::SP_MessageBoxQuestion;
        return true;
    case vbExclamation:
        icon = QStyle::SP_MessageBoxWarning;
        return true;
    case vbInformation:
        icon = QStyle::SP_MessageBoxInformation;
        return true;
    default:
        return false;
    }
}

// The buttons of a message box in their order, with the answer each gives.
std::vector<std::pair<QString, int>> buttonsOf(int buttons)
{
    const std::pair<QString, int> ok{QStringLiteral("OK"), vbOK}, cancel{QStringLiteral("Annulla"), vbCancel},
        yes{QStringLiteral("Sì"), vbYes}, no{QStringLiteral("No"), vbNo},
        abort{QStringLiteral("Interrompi"), vbAbort}, retry{QStringLiteral("Riprova"), vbRetry},
        ignore{QStringLiteral("Ignora"), vbIgnore};
    switch (buttons & 0x0F) {
    case vbOKCancel:
        return {ok, cancel};
    case vbAbortRetryIgnore:
        return {abort, retry, ignore};
    case vbYesNoCancel:
        return {yes, no, cancel};
    case vbYesNo:
        return {yes, no};
    case vbRetryCancel:
        return {retry, cancel};
    default:
        return {ok};
    }
}

// The widest and the most lines the text of a message box takes, in pixels: with its icon, buttons and
// frame the box fits the smallest screen the program runs on, 800x600.
constexpr int MessageWidth = 500;
constexpr int MessageLines = 24;

// The text of a message box in the lines it shows: each of its own lines broken where it is wider
// than MessageWidth, at a blank or, in a word too long for a line (a path), anywhere. Beyond
// MessageLines the middle lines give way to one "…", so that the start and the end (the cause of a
// failure) stay in view.
QString messageLines(const QString &text, const QFont &font)
{
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int made = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++made) {
            line.setLineWidth(MessageWidth);
            // A line broken at a blank keeps it at its end, where it shows nothing.
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            if (line.textStart() + line.textLength() < paragraph.size()) {
                while (piece.endsWith(u' '))
                    piece.chop(1);
            }
            lines << piece;
        }
        layout.endLayout();
        if (made == 0)
            lines << QString();
    }
    if (lines.size() > MessageLines) {
        const qsizetype head = (MessageLines - 1) / 2, tail = MessageLines - 1 - head;
        lines = lines.mid(0, head) + QStringList{QStringLiteral("…")} + lines.mid(lines.size() - tail);
    }
    return lines.join(u'\n');
}

// A message box as the old desktop draws it: the icon, the text broken into lines where it has line
// breaks of its own and where a line would be too wide, and the buttons centred in their given order.
// Esc and the close box answer as Cancel or No do, and do nothing where neither is.
class MessageDialog : public QDialog
{
public:
    MessageDialog(const QString &prompt, int buttons, const QString &title, QWidget *parent)
        : QDialog(parent),
          m_text(QString(prompt).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n'))
    {
        setWindowTitle(title);
        auto *grid = new QGridLayout(this);
        grid->setSizeConstraint(QLayout::SetFixedSize);
        grid->setHorizontalSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this) *
                                   2);
        QStyle::StandardPixmap picture;
        if (iconOf(buttons, picture)) {
            auto *icon = new QLabel(this);
            const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            icon->setPixmap(style()->standardIcon(picture, nullptr, this).pixmap(size, size));
            grid->addWidget(icon, 0, 0, Qt::AlignTop);
        }
        label = new QLabel(this);
        label->setText(messageLines(m_text, label->font()));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
        label->setTextInteractionFlags(Qt::TextInteractionFlags(
            style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this)));
        grid->addWidget(label, 0, 1, Qt::AlignVCenter);

        auto *row = new QHBoxLayout;
        row->addStretch();
        const auto choices = buttonsOf(buttons);
        for (const auto &[caption, answer] : choices) {
            auto *button = new QPushButton(caption, this);
            QObject::connect(button, &QPushButton::clicked, this, [this, a = answer] { done(a); });
            row->addWidget(button);
            m_buttons.push_back(button);
            if (answer == vbCancel || (answer == vbNo && !m_escape))
                m_escape = answer;
        }
        if (choices.size() == 1)
            m_escape = choices.front().second;
        row->addStretch();
        grid->addLayout(row, 1, 0, 1, 2);

        QPushButton *chosen = m_buttons[(buttons & vbDefaultButton2) && m_buttons.size() > 1 ? 1 : 0];
        chosen->setDefault(true);
        chosen->setFocus();
    }

    void reject() override
    {
        if (m_escape)
            done(*m_escape);
    }

    QLabel *label = nullptr;
    QString text() const { return m_text; }

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Ctrl+C copies the message, as message boxes do.
        if (event == QKeySequence::Copy) {
            QGuiApplication::clipboard()->setText(m_text);
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    QString m_text;
    std::vector<QPushButton *> m_buttons;
    std::optional<int> m_escape;
};

// A message box on the accessibility bus as Qt's own: an alert named by its title, whose
// description is its message, so that a screen reader announces it as a message.
class MessageAccessible : public QAccessibleWidget
{
public:
    explicit MessageAccessible(MessageDialog *box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        const QString message = static_cast<MessageDialog *>(widget())->text();
        switch (t) {
        case QAccessible::Name:
            return widget()->windowTitle().isEmpty() ? message : widget()->windowTitle();
        case QAccessible::Value:
        case QAccessible::Description:
            return message;
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface *messageAccessible(const QString &, QObject *object)
{
    auto *box = dynamic_cast<MessageDialog *>(object);
    return box ? new MessageAccessible(box) : nullptr;
}

class QtDesktop : public Desktop
{
public:
    int msgBox(const QString &prompt, int buttons, const QString &title) override
    {
        MessageDialog box(prompt, buttons, title, QApplication::activeWindow());
        int answer = 0;
        {
            NestedEventLoop nested;
            answer = box.exec();
        }
        // A box closed by no button of its own (the program ending under it) answers as its escape.
        if (answer == 0)
            answer = buttonsOf(buttons).size() == 1 ? vbOK : vbCancel;
        return answer;
    }

    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        NestedEventLoop nested;
        bool ok = false;
        const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt,
                                                   QLineEdit::Normal, defaultText, &ok);
        return ok ? text : QString();
    }

    QString browseForFolder(const QString &title) override
    {
        const std::unique_ptr<QFileDialog> picker = makeFolderPicker(QApplication::activeWindow(), title);
        int answer = QDialog::Rejected;
        {
            NestedEventLoop nested;
            answer = picker->exec();
        }
        return answer == QDialog::Accepted ? picker->selectedFiles().value(0) : QString();
    }

    int popupMenu(const QStringList &items) override
    {
        QMenu menu(QApplication::activeWindow());
        for (const QString &item : items)
            menu.addAction(item);
        QPoint at = QCursor::pos();
        if (QApplication::mouseButtons() == Qt::NoButton) {
            if (const QWidget *focus = QApplication::focusWidget())
                at = focus->mapToGlobal(focus->rect().center());
        }
        QAction *chosen = nullptr;
        {
            NestedEventLoop nested;
            chosen = menu.exec(at);
        }
        return chosen ? int(menu.actions().indexOf(chosen)) : -1;
    }

    QString clipboardText() override { return QGuiApplication::clipboard()->text(); }
    void setClipboardText(const QString &text) override { QGuiApplication::clipboard()->setText(text); }
    QString selectionText() override
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        return clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString();
    }
    void beep() override { QApplication::beep(); }

    bool openDocument(const QString &path) override
    {
        return m_opener.open(QDir::fromNativeSeparators(path));
    }

    bool openUrl(const QString &url) override { return QDesktopServices::openUrl(QUrl(url)); }

    QDateTime now() override { return QDateTime::currentDateTime(); }

    QSize screenSize() override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->size() : QSize();
    }

    bool anotherInstanceRunning() override
    {
        return anotherCopyRunning(m_instanceLock, programFolder(), tempFolder);
    }

    void setMousePointer(int pointer) override
    {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        if (pointer == vbHourglass)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else if (pointer == vbArrow)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        m_pointer = pointer;
    }
    int mousePointer() override { return m_pointer; }

    void sleep(int milliseconds) override { QThread::msleep(ulong(std::max(0, milliseconds))); }

    void runModal(Form &form) override
    {
        QEventLoop loop;
        QPointer<Form> guard(&form);
        form.setModalLoop(&loop);
        {
            NestedEventLoop nested;
            if (form.isVisible())
                loop.exec();
        }
        if (guard)
            guard->setModalLoop(nullptr);
    }

private:
    int m_pointer = vbDefault;
    // Held as long as the program runs.
    InstanceLock m_instanceLock;
    DocumentOpener m_opener{tellDocumentNotOpened};
};

} // namespace

std::unique_ptr<Desktop> makeQtDesktop()
{
    installAccessibleFactory(messageAccessible);
    return std::make_unique<QtDesktop>();
}

std::unique_ptr<QFileDialog> makeFolderPicker(QWidget *parent, const QString &title)
{
    // Qt's own picker, opened at the user's home folder: the program folder, where it would
    // otherwise open, is the one a backup refuses.
    auto picker = std::make_unique<QFileDialog>(parent, title, QDir::homePath());
    picker->setFileMode(QFileDialog::Directory);
    picker->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    picker->setProxyModel(new ItalianFolderRows(picker.get()));
    // Every heading of the detail view whole, and room for the dates: the widths Qt keeps from an
    // earlier use were measured for other texts.
    if (auto *details = picker->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        const QFontMetrics metrics(details->font());
        for (int column = 0; column < header->count(); ++column) {
            const QString sample = column == 3 ? QStringLiteral("00/00/0000 00:00") : QString();
            const int wanted = std::max(header->sectionSizeHint(column),
                                        metrics.horizontalAdvance(sample) + 2 * metrics.averageCharWidth());
            header->resizeSection(column, std::max(header->sectionSize(column), wanted));
        }
    }
    return picker;
}

QSize messageBoxSize(const QString &prompt, int buttons, const QString &title)
{
    MessageDialog box(prompt, buttons, title, nullptr);
    box.adjustSize();
    return box.size();
}

} // namespace platform
