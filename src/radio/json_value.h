#pragma once
// A small JSON reader for the transmitter lists that satellite databases
// publish: objects, arrays, strings, numbers, true, false and null. Nesting is
// bounded, so a hostile file cannot exhaust the stack.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace satwatch {

struct JsonValue;
using JsonArray = std::vector<JsonValue>;
using JsonObject = std::map<std::string, JsonValue, std::less<>>;

struct JsonValue {
  std::variant<std::monostate, bool, double, std::string, std::shared_ptr<JsonArray>,
               std::shared_ptr<JsonObject>>
      value;

  bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
  const bool* Bool() const { return std::get_if<bool>(&value); }
  const double* Number() const { return std::get_if<double>(&value); }
  const std::string* String() const { return std::get_if<std::string>(&value); }
  const JsonArray* Array() const;
  const JsonObject* Object() const;
  // The member `key` of an object, or nullptr.
  const JsonValue* Member(std::string_view key) const;
};

inline constexpr int kJsonDepthLimit = 64;

struct JsonParse {
  std::optional<JsonValue> value;  // nullopt on an error
  std::string error;               // with the byte offset where reading stopped
};

JsonParse ParseJson(std::string_view text);

}  // namespace satwatch
