/*
 * Holds the Hamlib line plumbing shared by the rotator and radio clients: address parsing, a
 * line-based answer parser, the resolver call, and poll-based connect, send and wait steps bounded
 * by a steady_clock deadline. RotctldClient strings them together: each public call sets one
 * deadline of now plus budget_, connects when needed, sends one command and reads until
 * TakeRotctldAnswer completes the answer. A name is resolved once per address and its results kept
 * in resolved_. Any timeout here closes the connection, so a late answer goes with the socket
 * instead of being read as the next command's answer.
 */
#include "platform/rotctld_client.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/number_text.h"

namespace satwatch {
namespace {

using Clock = std::chrono::steady_clock;

// Clamped at zero because poll treats a negative timeout as waiting forever; with a spent deadline
// poll only checks the socket.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// The whole text must be the number: 4533 passes, while 4533x, 0 and 70000 give nullopt.
std::optional<int> ParsePort(std::string_view text) {
  int port = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, port);
  if (ec != std::errc() || ptr != end || port < 1 || port > 65535) return std::nullopt;
  return port;
}

// Numbers go over the wire with a decimal point whatever the locale says.
std::string FixedTwo(double value) {
  // 180.5 becomes 180.50; a value too large for 32 characters goes out as 0.00.
  char text[32];
  const auto [end, ec] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  return ec == std::errc() ? std::string(text, end) : std::string("0.00");
}

// Leading blanks are skipped and anything after the number is ignored, so 12.5 followed by other
// text reads 12.5.
std::optional<double> ParseNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

}  // namespace

// Examples: [::1]:4533 gives host ::1 and port 4533; [::1] keeps the default port; ::1 has two
// colons, so it is all host; rotor: and [::1]x give nullopt.
std::optional<RotctldAddress> ParseRotctldAddress(std::string_view text) {
  const std::string trimmed(Trimmed(text));
  std::string_view rest = trimmed;
  RotctldAddress address;
  std::string_view portText;
  if (!rest.empty() && rest.front() == '[') {
    const auto close = rest.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    address.host = std::string(rest.substr(1, close - 1));
    rest.remove_prefix(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      portText = rest.substr(1);
      if (portText.empty()) return std::nullopt;
    }
  } else {
    const auto colon = rest.rfind(':');
    // Two or more colons mark an unbracketed IPv6 address, which cannot carry a port.
    if (colon != std::string_view::npos && rest.find(':') != colon) {
      address.host = std::string(rest);  // a bare IPv6 address: no port part
    } else if (colon != std::string_view::npos) {
      address.host = std::string(rest.substr(0, colon));
      portText = rest.substr(colon + 1);
      if (portText.empty()) return std::nullopt;
    } else {
      address.host = std::string(rest);
    }
  }
  // A blank inside the host, or [], gives nullopt.
  if (address.host.empty() || address.host.find_first_of(" \t") != std::string::npos)
    return std::nullopt;
  if (!portText.empty()) {
    const auto port = ParsePort(portText);
    if (!port) return std::nullopt;
    address.port = *port;
  }
  return address;
}

std::optional<RotctldResult> TakeRotctldAnswer(std::string& pending, std::size_t lines,
                                               std::vector<std::string>& answer) {
  std::size_t newline;
  while ((newline = pending.find('\n')) != std::string::npos) {
    std::string line = pending.substr(0, newline);
    pending.erase(0, newline + 1);
    // A carriage return before the newline is dropped, so CRLF lines parse alike.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("RPRT", 0) == 0) {
      // The code is a small integer after a blank; anything else is not a report
      // this client can trust (a code too large for an int included).
      std::string_view rest = std::string_view(line).substr(4);
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      int code = 0;
      const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), code);
      const bool number = ec == std::errc() && end != rest.data();
      if (number && code == 0 && lines == 0) return RotctldResult{};
      if (number && code < 0) return RotctldResult{RotctldFailure::kRefused, line};
      return RotctldResult{RotctldFailure::kMalformed, line};
    }
    // A command answered by a report alone gets no other line.
    if (lines == 0) return RotctldResult{RotctldFailure::kMalformed, line};
    answer.push_back(std::move(line));
    if (answer.size() == lines) return RotctldResult{};
  }
  // An unfinished last line stays in pending for the next read.
  return std::nullopt;
}

