#pragma once

#include <deque>
#include <functional>
#include <typeindex>

#include "platform/forms/form.h"
#include "tests/support/input.h"
#include "tests/support/program_test.h"

// The scripted desktop of the window tests, which also plays the modal windows a test expects.
class WindowDesktop : public ScriptedDesktop
{
public:
    // Expects the modal window of class F; the script plays the user's part in it and must close
    // it (a window left open fails the test and is closed).
    template <class F> void expectModal(std::function<void(F &)> script)
    {
        m_modals.push_back({typeid(F), [script](platform::Form &form) { script(static_cast<F &>(form)); }});
    }

    // Every message box the windows show fits an 800x600 screen, as the program draws it.
    int msgBox(const QString &prompt, int buttons, const QString &title) override;
    void runModal(platform::Form &form) override;
    void verifyAllUsed() override;

private:
    struct ExpectedModal {
        std::type_index type;
        std::function<void(platform::Form &)> script;
    };
    std::deque<ExpectedModal> m_modals;
};

// A folder with a long path full of blanks, as an office names a shared one: a message that names a
// file in it must still fit the screen.
inline const QString PercorsoLungo = QStringLiteral(
    "Studio Rossi e Associati - Clienti 2011/Archivio ICI condiviso con il collega di studio (non "
    "spostare)/Fiscoro");

// The fixture of every test that drives windows: the program's state made fresh as for the logic
// tests, and the program's main frame declared, so that a child window opens inside it as in the
// program. At the end every window is destroyed and the frame's declaration is cleared.
class WindowTest : public ProgramFixture<WindowDesktop>
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A test of the platform itself declares a frame of its own instead of the program's.
    template <class F> void useFrame() { platform::registerMdiParent<F>(); }
};
