#pragma once
// Finding a pattern in one line of text. Positions count from 1; 0 means none.

#include <string_view>

namespace satwatch {

// The first position from start on where pattern occurs in text. With
// ignoreCase only the letters a..z are compared without regard to case.
int FindText(std::string_view pattern, std::string_view text, int start, bool ignoreCase);
// The last position of pattern in text whose occurrence ends at or before
// column limit.
int FindLastText(std::string_view pattern, std::string_view text, int limit, bool ignoreCase);

}  // namespace satwatch
