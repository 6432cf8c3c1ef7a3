#pragma once
// AudioListener: the ears of the scene (usually on the main camera). Headless, the component itself holds no
// state; the statics act on the current world's audio (one setting per world; outside any world they read
// false / 1 and setting them does nothing).
// - pause: holds every AudioSource of the world (positions freeze, isPlaying stays as it was) until cleared.
//   Sources that start while paused start held.
// - volume: the master volume 0..1 (clamped; non-finite refused, logged), folded into each voice's audible
//   volume (AudioSource::activeVoices).

#include "engine/behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
  ENGINE_COMPONENT(AudioListener, engine::Behaviour)

 public:
  static bool pause();
  static void SetPause(bool paused);
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace engine
