/*
 * Runs a level in which moving ground brings boxes to the player one at a time, and each box's
 * item must be dragged to the friend or to the trash can. Start-up is asynchronous: StartGame
 * requests two items, OnItemLoaded waits for both, SettingHelper builds the boxes and MyStart sets
 * the scene moving. Then a cycle repeats: HandleStop halts at a box, TrashHandler lowers the can,
 * MiddleMover opens the drag input, and a right drop raises the can and moves on or ends the
 * level. `started` gates the movement and `hasStarted` the dragging.
 */
#include "games/arcade/runner/infinite_runner_controller.h"

#include "engine/content/content_system.h"
#include "engine/instantiate.h"
#include "engine/random.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "gamekit/audio_manager.h"
#include "gamekit/level/destroy_asset.h"
#include "games/arcade/by_kind.h"
#include "games/arcade/runner/runner_object_handler.h"
#include "games/arcade/runner/runner_rules.h"
#include "levels/game_manager.h"
#include "levels/list/level_number.h"

#include <cstddef>
#include <utility>

namespace {

enum Problem : unsigned { kBadLevel = 1, kNoBoxes, kNoScene, kNoScenery, kNoSlot };

// World positions. The can starts at kWaiting but later rises to kAbove, so its first descent
// covers 13.5 units (0.9 s at kMoveSpeed) and the later ones 23.5 units (about 1.6 s).
constexpr engine::Vector3 kAbove{0.0f, 20.0f, 0.0f};
constexpr engine::Vector3 kWaiting{0.0f, 10.0f, 0.0f};
constexpr engine::Vector3 kTrashDown{0.0f, -3.5f, 0.0f};
constexpr float kMoveSpeed = 15.0f;  // the trash can and the glide to the centre, units per second
// Seconds to wait after a "Jump" trigger before the next step of a sequence.
constexpr float kJumpGap = 0.84f;
constexpr float kArrived = 1e-5f;
// Sorting order of an item while it is held; EndDrag puts the old order back after a miss.
constexpr int kDraggedOrder = 25;

// Gives null for a missing object as well as a missing animator, so Trigger and SetRun simply do
// nothing in both cases.
engine::Animator* AnimatorOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::Animator>() : nullptr;
}

void Trigger(const engine::Ref<engine::GameObject>& object, const char* name) {
  if (engine::Animator* animator = AnimatorOf(object)) animator->SetTrigger(name);
}

void SetRun(const engine::Ref<engine::GameObject>& object, bool run) {
  if (engine::Animator* animator = AnimatorOf(object)) animator->SetBool("Run", run);
}

engine::SpriteRenderer* ChildSprite(const engine::GameObject& object, int child) {
  if (object.transform().childCount() <= child) return nullptr;
  return object.transform().GetChild(child)->gameObject().GetComponent<engine::SpriteRenderer>();
}

engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// Multiplies the present scale, so calls compound: 0.8 applied twice leaves 0.64 of the first
// size.
void ScaleBy(engine::Transform& t, float factor) { t.SetLocalScale(t.localScale() * factor); }

// Moves toward the target by at most `step`; true once there.
bool StepToward(engine::Transform& t, engine::Vector3 target, float step) {
  // MoveTowards does not overshoot, so the last step lands on the target and the small tolerance
  // is enough. With a frame of 0.02 s and kMoveSpeed a step is 0.3 units.
  t.SetPosition(engine::Vector3::MoveTowards(t.position(), target, step));
  return engine::Vector3::Distance(t.position(), target) < kArrived;
}

// The effect is moved before it is switched on and played, so it starts at the new spot and not
// where it was last used.
void Show(engine::ParticleSystem* effect, engine::Vector3 at) {
  if (effect == nullptr) return;
  effect->transform().SetPosition(at);
  effect->gameObject().SetActive(true);
  effect->Play();
}

}  // namespace

