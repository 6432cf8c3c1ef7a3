#pragma once
// Layout sizes. A layout group asks each child for its minimum, preferred and flexible size per axis
// (LayoutUtility). A child answers through ILayoutElement components: a LayoutElement (designer values) and a
// layout group on the child (the sizes its own children add up to). Values of a LayoutElement that are set
// (>= 0) win over the group's; unset ones (-1) fall back to the group's, else 0. The preferred size is never
// below the minimum. A child with an enabled LayoutElement whose ignoreLayout is set is left out of its
// parent's layout.

#include "engine/behaviour.h"

namespace engine {

class RectTransform;

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  // Each returns < 0 for "no opinion". Axis 0 horizontal, 1 vertical.
  virtual float minSize(int axis) const = 0;
  virtual float preferredSize(int axis) const = 0;
  virtual float flexibleSize(int axis) const = 0;
};

class LayoutElement : public Behaviour, public ILayoutElement {
  ENGINE_COMPONENT(LayoutElement, engine::Behaviour)

 public:
  static void Describe(TypeBuilder<LayoutElement>& t);

  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool value) { ignoreLayout_ = value; Dirty(); }
  float minWidth() const { return minWidth_; }
  void SetMinWidth(float value) { minWidth_ = value; Dirty(); }
  float minHeight() const { return minHeight_; }
  void SetMinHeight(float value) { minHeight_ = value; Dirty(); }
  float preferredWidth() const { return preferredWidth_; }
  void SetPreferredWidth(float value) { preferredWidth_ = value; Dirty(); }
  float preferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float value) { preferredHeight_ = value; Dirty(); }
  float flexibleWidth() const { return flexibleWidth_; }
  void SetFlexibleWidth(float value) { flexibleWidth_ = value; Dirty(); }
  float flexibleHeight() const { return flexibleHeight_; }
  void SetFlexibleHeight(float value) { flexibleHeight_ = value; Dirty(); }

  float minSize(int axis) const override { return axis == 0 ? minWidth_ : minHeight_; }
  float preferredSize(int axis) const override { return axis == 0 ? preferredWidth_ : preferredHeight_; }
  float flexibleSize(int axis) const override { return axis == 0 ? flexibleWidth_ : flexibleHeight_; }

 protected:
  void OnEnable() override { Dirty(); }
  void OnDisable() override { Dirty(); }

 private:
  void Dirty();

  bool ignoreLayout_ = false;
  float minWidth_ = -1.0f;
  float minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f;
  float preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f;
  float flexibleHeight_ = -1.0f;
};

struct LayoutSizes {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};

class LayoutUtility {
 public:
  // The child's sizes on the axis (see above). `fallbackPreferred` (>= 0) is used as the preferred size when no
  // element has one (the flow layout passes the child's current size).
  static LayoutSizes GetSizes(const RectTransform& child, int axis, float fallbackPreferred = -1.0f);
  static float GetMinSize(const RectTransform& child, int axis) { return GetSizes(child, axis).min; }
  static float GetPreferredSize(const RectTransform& child, int axis) { return GetSizes(child, axis).preferred; }
  static float GetFlexibleSize(const RectTransform& child, int axis) { return GetSizes(child, axis).flexible; }
  // True when the child takes part in its parent's layout (active, not ignoreLayout).
  static bool TakesPart(const RectTransform& child);
};

}  // namespace engine
