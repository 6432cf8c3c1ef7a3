/*
 * Drives the letter journey from one traced letter to the next as a set of flags that Update tests
 * each frame. CompleteTracedLetter starts the character's walk, and its end leads either to a jump
 * to the letter's next trace or to SwitchScreen. SwitchScreen prepares the next letter off screen
 * and starts the camera, which MoveCamera then advances per frame while HandleMovingCharacter
 * flies the character along. Input stays locked through these moves, and the closing routines
 * release it. StartTraceScript has to succeed before Update does any work.
 */
#include "games/tracing/journey/trace_script.h"

#include <cmath>
#include <cstddef>

#include "app/log_facade.h"
#include "engine/camera.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "gamekit/feed_the_aliens_helpers.h"
#include "gamekit/scene/set_random_sprite.h"
#include "games/tracing/journey/journey_rules.h"
#include "games/tracing/journey/tracing_part1_instancer.h"
#include "games/tracing/records/play_space_path.h"
#include "games/tracing/records/praise_badge.h"

namespace {
// The tolerance can be this small because MoveTowards lands on its target instead of stepping past
// it.
constexpr float kArrival = 0.00001f;
// Distance in world units from the landing point at which the flight animation is told to end,
// provided the camera has stopped.
constexpr float kFlyEndDistance = 3.0f;

bool Arrived(engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude() <= kArrival; }
bool IsZero(engine::Vector3 v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
engine::Vector3 Flat(engine::Vector3 v) { return {v.x, v.y, 0.0f}; }
}  // namespace

void TraceScript::Describe(engine::TypeBuilder<TraceScript>& t) {
  using C = TraceScript;
  t.Field("Mistakes", &C::Mistakes);
  t.Field("cameraSpeed", &C::cameraSpeed);
  t.Field("edgeSpeedIncrease", &C::edgeSpeedIncrease);
  t.Field("characterSpeed", &C::characterSpeed);
  t.Field("firstSpace", &C::firstSpace);
  t.Field("secondSpace", &C::secondSpace);
  t.Field("isUsingFirstSpace", &C::isUsingFirstSpace);
  t.Field("spaceIndex", &C::spaceIndex);
  t.Field("spaceParent", &C::spaceParent);
  t.Field("moveCharacter", &C::moveCharacter);
  t.Field("targetCharacterPosition", &C::targetCharacterPosition);
  t.Field("isCameraMoving", &C::isCameraMoving);
  t.Field("cameraTarget", &C::cameraTarget);
  t.Field("mainCamera", &C::mainCamera);
  t.Field("cameraSize", &C::cameraSize);
  t.Field("shapeContainer", &C::shapeContainer);
  t.Field("paths", &C::paths);
  t.Field("shapeManager", &C::shapeManager);
  t.Field("shouldMigrate", &C::shouldMigrate);
  t.Field("isMigrating", &C::isMigrating);
  t.Field("where", &C::where);
  t.Field("xPadding", &C::xPadding);
  t.Field("yPaddingUp", &C::yPaddingUp);
  t.Field("yPaddingDown", &C::yPaddingDown);
  t.Field("setIgonreInput", &C::setIgonreInput);
  t.Field("objectMove", &C::objectMove);
  t.Field("shouldMoveToNextTrace", &C::shouldMoveToNextTrace);
  t.Field("TraceIndex", &C::TraceIndex);
  t.Field("whereTogo", &C::whereTogo);
  t.Field("whereToGoNext", &C::whereToGoNext);
  t.Field("backGrounds", &C::backGrounds);
  t.Field("backgroundState", &C::backgroundState);
  t.Field("isRunning1", &C::isRunning1);
  t.Field("tashvighs", &C::tashvighs);
  t.Field("wins", &C::wins);
  t.Field("Eshtebahs", &C::Eshtebahs);
  t.Field("tashvigh", &C::tashvigh);
  t.Field("characterBadkonak", &C::characterBadkonak);
  t.Field("badkonak", &C::badkonak);
  t.Method("StartTraceScript", &C::StartTraceScript);
  t.Method("Set_ShouldMigrate", &C::Set_ShouldMigrate);
  t.Method("SetCameraTarget", &C::SetCameraTarget);
  t.Method("MoveCamera", &C::MoveCamera);
  t.Method("EndTracing", &C::EndTracing);
  t.Method("MistakeTracing", &C::MistakeTracing);
  t.Method("CompleteTracedLetter", &C::CompleteTracedLetter);
  t.Method("CompleteTracedPartOfLetter", &C::CompleteTracedPartOfLetter);
}

// Both early returns come before isRunning1 is set, so a failed start does not switch Update on.
// The first letter goes into the shapes manager before StartFromChild, and traceInfo is read only
// after that call.
void TraceScript::StartTraceScript() {
  if (paths.empty()) {
    engine::Debug::LogWarning(gameObject().Path() + ": the letter set has no letters; the game stays idle");
    return;
  }
  engine::Camera* camera = engine::Camera::main();
  if (camera != nullptr) {
    // The view's top right corner in world space serves as half the view's width and height, which
    // holds while the camera is centred on x 0, y 0.
    const engine::Vector3 corner = camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    cameraSize = {corner.x, corner.y};
  }
  backgroundState.assign(backGrounds.size(), false);
  // The first tile counts as the one under the opening view, so the first screen change frees it
  // and places another.
  if (!backgroundState.empty()) backgroundState.front() = true;
  shapeManager = engine::Ref<ShapesManager>(engine::Object::FindObjectOfType<ShapesManager>());
  if (ShapesManager* manager = shapeManager.Get()) manager->shapes = {paths.front()};
  // Two directions are held ahead: this one for the coming screen change, the next for the one
  // after it.
  whereTogo = engine::Random::Range(1, 9);
  whereToGoNext = engine::Random::Range(1, 9);
  if (!StartFromChild()) return;
  Update_playSpace(traceInfo.Get());
  SetTracingMode(false);
  SetRefrence(this);
  StartTracing();
  if (camera != nullptr) mainCamera = engine::Ref<engine::Transform>(&camera->transform());
  const journey::CharacterBox box = journey::BoxForView(cameraSize);
  yPaddingUp = box.up;
  xPadding = box.side;
  yPaddingDown = box.down;
  engine::GameObject* walker = character.Get();
  objectMove = engine::Ref<CustomPathObjectMove>(walker != nullptr ? walker->GetComponent<CustomPathObjectMove>() : nullptr);
  isRunning1 = true;
  if (walker != nullptr) {
    if (const TraceInfos* info = traceInfo.Get(); info != nullptr && info->startPointWay1.Get() != nullptr) {
      walker->transform().SetPosition(info->startPointWay1.Get()->position());
    }
    FaceByLetter();
  }
}

void TraceScript::StartTracing() {
  LOG::Log("Event: Start Tracing Grade: ");
  CustomTracingController::StartTracing();
}

void TraceScript::EndTracing() { LOG::Log("Event: EndTracing"); }

// The count runs over the whole journey and is handed to EndGame by GameOver.
void TraceScript::MistakeTracing() {
  LOG::Log("Event: Mistake Tracing");
  ++Mistakes;
  FeedTheAliensHelpers::PlayFromAudioClipContainer(Eshtebahs);
}

void TraceScript::CompleteTracedLetter(int i) {
  LOG::Log("Event: Complete Letter ", i);
  CustomPathObjectMove* follower = objectMove.Get();
  Curve* curve = GetCurve(i);
  // Without a walk the follower raises no end flags, so no jump or screen change follows from this
  // call.
  if (follower == nullptr || curve == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() + ": no character follower or no curve for the walk");
    return;
  }
  // The curve has to be assigned and initialised before MoveToStart, which reads its first marker
  // and its points.
  follower->curve = engine::Ref<Curve>(curve);
  curve->Init();
  const TraceInfos* info = traceInfo.Get();
  follower->MoveToStart(info != nullptr && info->nimDayere);
  const int traces = info != nullptr ? info->howManyTrace : 1;
  // With two traces, finishing trace 0 queues trace 1, while finishing trace 1 queues nothing,
  // leaving the way open to a screen change. A letter without info counts as one trace.
  if (i < traces - 1) {
    shouldMoveToNextTrace = true;
    TraceIndex = i + 1;
  }
}