// The guards settingStarted_, riseStarted_, lastRiseStarted_ and ended_ are not registered here.
void InfiniteRunnerController::Describe(engine::TypeBuilder<InfiniteRunnerController>& t) {
  using C = InfiniteRunnerController;
  t.Field("ipartial", &C::ipartial);
  t.Field("letters", &C::letters);
  t.Field("numbers", &C::numbers);
  t.Field("shapes", &C::shapes);
  t.Field("levelIndex", &C::levelIndex);
  t.Field("trashcan", &C::trashcan);
  t.Field("winStars", &C::winStars);
  t.Field("starEffect", &C::starEffect);
  t.Field("levelObjects", &C::levelObjects);
  t.Field("currentObjects", &C::currentObjects);
  t.Field("tuvrinsFriend", &C::tuvrinsFriend);
  t.Field("hidParent", &C::hidParent);
  t.Field("hidPlaces", &C::hidPlaces);
  t.Field("currentHidPlaces", &C::currentHidPlaces);
  t.Field("backgroundCanvas", &C::backgroundCanvas);
  t.Field("groundCanvas", &C::groundCanvas);
  t.Field("foregroundCanvas", &C::foregroundCanvas);
  t.Field("fargrounds", &C::fargrounds);
  t.Field("middlegrounds", &C::middlegrounds);
  t.Field("grounds", &C::grounds);
  t.Field("foregrounds", &C::foregrounds);
  t.Field("camHeight", &C::camHeight);
  t.Field("camWidth", &C::camWidth);
  t.Field("levelKind", &C::levelKind);
  t.Field("levelObjectCount", &C::levelObjectCount);
  t.Field("farSpeed", &C::farSpeed);
  t.Field("MiddleSpeed", &C::MiddleSpeed);
  t.Field("groundSpeed", &C::groundSpeed);
  t.Field("forSpeed", &C::forSpeed);
  t.Field("friendsPositions", &C::friendsPositions);
  t.Field("objectsScales", &C::objectsScales);
  t.Field("objectColors", &C::objectColors);
  t.Field("started", &C::started);
  t.Field("bgMusic", &C::bgMusic);
  t.Field("decending", &C::decending);
  t.Field("acending", &C::acending);
  t.Field("bounce", &C::bounce);
  t.Field("levelClips", &C::levelClips);
  t.Field("startDialogue", &C::startDialogue);
  t.Field("cam", &C::cam);
  t.Field("instantiatedHidPlaces", &C::instantiatedHidPlaces);
  t.Field("instantiatedObjects", &C::instantiatedObjects);
  t.Field("m_counter", &C::m_counter);
  t.Field("X", &C::X);
  t.Field("SRRatio", &C::SRRatio);
  t.Field("LevelIndex", &C::LevelIndex);
  t.Field("levelResult", &C::levelResult);
  t.Field("hasStarted", &C::hasStarted);
  t.Field("mistakeCount", &C::mistakeCount);
  t.Field("sortingOrder", &C::sortingOrder);
  t.Method("StartGame", &C::StartGame);
  t.Method("EndGame", &C::EndGame);
  t.Method("HandleStop", &C::HandleStop);
  t.Method("HandleMove", &C::HandleMove);
  t.Method("EndLevel", &C::EndLevel);
  t.Method("CameraSize", &C::CameraSize);
  t.Method("SetOthers", &C::SetOthers);
}

// ---- start ----------------------------------------------------------------------------------------------------

void InfiniteRunnerController::InitLevel(LevelAssetPtr level) {
  // The name is copied out before `level` is moved into the result, after which the pointer can no
  // longer be read here.
  levelIndex = level != nullptr ? level->levelName : std::string();
  levelResult = std::make_shared<LevelResult>();
  levelResult->levelAsset = std::move(level);
}

const std::vector<engine::ContentReference>& InfiniteRunnerController::ItemList() const {
  return arcade::ByKind(levelKind, letters, numbers, shapes);
}

