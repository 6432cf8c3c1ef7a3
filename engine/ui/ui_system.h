#pragma once
// UiSystem: the world's UI bookkeeping (one per world, a WorldService). It knows the enabled canvases and the
// layout controllers (layout groups, content size fitters) and brings both up to date in one call, Update():
// 1. every enabled canvas places itself (screen-space canvases follow the screen size, the scaler and the
//    camera; see canvas.h);
// 2. when the layout is dirty, every enabled layout controller runs, per axis (horizontal first, then
//    vertical): inputs deepest first (a group measures its children), then layout shallowest first (a fitter
//    sizes its own rect, then a group places its children). Setting rects during the pass does not mark the
//    layout dirty again.
// Nothing is allocated and nothing runs when no canvas moved and nothing is dirty.
//
// When Update runs (docs/ui.md): in the pointer-events phase before the UI raycast, in LateUpdate (each canvas
// and layout group calls it; the first one does the work), at the end of the frame (a hook), and on demand
// (Canvas::ForceUpdateCanvases, LayoutRebuilder::ForceRebuildLayoutImmediate).
//
// The layout is marked dirty by: RectTransform changes (size, anchors, pivot, parent, children, activation),
// layout group and LayoutElement settings, and controllers becoming enabled or disabled.

#include <vector>

#include "engine/world.h"

namespace engine {

class Canvas;
class Component;
class EventSystem;
class RectTransform;

// A component that takes part in the layout pass (layout groups, ContentSizeFitter). Axis 0 horizontal, 1
// vertical. Register in OnEnable, unregister in OnDisable.
class LayoutController {
 public:
  virtual ~LayoutController() = default;
  // Measures: a group sums its children's sizes into its own min / preferred / flexible sizes on the axis.
  virtual void CalculateLayoutInputs(int axis) = 0;
  // Applies: a group places and sizes its children on the axis, a fitter sizes its own rect.
  virtual void SetLayout(int axis) = 0;
  // The controller's component (for its depth in the hierarchy and the fault log).
  virtual Component& layoutComponent() = 0;
  // Among controllers of one object, lower runs first in the layout step (fitters 0, groups 1).
  virtual int layoutPriority() const { return 1; }
};

class UiSystem : public WorldService {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

  // The service of the component's world when it exists (nullptr otherwise; does not make one).
  static UiSystem* Find(const Component& component);

  void MarkLayoutDirty() {
    if (!rebuilding_) layoutDirty_ = true;
  }
  bool layoutDirty() const { return layoutDirty_; }
  // Places the canvases and, when dirty, runs the layout pass (see above).
  void Update();

  void RegisterCanvas(Canvas* canvas);
  void UnregisterCanvas(Canvas* canvas);
  // The enabled canvases, in the order they were enabled.
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  void RegisterEventSystem(EventSystem* system);
  void UnregisterEventSystem(EventSystem* system);
  // The enabled event systems, in the order they were enabled.
  const std::vector<EventSystem*>& eventSystems() const { return eventSystems_; }

  void RegisterLayout(LayoutController* controller);
  void UnregisterLayout(LayoutController* controller);

 private:
  void RebuildLayout();

  World& world_;
  World::HookId endOfFrameHook_ = 0;
  std::vector<Canvas*> canvases_;
  std::vector<EventSystem*> eventSystems_;
  std::vector<LayoutController*> controllers_;
  struct Ordered {
    LayoutController* controller;
    int depth;
    int priority;
    int order;
  };
  std::vector<Ordered> ordered_;  // reused by every pass
  bool layoutDirty_ = true;
  bool rebuilding_ = false;
  bool updating_ = false;
};

// The usual engine's names for an immediate pass.
class LayoutRebuilder {
 public:
  // Runs the canvas placement and the whole layout pass of the rect's world now.
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
  static void MarkLayoutForRebuild(RectTransform& rect);
};

}  // namespace engine
