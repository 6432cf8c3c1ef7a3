/*
 * Reads small JSON values into engine types, failing at the node that holds the bad value. The
 * number readers all go through ReadFloat, so the vectors, array colours and ranged numbers share
 * its check for finite values.
 */
#include "engine/assets/json_values.h"

#include <cmath>

namespace engine {

namespace {

// Returns -1 for a character that is not a hexadecimal digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Color ReadHexColor(const content::JsonNode& node) {
  const std::string text = node.String();
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') node.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
  float channels[4] = {0, 0, 0, 1};
  // Each step takes two digits after the '#': in "#FF8000", i = 2 reads "80", which is 128, and
  // stores 128/255, about 0.502, in channels[1]. With six digits, channels[3] keeps its 1.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) node.Fail("expected hexadecimal digits after '#'");
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

float ReadFloat(const content::JsonNode& node) {
  const float value = node.Float();
  // A JSON number beyond float range can turn infinite on conversion.
  if (!std::isfinite(value)) node.Fail("the number is too large");
  return value;
}

Vector2 ReadVector2(const content::JsonNode& node) {
  if (!node.IsArray() || node.Size() != 2) node.Fail("expected [x, y]");
  return {ReadFloat(node.At(0)), ReadFloat(node.At(1))};
}

Vector3 ReadVector3(const content::JsonNode& node, float defaultZ) {
  if (!node.IsArray() || (node.Size() != 2 && node.Size() != 3)) node.Fail("expected [x, y] or [x, y, z]");
  return {ReadFloat(node.At(0)), ReadFloat(node.At(1)), node.Size() == 3 ? ReadFloat(node.At(2)) : defaultZ};
}

Color ReadColor(const content::JsonNode& node) {
  if (node.IsString()) return ReadHexColor(node);
  if (!node.IsArray() || (node.Size() != 3 && node.Size() != 4)) {
    node.Fail("expected [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
  }
  float channels[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < node.Size(); ++i) {
    const content::JsonNode channel = node.At(i);
    channels[i] = ReadFloat(channel);
    // Fails at the single channel, so the error path points to the element and not the whole
    // array.
    if (channels[i] < 0.0f || channels[i] > 1.0f) channel.Fail("colour channels are in [0, 1]");
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

std::string ReadName(const content::JsonNode& node) {
  std::string name = node.String();
  if (name.empty()) node.Fail("the name is empty");
  return name;
}

float ReadNonNegative(const content::JsonNode& node) {
  const float value = ReadFloat(node);
  if (value < 0.0f) node.Fail("expected a number >= 0");
  return value;
}

float ReadPositive(const content::JsonNode& node) {
  const float value = ReadFloat(node);
  // Unlike ReadNonNegative, this refuses zero as well.
  if (!(value > 0.0f)) node.Fail("expected a number > 0");
  return value;
}

void CheckAssetKind(const content::JsonNode& asset, std::string_view expected) {
  // An absent kind passes, so a reader can be called directly on an object without one.
  if (auto kind = asset.Find("kind")) {
    if (kind->String() != expected) kind->Fail("expected \"" + std::string(expected) + "\"");
  }
}

}  // namespace engine