// The level number, the box templates and the needed scene objects are checked before content is
// requested, so a start refused for one of these loads nothing. The scenery is checked later, in
// SetUpScenery.
void InfiniteRunnerController::StartGame() {
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  if (const GameManager* manager = GameManager::Instance()) SRRatio = manager->SRRatio;
  cam = engine::Ref<engine::Camera>(engine::Camera::main());
  CameraSize();
  drags = engine::Ref<InfiniteRunnerController>(this);
  selectedIndex = -1;

  const std::vector<engine::ContentReference>& list = ItemList();
  const std::optional<int> n = ParseLevelNumber(levelIndex);
  const std::optional<int> wrong = n ? runner::WrongItemIndex(*n, list.size()) : std::nullopt;
  if (!wrong) {
    warnings_.Warn(kBadLevel, *this,
                   "level name \"" + levelIndex + "\" is not an index of a content list of at least two items");
    return;
  }
  // An empty list has to fail as well, because AddHidPlaces takes an index modulo its size.
  bool templates = !hidPlaces.empty();
  for (const engine::Prefab& box : hidPlaces) templates = templates && static_cast<bool>(box);
  if (levelObjectCount < 1 || !templates) {
    warnings_.Warn(kNoBoxes, *this, "levelObjectCount must be at least 1 and every entry of hidPlaces a template");
    return;
  }
  if (!hidParent || !trashcan || !tuvrinsFriend) {
    warnings_.Warn(kNoScene, *this, "hidParent, trashcan and tuvrinsFriend must be set");
    return;
  }
  LevelIndex = *n;
  // Entry 0 is for the right item and entry 1 for the wrong one. Both start empty, since
  // OnItemLoaded tells from the other entry whether it is the last to arrive.
  levelObjects.assign(2, {});

  auto& content = world().GetService<engine::ContentSystem>();
  const int entries[2] = {LevelIndex, *wrong};
  for (int entry = 0; entry < 2; ++entry) {
    const engine::ContentReference& key = list[static_cast<std::size_t>(entries[entry])];
    // A skipped key leaves its entry empty, and OnItemLoaded then does not begin the set-up, which
    // needs both.
    if (!key.RuntimeKeyIsValid()) continue;
    auto op = content.InstantiateAsync(key, kAbove);
    // Loading can outlast this component, so the callback holds a Ref and not a bare `this`. If
    // the component is gone by then, nobody would own the item and it is released at once.
    op->Completed += [self = engine::Ref<InfiniteRunnerController>(this),
                      entry](engine::ContentOperation<engine::GameObject*>& done) {
      engine::GameObject* item = done.Result();
      if (item == nullptr) return;  // the content system logs the failure
      if (InfiniteRunnerController* game = self.Get()) {
        game->OnItemLoaded(entry, item);
      } else {
        Game::Asset::ReleaseContentInstance(item);
      }
    };
  }

  trashcan->transform().SetPosition(kWaiting);
  if (winStars) winStars->SetActive(false);
  if (engine::ParticleSystem* effect = starEffect.Get()) {
    effect->transform().SetPosition(kWaiting);
    effect->gameObject().SetActive(false);
  }
}

// orthographicSize is half the visible height: a size of 5 with an aspect of 1.6 gives a height of
// 10 and a width of 16. PlaceBoxes spaces the boxes by this width and HandleStop passes it to
// BoxStops, so it must be known before either runs.
void InfiniteRunnerController::CameraSize() {
  const engine::Camera* camera = cam.Get();
  if (camera == nullptr) return;
  camHeight = 2.0f * camera->orthographicSize();
  camWidth = camHeight * camera->aspect();
}

// The two loads may finish in either order; whichever comes second finds the other entry filled
// and starts the set-up, once. The handler is attached to the loaded item here, before PlaceBoxes
// copies it, because PlaceBoxes looks for it on each copy to choose the target.
void InfiniteRunnerController::OnItemLoaded(int entry, engine::GameObject* item) {
  levelObjects[static_cast<std::size_t>(entry)] = engine::Ref<engine::GameObject>(item);
  item->transform().SetPosition(kAbove);
  item->transform().SetParent(&transform(), true);
  auto* handler = item->AddComponent<RunnerObjectHandler>();
  handler->isRight = entry == 0;
  handler->mono = engine::Ref<engine::Behaviour>(this);
  if (levelObjects[static_cast<std::size_t>(1 - entry)] && !settingStarted_) {
    settingStarted_ = true;
    StartCoroutine(SettingHelper());
  }
}

// Starts the set-up without looking at settingStarted_. Both entries of levelObjects must be
// loaded by then, as PlaceBoxes copies from them.
void InfiniteRunnerController::SetOthers() { StartCoroutine(SettingHelper()); }

// ---- setting --------------------------------------------------------------------------------------------------

