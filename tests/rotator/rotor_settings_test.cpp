// ROTOR.INI: values, defaults, the two network-age keys and the problems.

#include "rotator/rotor_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/headless.h"

namespace satwatch {
namespace {

class RotorSettingsTest : public ::testing::Test {
 protected:
  void WriteFile(const std::string& text) {
    // Written in binary mode so that "\r\n" line ends reach the loader as written, which is how
    // the CRLF file further down is exercised.
    std::ofstream(headless.Directory() / "ROTOR.INI", std::ios::binary) << text;
  }
  // The problem's line of reading text, or "" when it was read.
  std::string ReadError(const std::string& text) {
    // ReadRotorSettings reads text directly, without the file, and gives back a problem only when
    // a line is refused; its report is the exact file-line-message text the cases compare.
    const auto problem = ReadRotorSettings(text, rotator, english);
    return problem ? problem->report : "";
  }

  HeadlessPlatform headless;
  RotatorConfig rotator;
  // Chooses the language of the reports; German reports use "Zeile" with a single space where
  // English uses "line" with two.
  bool english = true;
};

TEST_F(RotorSettingsTest, FileWithoutModeKeepsTheBeamRuleAndItsDefaults) {
  // A file that holds only a comment and PORT must read cleanly and leave MODE 1 (move on leaving
  // the beam) with the 10-degree beam and 30-second timer.
  ASSERT_EQ(ReadError("# nothing but a port\nPORT = LPT1;\n"), "");
  const RotatorConfig& c = rotator;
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
  // Offsets accept a comma as the decimal mark ("12,5" gives 12.5), '=' needs no spaces round it,
  // and SOUTH = 1 turns the south flag on.
  ASSERT_EQ(ReadError("PORT = LPT2;\nMODE = 2;\nTIMER = 60;\nHORIZONTAL = 30;\nVERTICAL = 20;\n"
                      "OFFSET_HORIZONTAL = 12,5;\nOFFSET_VERTICAL=-3;\nSOUTH = 1;\n"),
            "");
  const RotatorConfig& c = rotator;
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
  // The cases show that keys ignore case, a MODE of -1 ends as 1 and 7 as 2, a negative TIMER
  // keeps its size (20), PORT LPT3 keeps its name but not its number, LPT12 falls back to LPT1, an
  // unknown key is passed over and an indented '#' line is a comment.
  const Case cases[] = {
      {"MODE = -1;", 1, 30, 1, "LPT1"},    {"MODE = 7;", 2, 30, 1, "LPT1"},
      {"mode = 0;", 0, 30, 1, "LPT1"},     {"TIMER = -20;", 1, 20, 1, "LPT1"},
      {"PORT = LPT3;", 1, 30, 1, "LPT3"},  {"PORT = lpt2;", 1, 30, 2, "LPT2"},
      {"PORT = LPT12;", 1, 30, 1, "LPT1"}, {"FOO = 1;", 1, 30, 1, "LPT1"},
      {"  # MODE = 0;", 1, 30, 1, "LPT1"},
  };
  for (const auto& c : cases) {
    // Reset before each line so every case starts from the defaults instead of the previous case's
    // values.
    rotator = RotatorConfig{};
    ASSERT_EQ(ReadError(c.line), "") << c.line;
    EXPECT_EQ(rotator.updateMode, c.mode) << c.line;
    EXPECT_EQ(rotator.updateInterval, c.interval) << c.line;
    EXPECT_EQ(rotator.portNumber, c.portNumber) << c.line;
    EXPECT_EQ(rotator.portName, c.portName) << c.line;
  }
}

TEST_F(RotorSettingsTest, DeviceAndRotctldKeepTheirCase) {
  // The key "Device" is matched in mixed case, while the values keep their own case and lose only
  // the space before ';'.
  ASSERT_EQ(ReadError("Device = /dev/Parport7 ;\nROTCTLD = Shack-PI.local:4533;\n"), "");
  EXPECT_EQ(rotator.device, "/dev/Parport7");
  EXPECT_EQ(rotator.rotctld, "Shack-PI.local:4533");
}

TEST_F(RotorSettingsTest, UnreadableValuesStopWithFileLineAndMessage) {
  struct Case {
    const char* text;
    const char* line;
  };
  // TIMER takes whole numbers only, so "1,5" is refused although the offsets take comma decimals;
  // a space before ';' spoils a number, and offsets outside a range (3e9, -361) or numbers too
  // large for the type are refused just like text.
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

  // The same kind of refusal, now in German, to check both the wording and the single space before
  // the line number.
  english = false;
  EXPECT_EQ(ReadError("TIMER = a;"), "rotor.ini : Zeile 1 : TIMER falsch!!!");
}

TEST_F(RotorSettingsTest, RangePlanningAndEventKeys) {
  // Without the keys the rotator is the one-turn, quarter-circle one it always was.
  ASSERT_EQ(ReadError("PORT = LPT1;\n"), "");
  EXPECT_EQ(rotator.azimuthMin, 0);
  EXPECT_EQ(rotator.azimuthMax, 360);
  EXPECT_EQ(rotator.elevationMax, 90);
  EXPECT_EQ(rotator.speed, 0);  // not given: positions go out unlimited
  EXPECT_EQ(rotator.prepositionMinutes, 0);
  EXPECT_FALSE(rotator.parkSet);
  EXPECT_FALSE(rotator.maskFloor);
  EXPECT_EQ(rotator.onAos, "");

  // Keys in mixed case (OnAos) are accepted; the event commands keep their quotes and case and
  // lose only trailing spaces, and SPEED takes a comma decimal.
  ASSERT_EQ(ReadError("AZMIN = -180;\nAZMAX = 540;\nELMAX = 180;\nSPEED = 2,5;\n"
                      "PREPOSITION = 3;\nPARK = 180.5,10;\nMASKFLOOR = 1;\n"
                      "OnAos = /opt/Rec/start.sh --Mode \"FM wide\" ;\n"
                      "ONLOS = stop-Recorder;\nONPREPOSITION = 'Log Book' pre;\n"),
            "");
  const RotatorConfig& c = rotator;
  EXPECT_EQ(c.azimuthMin, -180);
  EXPECT_EQ(c.azimuthMax, 540);
  EXPECT_EQ(c.elevationMax, 180);
  EXPECT_EQ(c.speed, 2.5L);
  EXPECT_EQ(c.prepositionMinutes, 3);
  EXPECT_TRUE(c.parkSet);
  EXPECT_EQ(c.parkAzimuth, 180.5L);
  EXPECT_EQ(c.parkElevation, 10);
  EXPECT_TRUE(c.maskFloor);
  EXPECT_EQ(c.onAos, "/opt/Rec/start.sh --Mode \"FM wide\"");
  EXPECT_EQ(c.onLos, "stop-Recorder");
  EXPECT_EQ(c.onPreposition, "'Log Book' pre");

  struct Park {
    const char* line;
    Real azimuth, elevation;
  };
  // The config is not reset here, so each PARK line overwrites the previous one; four
  // comma-separated parts read as two comma decimals (1,5 and 2,5), while three parts are refused
  // further down.
  for (const Park p : {Park{"PARK = 90,0;", 90, 0}, Park{"PARK=270.5, 12.5;", 270.5L, 12.5L},
                       Park{"PARK = 10 20;", 10, 20}, Park{"PARK = 1,5,2,5;", 1.5L, 2.5L}}) {
    ASSERT_EQ(ReadError(p.line), "") << p.line;
    EXPECT_EQ(rotator.parkAzimuth, p.azimuth) << p.line;
    EXPECT_EQ(rotator.parkElevation, p.elevation) << p.line;
  }

  struct Bad {
    const char* text;
    const char* line;
  };
  // An order rule is checked at the key that comes second: AZMAX after AZMIN 10 must exceed it,
  // and AZMIN after AZMAX 200 must stay below it, so the report names the later line.
  const Bad cases[] = {
      {"AZMIN = 900;", "rotor.ini : line  1 : Bad AZMIN!!!"},
      {"AZMIN = 10;\nAZMAX = 10;", "rotor.ini : line  2 : Bad AZMAX!!! (AZMAX > AZMIN)"},
      {"AZMAX = 200;\n\nAZMIN = 300;", "rotor.ini : line  3 : Bad AZMIN!!! (AZMIN < AZMAX)"},
      {"ELMAX = 181;", "rotor.ini : line  1 : Bad ELMAX!!! (1..180)"},
      {"SPEED = 0;", "rotor.ini : line  1 : Bad SPEED!!! (deg/s)"},
      {"PREPOSITION = -2;", "rotor.ini : line  1 : Bad PREPOSITION!!! (minutes)"},
      {"PARK = 90;", "rotor.ini : line  1 : Bad PARK!!! (az,el)"},
      {"PARK = 180,5,10;", "rotor.ini : line  1 : Bad PARK!!! (az,el)"},
      {"PARK = north,up;", "rotor.ini : line  1 : Bad PARK!!! (az,el)"},
      {"MASKFLOOR = yes;", "rotor.ini : line  1 : Bad MASKFLOOR!!!"},
      {"ONAOS = ;", "rotor.ini : line  1 : Bad ONAOS!!!"},
      {"ONLOS = rec 'unclosed;", "rotor.ini : line  1 : Bad ONLOS!!!"},
      {"ONAOS = /home/user/bin/record --out /home/user/recordings --format wav --rate 48000;",
       "rotor.ini : line  1 : Bad ONAOS!!!"},
      {"ONAOS = rec", "rotor.ini : line  1 : Bad ONAOS!!!"},
      // A ';' inside quotes ends the value there, and the refusal says so.
      {"ONAOS = notify \"x;y\";",
       "rotor.ini : line  1 : Bad ONAOS!!! (the ';' ends the value; none may stand in it)"},
  };
  for (const auto& b : cases) {
    // Reset so an AZMIN or AZMAX from an earlier case cannot decide the order check of the next
    // one.
    rotator = RotatorConfig{};
    EXPECT_EQ(ReadError(b.text), b.line) << b.text;
  }
}

TEST_F(RotorSettingsTest, MissingFileIsAProblemEvenWithTheRotatorOff) {
  const auto problem = LoadRotorSettings(headless.platform().files, rotator, true);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->lead + problem->report, "rotor.ini rotor.ini : line  0 : not found!");
  EXPECT_EQ(LoadRotorSettings(headless.platform().files, rotator, false)->report,
            "rotor.ini : Zeile 0 : nicht gefunden!");

  // CRLF line ends must be read as plain line ends: MODE 0 and TIMER 45 arrive without a stray
  // '\r' spoiling the numbers.
  WriteFile("MODE = 0;\r\nTIMER = 45;\r\n");
  ASSERT_EQ(LoadRotorSettings(headless.platform().files, rotator, true), std::nullopt);
  EXPECT_EQ(rotator.updateMode, 0);
  EXPECT_EQ(rotator.updateInterval, 45);
}

}  // namespace
}  // namespace satwatch
