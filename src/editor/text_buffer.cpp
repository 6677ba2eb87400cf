#include "editor/text_buffer.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/atomic_file_writer.h"

namespace satwatch {
namespace {

// A node holds three pointers of the original 16-bit layout besides its text.
constexpr std::size_t kNodeBytes = 12;
constexpr char kEndOfText = 0x1A;  // Ctrl-Z

bool IsLineEnd(char ch) { return ch == '\r' || ch == '\n'; }

}  // namespace

TextBuffer::TextBuffer(TextBuffer&& other) noexcept
    : heap_(other.heap_),
      lines_(std::move(other.lines_)),
      lineEnd_(std::move(other.lineEnd_)),
      truncated_(other.truncated_) {
  other.lines_.clear();
}

TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept {
  if (this != &other) {
    Clear();
    heap_ = other.heap_;
    lines_ = std::move(other.lines_);
    other.lines_.clear();
    lineEnd_ = std::move(other.lineEnd_);
    truncated_ = other.truncated_;
  }
  return *this;
}

std::size_t TextBuffer::Cost(const std::string& text) { return kNodeBytes + text.size() + 1; }
void TextBuffer::Take(const std::string& text) {
  if (heap_ != nullptr) heap_->Take(Cost(text));
}
void TextBuffer::Give(const std::string& text) {
  if (heap_ != nullptr) heap_->Give(Cost(text));
}

TextBuffer::Line TextBuffer::At(std::size_t n) {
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
  Give(*line);
  Take(text);
  *line = std::move(text);
}

TextBuffer::Line TextBuffer::Erase(Line line) {
  Give(*line);
  return lines_.erase(line);
}

void TextBuffer::MoveAfter(Line anchor, TextBuffer& from, Line first, Line last) {
  lines_.splice(anchor == End() ? First() : std::next(anchor), from.lines_, first, std::next(last));
}

void TextBuffer::Clear() {
  for (const std::string& line : lines_) Give(line);
  lines_.clear();
  truncated_ = false;
}

std::string TextBuffer::Joined() const {
  std::string bytes;
  for (auto line = lines_.begin(); line != lines_.end(); ++line) {
    if (line != lines_.begin()) bytes += lineEnd_;
    bytes += *line;
  }
  return bytes;
}

std::size_t MemoryAvailable(const Heap* heap) {
  constexpr std::size_t kCap = 32767;
  return heap == nullptr ? kCap : std::min(heap->LargestFreeBlock(), kCap);
}

void ParseTextBuffer(std::string_view bytes, TextBuffer& buffer) {
  buffer.Clear();
  buffer.SetLineEnd("\r\n");
  const std::size_t end = std::min(bytes.find(kEndOfText), bytes.size());
  bytes = bytes.substr(0, end);
  bool lineEndSeen = false;
  std::size_t pos = 0;
  bool first = true;
  while (pos < bytes.size()) {
    if (MemoryAvailable(buffer.HeapBudget()) < kEditorMemoryReserve) {
      buffer.SetTruncated(true);
      return;
    }
    if (!first && IsLineEnd(bytes[pos])) {
      if (!lineEndSeen && bytes[pos] == '\n') buffer.SetLineEnd("\n");
      lineEndSeen = true;
      pos += (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ? 2 : 1;
    }
    first = false;
    std::size_t stop = pos;
    while (stop < bytes.size() && stop - pos < kMaxLineLength && !IsLineEnd(bytes[stop])) ++stop;
    buffer.Append(std::string(bytes.substr(pos, stop - pos)));
    pos = stop;
  }
}

bool LoadTextBuffer(const std::filesystem::path& file, TextBuffer& buffer) {
  buffer.Clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return false;
  ParseTextBuffer(bytes, buffer);
  return true;
}

SaveResult SaveTextBuffer(const std::filesystem::path& file, const TextBuffer& buffer) {
  if (buffer.Truncated()) return SaveResult::kIncomplete;
  AtomicFileWriter out(file);
  bool first = true;
  for (const std::string& line : buffer.Lines()) {
    if (!first) out.Write(buffer.LineEnd());
    out.Write(line);
    first = false;
  }
  return out.Commit() ? SaveResult::kSaved : SaveResult::kFailed;
}

void FreeTextBuffer(TextBuffer& buffer) { buffer.Clear(); }

}  // namespace satwatch
