#pragma once

#include <QByteArray>
#include <optional>

namespace core
{

// The files the program carries inside itself, by the resource numbers the windows use.

// A help page: the name it is written under in the temporary folder (and carried under, in
// resources/help/) and its number of the HTML resource type.
struct PaginaAiuto {
    const char16_t *nome;
    int risorsa;
};

inline constexpr PaginaAiuto Pagina504{u"504.htm", 101};
inline constexpr PaginaAiuto Pagina446{u"446.htm", 102};
inline constexpr PaginaAiuto PaginaEuro{u"ICIEuro.htm", 103};
inline constexpr PaginaAiuto PaginaChiarimenti{u"Chiarimenti.htm", 104};
inline constexpr PaginaAiuto PaginaRavvedimento{u"Ravvedimento.htm", 105};
inline constexpr PaginaAiuto PaginaTerreni{u"Terreni.htm", 106};
inline constexpr PaginaAiuto PaginaGuida{u"iciguida.htm", 107};
inline constexpr PaginaAiuto PaginaIci2007{u"ICI2007.htm", 108};
inline constexpr PaginaAiuto PaginaFinanziaria2008{u"Finanziaria2008.htm", 110};

// The raw bytes of the page with that number of the HTML resource type; none when the program
// does not carry it.
std::optional<QByteArray> htmlResource(int number);

// The raw bytes of the resource with that number of the "CUSTOM" type: the bitmaps of the payment
// forms (101 to 104), each a whole bitmap file followed by two zero bytes. None when not carried.
std::optional<QByteArray> customResource(int number);

} // namespace core
