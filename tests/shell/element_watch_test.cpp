// ELEMENTE.DAT replaced on disk while the program runs: noticed, offered,
// and reloaded with the marks, the highlighted satellite and the transponder
// modes kept; a file that cannot be read leaves the table as it was.

#include "shell/main_screen/element_watch.h"

#include <gtest/gtest.h>

#include <fstream>

#include "config/read_reporter.h"
#include "elements/element_file.h"
#include "platform/headless.h"
#include "state/program_files.h"

namespace satwatch {
namespace {

// Three element sets in the three-line form: a name line and two numbered lines. Each set starts
// with its name line, so the sets can be joined into one file in any order.
const std::string kBeesat =
    "BEESAT\n"
    "1 35933U 09051C   18020.39366041  .00000114  00000-0  36669-4 0  9991\n"
    "2 35933  98.5264 169.6468 0005068 326.0345  34.0527 14.56221281441957\n";
const std::string kBeesat2 =
    "BEESAT-2\n"
    "1 39136U 13015G   18020.75272165  .00000890  00000-0  56187-4 0  9996\n"
    "2 39136  64.8687 257.5461 0030124 252.9536 106.8289 15.15811549261851\n";
const std::string kBeesat3 =
    "BEESAT-3\n"
    "1 39135U 13015F   18020.76807880  .00000759  00000-0  48755-4 0  9990\n"
    "2 39135  64.8684 255.1026 0030936 253.5500 106.2225 15.16327984261903\n";

class ElementWatchTest : public ::testing::Test {
 protected:
  // Loads the three sets and records the file as loaded, so the watch compares later versions
  // against it. It then marks BEESAT-2, gives BEESAT-3 loaded modes and highlights it. Index 0
  // holds the Sun, so the sets sit at 1 to 3.
  ElementWatchTest() {
    Put(kBeesat + kBeesat2 + kBeesat3);
    EXPECT_EQ(LoadElementFile(state, host.files(), host.heap, SilentReporter()).problem,
              std::nullopt);
    RememberElementFile(state, host.files());
    state.satellites[2].selected = true;           // BEESAT-2
    state.satellites[3].modes.modesLoaded = true;  // BEESAT-3
    state.satellites[3].modes.modeCount = 1;
    state.run.selectedSatellite = 3;
  }
  void Put(const std::string& text) {
    // Binary and truncated, so the file holds exactly the given bytes.
    std::ofstream(host.Directory() / "ELEMENTE.DAT", std::ios::binary | std::ios::trunc) << text;
  }
  HeadlessPlatform host;
  ProgramState state;
};

// The reload matches satellites by catalogue number, not by position. BEESAT-3 moves from 3 to 1
// and keeps its modes and the highlight, while BEESAT-2 stays at 2 with its mark.
TEST_F(ElementWatchTest, AChangedFileIsOfferedAndReloadedKeepingMarksAndHighlight) {
  WatchElementFile(state, host.files());
  EXPECT_FALSE(state.run.elementFileChanged);
  // A download puts BEESAT-3 first and drops BEESAT.
  Put(kBeesat3 + "# fetched again\n" + kBeesat2);
  WatchElementFile(state, host.files());
  ASSERT_TRUE(state.run.elementFileChanged);

  ASSERT_TRUE(ReloadElementFile(state, host.platform()));
  EXPECT_FALSE(state.run.elementFileChanged);
  ASSERT_EQ(state.satellites.count, 2);
  EXPECT_EQ(state.satellites[1].catalogNumber, 39135);
  EXPECT_EQ(state.satellites[2].catalogNumber, 39136);
  EXPECT_TRUE(state.satellites[2].selected);
  EXPECT_FALSE(state.satellites[1].selected);
  EXPECT_TRUE(state.satellites[1].modes.modesLoaded);
  EXPECT_EQ(state.run.selectedSatellite, 1);  // BEESAT-3 stays highlighted
  EXPECT_EQ(state.run.elementNotice.substr(0, 37), "ELEMENTE.DAT reloaded: 2 satellites, ");
  // The reload records the new file, so a further watch sees no change.
  WatchElementFile(state, host.files());
  EXPECT_FALSE(state.run.elementFileChanged);
}

TEST_F(ElementWatchTest, AFileThatCannotBeReadLeavesTheTable) {
  // The second set's mean motion cannot be read, so the whole file is refused.
  Put(kBeesat + "SATELLITE: X\nMEAN MOTION: fast\n");
  WatchElementFile(state, host.files());
  ASSERT_TRUE(state.run.elementFileChanged);
  // On failure the table, the marks and the highlight stay as loaded, and the reader's message
  // reaches the notice.
  EXPECT_FALSE(ReloadElementFile(state, host.platform()));
  ASSERT_EQ(state.satellites.count, 3);
  EXPECT_EQ(state.satellites[2].catalogNumber, 39136);
  EXPECT_TRUE(state.satellites[2].selected);
  EXPECT_EQ(state.run.selectedSatellite, 3);
  EXPECT_NE(state.run.elementNotice.find("Mean motion falsch!!!"), std::string::npos)
      << state.run.elementNotice;
  EXPECT_EQ(state.satellites.entries.size(), 4u);  // the Sun and the three, nothing more
}

}  // namespace
}  // namespace satwatch
