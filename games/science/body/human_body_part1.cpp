/*
 * Runs a drag puzzle in phases: parts from a column are dropped on a body, and at set counts of
 * placed parts the body takes a new pose and the column scrolls on. StartGame checks the scene and
 * fills lists that share one index per part; Intro slides the masks and panel in and starts the
 * first BodyRoutine. Drag input runs only while hasStarted, which BodyRoutine clears and Update
 * sets when a scroll ends. EndDrag counts placed parts and starts the next BodyRoutine; the last
 * pose leads to EndRoutine, which reports the result.
 */
#include "games/science/body/human_body_part1.h"

#include "app/log_facade.h"
#include "engine/random.h"
#include "gamekit/audio_manager.h"
#include "engine/log.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "games/science/body/human_body_rules.h"
#include "games/science/common/child_path.h"
#include "levels/game_manager.h"

#include <cstddef>
#include <utility>

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr Vector3 kPanelStart{0, 9, 0};
// Subtracted from the column's local position, so each scroll moves it nine units down.
constexpr Vector3 kScrollStep{0, 9, 0};
constexpr float kIntroWait = 2.0f;

bool Same(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-5f; }

}  // namespace

void HumanBodyPart1::Describe(engine::TypeBuilder<HumanBodyPart1>& t) {
  t.Field("holdTime", &HumanBodyPart1::holdTime);
  t.Field("partsPoses", &HumanBodyPart1::partsPoses);
  t.Field("scaleIndex", &HumanBodyPart1::scaleIndex);
  t.Field("lerpVelocity", &HumanBodyPart1::lerpVelocity);
  t.Field("partcount", &HumanBodyPart1::partcount);
  t.Field("bodyPoses", &HumanBodyPart1::bodyPoses);
  t.Field("bodyScaleIndex", &HumanBodyPart1::bodyScaleIndex);
  t.Field("partCounter", &HumanBodyPart1::partCounter);
  t.Field("hasStarted", &HumanBodyPart1::hasStarted);
  t.Field("RainBow", &HumanBodyPart1::RainBow);
  t.Field("AfarinSound", &HumanBodyPart1::AfarinSound);
  t.Field("EndDelay", &HumanBodyPart1::EndDelay);
  t.Field("Mistakes", &HumanBodyPart1::Mistakes);
  t.Field("levelResult", &HumanBodyPart1::levelResult);
  t.Method("StartGame", &HumanBodyPart1::StartGame);
}

void HumanBodyPart1::InitLevel(LevelAssetPtr data) {
  levelAsset = std::move(data);
  levelIndex = levelAsset != nullptr ? levelAsset->levelName : std::string();
}

// Needs a list length that CheckContent has verified. A negative bucket means that no entry fits
// the ratio, and a neutral value is used; the two scale getters work the same way.
Vector3 HumanBodyPart1::PartsPoses() const {
  const int bucket = science::body::RatioBucket(SRRatio);
  return bucket < 0 ? Vector3{1, 1, 1} : partsPoses[static_cast<std::size_t>(bucket)];
}

float HumanBodyPart1::ScrollScalesIndex() const {
  const int bucket = science::body::RatioBucket(SRRatio);
  return bucket < 0 ? 1.0f : scaleIndex[static_cast<std::size_t>(bucket)];
}

float HumanBodyPart1::BodyScaleIndex() const {
  const int bucket = science::body::RatioBucket(SRRatio);
  return bucket < 0 ? 1.0f : bodyScaleIndex[static_cast<std::size_t>(bucket)];
}

Vector3 HumanBodyPart1::BodyPoses() const { return science::body::BodyPoseFor(partCounter, partcount, bodyPoses); }