engine::Routine InfiniteRunnerController::SettingHelper() {
  Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance();
  if (audio != nullptr && bgMusic) audio->PlayBackgroundMusic(bgMusic);
  if (!SetUpScenery()) co_return;
  co_await nullptr;
  AddHidPlaces();
  AddObjects();
  Shuffle(instantiatedHidPlaces);
  Shuffle(instantiatedObjects);
  X = 0.0f;
  const std::size_t n = static_cast<std::size_t>(levelObjectCount);
  currentHidPlaces.assign(n, {});
  currentObjects.assign(n, {});
  dragObjects.assign(n, {});
  rightPlaces.assign(n, {});
  ScaleAndPlaceFriend();
  PlaceBoxes();
  StartCoroutine(MyStart());
}

// The order of `out` is the layer number used by LayerPair and LayerSpeed: far, middle, ground,
// foreground. The far and middle layers are children 1 and 2 of the background canvas. A missing
// canvas or child gives null, which SetUpScenery reports.
void InfiniteRunnerController::LayerObjects(engine::GameObject* out[4]) const {
  const auto child = [](const engine::Ref<engine::GameObject>& canvas, int i) -> engine::GameObject* {
    if (!canvas || canvas->transform().childCount() <= i) return nullptr;
    return &canvas->transform().GetChild(i)->gameObject();
  };
  out[0] = child(backgroundCanvas, 1);
  out[1] = child(backgroundCanvas, 2);
  out[2] = child(groundCanvas, 0);
  out[3] = child(foregroundCanvas, 0);
}

// Returned by reference because SetUpScenery fills the pair and HandleLoop swaps its tiles in
// place.
std::vector<engine::Ref<engine::GameObject>>& InfiniteRunnerController::LayerPair(int layer) {
  switch (layer) {
    case 0: return fargrounds;
    case 1: return middlegrounds;
    case 2: return grounds;
    default: return foregrounds;
  }
}

float InfiniteRunnerController::LayerSpeed(int layer) const {
  switch (layer) {
    case 0: return farSpeed;
    case 1: return MiddleSpeed;
    case 2: return groundSpeed;
    default: return forSpeed;
  }
}

// All four layers are checked before any tile is changed, so a failure leaves the scenery as it
// was. The check also proves that children 0 and 1 have a RectTransform, which is why the later
// loops use RectOf without testing for null.
bool InfiniteRunnerController::SetUpScenery() {
  engine::GameObject* layers[4];
  LayerObjects(layers);
  for (engine::GameObject* layer : layers) {
    bool tiles = layer != nullptr && layer->transform().childCount() >= 2;
    for (int k = 0; tiles && k < 2; ++k) {
      tiles = layer->transform().GetChild(k)->gameObject().GetComponent<engine::RectTransform>() != nullptr;
    }
    if (!tiles) {
      warnings_.Warn(kNoScenery, *this, "each scenery layer needs two UI tiles as its children 0 and 1");
      return false;
    }
  }
  const runner::BucketLayout& layout = runner::LayoutOf(runner::BucketOf(SRRatio));
  for (int k = 0; k < 2; ++k) {
    for (int layer = 0; layer < 4; ++layer) {
      auto& pair = LayerPair(layer);
      pair.resize(2);
      pair[static_cast<std::size_t>(k)] =
          engine::Ref<engine::GameObject>(&layers[layer]->transform().GetChild(k)->gameObject());
      engine::RectTransform* tile = RectOf(pair[static_cast<std::size_t>(k)]);
      tile->SetSizeDelta({layout.tileWidth, tile->sizeDelta().y});
    }
  }
  for (int k = 0; k < 2; ++k) {
    for (int layer = 0; layer < 4; ++layer) {
      engine::RectTransform* tile = RectOf(LayerPair(layer)[static_cast<std::size_t>(k)]);
      tile->SetAnchoredPosition({k == 0 ? layout.firstTileX : layout.secondTileX, tile->anchoredPosition().y});
    }
  }
  return true;
}

// Templates are reused in turn when there are more boxes than templates: 3 templates and 5 boxes
// give 0, 1, 2, 0, 1.
void InfiniteRunnerController::AddHidPlaces() {
  instantiatedHidPlaces.clear();
  for (int i = 0; i < levelObjectCount; ++i) {
    instantiatedHidPlaces.push_back(hidPlaces[static_cast<std::size_t>(i) % hidPlaces.size()]);
  }
}

