#pragma once
// Memorize_HandHelper_OnHandler: the idle-hint hand. When the child has not touched for a while it demonstrates
// one move, then waits again:
// - Tap mode: the hand shows its tap gesture on a tap target (tapTruePositions);
// - Drag mode: the hand presses on a pair's `from` and glides to its `to` (dragTruePositions).
// The hand is the first child of this component's object; it carries a SpriteRenderer and an Animator that plays
// the tap gesture. Showing and hiding the hand is activating and deactivating that child.
//
// How games drive it: after every touch of the child, RestartHandTouch(7). To switch the demonstration:
// DisableHandHelper(), fill the lists and scriptType, EnableHandHelper(), RestartHandTouch(7).
//
// The cycle, run as a routine of this component (game time, routines phase; it ends with the object's
// deactivation like any routine):
// - wait TimeAfterNoTouch seconds, hand hidden;
// - draw k from [0, count - 1) (Random::Range): with one or two entries k is 0, and the last entry is never
//   drawn when there are more;
// - Tap: enable the hand's animator, put the hand at the target's position, show it, wait 3 seconds for each clip
//   the animator reports on its first layer (no animator: 3 seconds; an animator reporting no clip: one frame);
// - Drag: put the hand at `from`, disable its animator, show it with the DragUp sprite; after 0.5 s DragDown;
//   after 0.3 s back at `from`, then each frame move it to Lerp(its 2D position, `to`, Time::deltaTime()) with
//   z 0 while the squared 2D distance to `to` is above 0.1; then DragUp and wait 1 s;
// - RestartHandTouch(7): hide the hand and wait again.
// The mode and the lists are read when the demonstration begins, so a game may change them at any time.
//
// Missing data never crashes: an empty list, a drawn entry whose transforms are missing, or a missing hand skips
// the demonstration and waits the 7 seconds again (so filling the list later works). A missing DragUp / DragDown
// sprite or hand SpriteRenderer keeps the sprite the hand has. Each kind of problem is logged once per component.
//
// Designer fields: scriptType, tapTruePositions, dragTruePositions, DragUp, DragDown, HandIsEnable. Entry points
// by name: RestartHandTouch (int), DisableHandHelper, EnableHandHelper, RemoveTruePos (Transform).
// Main thread only.

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "gamekit/hints/drag_true_positions.h"
#include "gamekit/hints/script_type.h"
#include "gamekit/hints/tap_true_positions.h"
#include "gamekit/hints/warn_once.h"

namespace engine {
class GameObject;
}

class Memorize_HandHelper_OnHandler : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_HandHelper_OnHandler, engine::Behaviour)

 public:
  using ScriptType = hints::ScriptType;
  using TapTruePositions = hints::TapTruePositions;
  using DragTruePositions = hints::DragTruePositions;

  static void Describe(engine::TypeBuilder<Memorize_HandHelper_OnHandler>& t);

  // With HandIsEnable clear: nothing at all. Otherwise stops every routine of this component, hides the hand and
  // starts the cycle of the current mode with an idle wait of TimeAfterNoTouch seconds. On an inactive object
  // the cycle cannot start (the engine logs it).
  void RestartHandTouch(int TimeAfterNoTouch);
  // Stops every routine, hides the hand and clears HandIsEnable (later restarts do nothing).
  void DisableHandHelper();
  // Stops every routine and sets HandIsEnable. Starts nothing: follow it with RestartHandTouch.
  void EnableHandHelper();
  // Removes the first tap target whose `pos` is trans_to_remove. Null, or no such target: nothing.
  void RemoveTruePos(engine::Transform* trans_to_remove);

  // The two cycles (see above); RestartHandTouch starts them.
  engine::Routine MoveHandToPosition(int TimeAfterNoTouch);
  engine::Routine DragHandToPosition(int TimeAfterNoTouch);

  ScriptType scriptType = ScriptType::Drag;
  std::vector<TapTruePositions> tapTruePositions;
  std::vector<DragTruePositions> dragTruePositions;
  engine::SpriteRef DragUp;    // the finger-up picture of the drag demonstration
  engine::SpriteRef DragDown;  // the finger-down picture
  bool HandIsEnable = true;    // whether hints may run

 private:
  enum Problem : unsigned {
    kNoHand, kNoTapTargets, kNoDragPairs, kMissingTapTarget, kMissingDragEnd, kNoHandRenderer, kNoDragSprite,
    kNoAnimator
  };

  // The first child's object, or nullptr (logged once).
  engine::GameObject* Hand();
  void HideHand();
  void SetHandSprite(const engine::SpriteRef& sprite);
  // The entry drawn from a list of `count` (count >= 1): [0, count - 1), so 0 for one or two entries.
  static int DrawIndex(int count);

  hints::WarnOnce warnings_;
};
