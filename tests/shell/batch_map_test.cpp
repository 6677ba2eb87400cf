// satwatch map: the live map's opening picture, compared pixel for pixel with
// a picture a person has looked at (tests/golden/README.md says how it was made).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/demo_settings.h"
#include "common/run_binary.h"
#include "core/locator.h"
#include "core/time_base.h"
#include "map/map_panel_texts.h"
#include "map/map_text_field.h"
#include "platform/headless.h"
#include "platform/number_text.h"
#include "platform/png_file.h"

namespace satwatch {
namespace {

const std::filesystem::path kSource = SATWATCH_SOURCE_DIR;

class MapCommand : public ::testing::Test {
 protected:
  void SetUp() override { out_ = MakeTemporaryDirectory(); }
  void TearDown() override { std::filesystem::remove_all(out_); }

  // Runs the command and compares its picture with the golden one; on a
  // difference the picture stays next to the golden one for a person to see.
  void ExpectGolden(const std::string& arguments, const std::string& golden) {
    const auto picture = out_ / "picture.png";
    const CommandRun run =
        RunSatwatch(KeplerDemoDirectory(), arguments + " --png '" + picture.string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto got = ReadPng(picture);
    const auto expected = ReadPng(kSource / "tests/golden" / golden);
    ASSERT_TRUE(got.has_value());
    ASSERT_TRUE(expected.has_value()) << golden;
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < kSurfaceHeight; ++y) {
      for (int x = 0; x < kSurfaceWidth; ++x) {
        if (got->GetPixel(x, y) == expected->GetPixel(x, y)) continue;
        if (differing++ == 0) firstX = x, firstY = y;
      }
    }
    if (differing > 0) {
      const auto kept = std::filesystem::temp_directory_path() / ("actual-" + golden);
      std::filesystem::copy_file(picture, kept, std::filesystem::copy_options::overwrite_existing);
      ADD_FAILURE() << differing << " pixels differ from " << golden << ", the first at (" << firstX
                    << ", " << firstY << "); the picture is kept as " << kept;
    }
  }

  std::filesystem::path out_;
};

TEST_F(MapCommand, WorldMapOfTheDemoData) {
  ExpectGolden("map ISS --at 2018-01-21T18:00:00Z", "map-iss-2018-01-21T18.png");
}

TEST_F(MapCommand, SkyChartOfTheDemoData) {
  ExpectGolden("map ISS --at 2018-01-21T18:00:00Z --sky", "sky-iss-2018-01-21T18.png");
}

TEST_F(MapCommand, ProblemsAreReportedAndNoPictureIsLeft) {
  // A working directory whose world map is missing, then one with a bad number.
  const auto dir = MakeTemporaryDirectory();
  for (const auto& entry : std::filesystem::directory_iterator(kSource / "data/demo")) {
    if (entry.path().filename() != "WELT.MAP") std::filesystem::copy(entry.path(), dir);
  }
  const auto picture = out_ / "p.png";
  const std::string png = " --png '" + picture.string() + "'";
  struct Case {
    const char* arguments;
    bool withPng;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"map ISS --at 2018-01-21T18:00:00Z", true, 1, "no world map (welt.map)"},
      {"map ISS --at 2018-01-21", false, 2, "--png FILE"},
      {"map", true, 2, "which satellite?"},
      {"map ISS --site 3", true, 2, "--site: \"3\""},
      {"map NOSUCHSAT", true, 2, "NOSUCHSAT"},
  };
  for (const Case& c : cases) {
    const CommandRun run = RunSatwatch(dir, c.arguments + (c.withPng ? png : ""));
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(picture));
  { std::ofstream(dir / "welt.map") << "# map\nWOBJEKT\n1 2\n3,5 4\n"; }
  const CommandRun bad = RunSatwatch(dir, "map ISS" + png);
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("welt.map : line  4 : bad longitude!!!"), std::string::npos) << bad.err;
  // The sky chart needs no world map.
  EXPECT_EQ(RunSatwatch(dir, "map ISS --sky" + png).status, 0);
  EXPECT_TRUE(ReadPng(picture).has_value());
  std::filesystem::remove_all(dir);
}

// The number after "key": in the JSON a command printed.
double JsonValue(const std::string& json, const std::string& key) {
  const auto at = json.find("\"" + key + "\": ");
  EXPECT_NE(at, std::string::npos) << key << " in " << json;
  return at == std::string::npos ? 0 : std::stod(json.substr(at + key.size() + 4));
}

TEST_F(MapCommand, ThePictureShowsTheFieldsOfItsInstantInBothLanguages) {
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "German");
    // Precise passes: the rise does not depend on where a search began.
    const auto dir = DemoWithSwitches(true, true);
    if (!english) std::ofstream(dir / "SATELLIT.INI", std::ios::app) << "ENGLISH = 0;\n";
    const std::string instant = "2018-01-21T18:00:00Z";
    const auto picture = out_ / "fields.png";
    ASSERT_EQ(
        RunSatwatch(dir, "map ISS --at " + instant + " --png '" + picture.string() + "'").status,
        0);
    const auto got = ReadPng(picture);
    ASSERT_TRUE(got.has_value());
    // The instant's values as the other commands give them.
    const std::string seen = RunSatwatch(dir, "state ISS --at " + instant + " --json").out;
    const std::string passes =
        RunSatwatch(dir, "passes ISS --from " + instant + " --count 1 --json").out;
    const double azimuth = JsonValue(seen, "azimuth");
    const double elevation = JsonValue(seen, "elevation");
    ASSERT_LT(elevation, 0) << "the ISS is down: the field shows its next rise";
    const TimeOfDay rise = TimeOfDayOf(JsonValue(passes, "aosDayNumber"));
    const std::string aos = FormatClockTime(rise.hours, rise.minutes, rise.seconds).substr(0, 5);
    // The pointer stands where the live map puts it when it opens.
    const double pointerLongitude = (250 - 10) / 600.0 * 360 - 180;
    const double pointerLatitude = 90 - (150 - 5) / 350.0 * 180;
    struct Field {
      SurfacePoint at;
      std::string text;
      int foreground, background;
    };
    const Field fields[] = {
        {{520, 15}, "18:00:00", 14, 9},
        {{110, 389}, Fixed(azimuth, 5, 1) + "\xF8", 1, 7},
        {{110, 399}, Fixed(elevation, 5, 1) + "\xF8", 1, 7},
        {{120, 426}, aos, 1, 7},
        {{285, 426}, Fixed(pointerLongitude, 6, 2), 1, 7},
        {{285, 436}, Fixed(pointerLatitude, 6, 2), 1, 7},
        {{285, 446},
         "  " + PositionToLocator(pointerLongitude, pointerLatitude).substr(0, 4),
         1,
         7},
    };
    for (const Field& field : fields) {
      // Writing the expected text over the picture changes none of its pixels.
      GraphicsSurface over = *got;
      const ColourTable identity{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
      MapCanvas canvas{over, identity};
      TextField drawn{field.at, {}};
      DrawTextField(canvas, drawn, field.text, field.foreground, field.background);
      EXPECT_EQ(over.Pixels(), got->Pixels())
          << "\"" << field.text << "\" at " << field.at.x << ", " << field.at.y;
    }
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
}  // namespace satwatch
