/*
 * Draws the map screen's fixed frame (panels, labels, Doppler lines, buttons and scroll bar) and
 * answers hit tests against the same geometry. A button's width comes from its label, so
 * DrawButton and ButtonHit agree only when given the same label. Panel numbers index kPanels from
 * 1.
 */
#include "map/map_layout.h"

#include <cstdio>
#include <string>

namespace satwatch {

std::string_view PredictionButtonLabel(bool english, bool running) {
  // Both labels are 17 characters, so the button keeps its width of 140 pixels when the state
  // changes.
  if (running) return english ? "Stop (P)rediction" : "Stop (V)orhersage";
  return english ? "   (P)rediction  " : "   (V)orhersage  ";
}

// Both labels are 15 characters, giving 124 pixels.
std::string_view RotorButtonLabel(bool manualRotor) {
  return manualRotor ? " (R)otor auto. " : " (R)otor man.  ";
}

void DrawPanel(MapCanvas& canvas, int panel, int fillSlot) {
  // at() throws std::out_of_range for a panel outside 1..6.
  const PanelRect& r = kPanels.at(static_cast<std::size_t>(panel - 1));
  GraphicsSurface& s = canvas.surface;
  canvas.UseFill(fillSlot);
  s.Bar(r.x, r.y, r.x + r.w, r.y + r.h);
  canvas.UseColour(kSlotShadow);
  s.Rectangle(r.x - 2, r.y - 2, r.x + r.w + 2, r.y + r.h + 2);
  canvas.UseColour(kSlotWhite);
  s.Rectangle(r.x - 1, r.y - 1, r.x + r.w + 1, r.y + r.h + 1);
}

void DrawScreenLayout(MapCanvas& canvas, const LayoutOptions& options) {
  GraphicsSurface& s = canvas.surface;
  s.Clear();
  canvas.UseFill(kSlotFrame);
  // The whole surface is filled with the frame slot before the panels are laid on it.
  s.Bar(0, 0, GraphicsSurface::MaxX(), GraphicsSurface::MaxY());

  DrawPanel(canvas, 1, kSlotSea);
  DrawPanel(canvas, 2, kSlotPanel);
  DrawPanel(canvas, 6, kSlotPanel);
  DrawScrollBar(canvas, kScrollX1, kScrollY1, kScrollX2, kScrollY2);

  // Panel 3 with the pointer labels exists only in the world map view; the rotor button exists
  // only in the sky chart view.
  if (options.mapView) {
    DrawPanel(canvas, 3, kSlotPanel);
    canvas.Text(kSlotBlack, kPanelPointerLabelColumn, kPanelPointerRow, "Longitude : ");
    canvas.Text(kSlotBlack, kPanelPointerLabelColumn, kPanelPointerRow + 10, "Latitude  : ");
    canvas.Text(kSlotBlack, kPanelPointerLabelColumn, kPanelPointerRow + 20, "Locator   : ");
    canvas.Text(kSlotBlack, kPanelPointerLabelColumn, kPanelPointerRow + 30,
                options.english ? "Distance  : " : "Distanz   : ");
  }

  DrawPanel(canvas, 4, kSlotPanel);
  DrawPanel(canvas, 5, kSlotPanel);
  canvas.Text(kSlotBlack, kPanelLabelColumn, kPanelAzimuthRow, "Azimuth   : ");
  canvas.Text(kSlotBlack, kPanelLabelColumn, kPanelElevationRow, "Elevation : ");
  canvas.Text(kSlotBlack, kPanelLabelColumn, kPanelAosRow, "AOS/LOS    : ");
  canvas.Text(kSlotBlack, kPanelLabelColumn, kPanelMaxElevationRow, "max. Elev. :");
  canvas.Text(kSlotBlack, kPanelLabelColumn, kPanelModeRow, "Mode:      MA");
  canvas.Text(kSlotBlack, kPanelLabelColumn, kPanelQrbRow, "QRB        :");

  for (int k = 0; k < 3; ++k) {
    char frequency[64];
    // Printed 8 wide with 3 decimals; for example, 145.9 gives " 145.900". Rows start at 379 and
    // are 10 apart.
    std::snprintf(frequency, sizeof frequency, "%8.3f",
                  options.dopplerFrequency[static_cast<std::size_t>(k)]);
    canvas.Text(kSlotBlack, kPanelPointerLabelColumn, kPanelDopplerRow + 10 * k,
                std::string(frequency) + ":        kHz");
  }

  DrawButton(canvas, kQuitButton.x, kQuitButton.y, "     (Q)uit      ", false);
  DrawButton(canvas, kPredictionButton.x, kPredictionButton.y,
             PredictionButtonLabel(options.english, options.predictionRunning), false);
  DrawButton(canvas, kFasterButton.x, kFasterButton.y, " ()+ ", false);
  DrawButton(canvas, kSlowerButton.x, kSlowerButton.y, " ()- ", false);
  DrawButton(canvas, kRedrawButton.x, kRedrawButton.y, " ()* ", false);
  DrawButton(canvas, kAllButton.x, kAllButton.y, "(A)ll", false);
  if (!options.mapView) {
    DrawButton(canvas, kRotorButton.x, kRotorButton.y, RotorButtonLabel(options.manualRotor),
               false);
  }
}

// For example, "(A)ll" has 5 characters, so (5 - 2) x 8 + 20 = 44 pixels.
int ButtonWidth(std::string_view label) { return (static_cast<int>(label.size()) - 2) * 8 + 20; }

void DrawButton(MapCanvas& canvas, int x, int y, std::string_view label, bool pressed) {
  GraphicsSurface& s = canvas.surface;
  const int right = x + ButtonWidth(label), bottom = y + kButtonHeight;
  const int light = pressed ? kSlotShadow : kSlotWhite;
  const int dark = pressed ? kSlotWhite : kSlotShadow;
  // Two passes draw a 2-pixel bevel: light on the top and left, dark on the bottom and right.
  // Pressing swaps them.
  for (int edge = 0; edge < 2; ++edge) {
    canvas.UseColour(light);
    s.Line(x, y + edge, right - edge, y + edge);
    s.Line(x + edge, y, x + edge, bottom - edge);
    canvas.UseColour(dark);
    s.Line(x + edge, bottom - edge, right, bottom - edge);
    s.Line(right - edge, y + edge, right - edge, bottom);
  }
  canvas.UseFill(kSlotPanel);
  s.Bar(x + 2, y + 2, right - 2, bottom - 2);

  // Text starts 12 pixels in and 10 down, and moves one pixel right and down when pressed.
  int textX = x + 12 + (pressed ? 1 : 0);
  const int textY = y + 10 + (pressed ? 1 : 0);
  canvas.UseColour(kSlotShadow);
  // '(' switches to yellow and ')' back to shadow; neither is drawn or takes room, so only the hot
  // key shows in yellow.
  for (const char ch : label) {
    if (ch == '(') {
      canvas.UseColour(kSlotYellow);
    } else if (ch == ')') {
      canvas.UseColour(kSlotShadow);
    } else {
      s.OutTextXY(textX, textY, std::string_view(&ch, 1));
      textX += 8;
    }
  }
}

bool ButtonHit(int x, int y, std::string_view label, SurfacePoint pointer) {
  // A pointer exactly on the border does not count as a hit.
  return x < pointer.x && pointer.x < x + ButtonWidth(label) && y < pointer.y &&
         pointer.y < y + kButtonHeight;
}

void DrawScrollBar(MapCanvas& canvas, int x1, int y1, int x2, int y2) {
  GraphicsSurface& s = canvas.surface;
  canvas.UseFill(kSlotShadow);
  // These 10-pixel bars at the top and bottom hold the arrows, and ScrollBarHit tests the same
  // bands.
  s.Bar(x1, y1, x2, y1 + 10);
  s.Bar(x1, y2 - 10, x2, y2);
  canvas.UseColour(kSlotShadow);
  // Shadow at x1 and x1 - 2 with white at x1 - 1 between them form the bar's left edge.
  s.Line(x1, y1, x1, y2);
  s.Line(x1 - 2, y1, x1 - 2, y2);
  canvas.UseColour(kSlotWhite);
  s.Line(x1 - 1, y1, x1 - 1, y2);
  canvas.Text(kSlotPanel, x1 + 3, y1 + 2, "\x18");
  canvas.Text(kSlotPanel, x1 + 3, y2 - 9, "\x19");
}

void DrawScrollThumb(MapCanvas& canvas, int total, int position, int x1, int y1, int x2, int y2) {
  GraphicsSurface& s = canvas.surface;
  // The offset is position / total of the free height y2 - y1 - 22. For the event list that height
  // is 15, so 4 of 50 gives 1 and 50 of 50 gives 15. A total of 0 puts the thumb at the top.
  const int g =
      total > 0 ? static_cast<int>(static_cast<double>(position) / total * (y2 - y1 - 22)) : 0;
  canvas.UseFill(kSlotPanel);
  // Clearing the track between the arrow bars removes the old thumb before the new one is drawn.
  s.Bar(x1 + 1, y1 + 11, x2, y2 - 11);
  const int m = y1 + g + 10;
  canvas.UseColour(kSlotWhite);
  s.Line(x1 + 1, m, x2, m);
  canvas.UseColour(kSlotShadow);
  s.Line(x1, m - 1, x2, m - 1);
  s.Line(x1, m + 1, x2, m + 1);
}

int ScrollBarHit(int x1, int y1, int x2, int y2, SurfacePoint p) {
  // Bounds are strict: x must lie strictly between x1 and x2, and y inside the 10-pixel arrow
  // band.
  if (x1 < p.x && p.x < x2 && y1 < p.y && p.y < y1 + 10) return 1;
  if (x1 < p.x && p.x < x2 && y2 - 10 < p.y && p.y < y2) return 2;
  return 0;
}

}  // namespace satwatch
