#pragma once
// The editor on the headless screen, in the window the satellite notes use:
// a 64 x 20 interior from screen column 16, row 4, with the status line.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "editor/run_editor.h"
#include "editor/text_buffer.h"
#include "platform/headless.h"
#include "state/program_state.h"

namespace satwatch {

// Keys of the editor's control-key set, as the keyboard types them.
namespace ctrl {
inline constexpr char A[] = "\x01", C[] = "\x03", D[] = "\x04", E[] = "\x05", F[] = "\x06",
                      G[] = "\x07", K[] = "\x0b", L[] = "\x0c", N[] = "\x0e", P[] = "\x10",
                      Q[] = "\x11", R[] = "\x12", S[] = "\x13", T[] = "\x14", U[] = "\x15",
                      V[] = "\x16", W[] = "\x17", X[] = "\x18", Y[] = "\x19", Z[] = "\x1a";
inline constexpr char Enter[] = "\r", Esc[] = "\x1b", Backspace[] = "\b", Tab[] = "\t";
}  // namespace ctrl

inline std::string Repeat(std::string_view keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

class EditorTest : public ::testing::Test {
 protected:
 public:
  static constexpr int kLeft = 16, kTop = 4, kWidth = 64, kHeight = 20;

 protected:
  EditorTest() {
    host.screen.SetAttribute(0x1F);
    host.screen.SetWindow(kLeft, kTop, kLeft + kWidth - 1, kTop + kHeight - 1);
    host.screen.ClearWindow();
  }

  void Load(std::string_view bytes) { ParseTextBuffer(bytes, buffer); }
  // Lines "L1" .. "Ln".
  void LoadNumberedLines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += (i > 1 ? "\r\n" : "") + ("L" + std::to_string(i));
    Load(text);
  }
  void Type(std::string_view keys) { host.input.PushKeys(keys); }
  // The user stops for a moment: a scrolling command finishes its picture
  // instead of taking the next key as its own repetition (or dropping it).
  void Pause() { host.input.PushPause(300); }
  void Press(KeyWord key) { host.input.PushKey(key); }
  // Runs the editor on the keys typed so far; they must end it (Esc, and
  // the answer to the question a changed text asks, or ^K D). What it
  // returns must say what the session left in the editor's state.
  void Run() {
    const EditorOutcome outcome =
        RunEditor(state, host.platform(), buffer, cursor, kWidth, kHeight, true);
    EXPECT_EQ(outcome.textChanged, state.editor.textChanged);
    EXPECT_EQ(outcome.memoryShort, state.editor.memoryShort);
  }
  // Types keys, pauses, leaves keeping what changed (^K D: no question).
  void Edit(std::string_view keys) {
    Type(keys);
    Pause();
    Type(std::string(ctrl::K) + "D");
    Run();
  }

  std::string Text() const { return buffer.Joined(); }
  // The status line as shown: the text, and the help key at its right end.
  static std::string StatusShown(std::string_view text) {
    std::string row(text);
    row.resize(kWidth - 8, ' ');
    return row + "F1: help";
  }
  std::string Line(std::size_t n) { return *buffer.At(n); }
  // Window row y (1 is the status line), as far as the window goes.
  std::string WindowRow(int y) const {
    return host.screen.RowText(kTop + y - 1).substr(kLeft - 1, kWidth);
  }
  // Text row r: the window row below the status line.
  std::string TextRow(int r) const { return WindowRow(r + 1); }
  std::uint8_t TextAttribute(int column, int r) const {
    return host.screen.AttributeAt(kLeft + column - 1, kTop + r);
  }
  bool Beeped() const { return !host.speaker.Tones().empty(); }

  HeadlessPlatform host;
  ProgramState state;
  TextBuffer buffer{&host.heap};
  EditorCursor cursor;
};

// The text row as shown: the line padded with blanks to the window's width.
inline std::string Shown(std::string_view line) {
  std::string row(line);
  row.resize(EditorTest::kWidth, ' ');
  return row;
}

}  // namespace satwatch
