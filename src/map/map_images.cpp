/*
 * Builds the map screen's four movable pictures by drawing each one on the cleared surface and
 * capturing its top-left square. Callers then put them with exclusive-or so that a hot spot lands
 * on a point.
 */
#include "map/map_images.h"

namespace satwatch {
namespace {

SurfaceImage Capture(GraphicsSurface& s, int size) {
  // Captures the size-by-size square at the origin, then clears the surface so the next picture
  // starts blank.
  SurfaceImage image = s.GetImage(0, 0, size - 1, size - 1);
  s.Clear();
  return image;
}

}  // namespace

MapImages BuildMapImages(MapCanvas& canvas) {
  GraphicsSurface& s = canvas.surface;
  MapImages images;
  s.Clear();

  canvas.UseColour(kSlotLand);
  s.Line(2, 2, 8, 8);
  s.Line(8, 2, 2, 8);
  s.PutPixel(5, 5, canvas.Slot(kSlotBlack));
  images.pointer = Capture(s, 11);

  canvas.UseColour(kSlotLand);
  s.Line(5, 1, 5, 9);
  s.Line(1, 5, 8, 5);
  images.sunCross = Capture(s, 11);

  canvas.UseColour(kSlotLand);
  s.Circle(12, 7, 4);
  canvas.UseColour(kSlotWhite);
  s.SetFillColour(15);
  s.PieSlice(12, 7, 0, 360, 4);
  canvas.UseColour(kSlotLand);
  s.Line(12, 7, 0, 7);
  s.Line(12, 4, 1, 2);
  s.Line(12, 10, 1, 12);
  images.satellite = Capture(s, 17);

  // Put with exclusive-or on the light blue chart this shows yellow.
  const int sunColour = canvas.Slot(kSlotSea) ^ canvas.Slot(kSlotYellow);
  s.SetColour(sunColour);
  s.SetFillColour(sunColour);
  s.PieSlice(7, 7, 0, 360, 5);
  s.Line(1, 1, 14, 14);
  s.Line(7, 0, 7, 15);
  s.Line(1, 14, 14, 1);
  s.Line(0, 7, 15, 7);
  images.sun = Capture(s, 17);
  return images;
}

void PutImageAt(GraphicsSurface& surface, const SurfaceImage& image, SurfacePoint at,
                SurfacePoint hotSpot) {
  // For example, the satellite at (100, 50) with hot spot (12, 7) is put with its corner at (88,
  // 43).
  surface.PutImageXor(at.x - hotSpot.x, at.y - hotSpot.y, image);
}

}  // namespace satwatch
