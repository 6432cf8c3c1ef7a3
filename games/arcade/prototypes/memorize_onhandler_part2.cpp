/*
 * Ties the prototype's lists together by index: after the deal, ObjectsArray[i], PlacesArray[i],
 * both sprites i, rightPlaces[i] and the base's dragObjects[i] all describe one pair. Designer
 * data is checked before anything changes, so a refused start leaves isStarted false and Update
 * passes no input on. From then on the drag base does the work, and EndDrag reads its
 * `selectedIndex` and `locked` afterwards.
 */
#include "games/arcade/prototypes/memorize_onhandler_part2.h"

#include <cstddef>
#include <string>

#include "engine/log.h"
#include "engine/rendering/animation.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/transform.h"
#include "games/arcade/prototypes/forward_shuffle.h"

void Memorize_Onhandler_Part2::Describe(engine::TypeBuilder<Memorize_Onhandler_Part2>& t) {
  using Self = Memorize_Onhandler_Part2;
  t.Field("PlacesSpr", &Self::PlacesSpr);
  t.Field("ObjectsSpr", &Self::ObjectsSpr);
  t.Field("Places", &Self::Places);
  t.Field("Objects", &Self::Objects);
  t.Field("PlacesArray", &Self::PlacesArray);
  t.Field("ObjectsArray", &Self::ObjectsArray);
  t.Field("isStarted", &Self::isStarted);
  t.Method("StartGame", &Self::StartGame);
  t.Method("SetDragObjs", &Self::SetDragObjs);
  t.Method("Reshuffle", &Self::Reshuffle);
}

std::vector<engine::Ref<engine::GameObject>> Memorize_Onhandler_Part2::ChildrenOf(const engine::GameObject& parent) {
  std::vector<engine::Ref<engine::GameObject>> children;
  const engine::Transform& t = parent.transform();
  for (int c = 0; c < t.childCount(); ++c) children.emplace_back(&t.GetChild(c)->gameObject());
  return children;
}

// The tests are chained so that child counts are read only once both parents exist, and only the
// first problem is reported. Spare sprites are allowed, but an empty one fails the check even
// beyond the last pair, as long as both lists reach that index.
bool Memorize_Onhandler_Part2::CheckDesignerData() const {
  std::string problem;
  if (Places.Get() == nullptr || Objects.Get() == nullptr) {
    problem = "Places or Objects is missing";
  } else if (Places->transform().childCount() != Objects->transform().childCount()) {
    problem = "Places and Objects have different numbers of children";
  } else if (PlacesSpr.size() < static_cast<std::size_t>(Places->transform().childCount()) ||
             ObjectsSpr.size() < static_cast<std::size_t>(Objects->transform().childCount())) {
    problem = "fewer sprites than pairs";
  }
  for (std::size_t i = 0; problem.empty() && i < PlacesSpr.size() && i < ObjectsSpr.size(); ++i) {
    if (PlacesSpr[i] == nullptr || ObjectsSpr[i] == nullptr) problem = "sprite pair " + std::to_string(i) + " is empty";
  }
  if (problem.empty()) return true;
  engine::Debug::LogWarning(gameObject().Path() + ": Memorize_Onhandler_Part2 cannot start: " + problem);
  return false;
}

void Memorize_Onhandler_Part2::StartGame() {
  if (isStarted || !CheckDesignerData()) return;
  drags = engine::Ref<Memorize_Onhandler_Part2>(this);
  DragHandlerBase::Start();
  SetDragObjs();
}

// As an entry point of its own it checks the parents again, and it rebuilds every list, so a
// second call deals afresh.
void Memorize_Onhandler_Part2::SetDragObjs() {
  if (Places.Get() == nullptr || Objects.Get() == nullptr) return;
  PlacesArray = ChildrenOf(*Places);
  ObjectsArray = ChildrenOf(*Objects);
  // Shuffling before the sprites are set keeps scene partners together: if the first swap brings
  // child 2 to the front, it does so in both arrays, and that pair gets sprite pair 0.
  Reshuffle();
  rightPlaces.clear();
  for (std::size_t i = 0; i < ObjectsArray.size() && i < PlacesArray.size(); ++i) {
    auto* object = ObjectsArray[i]->GetComponent<engine::SpriteRenderer>();
    if (object != nullptr && i < ObjectsSpr.size()) object->SetSprite(ObjectsSpr[i]);
    auto* place = PlacesArray[i]->GetComponent<engine::SpriteRenderer>();
    if (place != nullptr && i < PlacesSpr.size()) place->SetSprite(PlacesSpr[i]);
    // Added even when a renderer is missing, so that rightPlaces keeps the same indices as
    // dragObjects.
    RightPlace slots;
    slots.rightPlace.push_back(PlacesArray[i]);
    rightPlaces.push_back(std::move(slots));
  }
  dragObjects = ObjectsArray;
  isStarted = true;
  DragHandlerBase::Start();
  StartDrag();
}

void Memorize_Onhandler_Part2::Reshuffle() { prototypes::ForwardShuffle(PlacesArray, ObjectsArray); }

void Memorize_Onhandler_Part2::Update() {
  if (isStarted) DragHandlerBase::Update();
}

void Memorize_Onhandler_Part2::EndDrag(engine::Vector3 touchPos) {
  DragHandlerBase::EndDrag(touchPos);
  // A negative index becomes a huge value here, so the sign of selectedIndex itself is tested
  // first.
  const auto picked = static_cast<std::size_t>(selectedIndex);
  if (selectedIndex < 0 || picked >= locked.size() || !locked[picked] || picked >= rightPlaces.size()) return;
  const RightPlace& slots = rightPlaces[picked];
  engine::GameObject* place = slots.rightPlace.empty() ? nullptr : slots.rightPlace.front().Get();
  if (auto* animation = place != nullptr ? place->GetComponent<engine::Animation>() : nullptr) animation->Play();
}
