/*
 * Drives the radio: it holds the latest snapshot's transponders with local calibration laid over
 * them, the chosen satellite and transponder, and a RadioFollower that decides when each link is
 * due. Step is called repeatedly with the current time. It saves pending calibration and lets old
 * problems expire; while tracking, it starts the radio once (split, modes, tone), reads the dial,
 * and sends the due links through the rigctld clients. Failures pass through Failed: a busy radio
 * lengthens the link's interval, while other failures set retryAt_, which pauses all sending.
 * Publish copies the state into a view without changing it.
 */
#include "station/radio_station.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "radio/range_rate.h"
#include "radio/transponder_file.h"
#include "radio/transponder_loading.h"

namespace satwatch {

// Where the downlink and the uplink go, from SATELLIT.INI.
struct RadioStation::Links {
  std::optional<RotctldAddress> down;
  std::optional<RotctldAddress> up;  // a second radio
  bool splitUplink = false;          // the uplink on the downlink's radio
  bool vfos = false;                 // both VFOs named: chosen by V around each F
  std::string vfoDown, vfoUp;
};

namespace {

using Links = RadioStation::Links;

Links LinksOf(const RadioLinkSettings& settings) {
  Links links;
  if (!settings.rigctld.empty()) links.down = ParseRotctldAddress(settings.rigctld);
  if (!settings.rigctldUp.empty()) links.up = ParseRotctldAddress(settings.rigctldUp);
  // Split is used only without a second radio, with a downlink address, and with split set in the
  // settings.
  links.splitUplink = !links.up && links.down && settings.split;
  // VFO switching needs both names, although each name is still kept on its own.
  links.vfos = !settings.vfoDown.empty() && !settings.vfoUp.empty();
  links.vfoDown = settings.vfoDown;
  links.vfoUp = settings.vfoUp;
  return links;
}

// The VFO the radio transmits on in split.
std::string TransmitVfo(const Links& links) { return links.vfoUp.empty() ? "VFOB" : links.vfoUp; }

// Each call makes a fresh deadline, so every command in a sequence gets the full exchangeMs.
RigctldClient::Deadline Deadline(const RadioIo& io) {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(io.exchangeMs);
}

std::string Say(const StationSnapshot& snapshot, const char* english, const char* german) {
  return snapshot.english ? english : german;
}

// Timeouts are split in two: a busy-radio detail reads as slow, any other detail reads as no
// answer.
std::string FailureText(const StationSnapshot& snapshot, const RotctldResult& result) {
  switch (result.failure) {
    case RotctldFailure::kNone:
      return {};
    case RotctldFailure::kBadAddress:
      return Say(snapshot, "unknown host", "Rechner unbekannt");
    case RotctldFailure::kUnreachable:
      return Say(snapshot, "no connection (", "keine Verbindung (") + result.detail + ")";
    case RotctldFailure::kTimeout:
      return result.detail == kRigctldBusy
                 ? Say(snapshot, "slow, answers late", "langsam, antwortet sp\x84t")
                 : Say(snapshot, "no answer", "keine Antwort");
    case RotctldFailure::kClosed:
      return Say(snapshot, "connection lost", "Verbindung verloren");
    case RotctldFailure::kRefused:
      return Say(snapshot, "refused (", "abgelehnt (") + result.detail + ")";
    case RotctldFailure::kMalformed:
      return Say(snapshot, "unexpected answer", "unerwartete Antwort");
  }
  // Reached only for a failure value outside the listed enumerators.
  return {};
}

// Without an address the text is "rigctld : ".
std::string Where(const std::optional<RotctldAddress>& address) {
  return "rigctld " + (address ? address->host + ":" + std::to_string(address->port) : "") + ": ";
}

// This is the same test FailureText uses for its slow-radio wording.
bool Busy(const RotctldResult& result) {
  return result.failure == RotctldFailure::kTimeout && result.detail == kRigctldBusy;
}

// Formats one decimal; for example, an interval of 0.4 gives "0.4".
std::string Seconds(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

// Returns nullptr when nothing is chosen or the index lies past a shorter list. The pointer
// becomes invalid whenever transponders_ is replaced.
const Transponder* RadioStation::Chosen() const {
  return chosen_ >= 0 && chosen_ < static_cast<int>(transponders_.size())
             ? &transponders_[static_cast<std::size_t>(chosen_)]
             : nullptr;
}

// Marks the problem as standing; callers that report one-off problems clear the flag afterwards,
// so the text expires after the hold time.
void RadioStation::Problem(std::string text, double seconds) {
  problem_ = std::move(text);
  problemAt_ = seconds;
  problemStanding_ = true;
}

void RadioStation::TakeSnapshot(const StationSnapshot& snapshot, double seconds, RadioIo io,
                                StationNews& news) {
  // A copy is needed because replacing transponders_ next invalidates the pointer Chosen returns.
  const std::optional<Transponder> before =
      Chosen() ? std::optional<Transponder>(*Chosen()) : std::nullopt;
  transponders_ = snapshot.transponders;
  // Offsets calibrated in this session win over the snapshot's for every matching transponder.
  for (Transponder& t : transponders_)
    for (const Transponder& c : calibrated_)
      if (SameTransponder(t, c)) {
        t.downlinkOffset = c.downlinkOffset;
        t.uplinkOffset = c.uplinkOffset;
      }
  chosen_ = -1;
  // With no satellite chosen, the list is updated and nothing stays chosen.
  if (catalog_ == 0) return;
  if (!snapshot.Satellite(catalog_)) {
    news.Say(Say(snapshot, "Radio: satellite ", "Funk: Satellit ") + std::to_string(catalog_) +
             Say(snapshot, " no longer in the element file - radio off",
                 " nicht mehr in der Elementdatei - Funk aus"));
    StopRadio(snapshot, io, seconds);
    tracking_ = false;
    catalog_ = 0;
    return;
  }
  // The same transponder is found again by SameTransponder; if several match, the last one wins.
  for (std::size_t i = 0; i < transponders_.size() && before; ++i)
    if (SameTransponder(transponders_[i], *before)) chosen_ = static_cast<int>(i);
  // Clearing catalog_ first keeps Choose from returning early, so it picks the satellite's first
  // transponder and restarts the follower at the passband centre.
  if (chosen_ < 0) {
    const int catalog = catalog_;
    catalog_ = 0;
    Choose(snapshot, catalog);
  }
}

void RadioStation::Choose(const StationSnapshot& snapshot, int catalog) {
  // Choosing the current satellite again changes nothing; a catalogue number missing from the
  // snapshot is ignored and the old choice stays.
  if (catalog == catalog_ && Chosen()) return;
  if (!snapshot.Satellite(catalog)) return;
  catalog_ = catalog;
  chosen_ = -1;
  for (std::size_t i = 0; i < transponders_.size(); ++i) {
    if (transponders_[i].catalogNumber == catalog) {
      chosen_ = static_cast<int>(i);
      follower_.Start(transponders_[i], PassbandCentre(transponders_[i]));
      break;
    }
  }
  // A satellite without transponders stays chosen with no transponder, and the follower is
  // stopped.
  if (chosen_ < 0) follower_.Stop();
  // Resetting modelSaid_ lets the classic-model note be said once for the new choice.
  modelSaid_ = false;
}

void RadioStation::Track(const StationSnapshot& snapshot, bool on, double seconds, RadioIo io) {
  // Repeated calls with the same value do nothing.
  if (on == tracking_) return;
  if (!on) {
    StopRadio(snapshot, io, seconds);
    tracking_ = false;
    return;
  }
  // The problem is not standing, so it clears after the hold time; tracking stays off.
  if (!Chosen()) {
    Problem(Say(snapshot, "no transponder of this satellite in TRANSPONDERS.DAT",
                "kein Transponder dieses Satelliten in TRANSPONDERS.DAT"),
            seconds);
    problemStanding_ = false;
    return;
  }
  tracking_ = true;
  // A fresh start: both links are sent at once and the radio is tried now.
  follower_.Start(*Chosen(), follower_.PassbandPoint());
  retryAt_.reset();
  dialReadAt_.reset();
  problem_.clear();
  problemStanding_ = false;
  started_ = false;
}

// Searches forward and wraps around. For example, with five transponders and index 3 chosen, it
// tries 4, 0, 1, 2, then 3, so a lone transponder is restarted at its centre.
void RadioStation::NextTransponder() {
  if (!Chosen()) return;
  const int count = static_cast<int>(transponders_.size());
  for (int k = 1; k <= count; ++k) {
    const int next = (chosen_ + k) % count;
    const Transponder& t = transponders_[static_cast<std::size_t>(next)];
    if (t.catalogNumber == catalog_) {
      chosen_ = next;
      follower_.Start(t, PassbandCentre(t));
      started_ = false;  // its modes and tone are set anew
      return;
    }
  }
}

void RadioStation::MovePassband(Hertz by) {
  if (const Transponder* t = Chosen()) follower_.MovePassbandPoint(*t, by);
}

// The uplink offset is used only when the transponder has an uplink; otherwise the downlink offset
// takes the value.
void RadioStation::Calibrate(Hertz offset, bool uplink, double seconds) {
  if (!Chosen()) return;
  Transponder& t = transponders_[static_cast<std::size_t>(chosen_)];
  (uplink && t.HasUplink() ? t.uplinkOffset : t.downlinkOffset) =
      std::clamp(offset, -kLargestCalibration, kLargestCalibration);
  // Each list keeps at most one entry per transponder, the latest one.
  for (std::vector<Transponder>* list : {&calibrated_, &unsaved_}) {
    std::erase_if(*list, [&](const Transponder& c) { return SameTransponder(c, t); });
    list->push_back(t);
  }
  // Every key pushes the save later, so the save happens kCalibrationSaveDelay seconds after the
  // last key.
  saveAt_ = seconds + kCalibrationSaveDelay;
}

void RadioStation::SaveCalibration(RadioIo io, double seconds) {
  saveAt_.reset();
  // Without files, unsaved_ is kept for a later save, for example at Quit.
  if (!io.files) return;
  for (const Transponder& t : unsaved_)
    if (!SaveTransponderCalibration(*io.files, t))
      Problem("TRANSPONDERS.DAT could not be written; it is unchanged", seconds),
          problemStanding_ = false;
  // The list is emptied whether or not each write succeeded.
  unsaved_.clear();
}

// Returns true when the caller may go on (a busy radio) and false when the radio is left alone for
// kRadioRetrySeconds.
bool RadioStation::Failed(const StationSnapshot& snapshot, const std::string& where,
                          const RotctldResult& result, RadioLink link, double seconds) {
  if (Busy(result)) {
    // A slow radio keeps its connection; the link waits longer between sends.
    const double interval = std::min(follower_.Interval(link) * 2, kSlowestSendInterval);
    follower_.SetInterval(link, interval);
    // Restarting the count keeps earlier prompt answers from undoing this slowdown too soon.
    promptAnswers_[link == RadioLink::kDown ? 0 : 1] = 0;
    Problem(where + FailureText(snapshot, result) + Say(snapshot, ", retuned every ", ", alle ") +
                Seconds(interval) + " s",
            seconds);
    return true;
  }
  Problem(where + FailureText(snapshot, result), seconds);
  // A refusal is the radio's answer to this command: it is not asked again
  // and again; a dead radio is left alone for a while.
  retryAt_ = seconds + kRadioRetrySeconds;
  return false;
}

bool RadioStation::SendLink(const StationSnapshot& snapshot, const Links& links, RadioLink link,
                            Hertz hz, RadioIo io, double seconds) {
  // When no VFO is set, SetFrequency runs on a default-constructed result, so that default must
  // read as Ok.
  RotctldResult result;
  std::optional<RotctldAddress> where;
  // The downlink branch uses links.down and io.down without checking them; Step skips the link
  // when either is missing.
  if (link == RadioLink::kDown) {
    where = links.down;
    if (links.splitUplink && links.vfos)
      result = io.down->SetVfo(*links.down, links.vfoDown, Deadline(io));
    if (result.Ok()) result = io.down->SetFrequency(*links.down, hz, Deadline(io));
  } else if (links.up && io.up) {
    where = links.up;
    result = io.up->SetFrequency(*links.up, hz, Deadline(io));
  } else {
    where = links.down;
    // Without a second radio, the uplink goes to the downlink radio, either by switching VFOs or
    // through rigctld's split frequency.
    if (links.vfos) {
      // The uplink's VFO chosen, tuned, and the downlink's chosen again, so
      // the dial read next is the receiver's.
      result = io.down->SetVfo(*links.down, links.vfoUp, Deadline(io));
      if (result.Ok()) result = io.down->SetFrequency(*links.down, hz, Deadline(io));
      if (result.Ok()) result = io.down->SetVfo(*links.down, links.vfoDown, Deadline(io));
    } else {
      result = io.down->SetSplitFrequency(*links.down, hz, Deadline(io));
    }
  }
  // After 20 successful sends, the interval is halved until it reaches the shortest; for example,
  // 1.6 becomes 0.8 after 20 sends and 0.4 after 20 more.
  if (result.Ok()) {
    follower_.Sent(link, hz, seconds);
    ++(link == RadioLink::kDown ? downSends_ : upSends_);
    int& prompt = promptAnswers_[link == RadioLink::kDown ? 0 : 1];
    // A radio that keeps up again gets its interval back, step by step.
    if (++prompt >= 20 && follower_.Interval(link) > kShortestSendInterval) {
      follower_.SetInterval(link, follower_.Interval(link) / 2);
      prompt = 0;
    }
    return true;
  }
  // The follower is told the value did not go out before the failure is judged.
  follower_.Undelivered(link);
  return Failed(snapshot, Where(where), result, link, seconds);
}

// Requires a chosen transponder, which Step checks first. The uplink radio is the second radio,
// otherwise the downlink radio in split, otherwise none, in which case the uplink mode and tone
// are skipped.
void RadioStation::StartRadio(const StationSnapshot& snapshot, const Links& links, RadioIo io,
                              double seconds, StationNews& news) {
  const Transponder& t = *Chosen();
  RigctldClient* upRadio = links.up && io.up ? io.up : (links.splitUplink ? io.down : nullptr);
  const std::optional<RotctldAddress> upAddress = links.up && io.up ? links.up : links.down;
  // Each is said once: a refusal is shown and not tried again; a radio that
  // cannot be reached gets all of them when it is back.
  const auto once = [&](const std::optional<RotctldAddress>& address, const RotctldResult& r) {
    if (r.Ok()) return true;
    if (r.failure == RotctldFailure::kRefused || r.failure == RotctldFailure::kMalformed) {
      news.Say("Radio: " + Where(address) + FailureText(snapshot, r));
      return true;
    }
    Failed(snapshot, Where(address), r, RadioLink::kDown, seconds);
    return false;
  };
  // Split is switched on before any mode is set.
  if (links.splitUplink &&
      !once(links.down, io.down->SetSplit(*links.down, true, TransmitVfo(links), Deadline(io))))
    return;
  if (!t.downlinkMode.empty() && links.down && io.down) {
    if (links.splitUplink && links.vfos &&
        !once(links.down, io.down->SetVfo(*links.down, links.vfoDown, Deadline(io))))
      return;
    if (!once(links.down, io.down->SetMode(*links.down, t.downlinkMode, false, Deadline(io))))
      return;
  }
  if (t.HasUplink() && upRadio) {
    // Marks that the uplink mode is set on the downlink radio as its transmit side.
    const bool splitTx = upRadio == io.down;
    if (!t.uplinkMode.empty() &&
        !once(upAddress, upRadio->SetMode(*upAddress, t.uplinkMode, splitTx, Deadline(io))))
      return;
    // A tone is set only when the transponder gives a positive value in tenths of a hertz.
    if (t.toneTenthsHz > 0 &&
        !once(upAddress, upRadio->SetCtcssTone(*upAddress, t.toneTenthsHz, Deadline(io))))
      return;
  }
  // Reached only when every step succeeded or was skipped as refused.
  started_ = true;
}

void RadioStation::StopRadio(const StationSnapshot& snapshot, RadioIo io, double seconds) {
  // The links are derived again from the current snapshot, and split is turned off only if it was
  // turned on.
  const Links links = LinksOf(snapshot.radio);
  if (started_ && links.splitUplink && io.down) {
    const RotctldResult r = io.down->SetSplit(*links.down, false, TransmitVfo(links), Deadline(io));
    if (!r.Ok()) Problem(Where(links.down) + FailureText(snapshot, r), seconds);
  }
  // Cleared even when switching split off failed, so the next Track on starts from scratch.
  started_ = false;
}

void RadioStation::Quit(const StationSnapshot& snapshot, double seconds, RadioIo io) {
  if (tracking_) StopRadio(snapshot, io, seconds);
  tracking_ = false;
  // Pending calibration is written right away instead of waiting for saveAt_.
  if (!unsaved_.empty()) SaveCalibration(io, seconds);
}

void RadioStation::Step(const StationSnapshot& snapshot, DayNumber now, RadioIo io,
                        StationNews& news) {
  // Converts the day number into seconds, the unit of every deadline in this class.
  const double seconds = static_cast<double>(now * kSecondsPerDay);
  if (saveAt_ && seconds >= *saveAt_) SaveCalibration(io, seconds);
  // Only problems that are no longer standing expire, kRadioProblemHoldSeconds after they were
  // set.
  if (!problem_.empty() && !problemStanding_ && seconds - problemAt_ >= kRadioProblemHoldSeconds)
    problem_.clear();
  const Transponder* chosen = Chosen();
  const StationSatellite* satellite = snapshot.Satellite(catalog_);
  if (!tracking_ || !chosen || !satellite) return;
  // While the retry time has not come, nothing is sent on either link.
  if (retryAt_ && seconds < *retryAt_) return;
  retryAt_.reset();

  const Links links = LinksOf(snapshot.radio);
  // With neither link usable, the message is repeated every kRadioRetrySeconds.
  if ((!links.down || !io.down) && (!links.up || !io.up)) {
    Problem(Say(snapshot, "no radio: RIGCTLD = host:port; in SATELLIT.INI",
                "kein Funkger\x84t: RIGCTLD = Rechner:Port; in SATELLIT.INI"),
            seconds);
    retryAt_ = seconds + kRadioRetrySeconds;
    return;
  }
  if (!modelSaid_ && !satellite->elements.sgp4 && satellite->twoLine) {
    news.Say(Say(snapshot, "Radio: tuned with the classic model; SGP4 = 1; is more exact",
                 "Funk: klassisches Modell; SGP4 = 1; ist genauer"));
  }
  // The flag is set even when no note was due, so the check runs once per choice.
  modelSaid_ = true;
  if (!started_) {
    StartRadio(snapshot, links, io, seconds, news);
    // A failed start ends this step; retryAt_ or the next call decides when to try again.
    if (!started_) return;
  }

  // The frequencies are those of the instant the command reaches the radio.
  const DayNumber tuneAt = now + snapshot.radio.latencyMs / 1000.0L * kOneSecond;
  const Real rangeRate =
      TuningRangeRate(*snapshot.math, satellite->elements, snapshot.site, tuneAt);
  const Hertz step = TuningStep(snapshot.radio.step, *chosen);
  const bool hold = snapshot.radio.holdDownlink;

  bool standing = false;
  // The dial is read at most once per downlink interval. A clock that went backwards forces a
  // read, and the 1e-9 absorbs rounding in the subtraction.
  if (links.down && io.down &&
      (!dialReadAt_ || seconds < *dialReadAt_ ||
       seconds - *dialReadAt_ >= follower_.Interval(RadioLink::kDown) - 1e-9)) {
    dialReadAt_ = seconds;
    std::int64_t hz = 0;
    const RotctldResult read = io.down->GetFrequency(*links.down, hz, Deadline(io));
    if (read.Ok()) {
      dial_ = hz;
      follower_.TakeDial(*chosen, rangeRate, hz, step, hold);
    } else if (!Failed(snapshot, Where(links.down), read, RadioLink::kDown, seconds)) {
      return;
    } else {
      standing = true;
    }
  }
  const bool uplinkPath = (links.up && io.up) || links.splitUplink;
  // Links come in the follower's order. A link without its radio is skipped, and the uplink is
  // skipped without a second radio or split.
  for (const DueLink& due : follower_.DueLinks(*chosen, rangeRate, seconds, step, hold)) {
    if (due.link == RadioLink::kDown && (!links.down || !io.down)) continue;
    if (due.link == RadioLink::kUp && !uplinkPath) continue;
    if (SendLink(snapshot, links, due.link, due.value, io, seconds)) continue;
    if (retryAt_) return;  // the radio is gone: both links wait
    standing = true;       // late: the other link still goes
  }
  // Only a step with no failure clears the standing flag.
  if (!standing && problemStanding_) {
    problemStanding_ = false;
    // A radio that answers again takes its problem back at once; a slow one
    // leaves its longer interval on the status line a while.
    if (follower_.Interval(RadioLink::kDown) <= kShortestSendInterval &&
        follower_.Interval(RadioLink::kUp) <= kShortestSendInterval)
      problem_.clear();
  }
}

void RadioStation::Publish(const StationSnapshot& snapshot, DayNumber now,
                           StationRadioView& view) const {
  // The view is rebuilt from scratch on every call, so fields for a transponder that is gone never
  // linger.
  view = StationRadioView{};
  view.catalog = catalog_;
  view.tracking = tracking_;
  view.calibrateUplink = calibrateUplink_;
  view.dial = dial_;
  view.sentDownlink = follower_.LastDownlink();
  view.sentUplink = follower_.LastUplink();
  view.downlinkSends = downSends_;
  view.uplinkSends = upSends_;
  view.downlinkInterval = follower_.Interval(RadioLink::kDown);
  view.uplinkInterval = follower_.Interval(RadioLink::kUp);
  view.problem = problem_;
  const Transponder* chosen = Chosen();
  const StationSatellite* satellite = snapshot.Satellite(catalog_);
  if (!chosen || !satellite) return;
  view.transponder = *chosen;
  view.model = satellite->elements.sgp4 ? "SGP4" : "Kepler";
  // The tuning instant and range rate match those Step uses for the same now.
  const DayNumber tuneAt = now + snapshot.radio.latencyMs / 1000.0L * kOneSecond;
  view.rangeRate = TuningRangeRate(*snapshot.math, satellite->elements, snapshot.site, tuneAt);
  view.numbers = ComputeDopplerNumbers(*chosen, follower_.PassbandPoint(), view.rangeRate);
  view.step = TuningStep(snapshot.radio.step, *chosen);
}

}  // namespace satwatch
