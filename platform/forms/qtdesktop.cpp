#include "platform/forms/qtdesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QUrl>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/instance.h"
#include "platform/paths.h"

namespace platform
{

namespace
{

QMessageBox::Icon iconOf(int buttons)
{
    switch (buttons & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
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

class QtDesktop : public Desktop
{
public:
    int msgBox(const QString &prompt, int buttons, const QString &title) override
    {
        QMessageBox box(iconOf(buttons), title, prompt, QMessageBox::NoButton, QApplication::activeWindow());
        const auto choices = buttonsOf(buttons);
        std::vector<std::pair<QAbstractButton *, int>> made;
        for (const auto &[caption, answer] : choices) {
            const auto role =
                answer == vbNo || answer == vbCancel ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
            made.emplace_back(box.addButton(caption, role), answer);
        }
        const size_t defaultButton = (buttons & vbDefaultButton2) && made.size() > 1 ? 1 : 0;
        box.setDefaultButton(static_cast<QPushButton *>(made[defaultButton].first));
        if (choices.size() == 1 || (buttons & 0x0F) == vbOKCancel || (buttons & 0x0F) == vbYesNoCancel)
            box.setEscapeButton(made.back().first);
        {
            NestedEventLoop nested;
            box.exec();
        }
        for (const auto &[button, answer] : made) {
            if (box.clickedButton() == button)
                return answer;
        }
        return choices.size() == 1 ? vbOK : vbCancel;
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
        // Qt's own picker, whose texts the Italian translations reach, opened at the user's home
        // folder: the program folder, where it would otherwise open, is the one a backup refuses.
        QFileDialog picker(QApplication::activeWindow(), title, QDir::homePath());
        picker.setFileMode(QFileDialog::Directory);
        picker.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        int answer = QDialog::Rejected;
        {
            NestedEventLoop nested;
            answer = picker.exec();
        }
        return answer == QDialog::Accepted ? picker.selectedFiles().value(0) : QString();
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
    void beep() override { QApplication::beep(); }

    bool openDocument(const QString &path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(path)));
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
};

} // namespace

std::unique_ptr<Desktop> makeQtDesktop()
{
    return std::make_unique<QtDesktop>();
}

} // namespace platform
