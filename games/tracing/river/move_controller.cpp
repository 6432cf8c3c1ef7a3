/*
 * Takes the river game from one letter's screen to the next. GotoNextPoint starts the zoom-out,
 * plays the water animation, raises index and sets moveCamera; Update then slides the camera to
 * points[index] and, once it has sunk far enough below the character, walks the character along
 * the current way. On the camera's arrival the zoom-in starts and the tracing script gets
 * Clear_ShapeContainer and IgnoreInput(false). index counts camera stops, while wayIndex and
 * pointIndex follow the walk and move on separately.
 */
#include "games/tracing/river/move_controller.h"

#include <cstddef>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "games/tracing/river/descent.h"
#include "games/tracing/river/trace_script3.h"

namespace {
constexpr float kArrival = 0.00001f;
constexpr float kJumpSpeed = 5.0f;
}  // namespace

void MoveController::Describe(engine::TypeBuilder<MoveController>& t) {
  using C = MoveController;
  t.Field("moveCamera", &C::moveCamera);
  t.Field("moveCharacter", &C::moveCharacter);
  t.Field("index", &C::index);
  t.Field("yPadding", &C::yPadding);
  t.Field("characterSpeed", &C::characterSpeed);
  t.Field("characterSpeedAmountToIncrease", &C::characterSpeedAmountToIncrease);
  t.Field("cameraSpeed", &C::cameraSpeed);
  t.Field("points", &C::points);
  t.Field("character", &C::character);
  t.Field("characterAnimator", &C::characterAnimator);
  t.Field("targetPos", &C::targetPos);
  t.Field("ways", &C::ways);
  t.Field("wayIndex", &C::wayIndex);
  t.Field("pointIndex", &C::pointIndex);
  t.Field("pass", &C::pass);
  t.Field("gameCanvas", &C::gameCanvas);
  t.Field("fillWaterCounainer", &C::fillWaterCounainer);
  t.Field("FadeSpeed", &C::FadeSpeed);
  t.Method("GotoNextPoint", &C::GotoNextPoint);
  t.Method("Camera_Fade_Out", &C::Camera_Fade_Out);
}

void MoveController::Start() { StartCoroutine(StartRoutine()); }

engine::Routine MoveController::StartRoutine() {
  engine::Camera* camera = engine::Camera::main();
  // A quarter of the view height, taken before the zoom-in changes the size: size 4.5 gives 2.25.
  if (camera != nullptr) yPadding = camera->orthographicSize() * 2.0f * 0.25f;
  if (engine::Canvas* canvas = gameCanvas.Get()) {
    canvas->SetWorldCamera(camera);
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  }
  const engine::Transform* body = character.Get();
  characterAnimator = engine::Ref<engine::Animator>(body != nullptr ? body->GetComponent<engine::Animator>() : nullptr);
  co_await descent::ZoomIn(true);
}

void MoveController::SetCharacterBool(const char* name, bool value) {
  if (engine::Animator* animator = characterAnimator.Get()) animator->SetBool(name, value);
}

void MoveController::GotoNextPoint() {
  // With four points index 3 is the last stop, and a call there does nothing.
  if (index < static_cast<int>(points.size()) - 1) StartCoroutine(GotoNextPointLocal());
}

void MoveController::Camera_Fade_Out() { StartCoroutine(Camera_Fade_Out_Local()); }

engine::GameObject* MoveController::GetWaterObject() { return descent::TakeWaterContainer(fillWaterCounainer); }

