// The life of a pass as the event programs see it: every ONAOS is followed by
// exactly one ONLOS, whichever of the five endings closes the pass, and the
// program learns which in SATWATCH_REASON. A reordered element file keeps
// everything on the same catalogue number.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "station_fixture.h"

namespace satwatch {
namespace {

// From data/elements/amateur.tle (CelesTrak, epoch 2018-01-20).
constexpr std::string_view kSo50Line1 =
    "1 27607U 02058C   18020.85805703 -.00000024  00000-0  17191-4 0  9994";
constexpr std::string_view kSo50Line2 =
    "2 27607  64.5541 180.3486 0047321   5.0119 355.1447 14.75413283811223";
constexpr int kSo50 = 27607;

// Records what would be started, with its environment.
class RecordingLauncher : public ProcessLauncher {
 public:
  struct Start {
    std::string label;
    std::map<std::string, std::string> environment;
  };
  int Launch(const std::string& label, const std::vector<std::string>&,
             const std::vector<std::pair<std::string, std::string>>& environment,
             std::string&) override {
    starts.push_back({label, {environment.begin(), environment.end()}});
    return static_cast<int>(starts.size());
  }
  std::vector<ProcessEnd> Reap() override { return {}; }
  int Running() const override { return 0; }

  long Count(const std::string& label) const {
    return std::count_if(starts.begin(), starts.end(),
                         [&](const Start& s) { return s.label == label; });
  }
  std::vector<Start> starts;
};

constexpr DayNumber kStep = kOneSecond;

class PassEndingsTest : public ::testing::Test {
 public:
  PassEndingsTest() {
    StationSatellite so50;
    ElementSet entry;
    ParseTwoLineSet(kSo50Line1, kSo50Line2, entry);
    so50.name = "SO-50";
    so50.twoLine = true;
    so50.elements = entry;
    snapshot.satellites[kSo50] = so50;
    snapshot.rotorEnabled = true;
    snapshot.rotor.onAos = "on-aos";
    snapshot.rotor.onLos = "on-los";
    snapshot.rotor.rotctld = "127.0.0.1:1";  // never reached: deliveries fail, programs run
    pass = HighPass(snapshot, 20);
  }

  // Follows the ISS from before its pass into it, until ONAOS ran.
  void IntoThePass() {
    engine->Update(Share(snapshot));
    engine->Post({StationCommand::Kind::kFollowRotator, kIss});
    for (DayNumber t = pass.aos - 5 * kStep; t < pass.aos + 10 * kStep; t += kStep) engine->Step(t);
    ASSERT_EQ(launcher.Count("ONAOS"), 1);
    ASSERT_EQ(launcher.Count("ONLOS"), 0);
  }

  StationSnapshot snapshot = BaseSnapshot();
  RotatorPass pass;
  RecordingLauncher launcher;
  std::unique_ptr<StationEngine> engine = NewEngine();
  std::unique_ptr<StationEngine> NewEngine() {
    return std::make_unique<StationEngine>(
        StationIo{nullptr, nullptr, nullptr, nullptr, &launcher, nullptr});
  }
};

TEST_F(PassEndingsTest, EveryAosIsFollowedByExactlyOneLosWithItsReason) {
  struct Ending {
    const char* reason;
    std::function<void(PassEndingsTest&)> end;
  };
  const Ending endings[] = {
      {"los",
       [](PassEndingsTest& t) {
         for (DayNumber x = t.pass.aos + 10 * kStep; x < t.pass.los + 30 * kStep; x += kStep)
           t.engine->Step(x);
       }},
      {"rotator-off",
       [](PassEndingsTest& t) {
         t.engine->Post({StationCommand::Kind::kStopRotator});
         t.engine->Step(t.pass.aos + 11 * kStep);
       }},
      {"other-satellite",
       [](PassEndingsTest& t) {
         t.engine->Post({StationCommand::Kind::kFollowRotator, kSo50});
         t.engine->Step(t.pass.aos + 11 * kStep);
       }},
      {"quit", [](PassEndingsTest& t) { t.engine->Quit(t.pass.aos + 11 * kStep); }},
      {"removed",
       [](PassEndingsTest& t) {
         StationSnapshot without = t.snapshot;
         without.satellites.erase(kIss);
         t.engine->Update(Share(without));
         t.engine->Step(t.pass.aos + 11 * kStep);
       }},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.reason);
    launcher.starts.clear();
    engine = NewEngine();
    IntoThePass();
    ending.end(*this);
    // Whatever comes after never ends the pass again.
    for (int i = 0; i < 30; ++i) engine->Step(pass.los + (60 + i) * kStep);
    ASSERT_EQ(launcher.Count("ONLOS"), 1);
    const RecordingLauncher::Start& los = launcher.starts.back();
    EXPECT_EQ(los.label, "ONLOS");
    EXPECT_EQ(los.environment.at("SATWATCH_EVENT"), "LOS");
    EXPECT_EQ(los.environment.at("SATWATCH_REASON"), ending.reason);
    EXPECT_EQ(los.environment.at("SATWATCH_CATALOG"), "25544");
  }
}

TEST_F(PassEndingsTest, ReorderedElementFileKeepsTheSameSatellite) {
  IntoThePass();
  // The element file read again with the satellites the other way round:
  // the snapshot is by catalogue number, the pass and its programs go on.
  StationSnapshot reordered;
  reordered = snapshot;
  reordered.satellites.clear();
  reordered.satellites[kSo50] = snapshot.satellites.at(kSo50);
  reordered.satellites[kIss] = snapshot.satellites.at(kIss);
  engine->Update(Share(reordered));
  for (DayNumber t = pass.aos + 10 * kStep; t < pass.los + 30 * kStep; t += kStep) engine->Step(t);
  EXPECT_EQ(launcher.Count("ONAOS"), 1);
  ASSERT_EQ(launcher.Count("ONLOS"), 1);
  EXPECT_EQ(launcher.starts.back().environment.at("SATWATCH_NAME"), "ISS (ZARYA)");
  EXPECT_EQ(launcher.starts.back().environment.at("SATWATCH_REASON"), "los");
  EXPECT_EQ(engine->View().rotator.catalog, kIss);
}

}  // namespace
}  // namespace satwatch
