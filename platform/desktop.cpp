/*
 * Sends the program's message boxes, input boxes, beeps and document opening to the one Desktop
 * installed through setDesktop, held in a file-level pointer that desktop() stops the program on
 * while it is null. Beeps asked for while any OneBeep lives are held back and sounded once, when
 * the last of them ends.
 */
#include "platform/desktop.h"

#include <QDir>
#include <QtGlobal>
#include <utility>

namespace platform
{

namespace
{
Desktop *s_installed = nullptr;
int s_oneBeepDepth = 0;
bool s_beepWaiting = false;
} // namespace

Desktop &desktop()
{
    if (!s_installed)
        qFatal("platform::desktop(): no desktop services installed");
    return *s_installed;
}

void setDesktop(Desktop *desktop)
{
    s_installed = desktop;
}

QString programName()
{
    return QStringLiteral("Fiscoro");
}

int MsgBox(const QString &prompt, int buttons, const QString &title)
{
    return desktop().msgBox(prompt, buttons, title.isEmpty() ? programName() : title);
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    return desktop().inputBox(prompt, title.isEmpty() ? programName() : title, defaultText);
}

void Beep()
{
    if (s_oneBeepDepth > 0)
        s_beepWaiting = true;
    else
        desktop().beep();
}

OneBeep::OneBeep()
{
    ++s_oneBeepDepth;
}

OneBeep::~OneBeep()
{
    // The exchange clears the waiting beep as it reads it: with two nested OneBeeps, the inner end
    // leaves it waiting and only the outer one sounds.
    if (--s_oneBeepDepth == 0 && std::exchange(s_beepWaiting, false))
        desktop().beep();
}

void showDocument(const QString &path)
{
    if (!desktop().openDocument(path))
        tellDocumentNotOpened(path);
}

void tellDocumentNotOpened(const QString &path)
{
    MsgBox(QStringLiteral("Impossibile aprire il file:\r\n%1\r\n\r\n"
                          "Nessun programma del sistema è riuscito ad aprirlo: "
                          "aprirlo con un programma adatto.")
               .arg(QDir::toNativeSeparators(path)),
           vbExclamation + vbOKOnly);
}

} // namespace platform
