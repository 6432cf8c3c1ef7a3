#pragma once
// PartyTime: the celebration part. Nothing to solve: StartGame switches the party figures' animators on one after
// another, in `animations` order, each followed by a random pause of 0.01 to 0.3 s (the last one too); 5 s after
// the last pause the part ends with `result`, which names the level and reports no mistakes, no stars and not
// complete. So with n figures the part ends between 5 + 0.01 n and 5 + 0.3 n seconds after StartGame. Touch does
// nothing.
//
// The part ends once: a second StartGame does nothing. A missing entry of `animations` is logged and skipped (its
// pause still runs), so a party with a lost figure still ends. The level part (IPartialLevel) is looked up on the
// component's own object when the part ends; without one the end is logged and dropped.
//
// Fields: animations (designer data: the figures' animators, switched off in the package), result.
// Entry points: StartGame.

#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/rendering/animator.h"
#include "engine/routine.h"
#include "gamekit/level/level_protocol.h"

class PartyTime : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(PartyTime, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<PartyTime>& t);

  static constexpr float kShortestGap = 0.01f;
  static constexpr float kLongestGap = 0.3f;
  static constexpr float kEndWait = 5.0f;

  void InitLevel(LevelAssetPtr data) override;
  void StartGame() override;

  std::vector<engine::Ref<engine::Animator>> animations;
  LevelResultPtr result;

 private:
  engine::Routine RunAnimations();

  bool started_ = false;
};
