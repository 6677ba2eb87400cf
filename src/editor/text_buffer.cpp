/*
 * Holds a text as a list of lines and charges each line's cost to an optional heap budget. Reading
 * splits the file's bytes into lines of at most kMaxLineLength and notes the line-end style, a
 * final Ctrl-Z, a byte-order mark and any reason the text would not come back as it was read.
 * Parsing stops early, marking the text truncated, when the budget falls below the reserve. Saving
 * puts the marks and line ends back around the lines and writes the file atomically, but never for
 * a truncated text.
 */
#include "editor/text_buffer.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/atomic_file_writer.h"
#include "platform/files.h"
#include "platform/write_guard.h"

namespace satwatch {
namespace {

// A node holds three pointers of the original 16-bit layout besides its text.
constexpr std::size_t kNodeBytes = 12;
constexpr char kEndOfText = 0x1A;  // Ctrl-Z

bool IsLineEnd(char ch) { return ch == '\r' || ch == '\n'; }

// The most a file read into the text may hold: what the heap has free above
// the reserve (a text without a budget takes up to the default heap).
std::size_t TextCapacity(const Heap* heap) {
  // With no budget the default heap's largest free block counts; below the reserve the capacity is
  // 0.
  const std::size_t free = heap == nullptr ? Heap().LargestFreeBlock() : heap->LargestFreeBlock();
  return free > kEditorMemoryReserve ? free - kEditorMemoryReserve : 0;
}

}  // namespace

TextBuffer::TextBuffer(TextBuffer&& other) noexcept
    : heap_(other.heap_),
      lines_(std::move(other.lines_)),
      lineEnd_(std::move(other.lineEnd_)),
      loss_(other.loss_),
      endMark_(other.endMark_),
      byteOrderMark_(other.byteOrderMark_) {
  // The moved-from buffer is left with no lines, so its Clear gives back nothing that is now
  // counted for this buffer.
  other.lines_.clear();
}

TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept {
  if (this != &other) {
    // This buffer's own lines go back to its old heap before the other's lines and heap are taken
    // over.
    Clear();
    heap_ = other.heap_;
    lines_ = std::move(other.lines_);
    other.lines_.clear();
    lineEnd_ = std::move(other.lineEnd_);
    loss_ = other.loss_;
    endMark_ = other.endMark_;
    byteOrderMark_ = other.byteOrderMark_;
  }
  return *this;
}

// A line costs the node plus its bytes plus one; "abc" costs 12 + 3 + 1 = 16 bytes.
std::size_t TextBuffer::Cost(const std::string& text) { return kNodeBytes + text.size() + 1; }
void TextBuffer::Take(const std::string& text) {
  if (heap_ != nullptr) heap_->Take(Cost(text));
}
void TextBuffer::Give(const std::string& text) {
  if (heap_ != nullptr) heap_->Give(Cost(text));
}

TextBuffer::Line TextBuffer::At(std::size_t n) {
  // Lines count from 1, so 0 and any number past the last line give End().
  if (n == 0 || n > lines_.size()) return End();
  return std::next(First(), static_cast<std::ptrdiff_t>(n - 1));
}

TextBuffer::Line TextBuffer::InsertAfter(Line anchor, std::string text) {
  if (text.size() > kMaxLineLength) text.resize(kMaxLineLength);
  Take(text);
  return lines_.insert(anchor == End() ? First() : std::next(anchor), std::move(text));
}

void TextBuffer::SetText(Line line, std::string text) {
  if (text.size() > kMaxLineLength) text.resize(kMaxLineLength);
  // The old text's cost is given back before the new one's is taken.
  Give(*line);
  Take(text);
  *line = std::move(text);
}

TextBuffer::Line TextBuffer::Erase(Line line) {
  Give(*line);
  return lines_.erase(line);
}

void TextBuffer::MoveAfter(Line anchor, TextBuffer& from, Line first, Line last) {
  // The nodes first through last, both included, are moved, not copied; no cost is given or taken
  // here.
  lines_.splice(anchor == End() ? First() : std::next(anchor), from.lines_, first, std::next(last));
}

void TextBuffer::Clear() {
  for (const std::string& line : lines_) Give(line);
  lines_.clear();
  // A cleared buffer also loses its loss, end mark and byte-order mark, so a reload starts from
  // none of them.
  loss_ = TextLoss::kNone;
  endMark_ = false;
  byteOrderMark_ = false;
}

std::string TextBuffer::Joined() const {
  std::string bytes;
  for (auto line = lines_.begin(); line != lines_.end(); ++line) {
    // The line end goes only between lines, never after the last.
    if (line != lines_.begin()) bytes += lineEnd_;
    bytes += *line;
  }
  return bytes;
}

std::size_t MemoryAvailable(const Heap* heap) {
  // The figure is capped at 32767, and a buffer without a budget always gets the cap.
  constexpr std::size_t kCap = 32767;
  return heap == nullptr ? kCap : std::min(heap->LargestFreeBlock(), kCap);
}

void ParseTextBuffer(std::string_view bytes, TextBuffer& buffer) {
  buffer.Clear();
  buffer.SetLineEnd("\r\n");
  // end is the position of the first Ctrl-Z, or the length when there is none.
  const std::size_t end = std::min(bytes.find(kEndOfText), bytes.size());
  // A Ctrl-Z as the last byte is the end-of-text mark; before it, text would
  // be lost. A NUL would not come back as it was either.
  TextLoss loss = TextLoss::kNone;
  // "ab\x1A" has end 2 and size 3, so it is only an end mark; "ab\x1Acd" has bytes after the
  // Ctrl-Z and is marked kUnkeptByte.
  if (end + 1 < bytes.size() || bytes.substr(0, end).find('\0') != std::string_view::npos)
    loss = TextLoss::kUnkeptByte;
  buffer.SetEndMark(end + 1 == bytes.size());
  bytes = bytes.substr(0, end);
  // A byte-order mark is no part of the first line; saving puts it back.
  buffer.SetByteOrderMark(bytes.starts_with(kByteOrderMark));
  if (buffer.ByteOrderMark()) bytes.remove_prefix(kByteOrderMark.size());
  bool lineEndSeen = false;
  std::size_t pos = 0;
  bool first = true;
  while (pos < bytes.size()) {
    // The check comes before each line, so a text cut short keeps every line read so far.
    if (MemoryAvailable(buffer.HeapBudget()) < kEditorMemoryReserve) {
      buffer.SetTruncated(true);
      return;
    }
    // Each line after the first begins by taking the line end before it, so "a\r\n" gives the
    // lines "a" and "". The first line end seen sets the style, "\n" when it is a bare LF; a lone
    // CR counts as one byte.
    if (!first && IsLineEnd(bytes[pos])) {
      if (!lineEndSeen && bytes[pos] == '\n') buffer.SetLineEnd("\n");
      lineEndSeen = true;
      pos += (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ? 2 : 1;
    }
    first = false;
    std::size_t stop = pos;
    while (stop < bytes.size() && stop - pos < kMaxLineLength && !IsLineEnd(bytes[stop])) ++stop;
    if (stop < bytes.size() && !IsLineEnd(bytes[stop]) && loss == TextLoss::kNone)
      loss = TextLoss::kLongLine;
    buffer.Append(std::string(bytes.substr(pos, stop - pos)));
    pos = stop;
  }
  // Only the first loss found is kept.
  if (loss != TextLoss::kNone) buffer.SetLoss(loss);
}

bool LoadTextBuffer(const std::filesystem::path& file, TextBuffer& buffer) {
  buffer.Clear();
  const BoundedRead read = ReadFileBounded(file, TextCapacity(buffer.HeapBudget()));
  // Only an unreadable file fails; a file over the capacity is still parsed from the bytes the
  // read returned and is marked kMemory.
  if (!read.bytes) return false;
  ParseTextBuffer(*read.bytes, buffer);
  if (read.tooLarge) buffer.SetLoss(TextLoss::kMemory);
  return true;
}

BlockRead ReadTextBlock(const std::filesystem::path& file, TextBuffer& buffer) {
  buffer.Clear();
  const BoundedRead read = ReadFileBounded(file, TextCapacity(buffer.HeapBudget()));
  // A block is read whole or not at all: a read over the capacity, or a parse cut short by memory,
  // leaves the buffer empty.
  if (read.tooLarge) return BlockRead::kTooLarge;
  if (!read.bytes) return BlockRead::kUnreadable;
  ParseTextBuffer(*read.bytes, buffer);
  if (buffer.Loss() == TextLoss::kMemory) {
    buffer.Clear();
    return BlockRead::kTooLarge;
  }
  return BlockRead::kRead;
}

SaveResult SaveTextBuffer(const std::filesystem::path& file, const TextBuffer& buffer) {
  // A truncated text never reaches the file, so the file on disk stays as it was.
  if (buffer.Truncated()) return SaveResult::kIncomplete;
  // One writer at a time among the program's writers of the folder's files.
  const DataLock lock = DataLock::Acquire(file.has_parent_path() ? file.parent_path() : ".");
  const WriteCheck check = CheckWrite(file, WriteJob::kOwnDataFile);
  if (!check.Allowed()) return SaveResult::kFailed;
  AtomicFileWriter out = OpenCheckedWrite(check);
  // The parts go out in the order the parse took them apart, so an unchanged text comes back byte
  // for byte: the lines "a" and "b" with "\r\n" and an end mark are written as "a\r\nb\x1A".
  if (buffer.ByteOrderMark()) out.Write(kByteOrderMark);
  bool first = true;
  for (const std::string& line : buffer.Lines()) {
    if (!first) out.Write(buffer.LineEnd());
    out.Write(line);
    first = false;
  }
  if (buffer.EndMark()) out.Write(std::string_view("\x1A", 1));
  // The file is replaced only when Commit succeeds; otherwise kFailed is returned.
  return out.Commit() ? SaveResult::kSaved : SaveResult::kFailed;
}

// Clearing gives every line's cost back to the heap budget.
void FreeTextBuffer(TextBuffer& buffer) { buffer.Clear(); }

}  // namespace satwatch
