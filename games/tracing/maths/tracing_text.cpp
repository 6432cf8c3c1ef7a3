/*
 * Converts between text and the numbers used for tracing: integers, stroke numbers held in object
 * names, and colours. Both composite parsers cut the text with Split and then demand that a piece
 * is a number to its last character. The charconv functions ignore the locale, so a decimal comma
 * cannot collide with the comma between colour channels.
 */
#include "games/tracing/maths/tracing_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace tracing {
namespace {

// Empty pieces are kept, so positions stay meaningful: "a--1" gives "a", "" and "1". The result
// has at least one piece, and the pieces are views that are valid only as long as the text behind
// them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return pieces;
}

void AppendFloat(std::string& out, float value) {
  std::array<char, 32> buffer{};
  // Without a format or precision, to_chars writes the shortest text that reads back as the same
  // float, which fits easily in 32 characters.
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (error == std::errc{}) out.append(buffer.data(), end);
}

}  // namespace

std::optional<int> ParseDecimalInt(std::string_view text) {
  // std::from_chars does not accept a leading plus sign, so it is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects a number out of int range as well as trailing characters: "12a" stops before the end
  // and gives no value.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

StrokeNumbers ParseStrokeNumbers(std::string_view objectName) {
  const std::vector<std::string_view> pieces = Split(objectName, '-');
  StrokeNumbers numbers;
  // The piece before the first dash is ignored, as are pieces after the third. "x-1-2" gives 1 and
  // 2; "x-1" gives from = 1, to = 0 and valid = false, so callers can tell a missing number from a
  // real 0.
  const std::optional<int> from = pieces.size() > 1 ? ParseDecimalInt(pieces[1]) : std::nullopt;
  const std::optional<int> to = pieces.size() > 2 ? ParseDecimalInt(pieces[2]) : std::nullopt;
  numbers.from = from.value_or(0);
  numbers.to = to.value_or(0);
  numbers.valid = from.has_value() && to.has_value();
  return numbers;
}

std::string FormatColor(engine::Color color) {
  std::string out;
  AppendFloat(out, color.r);
  out += ',';
  AppendFloat(out, color.g);
  out += ',';
  AppendFloat(out, color.b);
  out += ',';
  AppendFloat(out, color.a);
  return out;
}

std::optional<engine::Color> ParseColor(std::string_view text) {
  const std::vector<std::string_view> pieces = Split(text, ',');
  if (pieces.size() != 4) return std::nullopt;
  std::array<float, 4> channels{};
  for (std::size_t i = 0; i < 4; ++i) {
    std::string_view piece = pieces[i];
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), channels[i]);
    // std::from_chars also reads "inf" and "nan", which is why isfinite is tested. One bad channel
    // rejects the whole colour.
    if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size() || !std::isfinite(channels[i])) {
      return std::nullopt;
    }
  }
  return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace tracing
