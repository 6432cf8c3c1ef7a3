/*
 * Plays music, dialogue and effects through separate audio sources, collected once when the first
 * manager awakes. Play requests check the mute flag and the clip, then look the source up by
 * channel index and give up quietly if it is gone. Dialogue runs as a coroutine on the manager,
 * which holds a shared flag while it waits out the clip. The letter index reaches the same
 * channels through the interface registered in Awake.
 */
#include "gamekit/audio_manager.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/game_object.h"

namespace Game::Asset {

engine::Ref<AudioManager> AudioManager::instance_;

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& t) {
  t.Field("mute", &AudioManager::mute);
  t.Method("Reset", &AudioManager::Reset);
}

AudioManager* AudioManager::Instance() { return instance_.Get(); }

void AudioManager::Awake() {
  if (AudioManager* first = instance_.Get(); first != nullptr && first != this) {
    // The return matters as much as the destruction: a second manager must not go on to take
    // sources, persist across scenes or register itself for the letter index.
    Destroy(&gameObject());
    return;
  }
  instance_ = engine::Ref<AudioManager>(this);

  audioSources_.clear();
  for (engine::AudioSource* source : GetComponents<engine::AudioSource>()) {
    audioSources_.emplace_back(source);
  }
  // An object that carries one or two sources gets the missing channels too, so every channel has its own source.
  while (audioSources_.size() < static_cast<std::size_t>(kChannelCount)) {
    // With one source on the object this runs twice; with three or more it does not run, and extra
    // sources stay in the list unused by the named channels.
    audioSources_.emplace_back(gameObject().AddComponent<engine::AudioSource>());
  }
  DontDestroyOnLoad(&gameObject());
  LetterIndexAudio::Register(this);
}

void AudioManager::OnDestroy() { LetterIndexAudio::Unregister(this); }

void AudioManager::StopBackgroundMusic() {
  engine::AudioSource* music = MusicAudioSource();
  if (music == nullptr) return;
  music->Stop();
  music->SetLoop(false);
  music->SetClip(nullptr);
}

// A valid index can still give null, because the list holds references whose source may have been
// destroyed since Awake.
engine::AudioSource* AudioManager::Channel(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= audioSources_.size()) return nullptr;
  return audioSources_[static_cast<std::size_t>(index)].Get();
}

bool AudioManager::IsMuted(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= mute.size()) return false;
  return mute[static_cast<std::size_t>(index)];
}

void AudioManager::PlayBackgroundMusic(engine::AudioClipRef clip) {
  // Checked before the source is touched, so a muted or null request leaves the current music
  // playing.
  if (IsMuted(kMusic) || clip == nullptr) return;
  engine::AudioSource* source = MusicAudioSource();
  if (source == nullptr) return;
  source->SetClip(std::move(clip));
  source->SetLoop(true);
  source->Play();
}

void AudioManager::PlayDialogue(engine::AudioClipRef clip, bool ignoreNewClip, bool pausePlayingClip) {
  StartCoroutine(LocalPlayDialog(std::move(clip), ignoreNewClip, pausePlayingClip));
}

// The clip is taken by value so that the coroutine frame owns its reference across the wait, after
// the caller has returned.
engine::Routine AudioManager::LocalPlayDialog(engine::AudioClipRef clip, bool ignoreNewClip,
                                              bool pausePlayingClip) {
  if (IsMuted(kDialogue) || clip == nullptr) co_return;
  if (ignoreNewClip && isDialogPlaying_) co_return;
  engine::AudioSource* source = DialogueSource();
  if (source == nullptr) co_return;

  if (pausePlayingClip) source->Stop();
  isDialogPlaying_ = true;
  // Passed as a copy, not moved, since the length is read from the clip on the next line.
  source->PlayOneShot(clip);
  // A NaN, infinite or negative length counts as 0. An infinite wait would leave the flag set and
  // turn away every later request made with ignoreNewClip.
  const float length = std::isfinite(clip->length) && clip->length > 0.0f ? clip->length : 0.0f;
  co_await engine::WaitForSeconds(length);
  isDialogPlaying_ = false;
}

void AudioManager::PlaySFXClip(engine::AudioClipRef clip, bool stopCurrentClip) {
  if (IsMuted(kEffects) || clip == nullptr) return;
  engine::AudioSource* source = SFXAudioSource();
  if (source == nullptr) return;
  if (stopCurrentClip) source->Stop();
  source->PlayOneShot(std::move(clip));
}

void AudioManager::Reset() {
  for (const engine::Ref<engine::AudioSource>& channel : audioSources_) {
    engine::AudioSource* source = channel.Get();
    // A destroyed source is passed over so that the remaining channels are still silenced.
    if (source == nullptr) continue;
    source->SetClip(nullptr);
    source->Stop();
  }
}

}  // namespace Game::Asset
