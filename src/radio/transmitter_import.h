#pragma once
// The transmitter lists that public satellite databases publish as JSON: an
// array of objects with norad_cat_id, description, uplink_low, uplink_high,
// downlink_low, downlink_high (Hz or null), mode, uplink_mode, invert and
// alive. Each usable entry becomes a transponder; the others are named with
// their position in the list and the reason.

#include <string>
#include <string_view>
#include <vector>

#include "radio/transponder.h"

namespace satwatch {

struct ImportNote {
  int entry = 0;  // from 1, the position in the list
  std::string message;
};

struct TransmitterImport {
  bool readable = false;  // false: not a JSON array; `error` says why
  std::string error;
  std::vector<Transponder> transponders;
  std::vector<ImportNote> skipped;
};

TransmitterImport ImportTransmitterJson(std::string_view text);

// The file's text with the imported transponders in place of every line of the
// satellites the import names; lines of other satellites, comments and lines
// that do not read stay as they are. A transponder that was there before keeps
// its calibration offsets.
std::string MergeImported(std::string_view existingText, const std::vector<Transponder>& imported);

}  // namespace satwatch
