/*
 * These tests drive the dialog that imports one satellite's element set from a named file into
 * satellite 1 of the running table and into ELEMENTE.DAT. The fixture builds a headless platform,
 * loads satellite 1 from the older pair and writes the element file and a fresh file. Each Import
 * call queues keystrokes and then runs the dialog. The WatchingClock captures the screen whenever
 * the dialog pauses, so messages shown during those waits can be checked afterwards.
 */
#include "dialogs/element_import_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "common/file_size_limit.h"
#include "elements/element_parsers.h"
#include "platform/headless.h"

namespace satwatch {
namespace {

const std::string kLine1 = "1 07530U 74089B   18020.92882759 -.00000031  00000-0  83259-4 0  9990";
const std::string kLine2 = "2 07530 101.6660 350.5859 0011799 260.7489 115.8236 12.53630761975916";
// The same satellite ten days earlier.
const std::string kOldLine1 =
    "1 07530U 74089B   18010.92882759 -.00000031  00000-0  83259-4 0  9999";
const std::string kOldLine2 =
    "2 07530 101.6660 350.5859 0011799 260.7489 115.8236 12.53630761975916";
const std::string kUosat =
    "UOSAT 2 (UO-11)\n"
    "1 14781U 84021B   18020.70748358  .00000070  00000-0  14796-4 0  9997\n"
    "2 14781  97.6694  63.0532 0008022 197.3881 162.7059 14.82974769822584\n";
// The element file's name line is lowercase and 14 characters long, so with its newline the first
// 15 bytes are the name line alone.
const std::string kElementFile = "oscar 7 (ao-7)\n" + kOldLine1 + "\n" + kOldLine2 + "\n" + kUosat;

// The scripted clock, keeping the screen as it stood when the program waited.
class WatchingClock : public Clock {
 public:
  // Only Sleep adds behaviour: it appends the whole screen text before each pause, so a message
  // held on screen while the dialog waits lands in seen.
  WatchingClock(ScriptedClock& clock, TextScreen& screen) : clock_(clock), screen_(screen) {}
  CalendarDate Today() override { return clock_.Today(); }
  double SecondsOfDay() override { return clock_.SecondsOfDay(); }
  void Sleep(int ms) override {
    seen += screen_.Text();
    clock_.Sleep(ms);
  }
  std::string seen;

