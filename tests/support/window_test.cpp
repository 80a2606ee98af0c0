/*
 * Extends the scripted desktop for window tests. Message boxes are also checked to fit an 800x600
 * screen. Modal windows are matched by their dynamic type against a queue and then driven by the
 * test's script inside a nested event loop. The fixture installs the main frame after the program
 * state, and destroys the forms before the base checks run.
 */
#include "tests/support/window_test.h"

#include <QPointer>
#include <cstdlib>
#include <cxxabi.h>

#include "platform/forms/controls.h"
#include "platform/forms/qtdesktop.h"
#include "shell/forms/Principale.h"

using namespace platform;

namespace
{

std::string className(const char *mangled)
{
    int status = 0;
    // The demangled name is allocated with malloc and freed below; on failure the raw name is
    // kept.
    char *name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : mangled;
    std::free(name);
    return out;
}

} // namespace

int WindowDesktop::msgBox(const QString &prompt, int buttons, const QString &title)
{
    // The smallest screen the program accepts besides 640x480; the window frame and title bar take
    // a few pixels more than the box's inside.
    constexpr int Larghezza = 800 - 16, Altezza = 600 - 40;
    const QSize size = messageBoxSize(prompt, buttons, title);
    EXPECT_LE(size.width(), Larghezza) << "message box too wide: \"" << prompt.toStdString() << "\"";
    EXPECT_LE(size.height(), Altezza) << "message box too high: \"" << prompt.toStdString() << "\"";
    return ScriptedDesktop::msgBox(prompt, buttons, title);
}

void WindowDesktop::runModal(Form &form)
{
    // The guard turns null if the script destroys the form, so the check after the script never
    // touches a freed window.
    QPointer<Form> guard(&form);
    if (m_modals.empty() || m_modals.front().type != std::type_index(typeid(form))) {
        ADD_FAILURE() << "unexpected modal window: " << className(typeid(form).name()) << " \""
                      << form.Caption().toStdString() << "\"";
        form.Hide();
        return;
    }
    // The entry is popped before the script runs, so a modal window opened from inside the script
    // is matched against the next entry.
    auto script = std::move(m_modals.front().script);
    m_modals.pop_front();
    {
        NestedEventLoop nested;
        script(form);
    }
    if (guard && guard->Loaded() && guard->Visible()) {
        ADD_FAILURE() << "modal window left open: \"" << guard->Caption().toStdString() << "\"";
        guard->Hide();
    }
}

void WindowDesktop::verifyAllUsed()
{
    ScriptedDesktop::verifyAllUsed();
    for (const ExpectedModal &modal : m_modals)
        ADD_FAILURE() << "modal window never shown: " << className(modal.type.name());
    m_modals.clear();
}

void WindowTest::SetUp()
{
    ProgramFixture::SetUp();
    useFrame<Principale>();
}

void WindowTest::TearDown()
{
    // Forms and the MDI parent are cleared first, so that their closing can still use the desktop
    // before it is uninstalled.
    destroyAllForms();
    clearMdiParent();
    ProgramFixture::TearDown();
}
