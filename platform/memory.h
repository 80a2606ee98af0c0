#pragma once

namespace platform
{

// Sets the allocator up for a program whose windows each hold an archive for as long as they are
// open: called once, first thing at start-up. Left to itself, the allocator hands the memory of a
// closed window back to the system, and the next window, reading the same archive, takes every page
// of it afresh, each page a trap into the kernel (some 15 microseconds each on a virtual machine:
// more than the read itself). Its limits are fixed where it would raise them itself after its first
// large blocks: blocks under 32 MB come from the heap, and up to 64 MB freed at its top stay with the
// program for the next window; more than that still goes back.
void setUpMemory();

} // namespace platform
