// The live map of the real program in a real terminal (tmux, symbols mode):
// opened with the W letter (command 3) from the main screen, saved with F12,
// the satellite found in the picture where the model puts it, and left with
// Q back to the table.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/demo_copy_fixture.h"
#include "map/map_projection.h"
#include "platform/png_file.h"

namespace satwatch {
namespace {

// A satellite of the demo table, listed on the first page.
constexpr const char* kSatellite = "OSCAR 7 (AO";

bool TableShown(const std::string& capture) {
  return capture.find("stored satellites") != std::string::npos &&
         capture.find(kSatellite) != std::string::npos;
}

// Sextant, quadrant or half block symbols: the picture as symbol cells.
bool SymbolCellsShown(const std::string& capture) {
  for (const char* symbol :
       {"\xF0\x9F\xAC", "\xE2\x96\x80", "\xE2\x96\x84", "\xE2\x96\x98", "\xE2\x96\x9D"})
    if (capture.find(symbol) != std::string::npos) return true;
  return false;
}

std::filesystem::path FindScreenshot(const std::filesystem::path& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("satwatch-", 0) == 0 && entry.path().extension() == ".png") return entry.path();
  }
  return {};
}

// "lat 12.34 lon -56.78" out of the state command's output.
bool SubPoint(const std::string& output, double& latitude, double& longitude) {
  std::istringstream in(output);
  std::string word, previous;
  int found = 0;
  while (in >> word) {
    if (previous == "lat") latitude = std::stod(word), ++found;
    if (previous == "lon") longitude = std::stod(word), ++found;
    previous = word;
  }
  return found == 2;
}

class MapScreenInTmux : public DemoCopyTest {};

TEST_F(MapScreenInTmux, OpensWithCommand3SavesAScreenshotAndGivesTheTableBack) {
  TmuxOptions options = Options();
  TmuxSession session(options);
  ASSERT_TRUE(session.Started());
  ASSERT_TRUE(session.WaitUntil(TableShown)) << session.LastCapture();

  // The highlighted satellite, named on the help line: "... for <name>".
  // Read from the capture that showed it: a pass search's progress may take
  // the status line over between two captures.
  ASSERT_TRUE(session.WaitFor("Selection: ")) << session.LastCapture();
  const std::string pane = session.LastCapture();
  const std::size_t helpAt = pane.find("Selection: ");
  ASSERT_NE(helpAt, std::string::npos) << pane;
  const std::string help = pane.substr(helpAt, pane.find('\n', helpAt) - helpAt);
  const std::size_t forAt = help.find(" for ");
  ASSERT_NE(forAt, std::string::npos) << help;
  std::string satellite = help.substr(forAt + 5);
  satellite.erase(satellite.find_last_not_of(' ') + 1);
  ASSERT_FALSE(satellite.empty()) << help;

  session.SendKeys({"w"});
  ASSERT_TRUE(session.WaitUntil([](const std::string& capture) {
    return capture.find("stored satellites") == std::string::npos;
  })) << session.LastCapture();
  // The map shown as symbol cells. A key is read in a pass after the
  // satellite and the panels were drawn, so F12 saves them.
  ASSERT_TRUE(session.WaitUntil(SymbolCellsShown)) << session.LastCapture();
  session.SendKeys({"F12"});
  std::filesystem::path picture;
  for (int i = 0; i < 200 && picture.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    picture = FindScreenshot(directory_);
  }
  ASSERT_FALSE(picture.empty()) << session.Capture();

  // satwatch-20180121-HHMMSS.png: the instant of the picture.
  const std::string name = picture.filename().string();
  ASSERT_EQ(name.size(), 28u) << name;
  EXPECT_EQ(name.substr(9, 8), "20180121");
  const std::string at = "2018-01-21T" + name.substr(18, 2) + ":" + name.substr(20, 2) + ":" +
                         name.substr(22, 2) + "Z";
  std::string output;
  ASSERT_EQ(
      RunHostCommand(
          {SATWATCH_BINARY, "--dir", directory_.string(), "state", satellite, "--at", at}, &output),
      0)
      << output;
  double latitude = 0, longitude = 0;
  ASSERT_TRUE(SubPoint(output, latitude, longitude)) << output;

  std::optional<GraphicsSurface> surface;
  for (int i = 0; i < 50 && !surface; ++i) {
    surface = ReadPng(picture);
    if (!surface) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(surface.has_value());
  // The satellite symbol's disc, white exclusive-or the sea or the land, 4
  // pixels around a point 0..4 pixels right of the sub-satellite point (it
  // moves well under a pixel a second).
  const SurfacePoint point = ProjectGeographic(longitude, latitude);
  int white = 0;
  for (int y = point.y - 5; y <= point.y + 5; ++y)
    for (int x = point.x - 1; x <= point.x + 6; ++x)
      white += surface->GetPixel(x, y) == (15 ^ 9) || surface->GetPixel(x, y) == (15 ^ 2);
  EXPECT_GT(white, 10) << satellite << " at " << point.x << "," << point.y << " for " << at;

  session.SendKeys({"q"});
  ASSERT_TRUE(session.WaitUntil(TableShown)) << session.LastCapture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitFor("Quit Program?")) << session.LastCapture();
  session.SendKeys({"y"});
  ASSERT_TRUE(session.WaitFor("[exit 0]")) << session.LastCapture();
}

}  // namespace
}  // namespace satwatch
