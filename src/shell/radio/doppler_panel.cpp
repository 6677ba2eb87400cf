/*
 * Builds and draws the Doppler panel. DopplerPanelLines turns the chosen transponder's numbers
 * into text lines, each padded or cut to the panel's inner width. DrawDopplerPanel then frames a
 * rectangle and copies those lines into it cell by cell, all with one attribute. Signed,
 * MegahertzText and Folded format the numbers and fold the radio line. The drawing relies on every
 * line being exactly the inner width long.
 */
#include "shell/radio/doppler_panel.h"

#include <algorithm>
#include <cstdio>

#include "platform/number_text.h"
#include "ui/colours.h"

namespace satwatch {

namespace {

// Always carries a sign: 120 gives "+120", 0 gives "+0" and -35 gives "-35".
std::string Signed(Hertz hz) {
  char text[32];
  std::snprintf(text, sizeof text, "%+lld", static_cast<long long>(hz));
  return text;
}

std::string Fit(std::string text, int width) {
  // Pads with blanks or cuts to exactly width characters, so callers can index any position below
  // width.
  if (width <= 0) return {};
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

// A long line folded at blanks into lines of `width`, the continuations under
// the first line's text behind `indent` blanks; a word longer than a line is cut
// where the line ends.
std::vector<std::string> Folded(const std::string& text, int width, int indent) {
  std::vector<std::string> lines;
  // With no room beyond the indent, the text comes back unfolded as one line, which the caller's
  // Fit then cuts. This guard also ensures that each cut below makes progress.
  if (width <= indent) return {text};
  const std::size_t room = static_cast<std::size_t>(width);
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string word = text.substr(at, end - at);
    // A line holding only the indent's blanks counts as fresh, so a continuation takes its first
    // word without a leading blank.
    const bool fresh = line.empty() || line.find_first_not_of(' ') == std::string::npos;
    // Example with "Radio error timeout now", width 12 and indent 2: "Radio error" fills 11
    // characters, and "timeout" would make 19, so that line is pushed. "  timeout" plus " now"
    // would make 13, so it is pushed too, leaving "  now" for the end.
    if (!fresh && line.size() + 1 + word.size() > room) {
      lines.push_back(line);
      line = std::string(static_cast<std::size_t>(indent), ' ');
    }
    if (!line.empty() && line.find_first_not_of(' ') != std::string::npos) line += ' ';
    line += word;
    // A word too long for a line is cut at room characters, and its rest continues behind the
    // indent, repeated until the rest fits.
    while (line.size() > room) {
      lines.push_back(line.substr(0, room));
      line = std::string(static_cast<std::size_t>(indent), ' ') + line.substr(room);
    }
    // Skips the blank after the word. Once at passes the end of the text, the loop ends.
    at = end + 1;
  }
  // A trailing line made only of indent blanks is dropped.
  if (line.find_first_not_of(' ') != std::string::npos) lines.push_back(line);
  return lines;
}

// A folded line's continuations stand this far in: little, so that the
// reason of a failure fits the rows the window has.
constexpr int kFoldIndent = 2;

// Box lines of code page 437.
constexpr unsigned char kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9,
                        kHorizontal = 0xC4, kVertical = 0xB3;

}  // namespace

// The whole megahertz go before the point and the remaining hertz follow as six digits: 145825500
// gives "145.825500".
std::string MegahertzText(Hertz hz) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%06lld", static_cast<long long>(hz / 1'000'000),
                static_cast<long long>(hz % 1'000'000));
  return text;
}

