/*
 * Measures how much memory a piece of work adds by running it in a forked child. The child resets
 * its peak counter, reads the kernel's figures before and after the work, and sends both
 * differences back through a pipe. The parent waits for the child and returns what it read, or -1
 * for both when the pipe, the fork or the read fails.
 */
#include "tests/support/memory.h"

#include <fstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// A size that /proc/self/status gives in kB, in bytes; 0 when it is not there.
qint64 statusSize(std::string_view name)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(name))
            return std::stoll(line.substr(name.size())) * 1024;
    }
    return 0;
}

} // namespace

MemoryGrowth memoryGrowthInChild(const std::function<bool()> &work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from what is held now
        const qint64 before = statusSize("VmRSS:");
        MemoryGrowth growth;
        if (work())
            growth = {statusSize("VmHWM:") - before, statusSize("VmRSS:") - before};
        // The struct crosses the pipe as raw bytes, which parent and child share the layout of;
        // the exit code says only whether the write went through.
        const bool sent = ::write(channel[1], &growth, sizeof growth) == ssize_t(sizeof growth);
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    MemoryGrowth growth;
    if (pid < 0 || ::read(channel[0], &growth, sizeof growth) != ssize_t(sizeof growth))
        growth = {};
    ::close(channel[0]);
    int status = 0;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    return growth;
}
