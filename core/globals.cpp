/*
 * One Globals instance for the run; resetGlobals restores every default.
 */
#include "core/globals.h"

namespace core
{

namespace
{
Globals instance;
}

Globals &globals()
{
    return instance;
}

void resetGlobals()
{
    instance = Globals{};
}

} // namespace core