// Lines beyond the first two are ignored, and the outputs are written only when both parse.
RotctldResult ParseRotctldPosition(const std::vector<std::string>& answer, double& azimuth,
                                   double& elevation) {
  if (answer.size() < 2) return {RotctldFailure::kMalformed, "no position"};
  const auto az = ParseNumber(answer[0]);
  const auto el = ParseNumber(answer[1]);
  if (!az) return {RotctldFailure::kMalformed, answer[0]};
  if (!el) return {RotctldFailure::kMalformed, answer[1]};
  azimuth = *az;
  elevation = *el;
  return {};
}

// The timeout is recomputed each round, so retries after EINTR never wait past the deadline; every
// poll call is counted. poll reports error and hang-up even when not asked, so true also covers a
// failed socket, whose error the following recv or getsockopt shows.
bool WaitForSocket(int fd, short events, SocketDeadline deadline, SocketWaits& waits) {
  for (;;) {
    pollfd entry{fd, events, 0};
    const int timeout = MillisecondsLeft(deadline);
    ++waits.count;
    waits.longestMs = std::max(waits.longestMs, timeout);
    const int ready = poll(&entry, 1, timeout);
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) return false;
  }
}

RotctldResult ConnectBefore(int family, int protocol, const sockaddr* address, socklen_t length,
                            SocketDeadline deadline, SocketWaits& waits, int& connected) {
  // Reset first, so every failure path leaves no socket behind.
  connected = -1;
  const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
  if (fd < 0) return {RotctldFailure::kUnreachable, std::strerror(errno)};
  int error = 0;
  if (::connect(fd, address, length) != 0) {
    error = errno;
    // The socket turns writable when a non-blocking attempt ends, and SO_ERROR then holds its
    // outcome, 0 on success.
    if (error == EINPROGRESS) {
      if (!WaitForSocket(fd, POLLOUT, deadline, waits)) {
        ::close(fd);
        return {RotctldFailure::kTimeout, "connection timed out"};
      }
      socklen_t size = sizeof error;
      if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    }
  }
  if (error != 0) {
    ::close(fd);
    return {RotctldFailure::kUnreachable, std::strerror(error)};
  }
  connected = fd;
  return {};
}

RotctldResult SendBefore(int fd, const std::string& command, SocketDeadline deadline,
                         SocketWaits& waits) {
  std::size_t sent = 0;
  while (sent < command.size()) {
    // MSG_NOSIGNAL turns a send to a closed peer into an EPIPE error instead of a SIGPIPE that
    // would end the program.
    const ssize_t n = ::send(fd, command.data() + sent, command.size() - sent, MSG_NOSIGNAL);
    if (n >= 0) {
      // A partial send advances sent and the loop sends the rest.
      sent += static_cast<std::size_t>(n);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitForSocket(fd, POLLOUT, deadline, waits))
        return {RotctldFailure::kTimeout, "no answer"};
    } else if (errno != EINTR) {
      return {RotctldFailure::kClosed, std::strerror(errno)};
    }
  }
  return {};
}

// AI_NUMERICSERV because the service is the port in decimal; AF_UNSPEC yields IPv4 and IPv6
// addresses alike. out is cleared only on success, so a failed lookup leaves earlier results in
// place.
RotctldResult ResolveAddress(const RotctldAddress& address, std::vector<ResolvedAddress>& out) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(address.port);
  const int status = getaddrinfo(address.host.c_str(), service.c_str(), &hints, &found);
  if (status != 0) return {RotctldFailure::kBadAddress, gai_strerror(status)};
  out.clear();
  for (addrinfo* candidate = found; candidate; candidate = candidate->ai_next) {
    ResolvedAddress entry;
    entry.family = candidate->ai_family;
    entry.protocol = candidate->ai_protocol;
    // Copied, capped at the storage size, so the entries outlive the list freed below.
    entry.length = std::min<socklen_t>(candidate->ai_addrlen, sizeof entry.storage);
    std::memcpy(&entry.storage, candidate->ai_addr, entry.length);
    out.push_back(entry);
  }
  freeaddrinfo(found);
  return {};
}

