#pragma once

#include <QtGlobal>
#include <functional>

// How much a piece of work raises the memory a process holds, by the kernel's own count, above what the
// process held as the work began; in bytes, -1 for both when the work failed.
struct MemoryGrowth {
    qint64 peak = -1;     // the most held at once while it ran (VmHWM)
    qint64 resident = -1; // what it still holds once it is done (VmRSS)
};

// Under the address sanitizer, memory freed waits in its quarantine and stays resident: what a piece of
// work leaves resident says something only in a build without it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool ResidentMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool ResidentMeaningful = false;
#else
inline constexpr bool ResidentMeaningful = true;
#endif
#else
inline constexpr bool ResidentMeaningful = true;
#endif

// Runs work in a child process of its own, whose peak starts again from what it holds, so that nothing
// the test process held before counts. work says whether it did what it should.
MemoryGrowth memoryGrowthInChild(const std::function<bool()> &work);
