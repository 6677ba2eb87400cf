#pragma once
// The station engine: the radio, the rotator and the event programs follow
// the satellite on a thread of their own, whatever screen is shown.
//
// The screens hand it an immutable snapshot of what it needs (replaced whole
// when the user changes one of its parts), post commands to a small queue,
// and copy the state it publishes. All three meet under one lock that is held
// only to copy: a screen never waits on a radio or a rotator. Step does one
// round of work at a given instant; the thread calls it every 100 ms on the
// clock it is given, and tests call it directly on a scripted one.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "core/day_number.h"
#include "platform/files.h"
#include "platform/process_launcher.h"
#include "platform/rigctld_client.h"
#include "platform/rotator_port.h"
#include "platform/rotctld_client.h"
#include "station/radio_station.h"
#include "station/rotator_station.h"
#include "station/station_command.h"
#include "station/station_snapshot.h"
#include "station/station_view.h"

namespace satwatch {

inline constexpr int kStationStepMs = 100;

// What the engine talks to. Once it runs, it alone does.
struct StationIo {
  RigctldClient* radioDown = nullptr;
  RigctldClient* radioUp = nullptr;
  RotctldClient* rotctld = nullptr;
  RotatorPort* port = nullptr;
  ProcessLauncher* launcher = nullptr;
  Files* files = nullptr;
  int radioExchangeMs = kRadioExchangeMs;  // what one exchange with a radio may take
};

// When the engine's thread steps: Next blocks until the next step is due and
// gives its instant, or nullopt once Finish was called.
class StationTicker {
 public:
  virtual ~StationTicker() = default;
  virtual std::optional<DayNumber> Next() = 0;
  virtual void Finish() = 0;
};

// Every kStationStepMs on the host's steady clock, at the instant `now` reads.
class IntervalTicker : public StationTicker {
 public:
  explicit IntervalTicker(std::function<DayNumber()> now) : now_(std::move(now)) {}
  std::optional<DayNumber> Next() override;
  void Finish() override;

 private:
  std::function<DayNumber()> now_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool finished_ = false;
  std::optional<std::chrono::steady_clock::time_point> next_;
};

class StationEngine {
 public:
  explicit StationEngine(StationIo io);
  ~StationEngine();
  StationEngine(const StationEngine&) = delete;
  StationEngine& operator=(const StationEngine&) = delete;

  // The screens' side: each takes the lock only to copy.
  void Update(std::shared_ptr<const StationSnapshot> snapshot);
  void Post(const StationCommand& command);
  StationView View() const;

  // One round at `now`: the newest snapshot and the commands posted are
  // taken, then the rotator, the radio and the programs' ends.
  void Step(DayNumber now);

  // The thread, stepping whenever the ticker says.
  void Start(StationTicker& ticker);
  // Ends the thread (after the step under way) and then, on the caller's
  // thread, closes the station at `now`: the pass's LOS, PARK when asked,
  // split off, calibration saved.
  void Quit(DayNumber now);
  bool Running() const { return thread_.joinable(); }

 private:
  void Apply(const StationCommand& command, DayNumber now);
  void Stop();

  StationIo io_;
  RadioStation radio_;
  RotatorStation rotator_;
  std::shared_ptr<const StationSnapshot> snapshot_;  // the engine's own (its thread only)

  mutable std::mutex mutex_;  // guards the three below
  std::shared_ptr<const StationSnapshot> incoming_;
  std::deque<StationCommand> commands_;
  StationView view_;

  StationNews pendingNews_;  // this step's lines (its thread only)

  StationTicker* ticker_ = nullptr;
  std::thread thread_;
  bool quit_ = false;
};

}  // namespace satwatch
