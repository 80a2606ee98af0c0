#include "platform/opener.h"

#include <QFile>

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace platform
{

namespace
{
// How often the openers still running are looked at: often enough that a failure shows at once.
constexpr int PollMs = 100;
} // namespace

DocumentOpener::DocumentOpener(Failed failed, QString program)
    : m_failed(std::move(failed)), m_program(std::move(program))
{
    m_timer.setInterval(PollMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
}

// An opener still running is left to itself (the viewer it may be running stays open); the system
// collects it once the program has ended.
DocumentOpener::~DocumentOpener() = default;

bool DocumentOpener::open(const QString &path)
{
    const QByteArray program = QFile::encodeName(m_program);
    const QByteArray argument = QFile::encodeName(path);
    char *const argv[] = {const_cast<char *>(program.constData()), const_cast<char *>(argument.constData()),
                          nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, program.constData(), nullptr, nullptr, argv, environ) != 0)
        return false;
    m_running.push_back({pid, path});
    m_timer.start();
    return true;
}

void DocumentOpener::poll()
{
    // The failures are told once every ended opener is off the list: the message waits for the user,
    // and the timer goes on firing meanwhile.
    std::vector<QString> failed;
    for (auto it = m_running.begin(); it != m_running.end();) {
        int status = 0;
        const pid_t ended = ::waitpid(it->pid, &status, WNOHANG);
        if (ended == 0 || (ended < 0 && errno == EINTR)) {
            ++it;
            continue;
        }
        // An opener collected by someone else (ended < 0) or stopped by a signal said nothing of the file.
        if (ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            failed.push_back(it->path);
        it = m_running.erase(it);
    }
    if (m_running.empty())
        m_timer.stop();
    for (const QString &path : failed)
        m_failed(path);
}

} // namespace platform
