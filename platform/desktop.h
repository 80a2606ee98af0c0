#pragma once

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

#include "platform/vb.h"

namespace platform
{

class Form;

// The services of the desktop the windows use, behind one interface: the real one on Qt, and a
// scripted one in the tests, which answers message boxes from a list and records what was asked.
class Desktop
{
public:
    virtual ~Desktop() = default;

    // A message box: buttons and icon added together as in vb.h; the answer (vbOK, vbYes, ...).
    // The Yes and No buttons read "Sì" and "No".
    virtual int msgBox(const QString &prompt, int buttons, const QString &title) = 0;
    // A text asked of the user; "" when cancelled.
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) = 0;
    // A folder chosen by the user; "" when cancelled.
    virtual QString browseForFolder(const QString &title) = 0;
    // A pop-up menu with these items at the mouse pointer (at the control with the focus when the
    // keyboard opened it): the index of the item chosen, -1 when the menu was left.
    virtual int popupMenu(const QStringList &items) = 0;

    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString &text) = 0;
    // The text selected last anywhere on the desktop, which the middle button pastes; "" on a
    // desktop that keeps no such selection.
    virtual QString selectionText() = 0;
    virtual void beep() = 0;
    // Opens a file with its default handler; false when no handler could be started. A handler that
    // starts and then fails is told to the user by the desktop itself (tellDocumentNotOpened).
    virtual bool openDocument(const QString &path) = 0;
    // Opens a web address with its default handler.
    virtual bool openUrl(const QString &url) = 0;

    virtual QDateTime now() = 0;
    // Screen size in pixels.
    virtual QSize screenSize() = 0;
    // True when another running copy of the program holds the lock of the program folder (of the
    // user, where the program folder allows none); otherwise this process takes it and keeps it
    // until it ends.
    virtual bool anotherInstanceRunning() = 0;
    virtual void setMousePointer(int pointer) = 0;
    virtual int mousePointer() = 0;
    // Blocks the thread, processing no window messages.
    virtual void sleep(int milliseconds) = 0;

    // Runs a modal window until it is hidden or unloaded.
    virtual void runModal(Form &form) = 0;
};

// The desktop the program runs on. The program installs the Qt one (platform/forms/qtdesktop.h) at
// start, a test its scripted one; asking before one is installed is a fault of the program.
Desktop &desktop();
// Installs the implementation to use, owned by the caller; nullptr removes it.
void setDesktop(Desktop *desktop);

// The message box as the windows call it: the title defaults to the program's name.
int MsgBox(const QString &prompt, int buttons = vbOKOnly, const QString &title = QString());
QString InputBox(const QString &prompt, const QString &title = QString(),
                 const QString &defaultText = QString());
void Beep();

// While one lives, Beep() sounds at most once, when the outermost ends: text pasted into a box beeps
// once for all the characters the box refused.
class OneBeep
{
public:
    OneBeep();
    ~OneBeep();
    OneBeep(const OneBeep &) = delete;
    OneBeep &operator=(const OneBeep &) = delete;
};

// Opens a file the program has written (a print, a help page) with its default handler; when nothing
// can open it, the user is told where the file is, to open it with a program of their own.
void showDocument(const QString &path);
// That message, for a desktop whose handler fails after it has started.
void tellDocumentNotOpened(const QString &path);

// The program's name, the default title of message boxes.
QString programName();

} // namespace platform
