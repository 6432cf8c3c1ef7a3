/*
 * Runs the water lab from set-up to a full container. StartGame() checks the layout, measures the
 * view, makes a hidden copy of each container and binds the buttons; after that the tray buttons
 * swap the shown copy and MoveTray() slides the tray. Drops start under the hose spawner's holder
 * and move under a container through ClaimDrop(), called by the drop counters and by
 * GatherWater(). The copies, buttons and target places share the index of their entry in objects.
 */
#include "games/science/water/water_physics_controller.h"

#include "app/log_facade.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/physics/shape_colliders2d.h"
#include "games/science/common/child_path.h"
#include "games/science/common/tray_slide.h"
#include "games/science/water/hose_controller.h"

#include <cmath>
#include <cstddef>

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The dummy target places stand this many view heights above the origin: beyond the drag base's snapping reach of
// every copy, shown or parked, so no release ever locks a container.
constexpr float kPlaceHeights = 3.0f;

// Null in gives null out, so the result of a child lookup can be passed straight in.
engine::Button* ButtonOn(Transform* at) {
  return at != nullptr ? at->gameObject().GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void WaterPhysicsController::Describe(engine::TypeBuilder<WaterPhysicsController>& t) {
  t.Field("objects", &WaterPhysicsController::objects);
  t.Field("hoseSpawner", &WaterPhysicsController::hoseSpawner);
  t.Method("StartGame", &WaterPhysicsController::StartGame);
  t.Method("TrayButtonsAction", &WaterPhysicsController::TrayButtonsAction);
  t.Method("MoveTray", &WaterPhysicsController::MoveTray);
  t.Method("IsFull", &WaterPhysicsController::IsFull);
}

void WaterPhysicsController::InitLevel(LevelAssetPtr levelAsset) {
  levelIndex = levelAsset != nullptr ? levelAsset->levelName : std::string();
}

// Besides the two out parameters this fills the tray and trayButton members. It runs before
// StartGame() changes the scene, so a refused layout leaves no half-built lab.
bool WaterPhysicsController::FindLayout(GameObject*& holder, Transform*& buttons) {
  Transform* self = &transform();
  Transform* holderAt = science::ChildAt(self, {0, 2});
  Transform* trayAt = science::ChildAt(self, {1, 0, 0});
  buttons = science::ChildAt(trayAt, {1});
  trayButton = engine::Ref<engine::Button>(ButtonOn(science::ChildAt(trayAt, {0})));
  holder = holderAt != nullptr ? &holderAt->gameObject() : nullptr;
  tray = engine::Ref<GameObject>(trayAt != nullptr ? &trayAt->gameObject() : nullptr);
  if (holder == nullptr || trayAt == nullptr || buttons == nullptr || trayButton.Get() == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() +
                              ": WaterPhysicsController misses its container holder, tray, tray button or buttons");
    return false;
  }
  // StartGame() later uses every one of these buttons without a null test and relies on this
  // check.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (ButtonOn(science::ChildAt(buttons, {static_cast<int>(i)})) == nullptr) {
      engine::Debug::LogWarning(gameObject().Path() + ": WaterPhysicsController has no tray button for container " +
                                std::to_string(i));
      return false;
    }
  }
  return true;
}

void WaterPhysicsController::StartGame() {
  // A second run would make a second set of copies and bind every button twice.
  if (started_) return;
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  drags = engine::Ref<WaterPhysicsController>(this);
  GameObject* holder = nullptr;
  Transform* buttons = nullptr;
  cam = engine::Ref<engine::Camera>(engine::Camera::main());
  // Leaving here keeps started_ false and the camera on, so MoveTray() does nothing and
  // StartGame() may be called again.
  if (cam.Get() == nullptr || !FindLayout(holder, buttons)) return;
  started_ = true;
  // The orthographic size is half the view's height: size 5 with aspect 1.5 gives a view 10 high
  // and 15 wide. ParkSpot() uses camHeight, so this must come before the copies are made.
  camHeight = 2.0f * cam->orthographicSize();
  camWidth = camHeight * cam->aspect();
  cam->gameObject().SetActive(false);
  trayIdlePos = tray->transform().localPosition();

  const std::size_t n = objects.size();
  // Every list gets its full length first, so a container that can't be copied leaves an empty
  // slot and the later indexes still match.
  trayObjects.assign(n, {});
  currentObjects.assign(n, {});
  dragObjects.assign(n, {});
  rightPlaces.assign(n, {});
  for (std::size_t i = 0; i < n; ++i) {
    trayObjects[i] = engine::Ref<engine::Button>(ButtonOn(science::ChildAt(buttons, {static_cast<int>(i)})));
    GameObject* copy = objects[i].Get() != nullptr
                           ? engine::Instantiate(objects[i].Get(), ParkSpot(), engine::Quaternion::identity,
                                                 &holder->transform())
                           : nullptr;
    if (copy == nullptr) continue;
    currentObjects[i] = engine::Ref<GameObject>(copy);
    dragObjects[i] = currentObjects[i];
    // GatherWater() measures the container by this box, so each copy must have one.
    auto* box = copy->GetComponent<engine::BoxCollider2D>();
    if (box == nullptr) box = copy->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    GameObject* place = GameObject::Create("RightPlace" + std::to_string(i));
    place->transform().SetParent(&transform(), false);
    place->transform().SetPosition({0, kPlaceHeights * camHeight, 0});
    rightPlaces[i].rightPlace.push_back(engine::Ref<GameObject>(place));
    copy->SetActive(false);
  }

  for (std::size_t i = 0; i < n; ++i) {
    const int index = static_cast<int>(i);
    // The index is captured by value, so each button keeps its own number.
    trayObjects[i]->onClick().AddListener(engine::Ref<engine::Object>(this), [this, index] { TrayButtonsAction(index); });
  }
  trayButton->onClick().AddListener(engine::Ref<engine::Object>(this), [this] { MoveTray(); });
  // Left until last, when the copies and their target places are in the lists.
  Start();
  StartDrag();
}

