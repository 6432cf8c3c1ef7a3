/*
 * Turns animation event calls into one-shot effects. The three public methods each pick a clip and
 * pass it to PlayEffect, which drops empty clips and does nothing without an audio manager.
 */
#include "gamekit/scene/pink_friend_sound_controller.h"

#include <cstddef>

#include "engine/random.h"
#include "gamekit/audio_manager.h"

void PinkFriendSoundController::Describe(engine::TypeBuilder<PinkFriendSoundController>& t) {
  t.Field("footSteps", &PinkFriendSoundController::footSteps)
      .Field("jumpSfx", &PinkFriendSoundController::jumpSfx)
      .Field("sadSfx", &PinkFriendSoundController::sadSfx);
  // Callers by name use these strings, so they must stay the same even if a C++ method is renamed.
  t.Method("PlayStepSfx", &PinkFriendSoundController::PlayStepSfx);
  t.Method("PlayJumpSfx", &PinkFriendSoundController::PlayJumpSfx);
  t.Method("PlaySadSfx", &PinkFriendSoundController::PlaySadSfx);
}

void PinkFriendSoundController::PlayEffect(const engine::AudioClipRef& clip) {
  if (clip == nullptr) return;
  if (Game::Asset::AudioManager* manager = Game::Asset::AudioManager::Instance()) manager->PlaySFXClip(clip, false);
}

void PinkFriendSoundController::PlayStepSfx(int Index) {
  // With three clips, 0 to 2 pass, while -1 and 3 return silently.
  if (Index < 0 || static_cast<std::size_t>(Index) >= footSteps.size()) return;
  PlayEffect(footSteps[static_cast<std::size_t>(Index)]);
}

void PinkFriendSoundController::PlayJumpSfx() { PlayEffect(jumpSfx); }

void PinkFriendSoundController::PlaySadSfx() {
  // An empty list has no valid index to draw, so it returns before the random call.
  if (sadSfx.empty()) return;
  const int index = engine::Random::Range(0, static_cast<int>(sadSfx.size()));
  PlayEffect(sadSfx[static_cast<std::size_t>(index)]);
}
