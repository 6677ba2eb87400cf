/*
 * Tests the prediction form in two layers: the free functions that check its texts and turn them
 * into a period, then RunPredictionDialog driven on a headless platform. Each dialog test queues
 * keys before the call. It captures the screen from an input poll hook or the clock's sleep hook,
 * because the window is closed again by the time the call returns. Results are read back from
 * ProgramState: the clock override, the run settings, the step and the listing file.
 */
#include "dialogs/prediction_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "common/form_keys.h"
#include "common/write_failures.h"
#include "core/time_base.h"
#include "dialogs/dialog_fields.h"
#include "platform/headless.h"

namespace satwatch {
namespace {

// Sent before typed text to clear a field: after Ctrl-Y and "3", the day that held "21" ends up as
// "3".
constexpr char kCtrlY[] = "\x19";
// Leaves the form and starts; when an error box is open, the box takes the next key and the form
// comes back.
constexpr char kEsc[] = "\x1b";

// A set of texts that passes every check: 21 Jan 2018, 18:00, with month and minute padded by a
// leading blank as the form shows them.
PredictionParameters ValidParameters() {
  PredictionParameters p;
  p.dayText = "21";
  p.monthText = " 1";
  p.yearText = "18";
  p.startHourText = "18";
  p.startMinuteText = " 0";
  return p;
}

TEST(PredictionChecks, FirstBadTextInFieldOrder) {
  // Each case names one text field through a member pointer, the value put there, and the English
  // and German label expected back.
  struct Case {
    std::string PredictionParameters::*text;
    const char* value;
    const char* english;  // nullptr: accepted
    const char* german;
  };
  // Only the named field changes in each case. " 1" passes but "3 " is refused, so a trailing
  // blank counts against a day. Hour 24 and minute 60 still pass. Names of data files are refused
  // whatever their case or trailing blanks.
  const Case cases[] = {
      {&PredictionParameters::dayText, "31", nullptr, nullptr},
      {&PredictionParameters::dayText, " 1", nullptr, nullptr},
      {&PredictionParameters::dayText, "3 ", "Day", "Tag"},
      {&PredictionParameters::dayText, "0", "Day", "Tag"},
      {&PredictionParameters::dayText, "32", "Day", "Tag"},
      {&PredictionParameters::dayText, "", "Day", "Tag"},
      {&PredictionParameters::monthText, "13", "Month", "Monat"},
      {&PredictionParameters::yearText, "00", nullptr, nullptr},
      {&PredictionParameters::yearText, "-1", "Year", "Jahr"},
      {&PredictionParameters::startHourText, "24", nullptr, nullptr},
      {&PredictionParameters::startHourText, "25", "Start (h)", "Start (h)"},
      {&PredictionParameters::startMinuteText, "60", nullptr, nullptr},
      {&PredictionParameters::startMinuteText, "61", "Start (min)", "Start (min)"},
      {&PredictionParameters::durationDaysText, "999", nullptr, nullptr},
      {&PredictionParameters::durationDaysText, "-1", "Duration (d)", "Dauer (d)"},
      {&PredictionParameters::durationHoursText, "25", "Duration (h)", "Dauer (h)"},
      {&PredictionParameters::durationMinutesText, "61", "Duration (min)", "Dauer (min)"},
      {&PredictionParameters::durationMinutesText, "x", "Duration (min)", "Dauer (min)"},
      // A listing never takes the place of one of the program's data files.
      {&PredictionParameters::outputFileName, "welt.map", "Output File", "Ausgabedatei"},
      {&PredictionParameters::outputFileName, "WELT.MAP", "Output File", "Ausgabedatei"},
      {&PredictionParameters::outputFileName, "rotor.ini", "Output File", "Ausgabedatei"},
      {&PredictionParameters::outputFileName, "Satellit.Ini ", "Output File", "Ausgabedatei"},
      {&PredictionParameters::outputFileName, "out.lst", nullptr, nullptr},
      {&PredictionParameters::outputFileName, "", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    PredictionParameters p = ValidParameters();
    p.monthText = " 2";  // day 31 in February passes
    // Each case starts from a fresh valid copy, so the label reported can only come from the field
    // set here.
    p.*c.text = c.value;
    const auto english = FirstBadPredictionText(p, true);
    const auto german = FirstBadPredictionText(p, false);
    if (c.english == nullptr) {
      // The streamed label is only formatted when the expectation fails, which is exactly when a
      // value is present.
      EXPECT_FALSE(english.has_value()) << *english;
    } else {
      // ASSERT ends the test here, so the dereferences below never touch an empty optional.
      ASSERT_TRUE(english && german);
      EXPECT_EQ(*english, c.english);
      EXPECT_EQ(*german, c.german);
    }
  }
  // Both day and month are out of range; the checks run in form order, so only the day is named.
  PredictionParameters both = ValidParameters();
  both.dayText = "99";
  both.monthText = "99";
  EXPECT_EQ(FirstBadPredictionText(both, true), "Day");  // the first one counts

  // A step below one second would keep a listing running all but for ever;
  // on the screen alone the clock may stand still or run backwards.
  struct StepCase {
    // incrementMinutes is in minutes. The flags say whether the check refuses the step for a
    // screen run and for a file listing.
    Real step;
    bool screenRefused, fileRefused;
  };
  // One second is 1/60 min and passes. 0.01 min is 0.6 s and is refused for both. Zero and -1 pass
  // on screen but fail for a file. Tiny or NaN steps fail both.
  const StepCase steps[] = {
      {0.0L, false, true},         {-1.0L, false, true},  {1.0L, false, false},
      {1.0L / 60, false, false},   {1e-12L, true, true},  {1e-300L, true, true},
      {1e-4000L, true, true},      {-1e-12L, true, true}, {0.01L, true, true},
      {std::nanl(""), true, true}, {1e30L, false, false},
  };
  for (const StepCase& c : steps) {
    PredictionParameters p = ValidParameters();
    p.incrementMinutes = c.step;
    EXPECT_EQ(FirstBadPredictionText(p, true).has_value(), c.screenRefused) << c.step;
    // Naming an output file turns the same parameters into a file listing, where the stricter rule
    // applies.
    p.outputFileName = "out.lst";
    EXPECT_EQ(FirstBadPredictionText(p, true).has_value(), c.fileRefused) << c.step;
    if (c.fileRefused) {
      // The German check names the increment field with the same text.
      EXPECT_EQ(FirstBadPredictionText(p, false), "Increment (min)");
    }
  }
}

// Two-digit years 0 to 56 map into the 2000s and 57 to 99 into the 1900s.
TEST(PredictionChecks, YearPivotAt57) {
  EXPECT_EQ(FullPredictionYear(0), 2000);
  EXPECT_EQ(FullPredictionYear(56), 2056);
  EXPECT_EQ(FullPredictionYear(57), 1957);
  EXPECT_EQ(FullPredictionYear(99), 1999);
  // Hour and minute are zero, so the period starts exactly on the day number of the date. Each
  // pivot year is tried in several months.
  for (const char* month : {" 1", " 7", "12"}) {
    PredictionParameters p = ValidParameters();
    p.monthText = month;
    p.startHourText = "0";
    p.startMinuteText = "0";
    const int m = std::stoi(month);
    for (const auto& [text, year] : {std::pair{"00", 2000}, std::pair{"56", 2056},
                                     std::pair{"57", 1957}, std::pair{"99", 1999}}) {
      p.yearText = text;
      EXPECT_EQ(PredictionPeriodOf(p).start, DayNumberOfDate(21, m, year)) << text << month;
    }
  }
}

TEST(PredictionChecks, PeriodStartAndEnd) {
  PredictionParameters p = ValidParameters();
  // Hour 24 plus minute 60 gives 25 hours, so the start falls on 22 Jan 2018 at 01:00, which is
  // 25/24 days after the 21st.
  p.startHourText = "24";
  p.startMinuteText = "60";
  p.durationDaysText = "0";
  p.durationHoursText = "0";
  p.durationMinutesText = "0";
  const PredictionPeriod zero = PredictionPeriodOf(p);
  EXPECT_NEAR(static_cast<double>(zero.start - DayNumberOfDate(21, 1, 2018)), 25.0 / 24, 1e-12);
  // A duration of zero makes the end equal the start.
  EXPECT_EQ(zero.end, zero.start);

  p.durationDaysText = "2";
  p.durationHoursText = "12";
  p.durationMinutesText = "30";
  const PredictionPeriod period = PredictionPeriodOf(p);
  // 2 d 12 h 30 min is 2.5 days plus 30/1440 of a day.
  EXPECT_NEAR(static_cast<double>(period.end - period.start), 2.5 + 30.0 / 1440, 1e-12);

  p.dayText = "31";
  p.monthText = " 2";  // runs on into March
  // 2018 is no leap year, so 31 February is three days past 28 February, giving 3 March plus the
  // same 25 hours.
  EXPECT_EQ(PredictionPeriodOf(p).start, DayNumberOfDate(3, 3, 2018) + 25.0L / 24);
}

// A clock that lets a test look at the screen while the program waits.
class WatchedClock : public Clock {
 public:
  // Forwards every call to the scripted clock; only Sleep runs onSleep first, so a test can read
  // the screen during the dialog's pauses.
  explicit WatchedClock(ScriptedClock& inner) : inner_(inner) {}
  CalendarDate Today() override { return inner_.Today(); }
  double SecondsOfDay() override { return inner_.SecondsOfDay(); }
  void Sleep(int ms) override {
    if (onSleep) onSleep();
    inner_.Sleep(ms);
  }
  // Left empty, Sleep just forwards.
  std::function<void()> onSleep;

 private:
  ScriptedClock& inner_;
};

class PredictionDialogTest : public ::testing::Test {
 protected:
  // Two element sets are created and the count is set to one. The set at index 1 gets the padded
  // name that the title must show.
  PredictionDialogTest() {
    state.satellites.entries.push_back(std::make_unique<ElementSet>());
    state.satellites.entries.push_back(std::make_unique<ElementSet>());
    state.satellites.count = 1;
    state.satellites[1].name = "AO-10      ";
    state.prediction = ValidParameters();
    host.screen.SetAttribute(0x70);
    host.screen.ClearWindow();
  }

  // Keys are queued before the dialog starts, which then reads them in order; the dialog is asked
  // for satellite 1.
  void Run(std::string_view keys) {
    host.input.PushKeys(keys);
    RunPredictionDialog(state, platform, 1);
  }
  // Moves from the first field down to the field with this label.
  void DownTo(std::string_view label) {
    // Only queues Down keys, so it must come before Run or before other queued keys.
    PushDownTo(host.input, BuildDialogFields(state.settings.english).prediction, label);
  }

  HeadlessPlatform host;
  // Declared after host because it holds a reference to host.clock, and members are built in
  // declaration order.
  WatchedClock clock{host.clock};
  // Uses the watched clock rather than host.clock, so onSleep hooks see the dialog's pauses.
  Platform platform{host.screen, host.input, clock, host.speaker, host.heap, host.files()};
  ProgramState state;
};

TEST_F(PredictionDialogTest, ResultsOfADialogLeftWithEsc) {
  std::string shown;
  // The first key read happens while the form is drawn and unchanged, so that screen is kept.
  host.input.SetPollHook([&] {
    if (shown.empty()) shown = host.screen.Text();
  });
  const std::string before = host.screen.Text();
  Run(kEsc);
  EXPECT_NE(shown.find(" Prediction for AO-10       "), std::string::npos);
  EXPECT_NE(shown.find("Start (h) : 18    "), std::string::npos);  // from the clock
  EXPECT_NE(shown.find("Start (min) :  0"), std::string::npos);
  EXPECT_NE(shown.find("Increment (min): 1.000"), std::string::npos);
  EXPECT_NE(shown.find("elev (max)  : 90.00"), std::string::npos);
  EXPECT_NE(shown.find("Output File  : ________"), std::string::npos);

  // Day number of 21 Jan 2018 at 18:00; the start minute is zero.
  const DayNumber start = DayNumberOfDate(21, 1, 2018) + 18.0L / 24;
  EXPECT_EQ(state.clock.override.time, start);
  EXPECT_FALSE(state.clock.override.active);  // switched on by the caller
  // The period ends one day after the start.
  EXPECT_EQ(state.prediction.periodEnd, start + 1);
  // The step is held in days: 1 min is 1/1440 of a day.
  EXPECT_NEAR(static_cast<double>(state.run.timeStep), 1.0 / 1440, 1e-15);
  EXPECT_EQ(state.run.predictionSatellite, 1);
  EXPECT_FALSE(state.run.predictionToFile);
  EXPECT_FALSE(state.run.passListForm);
  // Text and window are both restored after Esc.
  EXPECT_EQ(host.screen.Text(), before);
  EXPECT_EQ(host.screen.Window(), (ScreenRect{1, 1, 80, 25}));
  EXPECT_GE(host.clock.TotalSleptMs(), 500);
}

TEST_F(PredictionDialogTest, BadDayIsReportedAndAskedAgain) {
  std::string box;
  host.input.SetPollHook([&] {
    // The box is taken at the first poll where row 10 holds the message, together with its title
    // row above.
    if (box.empty() && host.screen.RowText(10).find("wrong") != std::string::npos)
      box = host.screen.RowText(9) + "\n" + host.screen.RowText(10);
  });
  // "3 " fails, the box waits for a key, then the corrected day passes.
  Run(std::string(kCtrlY) + "3 " + kEsc + "x" + kCtrlY + "3" + kEsc);
  EXPECT_NE(box.find(" Error!!! "), std::string::npos);
  // On the second captured row the message starts at column 29.
  EXPECT_EQ(box.substr(box.find('\n') + 1).substr(29, 12), "Day wrong!!!");
  ASSERT_FALSE(host.speaker.Tones().empty());
  EXPECT_EQ(host.speaker.Tones().front(), (RecordedTone{1000, 200}));
  EXPECT_EQ(state.prediction.dayText, "3");
  // The corrected day moves the start to 3 Jan 2018 at 18:00.
  EXPECT_EQ(state.clock.override.time, DayNumberOfDate(3, 1, 2018) + 18.0L / 24);
  EXPECT_TRUE(host.input.ScriptEmpty());
}

TEST_F(PredictionDialogTest, BadDayInGerman) {
  state.settings.english = false;
  std::string row;
  host.input.SetPollHook([&] {
    if (row.empty() && host.screen.RowText(10).find("falsch") != std::string::npos)
      row = host.screen.RowText(9) + host.screen.RowText(10);
  });
  // The same refused day, corrected here to "4".
  Run(std::string(kCtrlY) + "3 " + kEsc + "x" + kCtrlY + "4" + kEsc);
  EXPECT_NE(row.find(" Achtung!!! "), std::string::npos);
  EXPECT_NE(row.find("Tag falsch!!!"), std::string::npos);
}

TEST_F(PredictionDialogTest, ElevationsAreHeldToPlusMinus90AndShown) {
  std::string shown;
  // The capture waits for the first sleep rather than the first key read, so the row already shows
  // the held values.
  clock.onSleep = [&] {
    if (shown.empty()) shown = host.screen.RowText(18);
  };
  DownTo("elev (min)  : ");
  // "100-" in the minimum lands as -90, and "100" in the maximum as 90.
  Run(std::string(kCtrlY) + "100-\r" + kCtrlY + "100" + kEsc);
  EXPECT_EQ(state.prediction.elevationMin, -90);
  EXPECT_EQ(state.prediction.elevationMax, 90);
  // Both values fill five characters: "-90.0" and "90.00".
  EXPECT_EQ(shown.substr(11, 19), "elev (min)  : -90.0");
  EXPECT_EQ(shown.substr(34, 19), "elev (max)  : 90.00");
}

TEST_F(PredictionDialogTest, StepComesFromTheIncrement) {
  DownTo("Increment (min): ");
  Run(std::string(kCtrlY) + "2.5" + kEsc);
  // 2.5 min becomes 2.5/1440 of a day.
  EXPECT_NEAR(static_cast<double>(state.run.timeStep), 2.5 / 1440, 1e-15);
}

TEST_F(PredictionDialogTest, OutputFileKeepsTheOldListingUntilTheNewOneIsWritten) {
  {
    std::ofstream old(host.Directory() / "OUT.LST");
    // 14 characters plus the newline: 15 bytes, checked below.
    old << "an old listing\n";
  }
  // An existing file is overwritten only when the user says so: N goes back
  // to the form, J goes on.
  int asked = 0;
  bool wasAsking = false;
  host.input.SetPollHook([&] {
    const bool asking = host.screen.Text().find("Overwrite the file?") != std::string::npos;
    // Counts each time the question appears, not each poll while it stays up.
    if (asking && !wasAsking) ++asked;
    wasAsking = asking;
  });
  DownTo("Output File  : ");
  // The name and Esc raise the question, and N returns to the form. Esc raises it again, and J
  // goes on, so it is asked twice.
  Run(std::string("out.lst") + kEsc + "N" + kEsc + "J");
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(state.run.predictionToFile);
  EXPECT_EQ(state.run.predictionFile, "out.lst");
  // Looking up the typed lower-case name must reach the existing OUT.LST, whose old 15 bytes are
  // still there.
  const auto path = host.files().Find("out.lst");
  ASSERT_TRUE(path.has_value());
  // The listing goes to a temporary file; the old one is replaced only by a
  // complete listing.
  EXPECT_EQ(std::filesystem::file_size(*path), 15u);
  ASSERT_TRUE(state.run.listingFile);
  EXPECT_TRUE(state.run.listingFile->Ok());
}

// A folder or a device is no output file: the form names its field and asks
// again; a link to a data file is refused as the data file is.
TEST_F(PredictionDialogTest, OutputFileThatIsNoFileIsAskedForAgain) {
  // A folder and a link to the element file, both named like listings.
  std::filesystem::create_directory(host.Directory() / "dir.lst");
  std::ofstream(host.Directory() / "ELEMENTE.DAT") << "sets";
  std::filesystem::create_symlink("ELEMENTE.DAT", host.Directory() / "l.lst");
  for (const char* name : {"dir.lst", "l.lst"}) {
    SCOPED_TRACE(name);
    std::string shown;
    host.input.SetPollHook([&] {
      if (host.screen.Text().find("Output File wrong!!!") != std::string::npos) shown = "yes";
    });
    // The field starts empty in each round.
    state.prediction.outputFileName.clear();
    DownTo("Output File  : ");
    // The refused name and Esc bring up the box, and "x" closes it.
    host.input.PushKeys(std::string(name) + kEsc + "x");  // the box, then the form again
    DownTo("Output File  : ");
    // Ctrl-Y clears the refused name, so Esc starts without a listing.
    Run(std::string(kCtrlY) + kEsc);
    EXPECT_EQ(shown, "yes");
    EXPECT_FALSE(state.run.predictionToFile);
    // Neither the folder nor the linked data file is touched.
    EXPECT_TRUE(std::filesystem::is_directory(host.Directory() / "dir.lst"));
    EXPECT_EQ(FileBytes(host.Directory() / "ELEMENTE.DAT"), "sets");
  }
}

TEST_F(PredictionDialogTest, OutputFileThatCannotBeCreatedGivesNoListing) {
  DownTo("Output File  : ");
  // The folder "no" does not exist and is not created; the start is still set.
  Run(std::string("no/x.ls") + kEsc);
  EXPECT_FALSE(state.run.predictionToFile);
  EXPECT_FALSE(std::filesystem::exists(host.Directory() / "no"));
  EXPECT_EQ(state.clock.override.time, DayNumberOfDate(21, 1, 2018) + 18.0L / 24);
}

TEST_F(PredictionDialogTest, ShortOutputNeverInTwoSiteMode) {
  DownTo("short output?  : ");
  // "Y" sets short output, and the pass list form follows it.
  Run(std::string("Y") + kEsc);
  EXPECT_TRUE(state.prediction.shortOutput);
  EXPECT_TRUE(state.run.passListForm);

  // With two-site mode on, the pass list form stays off though short output is still set.
  state.run.twoSiteMode = true;
  Run(kEsc);
  EXPECT_FALSE(state.run.passListForm);
}

}  // namespace
}  // namespace satwatch

namespace satwatch {
namespace {

TEST_F(PredictionDialogTest, F10CancelsAndKeepsTheParameters) {
  std::string shown;
  host.input.SetPollHook([&] {
    if (shown.empty()) shown = host.screen.Text();
  });
  const PredictionParameters before = state.prediction;
  const DayNumber overrideBefore = state.clock.override.time;
  const std::string screenBefore = host.screen.Text();
  // Typed into the day field without clearing it first.
  host.input.PushKeys("7");  // a change to the day, then cancelled
  host.input.PushKey(keys::FunctionKey(10));
  // Cancelling returns false.
  EXPECT_FALSE(RunPredictionDialog(state, platform, 1));
  // The footer hint is read from the screen taken at the first key read.
  EXPECT_NE(shown.find("Esc: start        F10: cancel"), std::string::npos);
  EXPECT_EQ(state.prediction.dayText, before.dayText);
  EXPECT_EQ(state.prediction.outputFileName, before.outputFileName);
  EXPECT_EQ(state.clock.override.time, overrideBefore);
  EXPECT_FALSE(state.run.predictionToFile);
  EXPECT_EQ(host.screen.Text(), screenBefore);  // the window closed again
}

TEST_F(PredictionDialogTest, OtherFunctionKeysTypeNothing) {
  host.input.PushKey(keys::FunctionKey(2));  // its scan code is "<"
  host.input.PushKeys("\x1b");
  // Esc still returns true, and the day shows that the key typed no "<".
  EXPECT_TRUE(RunPredictionDialog(state, platform, 1));
  EXPECT_EQ(state.prediction.dayText, ValidParameters().dayText);
}

}  // namespace
}  // namespace satwatch

namespace satwatch {
namespace {

TEST_F(PredictionDialogTest, ALongPathIsKeptWholeAndALongerOneRefused) {
  // 39 characters, kept whole by the field.
  const std::string path = "../lists/a_rather_long_listing_name.txt";
  DownTo("Output File  : ");
  Run(path + kEsc);
  EXPECT_EQ(state.prediction.outputFileName, path);  // nothing cut

  std::string shown;
  host.input.SetPollHook([&] {
    if (shown.empty() && host.screen.Text().find("wrong!!!") != std::string::npos)
      shown = host.screen.Text();
  });
  state.prediction.outputFileName.clear();
  DownTo("Output File  : ");
  // One character more than the field takes: the error box, a key closes it.
  Run(std::string(kOutputNameLength + 1, 'a') + " " + kEsc);
  EXPECT_NE(shown.find("Output File wrong!!!"), std::string::npos);
  // The stored name keeps only kOutputNameLength characters after the error box.
  EXPECT_EQ(state.prediction.outputFileName, std::string(kOutputNameLength, 'a'));
}

}  // namespace
}  // namespace satwatch
