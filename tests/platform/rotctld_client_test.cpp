// The rotctld client against fake servers on the loopback interface: the
// command text, the answers it understands, and the failures that must come
// back quickly instead of stalling the screen.

#include "platform/rotctld_client.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/loopback_listener.h"

namespace satwatch {
namespace {

// A listening socket on 127.0.0.1 at a free port.
class Listener {
 public:
  Listener() {
    const LoopbackListener listener = ListenOnLoopback();
    fd_ = listener.fd;
    port_ = listener.port;
  }
  ~Listener() { Close(); }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd() const { return fd_; }
  RotctldAddress Address() const { return {"127.0.0.1", port_}; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

std::string ReadLine(int fd) {
  std::string line;
  char c;
  while (::recv(fd, &c, 1, 0) == 1 && c != '\n') line += c;
  return line;
}

TEST(RotctldAddressTest, Forms) {
  struct Case {
    const char* text;
    bool valid;
    const char* host;
    int port;
  };
  const Case cases[] = {
      {"localhost:4533", true, "localhost", 4533},
      {" 192.168.1.20:4600 ", true, "192.168.1.20", 4600},
      {"shack", true, "shack", 4533},
      {"[::1]:4534", true, "::1", 4534},
      {"[::1]", true, "::1", 4533},
      {"fe80::1", true, "fe80::1", 4533},
      {"", false, "", 0},
      {":4533", false, "", 0},
      {"host:", false, "", 0},
      {"host:0", false, "", 0},
      {"host:65536", false, "", 0},
      {"host:45x", false, "", 0},
      {"two words:4533", false, "", 0},
      {"[::1", false, "", 0},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseRotctldAddress(c.text);
    ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
    if (!parsed) continue;
    EXPECT_EQ(parsed->host, c.host) << c.text;
    EXPECT_EQ(parsed->port, c.port) << c.text;
  }
}

// The answer parser on the bytes alone: what each answer means for the set
// command (a report alone) and the get command (two lines).
TEST(RotctldAnswerTest, ReportsAndLines) {
  struct Case {
    const char* bytes;
    std::size_t lines;
    std::optional<RotctldFailure> failure;  // nullopt: more bytes needed
    std::size_t answerLines;
  };
  const Case cases[] = {
      {"RPRT 0\n", 0, RotctldFailure::kNone, 0},
      {"RPRT 0\r\n", 0, RotctldFailure::kNone, 0},
      {"RPRT -1\n", 0, RotctldFailure::kRefused, 0},
      {"RPRT -8\n", 2, RotctldFailure::kRefused, 0},
      {"RPRT 1\n", 0, RotctldFailure::kMalformed, 0},
      {"RPRT 0\n", 2, RotctldFailure::kMalformed, 0},
      {"RPRT\n", 0, RotctldFailure::kMalformed, 0},
      {"RPRT x\n", 0, RotctldFailure::kMalformed, 0},
      // A code beyond an int is no report to trust, not a wrapped-around one.
      {"RPRT -99999999999999999999\n", 0, RotctldFailure::kMalformed, 0},
      {"RPRT 4294967296\n", 0, RotctldFailure::kMalformed, 0},
      // A line before the report of a set command (found by the fuzzer: it
      // was taken as success).
      {"12.5\nRPRT -0\n", 0, RotctldFailure::kMalformed, 0},
      {"12.5\n-3\n", 2, RotctldFailure::kNone, 2},
      {"12.5\nRPRT -1\n", 2, RotctldFailure::kRefused, 1},
      {"12.5\n-3", 2, std::nullopt, 1},
      {"RPRT 0", 0, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    std::string pending = c.bytes;
    std::vector<std::string> answer;
    const auto result = TakeRotctldAnswer(pending, c.lines, answer);
    ASSERT_EQ(result.has_value(), c.failure.has_value()) << c.bytes;
    if (result) {
      EXPECT_EQ(result->failure, *c.failure) << c.bytes;
    }
    EXPECT_EQ(answer.size(), c.answerLines) << c.bytes;
  }
}

TEST(RotctldAnswerTest, PositionNumbers) {
  double azimuth = 1, elevation = 2;
  EXPECT_TRUE(ParseRotctldPosition({" 180.000000", "-0.5"}, azimuth, elevation).Ok());
  EXPECT_EQ(azimuth, 180);
  EXPECT_EQ(elevation, -0.5);
  const RotctldResult bad = ParseRotctldPosition({"12", "el"}, azimuth, elevation);
  EXPECT_EQ(bad.failure, RotctldFailure::kMalformed);
  EXPECT_EQ(bad.detail, "el");
  EXPECT_EQ(ParseRotctldPosition({"12"}, azimuth, elevation).failure, RotctldFailure::kMalformed);
  EXPECT_EQ(azimuth, 180);  // nothing taken from a bad answer
}

TEST(RotctldClientTest, CommandsAndAnswers) {
  Listener listener;
  std::vector<std::string> received;
  std::thread server([&] {
    const int first = ::accept(listener.fd(), nullptr, nullptr);
    received.push_back(ReadLine(first));
    ::send(first, "RPRT -1\n", 8, 0);  // out of the rotator's range
    received.push_back(ReadLine(first));
    ::send(first, "RPRT 0\n", 7, 0);
    received.push_back(ReadLine(first));
    ::send(first, "12.50\n-3.00\n", 12, 0);
    ::close(first);  // the server goes away
    const int second = ::accept(listener.fd(), nullptr, nullptr);
    received.push_back(ReadLine(second));
    ::send(second, "RPRT 0\n", 7, 0);
    ::close(second);
  });

  RotctldClient client(std::chrono::milliseconds(2000));
  const RotctldAddress address = listener.Address();
  const RotctldResult refused = client.SetPosition(address, 123.4, 45);
  EXPECT_EQ(refused.failure, RotctldFailure::kRefused);
  EXPECT_EQ(refused.detail, "RPRT -1");
  EXPECT_TRUE(client.Connected());  // a refusal keeps the connection
  EXPECT_TRUE(client.SetPosition(address, 7.125, 0.5).Ok());
  double azimuth = 0, elevation = 0;
  ASSERT_TRUE(client.GetPosition(address, azimuth, elevation).Ok());
  EXPECT_EQ(azimuth, 12.5);
  EXPECT_EQ(elevation, -3);

  // The server closed: this exchange fails, the next one connects again.
  EXPECT_EQ(client.SetPosition(address, 1, 1).failure, RotctldFailure::kClosed);
  EXPECT_FALSE(client.Connected());
  EXPECT_TRUE(client.SetPosition(address, 2, 3).Ok());
  server.join();

  const std::vector<std::string> expected{"P 123.40 45.00", "P 7.12 0.50", "p", "P 2.00 3.00"};
  EXPECT_EQ(received, expected);
}

TEST(RotctldClientTest, ClosedPortFailsAtOnce) {
  RotctldAddress address;
  {
    Listener listener;
    address = listener.Address();
  }  // nobody listens there any more
  RotctldClient client;
  const RotctldResult result = client.SetPosition(address, 10, 10);
  EXPECT_EQ(result.failure, RotctldFailure::kUnreachable);
  EXPECT_FALSE(result.detail.empty());
  EXPECT_FALSE(client.Connected());
}

TEST(RotctldClientTest, SilentServerGivesUpAfterTheBudget) {
  Listener listener;  // accepts connections into its backlog, never answers
  RotctldClient client(std::chrono::milliseconds(100));
  EXPECT_EQ(client.SetPosition(listener.Address(), 10, 10).failure, RotctldFailure::kTimeout);
  EXPECT_FALSE(client.Connected());
  double azimuth, elevation;
  EXPECT_EQ(client.GetPosition(listener.Address(), azimuth, elevation).failure,
            RotctldFailure::kTimeout);
}

TEST(RotctldClientTest, UnknownHostIsABadAddress) {
  RotctldClient client;
  EXPECT_EQ(client.SetPosition({"no-such-host.invalid", 4533}, 1, 1).failure,
            RotctldFailure::kBadAddress);
}

}  // namespace
}  // namespace satwatch
