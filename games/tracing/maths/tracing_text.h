#pragma once
// Texts of the tracing model: the two numbers a stroke object's name carries ("Path-1-2": a word, the start
// number, the end number) and the stored form of a stroke colour ("r,g,b,a", each channel in its shortest
// round-trip decimal form with a '.' whatever the locale, e.g. "1,0.5,0,1").
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace tracing {

struct StrokeNumbers {
  int from = 0;
  int to = 0;
  bool valid = true;  // false when a number was missing or not a decimal int (it then reads 0)
};

// The second and third pieces of the name split at '-', parsed as decimal ints (an optional sign, digits).
StrokeNumbers ParseStrokeNumbers(std::string_view objectName);
// A whole decimal int, nothing else; nullopt otherwise.
std::optional<int> ParseDecimalInt(std::string_view text);

std::string FormatColor(engine::Color color);
// Four comma-separated decimal numbers; nullopt for anything else.
std::optional<engine::Color> ParseColor(std::string_view text);

}  // namespace tracing
