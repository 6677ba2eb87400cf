#pragma once
// The satellite a command-line word names, tried in this order: a catalogue
// number; the exact name line of the element file or the table name; a
// unique start of either; a unique word of the name line ("SO-50" for
// "SAUDISAT 1C (SO-50)"). Names compare case-blind. A word that fits more
// than one satellite at the first step where anything fits names none of
// them: the candidates are returned for the message.

#include <string>
#include <string_view>
#include <vector>

#include "state/program_state.h"

namespace satwatch {

struct SatelliteLookUp {
  int index = 0;                // the satellite found, 0 for none
  std::vector<int> candidates;  // more than one when the word is ambiguous
};

SatelliteLookUp LookUpSatellite(const SatelliteTable& table, std::string_view word);

// "SAUDISAT 1C (SO-50) (27607)": the name line (or table name) and the
// catalogue number, as UTF-8, for lists of candidates.
std::string CandidateText(const ElementSet& entry);

}  // namespace satwatch
