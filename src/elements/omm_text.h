#pragma once
// Orbit Mean-Elements Messages: element sets as JSON (an array of objects)
// or CSV (a header row of keys, then one row per set), with the keys
// OBJECT_NAME, OBJECT_ID, NORAD_CAT_ID, EPOCH, MEAN_MOTION, ECCENTRICITY,
// INCLINATION, RA_OF_ASC_NODE, ARG_OF_PERICENTER, MEAN_ANOMALY, BSTAR,
// MEAN_MOTION_DOT, MEAN_MOTION_DDOT, REV_AT_EPOCH, ELEMENT_SET_NO and
// CLASSIFICATION_TYPE. Readers take the text and return every set found,
// each refused one with its reason; the rewrite replaces values where they
// stand.

#include <string>
#include <string_view>
#include <vector>

#include "elements/element_records.h"
#include "elements/element_rewrite.h"

namespace satwatch {

// Told by the content: JSON begins with '['; CSV's first line names
// NORAD_CAT_ID and MEAN_MOTION among comma-separated keys.
bool LooksLikeOmmJson(std::string_view text);
bool LooksLikeOmmCsv(std::string_view text);

struct OmmRead {
  std::vector<ElementRecord> records;  // in text order, refused ones with their problem
  std::string problem;                 // the text itself broken (the sets before it are kept)
};
OmmRead ReadOmmJson(std::string_view text);
OmmRead ReadOmmCsv(std::string_view text);

// "2018-01-20T22:17:30.703776": the epoch in the messages' form.
std::string OmmEpochText(const ElementSet& set);

// An OMM text with the replacements' values written where the old values
// stand, and the added sets appended as objects or rows.
std::string OmmTextRewrite(std::string_view text, const std::vector<ElementRecord>& records,
                           const std::vector<SetReplacement>& replacements,
                           const std::vector<const ElementRecord*>& added);

}  // namespace satwatch
