#include "core/globals.h"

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
