#include <QApplication>

#include "platform/form.h"
#include "shell/forms/Avvio.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Fiscoro"));
    if (!Main())
        return 0;
    const int code = QApplication::exec();
    // The exit button ends the program at once: the windows go without their close steps.
    platform::destroyAllForms();
    return code;
}