std::vector<std::string> DopplerPanelLines(const ProgramState& state,
                                           const std::optional<RadioNow>& now,
                                           const std::string& satelliteName, int width) {
  const bool english = state.settings.english;
  const RadioState& radio = state.radio;
  std::vector<std::string> lines;
  // Without numbers, the panel only says that no transponder is known and how to close the panel.
  if (!now) {
    lines.push_back(english ? "No transponder of" : "Kein Transponder von");
    lines.push_back(satelliteName + (english ? " in TRANSPONDERS.DAT" : " in TRANSPONDERS.DAT"));
    lines.push_back(english ? "Ctrl+D closes" : "Strg+D schlie\xE1t");
  } else {
    const Transponder& t = now->transponder;
    const DopplerNumbers& n = now->numbers;
    lines.push_back(satelliteName + " " + t.description);
    std::string sat = (english ? "Sat  " : "Sat  ") + MegahertzText(n.downlinkOnSatellite);
    if (n.uplinkOnSatellite) sat += "  " + MegahertzText(*n.uplinkOnSatellite);
    lines.push_back(sat);
    lines.push_back((english ? "Down " : "Ab   ") + MegahertzText(n.downlink) + " " +
                    Signed(n.downlinkShift) + " Hz");
    if (n.uplink)
      lines.push_back((english ? "Up   " : "Auf  ") + MegahertzText(*n.uplink) + " " +
                      Signed(*n.uplinkShift) + " Hz" + (t.inverting ? " inv" : ""));
    // "[UL]" appears only when uplink calibration is chosen and the transponder has an uplink.
    // This is the same test HandleRadioKey uses to pick which offset a key changes.
    lines.push_back("Cal  " + Signed(t.downlinkOffset) + "/" +
                    (t.HasUplink() ? Signed(t.uplinkOffset) : std::string("-")) + " Hz " +
                    (radio.calibrateUplink && t.HasUplink() ? "[UL]" : "[DL]"));
    char rate[64];
    std::snprintf(rate, sizeof rate, "%+.3f km/s %s %lld Hz%s", static_cast<double>(now->rangeRate),
                  english ? "step" : "Schritt", static_cast<long long>(now->step),
                  state.settings.radio.holdDownlink ? " HOLD" : "");
    lines.push_back(rate);
    std::string link = english ? "Radio " : "Funk ";
    const StationRadioView& view = state.station.view.radio;
    // The orbit model that tunes the radio, named.
    if (!now->model.empty()) link += now->model + " ";
    // The radio line's state is chosen in order, first match wins: tracking off, then the engine's
    // problem, then the local problem, else the counts of sets sent on downlink and uplink.
    if (!radio.tracking) {
      link += english ? "off (Ctrl+F)" : "aus (Strg+F)";
    } else if (!view.problem.empty()) {
      link += view.problem;
    } else if (!radio.problem.empty()) {
      link += radio.problem;
    } else {
      link += (english ? "on, " : "an, ") + std::to_string(view.downlinkSends) + "/" +
              std::to_string(view.uplinkSends) + (english ? " sets" : " Befehle");
    }
    // A failure's reason stays readable: folded onto the rows below.
    for (std::string& part : Folded(link, width, kFoldIndent)) lines.push_back(std::move(part));
  }
  // Every line is made exactly width long, because DrawDopplerPanel reads line[k] for every k
  // below its inner width.
  for (std::string& line : lines) line = Fit(line, width);
  return lines;
}

void DrawDopplerPanel(ProgramState& state, Platform& platform, const ScreenRect& area) {
  // Smaller areas leave no room for a frame around at least one inner cell.
  if (area.Width() < 4 || area.Height() < 3) return;
  const int inner = area.Width() - 2;
  std::optional<RadioNow> now = CurrentRadioNumbers(state, platform);
  const int satellite = RadioSatellite(state);
  std::string name = satellite > 0 ? std::string(TrimmedEnd(state.satellites[satellite].name)) : "";
  const std::vector<std::string> lines = DopplerPanelLines(state, now, name, inner);

  const std::uint8_t attribute =
      state.settings.monochrome
          ? 0x70
          : static_cast<std::uint8_t>(Colour(state, kBlue) * 16 + Colour(state, kWhite));
  TextScreen& screen = platform.screen;
  const auto put = [&](int column, int row, unsigned char ch) {
    screen.PutCell(column, row, MakeCell(ch, attribute));
  };
  const std::string title = " Doppler ";
  for (int column = area.left; column <= area.right; ++column) {
    // The title starts two columns right of the left edge, behind one horizontal line. A title
    // wider than the panel is cut.
    const int k = column - area.left - 2;
    const bool inTitle = k >= 0 && k < static_cast<int>(title.size()) && k < inner - 1;
    put(column, area.top,
        column == area.left    ? kTopLeft
        : column == area.right ? kTopRight
        : inTitle              ? static_cast<unsigned char>(title[static_cast<std::size_t>(k)])
                               : kHorizontal);
    put(column, area.bottom,
        column == area.left    ? kBottomLeft
        : column == area.right ? kBottomRight
                               : kHorizontal);
  }
  for (int row = area.top + 1; row < area.bottom; ++row) {
    put(area.left, row, kVertical);
    put(area.right, row, kVertical);
    const std::size_t index = static_cast<std::size_t>(row - area.top - 1);
    // Rows beyond the lines are left blank, and lines beyond the rows are never drawn.
    const std::string line = index < lines.size() ? lines[index] : std::string(inner, ' ');
    for (int k = 0; k < inner; ++k)
      put(area.left + 1 + k, row, static_cast<unsigned char>(line[static_cast<std::size_t>(k)]));
  }
}

void DrawDopplerWindowIfShown(ProgramState& state, Platform& platform) {
  // panelShown is toggled by Ctrl+D in HandleRadioKey.
  if (state.radio.panelShown) DrawDopplerPanel(state, platform, kDopplerWindow);
}

}  // namespace satwatch
