#include <algorithm>
#include <cmath>

#include "map/world_map.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/number_text.h"

namespace satwatch {
namespace {

constexpr std::size_t kLineColumns = 80;

// The next run of characters other than blanks from `at`; a tab belongs to
// the field.
std::string_view NextField(std::string_view line, std::size_t& at) {
  while (at < line.size() && line[at] == ' ') ++at;
  const std::size_t start = at;
  while (at < line.size() && line[at] != ' ') ++at;
  return line.substr(start, at - start);
}

// A decimal real with nothing else in the field (no decimal comma here).
std::optional<float> FieldNumber(std::string_view field) {
  if (field.empty()) return std::nullopt;
  const auto value = ParseRealText(field);
  if (!value) return std::nullopt;
  return static_cast<float>(*value);
}

std::size_t PointsOf(const std::vector<MapObject>& objects) {
  std::size_t n = 0;
  for (const MapObject& o : objects) n += o.points.size();
  return n;
}

}  // namespace

void ReleaseWorldMap(WorldMap& map, Heap& heap) {
  const std::size_t objects = map.landAreas.size() + map.waterAreas.size();
  const std::size_t points = PointsOf(map.landAreas) + PointsOf(map.waterAreas);
  heap.Give(objects * kMapObjectBytes + points * kMapPointBytes);
  map.landAreas.clear();
  map.waterAreas.clear();
}

WorldMapResult ReadWorldMapFile(const Files& files, WorldMap& map, Heap& heap, bool english) {
  const auto text = files.ReadAll(kWorldMapFileName);
  if (!text) return {WorldMapStatus::kMissing, std::nullopt};
  return ReadWorldMap(*text, map, heap, english);
}

WorldMapResult ReadWorldMap(std::string_view text, WorldMap& map, Heap& heap, bool english) {
  ReleaseWorldMap(map, heap);
  const auto shortOfMemory = [&] {
    if (heap.LargestFreeBlock() >= kMapReserve) return false;
    ReleaseWorldMap(map, heap);
    return true;
  };
  const auto badNumber = [&](int line, std::string_view englishText, std::string_view german) {
    ReleaseWorldMap(map, heap);
    return WorldMapResult{
        WorldMapStatus::kBadNumber,
        WorldMapProblem{kWorldMapFileName, line, std::string(english ? englishText : german)}};
  };

  MapObject* current = nullptr;  // the object begun last, if it was kept
  int lineNumber = 0;
  for (const std::string& whole : Files::SplitLines(text)) {
    ++lineNumber;  // comments and empty lines count too
    const std::string line = Capitals(std::string_view(whole).substr(0, kLineColumns));
    if (line.empty() || line[0] == '#') continue;

    const bool land = line.find("WOBJEKT") != std::string::npos;
    const bool water = !land && line.find("LOBJEKT") != std::string::npos;
    if (land || water) {
      if (shortOfMemory()) return {WorldMapStatus::kMemoryShort, std::nullopt};
      std::vector<MapObject>& objects = land ? map.landAreas : map.waterAreas;
      if (objects.size() < static_cast<std::size_t>(kMaxMapObjects)) {
        objects.emplace_back();
        objects.back().points.reserve(kMaxObjectPoints);
        heap.Take(kMapObjectBytes);
        current = &objects.back();
      } else {
        current = nullptr;  // its points have nowhere to go
      }
    } else if (line.find("END") == std::string::npos) {
      std::size_t at = 0;
      const std::string_view first = NextField(line, at);
      const std::string_view second = NextField(line, at);
      // A point with no object to take it (before the first object, after the
      // last point an object holds) is checked but not kept.
      const bool kept = current != nullptr && current->points.size() < kMaxObjectPoints;
      if (kept && shortOfMemory()) return {WorldMapStatus::kMemoryShort, std::nullopt};
      // A point off the Earth (1e300, an infinity) would draw the land over
      // the panels around the map: it is as bad as one that is no number.
      const auto longitude = FieldNumber(first);
      if (!longitude || !(std::fabs(*longitude) <= 180))
        return badNumber(lineNumber, "bad longitude!!!", "L\x84nge falsch!!!");
      const auto latitude = FieldNumber(second);
      if (!latitude || !(std::fabs(*latitude) <= 90))
        return badNumber(lineNumber, "bad latitude!!!", "Breite falsch!!!");
      if (kept) {
        current->points.push_back({-*longitude, *latitude});
        heap.Take(kMapPointBytes);
      }
    }
    // A keyword line that also holds END ends the map after beginning its object.
    if (line.find("END") != std::string::npos) break;
  }
  return {WorldMapStatus::kRead, std::nullopt};
}

}  // namespace satwatch
