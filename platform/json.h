#pragma once
// JSON over nlohmann::json with small accessors that never throw.
//
// Parsing: ParseJson and friends take UTF-8 text and give nothing for anything that is not one complete JSON value
// (empty or blank text, a syntax error, trailing text after the value, invalid UTF-8 anywhere, a number too large
// for a double, nesting deeper than the limit). A leading UTF-8 byte-order mark is skipped. When an object names a
// key twice, the later member wins. Nothing is ever repaired or replaced: bad bytes make the whole text "not JSON".
//
// Reading: JsonView is a read-only view of one value inside a parsed tree, or of nothing ("missing"). Member and
// element access on a view never throws; a key that is absent, an index out of range, or access of the wrong kind
// (a key on an array, an index on a string, anything on a missing value) gives a missing view, so chains such as
// v["data"]["Main"][0]["key"] are always safe. The conversions (AsText, AsInt, ...) each have a Try form that
// gives std::nullopt for "missing or wrong kind", and an As form that gives the caller's fallback instead; the full
// table is in docs/json.md and repeated at each function below.
//
// Never use .at(), .get<>() or operator[] of nlohmann::json on values that have not been checked: those throw or
// (for operator[] on a const object) are undefined behaviour. Go through JsonView.

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

using Json = nlohmann::json;

// Deeper nesting than this is refused by the parsers: copying or printing a tree recurses once per level, so an
// answer of a million "[" would otherwise overflow the stack later. Real answers nest fewer than 20 levels.
inline constexpr int kDefaultMaxJsonDepth = 256;

// The value of `text` when it is exactly one JSON value (surrounding whitespace allowed); nothing otherwise.
std::optional<Json> ParseJson(std::string_view text, int maxDepth = kDefaultMaxJsonDepth);
// As ParseJson, but nothing unless the value is an object (so "null", "[]", "12" and "\"x\"" give nothing).
std::optional<Json> ParseJsonObject(std::string_view text, int maxDepth = kDefaultMaxJsonDepth);
// As ParseJson, but nothing unless the value is an array.
std::optional<Json> ParseJsonArray(std::string_view text, int maxDepth = kDefaultMaxJsonDepth);

// Compact JSON text of `value`. Never throws: bytes in strings that are not valid UTF-8 (possible only in values
// built in code, never in parsed ones) come out as U+FFFD.
std::string DumpJson(const Json& value);

class JsonView;

// One member of an object, as met when walking JsonView::Members().
struct JsonMember {
  std::string_view key;  // points into the tree; valid while the tree lives
  const Json& value;
  JsonView View() const;
};

// A read-only view of a value inside a tree that the caller keeps alive, or of nothing. Cheap to copy. It holds a
// pointer: the tree must outlive every view of it, and must not be changed while views of it are in use.
class JsonView {
 public:
  JsonView() = default;                                     // missing
  explicit JsonView(const Json& value) : value_(&value) {}  // `value` itself
  explicit JsonView(const Json&& value) = delete;           // a view of a temporary would dangle
  static JsonView FromPointer(const Json* value) { return JsonView(value, 0); }  // missing for nullptr

  // ---- kind ---------------------------------------------------------------------------------------------------
  bool IsMissing() const { return value_ == nullptr; }
  bool IsNull() const { return value_ != nullptr && value_->is_null(); }  // JSON null (not missing)
  bool IsObject() const { return value_ != nullptr && value_->is_object(); }
  bool IsArray() const { return value_ != nullptr && value_->is_array(); }
  bool IsString() const { return value_ != nullptr && value_->is_string(); }
  bool IsNumber() const { return value_ != nullptr && value_->is_number(); }
  bool IsBool() const { return value_ != nullptr && value_->is_boolean(); }
  // Members of an object or elements of an array; 0 for every other kind and for missing.
  std::size_t Size() const;
  // True for an object that holds `key` (whatever its value, null too).
  bool Has(std::string_view key) const;
  // The viewed value, or nullptr when missing. For handing a subtree on (copy it with *Raw()).
  const Json* Raw() const { return value_; }

  // ---- access (missing on any failure) --------------------------------------------------------------------------
  JsonView operator[](std::string_view key) const;  // member of an object
  JsonView operator[](const char* key) const { return (*this)[std::string_view(key == nullptr ? "" : key)]; }
  // Element of an array; a negative index gives missing.
  template <std::integral Index>
    requires(!std::same_as<Index, bool>)
  JsonView operator[](Index index) const {
    if constexpr (std::is_signed_v<Index>) {
      if (index < 0) return {};
    }
    return Element(static_cast<std::uintmax_t>(index));
  }