RotctldResult ConnectToFirst(const std::vector<ResolvedAddress>& addresses, SocketDeadline deadline,
                             SocketWaits& waits, int& connected) {
  // An empty list gives kUnreachable with no address.
  RotctldResult result{RotctldFailure::kUnreachable, "no address"};
  for (const ResolvedAddress& candidate : addresses) {
    result = ConnectBefore(candidate.family, candidate.protocol,
                           reinterpret_cast<const sockaddr*>(&candidate.storage), candidate.length,
                           deadline, waits, connected);
    if (result.Ok() || result.failure == RotctldFailure::kTimeout) break;  // done, or no time
  }
  return result;
}

RotctldClient::RotctldClient(std::chrono::milliseconds budget) : budget_(budget) {}

RotctldClient::~RotctldClient() { Close(); }

// Bytes from the old connection belong to no later answer, so they go with the socket.
void RotctldClient::Close() {
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
  pending_.clear();
}

// A refusal is a complete report line, so the connection stays in step and is kept.
RotctldResult RotctldClient::Fail(RotctldFailure failure, std::string detail) {
  if (failure != RotctldFailure::kRefused) Close();
  return RotctldResult{failure, std::move(detail)};
}

RotctldResult RotctldClient::EnsureConnected(const RotctldAddress& address, Deadline deadline) {
  if (socket_ >= 0 && connectedTo_ == address) return {};
  Close();

  // resolvedFor_ is set only after a lookup succeeds, so a failed name is looked up again on the
  // next call.
  if (!(resolvedFor_ == address)) {
    // A numeric address never blocks; a host name goes to the system's
    // resolver, which may take longer than the budget when the name server is
    // slow, so a name is looked up once and its addresses kept.
    if (auto resolved = ResolveAddress(address, resolved_); !resolved.Ok())
      return Fail(resolved.failure, std::move(resolved.detail));
    resolvedFor_ = address;
  }
  int fd = -1;
  if (auto connected = ConnectToFirst(resolved_, deadline, waits_, fd); !connected.Ok())
    return Fail(connected.failure, std::move(connected.detail));
  socket_ = fd;
  connectedTo_ = address;
  return {};
}

RotctldResult RotctldClient::Exchange(const std::string& command, std::size_t lines,
                                      std::vector<std::string>& answer, Deadline deadline) {
  if (auto sent = SendBefore(socket_, command, deadline, waits_); !sent.Ok())
    return Fail(sent.failure, std::move(sent.detail));

  answer.clear();
  for (;;) {
    if (auto result = TakeRotctldAnswer(pending_, lines, answer)) {
      if (result->Ok()) return *result;
      return Fail(result->failure, std::move(result->detail));
    }
    if (!WaitForSocket(socket_, POLLIN, deadline, waits_))
      return Fail(RotctldFailure::kTimeout, "no answer");
    char buffer[256];
    const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
    // EAGAIN, EWOULDBLOCK and EINTR add nothing, and the loop waits again until the deadline.
    if (n > 0) {
      pending_.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      return Fail(RotctldFailure::kClosed, "connection closed by the server");
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      return Fail(RotctldFailure::kClosed, std::strerror(errno));
    }
  }
}

RotctldResult RotctldClient::SetPosition(const RotctldAddress& address, double azimuth,
                                         double elevation) {
  // One deadline covers connecting and the exchange: with the default 100 ms, a connection taking
  // 30 ms leaves 70 ms for the answer.
  const Deadline deadline = Clock::now() + budget_;
  if (auto connected = EnsureConnected(address, deadline); !connected.Ok()) return connected;
  // Example: azimuth 180.5 and elevation 12 send P 180.50 12.00 and a newline.
  const std::string command = "P " + FixedTwo(azimuth) + " " + FixedTwo(elevation) + "\n";
  std::vector<std::string> answer;
  return Exchange(command, 0, answer, deadline);
}

RotctldResult RotctldClient::GetPosition(const RotctldAddress& address, double& azimuth,
                                         double& elevation) {
  const Deadline deadline = Clock::now() + budget_;
  if (auto connected = EnsureConnected(address, deadline); !connected.Ok()) return connected;
  std::vector<std::string> answer;
  if (auto result = Exchange("p\n", 2, answer, deadline); !result.Ok()) return result;
  auto position = ParseRotctldPosition(answer, azimuth, elevation);
  // A bad position line goes through Fail and closes the connection; the outputs then keep their
  // earlier values.
  if (!position.Ok()) return Fail(position.failure, std::move(position.detail));
  return position;
}

}  // namespace satwatch
