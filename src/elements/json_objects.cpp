/*
 * Reads a JSON array of flat objects and records, for each member, its key, its value text and its
 * byte span, so that values can be rewritten in place. One Reader walks the text with a single
 * cursor. Each step returns false on failure, and Fail keeps only the first problem, with its
 * 1-based byte position. Nested objects and arrays inside a member are checked for shape, but only
 * their span is kept. JsonEscaped prepares text to be written between quotes.
 */
#include "elements/json_objects.h"

#include "platform/json_string.h"

namespace satwatch {
namespace {

// Bounds the recursion of Value on deeply nested input.
constexpr int kMaxDepth = 64;

struct Reader {
  std::string_view text;
  std::size_t at = 0;
  std::string problem;

  bool Fail(std::string_view what) {
    // A later failure never overwrites the first one.
    if (problem.empty()) problem = std::string(what) + " at byte " + std::to_string(at + 1);
    return false;
  }
  void SkipBlanks() {
    while (at < text.size() &&
           (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
      ++at;
  }
  // Blanks are skipped even when the character does not match, so the cursor may move without
  // anything being taken.
  bool Take(char c) {
    SkipBlanks();
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }

  // At the opening quote; leaves `at` behind the closing one, with the
  // characters' place between the quotes in begin and end.
  bool String(std::string& out, std::size_t& begin, std::size_t& end) {
    begin = at + 1;
    const std::string why = ReadJsonString(text, at, out);
    if (!why.empty()) return Fail(why);
    // `at` is behind the closing quote, so end is the quote itself and [begin, end) covers exactly
    // the characters between the quotes.
    end = at - 1;
    return true;
  }

  // A value of any kind; nested ones are skipped.
  bool Value(JsonMember& member, int depth) {
    SkipBlanks();
    if (at >= text.size()) return Fail("value missing");
    const char c = text[at];
    if (c == '"') {
      member.isString = true;
      return String(member.value, member.begin, member.end);
    }
    if (c == '{' || c == '[') {
      if (depth >= kMaxDepth) return Fail("nesting too deep");
      const char close = c == '{' ? '}' : ']';
      // For a nested value the span runs from its opening bracket to just behind its closing one;
      // its members are read only to check the shape, then dropped.
      member.begin = at++;
      if (Take(close)) {
        member.end = at;
        return true;
      }
      do {
        JsonMember inner;
        if (c == '{') {
          SkipBlanks();
          if (at >= text.size() || text[at] != '"') return Fail("key expected");
          std::size_t b = 0, e = 0;
          // The nested key and its span are not kept.
          if (!String(inner.key, b, e) || !Take(':')) return Fail("':' expected");
        }
        if (!Value(inner, depth + 1)) return false;
      } while (Take(','));
      if (!Take(close)) return Fail("',' or closing bracket expected");
      member.end = at;
      return true;
    }
    member.begin = at;
    // A bare value is the run of number and literal characters; an empty run fails.
    while (at < text.size() &&
           std::string_view("+-.0123456789eEtruefalsn").find(text[at]) != std::string_view::npos)
      ++at;
    member.end = at;
    member.value = std::string(text.substr(member.begin, member.end - member.begin));
    if (member.value.empty()) return Fail("value expected");
    return true;
  }

  bool Object(JsonObject& object) {
    // The cursor stands on '{'; the object's members are at depth 1.
    object.begin = at++;
    if (Take('}')) {
      object.end = at;
      return true;
    }
    do {
      SkipBlanks();
      if (at >= text.size() || text[at] != '"') return Fail("key expected");
      JsonMember member;
      std::size_t b = 0, e = 0;
      if (!String(member.key, b, e)) return false;
      if (!Take(':')) return Fail("':' expected");
      if (!Value(member, 1)) return false;
      object.members.push_back(std::move(member));
    } while (Take(','));
    if (!Take('}')) return Fail("',' or '}' expected");
    object.end = at;
    return true;
  }
};

}  // namespace

JsonArray ReadJsonArray(std::string_view text) {
  JsonArray array;
  Reader reader{text, 0, {}};
  // A UTF-8 byte order mark is skipped.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") reader.at = 3;
  if (!reader.Take('[')) {
    reader.Fail("'[' expected");
    array.problem = reader.problem;
    return array;
  }
  if (!reader.Take(']')) {
    do {
      reader.SkipBlanks();
      if (reader.at >= text.size() || text[reader.at] != '{') {
        reader.Fail("object expected");
        break;
      }
      JsonObject object;
      if (!reader.Object(object)) break;
      array.objects.push_back(std::move(object));
    } while (reader.Take(','));
    reader.SkipBlanks();
    if (reader.problem.empty()) {
      if (reader.at < text.size() && text[reader.at] == ']') {
        // closing holds the position of ']', so that objects can be inserted before it.
        array.closing = reader.at++;
      } else {
        reader.Fail("',' or ']' expected");
      }
    }
  } else {
    // For an empty array, closing is the ']' just taken.
    array.closing = reader.at - 1;
  }
  if (reader.problem.empty()) {
    reader.SkipBlanks();
    // Only blanks may follow the array.
    if (reader.at != text.size()) reader.Fail("text after the array");
  }
  array.problem = reader.problem;
  return array;
}

std::string JsonEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace satwatch