void TraceScript::CompleteTracedPartOfLetter(int i) {
  LOG::Log("Complete Part  ", i, " Of Letteer");
  FeedTheAliensHelpers::PlayFromAudioClipContainer(tashvighs);
}

void TraceScript::Update_playSpace(TraceInfos* inp) {
  engine::GameObject* space = isUsingFirstSpace ? firstSpace.Get() : secondSpace.Get();
  PlaySpacePath* playSpace = space != nullptr ? space->GetComponent<PlaySpacePath>() : nullptr;
  if (playSpace == nullptr) return;
  playSpace->info = engine::Ref<TraceInfos>(inp);
  playSpace->Update_PlaySpace();
}

void TraceScript::Update() {
  if (!isRunning1 || stalled_) return;
  // Recomputed before the base update so that the base works with this frame's lock. Movement
  // locks input by itself; setIgonreInput covers the walk and the animation waits in between.
  ignoreInput = (moveCharacter || isCameraMoving) ? true : setIgonreInput;
  CustomTracingController::Update();
  // Each routine's entry test runs here, so a routine starts only in the frame its conditions hold.
  CustomPathObjectMove* follower = objectMove.Get();
  // MoveToNextTrace clears shouldMoveToNextTrace as its first step, which keeps this test from
  // starting it again.
  if (follower != nullptr && follower->finishedCharacterMoveOnCurve && shouldMoveToNextTrace) {
    StartCoroutine(MoveToNextTrace());
  }
  HandleMovingCharacter();
  // While the camera moves, the method ends here, so the screen change test below is not reached.
  if (isCameraMoving) {
    MoveCamera();
    return;
  }
  follower = objectMove.Get();
  // The walk's end alone is not enough: allDone must hold too, so a letter with a trace left does
  // not change screens.
  if (follower != nullptr && allDone && shouldMigrate && follower->finishedCharacterMoveOnCurve) {
    StartCoroutine(SwitchScreen());
  }
}

