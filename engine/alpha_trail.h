#pragma once
// AlphaTrail: what an opacity was when the frame it last changed in began. Its owner's setter notes each change;
// a reader between frames (the driver's screen checks, telling a text in the middle of a fade from one that
// stands) compares it with the opacity now. A value set in the frame its owner was made in is its first value,
// not a change. Main thread.

#include "engine/time.h"

namespace engine {

class AlphaTrail {
 public:
  // Call before the opacity changes from `current` to `next`.
  void Changing(float current, float next) {
    if (current == next) return;
    const int frame = Time::frameCount();
    if (frame == made_ || frame == changed_) return;
    before_ = current;
    changed_ = frame;
  }
  // The opacity when the latest frame began, given the opacity `now` (the same when it did not change in it).
  float AtFrameStart(float now) const { return changed_ == Time::frameCount() ? before_ : now; }

 private:
  int made_ = Time::frameCount();
  int changed_ = -1;
  float before_ = 1.0f;
};

}  // namespace engine