void WaterPhysicsController::TrayButtonsAction(int index) {
  // An index outside the list changes nothing, while the index of an empty slot still parks the
  // shown container and shows none.
  if (index < 0 || index >= static_cast<int>(currentObjects.size())) return;
  for (const auto& copy : currentObjects) {
    if (GameObject* go = copy.Get()) {
      // Gathering must come before the container is hidden and moved, because it compares the
      // drops with where the container stands now.
      if (go->activeSelf()) GatherWater(*go);
      go->SetActive(false);
      go->transform().SetPosition(ParkSpot());
    }
  }
  engine::Debug::Log(std::to_string(index));
  if (GameObject* shown = currentObjects[static_cast<std::size_t>(index)].Get()) {
    // Moved before it wakes, so the water it holds comes back inside it.
    shown->transform().SetPosition({0, 0, 0});
    shown->SetActive(true);
  }
}

void WaterPhysicsController::GatherWater(GameObject& container) {
  const engine::WaterDropSpawner2D* spawner = hoseSpawner.Get();
  const auto* box = container.GetComponent<engine::BoxCollider2D>();
  GameObject* drops = spawner != nullptr ? spawner->holder() : nullptr;
  if (box == nullptr || drops == nullptr) return;
  // A box of size 2 by 4 with offset (0, 1) covers local x from -1 to 1 and y from -1 to 3, edges
  // included.
  const engine::Vector2 half = box->size() * 0.5f;
  Transform& holder = drops->transform();
  // Runs backwards because ClaimDrop() takes the drop out of this holder; running forwards would
  // skip the child after each claimed one.
  for (int i = holder.childCount() - 1; i >= 0; --i) {
    GameObject& drop = holder.GetChild(i)->gameObject();
    if (!drop.activeSelf()) continue;
    // The box's size and offset are in the container's local space, so the drop is brought into it
    // before comparing.
    const Vector3 local = container.transform().InverseTransformPoint(drop.transform().position());
    if (std::fabs(local.x - box->offset().x) <= half.x && std::fabs(local.y - box->offset().y) <= half.y) {
      ClaimDrop(drop, container.transform());
    }
  }
}

bool WaterPhysicsController::ClaimDrop(GameObject& drop, Transform& container) {
  // insert() reports false for an id already in the set, which makes a second claim fail whichever
  // container asks.
  if (!claimedDrops_.insert(drop.GetInstanceID()).second) return false;
  // Keeps the world position, so the drop doesn't jump when it changes parent.
  drop.transform().SetParent(&container, true);
  return true;
}

// Flips each button's state, so calls must come in pairs: MoveTray() makes one before the slide
// and one when it ends.
void WaterPhysicsController::ToggleButtons() {
  if (engine::Button* button = trayButton.Get()) button->SetInteractable(!button->interactable());
  for (const auto& item : trayObjects) {
    if (engine::Button* button = item.Get()) button->SetInteractable(!button->interactable());
  }
}

void WaterPhysicsController::MoveTray() {
  if (!started_ || tray.Get() == nullptr) return;
  ToggleButtons();
  // The first slide goes out to kTrayOutX at the tray's current height, the next one back to the
  // position stored by StartGame(). moveBack changes only when a slide has ended.
  const Vector3 trayTo = moveBack ? trayIdlePos : Vector3{science::kTrayOutX, tray->transform().localPosition().y, 0};
  StartCoroutine(science::SlideTray(tray, trayTo, {}, {}, [this] {
    ToggleButtons();
    moveBack = !moveBack;
  }));
}

// Repeated calls do no harm, since each one sets the same states; the counter calls this again for
// drops past its limit.
void WaterPhysicsController::IsFull() {
  if (engine::WaterDropSpawner2D* spawner = hoseSpawner.Get()) {
    spawner->SetBreak(true);
    // Without its collider the hose gets no new press, and disabling HoseController stops it
    // following a pointer still held down.
    if (auto* box = spawner->gameObject().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    if (auto* hose = spawner->gameObject().GetComponent<HoseController>()) hose->SetEnabled(false);
  }
  // Parked copies are included, not just the one shown.
  for (const auto& copy : currentObjects) {
    if (GameObject* go = copy.Get()) {
      if (auto* collider = go->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    }
  }
  LOG::Log("Full!");
}

void WaterPhysicsController::OnDestroy() {
  if (engine::Camera* camera = cam.Get()) {
    // A camera already being destroyed is left alone, as when the whole scene goes.
    if (camera->gameObject().IsPendingDestroy()) return;
    camera->gameObject().SetActive(true);
  }
}
