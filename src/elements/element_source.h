#pragma once
// Any text of element sets, its notation told by the content: OMM JSON (an
// array of objects), OMM CSV (a header row naming the keys) or the two-line
// and verbose notations of the element file.

#include <string>
#include <string_view>
#include <vector>

#include "elements/element_records.h"

namespace satwatch {

struct ElementSource {
  Notation notation = Notation::kTwoLine;  // kTwoLine also stands for verbose and mixed texts
  std::vector<ElementRecord> records;      // every set, refused ones with their problem
  std::string problem;                     // the text itself broken (sets before it kept)
};

ElementSource ReadElementSource(std::string_view text, bool checksumEnabled);

// "ISS (ZARYA) (25544): MEAN_MOTION missing or not a number", for reports.
std::string RefusalText(const ElementRecord& record);

}  // namespace satwatch
