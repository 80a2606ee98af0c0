#pragma once

#include <QByteArray>
#include <optional>

namespace core
{

// The files the program carries inside itself, by the resource numbers the windows use.

// The raw bytes of the page with that number of the HTML resource type; none when the program
// does not carry it.
std::optional<QByteArray> htmlResource(int number);

} // namespace core
