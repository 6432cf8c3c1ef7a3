/*
 * Plays a list of clips in turn as a routine. Narrate does the waiting and hands each clip to
 * PlayOn, which picks the audio channel from the type name.
 */
#include "games/letters/build_letter/letter_narration.h"

#include "engine/audio/audio_source.h"
#include "gamekit/audio_manager.h"

namespace build_letter {

namespace {

void PlayOn(const engine::AudioClipRef& clip, const std::string& type, float volume) {
  auto* audio = Game::Asset::AudioManager::Instance();
  if (audio == nullptr) return;
  engine::AudioSource* channel = type == "Dialoge" ? audio->DialogueSource()
                                 : type == "SFX"   ? audio->SFXAudioSource()
                                 : type == "Music" ? audio->MusicAudioSource()
                                                   : nullptr;
  if (channel == nullptr) return;
  // volume is a percentage of the channel's present level: 100 leaves it as it is.
  channel->SetVolume(channel->volume() * volume / 100.0f);
  channel->Stop();
  if (type == "Dialoge") {
    audio->PlayDialogue(clip, false, false);
  } else if (type == "SFX") {
    audio->PlaySFXClip(clip, true);
  } else {
    audio->PlayBackgroundMusic(clip);
  }
}

}  // namespace

engine::Routine Narrate(std::vector<engine::AudioClipRef> clips, float firstDelay, std::string type,
                        std::function<void()> done, float delayBetween, float volume) {
  co_await engine::WaitForSeconds(firstDelay);
  for (const engine::AudioClipRef& clip : clips) {
    // An empty clip takes no time, not even delayBetween.
    if (clip == nullptr) continue;
    PlayOn(clip, type, volume);
    // The wait runs even when PlayOn found no manager or channel, so done comes at the same moment
    // with or without sound.
    co_await engine::WaitForSeconds(clip->length + delayBetween);
  }
  if (done) done();
}

}  // namespace build_letter