// The list holds references to the two loaded items, repeated as ItemOfPosition decides; the
// separate copies are made in PlaceBoxes. Shuffling afterwards changes the order but not how many
// of each there are.
void InfiniteRunnerController::AddObjects() {
  instantiatedObjects.clear();
  for (int i = 0; i < levelObjectCount; ++i) {
    instantiatedObjects.push_back(levelObjects[static_cast<std::size_t>(runner::ItemOfPosition(i))]);
  }
}

// Each step fixes position i with an element drawn from those not yet placed, and `count` itself
// is never drawn. For three entries the steps have 3, 2 and 1 choices, so with an even draw each
// of the 6 orders is equally likely.
template <class T>
void InfiniteRunnerController::Shuffle(std::vector<T>& list) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) {
    const int j = engine::Random::Range(i, count);
    std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
}

// One colour is drawn per item and given to both of its first two children, so the parts match
// while different copies may differ. An empty list keeps the item's own colours.
void InfiniteRunnerController::HandlingObjectsColor(engine::GameObject& item) {
  if (objectColors.empty()) return;
  const engine::Color colour =
      objectColors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(objectColors.size())))];
  if (engine::SpriteRenderer* sprite = ChildSprite(item, 0)) sprite->SetColor(colour);
  if (item.transform().childCount() > 1) {
    if (engine::SpriteRenderer* sprite = ChildSprite(item, 1)) sprite->SetColor(colour);
  }
}

void InfiniteRunnerController::ScaleAndPlaceFriend() {
  const float factor = ObjectsSetter();
  ScaleBy(tuvrinsFriend->transform(), factor);
  tuvrinsFriend->transform().SetLocalPosition(FriendPos());
  ScaleBy(trashcan->transform(), factor);
}

// Index i means the same item in currentObjects, dragObjects and rightPlaces for the whole level.
// currentHidPlaces shares that order only until the first stop, because HandleStop rotates it.
void InfiniteRunnerController::PlaceBoxes() {
  const float factor = ObjectsSetter();
  for (std::size_t i = 0; i < currentHidPlaces.size(); ++i) {
    engine::GameObject* box = engine::Instantiate(instantiatedHidPlaces[i], &hidParent->transform(), false);
    engine::GameObject* item = engine::Instantiate(instantiatedObjects[i].Get());
    currentHidPlaces[i] = engine::Ref<engine::GameObject>(box);
    currentObjects[i] = engine::Ref<engine::GameObject>(item);
    dragObjects[i] = currentObjects[i];
    HandlingObjectsColor(*item);
    ScaleBy(box->transform(), factor);
    ScaleBy(item->transform(), factor);
    const auto* boxSprite = box->GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* itemSprite = ChildSprite(*item, 0)) {
      // One below the box, so the item is drawn behind it: a box at order 5 puts its item at 4.
      itemSprite->SetSortingOrder((boxSprite != nullptr ? boxSprite->sortingOrder() : 0) - 1);
    }
    // X adds up over the loop, so box i stands i + 1 steps to the right of the centre: the first
    // is one step away and the third is three.
    X += camWidth + runner::kBoxGap;
    box->transform().SetPosition({X, HidPlaceY(), 0.0f});
    engine::Transform* slot = box->transform().childCount() > 1 ? box->transform().GetChild(1) : nullptr;
    if (slot == nullptr) {
      warnings_.Warn(kNoSlot, *this, "a box template needs a child 1 for its item; the item stands on the box");
      slot = &box->transform();
    }
    // Keeping the world transform stops the box's scale from being applied on top of the item's
    // own. The local position is then set from the slot.
    item->transform().SetParent(slot, true);
    item->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    const auto* handler = item->GetComponent<RunnerObjectHandler>();
    RightPlace place;
    // The single slot decides what counts as a right drop: the right item belongs to the friend,
    // any other to the can.
    place.rightPlace.push_back(handler != nullptr && handler->isRight ? tuvrinsFriend : trashcan);
    rightPlaces[i] = std::move(place);
  }
}

