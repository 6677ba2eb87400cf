// A prediction started, watched and stopped from the main screen.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/form_keys.h"
#include "dialogs/dialog_fields.h"
#include "shell/main_screen/main_menu.h"
#include "shell_fixture.h"
#include "state/program_model.h"

namespace satwatch {
namespace {

constexpr char kCtrlY[] = "\x19";
constexpr int kClockColumn = 57;
constexpr int kMenuRow = 22;

struct Sample {
  bool predicting;
  bool passSearch;        // next passes searched at this poll
  bool aosSetting;        // the user's AOS setting at this poll
  std::string simulated;  // hh:mm:ss of the override time
  std::string clock;      // hh:mm:ss of the date and time on row 1
  std::string menu;       // row 22
  std::vector<std::string> aosTexts;
  std::string top;            // row 1
  std::string status;         // row 24
  std::uint8_t clockColour;   // of the clock's first cell
  std::uint8_t fieldsColour;  // of the first row's azimuth
};

class PredictionScreenTest : public ShellTest {
 protected:
  // Records what the screen shows at every poll of the program.
  void Watch() {
    headless.input.SetPollHook([this] {
      const CalendarTime t = CalendarOfDayNumber(state.clock.override.time);
      Sample sample{PredictionRunning(state),
                    PassSearchOn(state),
                    state.settings.aosEnabled,
                    FormatClockTime(t.hours, t.minutes, t.seconds),
                    Cells(1, kClockColumn + 15, kClockColumn + 22),
                    Row(kMenuRow),
                    {},
                    Row(1),
                    Row(24),
                    ColourAt(kClockColumn, 1),
                    ColourAt(15, 5)};
      for (int i = 1; i <= state.satellites.count; ++i)
        sample.aosTexts.push_back(state.satellites[i].pass.aosText);
      samples.push_back(std::move(sample));
      if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
        throw std::runtime_error("the program kept waiting after the script ended");
    });
  }

  // The prediction form's fields in the screen's language.
  std::array<FormField, kPredictionFieldCount> PredictionFields() const {
    return BuildDialogFields(state.settings.english).prediction;
  }

  static int Seconds(const std::string& clock) {
    return std::stoi(clock.substr(0, 2)) * 3600 + std::stoi(clock.substr(3, 2)) * 60 +
           std::stoi(clock.substr(6, 2));
  }

