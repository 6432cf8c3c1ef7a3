#pragma once
// ITraceScript: what the letter journey game (TraceScript) gives its controller and its character follower. The
// game implements it; CustomTracingController<T> reads the screen and direction codes and calls Update_playSpace
// for every new letter, and CustomPathObjectMove drives the character's animator and the game's flags.
#include "engine/rendering/animator.h"

class TraceInfos;

class ITraceScript {
 public:
  virtual ~ITraceScript() = default;

  // The settings of the newest letter, for the play spaces.
  virtual void Update_playSpace(TraceInfos* traceInfo) = 0;
  // The screen shown (`spaceIndex`) and the number of screens (the length of `paths`).
  virtual int SpaceIndex() const = 0;
  virtual int PathsCount() const = 0;
  // The direction codes `whereToGoNext` (g) and `whereTogo` (w) of the reverse rule.
  virtual int WhereToGoNext() const = 0;
  virtual int WhereTogo() const = 0;
  // The character's animator (bool parameter "Moving"), or nullptr.
  virtual engine::Animator* CharacterAnimator() const = 0;
  // The game's `setIgonreInput` flag (a character walk has begun) and `shouldMigrate` flag (it has ended).
  virtual void SetIgonreInput(bool value) = 0;
  virtual void SetShouldMigrate(bool value) = 0;
};
