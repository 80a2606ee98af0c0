/*
 * Answers the program's dialogs from queues the test fills in advance. Each expect call appends to
 * a deque, and each dialog call checks the front entry, pops it and returns its answer. A call
 * that does not match adds a failure and returns a neutral answer without popping, so the expected
 * entry still waits. verifyAllUsed reports whatever is left and then empties the queues.
 */
#include "tests/support/scripted_desktop.h"

#include <gtest/gtest.h>

using namespace platform;

void ScriptedDesktop::expectMsgBox(const QString &prompt, int answer)
{
    m_boxes.push_back({prompt, answer});
}

void ScriptedDesktop::expectInputBox(const QString &prompt, const QString &answer)
{
    m_inputs.push_back({prompt, answer});
}

void ScriptedDesktop::expectFolder(const QString &answer)
{
    m_folders.push_back(answer);
}

int ScriptedDesktop::msgBox(const QString &prompt, int buttons, const QString &title)
{
    shownBoxes.push_back({prompt, buttons, title});
    // Every box goes into shownBoxes, matched or not; only the front entry is compared, so the
    // expected boxes must come in the order the program shows them.
    if (m_boxes.empty() || m_boxes.front().prompt != prompt) {
        ADD_FAILURE() << "unexpected message box: \"" << prompt.toStdString() << "\""
                      << (m_boxes.empty() ? std::string()
                                          : " (expected \"" + m_boxes.front().prompt.toStdString() + "\")");
        // Answer as a careful user would: the negative choice.
        switch (buttons & 0x0F) {
        // The low four bits hold the button set: vbYesNoCancel answers vbNo, and any set not
        // listed here answers vbCancel.
        case vbYesNo:
        case vbYesNoCancel:
            return vbNo;
        case vbOKOnly:
            return vbOK;
        default:
            return vbCancel;
        }
    }
    const int answer = m_boxes.front().answer;
    m_boxes.pop_front();
    return answer;
}

QString ScriptedDesktop::inputBox(const QString &prompt, const QString &, const QString &)
{
    // A mismatch answers an empty string, the same answer a cancelled box gives.
    if (m_inputs.empty() || m_inputs.front().prompt != prompt) {
        ADD_FAILURE() << "unexpected input box: \"" << prompt.toStdString() << "\"";
        return QString();
    }
    const QString answer = m_inputs.front().answer;
    m_inputs.pop_front();
    return answer;
}

QString ScriptedDesktop::browseForFolder(const QString &title)
{
    // Only the count of folder answers is checked; the title is not compared with anything.
    if (m_folders.empty()) {
        ADD_FAILURE() << "unexpected folder picker: \"" << title.toStdString() << "\"";
        return QString();
    }
    const QString answer = m_folders.front();
    m_folders.pop_front();
    return answer;
}

void ScriptedDesktop::expectPopupMenu(const QStringList &items, int choice)
{
    m_menus.push_back({items, choice, QString()});
}

void ScriptedDesktop::expectPopupMenuItem(const QString &caption)
{
    m_menus.push_back({{}, -1, caption});
}

int ScriptedDesktop::popupMenu(const QStringList &items)
{
    // An entry with a caption matches any menu that contains that caption; an entry without one
    // must equal the whole item list.
    const bool expected =
        !m_menus.empty() && (m_menus.front().caption.isEmpty() ? m_menus.front().items == items
                                                               : items.contains(m_menus.front().caption));
    if (!expected) {
        ADD_FAILURE() << "unexpected pop-up menu: \"" << items.join(u'|').toStdString() << "\"";
        return -1;
    }
    const ExpectedMenu menu = m_menus.front();
    m_menus.pop_front();
    // For a caption entry, the index is looked up in the menu actually shown: caption "Copy" in
    // {"Cut", "Copy"} returns 1.
    return menu.caption.isEmpty() ? menu.choice : int(items.indexOf(menu.caption));
}

bool ScriptedDesktop::openDocument(const QString &path)
{
    opened << path;
    // With HandlerFails the call still returns true, since the handler started, and the failure is
    // reported at once.
    if (opening == Opening::HandlerFails)
        tellDocumentNotOpened(path);
    return opening != Opening::NoHandler;
}

bool ScriptedDesktop::openUrl(const QString &url)
{
    opened << url;
    return true;
}

void ScriptedDesktop::runModal(Form &)
{
    ADD_FAILURE() << "unexpected modal window";
}

void ScriptedDesktop::verifyAllUsed()
{
    for (const ExpectedBox &box : m_boxes)
        ADD_FAILURE() << "message box never shown: \"" << box.prompt.toStdString() << "\"";
    for (const ExpectedInput &input : m_inputs)
        ADD_FAILURE() << "input box never shown: \"" << input.prompt.toStdString() << "\"";
    if (!m_folders.empty())
        ADD_FAILURE() << m_folders.size() << " folder choice(s) never asked";
    for (const ExpectedMenu &menu : m_menus)
        ADD_FAILURE() << "pop-up menu never shown: \""
                      << (menu.caption.isEmpty() ? menu.items.join(u'|') : menu.caption).toStdString()
                      << "\"";
    // The queues are emptied so that a second call reports nothing twice.
    m_menus.clear();
    m_boxes.clear();
    m_inputs.clear();
    m_folders.clear();
}