  // ---- conversions ----------------------------------------------------------------------------------------------
  // Text. string: its characters as they are. integer: decimal digits ("106", "-3"). real: shortest text that reads
  // back to the same double, without a trailing ".0" ("7.5", "7", "1e+21"). true/false: "true"/"false" (JSON's own
  // spelling). null: "" (a value, not a failure). object, array, missing: nothing.
  std::optional<std::string> TryText() const;
  std::string AsText(std::string_view fallback = {}) const;

  // Whole number. integer: itself when it fits the type. real: only when it has no fractional part and fits
  // (7.0 gives 7; 7.5 gives nothing, it is not rounded). string: decimal digits with an optional sign and optional
  // surrounding ASCII whitespace (" 12", "+7", "-3"; not "7.0", "1e3", "0x10" or ""), when it fits. bool, null,
  // object, array, missing: nothing.
  std::optional<int> TryInt() const;
  int AsInt(int fallback = 0) const;
  std::optional<std::int64_t> TryInt64() const;
  std::int64_t AsInt64(std::int64_t fallback = 0) const;

  // Real. number: its value (a large integer rounds to the nearest double). string: a finite decimal number with
  // optional sign, fraction, exponent and surrounding ASCII whitespace ("2.5", " -1e3 "; not "inf", "nan", "0x1p3").
  // bool, null, object, array, missing: nothing.
  std::optional<double> TryDouble() const;
  double AsDouble(double fallback = 0.0) const;

  // Boolean, strict: JSON true and false only; every other kind, "true" text and 1 included, gives nothing.
  std::optional<bool> TryBool() const;
  bool AsBool(bool fallback = false) const;

  // Boolean, lenient, for values that servers write in several ways. true/false: itself. number: 0 gives false and
  // 1 gives true (1.0 too); any other number gives nothing. string: "true"/"false" in any letter case, or "1"/"0",
  // with optional surrounding ASCII whitespace; any other text gives nothing. null, object, array, missing: nothing.
  std::optional<bool> TryBoolLenient() const;
  bool AsBoolLenient(bool fallback = false) const;

  // Compact JSON text of the value (DumpJson); "" when missing.
  std::string Dump() const;

  // ---- iteration ------------------------------------------------------------------------------------------------
  // for (JsonView element : v.Elements()) ...   the elements of an array, in order; nothing for any other kind.
  // for (const JsonMember& m : v.Members()) ...  the members of an object, in key order; nothing for other kinds.
  class ElementRange;
  class MemberRange;
  ElementRange Elements() const;
  MemberRange Members() const;

 private:
  JsonView(const Json* value, int) : value_(value) {}
  JsonView Element(std::uintmax_t index) const;
  const Json* value_ = nullptr;
};

class JsonView::ElementRange {
 public:
  class Iterator {
   public:
    explicit Iterator(Json::const_iterator it) : it_(it) {}
    JsonView operator*() const { return JsonView(*it_); }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return it_ == other.it_; }
    bool operator!=(const Iterator& other) const { return !(*this == other); }

   private:
    Json::const_iterator it_;
  };
  explicit ElementRange(const Json& array) : array_(&array) {}
  Iterator begin() const { return Iterator(array_->cbegin()); }
  Iterator end() const { return Iterator(array_->cend()); }

 private:
  const Json* array_;  // always an array (an empty one for "nothing")
};

class JsonView::MemberRange {
 public:
  class Iterator {
   public:
    explicit Iterator(Json::const_iterator it) : it_(it) {}
    JsonMember operator*() const { return JsonMember{it_.key(), it_.value()}; }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return it_ == other.it_; }
    bool operator!=(const Iterator& other) const { return !(*this == other); }

   private:
    Json::const_iterator it_;
  };
  explicit MemberRange(const Json& object) : object_(&object) {}
  Iterator begin() const { return Iterator(object_->cbegin()); }
  Iterator end() const { return Iterator(object_->cend()); }

 private:
  const Json* object_;  // always an object (an empty one for "nothing")
};

inline JsonView JsonMember::View() const { return JsonView(value); }

}  // namespace platform
