// ROTOR.INI: values, defaults, the two network-age keys, the stops, and the
// antenna data screen.

#include "rotator/rotor_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "config/fatal_error.h"
#include "rotator_fixture.h"

namespace satwatch {
namespace {

class RotorSettingsTest : public RotatorTest {
 protected:
  void WriteFile(const std::string& text) {
    std::ofstream(headless.Directory() / "ROTOR.INI", std::ios::binary) << text;
  }
  // The stop line of reading text, or "" when it was read.
  std::string ReadError(const std::string& text) {
    try {
      ReadRotorSettings(state, platform(), text);
    } catch (const FatalFileError& error) {
      return error.what();
    }
    return "";
  }
};

TEST_F(RotorSettingsTest, FileWithoutModeKeepsTheBeamRuleAndItsDefaults) {
  ASSERT_EQ(ReadError("# nothing but a port\nPORT = LPT1;\n"), "");
  const RotatorConfig& c = state.rotator;
  EXPECT_EQ(c.portName, "LPT1");
  EXPECT_EQ(c.portNumber, 1);
  EXPECT_EQ(c.updateMode, 1);
  EXPECT_EQ(c.horizontal, 10);
  EXPECT_EQ(c.vertical, 10);
  EXPECT_EQ(c.updateInterval, 30);
  EXPECT_EQ(c.azimuthOffset, 0);
  EXPECT_EQ(c.elevationOffset, 0);
  EXPECT_FALSE(c.south);
  EXPECT_EQ(c.device, "");
  EXPECT_EQ(c.rotctld, "");
}

TEST_F(RotorSettingsTest, ExampleFile) {
  ASSERT_EQ(ReadError("PORT = LPT2;\nMODE = 2;\nTIMER = 60;\nHORIZONTAL = 30;\nVERTICAL = 20;\n"
                      "OFFSET_HORIZONTAL = 12,5;\nOFFSET_VERTICAL=-3;\nSOUTH = 1;\n"),
            "");
  const RotatorConfig& c = state.rotator;
  EXPECT_EQ(c.portNumber, 2);
  EXPECT_EQ(c.updateMode, 2);
  EXPECT_EQ(c.updateInterval, 60);
  EXPECT_EQ(c.horizontal, 30);
  EXPECT_EQ(c.vertical, 20);
  EXPECT_EQ(c.azimuthOffset, 12.5L);
  EXPECT_EQ(c.elevationOffset, -3);
  EXPECT_TRUE(c.south);
}

TEST_F(RotorSettingsTest, SingleLines) {
  struct Case {
    const char* line;
    int mode, interval, portNumber;
    const char* portName;
  };
  const Case cases[] = {
      {"MODE = -1;", 1, 30, 1, "LPT1"},    {"MODE = 7;", 2, 30, 1, "LPT1"},
      {"mode = 0;", 0, 30, 1, "LPT1"},     {"TIMER = -20;", 1, 20, 1, "LPT1"},
      {"PORT = LPT3;", 1, 30, 1, "LPT3"},  {"PORT = lpt2;", 1, 30, 2, "LPT2"},
      {"PORT = LPT12;", 1, 30, 1, "LPT1"}, {"FOO = 1;", 1, 30, 1, "LPT1"},
      {"  # MODE = 0;", 1, 30, 1, "LPT1"},
  };
  for (const auto& c : cases) {
    state.rotator = RotatorConfig{};
    ASSERT_EQ(ReadError(c.line), "") << c.line;
    EXPECT_EQ(state.rotator.updateMode, c.mode) << c.line;
    EXPECT_EQ(state.rotator.updateInterval, c.interval) << c.line;
    EXPECT_EQ(state.rotator.portNumber, c.portNumber) << c.line;
    EXPECT_EQ(state.rotator.portName, c.portName) << c.line;
  }
}

TEST_F(RotorSettingsTest, DeviceAndRotctldKeepTheirCase) {
  ASSERT_EQ(ReadError("Device = /dev/Parport7 ;\nROTCTLD = Shack-PI.local:4533;\n"), "");
  EXPECT_EQ(state.rotator.device, "/dev/Parport7");
  EXPECT_EQ(state.rotator.rotctld, "Shack-PI.local:4533");
}

TEST_F(RotorSettingsTest, UnreadableValuesStopWithFileLineAndMessage) {
  struct Case {
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"# rotor\nMODE = two;", "rotor.ini : line  2 : Bad MODE!!"},
      {"TIMER = 1,5;", "rotor.ini : line  1 : Bad TIMER!!"},
      {"HORIZONTAL = 10 ;", "rotor.ini : line  1 : Bad HORIZONTAL!!!"},
      {"\n\nVERTICAL = ;", "rotor.ini : line  3 : Bad VERTICAL!!!"},
      {"OFFSET_HORIZONTAL = x;", "rotor.ini : line  1 : Bad OFFSET_HORIZONTAL!!!"},
      {"OFFSET_VERTICAL = 1e;", "rotor.ini : line  1 : Bad OFFSET_VERTICAL!!!"},
      {"PORT = ;", "rotor.ini : line  1 : PORT expected or invalid!!!"},
      {"SOUTH = J;", "rotor.ini : line  1 : Bad SOUTH!!!"},
      {"DEVICE = ;", "rotor.ini : line  1 : Bad DEVICE!!!"},
      {"ROTCTLD = localhost:99999;", "rotor.ini : line  1 : Bad ROTCTLD!!! (host:port)"},
      {"ROTCTLD = :4533;", "rotor.ini : line  1 : Bad ROTCTLD!!! (host:port)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadError(c.text), c.line) << c.text;

  state.settings.english = false;
  EXPECT_EQ(ReadError("TIMER = a;"), "rotor.ini : Zeile 1 : TIMER falsch!!!");
}

TEST_F(RotorSettingsTest, MissingFileStopsEvenWithTheRotatorOff) {
  state.settings.rotorEnabled = false;
  EXPECT_THROW(LoadRotorSettings(state, platform()), FatalFileError);
  EXPECT_EQ(headless.screen.RowText(1).find_last_not_of(' '), 41u);
  EXPECT_EQ(headless.screen.RowText(1).substr(0, 42), "rotor.ini rotor.ini : line  0 : not found!");
}

TEST_F(RotorSettingsTest, LoadWaitsHalfASecondAndShowsNothingWithoutAKey) {
  WriteFile("MODE = 0;\r\nTIMER = 45;\r\n");
  const std::string before = headless.screen.Text();
  LoadRotorSettings(state, platform());
  EXPECT_EQ(state.rotator.updateMode, 0);
  EXPECT_EQ(state.rotator.updateInterval, 45);
  EXPECT_EQ(headless.clock.TotalSleptMs(), 500);
  EXPECT_EQ(headless.screen.Text(), before);
}

TEST_F(RotorSettingsTest, KeyDuringTheWaitShowsTheAntennaData) {
  WriteFile(
      "PORT = LPT2;\nMODE = 2;\nTIMER = 60;\nHORIZONTAL = 30;\nVERTICAL = 20;\n"
      "OFFSET_HORIZONTAL = -7.26;\nSOUTH = 1;\n");
  headless.input.PushTypeAhead("x");  // pressed while the program waits
  headless.input.PushKeys(" ");       // dismisses the window
  LoadRotorSettings(state, platform());

  const TextScreen& screen = headless.screen;
  auto row = [&](int r) { return screen.RowText(r).substr(19, 41); };
  EXPECT_EQ(row(7).substr(0, 1), "\xC9");
  EXPECT_NE(row(7).find(" Rotor "), std::string::npos);
  // The mode text of mode 2 is longer than the window is wide and runs on.
  EXPECT_EQ(row(8), "\xBA                                       \xBA");
  EXPECT_EQ(row(9), "\xBA Port              : LPT2              \xBA");
  EXPECT_EQ(row(10), "\xBA MODE              : TIMER + antenna sy\xBA");
  EXPECT_EQ(row(11), "\xBAstem                                   \xBA");
  EXPECT_EQ(row(12), "\xBA HORIZONTAL        :  30.0\xF8            \xBA");
  EXPECT_EQ(row(13), "\xBA VERTICAL          :  20.0\xF8            \xBA");
  EXPECT_EQ(row(14), "\xBA OFFSET_HORIZONTAL :  -7.3\xF8            \xBA");
  EXPECT_EQ(row(15), "\xBA OFFSET_VERTICAL   :   0.0\xF8            \xBA");
  EXPECT_EQ(row(16), "\xBA TIMER             : 60sec             \xBA");
  EXPECT_EQ(row(17), "\xBA SOUTH             : Yes               \xBA");
  EXPECT_EQ(row(18).substr(0, 1), "\xC8");
  EXPECT_EQ(screen.AttributeAt(30, 9), 0x1F);  // white on blue
  EXPECT_TRUE(headless.input.ScriptEmpty());
  EXPECT_EQ(screen.Window(), (ScreenRect{1, 2, 80, 25}));
}

}  // namespace
}  // namespace satwatch
