#pragma once
// A client for Hamlib's radio daemon rigctld: one kept TCP connection per
// radio, the frequency commands "F" (set), "f" (get), "I" (the split
// transmit frequency) and "V" (choose a VFO).
//
// The answers are those of rotctld (a report line "RPRT n", or value lines),
// read by the same parser. Every exchange runs on a non-blocking socket
// against a deadline the caller gives: a screen pass hands all its
// exchanges one deadline, so a radio that is down, slow or silent costs the
// pass at most that budget. After any failure other than a refusal by the
// radio the connection is dropped; the next exchange connects afresh.
//
// Radios take tens of milliseconds for a command. An answer that has not
// come when the deadline passes is owed, not lost: the connection is kept,
// the exchange fails as kTimeout with the detail "busy", and the next
// exchange first takes the owed answers off the line. Only a radio that
// stays silent through kSilentWaits waits in a row counts as dead: then the
// connection is dropped ("no answer").

#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rotctld_client.h"

namespace satwatch {

inline constexpr int kRigctldDefaultPort = 4532;
inline constexpr int kSilentWaits = 5;
inline constexpr const char* kRigctldBusy = "busy";

// The "f" answer's line as Hz (some versions answer "145000000.000000"):
// nothing for a line that is not a frequency of 0..1 THz.
std::optional<std::int64_t> ParseRigctldFrequency(std::string_view line);

class RigctldClient {
 public:
  using Deadline = std::chrono::steady_clock::time_point;

  RigctldClient() = default;
  ~RigctldClient();
  RigctldClient(const RigctldClient&) = delete;
  RigctldClient& operator=(const RigctldClient&) = delete;

  // "F <hz>": the frequency of the current VFO.
  RotctldResult SetFrequency(const RotctldAddress& address, std::int64_t hz, Deadline deadline);
  // "I <hz>": the transmit frequency of a radio in split.
  RotctldResult SetSplitFrequency(const RotctldAddress& address, std::int64_t hz,
                                  Deadline deadline);
  // "V <name>": makes the named VFO (VFOA, VFOB, Main, Sub) the current one.
  RotctldResult SetVfo(const RotctldAddress& address, const std::string& vfo, Deadline deadline);
  // "S 1 <vfo>" / "S 0 <vfo>": split on (transmitting on the named VFO) or off.
  RotctldResult SetSplit(const RotctldAddress& address, bool on, const std::string& txVfo,
                         Deadline deadline);
  // "M <mode> 0" (the radio's default passband); "X <mode> 0" for the
  // transmit VFO of a radio in split.
  RotctldResult SetMode(const RotctldAddress& address, const std::string& mode, bool splitTx,
                        Deadline deadline);
  // "C <tenths of Hz>": the CTCSS tone sent with the transmission.
  RotctldResult SetCtcssTone(const RotctldAddress& address, int tenthsHz, Deadline deadline);
  // "f": the frequency of the current VFO, in hz.
  RotctldResult GetFrequency(const RotctldAddress& address, std::int64_t& hz, Deadline deadline);

  bool Connected() const { return socket_ >= 0; }
  void Close();

  // Every wait for the network so far (connecting or for an answer), and the
  // longest time one was allowed: never beyond the deadline a pass gave.
  // Tests count on these instead of a clock.
  using Waits = SocketWaits;
  const Waits& WaitsSoFar() const { return waits_; }
  // How many set commands ("F", "I") went out.
  int SetCommandsSent() const { return setCommands_; }

 private:
  RotctldResult Command(const RotctldAddress& address, const std::string& command,
                        std::size_t lines, std::vector<std::string>& answer, Deadline deadline);
  RotctldResult EnsureConnected(const RotctldAddress& address, Deadline deadline);
  RotctldResult Exchange(const std::string& command, std::size_t lines,
                         std::vector<std::string>& answer, Deadline deadline);
  RotctldResult Fail(RotctldFailure failure, std::string detail);

  // Takes the owed answers off the line; kTimeout "busy" while some are
  // still missing at the deadline.
  RotctldResult Drain(Deadline deadline);
  // The deadline passed without an answer: owed, or dead after kSilentWaits.
  static constexpr std::size_t kNothingOwed = static_cast<std::size_t>(-1);
  RotctldResult Silent(std::size_t lines);
  RotctldResult Receive();

  Waits waits_;
  int setCommands_ = 0;
  std::vector<std::size_t> owed_;  // answer lines of each unanswered command, oldest first
  std::vector<std::string> owedAnswer_;
  int silentWaits_ = 0;
  int socket_ = -1;
  RotctldAddress connectedTo_;
  std::string pending_;  // bytes received behind the last complete answer
};

}  // namespace satwatch
