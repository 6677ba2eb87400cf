/*
 * A recursive-descent JSON reader: one cursor, at_, walks the text, and Value picks Object, Array,
 * the string reader, a literal or Number from the first character. Each nested element is parsed
 * one depth lower, so nesting is refused before recursion grows past kJsonDepthLimit. Arrays and
 * objects sit in the variant behind shared_ptr. On failure only the first reason is kept, and Run
 * adds the byte where the cursor stopped.
 */
#include "radio/json_value.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/json_string.h"

namespace satwatch {

const JsonArray* JsonValue::Array() const {
  const auto* array = std::get_if<std::shared_ptr<JsonArray>>(&value);
  return array ? array->get() : nullptr;
}

const JsonObject* JsonValue::Object() const {
  const auto* object = std::get_if<std::shared_ptr<JsonObject>>(&value);
  return object ? object->get() : nullptr;
}

const JsonValue* JsonValue::Member(std::string_view key) const {
  const JsonObject* object = Object();
  if (!object) return nullptr;
  // JsonObject's std::less<> comparator lets find take the string_view directly, with no
  // std::string built.
  const auto found = object->find(key);
  return found == object->end() ? nullptr : &found->second;
}

namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  JsonParse Run() {
    JsonParse result;
    JsonValue value;
    if (Value(value, 0)) {
      SkipBlanks();
      if (at_ == text_.size()) {
        result.value = std::move(value);
        return result;
      }
      Fail("text after the end of the value");
    }
    // Reached both when Value failed and when text remains after the value. Example: "[1,]" fails
    // in Number at ']' and gives "not a value at byte 3".
    result.error = error_ + " at byte " + std::to_string(at_);
    return result;
  }

 private:
  bool Fail(std::string why) {
    // Callers unwinding after a failure call Fail again; keeping only the first reason keeps the
    // innermost, most exact message.
    if (error_.empty()) error_ = std::move(why);
    return false;
  }

  void SkipBlanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }

  bool Literal(std::string_view word) {
    // substr stops at the end of the text, so a truncated "tru" compares unequal and fails without
    // reading past the text.
    if (text_.substr(at_, word.size()) != word) return Fail("unknown word");
    at_ += word.size();
    return true;
  }

  bool Value(JsonValue& out, int depth) {
    // The top value has depth 0, and each enclosing array or object adds one. A value at depth 65
    // is refused before anything is read.
    if (depth > kJsonDepthLimit) return Fail("nested too deeply");
    SkipBlanks();
    if (at_ >= text_.size()) return Fail("unexpected end");
    const char c = text_[at_];
    if (c == '{') return Object(out, depth);
    if (c == '[') return Array(out, depth);
    if (c == '"') {
      std::string s;
      if (!String(s)) return false;
      out.value = std::move(s);
      return true;
    }
    // The comma expression stores the value and yields true, but only after the whole word
    // matched. Anything glued after it, as in "truex", is caught by the caller's next check.
    if (c == 't') return Literal("true") && (out.value = true, true);
    if (c == 'f') return Literal("false") && (out.value = false, true);
    if (c == 'n') return Literal("null") && (out.value = std::monostate{}, true);
    return Number(out);
  }

  bool Number(JsonValue& out) {
    const std::size_t start = at_;
    // A loose run of number characters is grabbed, then from_chars must use all of it. "1-2" is
    // grabbed whole but parses only "1", so it fails. A leading '+' or a bare word such as
    // "Infinity" also fails.
    while (at_ < text_.size() &&
           (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '-' ||
            text_[at_] == '+' || text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E'))
      ++at_;
    double number = 0;
    const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + at_, number);
    if (ec != std::errc() || end != text_.data() + at_ || start == at_ || !std::isfinite(number)) {
      // The cursor goes back to the value's first byte, so the reported offset points where the
      // number began.
      at_ = start;
      return Fail("not a value");
    }
    out.value = number;
    return true;
  }

  bool String(std::string& out) {
    // An empty reason counts as success; any other reason is recorded as the failure.
    const std::string why = ReadJsonString(text_, at_, out);
    return why.empty() || Fail(why);
  }

  bool Array(JsonValue& out, int depth) {
    ++at_;
    auto array = std::make_shared<JsonArray>();
    SkipBlanks();
    // An empty array is handled before the loop. After a comma a value is always required, so
    // "[1,]" is refused.
    if (at_ < text_.size() && text_[at_] == ']') {
      ++at_;
      out.value = std::move(array);
      return true;
    }
    for (;;) {
      JsonValue element;
      if (!Value(element, depth + 1)) return false;
      array->push_back(std::move(element));
      SkipBlanks();
      if (at_ < text_.size() && text_[at_] == ',') {
        ++at_;
        continue;
      }
      if (at_ < text_.size() && text_[at_] == ']') {
        ++at_;
        out.value = std::move(array);
        return true;
      }
      return Fail("',' or ']' expected");
    }
  }

  bool Object(JsonValue& out, int depth) {
    ++at_;
    auto object = std::make_shared<JsonObject>();
    SkipBlanks();
    if (at_ < text_.size() && text_[at_] == '}') {
      ++at_;
      out.value = std::move(object);
      return true;
    }
    for (;;) {
      // Blanks are skipped on every pass, since they may follow a comma as well as the opening
      // brace.
      SkipBlanks();
      if (at_ >= text_.size() || text_[at_] != '"') return Fail("member name expected");
      std::string key;
      if (!String(key)) return false;
      SkipBlanks();
      if (at_ >= text_.size() || text_[at_] != ':') return Fail("':' expected");
      ++at_;
      JsonValue member;
      if (!Value(member, depth + 1)) return false;
      (*object)[std::move(key)] = std::move(member);
      SkipBlanks();
      if (at_ < text_.size() && text_[at_] == ',') {
        ++at_;
        continue;
      }
      if (at_ < text_.size() && text_[at_] == '}') {
        ++at_;
        out.value = std::move(object);
        return true;
      }
      return Fail("',' or '}' expected");
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace

// A fresh Parser is built per call, so the cursor and error always start empty.
JsonParse ParseJson(std::string_view text) { return Parser(text).Run(); }

}  // namespace satwatch