 private:
  ScriptedClock& clock_;
  TextScreen& screen_;
};

class ElementImportDialogTest : public ::testing::Test {
 protected:
  // Two slots are made but the count is one, and only index 1 is filled. Inclination is
  // overwritten with 1.5 after parsing, so any later change shows that the import touched the
  // table.
  ElementImportDialogTest() {
    auto& table = state.satellites;
    table.entries.push_back(std::make_unique<ElementSet>());
    table.entries.push_back(std::make_unique<ElementSet>());
    table.count = 1;
    table[1].name = "OSCAR 7 (AO";
    table[1].nameLine = "OSCAR 7 (AO-7)";
    ParseTwoLineSet(kOldLine1, kOldLine2, table[1]);
    table[1].inclination = 1.5;
    Put("ELEMENTE.DAT", kElementFile);
    Put("fresh.txt", "OSCAR 7 (AO-7) fresh\n" + kLine1 + "\n" + kLine2 + "\n");
    // Attribute 0x07 is set here so the tests can confirm the dialog restores it on exit.
    host.screen.SetAttribute(0x07);
  }
  void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(host.Directory() / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(host.Directory() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Keys are queued before the call because the dialog reads them from the scripted input while it
  // runs.
  void Import(std::string_view keys) {
    host.input.PushKeys(keys);
    ImportElementSet(state, platform, 1);
  }

  HeadlessPlatform host;
  // Declared after host and before platform, since members initialise in declaration order: the
  // clock binds to host's clock and screen, and platform takes the clock.
  WatchingClock clock{host.clock, host.screen};
  Platform platform{host.screen, host.input,   clock,     host.speaker,
                    host.heap,   host.files(), &host.port};
  ProgramState state;
};

TEST_F(ElementImportDialogTest, TakesThePairIntoTheTableAndTheElementFile) {
  const std::string before = host.screen.Text();
  Import("fresh.txt\r");
  EXPECT_NEAR(static_cast<double>(state.satellites[1].inclination), 101.666, 1e-9);
  EXPECT_EQ(state.satellites[1].catalogNumber, 7530);
  // Only the satellite's two lines change; its name line stays as written.
  EXPECT_EQ(Read("ELEMENTE.DAT"), "oscar 7 (ao-7)\n" + kLine1 + "\n" + kLine2 + "\n" + kUosat);
  // The backup holds the file as it stood before the write.
  EXPECT_EQ(Read("ELEMENTE.OLD"), kElementFile);
  EXPECT_EQ(host.screen.Text(), before);
  EXPECT_EQ(host.screen.Attribute(), 0x07);

  // A second import of the same set changes nothing, and the copy of the
  // file before the first stays.
  Import("fresh.txt\r");
  EXPECT_EQ(Read("ELEMENTE.OLD"), kElementFile);
  // An empty seen means the dialog never paused, so it showed no message.
  EXPECT_TRUE(clock.seen.empty());  // no message
}

TEST_F(ElementImportDialogTest, AnOlderSetIsTakenOnlyWhenTheUserSaysSo) {
  Put("older.txt", "OSCAR 7\n" + kOldLine1 + "\n" + kOldLine2 + "\n");
  Import("fresh.txt\r");
  const std::string fresh = Read("ELEMENTE.DAT");
  // The older set's epoch is ten days earlier, so the dialog asks first; N refuses and leaves both
  // the table and the file as they were.
  Import("older.txt\rN");
  EXPECT_NEAR(static_cast<double>(state.satellites[1].inclination), 101.666, 1e-9);
  EXPECT_EQ(Read("ELEMENTE.DAT"), fresh);
  Import("older.txt\rY");
  EXPECT_EQ(Read("ELEMENTE.DAT"),
            kElementFile.substr(0, 15) + kOldLine1 + "\n" + kOldLine2 + "\n" + kUosat);
  // The backup is replaced by the file as it stood after the first import.
  EXPECT_EQ(Read("ELEMENTE.OLD"), fresh);
}

TEST_F(ElementImportDialogTest, ProblemsAreShownAndChangeNothing) {
  std::string bad = kLine1;
  bad.back() = '1';
  Put("bad.txt", "OSCAR 7 (AO-7)\n" + bad + "\n" + kLine2 + "\n");
  // A name line that begins like the satellite's names another one.
  Put("other.txt", "OSCAR 7 (AO-7) B\n" + kUosat.substr(16));
  // A listing begins like a verbose set but holds none; a verbose set with a
  // value out of range is a bad one.
  Put("listing.txt",
      "Satellite: OSCAR 7 (AO-7)\nLocation : JO50SE\n\n  Date    Time   Azimuth Elevation\n");
  Put("badverbose.txt", "Satellite: OSCAR 7 (AO-7)\nInclination: 999\n");
  const struct {
    const char* keys;
    const char* message;
  } cases[] = {
      {"missing.txt\r", "no such file!!! "},    {"other.txt\r", "no such satellite!!! "},
      {"bad.txt\r", "bad checksum!!! "},        {"listing.txt\r", "no such satellite!!! "},
      {"badverbose.txt\r", "bad checksum!!! "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    clock.seen.clear();
    Import(c.keys);
    EXPECT_NE(clock.seen.find(c.message), std::string::npos);
    EXPECT_EQ(state.satellites[1].inclination, 1.5);
    EXPECT_EQ(Read("ELEMENTE.DAT"), kElementFile);
    // A refused import writes no backup at all.
    EXPECT_FALSE(host.files().Find("ELEMENTE.OLD").has_value());
  }
  state.settings.english = false;
  clock.seen.clear();
  Import("missing.txt\r");
  EXPECT_NE(clock.seen.find("Datei nicht gefunden!!! "), std::string::npos);
}

TEST_F(ElementImportDialogTest, AnEmptyNameClosesTheWindowAtOnce) {
  const std::string before = host.screen.Text();
  Import("\r");
  EXPECT_EQ(host.screen.Text(), before);
  EXPECT_EQ(Read("ELEMENTE.DAT"), kElementFile);
  EXPECT_TRUE(clock.seen.empty());
}

TEST_F(ElementImportDialogTest, AFailedWriteKeepsElementeDatAndTheOldElements) {
  {
    // Capping writes at half the file's size makes the write of ELEMENTE.DAT fail; the block ends
    // the cap before the file is read back.
    const FileSizeLimit limit(kElementFile.size() / 2);
    Import("fresh.txt\r");
  }
  EXPECT_NE(clock.seen.find("ELEMENTE.DAT not written!!! "), std::string::npos);
  EXPECT_EQ(Read("ELEMENTE.DAT"), kElementFile);
  EXPECT_EQ(state.satellites[1].inclination, 1.5);
}

}  // namespace
}  // namespace satwatch
