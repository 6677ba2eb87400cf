// The editor's loader (notes, listings, block files): bytes into the text
// buffer. Every line keeps to 255 characters, and the text joined again holds
// every byte of the file up to a Ctrl-Z apart from the line ends and a leading
// byte-order mark (kept aside and written back on save), in order.

#include <string>

#include "editor/text_buffer.h"
#include "fuzz/fuzz_input.h"
#include "platform/files.h"
#include "platform/heap.h"

using namespace satwatch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::Text(data, size);
  Heap heap;
  const std::size_t before = heap.LargestFreeBlock();
  {
    TextBuffer buffer(&heap);
    ParseTextBuffer(bytes, buffer);
    std::string kept;
    for (const std::string& line : buffer.Lines()) {
      fuzz::Require(line.size() <= kMaxLineLength, "a line holds at most 255 characters");
      kept += line;
    }
    if (!buffer.Truncated()) {
      std::string_view text = bytes;
      if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
      std::string expected;
      for (const char c : text.substr(0, text.find('\x1a')))
        if (c != '\r' && c != '\n') expected += c;
      fuzz::Require(kept == expected, "the loaded text holds the file's characters");
    }
  }
  fuzz::Require(heap.LargestFreeBlock() == before, "the buffer gives back what it took");
  return 0;
}
