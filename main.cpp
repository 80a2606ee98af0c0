#include <QApplication>
#include <cstdio>
#include <memory>

#include "platform/forms/form.h"
#include "platform/forms/look.h"
#include "platform/forms/qtdesktop.h"
#include "platform/memory.h"
#include "shell/forms/Avvio.h"

int main(int argc, char **argv)
{
    platform::setUpMemory();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Fiscoro"));
    // The program goes on in English dialogs rather than not at all; the cause goes to the error
    // output, since no window can be shown yet.
    if (!platform::setUpLook())
        std::fprintf(stderr, "Fiscoro: impossibile caricare i testi italiani di Qt (%s)\n",
                     qPrintable(platform::QtTranslations));
    const std::unique_ptr<platform::Desktop> desktop = platform::makeQtDesktop();
    platform::setDesktop(desktop.get());
    if (!Main())
        return 0;
    const int code = QApplication::exec();
    // The exit button ends the program at once: the windows go without their close steps.
    platform::destroyAllForms();
    return code;
}
