#pragma once
// The four small pictures the map screen moves with exclusive-or: drawing one
// a second time at the same place removes it.

#include "map/map_canvas.h"

namespace satwatch {

struct MapImages {
  SurfaceImage pointer;    // 11 x 11, put at the pointer - (5, 5)
  SurfaceImage sunCross;   // 11 x 11, put at the sub-solar point - (5, 5)
  SurfaceImage satellite;  // 17 x 17, put at the sub-satellite point - (12, 7)
  SurfaceImage sun;        // 17 x 17, the sky chart's Sun, put at its point - (10, 5)
};

inline constexpr SurfacePoint kPointerHotSpot{5, 5};
inline constexpr SurfacePoint kSunCrossHotSpot{5, 5};
inline constexpr SurfacePoint kSatelliteHotSpot{12, 7};
inline constexpr SurfacePoint kSkySunHotSpot{10, 5};

// Draws each picture on the cleared surface at its top left corner, captures
// it and clears the surface again.
MapImages BuildMapImages(MapCanvas& canvas);

// Puts an image with exclusive-or so that `hotSpot` of it lands on `at`.
void PutImageAt(GraphicsSurface& surface, const SurfaceImage& image, SurfacePoint at,
                SurfacePoint hotSpot);

}  // namespace satwatch
