#pragma once
// Memorize_RunnerLoop_ThemeHandler: one scene theme of the gift-box runner; designer data only. Loop1 and Loop2
// are the two tiles, each a parent of the same layers (UI rectangles, back to front; the last layer carries the
// gifts and the bin); the gifts and the bin of each tile; the pet, whose animator has the bool "Run" and the
// triggers "Sad", "Dance1" and "Dance2".

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/transform.h"

#include <vector>

class Memorize_RunnerLoop_ThemeHandler : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_RunnerLoop_ThemeHandler, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_RunnerLoop_ThemeHandler>& t) {
    using T = Memorize_RunnerLoop_ThemeHandler;
    t.Field("Loop1", &T::Loop1);
    t.Field("Loop2", &T::Loop2);
    t.Field("GiftObjectsLoop1", &T::GiftObjectsLoop1);
    t.Field("GiftObjectsLoop2", &T::GiftObjectsLoop2);
    t.Field("TrashLoop1", &T::TrashLoop1);
    t.Field("TrashLoop2", &T::TrashLoop2);
    t.Field("PetFriend", &T::PetFriend);
  }

  engine::Ref<engine::Transform> Loop1;
  engine::Ref<engine::Transform> Loop2;
  std::vector<engine::Ref<engine::GameObject>> GiftObjectsLoop1;
  std::vector<engine::Ref<engine::GameObject>> GiftObjectsLoop2;
  engine::Ref<engine::GameObject> TrashLoop1;
  engine::Ref<engine::GameObject> TrashLoop2;
  engine::Ref<engine::GameObject> PetFriend;
};
