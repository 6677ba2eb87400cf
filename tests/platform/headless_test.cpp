/*
 * Checks the headless doubles that stand in for the machine: calendar arithmetic, a scripted
 * clock, a scripted input queue and the HeadlessPlatform that bundles them. The clock moves only
 * when slept or advanced. When a ScriptedInput is given the clock, its waits and pauses move that
 * clock instead of real time. Keys, pauses and mouse events share one queue in push order, and
 * each wait plays at most one mouse event. HeadlessPlatform hands out a Platform whose screen,
 * speaker, port, files and heap are the same recording objects the test inspects.
 */
#include "platform/headless.h"

#include <gtest/gtest.h>

#include "platform/civil_date.h"
#include "platform/key_words.h"

namespace satwatch {
namespace {

// Each date goes to a day count and back and must come out unchanged, with the weekday counted
// from Sunday as 0, so 1970-01-01 gives 4.
TEST(CivilDate, RoundTripsAndWeekdays) {
  struct Case {
    int year, month, day, weekday;
  };
  // The cases include a date before the epoch (a negative day count), a leap day in a year
  // divisible by 400, and the first of March 2100, a century year that is not leap.
  const Case cases[] = {
      {1970, 1, 1, 4},  {1977, 12, 31, 6}, {2000, 2, 29, 2},
      {2018, 1, 21, 0}, {2100, 3, 1, 1},   {1969, 12, 31, 3},
  };
  for (const Case& c : cases) {
    const CalendarDate date = CivilFromDays(DaysFromCivil(c.year, c.month, c.day));
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.day);
    EXPECT_EQ(date.weekday, c.weekday) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(ScriptedClock, AdvancesAcrossMidnightAndYearEnd) {
  ScriptedClock clock;
  // Half a second before the year ends, so the one-second sleep below rolls day, month and year
  // together and lands 0.5 s into the new day.
  clock.SetDateTime(2017, 12, 31, 23, 59, 59.5);
  clock.Sleep(1000);
  EXPECT_EQ(clock.Today().year, 2018);
  EXPECT_EQ(clock.Today().month, 1);
  EXPECT_EQ(clock.Today().day, 1);
  EXPECT_NEAR(clock.SecondsOfDay(), 0.5, 1e-9);
  clock.Advance(-1.0);  // tests may also step back
  EXPECT_EQ(clock.Today().day, 31);
  EXPECT_NEAR(clock.SecondsOfDay(), 86399.5, 1e-9);
  // Only Sleep adds to the slept total; the backward Advance leaves it at 1000.
  EXPECT_EQ(clock.TotalSleptMs(), 1000);
}

TEST(KeyWordForChar, GivesPcScanCodes) {
  struct Case {
    unsigned char ch;
    KeyWord word;
  };
  // Each word keeps a scan code in its high byte and the character's byte in the low one, control
  // characters keep their control byte, and byte 0x84 is read as a code page 437 character.
  const Case cases[] = {
      {'a', 0x1E61},
      {'A', 0x1E41},
      {'z', 0x2C7A},
      {'1', 0x0231},
      {'0', 0x0B30},
      {' ', 0x3920},
      {'\r', keys::kEnter},
      {'\n', keys::kCtrlEnter},
      {0x1B, keys::kEsc},
      {0x08, keys::kBackspace},
      {'\t', keys::kTab},
      {0x13, 0x1F13} /* Ctrl+S */,
      {0x11, 0x1011} /* Ctrl+Q */,
      {0x19, 0x1519} /* Ctrl+Y */,
      {0x84, 0x2884} /* a umlaut */,
      {'.', 0x342E},
      {'?', 0x353F},
  };
  // The byte is printed as a number so that a failing control character is readable.
  for (const Case& c : cases) EXPECT_EQ(KeyWordForChar(c.ch), c.word) << int(c.ch);
}

TEST(ScriptedInput, KeysInOrderThenExhausted) {
  ScriptedInput input;
  // PushKeys queues each character's key word in order, and PushKey queues a ready key word behind
  // them.
  input.PushKeys("Jn");
  input.PushKey(keys::kF1);
  ASSERT_TRUE(input.KeyPressed());
  EXPECT_EQ(input.ReadKey(), 0x244A);
  EXPECT_EQ(input.ReadKey(), 0x316E);
  EXPECT_EQ(input.ReadKey(), keys::kF1);
  EXPECT_FALSE(input.KeyPressed());
  // An empty script throws instead of blocking, so a test that reads too far fails rather than
  // hangs.
  EXPECT_THROW(input.ReadKey(), ScriptExhausted);
}

TEST(ScriptedInput, EmptyScriptWaitsOnTheClock) {
  ScriptedClock clock;
  ScriptedInput input(&clock);
  const long double before = clock.EpochSeconds();
  // With nothing scripted, the wait reports no event after moving the shared clock by the full 250
  // ms.
  EXPECT_FALSE(input.WaitForEvent(250));
  EXPECT_NEAR(clock.EpochSeconds() - before, 0.25, 1e-9);
}

TEST(ScriptedInput, EndlessWaitOnAnEmptyScriptIsStopped) {
  ScriptedInput input;
  input.SetIdleLimit(1000);
  int waits = 0;
  EXPECT_THROW(
      {
        while (!input.KeyPressed()) {
          input.WaitForEvent(50);
          ++waits;
        }
      },
      ScriptExhausted);
  // The test expects 1000 completed waits of 50 ms, so the limit counts waits; counted in
  // milliseconds it would stop after 20.
  EXPECT_EQ(waits, 1000);
}

TEST(ScriptedInput, PauseLetsTimePassBeforeTheNextKey) {
  ScriptedClock clock;
  ScriptedInput input(&clock);
  input.PushPause(1500);
  input.PushKeys("x");
  const long double before = clock.EpochSeconds();
  int waits = 0;
  while (!input.KeyPressed()) {
    EXPECT_FALSE(input.WaitForEvent(1000));
    ++waits;
  }
  // The first wait spends 1 s of the 1.5 s pause, and the second ends with the pause after 0.5 s,
  // so two waits add up to 1.5 s and neither reports an event.
  EXPECT_EQ(waits, 2);
  EXPECT_NEAR(clock.EpochSeconds() - before, 1.5, 1e-9);
  EXPECT_EQ(KeyChar(input.ReadKey()), 'x');
}

// A loop that reads the mouse, checks the keyboard and waits must see a press
// and the release after it, not only the final state.
TEST(ScriptedInput, MouseEventsTakeEffectOnePerWait) {
  ScriptedInput input;
  input.PushMouseButtons(kMouseLeft);
  input.PushMouseButtons(0);
  input.PushMotion(20, 0);
  input.PushMotion(10, -3);
  input.PushKeys("k");

  EXPECT_EQ(input.Mouse().buttons, 0);
  EXPECT_FALSE(input.KeyPressed());  // a mouse event stands in front of the key
  EXPECT_TRUE(input.WaitForEvent(100));
  EXPECT_EQ(input.Mouse().buttons, kMouseLeft);
  EXPECT_FALSE(input.KeyPressed());
  EXPECT_TRUE(input.WaitForEvent(100));
  EXPECT_EQ(input.Mouse().buttons, 0);
  // These two waits play the two motions; nothing reads them in between, so their deltas add up to
  // dx 30, dy -3.
  EXPECT_TRUE(input.WaitForEvent(100));
  EXPECT_TRUE(input.WaitForEvent(100));
  const MouseMotion motion = input.ReadMotion();
  EXPECT_EQ(motion.dx, 30);
  EXPECT_EQ(motion.dy, -3);
  EXPECT_EQ(input.ReadMotion().dx, 0);  // reading resets the counters
  EXPECT_TRUE(input.KeyPressed());
}

TEST(ScriptedInput, ReadKeyPlaysMouseEventsInFrontOfTheKey) {
  ScriptedInput input;
  input.PushMouseMove(80, 16);
  input.PushMouseButtons(kMouseRight);
  input.PushKeys("q");
  // ReadKey plays every mouse event queued before the key at once, so both the move and the right
  // button are in effect afterwards.
  EXPECT_EQ(KeyChar(input.ReadKey()), 'q');
  const MouseState mouse = input.Mouse();
  EXPECT_EQ(mouse.buttons, kMouseRight);
  EXPECT_EQ(mouse.x, 80);
  EXPECT_EQ(mouse.y, 16);
}

TEST(ScriptedInput, PositionStaysInsideTheRange) {
  ScriptedInput input;
  input.SetMouseRange(8, 8, 160, 80);
  // The x of 500 is held at 160 and the y of 0 at 8.
  input.SetMousePosition(500, 0);
  EXPECT_EQ(input.Mouse().x, 160);
  EXPECT_EQ(input.Mouse().y, 8);
  // A mouse marked absent reports no buttons.
  input.SetMousePresent(false);
  EXPECT_EQ(input.Mouse().buttons, 0);
  EXPECT_FALSE(input.MousePresent());
}

TEST(ScriptedInput, FlushDropsOnlyKeysTypedAhead) {
  ScriptedInput input;
  // Type-ahead keys are already in the keyboard buffer, so Flush drops 'a' and 'b' but not the
  // scripted 'c'.
  input.PushTypeAhead("ab");
  input.PushKeys("c");
  input.Flush();
  EXPECT_EQ(KeyChar(input.ReadKey()), 'c');

  input.PushKeys("de");
  ASSERT_TRUE(input.KeyPressed());  // 'd' is now in the keyboard buffer
  // Flush drops 'd', which KeyPressed moved into the buffer, and leaves the still-scripted 'e'.
  input.Flush();
  EXPECT_EQ(KeyChar(input.ReadKey()), 'e');
}

TEST(ScriptedInput, PollHookRunsOnEveryPoll) {
  ScriptedClock clock;
  ScriptedInput input(&clock);
  input.SetPollHook([&clock] { clock.Advance(1.0); });
  const long double before = clock.EpochSeconds();
  input.KeyPressed();
  input.KeyPressed();
  // Each poll, whether KeyPressed or WaitForEvent, runs the hook once, and a zero-millisecond wait
  // adds no time of its own, so three polls give exactly 3 s.
  input.WaitForEvent(0);
  EXPECT_NEAR(clock.EpochSeconds() - before, 3.0, 1e-9);
  EXPECT_EQ(input.PollCount(), 3);
}

TEST(ScriptedInput, PointerShowCounter) {
  ScriptedInput input;
  EXPECT_FALSE(input.PointerVisible());
  input.ShowPointer();
  EXPECT_TRUE(input.PointerVisible());
  // A show while already visible is not counted, but each hide is.
  input.ShowPointer();  // never above visible
  input.HidePointer();
  EXPECT_FALSE(input.PointerVisible());
  input.HidePointer();
  input.ShowPointer();
  EXPECT_FALSE(input.PointerVisible());  // two hides need two shows
}

TEST(HeadlessPlatform, WiresEverythingTogether) {
  std::filesystem::path directory;
  {
    HeadlessPlatform headless;
    directory = headless.Directory();
    Platform& platform = headless.platform();
    EXPECT_TRUE(std::filesystem::is_directory(directory));

    platform.screen.Write("Hi");
    EXPECT_EQ(headless.screen.RowText(1).substr(0, 2), "Hi");

    const long double before = headless.clock.EpochSeconds();
    platform.speaker.Tone(1000, 150);
    platform.clock.Sleep(50);
    // The 150 ms tone moves the scripted clock as a sleep would, so tone and sleep together give
    // 0.2 s.
    EXPECT_NEAR(headless.clock.EpochSeconds() - before, 0.2, 1e-9);
    EXPECT_EQ(headless.speaker.Tones(), (std::vector<RecordedTone>{{1000, 150}}));

    ASSERT_NE(platform.rotatorPort, nullptr);
    std::string error;
    EXPECT_TRUE(platform.rotatorPort->Open("/dev/parport0", error));
    platform.rotatorPort->WriteData(0x5A);
    // With no failure set, Open succeeds, and each byte passed to WriteData is recorded in order.
    EXPECT_EQ(headless.port.Bytes(), (std::vector<std::uint8_t>{0x5A}));

    EXPECT_TRUE(platform.files.WriteAtomically("NOTE.TXT", "x"));
    // The lookup in lower case still finds the file written as NOTE.TXT.
    EXPECT_TRUE(platform.files.Find("note.txt").has_value());

    platform.heap.SetLargestFreeBlock(100);
    // The heap set through the Platform is the same object the headless bundle exposes.
    EXPECT_EQ(headless.heap.LargestFreeBlock(), 100u);
  }
  EXPECT_FALSE(std::filesystem::exists(directory));
}

TEST(RecordingRotatorPort, ReportsASetFailure) {
  RecordingRotatorPort port;
  // FailOpenWith makes Open return false, copy this message into the error argument and leave the
  // port closed.
  port.FailOpenWith("no such device");
  std::string error;
  EXPECT_FALSE(port.Open("/dev/parport1", error));
  EXPECT_EQ(error, "no such device");
  EXPECT_FALSE(port.IsOpen());
}

}  // namespace
}  // namespace satwatch
