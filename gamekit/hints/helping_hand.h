#pragma once
// HelpingHand: a hint hand on its own object (which carries the hand's SpriteRenderer). While a game has started
// it, the hand glides from a start point to the end point of the same index at `Speed` world units per second,
// rests 2 seconds there, jumps back to the start point and glides again, until the game ends it.
//
// A pair index i is usable when EndingPoints[i] exists and its start point exists: StartingPoints[i], or
// StartingPoints[0] for an index past the start list (such an index starts from the first start point).
// "Missing" covers an entry left empty and one whose object was destroyed.
//
// Lifecycle. Start (before the first Update): draws randIndex from GetRandomIndex() unless Init already ran, takes
// the object's own SpriteRenderer when `spriteRenderer` is empty, and starts MoveHand, which runs for the life of
// the component. If the object is deactivated the engine ends the routine; it is started again when the object
// becomes active (unless it ended through reachEndsRemovee).
//
// MoveHand, once per frame in the routines phase: while isRunning is clear it only waits. While set it moves the
// object towards the end point of randIndex in the plane (z becomes 0) by Speed x Time::deltaTime() without
// overshooting; once the 2D distance is below 0.1 it waits 2 seconds, then jumps to the start point of randIndex
// (an unusable randIndex is redrawn first). When reachEndsRemovee is set at that moment it also hides the sprite
// and the routine ends for good (isRunning stays set, so later Init calls do nothing). An end point that goes
// missing while gliding makes it draw another pair and jump to its start; with none usable it waits.
//
// Bad data never crashes and never loops: with no usable pair nothing is shown or moved, and each kind of data
// problem is logged once per component (warnings). A negative or non-finite Speed counts as 0.
//
// Designer fields: Speed, StartingPoints, EndingPoints, spriteRenderer. Entry points by name: End,
// Showing_State (bool), GetRandomIndex, ReachEndsRemove. Init takes two values and is called from code.
// Main thread only.

#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "gamekit/hints/warn_once.h"

class HelpingHand : public engine::Behaviour {
  ENGINE_COMPONENT(HelpingHand, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<HelpingHand>& t);

  // Starts the hint; does nothing while isRunning is set (not even the index changes). index -1 keeps randIndex;
  // any other value becomes randIndex. An unusable index is replaced by GetRandomIndex(); when no pair is usable
  // nothing changes and nothing is shown (isRunning stays clear). Otherwise sets isRunning, hasTrueIndex =
  // TrueIndex, puts the hand at the pair's start point and shows the sprite.
  void Init(bool TrueIndex, int index);
  // Stops the gliding when running and, unless the game chose the index (hasTrueIndex), draws a new randIndex.
  // The sprite stays as it is (hide it with Showing_State(false)); the hand stays where it is.
  void End();
  // Shows or hides the hand's sprite (the renderer's enabled flag). An empty `spriteRenderer` is first looked
  // up on this object; with none there, nothing happens (logged once).
  void Showing_State(bool enable);
  // A random usable pair index, uniform over the usable ones; -1 when there is none (logged once).
  int GetRandomIndex();
  // Sets reachEndsRemovee: the hand hides for good at its next return to a start point.
  void ReachEndsRemove() { reachEndsRemovee = true; }
  // The gliding routine (see above). Start runs it; starting another copy would move the hand twice.
  engine::Routine MoveHand();

  float Speed = 5.0f;                                      // world units per second
  std::vector<engine::Ref<engine::Transform>> StartingPoints;  // the start point of each hint
  std::vector<engine::Ref<engine::Transform>> EndingPoints;    // the end point, at the same index
  engine::Ref<engine::SpriteRenderer> spriteRenderer;          // the hand's sprite
  int randIndex = 0;               // the pair in use (-1: none usable)
  bool isRunning = false;          // started by Init and not ended
  bool hasTrueIndex = false;       // the game chose the index
  bool reachEndsRemovee = false;   // hide for good at the next return to a start point

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  enum Problem : unsigned { kNoUsablePair, kMissingPoint, kNoSpriteRenderer, kBadSpeed };

  bool IsUsable(int index) const;
  // The start point of a pair index (StartingPoints[0] past the start list); nullptr when missing.
  engine::Transform* StartOf(int index) const;
  engine::Transform* EndOf(int index) const;
  // Jumps to the start point of randIndex (redrawn when unusable); true when the routine is to end for good.
  bool ReturnToStart();
  float GlideSpeed();

  engine::Coroutine glide_;
  bool glideStarted_ = false;
  bool glideFinished_ = false;
  hints::WarnOnce warnings_;
};
