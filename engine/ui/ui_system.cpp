/*
 * Keeps raw, non-owning lists of canvases, event systems and layout controllers, and settles
 * canvas placement and layout together. Registering or unregistering a controller and
 * MarkLayoutDirty only raise a flag; Update, run by an end-of-frame hook or on demand, places the
 * canvases first and calls RebuildLayout if the flag is up. Since the lists own nothing, whatever
 * registers must unregister before it is destroyed.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/detail/world_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

UiSystem::UiSystem(World& world) : world_(world) {
  endOfFrameHook_ = world_.AddHook(FramePhase::EndOfFrame, [this] { Update(); });
}

// The hook captures this, so it must not outlive the service.
UiSystem::~UiSystem() { world_.RemoveHook(endOfFrameHook_); }

UiSystem* UiSystem::Find(const Component& component) { return component.world().FindService<UiSystem>(); }

void UiSystem::RegisterCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::UnregisterCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void UiSystem::RegisterEventSystem(EventSystem* system) {
  if (std::find(eventSystems_.begin(), eventSystems_.end(), system) == eventSystems_.end()) {
    eventSystems_.push_back(system);
  }
}

void UiSystem::UnregisterEventSystem(EventSystem* system) { std::erase(eventSystems_, system); }

void UiSystem::RegisterLayout(LayoutController* controller) {
  if (std::find(controllers_.begin(), controllers_.end(), controller) == controllers_.end()) {
    controllers_.push_back(controller);
  }
  MarkLayoutDirty();
}

void UiSystem::UnregisterLayout(LayoutController* controller) {
  std::erase(controllers_, controller);
  MarkLayoutDirty();
}

void UiSystem::Update() {
  // A placement or layout callback that calls Update again returns here instead of nesting a
  // second pass.
  if (updating_) return;
  updating_ = true;
  // Indexing with a fresh size check tolerates a canvas registering during placement, where
  // push_back could invalidate iterators.
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* canvas = canvases_[i];
    detail::Guarded(canvas, "UpdatePlacement", [canvas] { canvas->UpdatePlacement(); });
  }
  // Tested after placement, so layout dirtied by a canvas moving is handled in this same call.
  if (layoutDirty_) RebuildLayout();
  updating_ = false;
}

void UiSystem::RebuildLayout() {
  layoutDirty_ = false;
  if (controllers_.empty()) return;
  rebuilding_ = true;
  ordered_.clear();
  int order = 0;
  for (LayoutController* c : controllers_) {
    int depth = 0;
    // Depth is the number of ancestors: 0 for a root, 2 for a grandchild.
    for (const Transform* t = c->layoutComponent().transform().parent(); t != nullptr; t = t->parent()) ++depth;
    ordered_.push_back({c, depth, c->layoutPriority(), order++});
  }
  // The order field settles ties by registration, because std::sort is not stable.
  auto deepestFirst = [](const Ordered& a, const Ordered& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  };
  auto shallowestFirst = [](const Ordered& a, const Ordered& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    if (a.priority != b.priority) return a.priority < b.priority;
    return a.order < b.order;
  };
  // Horizontal layout is fully applied before vertical measuring starts, so heights can depend on
  // final widths. With controllers at depths 1 and 2, each axis measures 2 then 1, and lays out 1
  // then 2.
  for (int axis = 0; axis < 2; ++axis) {
    std::sort(ordered_.begin(), ordered_.end(), deepestFirst);
    for (const Ordered& o : ordered_) {
      LayoutController* c = o.controller;
      detail::Guarded(&c->layoutComponent(), "CalculateLayoutInputs", [c, axis] { c->CalculateLayoutInputs(axis); });
    }
    std::sort(ordered_.begin(), ordered_.end(), shallowestFirst);
    for (const Ordered& o : ordered_) {
      LayoutController* c = o.controller;
      detail::Guarded(&c->layoutComponent(), "SetLayout", [c, axis] { c->SetLayout(axis); });
    }
  }
  rebuilding_ = false;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  UiSystem& ui = rect.world().GetService<UiSystem>();
  ui.MarkLayoutDirty();
  ui.Update();
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  // Without a service there is nothing to mark: a new one starts out dirty.
  if (UiSystem* ui = UiSystem::Find(rect)) ui->MarkLayoutDirty();
}

}  // namespace engine
