#pragma once
// RectTransform: the Transform of a UI object. Besides the pose it holds a rectangle laid out in the parent's
// rectangle, as the usual engine does:
// - anchorMin / anchorMax: normalised corners of the anchor area in the parent rect ((0,0) bottom-left,
//   (1,1) top-right). Equal anchors pin a point; different anchors stretch with the parent.
// - pivot: normalised point of this rect that is the object's local origin (rotation and scale turn about it).
// - sizeDelta: the rect's size minus the anchor area's size (the size itself for point anchors).
// - anchoredPosition: the pivot's position relative to the anchor reference point (the point of the anchor
//   area at the pivot's normalised position). It is not stored: it is the x/y of localPosition minus that
//   reference point, so code that moves transform().localPosition moves anchoredPosition too.
// - offsetMin / offsetMax: the rect's lower-left / upper-right corner relative to anchorMin / anchorMax.
// - rect: the rectangle in local space (origin at the pivot).
// The parent rect is the parent's RectTransform rect, or a zero rect when the parent is a plain Transform or
// there is none (a canvas root: its size is its sizeDelta).
//
// Changes keep anchoredPosition (as the usual engine): when this rect's size or pivot changes, every child
// RectTransform's localPosition is moved at once so that its anchoredPosition stays; stretched children change
// size with it, down the subtree. No allocation. Every change also marks the UI layout dirty
// (engine/ui/ui_system.h).
//
// A GameObject gets one with AddComponent<RectTransform>() (it replaces the plain Transform, keeping pose,
// parent and children; child RectTransforms, laid out in the plain transform's zero rect, keep their
// anchoredPosition in the new one, as content that names a canvas without a rect means them to); UI components add it themselves in Awake (EnsureRectTransform). Bad values (NaN,
// infinities) are refused with a warning.

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/transform.h"

namespace engine {

class GameObject;

class RectTransform : public Transform {
  ENGINE_COMPONENT(RectTransform, engine::Transform)

 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  RectTransform() = default;
  ~RectTransform() override = default;

  static void Describe(TypeBuilder<RectTransform>& t);

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 value);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 value);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 value);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 value);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 value);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 value);
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 value);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 value);

  // The rectangle in local space: position -pivot * size, size = parent size * (anchorMax - anchorMin) +
  // sizeDelta.
  Rect rect() const;
  // Makes the rect `size` long on the axis with the anchors it has (changes sizeDelta only).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Pins the rect to one parent edge: anchors at that edge, `inset` from it, `size` long (what layout groups
  // use). Keeps the other axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The four corners, clockwise from bottom-left: bottom-left, top-left, top-right, bottom-right. Local: in this
  // transform's space (z 0). World: through localToWorldMatrix.
  void GetLocalCorners(Vector3 corners[4]) const;
  void GetWorldCorners(Vector3 corners[4]) const;

  // The parent rect this one is laid out in (zero when the parent has no RectTransform).
  Rect parentRect() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;
  void OnChildrenChanged() override;
  void OnTookPlaceOfPlainTransform() override;

 private:
  Vector2 AnchorReference(const Rect& parent) const;
  Rect RectIn(const Rect& parent) const;
  // Calls after a change: moves the children so that their anchoredPositions stay, remembers the rect.
  void RectChanged();
  void ParentRectMoved(const Rect& oldParent, const Rect& newParent);
  void NotifyLayout() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Rect lastRect_{-50.0f, -50.0f, 100.0f, 100.0f};  // the rect the children were last laid out in
};

// The object's RectTransform, added (replacing the plain Transform) when it has none. Returns nullptr only for an
// object being destroyed.
RectTransform* EnsureRectTransform(GameObject& go);

}  // namespace engine