// ---- layout by ratio ------------------------------------------------------------------------------------------

float InfiniteRunnerController::HidPlaceY() const { return runner::LayoutOf(runner::BucketOf(SRRatio)).boxHeight; }

// Index 1 gives the tile width, 2 the start of the second tile, and any other value the start of
// the first.
float InfiniteRunnerController::GroundXHandler(int index) const {
  const runner::BucketLayout& layout = runner::LayoutOf(runner::BucketOf(SRRatio));
  if (index == 1) return layout.tileWidth;
  if (index == 2) return layout.secondTileX;
  return layout.firstTileX;
}

// A negative entry, or one past the designer's list, falls back to the default scale.
float InfiniteRunnerController::ObjectsSetter() const {
  const int entry = runner::LayoutOf(runner::BucketOf(SRRatio)).scaleEntry;
  if (entry < 0 || static_cast<std::size_t>(entry) >= objectsScales.size()) return runner::kDefaultScale;
  return objectsScales[static_cast<std::size_t>(entry)];
}

// The cast turns a negative entry into a huge number, so the one comparison catches both ends. The
// friend then stays where the scene put it.
engine::Vector3 InfiniteRunnerController::FriendPos() const {
  const int entry = runner::LayoutOf(runner::BucketOf(SRRatio)).friendEntry;
  if (static_cast<std::size_t>(entry) >= friendsPositions.size()) return tuvrinsFriend->transform().localPosition();
  return friendsPositions[static_cast<std::size_t>(entry)];
}

// ---- running --------------------------------------------------------------------------------------------------

engine::Routine InfiniteRunnerController::MyStart() {
  // `started` is set only at the very end, so nothing moves during the greeting. Without an audio
  // manager the greeting lasts a fixed second; with one but no clip there is no wait before the
  // second jump. The drag base is started here because dragObjects and rightPlaces are filled by
  // now, though Update passes it no input until hasStarted is set.
  Trigger(tuvrinsFriend, "Jump");
  Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance();
  if (audio == nullptr) {
    co_await engine::WaitForSeconds(1.0f);
  } else if (startDialogue) {
    audio->PlayDialogue(startDialogue, false, false);
    co_await engine::WaitForSeconds(startDialogue->length);
  }
  Trigger(tuvrinsFriend, "Jump");
  co_await engine::WaitForSeconds(kJumpGap);
  SetRun(tuvrinsFriend, true);
  DragHandlerBase::Start();
  StartDrag();
  selectedIndex = -1;
  started = true;
}

void InfiniteRunnerController::Update() {
  if (started) {
    MovePlanes();
    HandleLoop();
  }
  if (hasStarted) DragHandlerBase::Update();
}

// Speeds are in units per second, so a speed of 4 over a 0.02 s frame moves a layer 0.08 to the
// left. The boxes' parent uses the ground's speed, which keeps the boxes standing still on the
// ground. HandleStop comes last so that it judges this frame's positions.
void InfiniteRunnerController::MovePlanes() {
  const float dt = engine::Time::deltaTime();
  for (std::size_t k = 0; k < 2; ++k) {
    for (int layer = 0; layer < 4; ++layer) {
      auto& pair = LayerPair(layer);
      if (k < pair.size() && pair[k]) pair[k]->transform().Translate(-LayerSpeed(layer) * dt, 0.0f, 0.0f);
    }
  }
  if (hidParent) hidParent->transform().Translate(-groundSpeed * dt, 0.0f, 0.0f);
  HandleStop();
}

// Makes two tiles look endless. When tile 1 has come to the first tile's place, tile 0 goes to the
// second place and tile 1 becomes the first sibling. The pair is then read back from the sibling
// order, so entry 0 is again the leading tile and the same test works next time.
void InfiniteRunnerController::HandleLoop() {
  const runner::BucketLayout& layout = runner::LayoutOf(runner::BucketOf(SRRatio));
  for (int layer = 0; layer < 4; ++layer) {
    auto& pair = LayerPair(layer);
    engine::RectTransform* tile0 = pair.size() == 2 ? RectOf(pair[0]) : nullptr;
    engine::RectTransform* tile1 = pair.size() == 2 ? RectOf(pair[1]) : nullptr;
    if (tile0 == nullptr || tile1 == nullptr || !runner::TileLoops(tile1->anchoredPosition().x, layout.firstTileX)) {
      continue;
    }
    tile0->SetAnchoredPosition({layout.secondTileX, tile0->anchoredPosition().y});
    tile1->SetAsFirstSibling();
    const engine::Transform* layerObject = tile1->parent();
    if (layerObject == nullptr || layerObject->childCount() < 2) continue;
    pair[0] = engine::Ref<engine::GameObject>(&layerObject->GetChild(0)->gameObject());
    pair[1] = engine::Ref<engine::GameObject>(&layerObject->GetChild(1)->gameObject());
  }
}

