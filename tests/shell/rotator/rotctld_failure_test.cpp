// The automatic rotator against a rotctld server that misbehaves: it refuses
// a position, drops the connection in the middle of a pass, or answers too
// late. A step never waits longer than the client's budget (100 ms), every
// failure is on the status line, no network wait at all happens during the
// retry delay (measured on the scripted clock), and the server is used again
// as soon as it behaves. The waits are counted, not timed.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "common/loopback_listener.h"
#include "platform/rotctld_client.h"
#include "rotator_fixture.h"
#include "shell/rotator/rotator_control.h"

namespace satwatch {
namespace {

// A rotctld stand-in on a free loopback port, serving one connection at a
// time; what it does with each command is switched while it runs.
class MisbehavingServer {
 public:
  enum Mode { kAnswer, kRefuse, kDrop, kLate };

  MisbehavingServer() {
    const LoopbackListener listener = ListenOnLoopback();
    listener_ = listener.fd;
    port_ = listener.port;
    thread_ = std::thread([this] { Serve(); });
  }
  ~MisbehavingServer() {
    ::shutdown(listener_, SHUT_RDWR);  // wakes the accept
    thread_.join();
    ::close(listener_);
  }

  void Set(Mode mode) { mode_ = mode; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  int Connections() const { return connections_; }

 private:
  void Serve() {
    for (;;) {
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      ++connections_;
      std::string line;
      char c;
      bool open = true;
      while (open && ::recv(fd, &c, 1, 0) == 1) {
        if (c != '\n') {
          line += c;
          continue;
        }
        line.clear();
        switch (mode_.load()) {
          case kAnswer:
            ::send(fd, "RPRT 0\n", 7, MSG_NOSIGNAL);
            break;
          case kRefuse:
            ::send(fd, "RPRT -1\n", 8, MSG_NOSIGNAL);
            break;
          case kDrop:
            open = false;
            break;
          case kLate:
            // The answer would come long after the client's budget: none is
            // sent before the client gives up and closes the connection.
            break;
        }
      }
      ::close(fd);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<Mode> mode_{kAnswer};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

class RotctldFailureTest : public RotatorTest {
 protected:
  RotctldFailureTest() {
    withServer.rotctld = &client;
    state.rotator.rotctld = server.Address();
  }

  // One automatic step with the rotator due; the network waits it made.
  bool DueStep(int& waits) {
    state.rotator.lastAzimuth = 1000;  // due: the target left the beam
    const int before = client.WaitsSoFar().count;
    const bool moved = AutoRotorStep(state, withServer);
    waits = client.WaitsSoFar().count - before;
    return moved;
  }

  // A failed step is on the status line, and until the retry delay has
  // passed on the scripted clock the rotator does not touch the network; after
  // it, with the server behaving again, the next step gets through.
  void ExpectFailureThenRecovery(const char* what, const std::string& message) {
    SCOPED_TRACE(what);
    int waits = 0;
    EXPECT_FALSE(DueStep(waits));
    EXPECT_LE(waits, 2) << "one wait to connect, one for the answer";
    EXPECT_EQ(state.ui.statusLine, "rotctld " + server.Address() + ": " + message);
    headless.clock.Advance(1);
    EXPECT_FALSE(DueStep(waits));
    EXPECT_EQ(waits, 0) << "nothing is sent during the retry delay";
    server.Set(MisbehavingServer::kAnswer);
    headless.clock.Advance(2);
    EXPECT_TRUE(DueStep(waits));
    EXPECT_EQ(state.ui.statusLine, "");
  }

  MisbehavingServer server;
  RotctldClient client;  // the program's budget
  Platform withServer = platform();
};

TEST_F(RotctldFailureTest, RefusedDroppedAndLateAnswersCostOneBudgetAndAreRecovered) {
  int waits = 0;
  ASSERT_TRUE(DueStep(waits));
  EXPECT_EQ(server.Connections(), 1);

  server.Set(MisbehavingServer::kRefuse);
  ExpectFailureThenRecovery("refused", "position refused (RPRT -1)");
  EXPECT_EQ(server.Connections(), 1) << "a refusal keeps the connection";

  server.Set(MisbehavingServer::kDrop);
  ExpectFailureThenRecovery("dropped mid-pass", "connection lost");
  EXPECT_EQ(server.Connections(), 2) << "connected again after the drop";

  server.Set(MisbehavingServer::kLate);
  ExpectFailureThenRecovery("late", "no answer");
  EXPECT_EQ(server.Connections(), 3) << "a late answer is not waited for on the old connection";

  // No wait was ever allowed more than the budget of 100 ms.
  EXPECT_LE(client.WaitsSoFar().longestMs, 100);
  EXPECT_GT(client.WaitsSoFar().count, 0);
}

}  // namespace
}  // namespace satwatch
