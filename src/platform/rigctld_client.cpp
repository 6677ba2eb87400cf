/*
 * Drives a rigctld radio over one kept non-blocking socket, reusing the rotctld helpers to
 * resolve, connect, send, wait and parse lines. Each public call builds one command line for
 * Command, which connects when needed and hands it to Exchange. Exchange first drains answers
 * still owed to earlier commands, then sends and reads until TakeRotctldAnswer completes the
 * answer. A deadline without an answer records the command's line count in owed_ and keeps the
 * socket, and silentWaits_ counts such misses in a row. Line failures other than a refusal close
 * through Fail.
 */
#include "platform/rigctld_client.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace satwatch {

RigctldClient::~RigctldClient() { Close(); }

// Owed counts and partial answers belong to the old connection, so they are cleared with the
// socket and a new connection starts owing nothing.
void RigctldClient::Close() {
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
  pending_.clear();
  owed_.clear();
  owedAnswer_.clear();
  silentWaits_ = 0;
}

// Drain passes kNothingOwed because its command is already in owed_. Example: after four misses in
// a row, the fifth reaches kSilentWaits and Fail closes; before that the result is kTimeout with
// kRigctldBusy and the socket stays open.
RotctldResult RigctldClient::Silent(std::size_t lines) {
  if (lines != kNothingOwed) owed_.push_back(lines);
  if (++silentWaits_ >= kSilentWaits) return Fail(RotctldFailure::kTimeout, "no answer");
  return {RotctldFailure::kTimeout, kRigctldBusy};
}

// owedAnswer_ keeps the lines of the oldest owed answer across calls, so an answer split over two
// deadlines still completes. A report or failure ends an owed answer just as value lines do.
RotctldResult RigctldClient::Drain(Deadline deadline) {
  while (!owed_.empty()) {
    if (auto result = TakeRotctldAnswer(pending_, owed_.front(), owedAnswer_)) {
      // What the radio said to a command given up on no longer matters.
      owed_.erase(owed_.begin());
      owedAnswer_.clear();
      silentWaits_ = 0;
      continue;
    }
    if (!WaitForSocket(socket_, POLLIN, deadline, waits_)) return Silent(kNothingOwed);
    if (auto received = Receive(); !received.Ok()) return received;
  }
  return {};
}

// EAGAIN, EWOULDBLOCK and EINTR return success with nothing added, and the caller waits again.
RotctldResult RigctldClient::Receive() {
  char buffer[256];
  const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
  if (n > 0) {
    pending_.append(buffer, static_cast<std::size_t>(n));
    // A server that never ends a line is no radio.
    if (pending_.size() > 4096) return Fail(RotctldFailure::kMalformed, "answer too long");
  } else if (n == 0) {
    return Fail(RotctldFailure::kClosed, "connection closed by the server");
  } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
    return Fail(RotctldFailure::kClosed, std::strerror(errno));
  }
  return {};
}

// A refusal is a complete report line, so the connection stays in step and is kept.
RotctldResult RigctldClient::Fail(RotctldFailure failure, std::string detail) {
  if (failure != RotctldFailure::kRefused) Close();
  return RotctldResult{failure, std::move(detail)};
}

// Nothing of a lookup is kept here, so each new connection resolves the name again.
RotctldResult RigctldClient::EnsureConnected(const RotctldAddress& address, Deadline deadline) {
  if (socket_ >= 0 && connectedTo_ == address) return {};
  Close();
  // Radios are named by numeric address or by a name the resolver knows
  // locally (localhost, /etc/hosts): the lookup is not bounded by the deadline.
  std::vector<ResolvedAddress> addresses;
  if (auto resolved = ResolveAddress(address, addresses); !resolved.Ok())
    return Fail(resolved.failure, std::move(resolved.detail));
  int fd = -1;
  if (auto connected = ConnectToFirst(addresses, deadline, waits_, fd); !connected.Ok())
    return Fail(connected.failure, std::move(connected.detail));
  socket_ = fd;
  connectedTo_ = address;
  return {};
}

RotctldResult RigctldClient::Exchange(const std::string& command, std::size_t lines,
                                      std::vector<std::string>& answer, Deadline deadline) {
  // A drain that times out returns busy before anything is sent, so a new command never goes out
  // while older answers are owed.
  if (auto drained = Drain(deadline); !drained.Ok()) return drained;
  if (auto sent = SendBefore(socket_, command, deadline, waits_); !sent.Ok())
    return Fail(sent.failure, std::move(sent.detail));
  answer.clear();
  for (;;) {
    if (auto result = TakeRotctldAnswer(pending_, lines, answer)) {
      if (result->Ok()) return *result;
      return Fail(result->failure, std::move(result->detail));
    }
    if (!WaitForSocket(socket_, POLLIN, deadline, waits_)) {
      // The lines of this answer that came already are dropped with it.
      answer.clear();
      return Silent(lines);
    }
    if (auto received = Receive(); !received.Ok()) return received;
    // Any read that did not fail ends a run of misses.
    silentWaits_ = 0;
  }
}

