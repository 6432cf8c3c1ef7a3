#pragma once
// Game::Asset::TouchManager: the base of the games that read the pointer themselves (letter painting, the
// dragonfly tracing steps, the oar quiz, ...). Subclasses call the tests below from their own per-frame handlers;
// the answers come from the frame's input snapshot, so they are the same however often they are asked in a frame.
//
// Two branches, chosen by `mobile`:
// - touch branch (mobile true): reads touch 0 only (the first touch of the snapshot; a second finger is ignored
//   while the first is down). No touch: position (0, 0) and every test false.
// - mouse branch (mobile false): mouse button 0 and the mouse position. The engine emulates button 0 from the
//   first touch, so on a touch-only device this branch follows the finger too (held while the finger lasts, moving
//   or not).
//
// `mobile` is false at construction and set true by this class's Start (the first frame the component is active
// and enabled). A subclass that overrides Start without calling TouchManager::Start keeps it false and so uses the
// mouse branch for its whole life.
//
// | test                | touch branch                                  | mouse branch                     |
// | GetMousePosition    | touch 0's screen position -> world            | mouse position -> world          |
// | GetMouseButtonDown  | touch 0 in phase Began                        | button 0 went down this frame    |
// | GetMouseButton      | touch 0 in phase Moved (a resting finger: no) | button 0 is held                 |
// | GetMouseButtonUp    | touch 0 in phase Ended or Canceled            | button 0 went up this frame      |
//
// Screen points are converted through the main camera at screen depth 0 and given as world (x, y); with no main
// camera the position is (0, 0) (logged once per component). Main thread only. No designer fields.

#include "engine/behaviour.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Game::Asset {

class TouchManager : public engine::Behaviour {
  ENGINE_COMPONENT(TouchManager, engine::Behaviour)

 public:
  engine::Vector2 GetMousePosition() const;
  bool GetMouseButtonDown() const;
  bool GetMouseButton() const;
  bool GetMouseButtonUp() const;
  // The same x and y, with z = 0.
  static engine::Vector3 makeZ_Zero(engine::Vector3 position) { return {position.x, position.y, 0.0f}; }

  // Which branch the tests use (see above).
  bool mobile() const { return mobile_; }

 protected:
  // Selects the touch branch. A subclass's own Start replaces it (and so keeps the mouse branch).
  void Start() override { mobile_ = true; }

 private:
  engine::Vector2 ScreenToWorld(engine::Vector3 screen) const;

  bool mobile_ = false;
  mutable bool warnedNoCamera_ = false;
};

}  // namespace Game::Asset
