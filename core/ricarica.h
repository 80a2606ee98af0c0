#pragma once

#include "core/calcolo.h"

#include <optional>

// A calculation loaded back from the archive into the calculation window shows its stored results as
// they are; whether the inputs it shows give them is told here, from its stored figures.
namespace core
{

struct RecordArchivio;

// The ticks the archive keeps no field for: farmland taxed by its bands ("Conduzione diretta terreni o
// Iatp") and the single payment ("Soluzione unica").
struct SpunteRecord {
    bool conduzioneDiretta = false;
    bool soluzioneUnica = false;
    bool operator==(const SpunteRecord &) const = default;
};

// The ticks with which the inputs a record is loaded with give its stored figures (the tax of the
// property and the taxpayer's, the deduction, the instalments before their display rounding and their
// deductions), each to the unit the year writes (a cent, a lira): the boxes as they are first, then the
// bands where farmland may have them, then the single payment. The comparison with the previous year
// splits the same instalments otherwise, so a record whose instalments and deductions add up to those
// the boxes give is theirs too. None when no tick gives them: the results then go nowhere until they
// are calculated again.
std::optional<SpunteRecord> SpunteDelRecord(const DatiIci &caricati, const RecordArchivio &record);

} // namespace core
