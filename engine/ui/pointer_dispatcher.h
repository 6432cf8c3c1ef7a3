#pragma once
// PointerDispatcher: reads the pointers of the frame from the Input snapshot and hands them to the pointer
// modules (the UI first, then the 2D colliders), once per frame in the pointer-events phase
// (FramePhase::PointerEvents, docs/frame-order.md). One per world (a WorldService); it installs its hook when it
// is made, which the first module does.
//
// Pointers of a frame (PointerSample), read again every frame:
// - When the snapshot has touches, each touch is a pointer: pointerId = fingerId, pressed on Began, released on
//   Ended or Canceled (canceled then set). The emulated mouse button is ignored in such a frame, so a touch is
//   never seen twice.
// - Otherwise the mouse is pointer -1 (button 0), in a frame where button 0 went down, is held or went up, or the
//   mouse moved (a real mouse: hover without a button). After a touch ends, the mouse that followed it is not a
//   pointer until it moves or is pressed again.
// Samples keep the order of touches() (the order the touches began).
//
// Modules run in the order of their priority (lower first; equal: the order added). A module claims a pointer by
// setting claimedBy / claimedObject (the UI claims a pointer that is over a UI graphic, or whose press a UI
// element took, until its release); later modules read the claim and decide what it means to them (the collider
// module does not let it block its messages: both paths hear every pointer). Modules may be added and removed at
// any time; changes apply from the next frame.

#include <vector>

#include "engine/game_object.h"
#include "engine/math/vector2.h"
#include "engine/ref.h"
#include "engine/world.h"

namespace engine {

class PointerModule;

struct PointerSample {
  int pointerId = -1;  // finger id; -1 for the mouse
  Vector2 position;    // screen pixels, origin bottom-left
  Vector2 delta;       // since the previous frame (zero on the press frame)
  bool pressed = false;   // went down this frame
  bool released = false;  // went up or was canceled this frame
  bool canceled = false;
  bool isTouch = false;
  const PointerModule* claimedBy = nullptr;  // the first module that claimed this pointer this frame
  Ref<GameObject> claimedObject;            // what it is over / pressed, per the claiming module
  bool claimed() const { return claimedBy != nullptr; }
};

class PointerModule {
 public:
  virtual ~PointerModule() = default;
  // Lower runs first. The UI module is kUiPriority; the 2D collider module should use kCollidersPriority.
  virtual int priority() const = 0;
  // Called once per frame with every pointer of the frame (possibly none: a module can end hover state then).
  virtual void Process(std::vector<PointerSample>& pointers) = 0;

  static constexpr int kUiPriority = 0;
  static constexpr int kCollidersPriority = 100;
};

class PointerDispatcher : public WorldService {
 public:
  explicit PointerDispatcher(World& world);
  ~PointerDispatcher() override;

  void AddModule(PointerModule* module);
  void RemoveModule(PointerModule* module);

  // The pointers of the current frame with their claims (valid during and after the pointer-events phase).
  const std::vector<PointerSample>& pointers() const { return pointers_; }
  // The sample of that pointer this frame, or nullptr.
  const PointerSample* FindPointer(int pointerId) const;

  // The pointer-events phase (the hook calls it; tests may too).
  void Dispatch();

 private:
  void ReadPointers();

  World& world_;
  World::HookId hook_ = 0;
  std::vector<PointerModule*> modules_;
  std::vector<PointerModule*> running_;  // snapshot of modules_ for one Dispatch
  std::vector<PointerSample> pointers_;
  Vector2 lastMousePosition_;
  bool mouseTracked_ = false;  // the mouse was a pointer in the previous frame
  bool mouseKnown_ = false;
};

}  // namespace engine