// Entry 0 is the next box to arrive. On its stop it becomes the last sibling and the list is read
// back from the children: A, B, C turns into B, C, A. The next box is then at the front, and the
// one just reached is at the back, where TrashHandler looks for it. This needs the boxes to be the
// first children of hidParent, in list order.
void InfiniteRunnerController::HandleStop() {
  if (currentHidPlaces.empty() || !hidParent) return;
  engine::GameObject* box = currentHidPlaces[0].Get();
  if (box == nullptr || !runner::BoxStops(box->transform().position().x, camWidth)) return;
  if (auto* animator = box->GetComponent<engine::Animator>()) animator->SetTrigger("Open");
  Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance();
  if (audio != nullptr && bounce) audio->PlaySFXClip(bounce, false);
  box->transform().SetAsLastSibling();
  const engine::Transform& carrier = hidParent->transform();
  for (std::size_t k = 0; k < currentHidPlaces.size() && static_cast<int>(k) < carrier.childCount(); ++k) {
    currentHidPlaces[k] = engine::Ref<engine::GameObject>(&carrier.GetChild(static_cast<int>(k))->gameObject());
  }
  SetRun(tuvrinsFriend, false);
  // Both flags drop: the scene stands still, and dragging stays off until the new item has reached
  // the centre.
  started = false;
  hasStarted = false;
  ++m_counter;
  StartCoroutine(TrashHandler(1));
}

void InfiniteRunnerController::HandleMove() {
  SetRun(tuvrinsFriend, true);
  started = true;
}

// A value of 1 lowers the can; any other raises it. What follows the move depends on the
// direction: lowering makes the waiting item touchable, while raising continues the run or ends
// the level.
engine::Routine InfiniteRunnerController::TrashHandler(int mySwitch) {
  const bool descent = mySwitch == 1;
  const engine::Vector3 destination = descent ? kTrashDown : kAbove;
  Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance();
  const engine::AudioClipRef& clip = descent ? decending : acending;
  if (audio != nullptr && clip) audio->PlaySFXClip(clip, false);
  // The can is fetched again each frame because it may be destroyed while the routine waits.
  while (engine::GameObject* can = trashcan.Get()) {
    if (StepToward(can->transform(), destination, kMoveSpeed * engine::Time::deltaTime())) break;
    co_await nullptr;
  }
  if (!trashcan) co_return;
  if (descent) {
    const engine::GameObject* box = currentHidPlaces.empty() ? nullptr : currentHidPlaces.back().Get();
    // Finds the item's parent as PlaceBoxes chose it: child 1 of the box, or the box itself when
    // it has no such child.
    const engine::Transform* slot = box != nullptr && box->transform().childCount() > 1
                                        ? box->transform().GetChild(1)
                                        : (box != nullptr ? &box->transform() : nullptr);
    const RunnerObjectHandler* item = slot != nullptr ? slot->gameObject().GetComponentInChildren<RunnerObjectHandler>(true)
                                                      : nullptr;
    if (item != nullptr && item->boxCollider2D) item->boxCollider2D->SetEnabled(true);
    co_return;
  }
  // m_counter counts the boxes stopped at, so with 5 boxes the rise after the fifth drop is the
  // last. Three jumps of 0.84 s then give about 2.5 s of celebration before the level ends.
  if (m_counter == levelObjectCount) {
    if (winStars) winStars->SetActive(true);
    for (int jump = 0; jump < 3; ++jump) {
      Trigger(tuvrinsFriend, "Jump");
      co_await engine::WaitForSeconds(kJumpGap);
    }
    EndLevel();
  } else {
    HandleMove();
  }
}