bool HumanBodyPart1::CheckContent() {
  engine::Transform* self = &transform();
  // Objects are found by child indices, not by name, so reordering the children in the scene would
  // bind the wrong ones.
  bodyParent = engine::Ref<GameObject>(science::ChildObjectAt(self, {0, 0, 0}));
  partsParent = engine::Ref<GameObject>(science::ChildObjectAt(self, {0, 0, 1}));
  masks = engine::Ref<GameObject>(science::ChildObjectAt(self, {0, 0, 2}));
  starEffect = engine::Ref<GameObject>(science::ChildObjectAt(self, {0, 0, 3}));
  panel = engine::Ref<GameObject>(science::ChildObjectAt(self, {1, 1, 0}));
  const char* fault = nullptr;
  // The null test has to come first, because the next branch dereferences the body and the column.
  // The chain reports one fault at a time.
  if (bodyParent.Get() == nullptr || partsParent.Get() == nullptr || masks.Get() == nullptr ||
      starEffect.Get() == nullptr || panel.Get() == nullptr) {
    fault = "misses its body, parts column, masks, star effect or panel";
  } else if (bodyParent->transform().childCount() < partsParent->transform().childCount()) {
    fault = "has fewer body places than parts";
  } else if (partcount.empty() || bodyPoses.size() != partcount.size() + 1) {
    fault = "needs partcount and one more bodyPoses entry than partcount";
  } else if (partsPoses.size() < science::body::kRatioBuckets || scaleIndex.size() < science::body::kRatioBuckets ||
             bodyScaleIndex.size() < science::body::kRatioBuckets) {
    fault = "needs six entries in partsPoses, scaleIndex and bodyScaleIndex";
  }
  if (fault == nullptr) return true;
  engine::Debug::LogWarning(gameObject().Path() + ": HumanBodyPart1 " + fault);
  return false;
}

void HumanBodyPart1::StartGame() {
  // A second full start would multiply every part's scale again. The flag is set after
  // CheckContent succeeds, so a start that failed there can be tried again.
  if (started_) return;
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  drags = engine::Ref<HumanBodyPart1>(this);
  if (GameManager* manager = GameManager::Instance()) {
    SRRatio = manager->SRRatio;
  } else if (engine::Screen::height() > 0) {
    // The casts keep the fraction: 1920 by 1080 gives about 1.78, where integer division would
    // give 1. This must precede the layout, whose getters choose their bucket by SRRatio.
    SRRatio = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  }
  if (!CheckContent()) return;
  started_ = true;

  panel->transform().SetPosition(kPanelStart);
  partsParent->transform().SetPosition(PartsPoses());
  masks->transform().SetPosition(kPanelStart);
  starEffect->SetActive(false);
  moveScroll = false;
  partCounter = 0;

  engine::Transform& column = partsParent->transform();
  engine::Transform& body = bodyParent->transform();
  const int parts = column.childCount();
  const float scale = ScrollScalesIndex();
  bodyPieces.clear();
  bodyPlaces.clear();
  for (int i = 0; i < body.childCount(); ++i) bodyPlaces.emplace_back(&body.GetChild(i)->gameObject());
  dragObjects.assign(static_cast<std::size_t>(parts), {});
  rightPlaces.assign(static_cast<std::size_t>(parts), {});
  firstPoses.assign(static_cast<std::size_t>(parts), {});
  firstScales.assign(static_cast<std::size_t>(parts), {});
  for (int i = 0; i < parts; ++i) {
    const auto at = static_cast<std::size_t>(i);
    GameObject* part = &column.GetChild(i)->gameObject();
    bodyPieces.emplace_back(part);
    part->transform().SetLocalScale(part->transform().localScale() * scale);
    dragObjects[at] = bodyPieces[at];
    // Pose and scale are recorded after the resize, so a missed drop returns the part at its
    // laid-out size, not its authored one.
    firstPoses[at] = part->transform().localPosition();
    firstScales[at] = part->transform().localScale();
    rightPlaces[at].rightPlace.push_back(bodyPlaces[at]);
  }
  // Read after the column was placed, as Update starts the first scroll from this local position.
  scrollPositon = column.localPosition();
  StartCoroutine(Intro());
}

