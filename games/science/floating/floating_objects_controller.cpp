/*
 * Runs a drag-and-drop water tank. StartGame resolves the layout, builds shuffled copies in a row
 * and only then lets the base drag handler run each frame. BeginDrag and EndDrag add to the base
 * handling, and selectedIndex ties a drag to one slot in the parallel lists of copies, target
 * places and first-drop flags. A drop hands the copy over to physics under the water object, and
 * the detectors report back through SetInArea and Splash. MoveTray slides the tray and the row
 * together and flips moveBack on arrival.
 */
#include "games/science/floating/floating_objects_controller.h"

#include "app/log_facade.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/random.h"
#include "engine/rendering/sprite_renderer.h"
#include "games/science/common/child_path.h"
#include "games/science/common/tray_slide.h"
#include "games/science/floating/floating_rules.h"

#include <cstddef>
#include <utility>

namespace {

using engine::GameObject;
using engine::Vector3;

// Looks at child 0 only, so renderers on other children keep their sorting order when a copy is
// restacked.
engine::SpriteRenderer* FirstChildRenderer(GameObject& object) {
  if (object.transform().childCount() == 0) return nullptr;
  engine::Transform* child = object.transform().GetChild(0);
  return child != nullptr ? child->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void FloatingObjectsController::Describe(engine::TypeBuilder<FloatingObjectsController>& t) {
  t.Field("trayObjects", &FloatingObjectsController::trayObjects);
  t.Field("splash", &FloatingObjectsController::splash);
  t.Field("m_Area", &FloatingObjectsController::m_Area);
  t.Field("m_AreaColor", &FloatingObjectsController::m_AreaColor);
  t.Field("moveBack", &FloatingObjectsController::moveBack);
  t.Method("StartGame", &FloatingObjectsController::StartGame);
  t.Method("MoveTray", &FloatingObjectsController::MoveTray);
}

void FloatingObjectsController::InitLevel(LevelAssetPtr levelAsset) {
  levelIndex = levelAsset != nullptr ? levelAsset->levelName : std::string();
}

void FloatingObjectsController::StartGame() {
  // A second run would add another button listener and another set of copies. The flag is set at
  // the very end, so a start that failed a check can be tried again.
  if (hasStarted) return;
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  drags = engine::Ref<FloatingObjectsController>(this);
  cam = engine::Ref<engine::Camera>(engine::Camera::main());
  // One template is not enough, because TrayCopyOrder leaves out the last one.
  if (trayObjects.size() < 2) {
    engine::Debug::LogWarning(gameObject().Path() + ": FloatingObjectsController needs at least two trayObjects");
    return;
  }
  if (cam.Get() == nullptr || !FindLayout()) return;
  // orthographicSize is half the view height: size 5 with aspect 1.6 gives a view 10 high and 16
  // wide.
  camHeight = 2.0f * cam->orthographicSize();
  camWidth = camHeight * cam->aspect();

  // MoveTray slides back to the idle positions saved here. The tray's is local and the row's is in
  // world space, matching what SlideTray moves.
  trayIdlePos = tray->transform().localPosition();
  trayButton->onClick().AddListener(engine::Ref<engine::Object>(this), [this] { MoveTray(); });
  const Vector3 trayAt = tray->transform().position();
  // The row starts a sixth of the view width left of the tray. This must come before parentIdlePos
  // is read, or the row would slide back to its layout position.
  objectsParent->transform().SetPosition({trayAt.x - camWidth / 6.0f, trayAt.y, trayAt.z});
  parentIdlePos = objectsParent->transform().position();

  BuildCopies();
  Start();
  StartDrag();
  hasStarted = true;
}

bool FloatingObjectsController::FindLayout() {
  GameObject* self = &gameObject();
  water_ = engine::Ref<GameObject>(science::ChildObjectAt(&self->transform(), {0, 0}));
  objectsParent = engine::Ref<GameObject>(science::ChildObjectAt(&self->transform(), {0, 2}));
  tray = engine::Ref<GameObject>(science::ChildObjectAt(&self->transform(), {1, 2, 5}));
  GameObject* button = tray.Get() != nullptr ? science::ChildObjectAt(&tray->transform(), {0}) : nullptr;
  trayButton = engine::Ref<engine::Button>(button != nullptr ? button->GetComponent<engine::Button>() : nullptr);
  if (water_.Get() != nullptr && objectsParent.Get() != nullptr && tray.Get() != nullptr &&
      trayButton.Get() != nullptr) {
    return true;
  }
  engine::Debug::LogWarning(gameObject().Path() +
                            ": FloatingObjectsController misses its water, row, tray or tray button");
  return false;
}

void FloatingObjectsController::BuildCopies() {
  using namespace science::floating;
  currentObjects.clear();
  for (int index : TrayCopyOrder(static_cast<int>(trayObjects.size()))) {
    currentObjects.push_back(trayObjects[static_cast<std::size_t>(index)]);
  }
  // A Fisher-Yates shuffle: j runs from i to the last index, since the integer Range leaves out
  // its upper bound, so slots already settled are not touched again.
  for (std::size_t i = 0; i < currentObjects.size(); ++i) {
    const int j = engine::Random::Range(static_cast<int>(i), static_cast<int>(currentObjects.size()));
    std::swap(currentObjects[i], currentObjects[static_cast<std::size_t>(j)]);
  }

  // The lists are sized up front so that index i means the same copy in each, even when
  // Instantiate gives null and the slot stays empty.
  currentObject.assign(kCopyCount, {});
  dragObjects.assign(kCopyCount, {});
  rightPlaces.assign(kCopyCount, {});
  firstTime.assign(kCopyCount, false);
  for (int i = 0; i < kCopyCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    GameObject* copy = engine::Instantiate(currentObjects[at].Get(), &objectsParent->transform(), false);
    if (copy == nullptr) continue;
    // Local x goes from -3 for copy 0 to 7 for copy 5, in steps of 2.
    copy->transform().SetLocalPosition({2.0f * static_cast<float>(i) - 3.0f, 0, 0});
    // A kinematic body is not pulled down by gravity, so the copy stays in the row until EndDrag
    // makes it dynamic.
    if (auto* body = copy->GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    Restack(*copy, kRowRaise);
    currentObject[at] = engine::Ref<GameObject>(copy);
    dragObjects[at] = currentObject[at];

    GameObject* place = GameObject::Create("RightPlace " + std::to_string(i));
    place->transform().SetPosition({0, camHeight, 0});
    // The place is positioned first and then parented with its world position kept, so the row's
    // own offset does not shift it.
    place->transform().SetParent(&objectsParent->transform(), true);
    rightPlaces[at].rightPlace.push_back(engine::Ref<GameObject>(place));
  }
}

void FloatingObjectsController::Update() {
  // Holds the base's drag handling back until the camera, copies and places are set up.
  if (hasStarted) DragHandlerBase::Update();
}

// Works by differences, so the steps must cancel out for a copy to return to its template's order:
// +100 when built, +10 on a pick, -110 on the first drop, then +10 and -10 for each later pick and
// drop.
void FloatingObjectsController::Restack(GameObject& copy, int delta) {
  if (auto* renderer = copy.GetComponent<engine::SpriteRenderer>()) {
    renderer->SetSortingOrder(renderer->sortingOrder() + delta);
  }
  if (engine::SpriteRenderer* child = FirstChildRenderer(copy)) child->SetSortingOrder(child->sortingOrder() + delta);
}

void FloatingObjectsController::BeginDrag(Vector3 touchPos) {
  DragHandlerBase::BeginDrag(touchPos);
  if (!isBegin) return;
  engine::Debug::Log(std::to_string(selectedIndex));
  // Cleared on each pick, so a pointer entry left over from an earlier drag cannot count for this
  // drop.
  inArea = false;
  if (GameObject* copy = currentObject.at(static_cast<std::size_t>(selectedIndex)).Get()) {
    Restack(*copy, science::floating::kPickRaise);
  }
}

void FloatingObjectsController::EndDrag(Vector3 touchPos) {
  DragHandlerBase::EndDrag(touchPos);
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(currentObject.size())) return;
  const auto index = static_cast<std::size_t>(selectedIndex);
  GameObject* copy = currentObject[index].Get();
  GameObject* water = water_.Get();
  if (copy == nullptr || water == nullptr) return;
  auto* collider = copy->GetComponent<engine::Collider2D>();
  // The drop goes on only when the collider found at the release point is the copy's own.
  if (collider == nullptr || engine::Physics2D::OverlapPoint({touchPos.x, touchPos.y}) != collider) return;

  const engine::Vector2 half = m_Area * 0.5f;
  const Vector3 waterAt = water->transform().position();
  const engine::Vector2 centre{waterAt.x, waterAt.y + 2.0f};
  const engine::Transform& self = transform();
  const Vector3 bottomLeft = self.TransformPoint({centre.x - half.x, centre.y - half.y, 0});
  const Vector3 bottomRight = self.TransformPoint({centre.x + half.x, centre.y - half.y, 0});
  const Vector3 topRight = self.TransformPoint({centre.x + half.x, centre.y + half.y, 0});
  const Vector3 at = copy->transform().position();
  const bool inside = at.x > bottomLeft.x && at.x < bottomRight.x && at.y > bottomLeft.y && at.y < topRight.y;
  // Either test is enough: the copy's position may lie outside the rectangle while AreaDetector
  // has already set inArea during the drag.
  if (inside) {
    inArea = true;
  } else if (!inArea) {
    copy->transform().SetPosition({static_cast<float>(engine::Random::Range(-3, 3)), 2, 0});
  }

  // The flag is read before it is set; the other way round, the first drop would lower the copy by
  // 10 and leave the row's 100 in place.
  Restack(*copy, -science::floating::DropLowering(firstTime[index]));
  firstTime[index] = true;
  // Only a copy without children is made solid here; one with children keeps the trigger setting
  // it has.
  if (copy->transform().childCount() == 0) collider->SetIsTrigger(false);
  if (auto* body = copy->GetComponent<engine::Rigidbody2D>()) {
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // The copy starts from rest, so speed left from dragging does not add to the splash.
    body->SetVelocity({0, 0});
  }
  copy->transform().SetParent(&water->transform(), true);
  copy->SetTag("object");
}

void FloatingObjectsController::Splash(float xpos, float ypos, float velocity) {
  if (!splash) return;
  GameObject* effect = engine::Instantiate(splash, Vector3{xpos, ypos, 0}, engine::Quaternion::identity);
  if (effect != nullptr) Destroy(effect, science::floating::SplashLifetime(velocity));
}

void FloatingObjectsController::MoveTray() {
  if (trayButton.Get() == nullptr || tray.Get() == nullptr || objectsParent.Get() == nullptr) return;
  ToggleButtons();
  const Vector3 trayTo = moveBack ? trayIdlePos : Vector3{science::kTrayOutX, tray->transform().localPosition().y, 0};
  const Vector3 rowTo = moveBack ? parentIdlePos : Vector3{-science::kTrayOutX, objectsParent->transform().position().y, 0};
  // The first toggle locks the button for the length of the slide and this one unlocks it.
  // moveBack flips after the toggle, so both toggles of a slide set the same button angle.
  StartCoroutine(science::SlideTray(tray, trayTo, objectsParent, rowTo, [this] {
    ToggleButtons();
    moveBack = !moveBack;
  }));
}

void FloatingObjectsController::ToggleButtons() {
  engine::Button* button = trayButton.Get();
  if (button == nullptr) return;
  // States are flipped, not set, so calls must come in pairs around a slide. An odd number would
  // leave the button and the templates' colliders reversed.
  button->SetInteractable(!button->interactable());
  button->transform().SetLocalEulerAngles({0, 0, moveBack ? 180.0f : 0.0f});
  for (const auto& item : trayObjects) {
    if (GameObject* go = item.Get()) {
      if (auto* collider = go->GetComponent<engine::Collider2D>()) collider->SetEnabled(!collider->enabled());
    }
  }
}
