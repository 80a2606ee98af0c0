#pragma once

#include "platform/textfile.h"

#include <initializer_list>

// The most characters a box takes where its window gives it no number of its own. Every box has a
// limit, so that no record a window writes grows longer than the line the archives' reader keeps
// whole (platform::LongestLine): a longer one would come back as damage.

// A name, an address, a municipality, a description: one line of free text.
inline constexpr int LunghezzaTesto = 100;

// An amount, or another number typed in figures (a rate, a percentage): as long as the amount boxes.
inline constexpr int LunghezzaImporto = 15;

// The longest amount the program writes of its own (a result, an amount reformatted as the user
// leaves its box): a finite number in "#,##0.00" has at most 309 whole digits and their 102 thousands
// marks, a sign, the decimal comma and two decimals.
inline constexpr int LunghezzaImportoScritto = 415;

// Whether a record whose fields are at most these lengths, joined by one separator and ended by CR LF,
// is read back whole.
constexpr bool rigaIntera(std::initializer_list<int> campi)
{
    qsizetype byte = 2 + qsizetype(campi.size()) - 1;
    for (const int campo : campi)
        byte += campo;
    return byte <= platform::LongestLine;
}
