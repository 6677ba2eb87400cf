// The choice of the second site from OBSERVER.DAT: the list window, the
// search field, the keys and paging, Enter and Esc.

#include "shell/sites/second_site.h"

#include <fstream>
#include <map>

#include "config/observer_list_file.h"
#include "core/locator.h"
#include "shell/sites/observer_loading.h"
#include "shell_fixture.h"

namespace satwatch {
namespace {

constexpr const char* kTenSites =
    "# ten sites\n"
    "'Aachen, Germany' 6.083, 50.783, 205;\n"
    "'Berlin, Germany' 13.4, 52.517, 34;\n"
    "'Cairo, Egypt' 31.25, 30.05, 23;\n"
    "'Dakar, Senegal' -17.45, 14.683, 24;\n"
    "'Edinburgh, UK' -3.183, 55.95, 41;\n"
    "'Fairbanks, Alaska' -147.717, 64.817, 133;\n"
    "'Geneva, Switzerland' 6.15, 46.2, 375;\n"
    "'Hobart, Australia' 147.32, -42.883, 54;\n"
    "'Ibadan, Nigeria' 3.9, 7.433, 227;\n"
    "'Juneau, Alaska' -134.417, 58.3, 7;\n";

class SecondSite : public ShellTest {
 protected:
  void WriteObservers(const std::string& text) {
    std::ofstream(headless.Directory() / "OBSERVER.DAT", std::ios::binary) << text;
  }

  // The last screen with the site list open, and with the two-site table.
  void RecordScreens() {
    headless.input.SetPollHook([this] {
      if (Row(4).find(" 2nd observer site ") != std::string::npos) listScreen = screen().Text();
      if (state.run.twoSiteMode) twoSiteScreen = screen().Text();
      if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
        throw std::runtime_error("the program kept waiting after the script ended");
    });
  }

  // Rows top..bottom, columns left..right of a recorded screen.
  static std::string Area(const std::string& text, int left, int top, int right, int bottom) {
    std::string area;
    for (int row = top; row <= bottom; ++row)
      area += text.substr(static_cast<std::size_t>((row - 1) * 81 + left - 1),
                          static_cast<std::size_t>(right - left + 1)) +
              "\n";
    return area;
  }

  // The screen just before each key of the list is read, by the number of
  // keys left in the script.
  struct Shot {
    std::string text;
    std::vector<std::uint8_t> colours;
    std::uint8_t At(int column, int row) const {
      return colours[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)];
    }
    std::string Cells(int row, int from, int to) const {
      return text.substr(static_cast<std::size_t>((row - 1) * 81 + from - 1),
                         static_cast<std::size_t>(to - from + 1));
    }
  };
  void ShootBeforeEveryKey() {
    headless.input.SetPollHook([this] {
      Shot shot{screen().Text(), {}};
      for (int row = 1; row <= kScreenRows; ++row)
        for (int column = 1; column <= kScreenColumns; ++column)
          shot.colours.push_back(ColourAt(column, row));
      shots.try_emplace(headless.input.ScriptSize(), std::move(shot));
    });
  }

  // Loads the list (which would take keys typed ahead) and runs the choice
  // on the keys that pushKeys scripts.
  void SelectWithKeys(const std::function<void()>& pushKeys) {
    LoadObserverList(state, platform());
    ASSERT_EQ(state.observers.state, ObserverListState::kLoaded);
    ShootBeforeEveryKey();
    pushKeys();
    SelectSecondSite(state, platform());
    EXPECT_TRUE(headless.input.ScriptEmpty());
  }

