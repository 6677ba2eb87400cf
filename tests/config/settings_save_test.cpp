#include "config/settings_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/write_failures.h"
#include "config/settings_file.h"
#include "platform/files.h"
#include "state/program_files.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

// A file as users keep it: comments, a German alias, a key this program does
// not know, values with comments behind them and name lists whose names are
// also keys.
constexpr char kUserFile[] =
    "# my station\r\n"
    "CALL = DL1ABC;   home call\r\n"
    "LOCATOR=JO50SE;\r\n"
    "SPUR = 1;\r\n"
    "BEACON = 145.800; kept for another tool\r\n"
    "SEQUENCE\r\n"
    "AOS\r\n"
    "END\r\n"
    "  # indented comment\r\n"
    "SOUND = 1; # beeps\r\n";

class SettingsSave : public ::testing::Test {
 protected:
  SettingsSave() {
    folder = std::filesystem::temp_directory_path() /
             ("satwatch_settings_save_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~SettingsSave() override { std::filesystem::remove_all(folder); }
  void Put(const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  std::string Get(const std::string& name) { return FileBytes(folder / name); }

  std::filesystem::path folder;
};

TEST_F(SettingsSave, ValuesWrittenInPlaceAndEverythingElseKept) {
  ProgramState state;
  ASSERT_FALSE(LoadSettingsText(state, kUserFile));
  Settings& s = state.settings;
  s.callSign = "DK9XY";
  s.locator = "JN58TD";
  s.ownSite.height = 512.5L;
  s.trackEnabled = false;
  s.soundEnabled = false;
  s.sgp4Model = true;
  const std::string text = UpdatedSettingsText(kUserFile, s);

  EXPECT_EQ(text.substr(0, text.find("SGP4")),
            "# my station\r\n"
            "CALL = DK9XY;   home call\r\n"
            "LOCATOR=JN58TD;\r\n"
            "SPUR = 0;\r\n"
            "BEACON = 145.800; kept for another tool\r\n"
            "SEQUENCE\r\n"
            "AOS\r\n"
            "END\r\n"
            "  # indented comment\r\n"
            "SOUND = 0; # beeps\r\n"
            "HEIGHT = 512.5;\r\n"
            "POINTS = 50;\r\n"
            "TIME = 0;\r\n"
            "AOS = 0;\r\n"
            "FOOTPRINT = 1;\r\n"
            "MILES = 0;\r\n"
            "ENGLISH = 1;\r\n"
            "ROTOR = 0;\r\n");

  // Read back, the file gives what was saved; the list is untouched.
  ProgramState again;
  ASSERT_FALSE(LoadSettingsText(again, text));
  EXPECT_EQ(again.settings.callSign, "DK9XY");
  EXPECT_EQ(again.settings.locator, "JN58TD");
  EXPECT_EQ(again.settings.ownSite.height, 512.5L);
  EXPECT_FALSE(again.settings.trackEnabled);
  EXPECT_FALSE(again.settings.soundEnabled);
  EXPECT_TRUE(again.settings.sgp4Model);
  EXPECT_EQ(again.settings.selectionNames, std::vector<std::string>{"AOS"});
  // Writing the same settings again changes nothing.
  EXPECT_EQ(UpdatedSettingsText(text, again.settings), text);
}

// A station without a call sign or locator yet (a first start that leaves
// them empty) saves a file the reader takes: the empty keys are left out.
TEST_F(SettingsSave, EmptyCallAndLocatorReadBack) {
  for (const char* file : {"", kUserFile}) {
    ProgramState state;
    ASSERT_FALSE(LoadSettingsText(state, file));
    state.settings.callSign.clear();
    state.settings.locator.clear();
    state.settings.ownSite.height = 80;
    const std::string text = UpdatedSettingsText(file, state.settings);
    ProgramState again;
    ASSERT_FALSE(LoadSettingsText(again, text)) << text;
    EXPECT_EQ(again.settings.callSign, "");
    EXPECT_EQ(again.settings.ownSite.height, 80);
    EXPECT_EQ(text.find("CALL"), std::string::npos) << text;
  }
}

TEST_F(SettingsSave, TheOldFileBecomesTheBackup) {
  Put("SATELLIT.INI", kUserFile);
  ProgramState state;
  ASSERT_FALSE(LoadSettingsText(state, kUserFile));
  state.settings.mapPoints = 120;
  const Files files(folder);
  ASSERT_EQ(SaveSettings(state.settings, files), SettingsSaveResult::kSaved);
  EXPECT_EQ(Get("SATELLIT.BAK"), kUserFile);
  EXPECT_NE(Get("SATELLIT.INI").find("POINTS = 120;"), std::string::npos);
  EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"SATELLIT.BAK", "SATELLIT.INI"}));
}

// A byte-order mark an editor put in front stays on the saved file, and the
// backup is the old file byte for byte, mark and all.
TEST_F(SettingsSave, AByteOrderMarkStaysAndTheBackupIsAByteCopy) {
  const std::string marked = "\xEF\xBB\xBF" + std::string(kUserFile);
  Put("SATELLIT.INI", marked);
  ProgramState state;
  ASSERT_FALSE(LoadSettingsText(state, kUserFile));
  state.settings.mapPoints = 120;
  ASSERT_EQ(SaveSettings(state.settings, Files(folder)), SettingsSaveResult::kSaved);
  EXPECT_EQ(Get("SATELLIT.BAK"), marked);
  const std::string saved = Get("SATELLIT.INI");
  EXPECT_TRUE(saved.starts_with("\xEF\xBB\xBF")) << saved;
  EXPECT_EQ(saved.find("\xEF\xBB\xBF", 3), std::string::npos);
  EXPECT_NE(saved.find("POINTS = 120;"), std::string::npos);
}

TEST_F(SettingsSave, AFailedWriteLeavesTheOldFile) {
  ProgramState state;
  ASSERT_FALSE(LoadSettingsText(state, kUserFile));
  state.settings.callSign = "DK9XY";
  const Files files(folder);
  ForEveryWriteCall(
      [&] {
        std::filesystem::remove(folder / "SATELLIT.BAK");
        Put("SATELLIT.INI", kUserFile);
      },
      [&] { return SaveSettings(state.settings, files) == SettingsSaveResult::kSaved; },
      [&](int call, bool ok) {
        EXPECT_FALSE(ok) << "call " << call;
        EXPECT_EQ(Get("SATELLIT.INI"), kUserFile) << "call " << call;
      });
}

}  // namespace
}  // namespace satwatch