  std::vector<Sample> samples;
};

TEST_F(PredictionScreenTest, TableClockAdvancesOneStepPerPassUntilS) {
  LoadSatellites(3);
  Watch();
  headless.input.PushPause(600);    // live passes first
  headless.input.PushKeys("P");     // the prediction dialog opens
  headless.input.PushKeys("\x1b");  // its values as offered: now, 1 day, 1-minute step
  headless.input.PushPause(1000);   // about five passes
  headless.input.PushKeys("S");
  headless.input.PushPause(600);
  RunScreen();

  // The distinct simulated times the table showed, in order (right after
  // the dialog the row still shows the live time until the table is redrawn).
  std::vector<std::string> clocks;
  bool stopLabelSeen = false;
  for (const Sample& s : samples) {
    if (!s.predicting || s.clock != s.simulated) continue;
    if (clocks.empty() || clocks.back() != s.clock) clocks.push_back(s.clock);
    stopLabelSeen = stopLabelSeen || s.menu.substr(2, 12) == " Stop Pred. ";
  }
  ASSERT_GE(clocks.size(), 4u);
  // The start the dialog offered, or one step on when the command came after
  // the last row of a pass (the step is added at the end of that pass).
  EXPECT_TRUE(clocks.front() == "18:00:00" || clocks.front() == "18:01:00") << clocks.front();
  for (std::size_t i = 1; i < clocks.size(); ++i)
    EXPECT_EQ(Seconds(clocks[i]) - Seconds(clocks[i - 1]), 60) << clocks[i];
  EXPECT_TRUE(stopLabelSeen);

  // S stopped it: live time and the plain label again.
  ASSERT_FALSE(samples.empty());
  const Sample& last = samples.back();
  EXPECT_FALSE(last.predicting);
  EXPECT_EQ(last.menu.substr(2, 12), " Prediction ");
  EXPECT_LT(Seconds(last.clock) - Seconds("18:00:00"), 30);
  EXPECT_FALSE(state.clock.override.active);
}

// A prediction's screen says PREDICTION beside its simulated time, in colours
// of its own, names its speed on the status line and tones the table down; a
// live screen, before and after it, says none of that.
TEST_F(PredictionScreenTest, APredictionSaysSoAndALiveScreenDoesNot) {
  LoadSatellites(3);
  Watch();
  headless.input.PushPause(600);
  headless.input.PushKeys("P");
  headless.input.PushKeys("\x1b");  // now, 1-minute steps
  headless.input.PushPause(1000);
  headless.input.PushKeys("S");
  headless.input.PushPause(600);
  RunScreen();

  ASSERT_FALSE(samples.empty());
  const Sample& live = samples.front();
  ASSERT_FALSE(live.predicting);
  const Sample* shown = nullptr;  // a prediction's sample once its table runs in simulated time
  for (const Sample& s : samples)
    if (s.predicting && s.clock == s.simulated) shown = &s;
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown->top.find(" PREDICTION "), std::string::npos) << shown->top;
  EXPECT_NE(shown->status.find("PREDICTION: 5 min per second (steps of 1 min), Esc stops"),
            std::string::npos)
      << shown->status;
  EXPECT_NE(shown->clockColour, live.clockColour);
  EXPECT_NE(shown->fieldsColour, live.fieldsColour);
  for (const Sample* s : {&live, static_cast<const Sample*>(&samples.back())}) {
    EXPECT_EQ(s->top.find("PREDICTION"), std::string::npos) << s->top;
    EXPECT_EQ(s->status.find("PREDICTION"), std::string::npos) << s->status;
  }
  EXPECT_EQ(samples.back().clockColour, live.clockColour);
}

TEST_F(PredictionScreenTest, LiveNextPassesComeBackAfterS) {
  LoadSatellites(3);
  Watch();
  headless.input.PushPause(600);
  headless.input.PushKeys("P");
  PushDownTo(headless.input, PredictionFields(), "Increment (min): ");
  headless.input.PushKeys(std::string(kCtrlY) + "30\x1b");  // 30-minute steps
  headless.input.PushPause(4000);  // twenty passes: ten hours of simulated time
  headless.input.PushKeys("S");
  headless.input.PushPause(600);
  RunScreen();

  const Sample* before = nullptr;  // the last live sample before the prediction
  bool changedDuringPrediction = false;
  for (const Sample& s : samples) {
    if (!s.predicting && !changedDuringPrediction && s.aosTexts[0] != "*****") before = &s;
    if (s.predicting && before != nullptr && s.aosTexts != before->aosTexts)
      changedDuringPrediction = true;
  }
  ASSERT_NE(before, nullptr);
  EXPECT_TRUE(changedDuringPrediction);  // passes were searched in simulated time
  for (int i = 1; i <= state.satellites.count; ++i)
    EXPECT_EQ(state.satellites[i].pass.aosText, before->aosTexts[static_cast<std::size_t>(i - 1)])
        << Name(i);
  EXPECT_EQ(state.settings.aosEnabled, true);
}

TEST_F(PredictionScreenTest, PredictionToAFileEndsAfterItsPeriod) {
  LoadSatellites(3);
  state.settings.aosEnabled = false;
  Watch();
  headless.input.PushPause(600);
  headless.input.PushKeys("P");
  PushDownTo(headless.input, PredictionFields(), "Durat.(d) : ");
  headless.input.PushKeys(std::string(kCtrlY) + "0\r" + kCtrlY + "0\r" + kCtrlY + "3");
  PushDownTo(headless.input, PredictionFields(), "Output File  : ", "Durat.(min) : ");
  headless.input.PushKeys("out.lst\x1b");
  headless.input.PushPause(2000);
  headless.input.PushKey(keys::kEsc);  // the finished listing opens in the editor
  RunScreen();

  int listingPolls = 0;
  std::string lastSimulated;
  for (const Sample& s : samples) {
    if (!s.predicting) continue;
    ++listingPolls;
    lastSimulated = s.simulated;
  }
  EXPECT_GT(listingPolls, 0);
  // The first step beyond the three minutes (18:04) ends it in the listed
  // satellite's row, before the input is polled: the last instant polled
  // while it ran is the period's last step.
  EXPECT_EQ(lastSimulated, "18:03:00");
  EXPECT_FALSE(state.clock.override.active);
  EXPECT_FALSE(state.run.predictionToFile);
  // The listing searched passes without touching the user's setting.
  EXPECT_TRUE(std::any_of(samples.begin(), samples.end(),
                          [](const Sample& s) { return s.predicting && s.passSearch; }));
  EXPECT_TRUE(
      std::none_of(samples.begin(), samples.end(), [](const Sample& s) { return s.aosSetting; }));
  EXPECT_FALSE(state.settings.aosEnabled);
  EXPECT_FALSE(PassSearchOn(state));
  EXPECT_EQ(samples.back().menu.substr(2, 12), " Prediction ");
  const std::vector<RecordedTone> endSignal{{1000, 50}, {1000, 150}, {1000, 50}};
  std::vector<RecordedTone> tones = headless.speaker.Tones();
  ASSERT_GE(tones.size(), 3u);
  tones.erase(tones.begin(), tones.end() - 3);
  EXPECT_EQ(tones, endSignal);
  const auto file = headless.files().Find("out.lst");
  ASSERT_TRUE(file.has_value());
  std::ifstream in(*file, std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_TRUE(written.str().starts_with("Sat-Tracking for DL1ABC in JO50SE\r\n")) << written.str();
  // The head names the satellite by its whole name line, beyond the table's 11 characters.
  const std::string& nameLine = state.satellites[state.run.predictionSatellite].nameLine;
  EXPECT_GT(nameLine.size(), 11u);
  EXPECT_NE(written.str().find("Satellite: " + nameLine + "\r\n"), std::string::npos)
      << written.str();
  EXPECT_TRUE(written.str().ends_with("*** End of Prediction ***\r\n\f\r\n")) << written.str();
}

TEST_F(PredictionScreenTest, AListingSearchesPassesWithoutTouchingTheAosSetting) {
  LoadSatellites(3);
  state.settings.aosEnabled = false;
  Watch();
  headless.input.PushPause(600);
  headless.input.PushKeys("P");
  PushDownTo(headless.input, PredictionFields(), "Output File  : ");
  headless.input.PushKeys("out.lst\x1b");
  // A listing runs unpaced, so a pause in the script would not pass: S comes
  // at once, after the first pass.
  headless.input.PushKeys("S");
  headless.input.PushPause(400);
  RunScreen();

  bool searchedForTheListing = false;
  bool settingChanged = false;
  for (const Sample& s : samples) {
    searchedForTheListing |= s.predicting && s.passSearch;
    settingChanged |= s.aosSetting;
  }
  EXPECT_TRUE(searchedForTheListing);
  EXPECT_FALSE(settingChanged);
  EXPECT_FALSE(state.settings.aosEnabled);
  EXPECT_FALSE(PassSearchOn(state));
  EXPECT_FALSE(state.run.predictionToFile);
  EXPECT_FALSE(state.clock.override.active);
}

TEST_F(PredictionScreenTest, EscStopsAPredictionWithoutQuitting) {
  LoadSatellites(3);
  Watch();
  headless.input.PushPause(600);
  headless.input.PushKeys("P\x1b");
  headless.input.PushPause(600);
  headless.input.PushKey(keys::kEsc);  // stops the prediction only
  headless.input.PushPause(600);
  RunScreen();  // the next Esc asks whether to quit

  bool ranAfterStop = false, predicted = false;
  for (const Sample& s : samples) {
    predicted |= s.predicting;
    ranAfterStop |= predicted && !s.predicting;
  }
  EXPECT_TRUE(predicted);
  EXPECT_TRUE(ranAfterStop);
  EXPECT_FALSE(state.clock.override.active);
  EXPECT_EQ(samples.back().menu.substr(2, 12), " Prediction ");
}

}  // namespace
}  // namespace satwatch
