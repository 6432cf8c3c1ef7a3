#pragma once
// PinkFriendSoundController: a character's step, jump and sad sounds, called by its animation events.
//
// Every sound is an effect on the audio manager (Game::Asset::AudioManager::Instance(), effects channel) played
// with stopCurrentClip = false, so steps overlap. Nothing plays when there is no manager.
// - PlayStepSfx(Index): plays footSteps[Index] when that entry exists and holds a clip.
// - PlayJumpSfx(): plays jumpSfx when set.
// - PlaySadSfx(): draws an index with Random::Range(0, sadSfx.size()) and plays that clip; an empty list draws
//   nothing and plays nothing.
// An index outside the list or an empty entry plays nothing (no error).
//
// Designer fields: footSteps, jumpSfx, sadSfx. Entry points by name: PlayStepSfx (int), PlayJumpSfx, PlaySadSfx.

#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/behaviour.h"

class PinkFriendSoundController : public engine::Behaviour {
  ENGINE_COMPONENT(PinkFriendSoundController, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<PinkFriendSoundController>& t);

  void PlayStepSfx(int Index);
  void PlayJumpSfx();
  void PlaySadSfx();

  std::vector<engine::AudioClipRef> footSteps;
  engine::AudioClipRef jumpSfx;
  std::vector<engine::AudioClipRef> sadSfx;

 private:
  static void PlayEffect(const engine::AudioClipRef& clip);
};
