#include "shell/main_screen/main_layout.h"

#include <algorithm>
#include <cstdio>

#include "core/time_base.h"
#include "elements/element_age.h"
#include "state/program_clock.h"
#include "ui/colours.h"

namespace satwatch {

std::uint8_t TableAttribute(const ProgramState& state, int foreground, int background) {
  return static_cast<std::uint8_t>(((Colour(state, background) & 0x0F) << 4) |
                                   (Colour(state, foreground) & 0x0F));
}

void SetTableColours(ProgramState& state, Platform& platform, int foreground, int background) {
  platform.screen.SetAttribute(TableAttribute(state, foreground, background));
}

std::uint8_t NormalAttribute(const ProgramState& state) {
  return state.settings.monochrome ? TableAttribute(state, kWhite, kBlack)
                                   : TableAttribute(state, kBlack, kLightGrey);
}

bool ShownStale(ProgramState& state, Platform& platform, int satellite) {
  if (satellite < 1 || satellite > state.satellites.count) return false;
  return SetStale(state.satellites[satellite], CurrentDayNumber(state, platform),
                  state.settings.staleDays);
}

std::uint8_t ListNameAttribute(ProgramState& state, Platform& platform, int satellite,
                               bool highlighted) {
  const bool mono = state.settings.monochrome;
  const bool stale = !mono && ShownStale(state, platform, satellite);
  if (highlighted)
    return mono ? TableAttribute(state, kBlack, kLightGrey)
                : TableAttribute(state, stale ? kYellow : kWhite, kMagenta);
  return stale ? TableAttribute(state, kRed, kLightGrey) : NormalAttribute(state);
}

void SetNormalColours(ProgramState& state, Platform& platform) {
  platform.screen.SetAttribute(NormalAttribute(state));
}

int ShownRows(const ProgramState& state) { return std::min(state.satellites.count, kListRows); }

bool IsSatellite(const ProgramState& state, int index) {
  return index >= 1 && index <= state.satellites.count;
}

int ListRowOf(const ProgramState& state, int satellite) {
  return satellite - state.run.firstVisible + kFirstListRow;
}

std::string RightAligned(std::string_view text, int width) {
  const int length = static_cast<int>(text.size());
  if (length >= width) return std::string(text);
  return std::string(static_cast<std::size_t>(width - length), ' ') + std::string(text);
}

void WriteAt(Platform& platform, int column, int row, std::string_view text) {
  platform.screen.GotoXY(column, row);
  platform.screen.Write(text);
}

}  // namespace satwatch
