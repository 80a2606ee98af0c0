/*
 * Starts the program. Main refuses a second instance and a 640x480 screen, then runs the start-up
 * clean-up, writes the municipality file and calls Avvio. Avvio shows the splash for two seconds
 * under an hourglass, then resets and shows the calculation window. Any RuntimeError there closes
 * the splash, restores the pointer and reports the error, so Main may find no window open.
 */
#include "shell/forms/Avvio.h"

#include <QSize>

#include "core/forms/MainForm.h"
#include "payments/comuni.h"
#include "platform/desktop.h"
#include "platform/forms/form.h"
#include "shell/forms/Principale.h"
#include "shell/forms/Splash.h"
#include "shell/pulizia_avvio.h"
#include "shell/version_text.h"

using namespace payments;
using namespace shell;

namespace
{
// Drops the always-on-top state before unloading, and does nothing when the splash was never
// loaded.
void chiudiSplash()
{
    if (platform::isLoaded<Splash>()) {
        platform::form<Splash>().setTopmost(false);
        platform::unload<Splash>();
    }
}
} // namespace

bool Main()
{
    platform::registerMdiParent<Principale>();
    auto &desktop = platform::desktop();
    // A second copy returns false before any window is created, so no event loop runs.
    if (desktop.anotherInstanceRunning())
        return false;
    const QSize screen = desktop.screenSize();
    // Only exactly 640x480 is refused; any other size, smaller ones included, goes on.
    if (QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()) == QLatin1String("640x480")) {
        platform::MsgBox(QStringLiteral("Il programma richiede una risoluzione video minima di\r\n"
                                        "800x600 per essere visualizzato correttamente."),
                         platform::vbInformation, QStringLiteral("Fiscoro"));
        return false;
    }
    PuliziaAvvio();
    CreaFileComuni();
    Avvio();
    // False when Avvio failed and left no window loaded.
    return !platform::loadedForms().empty();
}

void Avvio()
{
    auto &desktop = platform::desktop();
    try {
        desktop.setMousePointer(platform::vbHourglass);
        Splash &splash = platform::form<Splash>();
        splash.Show();
        // On the screen before the pause below.
        splash.Refresh();
        splash.setTopmost(true);
        desktop.sleep(2000);
        splash.setTopmost(false);
        platform::unload<Splash>();
        platform::form<MainForm>().Azzera();
        platform::form<MainForm>().Show();
        desktop.setMousePointer(platform::vbDefault);
    } catch (const platform::RuntimeError &error) {
        chiudiSplash();
        desktop.setMousePointer(platform::vbDefault);
        platform::MsgBox(TestoErrore(error.Description(), error.Number()), platform::vbExclamation,
                         QStringLiteral("Errore durante il caricamento dell'applicazione"));
    }
}
