#include "radio/json_value.h"

#include <cctype>
#include <charconv>
#include <cmath>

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
    result.error = error_ + " at byte " + std::to_string(at_);
    return result;
  }

 private:
  bool Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
  }

  void SkipBlanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }

  bool Literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return Fail("unknown word");
    at_ += word.size();
    return true;
  }

  bool Value(JsonValue& out, int depth) {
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
    if (c == 't') return Literal("true") && (out.value = true, true);
    if (c == 'f') return Literal("false") && (out.value = false, true);
    if (c == 'n') return Literal("null") && (out.value = std::monostate{}, true);
    return Number(out);
  }

  bool Number(JsonValue& out) {
    const std::size_t start = at_;
    while (at_ < text_.size() &&
           (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '-' ||
            text_[at_] == '+' || text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E'))
      ++at_;
    double number = 0;
    const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + at_, number);
    if (ec != std::errc() || end != text_.data() + at_ || start == at_ || !std::isfinite(number)) {
      at_ = start;
      return Fail("not a value");
    }
    out.value = number;
    return true;
  }

  static void AppendUtf8(std::string& s, unsigned code) {
    if (code < 0x80) {
      s += static_cast<char>(code);
    } else if (code < 0x800) {
      s += static_cast<char>(0xC0 | (code >> 6));
      s += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      s += static_cast<char>(0xE0 | (code >> 12));
      s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (code >> 18));
      s += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  bool Hex4(unsigned& code) {
    if (at_ + 4 > text_.size()) return Fail("short \\u escape");
    code = 0;
    for (int k = 0; k < 4; ++k) {
      const char h = text_[at_++];
      code <<= 4;
      if (h >= '0' && h <= '9')
        code |= static_cast<unsigned>(h - '0');
      else if (h >= 'a' && h <= 'f')
        code |= static_cast<unsigned>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        code |= static_cast<unsigned>(h - 'A' + 10);
      else
        return Fail("bad \\u escape");
    }
    return true;
  }

  bool String(std::string& out) {
    ++at_;  // the opening quote
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) break;
      const char e = text_[at_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned code = 0;
          if (!Hex4(code)) return false;
          if (code >= 0xD800 && code < 0xDC00 && text_.substr(at_, 2) == "\\u") {
            at_ += 2;
            unsigned low = 0;
            if (!Hex4(low)) return false;
            if (low >= 0xDC00 && low < 0xE000)
              code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            else
              code = 0xFFFD;
          } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
          }
          AppendUtf8(out, code);
          break;
        }
        default:
          return Fail("bad escape");
      }
    }
    return Fail("unterminated string");
  }

  bool Array(JsonValue& out, int depth) {
    ++at_;
    auto array = std::make_shared<JsonArray>();
    SkipBlanks();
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

JsonParse ParseJson(std::string_view text) { return Parser(text).Run(); }

}  // namespace satwatch
