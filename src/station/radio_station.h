#pragma once
// The radio as the station engine drives it: the satellite named by its
// catalogue number, its chosen transponder, and every 100 ms each link
// decided and sent on its own through rigctld. A link goes out when its
// corrected frequency moved more than the step, at most ten times a second;
// when both are due the one further from its value goes first, and a radio
// that answers late gets a longer interval (said in its problem text) instead
// of a tight loop. Split, the modes and the tone are set once when tracking
// starts; split is switched off when it stops. Calibration is saved two
// seconds after the last key, off the screens' time.

#include <optional>
#include <string>
#include <vector>

#include "core/day_number.h"
#include "platform/files.h"
#include "platform/rigctld_client.h"
#include "radio/radio_follower.h"
#include "station/station_news.h"
#include "station/station_snapshot.h"
#include "station/station_view.h"

namespace satwatch {

// A radio that failed is left alone this long before it is tried again.
inline constexpr double kRadioRetrySeconds = 5;
// What one exchange with a radio may take before its answer is owed.
inline constexpr int kRadioExchangeMs = 100;
// The longest interval a slow radio is given.
inline constexpr double kSlowestSendInterval = 1.6;
// Calibration is saved this long after the last calibration key.
inline constexpr double kCalibrationSaveDelay = 2;
// A problem stays in the view this long after it was last seen.
inline constexpr double kRadioProblemHoldSeconds = 5;

struct RadioIo {
  RigctldClient* down = nullptr;  // the radio of RIGCTLD
  RigctldClient* up = nullptr;    // the radio of RIGCTLD_UP
  Files* files = nullptr;         // TRANSPONDERS.DAT for calibration
  int exchangeMs = kRadioExchangeMs;
};

class RadioStation {
 public:
  // A new snapshot: its transponders replace ours (calibration made since
  // kept); a satellite that is gone stops the radio with a message.
  void TakeSnapshot(const StationSnapshot& snapshot, double seconds, RadioIo io, StationNews& news);
  void Choose(const StationSnapshot& snapshot, int catalog);
  void Track(const StationSnapshot& snapshot, bool on, double seconds, RadioIo io);
  void NextTransponder();
  void MovePassband(Hertz by);
  // The chosen transponder's offset of one link, as the keys made it.
  void Calibrate(Hertz offset, bool uplink, double seconds);
  void CalibrateUplink(bool on) { calibrateUplink_ = on; }
  // The program ends: split off, calibration saved.
  void Quit(const StationSnapshot& snapshot, double seconds, RadioIo io);
  void Step(const StationSnapshot& snapshot, DayNumber now, RadioIo io, StationNews& news);
  void Publish(const StationSnapshot& snapshot, DayNumber now, StationRadioView& view) const;

  const RadioFollower& Follower() const { return follower_; }

 public:
  struct Links;  // where the links go (SATELLIT.INI)

 private:
  const Transponder* Chosen() const;
  void Problem(std::string text, double seconds);
  bool SendLink(const StationSnapshot& snapshot, const Links& links, RadioLink link, Hertz hz,
                RadioIo io, double seconds);
  void StartRadio(const StationSnapshot& snapshot, const Links& links, RadioIo io, double seconds,
                  StationNews& news);
  void StopRadio(const StationSnapshot& snapshot, RadioIo io, double seconds);
  void SaveCalibration(RadioIo io, double seconds);
  bool Failed(const StationSnapshot& snapshot, const std::string& where,
              const RotctldResult& result, RadioLink link, double seconds);

  std::vector<Transponder> transponders_;  // the snapshot's, with our calibration
  std::vector<Transponder> calibrated_;    // transponders calibrated here
  std::vector<Transponder> unsaved_;       // calibrated since the last save
  int catalog_ = 0;
  int chosen_ = -1;
  bool tracking_ = false;
  bool started_ = false;  // split, modes and tone were set for this tracking
  bool calibrateUplink_ = false;
  RadioFollower follower_;
  std::optional<double> saveAt_;
  std::optional<double> retryAt_;
  std::optional<double> dialReadAt_;
  std::optional<Hertz> dial_;
  long downSends_ = 0, upSends_ = 0;
  int promptAnswers_[2] = {0, 0};
  std::string problem_;
  double problemAt_ = 0;
  bool problemStanding_ = false;  // the radio is still failing
  bool modelSaid_ = false;        // the classic-model note was given
};

}  // namespace satwatch