// The level's clip plays while the item glides; a missing clip or an index outside the list only
// leaves the glide silent.
void InfiniteRunnerController::GoToMiddle(engine::GameObject* obj) {
  if (obj == nullptr) return;
  Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance();
  if (audio != nullptr && LevelIndex >= 0 && static_cast<std::size_t>(LevelIndex) < levelClips.size() &&
      levelClips[static_cast<std::size_t>(LevelIndex)]) {
    audio->PlayDialogue(levelClips[static_cast<std::size_t>(LevelIndex)], false, false);
  }
  StartCoroutine(MiddleMover(engine::Ref<engine::GameObject>(obj)));
}

engine::Routine InfiniteRunnerController::MiddleMover(engine::Ref<engine::GameObject> obj) {
  while (engine::GameObject* item = obj.Get()) {
    if (StepToward(item->transform(), engine::Vector3::zero, kMoveSpeed * engine::Time::deltaTime())) break;
    co_await nullptr;
  }
  if (!obj) co_return;
  Show(starEffect.Get(), engine::Vector3::zero);
  // Set only on arrival, so the item cannot be dragged while it is still gliding. If it is
  // destroyed on the way, the routine leaves before this.
  hasStarted = true;
}

// ---- drag and drop --------------------------------------------------------------------------------------------

void InfiniteRunnerController::BeginDrag(engine::Vector3 touchPos) {
  // The base has to run first, since it decides whether a drag has begun and which item is
  // selected.
  DragHandlerBase::BeginDrag(touchPos);
  if (!isBegin || selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= currentObjects.size()) return;
  const engine::GameObject* item = currentObjects[static_cast<std::size_t>(selectedIndex)].Get();
  if (engine::SpriteRenderer* sprite = item != nullptr ? ChildSprite(*item, 0) : nullptr) {
    sortingOrder = sprite->sortingOrder();
    sprite->SetSortingOrder(kDraggedOrder);
  }
}

// riseStarted_ is cleared before the base's release, because that release may itself call EndGame
// and so start the last rise. The test further down then keeps a second rise from starting for the
// same drop.
void InfiniteRunnerController::EndDrag(engine::Vector3 touchPos) {
  riseStarted_ = false;
  DragHandlerBase::EndDrag(touchPos);
  const int picked = selectedIndex;
  // Clearing the selection keeps a later release that picked nothing from being judged as this
  // item again.
  selectedIndex = -1;
  if (picked < 0 || static_cast<std::size_t>(picked) >= currentObjects.size()) return;
  engine::GameObject* item = currentObjects[static_cast<std::size_t>(picked)].Get();
  if (item == nullptr) return;
  if (static_cast<std::size_t>(picked) < locked.size() && locked[static_cast<std::size_t>(picked)]) {
    Show(starEffect.Get(), item->transform().position());
    item->SetActive(false);
    Trigger(tuvrinsFriend, "Jump");
    if (!riseStarted_) StartRise();
    return;
  }
  // A picked item that is not locked counts as a mistake wherever it was let go. It regains its
  // old sorting order and returns to the centre for another try.
  Trigger(tuvrinsFriend, "Sad");
  ++mistakeCount;
  if (engine::SpriteRenderer* sprite = ChildSprite(*item, 0)) sprite->SetSortingOrder(sortingOrder);
  item->transform().SetPosition(engine::Vector3::zero);
}

void InfiniteRunnerController::EndGame() {
  // The base calls this after every release once all are placed; only the first call (the last right drop)
  // raises the trash can.
  if (ended_ || lastRiseStarted_) return;
  lastRiseStarted_ = true;
  StartRise();
}

// Marks the rise before starting it, so EndDrag can tell that EndGame has already raised the can.
void InfiniteRunnerController::StartRise() {
  riseStarted_ = true;
  StartCoroutine(TrashHandler(2));
}

// Reports the level at most once, and copies the mistakes into the result just before handing it
// over.
void InfiniteRunnerController::EndLevel() {
  if (ended_) return;
  ended_ = true;
  if (levelResult != nullptr) levelResult->mistakeCount = mistakeCount;
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(levelResult);
}
