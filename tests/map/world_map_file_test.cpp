/*
 * Tests for reading the world map text, where a WOBJEKT line starts a land area, a LOBJEKT line
 * starts a water area and each line after it adds one point, with the longitude's sign turned so
 * that west is positive. Every object and point is charged to a Heap, so the tests compare its
 * largest free block with a fresh Heap's to check what a reading keeps. They also cover where the
 * map ends, which lines count as bad numbers, the limits on objects and points, running short of
 * memory, and reading from a directory of files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "map/world_map.h"
#include "platform/headless.h"

namespace satwatch {
namespace {

// Keeps the map, the heap it is charged to and the result of one reading together, so a test can
// check all three.
struct Reading {
  WorldMap map;
  Heap heap;
  WorldMapResult result;
};

// The flag picks the language of the problem message; each call starts from an empty map and a
// full heap.
Reading Read(const std::string& text, bool english = true) {
  Reading r;
  r.result = ReadWorldMap(text, r.map, r.heap, english);
  return r;
}

// "-9.5" is held as 9.5 and "-1e1 3.6e1" as 10 and 36, words after the two numbers are skipped,
// the CR before LF is accepted, and the point after END is never read.
TEST(WorldMapFile, ReadsObjectsAndHoldsLongitudeWestPositive) {
  const Reading r = Read(
      "# world\n"
      "WOBJEKT Iberia\n"
      "-9.5 43.0\n"
      "  3.25   42.5  ignored words\n"
      "-1e1 3.6e1\n"
      "LOBJEKT\r\n"
      "10 20\n"
      "END\n"
      "5 5\n");
  ASSERT_EQ(r.result.status, WorldMapStatus::kRead);
  ASSERT_EQ(r.map.landAreas.size(), 1u);
  ASSERT_EQ(r.map.waterAreas.size(), 1u);
  const auto& land = r.map.landAreas[0].points;
  ASSERT_EQ(land.size(), 3u);
  EXPECT_FLOAT_EQ(land[0].longitude, 9.5f);
  EXPECT_FLOAT_EQ(land[0].latitude, 43.0f);
  EXPECT_FLOAT_EQ(land[1].longitude, -3.25f);
  EXPECT_FLOAT_EQ(land[2].longitude, 10.0f);
  EXPECT_FLOAT_EQ(land[2].latitude, 36.0f);
  EXPECT_EQ(r.map.waterAreas[0].points.size(), 1u);
  EXPECT_TRUE(r.map.Loaded());
  // Three land points and one water point: the heap keeps exactly two objects and four points,
  // with no reserve held once reading succeeds.
  EXPECT_EQ(r.heap.LargestFreeBlock(),
            Heap().LargestFreeBlock() - 2 * kMapObjectBytes - 4 * kMapPointBytes);
}

// END ends the map wherever it stands, even on a point line or inside a word; in both cases the
// rest of that line adds no point.
TEST(WorldMapFile, KeywordsAnywhereInAnyCaseAndWhereTheMapEnds) {
  struct Case {
    const char* name;
    const char* text;
    std::size_t land, water, points;  // points of the last object read
  };
  const Case cases[] = {
      {"comments and END only", "# a\n#b\nEND\n", 0, 0, 0},
      {"no END, trailing comments and empty lines", "WOBJEKT\n1 2\n\n# done\n\n", 1, 0, 1},
      {"small letters and a name", "  wobjekt Europa\n1 2\n", 1, 0, 1},
      {"two numbers and END end the map", "WOBJEKT\n1 2\n3 4 end\n5 6\n", 1, 0, 1},
      {"LOBJEKT and END: a water area, then the end", "WOBJEKT\n1 2\nLOBJEKT END\n3 4\n", 1, 1, 0},
      {"END inside a word ends it too", "WOBJEKT\n1 2\n# x\nWEEKEND\n3 4\n", 1, 0, 1},
      {"a point before the first object is ignored", "1 2\nWOBJEKT\n3 4\n", 1, 0, 1},
      {"a '#' after column 1 is no comment", "WOBJEKT\n 1 2 # c\n", 1, 0, 1},
  };
  for (const Case& c : cases) {
    const Reading r = Read(c.text);
    EXPECT_EQ(r.result.status, WorldMapStatus::kRead) << c.name;
    EXPECT_EQ(r.map.landAreas.size(), c.land) << c.name;
    EXPECT_EQ(r.map.waterAreas.size(), c.water) << c.name;
    // The object read last is a water area if there is one, otherwise a land area; with neither,
    // an empty object stands in so its point count compares as zero.
    const auto& last = !r.map.waterAreas.empty()  ? r.map.waterAreas.back()
                       : !r.map.landAreas.empty() ? r.map.landAreas.back()
                                                  : MapObject{};
    EXPECT_EQ(last.points.size(), c.points) << c.name;
  }
}

// Line numbers count comment and empty lines, and the file is reported as "welt.map".
TEST(WorldMapFile, ABadNumberNamesTheLineAndLeavesNoMap) {
  struct Case {
    const char* name;
    const char* text;
    int line;
    const char* english;
    const char* german;
  };
  // The 76 blanks fill columns 1 to 76, "1.0" takes 77 to 79 and the blank takes 80, so "2.0" lies
  // beyond the 80 columns read and the latitude is missing.
  const std::string far = "WOBJEKT\n" + std::string(76, ' ') + "1.0 2.0\n";
  // An empty line is skipped, but a line of blanks is read as a point and fails on its longitude.
  // Latitudes past 90 and longitudes past 180 fail, as do infinite values.
  const Case cases[] = {
      {"a comment line counts", "# title\nx 1\n", 2, "bad longitude!!!", "L\x84nge falsch!!!"},
      {"a decimal comma", "WOBJEKT\n1,5 43\n", 2, "bad longitude!!!", "L\x84nge falsch!!!"},
      {"a line of blanks is a point line", "WOBJEKT\n1 2\n   \n", 3, "bad longitude!!!",
       "L\x84nge falsch!!!"},
      {"a tab belongs to the field", "WOBJEKT\n1.5\t43\n", 2, "bad longitude!!!",
       "L\x84nge falsch!!!"},
      {"a missing second field", "WOBJEKT\n1 2\n\n7\n", 4, "bad latitude!!!", "Breite falsch!!!"},
      {"a bad second field", "WOBJEKT\n1 4.3.2\n", 2, "bad latitude!!!", "Breite falsch!!!"},
      {"only 80 columns count", far.c_str(), 2, "bad latitude!!!", "Breite falsch!!!"},
      // Points off the Earth would paint the land over the panels.
      {"a longitude of 1e300", "WOBJEKT\n1 2\n1e300 2\n", 3, "bad longitude!!!",
       "L\x84nge falsch!!!"},
      {"a latitude of 1e300", "WOBJEKT\n1 1e300\n", 2, "bad latitude!!!", "Breite falsch!!!"},
      {"a latitude past the pole", "WOBJEKT\n1 90.5\n", 2, "bad latitude!!!", "Breite falsch!!!"},
      {"a longitude past 180", "WOBJEKT\n-180.5 0\n", 2, "bad longitude!!!", "L\x84nge falsch!!!"},
      {"an infinite longitude", "WOBJEKT\ninf 0\n", 2, "bad longitude!!!", "L\x84nge falsch!!!"},
  };
  // In either language a bad number leaves no map and gives all memory back.
  for (const Case& c : cases) {
    for (const bool english : {true, false}) {
      const Reading r = Read(c.text, english);
      EXPECT_EQ(r.result.status, WorldMapStatus::kBadNumber) << c.name;
      ASSERT_TRUE(r.result.problem.has_value()) << c.name;
      EXPECT_EQ(r.result.problem->fileName, "welt.map");
      EXPECT_EQ(r.result.problem->line, c.line) << c.name;
      EXPECT_EQ(r.result.problem->message, english ? c.english : c.german) << c.name;
      EXPECT_FALSE(r.map.Loaded()) << c.name;
      EXPECT_EQ(r.heap.LargestFreeBlock(), Heap().LargestFreeBlock()) << c.name;
    }
  }
}

// Block 0 is one land area with kMaxObjectPoints + 1 points followed by a water area with one
// point; each later block has one point in each area, and kMaxMapObjects + 1 blocks are built.
TEST(WorldMapFile, AFurtherObjectOrPointIsIgnored) {
  std::string text;
  for (int k = 0; k < kMaxMapObjects + 1; ++k) {
    text += "WOBJEKT\n";
    for (int i = 0; i < (k == 0 ? kMaxObjectPoints + 1 : 1); ++i)
      text += std::to_string(i % 100) + " 1\n";
    text += "LOBJEKT\n0 0\n";
  }
  text += "WOBJEKT\n99 1\nx\n";  // the 130th land area keeps no point but checks them
  const Reading r = Read(text);
  ASSERT_EQ(r.result.status, WorldMapStatus::kBadNumber);
  // The first block takes 1 + 201 + 2 lines, the 128 blocks after it take 4 lines each, and "x" is
  // the 3rd line of the last WOBJEKT. Its line is reported, so points of an object beyond the
  // limit are still checked.
  EXPECT_EQ(r.result.problem->line, (1 + 201 + 2) + 128 * 4 + 3);
  // Dropping the final "x\n" leaves a text that reads without error.
  const Reading kept = Read(text.substr(0, text.size() - 2));
  ASSERT_EQ(kept.result.status, WorldMapStatus::kRead);
  EXPECT_EQ(kept.map.landAreas.size(), static_cast<std::size_t>(kMaxMapObjects));
  EXPECT_EQ(kept.map.waterAreas.size(), static_cast<std::size_t>(kMaxMapObjects));
  ASSERT_EQ(kept.map.landAreas[0].points.size(), static_cast<std::size_t>(kMaxObjectPoints));
  // The last point kept is point 199, whose longitude 99 is held as -99.
  EXPECT_FLOAT_EQ(kept.map.landAreas[0].points.back().longitude,
                  -99.0f);  // point 199, written as 199 % 100
  EXPECT_EQ(kept.map.landAreas[127].points.size(), 1u);
}

// Each short budget gives kMemoryShort, keeps no area and leaves the heap at exactly its budget.
// Raising it to full then lets the same map and heap read the whole text.
TEST(WorldMapFile, ShortMemoryAnywhereLeavesNoPartialMapAndTheNextReadStartsOver) {
  const std::string text = "WOBJEKT\n1 2\n3 4\nLOBJEKT\n5 6\n";
  // Budgets that run short before the first object, its first point, the
  // water area and its point.
  const std::size_t full = kMapReserve + 2 * kMapObjectBytes + 2 * kMapPointBytes;
  for (const std::size_t budget :
       {kMapReserve - 1, kMapReserve + kMapObjectBytes - 1,
        kMapReserve + kMapObjectBytes + 2 * kMapPointBytes - 1, full - 1}) {
    WorldMap map;
    Heap heap(budget);
    const WorldMapResult result = ReadWorldMap(text, map, heap, true);
    EXPECT_EQ(result.status, WorldMapStatus::kMemoryShort) << budget;
    EXPECT_TRUE(map.landAreas.empty() && map.waterAreas.empty()) << budget;
    EXPECT_EQ(heap.LargestFreeBlock(), budget) << budget;

    heap.SetLargestFreeBlock(full);
    EXPECT_EQ(ReadWorldMap(text, map, heap, true).status, WorldMapStatus::kRead);
    EXPECT_EQ(map.landAreas.size(), 1u);
    EXPECT_EQ(map.waterAreas.size(), 1u);
  }
}

// A missing file gives kMissing and keeps the map already read. Release returns every byte, and
// each new reading replaces the map before it, so only the water area of the last text remains.
TEST(WorldMapFile, AMissingFileLeavesTheMapAsItWasAndReleaseGivesMemoryBack) {
  Reading r = Read("WOBJEKT\n1 2\n");
  const auto directory = MakeTemporaryDirectory();
  const Files files(directory);
  EXPECT_EQ(ReadWorldMapFile(files, r.map, r.heap, true).status, WorldMapStatus::kMissing);
  EXPECT_TRUE(r.map.Loaded());
  { std::ofstream(directory / "WELT.MAP") << "LOBJEKT\n1 2\n3 4\n"; }
  EXPECT_EQ(ReadWorldMapFile(files, r.map, r.heap, true).status, WorldMapStatus::kRead);
  EXPECT_EQ(r.map.waterAreas.at(0).points.size(), 2u);
  std::filesystem::remove_all(directory);
  ReleaseWorldMap(r.map, r.heap);
  EXPECT_FALSE(r.map.Loaded());
  EXPECT_EQ(r.heap.LargestFreeBlock(), Heap().LargestFreeBlock());
  // Reading again releases the earlier reading first.
  ReadWorldMap(std::string_view("WOBJEKT\n1 2\n"), r.map, r.heap, true);
  ReadWorldMap(std::string_view("LOBJEKT\n1 2\n"), r.map, r.heap, true);
  EXPECT_TRUE(r.map.landAreas.empty());
  EXPECT_EQ(r.map.waterAreas.size(), 1u);
}

}  // namespace
}  // namespace satwatch
