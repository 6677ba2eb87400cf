#pragma once
// Rewriting an element text with fresh sets: each set that is replaced keeps
// its place, its name line and its notation; every other byte of the text
// stays as it was. Sets are found by catalogue number (elements/
// element_records.h), never by a part of their name.

#include <string>
#include <string_view>
#include <vector>

#include "elements/element_records.h"

namespace satwatch {

struct SetReplacement {
  std::size_t record = 0;                // the set of the text to replace
  const ElementRecord* fresh = nullptr;  // the new elements
};

// The text with every replacement made and the sets of `added` appended
// (before an END line where the text has one) in the text's notation.
// `records` is what ReadElementRecords found in `text`.
std::string RewriteElementText(std::string_view text, const std::vector<ElementRecord>& records,
                               const std::vector<SetReplacement>& replacements,
                               const std::vector<const ElementRecord*>& added = {});

}  // namespace satwatch
