#pragma once
// Game::Asset::AudioManager: the one persistent audio object of the app. Three channels in a fixed order, each an
// AudioSource on the manager's object:
//
//   index 0  music     looping main voice (PlayBackgroundMusic)
//   index 1  dialogue  spoken clips as one-shots (PlayDialogue / LocalPlayDialog)
//   index 2  effects   one-shots (PlaySFXClip)
//
// Creation (Awake): when Instance() is empty this manager becomes the instance, takes the audio sources already on
// its object in component order as its channels (adding new default sources until there are at least three) and
// marks its object to survive scene loads. When another manager is already the instance, this one destroys its own
// object (end of frame), takes no channels and Instance() keeps returning the first. Instance() reads empty once
// the instance is destroyed or its world has ended.
//
// Mute flags: `mute` (designer-set, indexed like the channels) silences a channel's play requests; nothing in the
// app changes them. A list shorter than three counts the missing channels as not muted.
//
// Missing data: a null clip is ignored by every play operation; a channel whose source has been destroyed ignores
// play requests. No operation reports an error.
//
// Dialogue flag: isDialogPlaying() is set when a dialogue routine starts its clip and cleared when that routine's
// wait ends. Each routine clears it at its own end, so with overlapping clips it is cleared at the end of the
// earlier routine's wait while a later clip may still sound. Reset() silences the channel but leaves waiting
// routines (and so the flag) alone.
//
// Main thread only. Designer field: mute. Entry point by name: Reset.

#include <utility>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "levels/list/letter_index_audio.h"

namespace Game::Asset {

class AudioManager : public engine::Behaviour, public ILetterIndexAudio {
  ENGINE_COMPONENT(AudioManager, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<AudioManager>& t);

  static constexpr int kMusic = 0;
  static constexpr int kDialogue = 1;
  static constexpr int kEffects = 2;
  static constexpr int kChannelCount = 3;

  // The live manager, or nullptr before one exists or after it was destroyed (or its world ended).
  static AudioManager* Instance();

  // The source of channel 0, 1 and 2; nullptr on a manager that is not the instance, or when that source has been
  // destroyed.
  engine::AudioSource* MusicAudioSource() const { return Channel(kMusic); }
  engine::AudioSource* DialogueSource() const { return Channel(kDialogue); }
  engine::AudioSource* SFXAudioSource() const { return Channel(kEffects); }

  // Plays `clip` on the music channel, looping, replacing what plays there (the same clip starts over). Muted
  // channel or null clip: nothing happens.
  void PlayBackgroundMusic(engine::AudioClipRef clip) override;

  // Starts LocalPlayDialog on this manager's object, so the routine is not ended by the destruction of the level
  // that asked. Nothing starts while the manager's object is inactive (logged by the engine).
  void PlayDialogue(engine::AudioClipRef clip, bool ignoreNewClip, bool pausePlayingClip);

  // The dialogue routine. First step: ends at once (nothing played, flag untouched) when the dialogue channel is
  // muted, `clip` is null, its source is gone, or `ignoreNewClip` is true while isDialogPlaying(). Otherwise stops
  // the dialogue source first when `pausePlayingClip` (silencing every clip it plays), sets the flag, plays `clip`
  // once on it and waits the clip's length in game time; then clears the flag and ends.
  engine::Routine LocalPlayDialog(engine::AudioClipRef clip, bool ignoreNewClip, bool pausePlayingClip);

  // Plays `clip` once on the effects channel, stopping that source first when `stopCurrentClip` (cutting every
  // effect still sounding); otherwise effects overlap. Muted channel or null clip: nothing happens.
  void PlaySFXClip(engine::AudioClipRef clip, bool stopCurrentClip);

  // For every channel source in index order: clears its clip and stops it (music, dialogue and effects fall
  // silent at once). Waiting dialogue routines go on and clear the flag when their own wait runs out.
  void Reset();

  // The letter index's audio (levels/list/letter_index_audio.h): a dialogue clip over what plays
  // (PlayDialogue(clip, false, false)), and the music channel stopped with its loop and clip cleared. The instance
  // registers itself for it when it is made.
  void PlayDialogueOnce(engine::AudioClipRef clip) override { PlayDialogue(std::move(clip), false, false); }
  void StopBackgroundMusic() override;

  bool isDialogPlaying() const { return isDialogPlaying_; }
  // True when channel `index` is muted by the designer list (missing entries and other indexes: false).
  bool IsMuted(int index) const;
  // The number of channel sources this manager holds (0 on a manager that is not the instance).
  int channelSourceCount() const { return static_cast<int>(audioSources_.size()); }

  std::vector<bool> mute;  // per channel, designer-set

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::AudioSource* Channel(int index) const;

  std::vector<engine::Ref<engine::AudioSource>> audioSources_;  // the channels, in index order
  bool isDialogPlaying_ = false;
  static engine::Ref<AudioManager> instance_;
};

}  // namespace Game::Asset
