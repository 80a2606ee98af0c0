#pragma once

#include <QByteArray>
#include <optional>

namespace core
{

// The files the program carries inside itself, by the resource numbers the windows use.

// The raw bytes of the page with that number of the HTML resource type; none when the program
// does not carry it.
std::optional<QByteArray> htmlResource(int number);

// The raw bytes of the resource with that number of the "CUSTOM" type: the bitmaps of the payment
// forms (101 to 104), each a whole bitmap file followed by two zero bytes. None when not carried.
std::optional<QByteArray> customResource(int number);

} // namespace core
