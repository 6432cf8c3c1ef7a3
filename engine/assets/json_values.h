#pragma once
// Readers for the small values asset data is made of. Each reads one node and fails at that node (with its JSON
// path) when the value is of the wrong kind or out of range.
// - Vector2: [x, y]. Vector3: [x, y] or [x, y, z] (a missing z takes `defaultZ`).
// - Color: [r, g, b] or [r, g, b, a] with channels in [0, 1] (alpha 1 when left out), or "#RRGGBB" / "#RRGGBBAA".
// - Names: non-empty strings.

#include <string>
#include <string_view>

#include "engine/content/json_node.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// A number that fits a float (finite after conversion).
float ReadFloat(const content::JsonNode& node);
Vector2 ReadVector2(const content::JsonNode& node);
Vector3 ReadVector3(const content::JsonNode& node, float defaultZ);
Color ReadColor(const content::JsonNode& node);
std::string ReadName(const content::JsonNode& node);
// A number >= 0 (lengths, times, sizes in seconds or pixels).
float ReadNonNegative(const content::JsonNode& node);
// A number > 0 (pixels per unit, speeds, frequencies).
float ReadPositive(const content::JsonNode& node);

// Asset objects may carry "kind" (as in a package's asset table); when present it must name `expected`.
void CheckAssetKind(const content::JsonNode& asset, std::string_view expected);

}  // namespace engine