engine::Routine MoveController::GotoNextPointLocal() {
  // Started, not awaited, so the zoom-out runs alongside the water animation.
  StartCoroutine(Camera_Fade_Out_Local());
  engine::GameObject* water = GetWaterObject();
  if (water == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() + ": no water container left for this letter; the game stays idle");
    co_return;
  }
  // The container found may be inactive, and it must be shown for its animation to run during the
  // wait.
  water->SetActive(true);
  SetCharacterBool("Dancing", true);
  co_await engine::WaitForSeconds(descent::WaterAnimationSeconds(*water));
  SetCharacterBool("Dancing", false);
  // The new index names the stop that MoveCameraPos slides to; IgnoreInput(true) below holds until
  // that slide arrives.
  ++index;
  if (index < static_cast<int>(points.size())) {
    moveCamera = true;
    if (TraceScript3* game = pass.Get()) game->IgnoreInput(true);
    co_return;
  }
  SetCharacterBool("Jump", true);
  co_await engine::WaitForSeconds(0.3f);
  engine::GameObject* boat = engine::GameObject::FindIncludingInactive("Ghayegh");
  engine::Transform* body = character.Get();
  if (boat == nullptr || body == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() + ": no boat \"Ghayegh\" or no character for the jump");
    co_return;
  }
  const engine::Vector3 seat = boat->transform().position() + engine::Vector3{0.0f, 1.0f, 0.0f};
  while ((body->position() - seat).magnitude() > kArrival) {
    body->SetPosition(engine::Vector3::MoveTowards(body->position(), seat, kJumpSpeed * engine::Time::deltaTime()));
    if ((body->position() - seat).magnitude() <= kArrival) break;
    co_await nullptr;
  }
  body->SetParent(&boat->transform(), true);
  SetCharacterBool("Jump", false);
}

engine::Routine MoveController::Camera_Fade_In_Local() { co_await descent::ZoomIn(false); }

engine::Routine MoveController::Camera_Fade_Out_Local() { co_await descent::ZoomOut(FadeSpeed); }

engine::Transform* MoveController::WayPoint(int way, int point) const { return descent::WayPoint(ways.Get(), way, point); }

void MoveController::Update() {
  // The camera goes first, so a walk it sets off takes its first step in the same frame.
  MoveCameraPos();
  MoveCharacterPos();
}

void MoveController::MoveCameraPos() {
  engine::Camera* camera = engine::Camera::main();
  if (!moveCamera || camera == nullptr || index < 0 || index >= static_cast<int>(points.size())) return;
  const engine::Transform* stop = points[static_cast<std::size_t>(index)].Get();
  // A missing stop takes the camera's own height, so the slide arrives at once and
  // IgnoreInput(false) is still reached.
  const float stopY = stop != nullptr ? stop->position().y : camera->transform().position().y;
  const descent::SlideStep step = descent::CameraSlideStep(camera->transform(), stopY, cameraSpeed, character.Get(), yPadding);
  if (step.characterHigh) {
    // The target is set once, when the walk begins; the speed-up below adds up in each frame the
    // character stays high, until WalkStep resets it at a point.
    if (!moveCharacter) {
      if (const engine::Transform* next = WayPoint(wayIndex, pointIndex)) {
        moveCharacter = true;
        SetCharacterBool("Moving", true);
        targetPos = next->position();
      }
    }
    characterSpeed += characterSpeedAmountToIncrease;
  }
  if (step.arrived) {
    StartCoroutine(Camera_Fade_In_Local());
    if (TraceScript3* game = pass.Get()) game->Clear_ShapeContainer();
    // Ends the slide, so this block runs once per stop.
    moveCamera = false;
    if (TraceScript3* game = pass.Get()) game->IgnoreInput(false);
  }
}

void MoveController::MoveCharacterPos() {
  engine::Transform* body = character.Get();
  if (!moveCharacter || body == nullptr) return;
  // The result is false also when a point is reached and the way goes on; only the way's end gets
  // past this line.
  if (!descent::WalkStep(*body, ways.Get(), targetPos, characterSpeed, wayIndex, pointIndex)) return;
  moveCharacter = false;
  SetCharacterBool("Moving", false);
  engine::Vector3 scale = body->localScale();
  // Mirrors the character at each way's end, so it faces the other side on the next one: 1, then
  // -1, then 1.
  scale.x = -scale.x;
  body->SetLocalScale(scale);
}