engine::Routine HumanBodyPart1::Intro() {
  co_await engine::WaitForSeconds(kIntroWait);
  // If the masks or the panel disappear, the loop ends and the drag is never set up.
  while (masks.Get() != nullptr && panel.Get() != nullptr) {
    const float step = lerpVelocity * engine::Time::deltaTime();
    engine::Transform& masksAt = masks->transform();
    engine::Transform& panelAt = panel->transform();
    // lerpVelocity is in units per second here: at 9, the nine units take one second.
    masksAt.SetPosition(Vector3::MoveTowards(masksAt.position(), Vector3::zero, step));
    panelAt.SetPosition(Vector3::MoveTowards(panelAt.position(), Vector3::zero, step));
    if (Same(masksAt.position(), Vector3::zero) && Same(panelAt.position(), Vector3::zero)) {
      StartCoroutine(BodyRoutine());
      Start();
      StartDrag();
      co_return;
    }
    co_await nullptr;
  }
}

engine::Routine HumanBodyPart1::BodyRoutine() {
  // Shuts off drag input until the scroll that follows this move has finished.
  hasStarted = false;
  // Read before the wait, so the pose belongs to the count of placed parts that started this run.
  const Vector3 target = BodyPoses();
  // The end of the game is recognised by the pose itself, so no earlier pose may equal the last
  // one.
  const bool last = Same(target, LastPose());
  const float finalScale = last ? ScrollScalesIndex() : BodyScaleIndex();
  co_await engine::WaitForSeconds(holdTime);
  const Vector3 scaleTo = Vector3{1, 1, 1} * finalScale;
  while (bodyParent.Get() != nullptr) {
    const float step = lerpVelocity * engine::Time::deltaTime();
    engine::Transform& body = bodyParent->transform();
    body.SetLocalPosition(Vector3::MoveTowards(body.localPosition(), target, step));
    body.SetLocalScale(Vector3::MoveTowards(body.localScale(), scaleTo, step));
    // Position and scale advance by the same step but seldom arrive together, so both are tested.
    // At speed 3, a way of 3 units takes a second, while a scale change of 0.5 on each axis, about
    // 0.87 long, takes 0.29 s.
    if (Same(body.localPosition(), target) && Same(body.localScale(), scaleTo)) {
      // After the last pose no scroll follows, so hasStarted stays false and dragging stays off
      // during the ending.
      if (last) {
        NextPhase();
      } else {
        moveScroll = true;
      }
      co_return;
    }
    co_await nullptr;
  }
}

void HumanBodyPart1::Update() {
  if (hasStarted) DragHandlerBase::Update();
  if (!moveScroll || partsParent.Get() == nullptr) return;
  timer += engine::Time::deltaTime();
  const Vector3 end = scrollPositon - kScrollStep;
  engine::Transform& column = partsParent->transform();
  // Here lerpVelocity is a share of the whole way per second, unlike in the two routines: at 2 the
  // scroll takes half a second.
  column.SetLocalPosition(Vector3::Lerp(scrollPositon, end, timer * lerpVelocity));
  if (Same(column.localPosition(), end)) {
    timer = 0.0f;
    hasStarted = true;
    moveScroll = false;
    // The end becomes the next start, so scrolls add up: from local y 0 to -9, then to -18. The
    // timer is reset for the same reason.
    scrollPositon = end;
  }
}

GameObject* HumanBodyPart1::Selected() const {
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(bodyPieces.size())) return nullptr;
  return bodyPieces[static_cast<std::size_t>(selectedIndex)].Get();
}

void HumanBodyPart1::Restack(GameObject& part, int delta) {
  // A part with its own renderer is shifted alone; otherwise all its child renderers move by the
  // same delta, which keeps their order among themselves.
  if (auto* own = part.GetComponent<engine::SpriteRenderer>()) {
    own->SetSortingOrder(own->sortingOrder() + delta);
    return;
  }
  for (auto* renderer : part.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    renderer->SetSortingOrder(renderer->sortingOrder() + delta);
  }
}

