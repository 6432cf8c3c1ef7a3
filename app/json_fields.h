#pragma once
// Field readers for records built from server JSON: each one changes its field only when the value is of a
// fitting kind, and leaves it alone otherwise (a missing key, a wrong kind, a number out of range). They never throw.
//
//   text:         a string's characters, a number's digits ("7", "7.5"), "" for null, "true"/"false" for booleans;
//                 an object or array leaves the field alone.
//   whole number: an integer, an integral real (7.0) or a decimal text ("7", " 12", "+3") that fits the type.
//   lenient flag: true/false, 0/1, or their texts ("true", "FALSE", "1", "0").

#include "platform/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace app_json {

inline void ReadText(platform::JsonView value, std::string& field) {
  if (std::optional<std::string> text = value.TryText()) field = std::move(*text);
}

inline void ReadInt(platform::JsonView value, int& field) {
  if (std::optional<int> number = value.TryInt()) field = *number;
}

inline void ReadInt64(platform::JsonView value, std::int64_t& field) {
  if (std::optional<std::int64_t> number = value.TryInt64()) field = *number;
}

inline void ReadLenientFlag(platform::JsonView value, bool& field) {
  if (std::optional<bool> flag = value.TryBoolLenient()) field = *flag;
}

// True for an object with at least one member (the records treat an empty object like no object).
inline bool IsNonEmptyObject(platform::JsonView value) { return value.IsObject() && value.Size() > 0; }

}  // namespace app_json
