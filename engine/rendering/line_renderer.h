#pragma once
// LineRenderer: a polyline through a list of points (data only). The Renderer base holds enabled, sorting and the
// material, whose textureOffset games scroll (material() is shared, see engine/rendering/renderer.h).
//
// - Points: positionCount of them, in world space when useWorldSpace (default true), else in the object's local
//   space. SetPositionCount grows with points at the origin or drops the tail. SetPosition / GetPosition with an
//   index outside [0, positionCount) log an error and change nothing / return the origin.
// - loop joins the last point back to the first.
// - Width along the line: startWidth to endWidth (straight blend), times widthMultiplier; defaults 1, 1, 1.
//   GetWidthAt(t) gives it at t in [0, 1] (clamped).
// - Colour along the line: colorGradient (engine/rendering/gradient.h). startColor() / endColor() read it at 0 and 1;
//   SetStartColor / SetEndColor write the earliest / latest colour key and alpha key (adding a key to an empty
//   list; with a single key, start and end are that key), as the usual engine's properties over the gradient do.
// - numCapVertices / numCornerVertices: round caps and corners for a renderer backend; clamped to >= 0.
// - localBounds(): the points' box (taken into local space when useWorldSpace) grown by half the widest width;
//   no points: a point at the origin.

#include <span>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/rendering/gradient.h"
#include "engine/rendering/renderer.h"

namespace engine {

enum class LineTextureMode { Stretch, Tile, DistributePerSegment, RepeatPerSegment };
ENGINE_ENUM_NAMES(LineTextureMode, {LineTextureMode::Stretch, "Stretch"}, {LineTextureMode::Tile, "Tile"},
                  {LineTextureMode::DistributePerSegment, "DistributePerSegment"},
                  {LineTextureMode::RepeatPerSegment, "RepeatPerSegment"})
enum class LineAlignment { View, TransformZ };
ENGINE_ENUM_NAMES(LineAlignment, {LineAlignment::View, "View"}, {LineAlignment::TransformZ, "TransformZ"})

class LineRenderer : public Renderer {
  ENGINE_COMPONENT(LineRenderer, engine::Renderer)

 public:
  LineRenderer() = default;
  ~LineRenderer() override = default;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count);  // negative counts as 0
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  // Replaces every point (positionCount becomes positions.size()).
  void SetPositions(std::span<const Vector3> positions);
  const std::vector<Vector3>& GetPositions() const { return positions_; }

  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool value) { useWorldSpace_ = value; }
  bool loop() const { return loop_; }
  void SetLoop(bool value) { loop_ = value; }

  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  float widthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float value) { widthMultiplier_ = value; }
  float GetWidthAt(float t) const;

  const Gradient& colorGradient() const { return colorGradient_; }
  void SetColorGradient(Gradient gradient) { colorGradient_ = std::move(gradient); }
  Color startColor() const { return colorGradient_.Evaluate(0.0f); }
  void SetStartColor(Color color);
  Color endColor() const { return colorGradient_.Evaluate(1.0f); }
  void SetEndColor(Color color);
  Color GetColorAt(float t) const { return colorGradient_.Evaluate(t); }

  int numCapVertices() const { return numCapVertices_; }
  void SetNumCapVertices(int count) { numCapVertices_ = count < 0 ? 0 : count; }
  int numCornerVertices() const { return numCornerVertices_; }
  void SetNumCornerVertices(int count) { numCornerVertices_ = count < 0 ? 0 : count; }
  LineTextureMode textureMode() const { return textureMode_; }
  void SetTextureMode(LineTextureMode mode) { textureMode_ = mode; }
  LineAlignment alignment() const { return alignment_; }
  void SetAlignment(LineAlignment alignment) { alignment_ = alignment; }

  Bounds localBounds() const override;
  // With useWorldSpace the points' world box directly (no round trip through the transform).
  Bounds bounds() const override;

  static void Describe(TypeBuilder<LineRenderer>& t);

 private:
  Bounds PointsBox() const;  // the points as given, grown by half the widest width

  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  float widthMultiplier_ = 1.0f;
  Gradient colorGradient_;
  int numCapVertices_ = 0;
  int numCornerVertices_ = 0;
  LineTextureMode textureMode_ = LineTextureMode::Stretch;
  LineAlignment alignment_ = LineAlignment::View;
};

}  // namespace engine