RotctldResult RigctldClient::Command(const RotctldAddress& address, const std::string& command,
                                     std::size_t lines, std::vector<std::string>& answer,
                                     Deadline deadline) {
  if (auto connected = EnsureConnected(address, deadline); !connected.Ok()) return connected;
  return Exchange(command, lines, answer, deadline);
}

RotctldResult RigctldClient::SetFrequency(const RotctldAddress& address, std::int64_t hz,
                                          Deadline deadline) {
  std::vector<std::string> answer;
  // Counted when attempted, whether or not the command succeeds.
  ++setCommands_;
  return Command(address, "F " + std::to_string(hz) + "\n", 0, answer, deadline);
}

RotctldResult RigctldClient::SetSplitFrequency(const RotctldAddress& address, std::int64_t hz,
                                               Deadline deadline) {
  std::vector<std::string> answer;
  ++setCommands_;
  return Command(address, "I " + std::to_string(hz) + "\n", 0, answer, deadline);
}

namespace {

// A VFO or mode name is one word of letters and digits: nothing else reaches
// the wire.
bool PlainWord(const std::string& word) {
  // One to 16 letters or digits, so a name cannot carry a blank or line end that would split the
  // command.
  return !word.empty() && word.size() <= 16 && std::all_of(word.begin(), word.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c));
  });
}

}  // namespace

RotctldResult RigctldClient::SetSplit(const RotctldAddress& address, bool on,
                                      const std::string& txVfo, Deadline deadline) {
  // Checked before connecting, so a bad name leaves the connection and owed state untouched.
  if (!PlainWord(txVfo)) return {RotctldFailure::kMalformed, "bad VFO name"};
  std::vector<std::string> answer;
  return Command(address, std::string("S ") + (on ? "1 " : "0 ") + txVfo + "\n", 0, answer,
                 deadline);
}

RotctldResult RigctldClient::SetMode(const RotctldAddress& address, const std::string& mode,
                                     bool splitTx, Deadline deadline) {
  if (!PlainWord(mode)) return {RotctldFailure::kMalformed, "bad mode name"};
  std::vector<std::string> answer;
  return Command(address, std::string(splitTx ? "X " : "M ") + mode + " 0\n", 0, answer, deadline);
}

RotctldResult RigctldClient::SetCtcssTone(const RotctldAddress& address, int tenthsHz,
                                          Deadline deadline) {
  // 88.5 Hz is passed as 885 and sent as C 885; 3000 is 300.0 Hz.
  if (tenthsHz < 0 || tenthsHz > 3000) return {RotctldFailure::kMalformed, "bad tone"};
  std::vector<std::string> answer;
  return Command(address, "C " + std::to_string(tenthsHz) + "\n", 0, answer, deadline);
}

RotctldResult RigctldClient::SetVfo(const RotctldAddress& address, const std::string& vfo,
                                    Deadline deadline) {
  if (!PlainWord(vfo)) return {RotctldFailure::kMalformed, "bad VFO name"};
  std::vector<std::string> answer;
  return Command(address, "V " + vfo + "\n", 0, answer, deadline);
}

RotctldResult RigctldClient::GetFrequency(const RotctldAddress& address, std::int64_t& hz,
                                          Deadline deadline) {
  std::vector<std::string> answer;
  if (auto result = Command(address, "f\n", 1, answer, deadline); !result.Ok()) return result;
  const std::optional<std::int64_t> frequency = ParseRigctldFrequency(answer.front());
  // An unreadable frequency goes through Fail and drops the connection.
  if (!frequency) return Fail(RotctldFailure::kMalformed, answer.front());
  hz = *frequency;
  return {};
}

// Leading blanks are skipped and text after the number is ignored; adding 0.5 rounds, so
// 145000000.6 gives 145000001. The !(value >= 0) test also rejects NaN.
std::optional<std::int64_t> ParseRigctldFrequency(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // Some versions answer "145000000.000000".
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end == text.data() || !(value >= 0) || value > 1e12) return std::nullopt;
  return static_cast<std::int64_t>(value + 0.5);
}

}  // namespace satwatch
