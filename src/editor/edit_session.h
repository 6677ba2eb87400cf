#pragma once
// One run of the editor: the editing state and the operations the commands
// are made of. The text rows are written straight into the screen's cells of
// the active window; the status line and the prompts use the screen's text
// output. Used by run_editor.cpp and by the find, replace and block commands.

#include <list>
#include <string>
#include <string_view>

#include "editor/run_editor.h"
#include "editor/text_buffer.h"
#include "platform/control_keys.h"
#include "platform/platform.h"
#include "state/editor_state.h"
#include "state/program_state.h"
#include "ui/line_editor.h"

namespace satwatch {

// Control characters of the editor's key set beside those the key reader names.
namespace edit_keys {
inline constexpr char kTab = 0x09, kCtrlK = 0x0B, kCtrlL = 0x0C, kCtrlN = 0x0E, kCtrlP = 0x10,
                      kCtrlT = 0x14, kCtrlU = 0x15, kCtrlW = 0x17;
}  // namespace edit_keys

// The characters of words: digits, letters and the German letters of code page 437.
bool IsWordChar(unsigned char ch);
// The letter of a prefix command's second key: the letter in either case or
// its control character give the capital; other keys give 0.
char CommandLetter(unsigned char key);

// A position in the text, kept by the block commands.
struct BlockMark {
  TextBuffer::Line node;
  int column = 1;
  int row = 1;
  int lineNumber = 1;
};

class EditSession {
 public:
  EditSession(ProgramState& state, Platform& platform, TextBuffer& buffer, EditorCursor& cursor,
              int width, int height, bool showStatus);
  void Run();

 private:
  // Lines and the working copy of the cursor line.
  void StoreCurrentLine();
  void LoadCurrentLine();
  void TrimCurrentLine();
  void PadCurrentLine();
  TextBuffer::Line TopLineNode();
  int LineLength() const { return static_cast<int>(currentLine_.size()); }

  // Screen.
  void DrawTextLine(std::string_view text, int fromColumn, int row);
  Cell TextCell(unsigned char ch) const;
  // One cell of text column column in text row row.
  void PutTextCell(int column, int row, unsigned char ch);
  void RedrawRows(TextBuffer::Line node, int fromRow);
  void RedrawWindow() { RedrawRows(TopLineNode(), 1); }
  void RebuildView();
  void ShowEditorStatus();
  void ShowModeWord();
  void ShowPositions();
  void ScrollHorizontally();
  void PutCursor();
  void WriteAt(int column, int row, std::string_view text);
  void SetIntensity(bool on);
  void Beep();
  bool KeyWaiting();
  unsigned char ReadKey();
  void RefreshFirstRow();

  // Movement.
  void LineDown(bool repeat);
  void LineUp(bool repeat);
  void ScrollUp();
  void ScrollDown();
  void PageDown();
  void PageUp();
  void WordLeft();
  void WordRight();
  void GoToTop();
  void GoToEnd();
  void QuickCommand();
  bool MovementCommand();
  void EndRepeat(bool cutShort);

  // Editing.
  bool EditingCommand();
  void InsertCharacter(unsigned char ch);
  void DeleteCharacter();
  void JoinNextLine();
  void DeleteWord();
  void DeleteLine();
  void SplitLine(bool repeat);
  void LiteralCharacter();

  // Find and replace.
  bool FindNext();
  void Find(bool withPrompts);
  void Replace(bool withPrompts);
  void RepeatSearch();
  void ReadPromptText(std::string& text);
  // Edits text in a field of width characters at the cursor; ends on Enter,
  // or on Esc when escEnds, or when the text fills the field and endWhenFull.
  LineEnd EditField(std::string& text, int width, bool escEnds, bool endWhenFull);
  void ReadOptions();
  void ShowNotFound();
  bool CountsAsWord(const std::string& text, int pos) const;
  bool AskReplace(unsigned char& answer);

  // Blocks.
  void BlockCommand();
  bool MarkPosition(std::string_view prompt, BlockMark& mark);
  bool MarkBlock(bool withTarget, BlockMark& start, BlockMark& end, BlockMark& target);
  TextBuffer CopyBlockToList(const BlockMark& start, const BlockMark& end);
  bool InsertLines(TextBuffer& list);
  bool InsertFits(const TextBuffer& list);
  void DeleteBlock();
  void CopyBlock();
  void MoveBlock();
  void WriteBlock();
  void ReadFile();
  std::string ReadFileName();
  void ClosingRefresh();
  void ShowWriteError();
  // The block commands' message on the status line, until Esc.
  void ShowBlockMessage(std::string_view text);
  bool AskOverwrite();

  // Leaving and help.
  // The text the user meant, in the language of the program.
  std::string_view Say(std::string_view english, std::string_view german) const {
    return state_.settings.english ? english : german;
  }
  // Esc (or ^K Q): true when the editor ends. A changed text asks whether
  // to save it, throw the changes away or go on editing.
  bool Leave();
  // F1: the editor's keys in a box, until a key.
  void ShowHelp();
  // A function key (the key word's scan code follows a 0).
  void FunctionKey();

  ProgramState& state_;
  Platform& platform_;
  EditorState& editor_;
  TextBuffer& buffer_;
  int& column_;
  int& row_;
  int& lineNumber_;
  const int width_;
  const int height_;
  const bool showStatus_;
  int leftOffset_ = 0;
  int textTop_ = 1;
  int lastCursorRow_ = 1;
  unsigned char key_ = 0;
  // ^K D, S or X: leave and save without asking.
  bool saveOnLeave_ = false;
  // The text as it came, to tell a change on leaving.
  std::list<std::string> original_;
  std::string currentLine_;
  TextBuffer::Line currentNode_;
};

}  // namespace satwatch
