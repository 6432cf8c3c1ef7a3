#pragma once
// RaitoScr: measures the screen ratio. GetRatio() (also an entry point by name) sets SRRatio to screen width /
// screen height in pixels, as 32-bit floats: the same value and rounding as GameManager::SRRatio, so both fall
// into the same ratio bucket of a game's layout table (1920 x 1080 reads exactly 16.f / 9.f). Nothing calls it on
// its own; SRRatio keeps its value (default 0) until it is called.
//
// IRaitoScr is an empty interface with no operations; nothing refers to it.
//
// Designer fields: SRRatio. Main thread only.

#include "engine/behaviour.h"

class IRaitoScr {
 public:
  virtual ~IRaitoScr() = default;
};

class RaitoScr : public engine::Behaviour {
  ENGINE_COMPONENT(RaitoScr, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<RaitoScr>& t);

  void GetRatio();

  float SRRatio = 0;
};
