#pragma once

#include <exception>
#include <utility>

// A step of a longer run that must not stop the run when it fails: filling a window from a record,
// laying out a list. What failed stays as it was and the next step goes on.
template <class Passo> void ignorandoErrori(Passo &&azione)
{
    try {
        std::forward<Passo>(azione)();
    } catch (const std::exception &) {
    }
}
