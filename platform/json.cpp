/*
 * Turns JSON text into a value tree and reads that tree through views that answer with nothing, an
 * empty view or the caller's fallback where a value is missing or of the wrong kind. Text must
 * pass scans for emptiness, NUL bytes and nesting before the parser sees it. When reading, the Try
 * methods hold the type tests and conversions and the As methods only add a fallback, so a
 * conversion rule is changed in the Try method. A view points into the tree, which must therefore
 * outlive it.
 */
#include "platform/json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace platform {
namespace {

// True when no point of `text` lies inside more than `maxDepth` arrays and objects. Exact for valid JSON (strings
// and their escapes are skipped); for text that is not JSON the answer does not matter, the parser refuses it.
bool NestingWithin(std::string_view text, int maxDepth) {
  // Counts open brackets in one pass without recursion. With maxDepth 1, "[1]" passes, while
  // "[[1]]" fails at its second bracket, where depth becomes 2.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // the escaped character can never end the string
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > maxDepth) return false;
        break;
      case ']':
      case '}':
        --depth;
        break;
      default:
        break;
    }
  }
  return true;
}

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view TrimAsciiSpace(std::string_view text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// std::from_chars takes "-" but not "+"; a "+" is dropped when a number follows it directly.
std::string_view DropPlusSign(std::string_view text) {
  if (text.size() >= 2 && text[0] == '+' && (IsDigit(text[1]) || text[1] == '.')) text.remove_prefix(1);
  return text;
}

// The whole trimmed text must be a base-10 integer that fits: " +42 " gives 42, while "12abc",
// "5.0" and "9223372036854775808" give nothing. "+-5" fails too, since the plus is dropped only
// before a digit or a point.
std::optional<std::int64_t> WholeNumberFromText(std::string_view text) {
  text = DropPlusSign(TrimAsciiSpace(text));
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value, 10);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Accepts exponents, so "1e3" gives 1000. from_chars also reads "inf" and "nan" as numbers, which
// is why the result must be finite as well. "0x10" fails because parsing stops at the x.
std::optional<double> RealFromText(std::string_view text) {
  text = DropPlusSign(TrimAsciiSpace(text));
  if (text.empty()) return std::nullopt;
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (error != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> WholeNumberFromReal(double value) {
  // 2^63 is exact as a double; every double below it in magnitude and without a fraction fits int64.
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (!std::isfinite(value) || std::trunc(value) != value) return std::nullopt;
  // The bounds differ on purpose: -2^63 is itself an int64, but 2^63 is one past the largest.
  // Casting a double outside this range is undefined behaviour, so the test must come before the
  // cast.
  if (value < -kTwoTo63 || value >= kTwoTo63) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

// to_chars without a format writes the shortest text that reads back as the same double, whatever
// the locale: 0.1 gives "0.1" and 1.0 gives "1", without a point. Such text fits well inside 64
// characters.
std::string RealText(double value) {
  char buffer[64];
  const auto [ptr, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return {};
  return std::string(buffer, ptr);
}

// Only `text` is folded, so `lowerWord` must already be in lower case or nothing with a capital
// there will match.
bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerWord[i]) return false;
  }
  return true;
}

// A function-local static, so the returned reference stays valid after the call for a range built
// on it.
const Json& EmptyArray() {
  static const Json empty = Json::array();
  return empty;
}

const Json& EmptyObject() {
  static const Json empty = Json::object();
  return empty;
}

}  // namespace

// The depth limit is applied before parsing because the library's parser sets none of its own, and
// a deeply nested tree would later make recursive work such as dump() use a lot of stack.
std::optional<Json> ParseJson(std::string_view text, int maxDepth) {
  // The parser stops at a NUL byte as if the text ended there, which would accept "{}" followed by anything. A NUL
  // byte is never valid in JSON text (inside strings it must be escaped), so it makes the text "not JSON".
  if (text.empty() || text.find('\0') != std::string_view::npos || !NestingWithin(text, maxDepth)) {
    return std::nullopt;
  }
  try {
    // The non-throwing form: a syntax error gives a "discarded" value instead of an exception. Only allocation
    // failure can still throw, and that too is "not parsed" here.
    Json value = Json::parse(text.data(), text.data() + text.size(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
  } catch (...) {
    return std::nullopt;
  }
}

// The type test is on the outermost value: "[{}]" is valid JSON but gives nothing here.
std::optional<Json> ParseJsonObject(std::string_view text, int maxDepth) {
  std::optional<Json> value = ParseJson(text, maxDepth);
  if (!value || !value->is_object()) return std::nullopt;
  return value;
}

std::optional<Json> ParseJsonArray(std::string_view text, int maxDepth) {
  std::optional<Json> value = ParseJson(text, maxDepth);
  if (!value || !value->is_array()) return std::nullopt;
  return value;
}

// Writes compact text (indent -1) and leaves non-ASCII characters unescaped. Strings in a tree may
// hold bytes that are not UTF-8; the replace handler writes U+FFFD for them where the default
// would throw. Any other exception gives the empty text, which is never valid JSON, so callers can
// tell it apart.
std::string DumpJson(const Json& value) {
  try {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
  } catch (...) {
    return {};
  }
}

// The kind is tested first because the library's own size() gives 1 for a string, number or
// boolean, not 0.
std::size_t JsonView::Size() const {
  if (IsObject() || IsArray()) return value_->size();
  return 0;
}

// A key whose value is JSON null counts as present.
bool JsonView::Has(std::string_view key) const { return IsObject() && value_->find(key) != value_->end(); }

// A missing key and a non-object both give an empty view rather than an exception, so lookups can
// be chained without a test at each step.
JsonView JsonView::operator[](std::string_view key) const {
  if (!IsObject()) return {};
  const auto it = value_->find(key);
  if (it == value_->end()) return {};
  return JsonView(*it);
}

JsonView JsonView::Element(std::uintmax_t index) const {
  // The library does not check the index of a const array, so it is checked here. The comparison
  // uses the wide type, so the narrowing below cannot lose anything.
  if (!IsArray() || index >= value_->size()) return {};
  return JsonView((*value_)[static_cast<std::size_t>(index)]);
}

// Scalars become text, and JSON null becomes the empty text, so AsText gives "" for null and its
// fallback only for an empty view, an array or an object.
std::optional<std::string> JsonView::TryText() const {
  if (value_ == nullptr) return std::nullopt;
  switch (value_->type()) {
    case Json::value_t::string:
      return *value_->get_ptr<const Json::string_t*>();
    case Json::value_t::number_integer:
      return std::to_string(*value_->get_ptr<const Json::number_integer_t*>());
    case Json::value_t::number_unsigned:
      return std::to_string(*value_->get_ptr<const Json::number_unsigned_t*>());
    case Json::value_t::number_float:
      return RealText(*value_->get_ptr<const Json::number_float_t*>());
    case Json::value_t::boolean:
      return std::string(*value_->get_ptr<const Json::boolean_t*>() ? "true" : "false");
    case Json::value_t::null:
      return std::string();
    default:
      return std::nullopt;
  }
}

std::string JsonView::AsText(std::string_view fallback) const {
  std::optional<std::string> text = TryText();
  return text ? std::move(*text) : std::string(fallback);
}

// Takes numbers and numeric strings without ever rounding. The number 5.0 gives 5 and 5.5 gives
// nothing, but the string "5.0" gives nothing, as text must be a plain integer. Booleans and null
// are not numbers here.
std::optional<std::int64_t> JsonView::TryInt64() const {
  if (value_ == nullptr) return std::nullopt;
  switch (value_->type()) {
    case Json::value_t::number_integer:
      return *value_->get_ptr<const Json::number_integer_t*>();
    case Json::value_t::number_unsigned: {
      const auto value = *value_->get_ptr<const Json::number_unsigned_t*>();
      // The parser stores non-negative integers as unsigned, so values from 2^63 upwards arrive
      // here and must be refused before the cast could turn them negative.
      if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
      return static_cast<std::int64_t>(value);
    }
    case Json::value_t::number_float:
      return WholeNumberFromReal(*value_->get_ptr<const Json::number_float_t*>());
    case Json::value_t::string:
      return WholeNumberFromText(*value_->get_ptr<const Json::string_t*>());
    default:
      return std::nullopt;
  }
}

std::int64_t JsonView::AsInt64(std::int64_t fallback) const { return TryInt64().value_or(fallback); }

std::optional<int> JsonView::TryInt() const {
  const std::optional<std::int64_t> value = TryInt64();
  // The range is tested on the 64-bit value before narrowing: with a 32-bit int, 3000000000 gives
  // nothing instead of a wrapped number.
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

int JsonView::AsInt(int fallback) const { return TryInt().value_or(fallback); }

// Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992. Use TryInt64
// where each digit counts, such as for ids.
std::optional<double> JsonView::TryDouble() const {
  if (value_ == nullptr) return std::nullopt;
  switch (value_->type()) {
    case Json::value_t::number_integer:
      return static_cast<double>(*value_->get_ptr<const Json::number_integer_t*>());
    case Json::value_t::number_unsigned:
      return static_cast<double>(*value_->get_ptr<const Json::number_unsigned_t*>());
    case Json::value_t::number_float:
      return *value_->get_ptr<const Json::number_float_t*>();
    case Json::value_t::string:
      return RealFromText(*value_->get_ptr<const Json::string_t*>());
    default:
      return std::nullopt;
  }
}

double JsonView::AsDouble(double fallback) const { return TryDouble().value_or(fallback); }

// Strict: the number 1 and the string "true" give nothing here; TryBoolLenient accepts them.
std::optional<bool> JsonView::TryBool() const {
  if (!IsBool()) return std::nullopt;
  return *value_->get_ptr<const Json::boolean_t*>();
}

bool JsonView::AsBool(bool fallback) const { return TryBool().value_or(fallback); }

std::optional<bool> JsonView::TryBoolLenient() const {
  if (value_ == nullptr) return std::nullopt;
  switch (value_->type()) {
    case Json::value_t::boolean:
      return *value_->get_ptr<const Json::boolean_t*>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: {
      // All three number kinds go through double, so 1 and 1.0 are both true; 2 is neither true
      // nor false and gives nothing.
      const std::optional<double> number = TryDouble();
      if (number == 0.0) return false;
      if (number == 1.0) return true;
      return std::nullopt;
    }
    case Json::value_t::string: {
      const std::string_view text = TrimAsciiSpace(*value_->get_ptr<const Json::string_t*>());
      // Strings are matched as words, not parsed as numbers: " TRUE " and "1" are true, but "1.0"
      // gives nothing although the number 1.0 is accepted.
      if (text == "1" || EqualsIgnoringAsciiCase(text, "true")) return true;
      if (text == "0" || EqualsIgnoringAsciiCase(text, "false")) return false;
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

bool JsonView::AsBoolLenient(bool fallback) const { return TryBoolLenient().value_or(fallback); }

// An empty view gives the empty text, while a JSON null gives "null".
std::string JsonView::Dump() const { return value_ == nullptr ? std::string() : DumpJson(*value_); }

// Anything but an array is walked as an empty one, so a loop over it runs zero times and needs no
// type test first.
JsonView::ElementRange JsonView::Elements() const { return ElementRange(IsArray() ? *value_ : EmptyArray()); }

JsonView::MemberRange JsonView::Members() const { return MemberRange(IsObject() ? *value_ : EmptyObject()); }

}  // namespace platform
