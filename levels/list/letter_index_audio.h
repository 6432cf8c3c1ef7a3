#pragma once
// The seam between the letter index (levels/list/scrooll_to_word.h) and the app's audio object
// (Game::Asset::AudioManager, which lives above this folder). The audio object implements ILetterIndexAudio and
// registers itself when it becomes the app's audio instance; tests register a stand-in component.
//
// The registry keeps a handle to the registering component, so a destroyed one (or one whose world ended) reads
// as absent: the letter index then plays nothing. Main thread only.

#include "engine/assets/audio_clip.h"

#include "levels/live_registration.h"


class ILetterIndexAudio {
 public:
  virtual ~ILetterIndexAudio() = default;
  // `clip` loops on the music channel, replacing what plays there. A null clip is ignored.
  virtual void PlayBackgroundMusic(engine::AudioClipRef clip) = 0;
  // `clip` plays once on the dialogue channel, over whatever plays there. A null clip is ignored.
  virtual void PlayDialogueOnce(engine::AudioClipRef clip) = 0;
  // The music channel stops, its looping is turned off and its clip cleared.
  virtual void StopBackgroundMusic() = 0;
};

// The live audio object (levels/live_registration.h): it registers itself; the letter index asks Live().
using LetterIndexAudio = LiveRegistration<ILetterIndexAudio>;