void HumanBodyPart1::BeginDrag(Vector3 touchPos) {
  // The base goes first because Selected reads the index it picks.
  DragHandlerBase::BeginDrag(touchPos);
  GameObject* part = Selected();
  if (part == nullptr) return;
  Restack(*part, 10);
  // The lifted part takes the factor BodyRoutine gives the body before the last pose, instead of
  // its size in the column.
  const float scale = BodyScaleIndex();
  part->transform().SetLocalScale({scale, scale, scale});
}

void HumanBodyPart1::EndDrag(Vector3 touchPos) {
  // The base must handle the release first, since the lock flag read below tells whether the part
  // was placed.
  DragHandlerBase::EndDrag(touchPos);
  GameObject* part = Selected();
  if (part == nullptr) return;
  const auto index = static_cast<std::size_t>(selectedIndex);
  // An index outside locked counts as not placed. Any such release of a picked part is a mistake,
  // even if it hardly moved.
  if (index >= locked.size() || !locked[index]) {
    ++Mistakes;
    Restack(*part, -10);
    // The stored pose is local to the column, so it still fits after the column has scrolled.
    part->transform().SetLocalPosition(firstPoses[index]);
    part->transform().SetLocalScale(firstScales[index]);
    return;
  }
  ++partCounter;
  // From here on the part follows the body through later moves and scalings, and keeps its world
  // position at the change of parent.
  part->transform().SetParent(&bodyParent->transform(), true);
  // Undoes the lift of 10 and goes 10 lower still: a part at order 5 went to 15 and ends at -5.
  Restack(*part, -20);
  if (GameObject* star = starEffect.Get()) {
    star->SetActive(true);
    star->transform().SetPosition(part->transform().position());
    if (auto* particles = star->GetComponent<engine::ParticleSystem>()) particles->Play();
  }
  // Clears the pick, so Selected returns null until another part is picked.
  selectedIndex = -1;
  for (int threshold : partcount) {
    // The counter rises by one per placed part, so equality meets each threshold once and none is
    // skipped.
    if (threshold == partCounter) StartCoroutine(BodyRoutine());
  }
}

void HumanBodyPart1::EndGame() { LOG::Log("Drag Has Ended"); }

void HumanBodyPart1::NextPhase() {
  LOG::Log("Win!");
  StartCoroutine(EndRoutine());
}

engine::Routine HumanBodyPart1::EndRoutine() {
  if (GameObject* rainbow = RainBow.Get()) {
    rainbow->SetActive(true);
    if (auto* sparks = rainbow->GetComponentInChildren<engine::ParticleSystem>()) sparks->Play();
  }
  // An empty list has no element to pick, so the ending then goes on without a sound.
  if (!AfarinSound.empty()) {
    if (Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance()) {
      const int pick = engine::Random::Range(0, static_cast<int>(AfarinSound.size()));
      audio->PlayDialogue(AfarinSound[static_cast<std::size_t>(pick)], false, true);
    }
  }
  // The rainbow and the praise play during this delay, because the result is handed over after it.
  co_await engine::WaitForSeconds(EndDelay);
  levelResult = std::make_shared<LevelResult>();
  levelResult->isComplete = true;
  levelResult->mistakeCount = Mistakes;
  levelResult->levelAsset = levelAsset;
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(levelResult);
}

bool HumanBodyPart1::TakesPiece(std::size_t i) const {
  // The phase a part belongs to is the first threshold above its index; the column has scrolled in the phases up
  // to the one the placed-part count is in.
  for (int threshold : partcount) {
    // Thresholds must ascend, as the first one above the counter decides. With 3 and 7, parts 0 to
    // 2 are taken at first, and parts 0 to 6 once three are placed.
    if (partCounter < threshold) return static_cast<int>(i) < threshold;
  }
  // Reached when the counter has met or passed every threshold; then no index is refused.
  return true;
}
