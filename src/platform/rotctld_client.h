#pragma once
// A client for Hamlib's rotator daemon rotctld: one kept TCP connection, the
// set-position command "P <az> <el>" and the get-position command "p".
//
// Every exchange (connecting included) runs on a non-blocking socket against a
// deadline, so a server that is down, slow or silent costs the caller at most
// the budget given at construction. After any failure other than a refusal by
// the server the connection is dropped; the next exchange connects afresh.

#include <sys/socket.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace satwatch {

inline constexpr int kRotctldDefaultPort = 4533;

struct RotctldAddress {
  std::string host;  // a name, an IPv4 address, or an IPv6 address without brackets
  int port = kRotctldDefaultPort;
  bool operator==(const RotctldAddress&) const = default;
};

// "host:port", "host" (port 4533), "[v6-address]:port" or "[v6-address]";
// nullopt for an empty host or a port outside 1..65535.
std::optional<RotctldAddress> ParseRotctldAddress(std::string_view text);

enum class RotctldFailure {
  kNone,
  kBadAddress,   // the host name could not be resolved
  kUnreachable,  // the connection was refused or could not be made
  kTimeout,      // no complete answer within the budget
  kClosed,       // the server closed the connection or the socket failed
  kRefused,      // the server answered with a negative report (RPRT -n)
  kMalformed,    // an answer that is not what the command returns
};

struct RotctldResult {
  RotctldFailure failure = RotctldFailure::kNone;
  std::string detail;  // the system's reason, or the server's report line
  bool Ok() const { return failure == RotctldFailure::kNone; }
};

// The waits every kept Hamlib line (rotctld, rigctld) counts: each blocking
// wait for the network and the longest time one was allowed, which never
// exceeds the deadline. Tests count on these instead of a clock.
struct SocketWaits {
  int count = 0;
  int longestMs = 0;
};
using SocketDeadline = std::chrono::steady_clock::time_point;

// Waits for events on a non-blocking socket until the deadline; false on
// timeout or poll failure.
bool WaitForSocket(int fd, short events, SocketDeadline deadline, SocketWaits& waits);

// Connects a non-blocking socket to one resolved address before the deadline:
// the socket in `connected`, or the failure (kTimeout once the deadline is
// spent, kUnreachable otherwise) and no socket.
RotctldResult ConnectBefore(int family, int protocol, const sockaddr* address, socklen_t length,
                            SocketDeadline deadline, SocketWaits& waits, int& connected);

// One address a host name resolved to, kept so that it can be connected to
// again without asking the resolver.
struct ResolvedAddress {
  int family = 0;
  int protocol = 0;
  sockaddr_storage storage{};
  socklen_t length = 0;
};

// The addresses of a Hamlib server, through the system's resolver (not
// bounded by any deadline): kBadAddress with the resolver's reason when the
// name is not known.
RotctldResult ResolveAddress(const RotctldAddress& address, std::vector<ResolvedAddress>& out);

// Connects to the first of the addresses that answers before the deadline:
// the socket in `connected`, or the last failure (a spent deadline ends the
// tries) and no socket.
RotctldResult ConnectToFirst(const std::vector<ResolvedAddress>& addresses, SocketDeadline deadline,
                             SocketWaits& waits, int& connected);

// Sends the whole command on a non-blocking socket before the deadline:
// kTimeout when the socket stays full, kClosed with the system's reason when
// the connection failed.
RotctldResult SendBefore(int fd, const std::string& command, SocketDeadline deadline,
                         SocketWaits& waits);

// The answer parser, apart from the socket. Takes complete lines off the
// front of pending (the bytes received so far) into answer until the answer
// of a command is complete: `lines` lines (the "p" command), or for lines 0 a
// report line alone (any other line there is malformed). A report line
// ("RPRT n") ends the answer at once: 0 is success only where no lines are
// expected, a negative code is the server's refusal, anything else is
// malformed. nullopt while more bytes are needed.
std::optional<RotctldResult> TakeRotctldAnswer(std::string& pending, std::size_t lines,
                                               std::vector<std::string>& answer);
// The two lines of the "p" answer as azimuth and elevation; kMalformed (with
// the offending line) when one is not a number.
RotctldResult ParseRotctldPosition(const std::vector<std::string>& answer, double& azimuth,
                                   double& elevation);

class RotctldClient {
 public:
  explicit RotctldClient(std::chrono::milliseconds budget = std::chrono::milliseconds(100));
  ~RotctldClient();
  RotctldClient(const RotctldClient&) = delete;
  RotctldClient& operator=(const RotctldClient&) = delete;

  // Sends "P <azimuth> <elevation>" (two decimals) and waits for "RPRT 0".
  // Connects first when there is no connection to that address.
  RotctldResult SetPosition(const RotctldAddress& address, double azimuth, double elevation);
  // Sends "p" and reads the two lines of the answer.
  RotctldResult GetPosition(const RotctldAddress& address, double& azimuth, double& elevation);

  bool Connected() const { return socket_ >= 0; }
  void Close();

  // What the client has waited for the network so far: every blocking wait
  // (for a connection or an answer) and the longest time one of them was
  // allowed, which never exceeds the budget. Tests count on these instead of
  // a clock.
  using Waits = SocketWaits;
  const Waits& WaitsSoFar() const { return waits_; }

 private:
  using Deadline = std::chrono::steady_clock::time_point;
  RotctldResult EnsureConnected(const RotctldAddress& address, Deadline deadline);
  // Sends command and collects `lines` answer lines, or one "RPRT" line.
  RotctldResult Exchange(const std::string& command, std::size_t lines,
                         std::vector<std::string>& answer, Deadline deadline);
  RotctldResult Fail(RotctldFailure failure, std::string detail);

  std::chrono::milliseconds budget_;
  Waits waits_;
  RotctldAddress resolvedFor_;  // the address whose lookup resolved_ holds
  std::vector<ResolvedAddress> resolved_;
  int socket_ = -1;
  RotctldAddress connectedTo_;
  std::string pending_;  // bytes received behind the last complete answer
};

}  // namespace satwatch
