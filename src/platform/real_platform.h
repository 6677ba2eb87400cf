#pragma once
// The platform of the interactive program: the cell model shown in the
// terminal, terminal keys and mouse, the host clock, the speaker, the
// working directory, the printer port and the rotctld client.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/files.h"
#include "platform/graphics_mode.h"
#include "platform/graphics_surface.h"
#include "platform/heap.h"
#include "platform/host_clock.h"
#include "platform/host_speaker.h"
#include "platform/platform.h"
#include "platform/ppdev_port.h"
#include "platform/process_launcher.h"
#include "platform/rigctld_client.h"
#include "platform/rotctld_client.h"
#include "platform/terminal_input.h"
#include "platform/terminal_presenter.h"
#include "platform/text_screen.h"

namespace satwatch {

struct RealPlatformOptions {
  std::filesystem::path directory = ".";
  std::optional<std::int64_t> startEpochSeconds;  // --time
  bool mouse = true;                              // false with --no-mouse
  GraphicsMode graphics = GraphicsMode::kAuto;    // --graphics
  bool colour = true;                             // false: the monochrome screen
};

class RealPlatform {
 public:
  explicit RealPlatform(const RealPlatformOptions& options);
  ~RealPlatform();
  RealPlatform(const RealPlatform&) = delete;
  RealPlatform& operator=(const RealPlatform&) = delete;

  // Takes over the terminal (throws std::runtime_error when there is none).
  void Start();
  // Gives the terminal back as it was; safe to call more than once.
  void Stop();

  Platform& platform() { return platform_; }
  TerminalPresenter& presenter() { return presenter_; }

 private:
  TextScreen screen_;
  TerminalPresenter presenter_{screen_};
  TerminalInput input_;
  HostClock clock_{&presenter_};
  HostSpeaker speaker_{&presenter_};
  Heap heap_;
  Files files_;
  PpdevPort port_;
  RotctldClient rotctld_;    // idle unless ROTOR.INI names a server
  SpawnLauncher launcher_;   // the programs of a pass's events
  RigctldClient rigctld_;    // idle unless SATELLIT.INI names a radio
  RigctldClient rigctldUp_;  // idle unless SATELLIT.INI names an uplink radio
  GraphicsSurface graphics_;
  Platform platform_;
};

}  // namespace satwatch
