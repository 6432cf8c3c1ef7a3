/*
 * Reads a sprite from JSON, checks it, and converts its outline from picture pixels to local units
 * around the pivot. The order of reading matters: borders are checked against width and height,
 * and polygons also need the final pivot and pixelsPerUnit, so the outline comes last.
 */
#include "engine/assets/sprite.h"

#include <cmath>

#include "engine/assets/json_values.h"
#include "engine/assets/package_path.h"

namespace engine {

namespace {

// Twice the signed area of the polygon (shoelace).
float DoubleArea(const std::vector<Vector2>& points) {
  // The last point joins back to the first. For (0, 0), (128, 0), (64, 64) the only non-zero term
  // is 128 * 64 - 64 * 0 = 8192, twice the area of 4096. Clockwise points give a negative sum.
  float sum = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vector2 a = points[i], b = points[(i + 1) % points.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

std::vector<Vector2> ReadPolygon(const content::JsonNode& node, const Sprite& sprite) {
  const std::size_t count = node.Size();
  if (count < 3) node.Fail("a polygon needs at least 3 points");
  std::vector<Vector2> pixels;
  pixels.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const content::JsonNode point = node.At(i);
    const Vector2 p = ReadVector2(point);
    if (p.x < 0.0f || p.y < 0.0f || p.x > sprite.width || p.y > sprite.height) {
      point.Fail("the point lies outside the picture (pixels from the bottom-left corner)");
    }
    pixels.push_back(p);
  }
  // The absolute value accepts either winding; points on one line sum to about 0 and are refused.
  if (std::fabs(DoubleArea(pixels)) < 1e-6f) node.Fail("the polygon has no area");
  const Vector2 pivot = sprite.pivotPixels();
  // In a 128 x 64 picture with pivot [0.5, 0] and 100 pixels per unit the pivot lies at (64, 0),
  // so the corner (128, 0) becomes (0.64, 0).
  for (Vector2& p : pixels) p = (p - pivot) / sprite.pixelsPerUnit;
  return pixels;
}

SpriteBorder ReadBorder(const content::JsonNode& node, const Sprite& sprite) {
  if (node.Size() != 4) node.Fail("a border is [left, bottom, right, top] in pixels");
  SpriteBorder border{ReadNonNegative(node.At(0)), ReadNonNegative(node.At(1)), ReadNonNegative(node.At(2)),
                      ReadNonNegative(node.At(3))};
  // Opposite borders may meet but not overlap.
  if (border.left + border.right > sprite.width) node.Fail("the left and right borders are wider than the picture");
  if (border.bottom + border.top > sprite.height) {
    node.Fail("the bottom and top borders are higher than the picture");
  }
  return border;
}

}  // namespace

Bounds Sprite::bounds() const {
  const Vector3 size{width / pixelsPerUnit, height / pixelsPerUnit, 0.0f};
  // The pivot is the local origin, so the centre moves the other way: pivot [0.5, 0] on a size of
  // 1.28 x 0.64 puts it at (0, 0.32).
  const Vector3 center{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f};
  return Bounds(center, size);
}

Sprite ReadSprite(const content::JsonNode& node) {
  node.AllowOnly({"kind", "name", "width", "height", "pivot", "pixelsPerUnit", "image", "outline", "stretch",
                  "border"});
  CheckAssetKind(node, "sprite");
  Sprite sprite;
  sprite.name = ReadName(node["name"]);
  sprite.width = ReadPositive(node["width"]);
  sprite.height = ReadPositive(node["height"]);
  if (auto pivot = node.Find("pivot")) {
    sprite.pivot = ReadVector2(*pivot);
    if (sprite.pivot.x < 0.0f || sprite.pivot.x > 1.0f || sprite.pivot.y < 0.0f || sprite.pivot.y > 1.0f) {
      pivot->Fail("the pivot is normalised: each coordinate in [0, 1]");
    }
  }
  if (auto ppu = node.Find("pixelsPerUnit")) sprite.pixelsPerUnit = ReadPositive(*ppu);
  if (auto image = node.Find("image")) sprite.image = ReadPackagePath(*image);
  sprite.stretch = node.Bool("stretch", false);
  if (auto border = node.Find("border")) sprite.border = ReadBorder(*border, sprite);
  if (auto outline = node.Find("outline")) {
    const std::size_t count = outline->Size();
    if (count == 0) outline->Fail("the outline has no polygon (leave it out instead)");
    for (std::size_t i = 0; i < count; ++i) sprite.outline.push_back(ReadPolygon(outline->At(i), sprite));
  }
  return sprite;
}

}  // namespace engine
