#include "shell/radio/radio_control.h"

#include <chrono>

#include "core/time_base.h"
#include "platform/control_keys.h"
#include "platform/rigctld_client.h"
#include "radio/range_rate.h"
#include "radio/transponder_file.h"
#include "radio/transponder_loading.h"
#include "state/program_clock.h"
#include "ui/status_line.h"

namespace satwatch {

namespace {

constexpr char kCtrlT = 0x14;
constexpr char kCtrlB = 0x02;  // uplink or downlink calibration (Ctrl+U updates the sets)
constexpr Hertz kPassbandKeyStep = 1000;

// Seconds from `since` to `now` on the clock of the day (midnight passed
// counts on).
double SecondsSince(double now, double since) {
  double elapsed = now - since;
  if (elapsed < -43200) elapsed += 86400;
  return elapsed;
}

std::string Say(const ProgramState& state, const char* english, const char* german) {
  return state.settings.english ? english : german;
}

void SetProblem(ProgramState& state, Platform& platform, std::string problem) {
  RadioState& radio = state.radio;
  radio.problem = std::move(problem);
  radio.problemSince = platform.clock.SecondsOfDay();
}

std::string FailureText(const ProgramState& state, const RotctldResult& result) {
  switch (result.failure) {
    case RotctldFailure::kNone:
      return {};
    case RotctldFailure::kBadAddress:
      return Say(state, "unknown host", "Rechner unbekannt");
    case RotctldFailure::kUnreachable:
      return Say(state, "no connection (", "keine Verbindung (") + result.detail + ")";
    case RotctldFailure::kTimeout:
      return result.detail == kRigctldBusy
                 ? Say(state, "slow, answers late", "langsam, antwortet sp\x84t")
                 : Say(state, "no answer", "keine Antwort");
    case RotctldFailure::kClosed:
      return Say(state, "connection lost", "Verbindung verloren");
    case RotctldFailure::kRefused:
      return Say(state, "refused (", "abgelehnt (") + result.detail + ")";
    case RotctldFailure::kMalformed:
      return Say(state, "unexpected answer", "unerwartete Antwort");
  }
  return {};
}

void SaveCalibration(ProgramState& state, Platform& platform) {
  const Transponder* chosen = state.radio.Chosen();
  if (!chosen) return;
  if (!SaveTransponderCalibration(platform.files, *chosen))
    SetProblem(state, platform,
               Say(state, "TRANSPONDERS.DAT could not be written; it is unchanged",
                   "TRANSPONDERS.DAT nicht geschrieben; unver\x84ndert"));
}

// The links of SATELLIT.INI: where the downlink and the uplink go.
struct RadioLinks {
  std::optional<RotctldAddress> down;
  std::optional<RotctldAddress> up;  // a second radio
  bool splitUplink = false;          // the uplink on the downlink's radio
};

RadioLinks LinksOf(const RadioLinkSettings& settings) {
  RadioLinks links;
  if (!settings.rigctld.empty()) links.down = ParseRotctldAddress(settings.rigctld);
  if (!settings.rigctldUp.empty()) links.up = ParseRotctldAddress(settings.rigctldUp);
  links.splitUplink = !links.up && links.down && settings.split;
  return links;
}

// Sends what the follower decided; the first failure ends the tick.
RotctldResult Send(const RadioLinkSettings& settings, const RadioLinks& links, Platform& platform,
                   const RadioCommands& commands, RigctldClient::Deadline deadline, int& sent) {
  RigctldClient* down = platform.rigctld;
  const bool vfos = !settings.vfoDown.empty() && !settings.vfoUp.empty();
  if (commands.downlink && links.down && down) {
    if (links.splitUplink && vfos)
      if (auto r = down->SetVfo(*links.down, settings.vfoDown, deadline); !r.Ok()) return r;
    if (auto r = down->SetFrequency(*links.down, *commands.downlink, deadline); !r.Ok()) return r;
    ++sent;
  }
  if (!commands.uplink) return {};
  if (links.up && platform.rigctldUp) {
    if (auto r = platform.rigctldUp->SetFrequency(*links.up, *commands.uplink, deadline); !r.Ok())
      return r;
    ++sent;
  } else if (links.splitUplink && down) {
    if (vfos) {
      // The uplink's VFO chosen, tuned, and the downlink's chosen again, so
      // the dial read next is the receiver's.
      if (auto r = down->SetVfo(*links.down, settings.vfoUp, deadline); !r.Ok()) return r;
      if (auto r = down->SetFrequency(*links.down, *commands.uplink, deadline); !r.Ok()) return r;
      if (auto r = down->SetVfo(*links.down, settings.vfoDown, deadline); !r.Ok()) return r;
    } else {
      if (auto r = down->SetSplitFrequency(*links.down, *commands.uplink, deadline); !r.Ok())
        return r;
    }
    ++sent;
  }
  return {};
}

}  // namespace

void EnsureTransponders(ProgramState& state, Platform& platform) {
  RadioState& radio = state.radio;
  if (radio.loaded) return;
  radio.loaded = true;
  const LoadedTransponders loaded = LoadTransponders(platform.files);
  radio.transponders = loaded.file.transponders;
  radio.fileProblems = loaded.ProblemLines();
  if (!radio.fileProblems.empty()) {
    std::string first = radio.fileProblems.front();
    if (radio.fileProblems.size() > 1)
      first += Say(state, " (+", " (+") + std::to_string(radio.fileProblems.size() - 1) + ")";
    SetProblem(state, platform, first);
  }
}

int RadioSatellite(const ProgramState& state) {
  if (state.radio.catalogNumber == 0) return 0;
  for (int i = 1; i <= state.satellites.count; ++i)
    if (state.satellites[i].catalogNumber == state.radio.catalogNumber) return i;
  return 0;
}

void ChooseRadioSatellite(ProgramState& state, Platform& platform, int satellite) {
  EnsureTransponders(state, platform);
  if (satellite < 1 || satellite > state.satellites.count) return;
  RadioState& radio = state.radio;
  const int catalog = state.satellites[satellite].catalogNumber;
  if (catalog == radio.catalogNumber && radio.Chosen()) return;
  radio.catalogNumber = catalog;
  radio.chosen = -1;
  radio.follower.Stop();
  for (std::size_t i = 0; i < radio.transponders.size(); ++i) {
    if (radio.transponders[i].catalogNumber == catalog) {
      radio.chosen = static_cast<int>(i);
      radio.follower.Start(radio.transponders[i], PassbandCentre(radio.transponders[i]));
      break;
    }
  }
}

std::optional<RadioNow> CurrentRadioNumbers(ProgramState& state, Platform& platform) {
  const Transponder* chosen = state.radio.Chosen();
  const int satellite = RadioSatellite(state);
  if (!chosen || satellite == 0) return std::nullopt;
  const bool overrideWasOn = state.clock.override.active;
  state.clock.override.active = false;
  const DayNumber t = CurrentDayNumber(state, platform);
  state.clock.override.active = overrideWasOn;
  RadioNow now;
  now.transponder = *chosen;
  now.rangeRate = RangeRateAt(*state.math, state.satellites[satellite], state.settings.ownSite, t);
  now.numbers = ComputeDopplerNumbers(*chosen, state.radio.follower.PassbandPoint(), now.rangeRate);
  now.step = TuningStep(state.settings.radio.step, *chosen);
  return now;
}

bool HandleRadioKey(ProgramState& state, Platform& platform, unsigned char ch, int satellite) {
  RadioState& radio = state.radio;
  switch (ch) {
    case kCtrlD:
      ChooseRadioSatellite(state, platform, satellite);
      radio.panelShown = !radio.panelShown;
      return true;
    case kCtrlF:
      ChooseRadioSatellite(state, platform, satellite);
      if (!radio.tracking && !radio.Chosen()) {
        SetProblem(state, platform,
                   Say(state, "no transponder of this satellite in TRANSPONDERS.DAT",
                       "kein Transponder dieses Satelliten in TRANSPONDERS.DAT"));
        return true;
      }
      radio.tracking = !radio.tracking;
      if (radio.tracking) {
        // A fresh start: both links are sent at once and the radio is tried now.
        if (const Transponder* t = radio.Chosen())
          radio.follower.Start(*t, radio.follower.PassbandPoint());
        radio.retryAt.reset();
        radio.problem.clear();
      }
      return true;
    case kCtrlT: {
      ChooseRadioSatellite(state, platform, satellite);
      if (!radio.Chosen()) return true;
      const int count = static_cast<int>(radio.transponders.size());
      for (int k = 1; k <= count; ++k) {
        const int next = (radio.chosen + k) % count;
        if (radio.transponders[static_cast<std::size_t>(next)].catalogNumber ==
            radio.catalogNumber) {
          radio.chosen = next;
          const Transponder& t = radio.transponders[static_cast<std::size_t>(next)];
          radio.follower.Start(t, PassbandCentre(t));
          break;
        }
      }
      return true;
    }
    case kCtrlB:
      radio.calibrateUplink = !radio.calibrateUplink;
      return true;
    default:
      break;
  }
  Hertz calibration = 0;
  Hertz passband = 0;
  switch (ch) {
    case '[':
      calibration = -10;
      break;
    case ']':
      calibration = 10;
      break;
    case '{':
      calibration = -100;
      break;
    case '}':
      calibration = 100;
      break;
    case '<':
    case ',':
      passband = -kPassbandKeyStep;
      break;
    case '>':
    case '.':
      passband = kPassbandKeyStep;
      break;
    default:
      return false;
  }
  ChooseRadioSatellite(state, platform, satellite);
  if (!radio.Chosen()) return true;
  Transponder& t = radio.transponders[static_cast<std::size_t>(radio.chosen)];
  if (passband != 0) {
    radio.follower.MovePassbandPoint(t, passband);
    return true;
  }
  Hertz& offset = radio.calibrateUplink && t.HasUplink() ? t.uplinkOffset : t.downlinkOffset;
  offset = std::clamp(offset + calibration, -kLargestCalibration, kLargestCalibration);
  SaveCalibration(state, platform);
  return true;
}

bool RadioTick(ProgramState& state, Platform& platform) {
  RadioState& radio = state.radio;
  const std::string before = radio.problem;
  const Transponder* chosen = radio.Chosen();
  if (!radio.tracking || !chosen) return false;
  const double now = platform.clock.SecondsOfDay();
  if (radio.retryAt && SecondsSince(now, *radio.retryAt) < 0) return false;
  radio.retryAt.reset();

  const RadioLinkSettings& settings = state.settings.radio;
  const RadioLinks links = LinksOf(settings);
  if (!links.down && !links.up) {
    SetProblem(state, platform,
               Say(state, "no radio: RIGCTLD = host:port; in SATELLIT.INI",
                   "kein Funkger\x84t: RIGCTLD = Rechner:Port; in SATELLIT.INI"));
    radio.retryAt = now + kRadioRetrySeconds;
    return radio.problem != before;
  }
  const std::optional<RadioNow> numbers = CurrentRadioNumbers(state, platform);
  if (!numbers) return false;

  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(radio.budgetMs);
  const auto fail = [&](const std::optional<RotctldAddress>& address, const RotctldResult& r) {
    const std::string where = address ? address->host + ":" + std::to_string(address->port) : "";
    SetProblem(state, platform, "rigctld " + where + ": " + FailureText(state, r));
    // A slow radio keeps its connection and is asked again next pass; a dead
    // one, or one that refuses, is left alone for a while.
    const bool busy = r.failure == RotctldFailure::kTimeout && r.detail == kRigctldBusy;
    if (!busy) radio.retryAt = now + kRadioRetrySeconds;
    return radio.problem != before;
  };

  std::optional<Hertz> dial;
  if (links.down && platform.rigctld) {
    std::int64_t hz = 0;
    const RotctldResult read = platform.rigctld->GetFrequency(*links.down, hz, deadline);
    if (!read.Ok()) return fail(links.down, read);
    dial = hz;
    radio.lastDial = hz;
  }
  const RadioCommands commands = radio.follower.Tick(*chosen, numbers->rangeRate, now, dial,
                                                     numbers->step, settings.holdDownlink);
  int sent = 0;
  const RotctldResult result = Send(settings, links, platform, commands, deadline, sent);
  radio.setCommands += sent;
  if (!result.Ok()) {
    radio.follower.Undelivered(commands);
    const bool upFailed = links.up && commands.uplink && sent > 0;
    return fail(upFailed ? links.up : links.down, result);
  }
  radio.problem.clear();  // the radio answers again
  return radio.problem != before;
}

std::string RecentRadioProblem(const ProgramState& state, Platform& platform) {
  const RadioState& radio = state.radio;
  if (radio.problem.empty()) return {};
  if (!radio.retryAt &&
      SecondsSince(platform.clock.SecondsOfDay(), radio.problemSince) >= kRadioProblemHoldSeconds)
    return {};
  return (state.settings.english ? "Radio: " : "Funk: ") + radio.problem;
}

}  // namespace satwatch
