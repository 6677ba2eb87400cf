// The update of all element sets from a file while the program runs: the
// file named (or the one offered), the report in its box, the running table
// and ELEMENTE.DAT changed together, marks, order and highlight kept.

#include "dialogs/element_update_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "config/read_reporter.h"
#include "elements/element_file.h"
#include "elements/element_format.h"
#include "elements/element_records.h"
#include "platform/headless.h"
#include "state/program_files.h"

namespace satwatch {
namespace {

const std::string kFamily =
    "BEESAT-2\n"
    "1 39136U 13015G   18020.75272165  .00000890  00000-0  56187-4 0  9996\n"
    "2 39136  64.8687 257.5461 0030124 252.9536 106.8289 15.15811549261851\n"
    "BEESAT\n"
    "1 35933U 09051C   18020.39366041  .00000114  00000-0  36669-4 0  9991\n"
    "2 35933  98.5264 169.6468 0005068 326.0345  34.0527 14.56221281441957\n"
    "BEESAT-3\n"
    "1 39135U 13015F   18020.76807880  .00000759  00000-0  48755-4 0  9990\n"
    "2 39135  64.8684 255.1026 0030936 253.5500 106.2225 15.16327984261903\n"
    "BEESAT-4\n"
    "1 41619U 16040W   18020.72425099  .00001410  00000-0  65326-4 0  9993\n"
    "2 41619  97.4355  85.7967 0012535  34.4517 325.7529 15.21676321 75669\n";

class ElementUpdateDialogTest : public ::testing::Test {
 protected:
  ElementUpdateDialogTest() {
    Put("ELEMENTE.DAT", kFamily);
    EXPECT_EQ(ReadElementText(state, host.heap, kFamily, SilentReporter()).problem, std::nullopt);
    state.satellites[3].selected = true;
    state.run.selectedSatellite = 2;
    // The report box as it stood while it waited for its keys.
    host.input.SetPollHook([this] {
      const std::string text = host.screen.Text();
      if (text.find("Element update") != std::string::npos) box = text;
    });
  }
  void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(host.Directory() / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(host.Directory() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The family's set of the satellite, moved on by `days`, as three lines.
  static std::string Moved(std::int32_t number, long double days) {
    for (ElementRecord r : ReadLineRecords(kFamily, true)) {
      if (r.set.catalogNumber != number) continue;
      r.set.epoch += days;
      const auto [line1, line2] = FormatTwoLineSet(r.set, r.extras);
      return r.nameLine + "\n" + line1 + "\n" + line2 + "\n";
    }
    return {};
  }
  int Run(std::string_view keys) {
    box.clear();
    host.input.PushKeys(keys);
    host.input.PushKey(keys::kEsc);  // closes the report
    return RunElementUpdate(state, host.platform());
  }

  HeadlessPlatform host;
  ProgramState state;
  std::string box;
};

TEST_F(ElementUpdateDialogTest, TakesNewerSetsIntoTheTableAndTheFileAndShowsTheReport) {
  const DayNumber beesat2 = state.satellites[1].epoch;
  const DayNumber beesat = state.satellites[2].epoch;
  Put("fresh.tle", Moved(39136, -1) + Moved(35933, 1));  // BEESAT-2 older, BEESAT newer
  EXPECT_EQ(Run("fresh.tle\r"), 1);
  EXPECT_NEAR(static_cast<double>(state.satellites[2].epoch - beesat), 1, 1e-8);
  EXPECT_EQ(state.satellites[1].epoch, beesat2);
  EXPECT_EQ(state.satellites[2].name, "BEESAT     ");
  EXPECT_TRUE(state.satellites[3].selected);
  EXPECT_EQ(state.run.selectedSatellite, 2);
  EXPECT_NE(box.find("BEESAT                 2018-01-20 09:26 -> 2018-01-21 09:26"),
            std::string::npos)
      << box;
  EXPECT_NE(box.find("BEESAT-2               2018-01-20 18:03 -> 2018-01-19 18:03  older: kept"),
            std::string::npos);
  EXPECT_NE(box.find("Updated 1, already current 0, older in the files (not taken) 1, not in the"),
            std::string::npos);
  EXPECT_EQ(Read("ELEMENTE.OLD"), kFamily);
  const std::size_t beesatAt = kFamily.find("BEESAT\n"), nextAt = kFamily.find("BEESAT-3");
  EXPECT_EQ(Read("ELEMENTE.DAT"),
            kFamily.substr(0, beesatAt) + Moved(35933, 1) + kFamily.substr(nextAt));
  EXPECT_EQ(host.screen.Text().find("Element update"), std::string::npos);  // the box is gone

  // The name is offered again: Enter takes it; nothing newer now.
  EXPECT_EQ(state.run.lastUpdateFile, "fresh.tle");
  EXPECT_EQ(Run("\r"), 0);
  EXPECT_NE(box.find("Updated 0, already current 1, older in the files (not taken) 1"),
            std::string::npos)
      << box;
  EXPECT_EQ(Read("ELEMENTE.OLD"), kFamily);
}

TEST_F(ElementUpdateDialogTest, OffersTheSettingsFileAndChangesNothingWithoutAFile) {
  state.settings.updateFile = "missing.tle";
  EXPECT_EQ(Run("\r"), 0);
  EXPECT_NE(box.find("missing.tle: no such file; nothing changed."), std::string::npos) << box;
  EXPECT_EQ(Read("ELEMENTE.DAT"), kFamily);
  EXPECT_FALSE(host.files().Find("ELEMENTE.OLD").has_value());
  // Esc in the form: no box at all.
  box.clear();
  host.input.PushKey(keys::kEsc);
  EXPECT_EQ(RunElementUpdate(state, host.platform()), 0);
  EXPECT_EQ(box, "");
}

}  // namespace
}  // namespace satwatch
