#pragma once
// Common: removes its object's first child 3 seconds after it starts.
//
// - Start (first frame): starts a routine that waits 3 s of game time and then destroys (deferred, with its
//   subtree) whatever is the object's first child at that moment. Deactivating or destroying the object before
//   then ends the wait and removes nothing.
// Missing pieces: an object without children at that moment keeps everything.
//
// Designer fields: sp (sprites; held for the level that stores its card pictures here, nothing reads them).
// No entry points.

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/routine.h"

class Common : public engine::Behaviour {
  ENGINE_COMPONENT(Common, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Common>& t);

  static constexpr float kRemoveDelay = 3.0f;  // seconds after Start

  std::vector<engine::SpriteRef> sp;

 protected:
  void Start() override;

 private:
  engine::Routine RemoveFirstChild();
};
