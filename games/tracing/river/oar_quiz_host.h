#pragma once
// IOarQuizHost: the game an oar reports to when it is not the river game (the dragonfly game's entry component):
// its win clips, a wrong drop, and the end of the game.
#include "gamekit/audio_clip_container.h"

class IOarQuizHost {
 public:
  virtual ~IOarQuizHost() = default;
  virtual AudioClipContainerRef OarWins() const = 0;
  virtual void Make_Mistake() = 0;
  virtual void GameOver() = 0;
};
