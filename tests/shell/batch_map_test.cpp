// satwatch map: the live map's opening picture, compared pixel for pixel with
// a picture a person has looked at (tests/golden/README.md says how it was made).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/run_binary.h"
#include "platform/headless.h"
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
        RunSatwatch(kSource / "data/demo", arguments + " --png '" + picture.string() + "'");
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

}  // namespace
}  // namespace satwatch
