/*
 * Plays a list of clips one after another through the shared audio manager, then runs a callback.
 * PlaySoundMerrik does the timing and PlayByType picks the channel for each clip.
 */
#include "games/numbers/pets/clip_sequence.h"

#include "engine/audio/audio_source.h"
#include "gamekit/audio_manager.h"

namespace pets {
namespace {

void PlayByType(const engine::AudioClipRef& clip, const std::string& type, float volume) {
  Game::Asset::AudioManager* manager = Game::Asset::AudioManager::Instance();
  if (manager == nullptr) return;
  engine::AudioSource* source = nullptr;
  if (type == "Dialoge") source = manager->DialogueSource();
  if (type == "SFX") source = manager->SFXAudioSource();
  if (type == "Music") source = manager->MusicAudioSource();
  if (source == nullptr) return;
  // The volume is a percentage of the source's present level: 50 halves it, 100 leaves it alone.
  source->SetVolume(source->volume() * volume / 100.0f);
  source->Pause();
  if (type == "Dialoge") manager->PlayDialogue(clip, false, false);
  if (type == "SFX") manager->PlaySFXClip(clip, true);
  if (type == "Music") manager->PlayBackgroundMusic(clip);
}

}  // namespace

// The arguments are taken by value because the coroutine goes on using them after the caller's own
// have gone.
engine::Routine PlaySoundMerrik(std::vector<engine::AudioClipRef> clips, float firstDelay, std::string type,
                                std::function<void()> action, float delayBetween, float volume) {
  co_await engine::WaitForSeconds(firstDelay);
  for (const engine::AudioClipRef& clip : clips) {
    if (!clip) continue;
    PlayByType(clip, type, volume);
    co_await engine::WaitForSeconds(clip->length + delayBetween);
  }
  if (action) action();
}

}  // namespace pets
