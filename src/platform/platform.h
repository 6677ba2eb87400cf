#pragma once
// Everything a screen may touch on the host, handed down by reference.

#include <filesystem>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "platform/input.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"

namespace satwatch {

class GraphicsSurface;
class Presenter;
class ProcessLauncher;
class RotatorPort;
class RotctldClient;
class RigctldClient;

struct Platform {
  TextScreen& screen;
  Input& input;
  Clock& clock;
  Speaker& speaker;
  Heap& heap;
  Files& files;
  RotatorPort* rotatorPort = nullptr;   // opened on demand by the rotator code
  RotctldClient* rotctld = nullptr;     // used instead of the port when ROTOR.INI names a server
  RigctldClient* rigctld = nullptr;     // the radio of RIGCTLD (downlink, or both in split)
  RigctldClient* rigctldUp = nullptr;   // the radio of RIGCTLD_UP (uplink)
  GraphicsSurface* graphics = nullptr;  // the map's 640 x 480 surface
  Presenter* presenter = nullptr;       // shows the text screen or the graphics surface
  ProcessLauncher* launcher = nullptr;  // starts the programs of a pass's events
};

}  // namespace satwatch
