// The editor's key help (F1) and the function keys.

#include <array>

#include "editor/edit_session.h"
#include "ui/key_help.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

constexpr unsigned char kF1Scan = 0x3B;

// Keep in step with the key table of the README.
constexpr std::array<KeyHelp, 15> kHelp{{
    {"Arrows, PgUp, PgDn", "move", "bewegen"},
    {"Home, End", "start, end of the line", "Anfang, Ende der Zeile"},
    {"Ctrl+Left, Right", "word left, right", "Wort links, rechts"},
    {"^Q R, ^Q C", "start, end of the text", "Anfang, Ende des Textes"},
    {"Ins", "insert or overwrite",
     "Einf\x81gen oder \x9A"
     "berschreiben"},
    {"Del, Backspace", "delete a character", "Zeichen l\x94schen"},
    {"^T, ^Y", "delete a word, a line", "Wort, Zeile l\x94schen"},
    {"^N", "split the line", "Zeile teilen"},
    {"^Q F, ^Q A, ^L", "find, replace, again", "Suchen, Ersetzen, nochmal"},
    {"^K C, ^K V, ^K Y", "copy, move, delete a block", "Block kopieren, verschieben, l\x94schen"},
    {"^K W, ^K R", "write block, read a file", "Block schreiben, Datei lesen"},
    {"^P", "next key as a control code", "Steuerzeichen einf\x81gen"},
    {"^K D", "save and leave", "sichern und verlassen"},
    {"Esc", "leave (asks about changes)", "verlassen (fragt bei \x8Enderungen)"},
    {"F1", "this help", "diese Hilfe"},
}};

constexpr int kLeft = 10, kTop = 4, kRight = 71, kKeysWidth = 20;

}  // namespace

void EditSession::FunctionKey() {
  // The scan code follows; only F1 means something here (no other function
  // key types its scan code as a character).
  if (ReadKey() == kF1Scan) ShowHelp();
}

void EditSession::ShowHelp() {
  TextScreen& screen = platform_.screen;
  const ScreenRect window = screen.Window();
  const std::uint8_t attribute = screen.Attribute();
  const int bottom = kTop + static_cast<int>(kHelp.size()) + 3;
  TextWindow box;
  screen.SetAttribute(state_.settings.monochrome ? 0x70 : 0x30);  // black on light grey / cyan
  OpenTextWindow(platform_, box, Say(" Editor keys ", " Editortasten "), kLeft, kTop, kRight,
                 bottom);
  int row = 1;
  for (const KeyHelp& line : kHelp) {
    screen.GotoXY(2, row++);
    screen.Write(KeyHelpLine(line, kKeysWidth, state_.settings.english));
  }
  screen.GotoXY(2, row + 1);
  screen.Write(Say("Any key goes back to the text.",
                   "Eine Taste f\x81hrt zum Text zur\x81"
                   "ck."));
  const unsigned char key = ReadKey();
  if (key == 0) ReadKey();  // a function key's scan code goes with it
  CloseTextWindow(platform_, box);
  screen.SetWindow(window.left, window.top, window.right, window.bottom);
  screen.SetAttribute(attribute);
  PutCursor();
}

}  // namespace satwatch
