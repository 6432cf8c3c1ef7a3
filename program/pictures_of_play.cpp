/*
 * Gathers the objects that play features show as pictures. For each component type a small pick
 * function names the object to report, AddEach skips components that are not active and enabled,
 * and Add filters what was picked.
 */
#include "program/pictures_of_play.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "gamekit/hints/helping_hand.h"
#include "gamekit/hints/memorize_hand_helper.h"
#include "gamekit/layout/play_picture.h"
#include "program/placing_of_play.h"
#include "games/tracing/controller/custom_tracing_controller.h"
#include "games/tracing/dragonfly/camera_movement.h"
#include "games/tracing/followers/path_object_move.h"
#include "games/tracing/river/move_controller.h"

namespace {

void Add(engine::GameObject* object, std::vector<engine::GameObject*>& out) {
  // The picked object may differ from the component's own, so its activity is checked separately.
  // The search keeps an object picked by two components, or already in the caller's list, from
  // appearing twice.
  if (object != nullptr && object->activeInHierarchy() && std::find(out.begin(), out.end(), object) == out.end())
    out.push_back(object);
}

// Each active, enabled component of type T, with `pick` naming the object it shows.
template <class T, class Pick>
void AddEach(std::vector<engine::GameObject*>& out, Pick pick) {
  for (T* component : engine::Object::FindObjectsOfType<T>()) {
    if (component->isActiveAndEnabled()) Add(pick(*component), out);
  }
}

}  // namespace

void PicturesOfPlay(std::vector<engine::GameObject*>& out) {
  auto own = [](auto& component) { return &component.gameObject(); };
  AddEach<PlayPicture>(out, own);
  AddEach<HelpingHand>(out, own);
  // Here the picture is the helper's first child; without children the null result is dropped by
  // Add.
  AddEach<Memorize_HandHelper_OnHandler>(out, [](Memorize_HandHelper_OnHandler& helper) -> engine::GameObject* {
    const engine::Transform& t = helper.transform();
    return t.childCount() > 0 ? &t.GetChild(0)->gameObject() : nullptr;
  });
  AddEach<PathObjectMove>(out, own);
  AddEach<CustomTracingControllerBase>(out, [](CustomTracingControllerBase& c) { return c.character.Get(); });
  // These two hold their character as a transform, so null is checked before reaching its object.
  auto transformOf = [](engine::Transform* t) { return t != nullptr ? &t->gameObject() : nullptr; };
  AddEach<MoveController>(out, [&](MoveController& c) { return transformOf(c.character.Get()); });
  AddEach<CameraMovement>(out, [&](CameraMovement& c) { return transformOf(c.character.Get()); });
  BuildLetterPictures(out);
}
