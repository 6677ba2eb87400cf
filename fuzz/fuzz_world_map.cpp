// WELT.MAP, read as the map screen reads it on first opening (the first byte
// picks the language of its messages), then drawn onto the 640 x 480 surface
// as the map screen draws it: any number the reader accepts must project and
// fill without overflow.

#include "fuzz/fuzz_input.h"
#include "map/map_canvas.h"
#include "map/map_colours.h"
#include "map/map_drawing.h"
#include "map/world_map.h"
#include "platform/graphics_surface.h"

using namespace satwatch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bool english = size > 0 && (data[0] & 1);
  Heap heap;
  const std::size_t before = heap.LargestFreeBlock();
  WorldMap map;
  const WorldMapResult result = ReadWorldMap(fuzz::Text(data, size), map, heap, english);
  if (result.status == WorldMapStatus::kBadNumber)
    fuzz::Require(result.problem.has_value() && !map.Loaded(), "a bad number empties the map");
  fuzz::Require(map.landAreas.size() <= kMaxMapObjects && map.waterAreas.size() <= kMaxMapObjects,
                "at most 128 objects of each kind");
  for (const auto* kind : {&map.landAreas, &map.waterAreas})
    for (const MapObject& object : *kind)
      fuzz::Require(object.points.size() <= kMaxObjectPoints, "at most 200 points an object");
  if (map.Loaded()) {
    static GraphicsSurface surface;
    ColourTable colours{};
    for (int n = 0; n < 16; ++n)
      colours[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(n);
    MapCanvas canvas{surface, colours};
    surface.Clear();
    DrawMapOutlines(canvas, map, MapWindow{});
    // A zoomed window stretches the same points far beyond the surface.
    DrawMapOutlines(canvas, map, MapWindow{10, 50, 5, 45});
  }
  ReleaseWorldMap(map, heap);
  fuzz::Require(heap.LargestFreeBlock() == before, "releasing the map frees what it took");
  return 0;
}
