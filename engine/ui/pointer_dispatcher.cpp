/*
 * Turns the frame's input into one list of pointer samples and passes it by reference through the
 * modules in priority order. The list is rebuilt before the modules run, so a claim set by one
 * module is visible to those after it and gone in the next frame. Module pointers are borrowed, so
 * a module must be removed before it is destroyed.
 */
#include "engine/ui/pointer_dispatcher.h"

#include <algorithm>

#include "engine/input.h"

namespace engine {

PointerDispatcher::PointerDispatcher(World& world) : world_(world) {
  hook_ = world_.AddHook(FramePhase::PointerEvents, [this] { Dispatch(); });
}

PointerDispatcher::~PointerDispatcher() { world_.RemoveHook(hook_); }

void PointerDispatcher::AddModule(PointerModule* module) {
  if (std::find(modules_.begin(), modules_.end(), module) != modules_.end()) return;
  // Stable by priority: after every module of the same or lower priority.
  auto at = std::upper_bound(modules_.begin(), modules_.end(), module, [](PointerModule* a, PointerModule* b) {
    return a->priority() < b->priority();
  });
  modules_.insert(at, module);
}

void PointerDispatcher::RemoveModule(PointerModule* module) {
  std::erase(modules_, module);
  // Blanked, not erased: Dispatch may be walking running_ by index, and erasing an entry could
  // make it skip the module that follows.
  std::replace(running_.begin(), running_.end(), module, static_cast<PointerModule*>(nullptr));
}

const PointerSample* PointerDispatcher::FindPointer(int pointerId) const {
  for (const PointerSample& p : pointers_) {
    if (p.pointerId == pointerId) return &p;
  }
  return nullptr;
}

void PointerDispatcher::ReadPointers() {
  pointers_.clear();
  const Vector3 mouse3 = Input::mousePosition();
  const Vector2 mouse(mouse3.x, mouse3.y);
  const std::vector<Touch>& touches = Input::touches();
  if (!touches.empty()) {
    for (const Touch& t : touches) {
      PointerSample s;
      s.pointerId = t.fingerId;
      s.position = t.position;
      s.delta = t.phase == TouchPhase::Began ? Vector2::zero : t.deltaPosition;
      s.pressed = t.phase == TouchPhase::Began;
      s.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      s.canceled = t.phase == TouchPhase::Canceled;
      s.isTouch = true;
      pointers_.push_back(s);
    }
    mouseTracked_ = false;
  } else {
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    const bool up = Input::GetMouseButtonUp(0);
    const bool moved = mouseKnown_ && mouse != lastMousePosition_;
    // Once reported, a resting mouse stays in the list, so hover lasts, until a frame with touches
    // clears mouseTracked_.
    if (down || held || up || moved || mouseTracked_) {
      PointerSample s;
      s.pointerId = -1;
      s.position = mouse;
      s.delta = mouseTracked_ && !down ? mouse - lastMousePosition_ : Vector2::zero;
      s.pressed = down;
      s.released = up && !down;
      pointers_.push_back(s);
      mouseTracked_ = true;
    }
  }
  // Stored in touch frames too, so a mouse position that followed the finger does not count as
  // movement once the touches are gone.
  lastMousePosition_ = mouse;
  mouseKnown_ = true;
}

void PointerDispatcher::Dispatch() {
  ReadPointers();
  running_ = modules_;
  for (std::size_t i = 0; i < running_.size(); ++i) {
    if (running_[i] != nullptr) running_[i]->Process(pointers_);
  }
}

}  // namespace engine
