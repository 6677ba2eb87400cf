#pragma once
// A small JSON reader for one shape of document: an array of flat objects
// (the form element-set services publish). Each member keeps its key, its
// value as text and where that value stands in the document, so that a value
// can be rewritten in place. Nested arrays and objects are skipped as values.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace satwatch {

struct JsonMember {
  std::string key;
  std::string value;  // a string's characters (escapes resolved) or the literal's text
  bool isString = false;
  std::size_t begin = 0;  // the value's place: inside the quotes of a string
  std::size_t end = 0;
};

struct JsonObject {
  std::vector<JsonMember> members;
  std::size_t begin = 0, end = 0;  // '{' .. behind '}'
};

struct JsonArray {
  std::vector<JsonObject> objects;  // the objects read before any fault
  std::size_t closing = 0;          // the place of the closing ']'
  std::string problem;              // empty when the whole document was read
};

JsonArray ReadJsonArray(std::string_view text);

// The text as a JSON string's characters (quotes not included).
std::string JsonEscaped(std::string_view text);

}  // namespace satwatch
