// ROTOR.INI: values, defaults, the two network-age keys and the problems.

#include "rotator/rotor_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "rotator_fixture.h"

namespace satwatch {
namespace {

class RotorSettingsTest : public RotatorTest {
 protected:
  void WriteFile(const std::string& text) {
    std::ofstream(headless.Directory() / "ROTOR.INI", std::ios::binary) << text;
  }
  // The problem's line of reading text, or "" when it was read.
  std::string ReadError(const std::string& text) {
    const auto problem = ReadRotorSettings(text, state.rotator, state.settings.english);
    return problem ? problem->report : "";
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
      {"OFFSET_HORIZONTAL = 3e9;", "rotor.ini : line  1 : Bad OFFSET_HORIZONTAL!!!"},
      {"OFFSET_VERTICAL = -361;", "rotor.ini : line  1 : Bad OFFSET_VERTICAL!!!"},
      {"HORIZONTAL = 1e4000;", "rotor.ini : line  1 : Bad HORIZONTAL!!!"},
      {"VERTICAL = 1e300;", "rotor.ini : line  1 : Bad VERTICAL!!!"},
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

TEST_F(RotorSettingsTest, MissingFileIsAProblemEvenWithTheRotatorOff) {
  state.settings.rotorEnabled = false;
  const auto problem = LoadRotorSettings(headless.platform().files, state.rotator, true);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->lead + problem->report, "rotor.ini rotor.ini : line  0 : not found!");
  EXPECT_EQ(LoadRotorSettings(headless.platform().files, state.rotator, false)->report,
            "rotor.ini : Zeile 0 : nicht gefunden!");

  WriteFile("MODE = 0;\r\nTIMER = 45;\r\n");
  ASSERT_EQ(LoadRotorSettings(headless.platform().files, state.rotator, true), std::nullopt);
  EXPECT_EQ(state.rotator.updateMode, 0);
  EXPECT_EQ(state.rotator.updateInterval, 45);
}

}  // namespace
}  // namespace satwatch
