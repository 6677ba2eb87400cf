#pragma once
// The editor's text: a list of lines of at most 255 characters (code page 437
// bytes). Every line is accounted on the heap budget, so that the editor can
// keep its reserve of free memory. Lines keep their place in the list while
// others are inserted, removed or moved, so a position in the text (a block
// mark) stays valid across edits elsewhere.

#include <cstddef>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>

#include "platform/heap.h"

namespace satwatch {

inline constexpr std::size_t kMaxLineLength = 255;
// Free memory the editor keeps: below it, loading stops and editing reports
// the shortage.
inline constexpr std::size_t kEditorMemoryReserve = 10000;

// Why a text was not loaded whole, and so is never saved over its file.
enum class TextLoss {
  kNone,
  kMemory,      // loading stopped for want of memory, or the file is too large
  kUnkeptByte,  // a byte the editor cannot keep (a NUL, a Ctrl-Z before the end)
  kLongLine,    // a line longer than the editor's lines, which saving would split
  kUnreadable,  // the file is there but could not be read
};

class TextBuffer {
 public:
  using Line = std::list<std::string>::iterator;

  explicit TextBuffer(Heap* heap = nullptr) : heap_(heap) {}
  ~TextBuffer() { Clear(); }
  TextBuffer(TextBuffer&& other) noexcept;
  TextBuffer& operator=(TextBuffer&& other) noexcept;
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  bool Empty() const { return lines_.empty(); }
  std::size_t LineCount() const { return lines_.size(); }
  // End() stands for "no line": after the last line and before the first.
  Line First() { return lines_.begin(); }
  Line Last() { return Empty() ? End() : std::prev(lines_.end()); }
  Line End() { return lines_.end(); }
  Line Next(Line line) { return line == End() ? End() : std::next(line); }
  Line Prev(Line line) { return line == First() ? End() : std::prev(line); }
  bool IsLast(Line line) { return line != End() && std::next(line) == End(); }
  // Line number n, counted from 1; End() past the last line.
  Line At(std::size_t n);

  // Inserts a line after anchor (at the front when anchor is End()) and
  // returns it. Text longer than a line is cut.
  Line InsertAfter(Line anchor, std::string text);
  Line Append(std::string text) { return InsertAfter(Last(), std::move(text)); }
  void SetText(Line line, std::string text);
  // Removes the line and returns the one that followed it.
  Line Erase(Line line);
  // Moves the lines first..last (inclusive, in order) of from behind anchor of
  // this text (at the front when anchor is End()). Both texts share one heap.
  void MoveAfter(Line anchor, TextBuffer& from, Line first, Line last);
  // Releases every line.
  void Clear();

  const std::list<std::string>& Lines() const { return lines_; }
  // The text's lines joined by its line end, without one after the last line.
  std::string Joined() const;
  // The line end the text was loaded with, used when it is written: CR LF,
  // or LF for a file whose lines end with LF alone.
  const std::string& LineEnd() const { return lineEnd_; }
  void SetLineEnd(std::string lineEnd) { lineEnd_ = std::move(lineEnd); }
  // Set when the text is not the whole file as it was read: it must not be
  // saved over it. Why tells the status line.
  bool Truncated() const { return loss_ != TextLoss::kNone; }
  void SetTruncated(bool truncated) { loss_ = truncated ? TextLoss::kMemory : TextLoss::kNone; }
  TextLoss Loss() const { return loss_; }
  void SetLoss(TextLoss loss) { loss_ = loss; }
  // The file ended with the old end-of-text mark (Ctrl-Z): saving puts it back.
  bool EndMark() const { return endMark_; }
  void SetEndMark(bool endMark) { endMark_ = endMark; }
  // The file began with a UTF-8 byte-order mark: kept out of the first line
  // (so that a satellite's section there is found), and put back on saving.
  bool ByteOrderMark() const { return byteOrderMark_; }
  void SetByteOrderMark(bool mark) { byteOrderMark_ = mark; }

  Heap* HeapBudget() const { return heap_; }

 private:
  static std::size_t Cost(const std::string& text);
  void Take(const std::string& text);
  void Give(const std::string& text);

  Heap* heap_;
  std::list<std::string> lines_;
  std::string lineEnd_ = "\r\n";
  TextLoss loss_ = TextLoss::kNone;
  bool endMark_ = false;
  bool byteOrderMark_ = false;
};

// The largest free heap block as the editor counts it (at most 32767 bytes).
std::size_t MemoryAvailable(const Heap* heap);

// Reads the file into buffer (emptied first): lines end with CR LF, LF or CR, a
// Ctrl-Z as the last byte is the old end-of-text mark, a line longer than 255
// characters becomes several lines, and a file that ends with a line end gives
// a last, empty line. What the editor could not write back as it was read
// marks the buffer (Loss()): a Ctrl-Z before the end (the text stops there), a
// NUL byte, a line longer than 255 characters, and loading stopped when free
// memory falls below the reserve. No more than the free memory is read, so a
// device that never ends (the zero device) cannot fill the memory. False when
// the file cannot be read; buffer is then empty.
bool LoadTextBuffer(const std::filesystem::path& file, TextBuffer& buffer);
// What a block read takes: a file no larger than what the text can hold. The
// reasons it could not are kept apart, so that the editor can say which.
enum class BlockRead { kRead, kUnreadable, kTooLarge };
BlockRead ReadTextBlock(const std::filesystem::path& file, TextBuffer& buffer);
// The same from bytes already in memory.
void ParseTextBuffer(std::string_view bytes, TextBuffer& buffer);

enum class SaveResult {
  kSaved,
  kIncomplete,  // the text was not loaded whole: the file is left alone
  kFailed,      // writing failed: the file is left as it was
};
// Replaces the file's contents with the lines, each but the last followed by a
// line end, through a temporary file: a failed write leaves the old file. The
// file passes the write guard as the program's own: links are followed to the
// file they name, and anything that is not a regular file is left alone
// (kFailed).
SaveResult SaveTextBuffer(const std::filesystem::path& file, const TextBuffer& buffer);
void FreeTextBuffer(TextBuffer& buffer);

}  // namespace satwatch