// A missing animator counts as being in the asked state; otherwise the routines that wait on this
// would never finish.
bool TraceScript::AnimatorIn(const char* state) const {
  const engine::Animator* animator = characterAnimator.Get();
  return animator == nullptr || animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

void TraceScript::SetAnimatorBool(const char* name, bool value) {
  if (engine::Animator* animator = characterAnimator.Get()) animator->SetBool(name, value);
}

void TraceScript::FaceByLetter() {
  engine::GameObject* walker = character.Get();
  const TraceInfos* info = traceInfo.Get();
  if (walker == nullptr) return;
  engine::Vector3 scale = walker->transform().localScale();
  // The absolute value makes the result independent of the present facing, so repeated calls
  // agree. Without info the character gets the negative scale.
  scale.x = (info != nullptr && info->leftToRight) ? std::fabs(scale.x) : -std::fabs(scale.x);
  walker->transform().SetLocalScale(scale);
}

// Input is locked and the jump animation started first; the body moves only once JumpLoop is
// playing. Arrival is then noticed by HandleMovingCharacter, which starts EndJump.
engine::Routine TraceScript::MoveToNextTrace() {
  shouldMoveToNextTrace = false;
  setIgonreInput = true;
  CharacterFaceBack();
  SetAnimatorBool("Jump", true);
  while (!AnimatorIn("JumpLoop")) co_await nullptr;
  moveCharacter = true;
  targetCharacterPosition = Flat(GetFirstPointPos(TraceIndex));
  if (CustomPathObjectMove* follower = objectMove.Get()) follower->finishedCharacterMoveOnCurve = false;
}

engine::Routine TraceScript::EndJump() {
  // Cleared before the wait, or HandleMovingCharacter would find the character arrived on the next
  // frame and start this routine again.
  moveCharacter = false;
  SetAnimatorBool("Jump", false);
  while (!AnimatorIn("Idle")) co_await nullptr;
  // Undoes the flip made by MoveToNextTrace before the jump.
  CharacterFaceBack();
  setIgonreInput = false;
}

// Has two modes. Without isMigrating the character jumps to targetCharacterPosition; with it, the
// character flies to a point that is offset from the camera's centre and so travels with the
// camera.
void TraceScript::HandleMovingCharacter() {
  engine::GameObject* walker = character.Get();
  if (!moveCharacter || walker == nullptr) return;
  engine::Transform& body = walker->transform();
  const float dt = engine::Time::deltaTime();
  if (!isMigrating) {
    body.SetPosition(engine::Vector3::MoveTowards(body.position(), targetCharacterPosition, kJumpSpeed * dt));
    if (Arrived(body.position(), targetCharacterPosition)) StartCoroutine(EndJump());
    return;
  }
  const engine::Transform* camera = mainCamera.Get();
  const engine::Vector3 centre = camera != nullptr ? camera->position() : engine::Vector3{};
  const engine::Vector3 target{centre.x + where.x, centre.y + where.y, 0.0f};
  body.SetPosition(engine::Vector3::MoveTowards(body.position(), target, characterSpeed * dt));
  const engine::Vector3 now = body.position();
  const float planar = engine::Vector2{now.x - target.x, now.y - target.y}.magnitude();
  if (planar <= kFlyEndDistance && !isCameraMoving) SetAnimatorBool("Fly", false);
  if (!Arrived(now, target)) return;
  // Drops the speed gained at the view's edge, even when the camera is still moving.
  characterSpeed = kCharacterSpeed;
  // The landing point still shifts with the camera, so the flight stays active and the character
  // keeps following until the camera stops.
  if (isCameraMoving) return;
  moveCharacter = false;
  isMigrating = false;
  // moveCharacter no longer locks input from here on, so this flag holds the lock until
  // CheckEndingAnimation releases it.
  setIgonreInput = true;
  StartCoroutine(CheckEndingAnimation());
}

// Waits for the landing animation, keeps the balloon for another 1.5 s, then waits for Idle before
// input returns and the character turns to suit the new letter.
engine::Routine TraceScript::CheckEndingAnimation() {
  while (!AnimatorIn("FlyEnd")) co_await nullptr;
  co_await engine::WaitForSeconds(1.5f);
  if (engine::GameObject* balloon = characterBadkonak.Get()) balloon->SetActive(false);
  while (!AnimatorIn("Idle")) co_await nullptr;
  setIgonreInput = false;
  FaceByLetter();
}

engine::Routine TraceScript::SwitchScreen() {
  LOG::Log("Event: Switch");
  if (CustomPathObjectMove* follower = objectMove.Get()) follower->finishedCharacterMoveOnCurve = false;
  // A non-zero cameraTarget marks a screen change under way. SetCameraTarget sets it before the
  // first wait, and MoveCamera zeroes it on arrival.
  if (!IsZero(cameraTarget)) co_return;
  SetCameraTarget();
  ++spaceIndex;
  // With three letters, leaving index 2 makes this 3 and ends the game. The camera is not started,
  // and cameraTarget stays set, which blocks further changes.
  if (spaceIndex == static_cast<int>(paths.size())) {
    LOG::Log("GameOver");
    StartCoroutine(GameOver());
    co_return;
  }
  engine::GameObject* letterBalloon = GetBadkonak();
  if (letterBalloon == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() +
                              ": the letter has no \"Badkonak\" child on its last part; the game stays idle");
    // Stops Update for good, because the screen change cannot go on without the balloon.
    stalled_ = true;
    co_return;
  }
  badkonak = engine::Ref<engine::GameObject>(letterBalloon);
  // The letter's balloon disappears as the character's own one appears, so the character seems to
  // take it along.
  letterBalloon->SetActive(false);
  if (engine::GameObject* balloon = characterBadkonak.Get()) balloon->SetActive(true);
  SetAnimatorBool("Fly", true);
  while (!AnimatorIn("FlyIdle")) co_await nullptr;
  // The space not in use is moved to the target and given new sprites before the camera sets off,
  // then the two swap roles.
  engine::GameObject* other = isUsingFirstSpace ? secondSpace.Get() : firstSpace.Get();
  if (other != nullptr) {
    other->transform().SetPosition({cameraTarget.x, cameraTarget.y, 0.0f});
    for (SetRandomSprite* sprite : other->GetComponentsInChildren<SetRandomSprite>(true)) sprite->SetSprite();
  }
  isUsingFirstSpace = !isUsingFirstSpace;
  if (ShapesManager* manager = shapeManager.Get()) {
    // The index is below the list's size, since the game-over test above has already taken the
    // equal case. The list is replaced before Init, and newestItem is read after it.
    manager->shapes = {paths[static_cast<std::size_t>(spaceIndex)]};
  }
  Init();
  if (engine::GameObject* letter = newestItem.Get()) letter->transform().SetPosition({cameraTarget.x, cameraTarget.y, 0.0f});
  // This first step sets isCameraMoving, after which Update makes the remaining ones.
  MoveCamera();
}

