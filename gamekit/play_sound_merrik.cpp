/*
 * Plays clips one after another as a coroutine, pacing itself by clip length instead of asking the
 * source whether it has finished. The type string is resolved to a channel once, while Play looks
 * the manager up anew for each clip because it may vanish during a wait.
 */
#include "gamekit/play_sound_merrik.h"

#include <utility>

#include "engine/audio/audio_source.h"
#include "gamekit/audio_manager.h"

namespace Game::Asset {

namespace {

// The channel that Type names, or -1.
int ChannelOf(const std::string& type) {
  // The match is exact and case-sensitive, so this spelling is what callers must pass to be heard.
  if (type == "Dialoge") return AudioManager::kDialogue;
  if (type == "SFX") return AudioManager::kEffects;
  if (type == "Music") return AudioManager::kMusic;
  return -1;
}

engine::AudioSource* Source(AudioManager& manager, int channel) {
  switch (channel) {
    case AudioManager::kDialogue: return manager.DialogueSource();
    case AudioManager::kEffects: return manager.SFXAudioSource();
    case AudioManager::kMusic: return manager.MusicAudioSource();
    default: return nullptr;
  }
}

void Play(const PlaySoundMerrikPolicy& policy, const engine::AudioClipRef& clip, int channel, float volume) {
  AudioManager* manager = AudioManager::Instance();
  if (manager == nullptr || channel < 0) return;
  if (engine::AudioSource* source = Source(*manager, channel)) {
    // With volume 50, a source at 0.8 drops to 0.4 on the first clip and to 0.2 on the second.
    source->SetVolume(source->volume() * volume / 100.0f);
    if (policy.stop == PlaySoundMerrikPolicy::Stop::BeforeEveryPlay) source->Stop();
  }
  switch (channel) {
    case AudioManager::kDialogue: manager->PlayDialogue(clip, false, false); break;
    case AudioManager::kEffects: manager->PlaySFXClip(clip, true); break;
    default: manager->PlayBackgroundMusic(clip); break;
  }
}

}  // namespace

// The parameters are taken by value because the routine outlives the call: references to a
// caller's temporaries would dangle after the first wait.
engine::Routine PlaySoundMerrik(PlaySoundMerrikPolicy policy, std::vector<engine::AudioClipRef> audios,
                                float FirstDelayTime, std::string Type, std::function<void()> action,
                                float DelayBetwin, float volume) {
  co_await engine::WaitForSeconds(FirstDelayTime);
  if (AudioManager::Instance() == nullptr) co_return;
  const int channel = ChannelOf(Type);
  if (audios.size() == 1 && audios.front() == nullptr) {
    if (action) action();
    co_return;
  }
  for (const engine::AudioClipRef& clip : audios) {
    if (clip == nullptr) continue;
    Play(policy, clip, channel, volume);
    // The gap follows the last clip too: clips of 2 s and 3 s with a gap of 0.5 s run action 6 s
    // after the first delay.
    co_await engine::WaitForSeconds(clip->length + DelayBetwin);
  }
  if (action) action();
}

}  // namespace Game::Asset
