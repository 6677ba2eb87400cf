// The terminal key decoder: bytes as the terminal sends them, keys and mouse
// reports out. The bytes arriving all at once or one by one give the same
// events (a sequence cut between two reads is kept until it is complete), and
// after the silence that follows the input nothing is left waiting. Mouse
// reports move the mouse driver's pointer, which stays inside its range.

#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/key_decoder.h"
#include "platform/mouse_tracker.h"

using namespace satwatch;

namespace {

std::vector<TerminalEvent> Decode(std::string_view bytes, std::size_t piece) {
  KeyDecoder decoder;
  std::vector<TerminalEvent> events;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    const auto some = decoder.Feed(bytes.substr(at, piece));
    events.insert(events.end(), some.begin(), some.end());
  }
  const auto rest = decoder.Expire();
  events.insert(events.end(), rest.begin(), rest.end());
  fuzz::Require(!decoder.HasPending(), "nothing waits after the silence");
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::Text(data, size);
  const auto whole = Decode(bytes, bytes.size() + 1);
  MouseTracker centred, inCorner;  // the screen shown in a large terminal, and at its corner
  centred.SetRange(0, 0, 639, 199);
  for (const TerminalEvent& event : whole) {
    if (event.kind != TerminalEvent::Kind::kMouse) continue;
    fuzz::Require(event.column >= 0 && event.row >= 0, "a mouse report names a cell");
    centred.Report(event, 300, 100);
    inCorner.Report(event, 0, 0);
    for (const MouseTracker* tracker : {&centred, &inCorner}) {
      const MouseState state = tracker->State();
      fuzz::Require(state.x >= 0 && state.x <= 639 && state.y >= 0 && state.y <= 199,
                    "the pointer stays inside its range");
    }
  }
  fuzz::Require(Decode(bytes, 1) == whole, "bytes one by one decode as all at once");
  return 0;
}
