#pragma once

#include <QDateTime>
#include <QSize>
#include <QStringList>
#include <deque>
#include <vector>

#include "platform/desktop.h"

// The desktop of the tests. A test lists the message boxes, input boxes and folder choices it
// expects, in order, with the answer for each; anything unexpected fails the test and names itself.
// Everything else the program asks of the desktop is recorded. Modal windows belong to the window
// tests' desktop (window_test.h).
class ScriptedDesktop : public platform::Desktop
{
public:
    struct Box {
        QString prompt;
        int buttons = 0; // buttons and icon, as passed
        QString title;
    };

    // Expects a message box with exactly this text and answers it.
    void expectMsgBox(const QString &prompt, int answer = platform::vbOK);
    void expectInputBox(const QString &prompt, const QString &answer);
    // Expects the folder picker; "" answers as a cancel.
    void expectFolder(const QString &answer);
    // Expects a pop-up menu with exactly these items and chooses one (-1 leaves the menu).
    void expectPopupMenu(const QStringList &items, int choice);
    // Expects a pop-up menu that holds an item with this caption, whatever else it shows, and chooses it.
    void expectPopupMenuItem(const QString &caption);
    // What happened.
    std::vector<Box> shownBoxes;
    int beeps = 0;
    QStringList opened; // documents and web addresses, in order
    QString clipboard;
    QString selection; // what the middle button pastes
    int sleptMilliseconds = 0;
    std::vector<int> pointers; // every mouse pointer set, in order

    // What the desktop reports.
    QDateTime clock = QDateTime(QDate(2026, 12, 13), QTime(10, 30, 0));
    QSize screen{1024, 768};
    bool otherInstance = false;
    // What becomes of a document opened: a handler opens it, or no handler can be started (no opener
    // installed), or the handler starts and fails (nothing for the file's type). The failing handler
    // is told at once, where the real desktop tells it when the handler ends.
    enum class Opening { Opens, NoHandler, HandlerFails };
    Opening opening = Opening::Opens;

    // Fails the test for every expectation still waiting.
    virtual void verifyAllUsed();

    int msgBox(const QString &prompt, int buttons, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    QString browseForFolder(const QString &title) override;
    int popupMenu(const QStringList &items) override;
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString &text) override { clipboard = text; }
    QString selectionText() override { return selection; }
    void beep() override { ++beeps; }
    bool openDocument(const QString &path) override;
    bool openUrl(const QString &url) override;
    QDateTime now() override { return clock; }
    QSize screenSize() override { return screen; }
    bool anotherInstanceRunning() override { return otherInstance; }
    void setMousePointer(int pointer) override { pointers.push_back(pointer); }
    int mousePointer() override { return pointers.empty() ? platform::vbDefault : pointers.back(); }
    void sleep(int milliseconds) override { sleptMilliseconds += milliseconds; }
    void runModal(platform::Form &form) override;

private:
    struct ExpectedBox {
        QString prompt;
        int answer;
    };
    struct ExpectedInput {
        QString prompt;
        QString answer;
    };
    std::deque<ExpectedBox> m_boxes;
    std::deque<ExpectedInput> m_inputs;
    std::deque<QString> m_folders;
    struct ExpectedMenu {
        QStringList items;
        int choice;
        QString caption; // chosen by its caption, the other items left unchecked
    };
    std::deque<ExpectedMenu> m_menus;
};
