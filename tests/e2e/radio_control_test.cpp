// The radio side of the live views against Hamlib's rigctld with its dummy
// radio (model 1): over a simulated FO-29 pass the radio's dial, read back
// with "f", stays within the tuning step of the corrected downlink, the set
// commands come more often near culmination than after AOS, and a turn of
// the knob moves the passband point. Against radios that stall, drop the
// connection or answer with an error code, an exchange never waits beyond
// its deadline and a failed radio is left alone until its retry time; the
// waits are counted, not timed. Calibration keys save TRANSPONDERS.DAT two
// seconds after the last key. The station engine is stepped by the test.

#include "shell/radio/radio_control.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include "common/loopback_listener.h"
#include "e2e/tmux_session.h"
#include "platform/headless.h"
#include "platform/rigctld_client.h"
#include "radio/transponder_loading.h"
#include "shell/batch/batch_common.h"
#include "shell/rotator/rotctld_server.h"
#include "shell/station_pass.h"
#include "state/program_clock.h"
#include "station/station_engine.h"

namespace satwatch {
namespace {

std::optional<std::string> FindRigctld() {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / "rigctld";
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

// A radio stand-in on a free loopback port that misbehaves in one way.
class FaultyRadio {
 public:
  enum Mode { kStall, kDrop, kRefuse };

  explicit FaultyRadio(Mode mode) : mode_(mode) {
    const LoopbackListener listener = ListenOnLoopback();
    listener_ = listener.fd;
    port_ = listener.port;
    thread_ = std::thread([this] { Serve(); });
  }
  ~FaultyRadio() {
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }

  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  int Commands() const { return commands_; }

 private:
  void Serve() {
    for (;;) {
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      char c;
      bool open = mode_ != kDrop;
      while (open && ::recv(fd, &c, 1, 0) == 1) {
        if (c != '\n') continue;
        ++commands_;
        // A stalling radio reads and never answers: the client gives up and
        // closes the connection, which ends this loop.
        if (mode_ == kRefuse) ::send(fd, "RPRT -11\n", 9, MSG_NOSIGNAL);
      }
      ::close(fd);
    }
  }

  Mode mode_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> commands_{0};
  std::thread thread_;
};

class RadioControlTest : public ::testing::Test {
 protected:
  RadioControlTest()
      : directory_(
            CopyToTemporaryDirectory(std::filesystem::path(SATWATCH_SOURCE_DIR) / "data/demo")),
        headless_(directory_),
        session_(directory_) {}
  ~RadioControlTest() override {
    std::error_code ec;
    std::filesystem::remove_all(directory_, ec);
  }

  void SetUp() override {
    std::ostringstream errors;
    ASSERT_TRUE(session_.Load(errors)) << errors.str();
    platform().rigctld = &client_;
    NewEngine();
    fo29_ = FindSatellite(state(), "FO-29");
    ASSERT_GT(fo29_, 0);
    headless_.clock.SetDateTime(2018, 1, 21, 20, 10, 0);
  }

  ProgramState& state() { return session_.state(); }
  Platform& platform() { return headless_.platform(); }

  void TrackFo29(const std::string& address) {
    state().settings.radio.rigctld = address;
    state().settings.radio.split = true;
    ChooseRadioSatellite(state(), platform(), fo29_);
    ASSERT_NE(state().radio.Chosen(), nullptr);
    state().radio.tracking = true;
    PostStation(state(), {StationCommand::Kind::kRadioTracking, 0, true});
  }

  void NewEngine(int exchangeMs = kRadioExchangeMs) {
    state().station = StationLink{};
    state().radio.catalogNumber = 0;  // chosen anew for the new engine
    state().radio.tracking = false;
    engine_ = std::make_unique<StationEngine>(
        StationIo{&client_, nullptr, nullptr, nullptr, nullptr, &platform().files, exchangeMs});
    state().station.engine = engine_.get();
  }
  // One step of the engine at the clock's time, between two looks of the screens.
  void Tick() {
    SyncStation(state(), platform());
    engine_->Step(HostDayNumber(state(), platform()));
    SyncStation(state(), platform());
  }
  const StationRadioView& View() { return state().station.view.radio; }
  long Sets() { return View().downlinkSends + View().uplinkSends; }

  std::filesystem::path directory_;
  HeadlessPlatform headless_;
  BatchSession session_;
  RigctldClient client_;
  std::unique_ptr<StationEngine> engine_;
  int fo29_ = 0;
};

TEST_F(RadioControlTest, DummyRadioFollowsTheCorrectedDownlinkOverAPass) {
  const auto program = FindRigctld();
  if (!program) GTEST_SKIP() << "rigctld is not installed (Debian package libhamlib-utils)";
  RotctldServer server(*program);
  ASSERT_TRUE(server.Start());
  const RotctldAddress address{"127.0.0.1", server.port()};
  // This test is about following, not about the deadline: the dummy radio
  // takes tens of milliseconds a command, more on a loaded machine.
  NewEngine(5000);
  TrackFo29("127.0.0.1:" + std::to_string(server.port()));

  RigctldClient knob;  // the user's hand on the radio
  std::map<int, int> setsInMinute;
  const int ticksPerMinute = 60;  // every second, from 20:10 to 20:25
  bool knobChecked = false;
  Hertz knobDial = 0;  // where the user turned the dial, until the next tick
  for (int tick = 0; tick < 15 * ticksPerMinute; ++tick) {
    const long before = Sets();
    const Hertz pointBefore = View().numbers.downlinkOnSatellite;
    Tick();
    ASSERT_EQ(View().problem, "") << "tick " << tick;
    setsInMinute[tick / ticksPerMinute] += static_cast<int>(Sets() - before);
    const std::optional<RadioNow> now = CurrentRadioNumbers(state(), platform());
    ASSERT_TRUE(now);
    const Hertz point = View().numbers.downlinkOnSatellite;
    if (knobDial == 0) {
      if (tick > 0) {
        EXPECT_EQ(point, pointBefore) << "tick " << tick;
      }
    } else {
      // The knob was turned 2 kHz up a tick ago: the passband point followed.
      EXPECT_NEAR(static_cast<double>(point - pointBefore), 2000.0, 20.0);
      knobDial = 0;
      knobChecked = true;
    }

    std::int64_t dial = 0;
    ASSERT_TRUE(
        client_
            .GetFrequency(address, dial, std::chrono::steady_clock::now() + std::chrono::seconds(2))
            .Ok());
    EXPECT_LE(std::llabs(dial - now->numbers.downlink), now->step) << "tick " << tick;

    if (tick == 4 * ticksPerMinute) {
      knobDial = dial + 2000;
      ASSERT_TRUE(knob.SetFrequency(address, knobDial,
                                    std::chrono::steady_clock::now() + std::chrono::seconds(2))
                      .Ok());
    }
    headless_.clock.Advance(1.0);
  }
  EXPECT_TRUE(knobChecked);
  // AOS at 20:09:47, culmination at 20:17:22: the Doppler shift runs fastest
  // there, and so does the radio.
  const int afterAos = setsInMinute[0];
  const int atCulmination = setsInMinute[7];
  EXPECT_GT(afterAos, 0);
  EXPECT_GT(atCulmination, 3 * afterAos) << afterAos << " after AOS";
}

TEST_F(RadioControlTest, FaultyRadiosCostAPassAtMostItsBudgetAndWaitForTheirRetry) {
  for (const auto mode : {FaultyRadio::kStall, FaultyRadio::kDrop, FaultyRadio::kRefuse}) {
    SCOPED_TRACE(mode == FaultyRadio::kStall  ? "stall"
                 : mode == FaultyRadio::kDrop ? "drop"
                                              : "refuse");
    FaultyRadio radio(mode);
    client_.Close();
    NewEngine();
    TrackFo29(radio.Address());

    const int waitsBefore = client_.WaitsSoFar().count;
    Tick();
    EXPECT_FALSE(RecentRadioProblem(state(), platform()).empty()) << "the status line changes";
    EXPECT_GT(client_.WaitsSoFar().count, waitsBefore);
    EXPECT_LE(client_.WaitsSoFar().longestMs, kRadioExchangeMs);
    if (mode == FaultyRadio::kStall) {
      // A silent radio is slow first (its answers may still come), and dead
      // after a few tries in vain; every exchange waits its deadline at most.
      EXPECT_NE(RecentRadioProblem(state(), platform()).find("slow"), std::string::npos);
      for (int pass = 1; pass < kSilentWaits; ++pass) {
        headless_.clock.Advance(2);
        Tick();
        EXPECT_LE(client_.WaitsSoFar().longestMs, kRadioExchangeMs);
      }
    }
    const std::string shown = RecentRadioProblem(state(), platform());
    EXPECT_EQ(shown.rfind("Radio: rigctld 127.0.0.1:", 0), 0u) << shown;
    const char* reason = mode == FaultyRadio::kStall  ? "no answer"
                         : mode == FaultyRadio::kDrop ? "connection lost"
                                                      : "RPRT -11";
    EXPECT_NE(shown.find(reason), std::string::npos) << shown;

    // Until the retry time the radio is not touched at all: no tight loop
    // against an error code, no pass spent waiting on a dead server.
    const int waitsAfterFailure = client_.WaitsSoFar().count;
    const int commandsAfterFailure = radio.Commands();
    for (int k = 0; k < 8; ++k) {
      headless_.clock.Advance(0.5);
      Tick();
    }
    EXPECT_EQ(client_.WaitsSoFar().count, waitsAfterFailure);
    EXPECT_EQ(radio.Commands(), commandsAfterFailure);
    EXPECT_FALSE(RecentRadioProblem(state(), platform()).empty()) << "still shown";

    headless_.clock.Advance(kRadioRetrySeconds);
    Tick();
    EXPECT_GT(client_.WaitsSoFar().count, waitsAfterFailure) << "tried again";
    EXPECT_LE(client_.WaitsSoFar().longestMs, kRadioExchangeMs);
    client_.Close();  // a refusing radio keeps the connection: let its server go
  }
}

TEST_F(RadioControlTest, CalibrationKeysSaveTheTransponderFile) {
  ChooseRadioSatellite(state(), platform(), fo29_);
  for (const char key : {']', ']', '}'}) HandleRadioKey(state(), platform(), key, fo29_);
  HandleRadioKey(state(), platform(), 0x02, fo29_);  // Ctrl+B: the uplink next
  HandleRadioKey(state(), platform(), '[', fo29_);
  Tick();
  // Saved two seconds after the last key, by the engine.
  EXPECT_EQ(TranspondersOf(LoadTransponders(platform().files).file.transponders, 24278)
                .front()
                .downlinkOffset,
            0);
  headless_.clock.Advance(2.5);
  Tick();

  const LoadedTransponders loaded = LoadTransponders(platform().files);
  EXPECT_TRUE(loaded.file.problems.empty());
  const std::vector<Transponder> fo29 = TranspondersOf(loaded.file.transponders, 24278);
  ASSERT_EQ(fo29.size(), 2u);
  EXPECT_EQ(fo29[0].downlinkOffset, 120);
  EXPECT_EQ(fo29[0].uplinkOffset, -10);
  EXPECT_EQ(fo29[0], *state().radio.Chosen());
  EXPECT_EQ(fo29[1].downlinkOffset, 0) << "the beacon is untouched";
  EXPECT_EQ(loaded.file.transponders.size(), 12u);

  // Ctrl+T: the beacon next; its calibration is its own.
  HandleRadioKey(state(), platform(), 0x14, fo29_);
  EXPECT_EQ(state().radio.Chosen()->description, "CW beacon");
}

}  // namespace
}  // namespace satwatch
