#pragma once
// ReaderSoundHandler: the data a draggable letter of the spell-a-word game or a draggable word of the
// complete-a-sentence game carries: its index in the word (set by the game, read by nothing), the extra places a
// repeated letter accepts, the clips one of which loops while it is dragged, and the clip played once when it is
// put in place. Designer fields: hasOtherRightPlaces, letterRPIndexes, funnySounds (may be empty), seriousSound
// (may be empty).

#include "engine/assets/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/fields.h"

#include <vector>

class ReaderSoundHandler : public engine::Behaviour {
  ENGINE_COMPONENT(ReaderSoundHandler, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<ReaderSoundHandler>& t);

  int letternumber = 0;
  bool hasOtherRightPlaces = false;
  std::vector<int> letterRPIndexes;  // with hasOtherRightPlaces: every place the letter accepts, its own included
  std::vector<engine::AudioClipRef> funnySounds;
  engine::AudioClipRef seriousSound;
};
