#pragma once
// The world map: land and water outlines read from WELT.MAP, kept in memory
// from the first opening of the map screen for the rest of the run.
//
// Reading takes the file's text and returns what it found: the map is filled
// in place, and a problem (a number that cannot be read) comes back as data
// with the file name and line for the caller's one-line report.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/heap.h"

namespace satwatch {

inline constexpr char kWorldMapFileName[] = "welt.map";
inline constexpr int kMaxMapObjects = 128;        // of each kind; a further object is ignored
inline constexpr int kMaxObjectPoints = 200;      // a further point of the object is ignored
inline constexpr std::size_t kMapReserve = 2000;  // free memory needed before each object or point
// What the budget is charged: a point, and an object with room for its points.
inline constexpr std::size_t kMapPointBytes = 8;
inline constexpr std::size_t kMapObjectBytes = 2 + 4 * kMaxObjectPoints;

// One vertex. The longitude is held west-positive (the file's value with its
// sign reversed); the projection reverses it again.
struct MapPoint {
  float longitude = 0;  // degrees, west positive
  float latitude = 0;   // degrees, north positive
};

// One closed outline: the last point joins the first.
struct MapObject {
  std::vector<MapPoint> points;
};

struct WorldMap {
  std::vector<MapObject> landAreas;   // keyword WOBJEKT, filled with the land colour
  std::vector<MapObject> waterAreas;  // keyword LOBJEKT, lakes cut into the land
  // The map counts as loaded while it holds a land area.
  bool Loaded() const { return !landAreas.empty(); }
};

enum class WorldMapStatus {
  kRead,         // the map holds what the file describes
  kMissing,      // the file could not be read; the map is unchanged
  kMemoryShort,  // the budget ran short; the map is empty
  kBadNumber,    // a point field is not a number; the map is empty, `problem` says where
};

struct WorldMapProblem {
  std::string fileName;
  int line = 0;
  std::string message;  // in the language asked for, e.g. "bad longitude!!!"
};

struct WorldMapResult {
  WorldMapStatus status = WorldMapStatus::kRead;
  std::optional<WorldMapProblem> problem;
};

// Reads the map text into `map`, first releasing what it held. Every object and
// point is charged to `heap` (and given back by ReleaseWorldMap); when the
// largest free block is below kMapReserve before one is created, everything
// read so far is released and the status is kMemoryShort.
WorldMapResult ReadWorldMap(std::string_view text, WorldMap& map, Heap& heap, bool english);
// The same for "welt.map" in the working directory (found case-blind); a file
// that cannot be read is kMissing and leaves the map as it was.
WorldMapResult ReadWorldMapFile(const Files& files, WorldMap& map, Heap& heap, bool english);

// Frees every object and point of both kinds and gives their memory back.
void ReleaseWorldMap(WorldMap& map, Heap& heap);

}  // namespace satwatch
