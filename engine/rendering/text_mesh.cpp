/*
 * Lays the component's text out on demand and finds the character or word at a world or screen
 * point. Setters only store values; layout() and geometry() refresh their mutable caches when
 * read, so several changes in a row cost one layout. A screen query first becomes a world point on
 * the object's plane, then follows the world query into the geometry's local hit test.
 */
#include "engine/rendering/text_mesh.h"

#include <cmath>
#include <string>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"

namespace engine {

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
  t.Field("text", &TextMesh::text_)
      .Field("font", &TextMesh::font_)
      .Field("fontSize", &TextMesh::fontSize_)
      .Field("characterSize", &TextMesh::characterSize_)
      .Field("lineSpacing", &TextMesh::lineSpacing_)
      .Field("tabSize", &TextMesh::tabSize_)
      .Field("offsetZ", &TextMesh::offsetZ_)
      .Field("color", &TextMesh::color_)
      .Field("anchor", &TextMesh::anchor_)
      .Field("alignment", &TextMesh::alignment_)
      .Field("fontStyle", &TextMesh::fontStyle_)
      .Field("richText", &TextMesh::richText_);
  t.Method("SetText", &TextMesh::SetText);
  t.Method("SetFontSize", &TextMesh::SetFontSize);
}

void TextMesh::SetFontSize(int size) {
  if (size < 0) {
    Debug::LogError(gameObject().Path() + " (TextMesh.SetFontSize): size " + std::to_string(size) +
                    " refused; it must be >= 0");
    return;
  }
  fontSize_ = size;
}

void TextMesh::SetCharacterSize(float size) {
  // A NaN would pass the `<= 0` test, so isfinite has to catch it.
  if (!std::isfinite(size) || size <= 0.0f) {
    Debug::LogError(gameObject().Path() + " (TextMesh.SetCharacterSize): size refused; it must be a finite value > 0");
    return;
  }
  characterSize_ = size;
}

const platform::RtlLayout& TextMesh::layout() const {
  return layout_.Get(text_, platform::TextDirection::kAsGiven);
}

const TextGeometry& TextMesh::geometry() const {
  // Has to come before layout_.version() is read below, because this call is what moves the
  // version.
  const platform::RtlLayout& l = layout();
  TextGeometry::Settings s;
  s.font = fontAsset_.Get(font_);
  // Size 20 with characterSize 1 gives 2 units per em; size 0 falls back to 13 and gives 1.3.
  s.fontSize = static_cast<float>(fontSize_ > 0 ? fontSize_ : kDefaultFontSize) * characterSize_ * 0.1f;
  s.lineSpacing = lineSpacing_;
  s.tabSize = tabSize_;
  s.rowAlign = RowAlignOf(alignment_);
  s.pivot = PivotOf(anchor_);
  s.color = color_;
  geometry_.Update(l, layout_.version(), s);
  return geometry_;
}

void TextMesh::SetCharacterColor(int character, Color value) {
  // Applies pending changes first. Otherwise a new text would be laid out on the next read and
  // drop the colour just set.
  geometry();
  geometry_.SetCharacterColor(character, value);
}

void TextMesh::UpdateVertexData() {
  geometry();
  geometry_.RefreshVertices();
}

int TextMesh::CharacterAtWorldPoint(Vector3 world) const {
  const Vector3 local = transform().InverseTransformPoint(world);
  return geometry().CharacterAt({local.x, local.y});
}

int TextMesh::WordNearestWorldPoint(Vector3 world) const {
  const Vector3 local = transform().InverseTransformPoint(world);
  return geometry().WordNearest({local.x, local.y}, layout());
}

// Intersects the camera ray with the plane through the object's position, facing along its forward
// axis. `world` is written only on success.
bool TextMesh::ScreenToWorld(Vector2 screenPoint, const Camera& camera, Vector3& world) const {
  const Ray ray = camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
  const Vector3 normal = transform().forward();
  const float denominator = Vector3::Dot(ray.direction, normal);
  // The ray runs almost parallel to the plane, and the division below would blow up.
  if (std::fabs(denominator) < 1e-6f) return false;
  const float t = Vector3::Dot(transform().position() - ray.origin, normal) / denominator;
  // Rejects a plane behind the ray's origin; written as a negation so that a NaN fails too.
  if (!(t >= 0.0f)) return false;
  world = ray.GetPoint(t);
  return true;
}

int TextMesh::CharacterAtScreenPoint(Vector2 screenPoint, const Camera& camera) const {
  Vector3 world;
  return ScreenToWorld(screenPoint, camera, world) ? CharacterAtWorldPoint(world) : -1;
}

int TextMesh::WordNearestScreenPoint(Vector2 screenPoint, const Camera& camera) const {
  Vector3 world;
  return ScreenToWorld(screenPoint, camera, world) ? WordNearestWorldPoint(world) : -1;
}

}  // namespace engine
