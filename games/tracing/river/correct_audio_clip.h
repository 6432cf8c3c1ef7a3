#pragma once
// CorrectAudioClip: the sound of the oar quiz's right answer. Designer field: correctAudio.
#include "engine/assets/audio_clip.h"
#include "engine/behaviour.h"

class CorrectAudioClip : public engine::Behaviour {
  ENGINE_COMPONENT(CorrectAudioClip, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<CorrectAudioClip>& t) { t.Field("correctAudio", &CorrectAudioClip::correctAudio); }
  engine::AudioClipRef GetCorrectAudioClip() const { return correctAudio; }

  engine::AudioClipRef correctAudio;
};