void TraceScript::SetCameraTarget() {
  const engine::Transform* camera = mainCamera.Get();
  const engine::Vector3 c = camera != nullptr ? camera->position() : engine::Vector3{};
  const engine::Vector2 offset = journey::CameraOffset(whereTogo, cameraSize);
  cameraTarget = {c.x + offset.x, c.y + offset.y, c.z};
  if (journey::IsDiagonal(whereTogo)) {
    // The camera position from before the move is passed along because a diagonal change also
    // covers the two neighbouring screens the view crosses.
    for (const journey::TileMove& move : journey::PlaceBackgroundTiles(backgroundState, whereTogo, c, cameraTarget)) {
      if (engine::Image* tile = backGrounds[static_cast<std::size_t>(move.tile)].Get()) {
        tile->transform().SetPosition(move.position);
      }
    }
  } else {
    SingleBackgroundSet({cameraTarget.x, cameraTarget.y, 0.0f});
  }
  // Zero means that no change is under way, so a target that really is zero is replaced by a
  // nearby non-zero one.
  if (IsZero(cameraTarget)) cameraTarget = {1.0f, 1.0f, 1.0f};
}

void TraceScript::SingleBackgroundSet(engine::Vector3 inp) {
  // Gives each tile a flag, so the indexes returned below fit backGrounds.
  backgroundState.resize(backGrounds.size(), false);
  // Code 1 stands for any straight move: the placement depends only on the target, and the camera
  // argument goes unused.
  for (const journey::TileMove& move : journey::PlaceBackgroundTiles(backgroundState, 1, inp, inp)) {
    if (engine::Image* tile = backGrounds[static_cast<std::size_t>(move.tile)].Get()) tile->transform().SetPosition(inp);
  }
}

