/*
 * Lays a rectangle out in its parent's rectangle and keeps children in place when that rectangle
 * changes. Only anchors, pivot and size delta are stored; the rect and the anchored position are
 * computed on demand from them, the parent chain and localPosition. Each setter therefore reads
 * the anchored position before changing a field, writes it back after, and then calls RectChanged.
 * That compares the new rect with lastRect_, shifts the child RectTransforms and recurses into
 * them, so lastRect_ must match the rect the children were last placed in.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Returns true when the value was refused, so callers leave before touching any state; one NaN
// stored here would spread to the rects of stretched children.
bool Refuse(const RectTransform& t, Vector2 v, const char* what) {
  if (Finite(v)) return false;
  Debug::LogWarning(t.gameObject().Path() + ": RectTransform." + what + " refused a value that is not finite");
  return true;
}

bool SameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  // anchoredPosition last: it is kept through the anchor, pivot and size changes before it.
  t.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
  t.Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
  t.Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
  t.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
  t.Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
}

Rect RectTransform::parentRect() const {
  if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return Rect::zero;
}

// Takes the parent rect as an argument so that ParentRectMoved can ask for the old and the new
// reference alike. In a parent from (-100, -50) sized 200 x 100, both anchors at (1, 1) give (100,
// 50), the top-right corner.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  const Vector2 a = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return parent.min() + Vector2::Scale(parent.size(), a);
}

// Stretched example: a parent 200 wide, anchors 0 to 1 and a sizeDelta of -20 give a width of 180;
// with pivot 0.5 the rect starts at x = -90.
Rect RectTransform::RectIn(const Rect& parent) const {
  const Vector2 size = Vector2::Scale(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect(-Vector2::Scale(pivot_, size), size);
}

Rect RectTransform::rect() const { return RectIn(parentRect()); }

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 p = localPosition();
  return Vector2(p.x, p.y) - AnchorReference(parentRect());
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
  if (Refuse(*this, value, "anchoredPosition")) return;
  const Vector2 p = value + AnchorReference(parentRect());
  const Vector3 old = localPosition();
  if (old.x == p.x && old.y == p.y) return;
  SetLocalPosition({p.x, p.y, old.z});
  // RectChanged is not needed here: the rect is measured from the pivot, so moving the pivot in
  // the parent leaves the rect and the children's local positions as they were.
  NotifyLayout();
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Vector2 a = anchoredPosition();
  return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
  if (!std::isfinite(value.z)) return;
  SetAnchoredPosition({value.x, value.y});
  const Vector3 p = localPosition();
  SetLocalPosition({p.x, p.y, value.z});
}

void RectTransform::SetAnchorMin(Vector2 value) { SetAnchors(value, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 value) { SetAnchors(anchorMin_, value); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (Refuse(*this, min, "anchorMin") || Refuse(*this, max, "anchorMax")) return;
  if (min == anchorMin_ && max == anchorMax_) return;
  // Must be read before the anchors change, because it is derived from them; read afterwards it
  // would already be relative to the new reference point.
  const Vector2 kept = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  SetAnchoredPosition(kept);
  RectChanged();
}

void RectTransform::SetPivot(Vector2 value) {
  if (Refuse(*this, value, "pivot")) return;
  if (value == pivot_) return;
  const Vector2 kept = anchoredPosition();
  pivot_ = value;
  SetAnchoredPosition(kept);
  // A new pivot moves the rect in local space even at the same size: going from 0.5 to 0 on a
  // width of 100 moves its left side from -50 to 0, and the children have to follow.
  RectChanged();
}

void RectTransform::SetSizeDelta(Vector2 value) {
  if (Refuse(*this, value, "sizeDelta")) return;
  if (value.x == sizeDelta_.x && value.y == sizeDelta_.y) return;
  const Vector2 kept = anchoredPosition();
  sizeDelta_ = value;
  SetAnchoredPosition(kept);  // the reference point does not depend on the size; kept for clarity
  RectChanged();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 value) {
  if (Refuse(*this, value, "offsetMin")) return;
  const Vector2 offset = value - offsetMin();
  // Keeps the opposite corner still. With size 100, pivot 0.5 and position 0, raising offsetMin.x
  // from -50 to -30 gives size 80 and position 10, so offsetMax.x stays 50.
  const Vector2 position = anchoredPosition() + Vector2::Scale(offset, Vector2::one - pivot_);
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(position);
}

void RectTransform::SetOffsetMax(Vector2 value) {
  if (Refuse(*this, value, "offsetMax")) return;
  const Vector2 offset = value - offsetMax();
  // Mirror of SetOffsetMin: the pivot moves by its own share of the growth, which leaves the
  // lower-left corner where it was.
  const Vector2 position = anchoredPosition() + Vector2::Scale(offset, pivot_);
  SetSizeDelta(sizeDelta_ + offset);
  SetAnchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  if (!std::isfinite(size)) return;
  const int i = static_cast<int>(axis);
  Vector2 delta = sizeDelta_;
  // Takes off what the anchors already supply: 150 wanted in a parent 200 wide with anchors 0 to 1
  // stores -50.
  delta[i] = size - parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  if (!std::isfinite(inset) || !std::isfinite(size)) return;
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float anchorValue = end ? 1.0f : 0.0f;
  Vector2 min = anchorMin_, max = anchorMax_;
  // Both anchors meet at the edge, so the parent adds no length on this axis and sizeDelta below
  // is the whole size.
  min[axis] = anchorValue;
  max[axis] = anchorValue;
  SetAnchors(min, max);
  Vector2 delta = sizeDelta_;
  delta[axis] = size;
  SetSizeDelta(delta);
  Vector2 position = anchoredPosition();
  // Positions the pivot, not the near side. For Right with inset 10, size 40 and pivot 0.5 this is
  // -30, which puts the right side at -10; for Left it is 30, with the left side at 10.
  position[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  SetAnchoredPosition(position);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  const Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0.0f};
  corners[1] = {r.xMin(), r.yMax(), 0.0f};
  corners[2] = {r.xMax(), r.yMax(), 0.0f};
  corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  GetLocalCorners(corners);
  const Matrix4x4& m = localToWorldMatrix();
  for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

void RectTransform::RectChanged() {
  const Rect now = rect();
  // rect() already gives the new value here, so the remembered one is the only record of where the
  // children were laid out.
  const Rect old = lastRect_;
  lastRect_ = now;
  // The descent stops at a rect that did not change: a child with point anchors is shifted, but
  // its own children need no move.
  if (!SameRect(old, now)) {
    for (int i = 0; i < childCount(); ++i) {
      if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->ParentRectMoved(old, now);
    }
  }
  NotifyLayout();
}

void RectTransform::ParentRectMoved(const Rect& oldParent, const Rect& newParent) {
  // If a centred parent grows from 100 to 140 wide, a child anchored to its right edge sees the
  // reference go from 50 to 70 and moves by 20.
  const Vector2 shift = AnchorReference(newParent) - AnchorReference(oldParent);
  if (shift.x != 0.0f || shift.y != 0.0f) {
    // Shifts localPosition directly: parentRect() already returns the new rect, so
    // anchoredPosition() could no longer give the value to keep.
    const Vector3 p = localPosition();
    SetLocalPosition({p.x + shift.x, p.y + shift.y, p.z});
  }
  RectChanged();
}

void RectTransform::NotifyLayout() const {
  if (UiSystem* ui = UiSystem::Find(*this)) ui->MarkLayoutDirty();
}

// Records the rect without moving the children; otherwise the next change would shift them by the
// difference from lastRect_'s default 100 x 100.
void RectTransform::Awake() {
  // From now on the children are laid out in this rect (those of a plain transform it replaced were moved in).
  lastRect_ = rect();
  NotifyLayout();
}

void RectTransform::OnEnable() { NotifyLayout(); }
void RectTransform::OnDisable() { NotifyLayout(); }

void RectTransform::OnParentChanged() {
  // The world pose was kept (or the local one); anchoredPosition follows from it. The size may change with
  // stretched anchors, which moves the children.
  RectChanged();
}

void RectTransform::OnChildrenChanged() { NotifyLayout(); }

void RectTransform::OnTookPlaceOfPlainTransform() {
  // The children were laid out in the zero rect of the plain transform this one replaced: moved into this rect,
  // a child anchored to a corner stays as far in from that corner as it was placed.
  lastRect_ = Rect::zero;
  // With a centred 100 x 100 rect, a child anchored to the bottom-left has its reference go from 0
  // to -50 on both axes and moves by that much.
  RectChanged();
}

RectTransform* EnsureRectTransform(GameObject& go) {
  if (auto* r = dynamic_cast<RectTransform*>(&go.transform())) return r;
  return go.AddComponent<RectTransform>();
}

}  // namespace engine