  std::string listScreen, twoSiteScreen;
  std::map<std::size_t, Shot> shots;
};

TEST_F(SecondSite, TypedLettersFindTheSiteAndEnterTakesIt) {
  LoadSatellites(2);
  WriteObservers(kTenSites);
  RecordScreens();
  headless.input.PushKeys("T");   // two sites: the list opens
  headless.input.PushPause(100);  // keys typed while the list loads would be dropped
  headless.input.PushKeys("h");   // Hobart, entry 8
  headless.input.PushKey(keys::kEnter);
  headless.input.PushPause(800);
  headless.input.PushKey(keys::kEsc);  // back to the own site
  headless.input.PushPause(800);
  RunScreen();

  // The window (5,4)-(75,24) before Enter: entries 1 to 10 shown, 8 lit.
  const std::string& before = listScreen;
  // The title starts at column 5 + (70 - 19) div 2 = 30.
  EXPECT_EQ(Area(before, 5, 4, 75, 4), "\xC9" + std::string(24, '\xCD') + " 2nd observer site " +
                                           std::string(26, '\xCD') + "\xBB\n");
  const std::string rule = std::string(25, '\xC4') + "\xC2" + std::string(9, '\xC4') + "\xC2" +
                           std::string(11, '\xC4') + "\xC2" + std::string(9, '\xC4') + "\xC2" +
                           std::string(11, '\xC4');
  const std::string blank(69, ' ');
  const std::string expected =
      "Observer                  Longitude  Latitude    Height    Locator   \n" + rule + "\n" +
      "Aachen, Germany          \xB3   6.0830\xB3  50.7830  \xB3 205.000 \xB3   JO30AS  \n"
      "Berlin, Germany          \xB3  13.4000\xB3  52.5170  \xB3  34.000 \xB3   JO62QM  \n"
      "Cairo, Egypt             \xB3  31.2500\xB3  30.0500  \xB3  23.000 \xB3   KM50PB  \n"
      "Dakar, Senegal           \xB3 -17.4500\xB3  14.6830  \xB3  24.000 \xB3   IK14GQ  \n"
      "Edinburgh, UK            \xB3  -3.1830\xB3  55.9500  \xB3  41.000 \xB3   IO85JW  \n"
      "Fairbanks, Alaska        \xB3-147.7170\xB3  64.8170  \xB3 133.000 \xB3   BP64DT  \n"
      "Geneva, Switzerland      \xB3   6.1500\xB3  46.2000  \xB3 375.000 \xB3   JN36BE  \n"
      "Hobart, Australia        \xB3 147.3200\xB3 -42.8830  \xB3  54.000 \xB3   QE37PC  \n"
      "Ibadan, Nigeria          \xB3   3.9000\xB3   7.4330  \xB3 227.000 \xB3   JJ17WK  \n"
      "Juneau, Alaska           \xB3-134.4170\xB3  58.3000  \xB3   7.000 \xB3   CO28SH  \n" +
      blank + "\n" + blank + "\n" + blank + "\n" + blank + "\n" + blank + "\n" + blank + "\n" +
      " 8/10                                           H_.................  \n";
  EXPECT_EQ(Area(before, 6, 5, 74, 23), expected);

  EXPECT_EQ(state.settings.secondSite.name, "Hobart, Australia");
  const ObserverSite& site = state.settings.secondSite;
  EXPECT_NEAR(static_cast<double>(site.longitude), 147.32, 1e-4);
  EXPECT_NEAR(static_cast<double>(site.latitude), -42.883, 1e-4);
  EXPECT_NEAR(static_cast<double>(site.height), 54, 1e-4);
  EXPECT_EQ(state.settings.secondLocator, "QE37PC");
  EXPECT_NE(site.siteX, 0) << "the site is prepared";

  // The two-site table names the new site.
  const std::string& twoSites = twoSiteScreen;
  EXPECT_NE(Area(twoSites, 1, 2, 80, 2).find("(QE37PC) Hobart, Australia"), std::string::npos);
  EXPECT_FALSE(state.run.twoSiteMode);
}

// Screen columns of the search field: the typed text from 54, dots to 72.
constexpr int kFieldRow = 23;

TEST_F(SecondSite, SearchFieldBeepsOnNoMatchAndBackspaceTakesBack) {
  WriteObservers(kTenSites);
  state.settings.secondSite.name = "Before";
  state.settings.secondLocator = "JO50SE";
  SelectWithKeys([&] {
    headless.input.PushKeys("bq\be");
    headless.input.PushKey(keys::kEsc);
  });

  const Shot& berlin = shots.at(4);  // before q
  EXPECT_EQ(berlin.Cells(kFieldRow, 54, 72), "B_" + std::string(17, '.'));
  EXPECT_EQ(berlin.Cells(kFieldRow, 7, 16), "2/10      ");
  EXPECT_EQ(berlin.At(6, 8), kWhiteOnMagenta) << "Berlin lit";
  EXPECT_EQ(berlin.At(6, 7), 0x30) << "a plain name, black on cyan";
  EXPECT_EQ(berlin.At(31, 8), 0x31) << "values blue on cyan";
  EXPECT_EQ(berlin.At(54, kFieldRow), 0x31) << "typed text blue";
  EXPECT_EQ(berlin.At(55, kFieldRow), 0xB0) << "blinking black mark";
  EXPECT_EQ(berlin.At(56, kFieldRow), 0x30);

  const Shot& noMatch = shots.at(3);  // BQ matched nothing
  EXPECT_EQ(noMatch.Cells(kFieldRow, 54, 72), berlin.Cells(kFieldRow, 54, 72));
  EXPECT_EQ(headless.speaker.Tones(), (std::vector<RecordedTone>{{1000, 100}}));

  const Shot& empty = shots.at(2);  // after Backspace
  EXPECT_EQ(empty.Cells(kFieldRow, 54, 72), "_" + std::string(18, '.'));
  EXPECT_EQ(empty.At(6, 8), kWhiteOnMagenta) << "the highlight stays";

  const Shot& edinburgh = shots.at(1);
  EXPECT_EQ(edinburgh.Cells(kFieldRow, 7, 16), "5/10      ");
  EXPECT_EQ(edinburgh.At(6, 11), kWhiteOnMagenta);

  // Esc: the second site stays as it was, and the window is gone.
  EXPECT_EQ(state.settings.secondSite.name, "Before");
  EXPECT_EQ(state.settings.secondLocator, "JO50SE");
  EXPECT_EQ(Row(4).find(" 2nd observer site "), std::string::npos);
}

// Unmatched characters beep only with sound on, and a long paste of them
// beeps once instead of once a character.
TEST_F(SecondSite, MissesBeepOnlyWithSoundAndOncePerPaste) {
  WriteObservers(kTenSites);
  struct Case {
    const char* label;
    bool sound;
    std::vector<RecordedTone> tones;
  } cases[] = {{"sound off", false, {}}, {"sound on", true, {{1000, 100}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    headless.speaker.Clear();
    state.settings.soundEnabled = c.sound;
    SelectWithKeys([&] {
      headless.input.PushKeys("b" + std::string(500, 'q') + "e");
      headless.input.PushKey(keys::kEsc);
    });
    EXPECT_EQ(headless.speaker.Tones(), c.tones);
    EXPECT_EQ(shots.at(1).Cells(kFieldRow, 54, 72), "BE_" + std::string(16, '.'))
        << "the search goes on behind the paste";
    shots.clear();
  }
}

// The demo list: 1725 sites, 16 at a time.
TEST_F(SecondSite, PagingCursorKeysAndSearchInALongList) {
  WriteObservers(ReadDemoFile("OBSERVER.DAT"));
  SelectWithKeys([&] {
    for (KeyWord key :
         {keys::kPgDn, keys::kDown, keys::kPgUp, keys::kUp, keys::kUp, keys::kUp, keys::kPgUp})
      headless.input.PushKey(key);
    headless.input.PushKeys("zi\b\bwhita");
    headless.input.PushKey(keys::kPgDn);
    headless.input.PushKey(keys::kDown);
    headless.input.PushKey(keys::kEnter);
  });

  const std::vector<ObserverEntry>& entries = state.observers.entries;
  ASSERT_EQ(entries.size(), 1725u);
  // The name on list row 1, the lit row and the count, just before the key
  // that leaves `left` keys in the script.
  auto list = [&](std::size_t left) {
    const Shot& shot = shots.at(left);
    int lit = 0;
    for (int row = 7; row <= 22; ++row)
      if (shot.At(6, row) == kWhiteOnMagenta) lit = row - 6;
    std::string first = shot.Cells(7, 6, 30);
    first.erase(first.find_last_not_of(' ') + 1);
    return first + " | " + std::to_string(lit) + " | " + shot.Cells(kFieldRow, 7, 16);
  };
  auto entry = [&](int number) { return entries[static_cast<std::size_t>(number - 1)].name; };
  int zinder = 0;
  while (entries[static_cast<std::size_t>(zinder)].name != "Zinder, Niger") ++zinder;
  ++zinder;

  EXPECT_EQ(list(19), entry(1) + " | 1 | 1/1725    ");
  EXPECT_EQ(list(18), entry(17) + " | 16 | 32/1725   ") << "PgDn";
  EXPECT_EQ(list(17), entry(18) + " | 16 | 33/1725   ") << "Down on row 16 moves the list";
  EXPECT_EQ(list(16), entry(2) + " | 1 | 2/1725    ") << "PgUp";
  EXPECT_EQ(list(15), entry(1) + " | 1 | 1/1725    ") << "Up on row 1 moves the list";
  EXPECT_EQ(list(13), entry(1) + " | 1 | 1/1725    ") << "Up on entry 1: nothing";
  EXPECT_EQ(list(12), entry(1) + " | 1 | 1/1725    ") << "PgUp at the top";
  EXPECT_EQ(list(10), entry(zinder) + " | 1 | " + std::to_string(zinder) + "/1725  ")
      << "ZI: shown on row 1, more than 15 follow";
  EXPECT_EQ(list(8), list(10)) << "Backspace to an empty field searches nothing";
  EXPECT_EQ(list(3), entry(1710) + " | 16 | 1725/1725 ") << "WHITA: the last 16 shown";
  EXPECT_EQ(list(2), entry(1710) + " | 1 | 1710/1725 ") << "PgDn beyond the end";
  EXPECT_EQ(list(1), entry(1710) + " | 2 | 1711/1725 ");
  EXPECT_EQ(state.settings.secondSite.name, entry(1711));
}

}  // namespace
}  // namespace satwatch