void TraceScript::DrawNearestTileOnTop(engine::Vector3 centre) {
  engine::Transform* nearest = nullptr;
  float best = 0.0f;
  for (const engine::Ref<engine::Image>& ref : backGrounds) {
    engine::Image* tile = ref.Get();
    if (tile == nullptr) continue;
    const engine::Vector3 at = tile->transform().position();
    // Squared distances are enough for a comparison; on a tie the earlier tile in the list wins.
    const float d = (at.x - centre.x) * (at.x - centre.x) + (at.y - centre.y) * (at.y - centre.y);
    if (nearest == nullptr || d < best) {
      nearest = &tile->transform();
      best = d;
    }
  }
  const engine::Transform* parent = nearest != nullptr ? nearest->parent() : nullptr;
  // The last sibling is drawn over the others. The test avoids reordering on each camera step when
  // the tile is already last.
  if (parent != nullptr && nearest->GetSiblingIndex() != parent->childCount() - 1) nearest->SetAsLastSibling();
}

void TraceScript::MoveCamera() {
  engine::Transform* camera = mainCamera.Get();
  if (camera == nullptr) return;
  isCameraMoving = true;
  camera->SetPosition(engine::Vector3::MoveTowards(camera->position(), cameraTarget, cameraSpeed * engine::Time::deltaTime()));
  SetCharacterWhereToGo();
  const engine::Vector3 centre = camera->position();
  DrawNearestTileOnTop(centre);
  if (engine::GameObject* walker = character.Get()) {
    // As the camera leaves, the character drifts out of the box. The first such frame starts the
    // flight, and later ones raise its speed: an increase of 0.5 over three frames adds 1.5. The
    // gain is per frame, not per second.
    if (journey::OutsideBox(walker->transform().position(), centre, {yPaddingUp, yPaddingDown, xPadding})) {
      if (isMigrating) {
        characterSpeed += edgeSpeedIncrease;
      } else {
        moveCharacter = true;
        isMigrating = true;
      }
    }
  }
  if (!Arrived(centre, cameraTarget)) return;
  whereTogo = whereToGoNext;
  whereToGoNext = engine::Random::Range(1, 9);
  isCameraMoving = false;
  // Back to zero, which lets SwitchScreen accept the next change.
  cameraTarget = {};
  moveCharacter = true;
  targetCharacterPosition = Flat(GetFirstPointPos(0));
  // The next screen change then has to wait until the follower finishes another walk.
  shouldMigrate = false;
  // Done only on arrival, when the screen left behind is a full view away.
  ClearShapes();
}

void TraceScript::SetCharacterWhereToGo() {
  if (const TraceInfos* info = traceInfo.Get()) where = reverse ? info->startOffset2 : info->startOffset1;
}

void TraceScript::CharacterFaceBack() {
  const TraceInfos* info = traceInfo.Get();
  engine::GameObject* walker = character.Get();
  // Applies to letters of exactly two traces and not during a flight. The flip is relative, so
  // calls must come in pairs to restore the facing: -1 becomes 1, then -1 again.
  if (info == nullptr || walker == nullptr || info->howManyTrace != 2 || isMigrating) return;
  engine::Vector3 scale = walker->transform().localScale();
  scale.x = -scale.x;
  walker->transform().SetLocalScale(scale);
}

// The point is used while isMigrating is clear; a flight takes its target from the camera and
// where instead.
void TraceScript::MoveCharacterToPoint(engine::Vector3 inp) {
  moveCharacter = true;
  targetCharacterPosition = {inp.x, inp.y, 0.0f};
}

// The badge shows at once, the win sound follows after 1 s, and EndGame gets the mistake count
// after 4 s in all. Without an instancer among the parents, the routine just ends.
engine::Routine TraceScript::GameOver() {
  ShowPraiseBadge(tashvigh, &transform(), false);
  co_await engine::WaitForSeconds(1.0f);
  FeedTheAliensHelpers::PlayFromAudioClipContainer(wins);
  co_await engine::WaitForSeconds(3.0f);
  if (auto* entry = GetComponentInParent<TracingPart1Instancer>(true)) entry->EndGame(Mistakes);
}
