/*
 * Drives camera and character between steps through a few flags that Update polls. GotoNextPoint
 * advances index and starts a coroutine that shows the water, waits out its animation and then
 * raises moveCamera; from there the frame methods take over. MoveCameraPos slides the camera and,
 * once the character sits high enough, raises moveCharacter, which MoveCharacterPos lowers when
 * the walk ends. The slide's arrival clears the finished step, zooms in and gives input back to
 * the block container. An index past the last point selects the boat jump instead of a slide.
 */
#include "games/tracing/dragonfly/camera_movement.h"

#include <cstddef>
#include <utility>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/time.h"
#include "gamekit/audio_manager.h"
#include "gamekit/feed_the_aliens_helpers.h"
#include "games/tracing/dragonfly/block_container.h"
#include "games/tracing/dragonfly/instancer.h"
#include "games/tracing/river/descent.h"

void CameraMovement::Describe(engine::TypeBuilder<CameraMovement>& t) {
  using C = CameraMovement;
  t.Field("moveCamera", &C::moveCamera);
  t.Field("moveCharacter", &C::moveCharacter);
  t.Field("index", &C::index);
  t.Field("yPadding", &C::yPadding);
  t.Field("pass", &C::pass);
  t.Field("characterSpeed", &C::characterSpeed);
  t.Field("characterSpeedAmountToIncrease", &C::characterSpeedAmountToIncrease);
  t.Field("cameraSpeed", &C::cameraSpeed);
  t.Field("points", &C::points);
  t.Field("character", &C::character);
  t.Field("CharacterAnimator", &C::CharacterAnimator);
  t.Field("targetPos", &C::targetPos);
  t.Field("ways", &C::ways);
  t.Field("wayIndex", &C::wayIndex);
  t.Field("pointIndex", &C::pointIndex);
  t.Field("fillWaterCounainer", &C::fillWaterCounainer);
  t.Field("RuningSound", &C::RuningSound);
  t.Field("RuningSound1", &C::RuningSound1);
  t.Field("FadeSpeed", &C::FadeSpeed);
  t.Method("GotoNextPoint", &C::GotoNextPoint);
  t.Method("Camera_Fade_Out", &C::Camera_Fade_Out);
}

void CameraMovement::Start() {
  // Twice the orthographic size is the visible height, so the padding is a quarter of the view: a
  // size of 5 gives a height of 10 and a padding of 2.5.
  if (const engine::Camera* camera = engine::Camera::main()) yPadding = camera->orthographicSize() * 2.0f * 0.25f;
  pass = engine::Ref<Instancer>(engine::Object::FindObjectOfType<Instancer>());
  const engine::Transform* body = character.Get();
  CharacterAnimator = engine::Ref<engine::Animator>(body != nullptr ? body->GetComponent<engine::Animator>() : nullptr);
}

void CameraMovement::SetCharacterBool(const char* name, bool value) {
  if (engine::Animator* animator = CharacterAnimator.Get()) animator->SetBool(name, value);
}

// The index moves even when no point is left, and that is what later steers GotoNextPointLocal to
// the boat. With three points, the third call makes it 3 and returns without a coroutine or a win
// sound; Instancer::EndPartOfGame then starts the coroutine itself.
void CameraMovement::GotoNextPoint() {
  ++index;
  if (index >= static_cast<int>(points.size())) return;
  StartCoroutine(GotoNextPointLocal());
  if (const Instancer* game = pass.Get()) FeedTheAliensHelpers::PlayFromAudioClipContainer(game->wins);
}

void CameraMovement::Camera_Fade_Out() { Zoom(Camera_Fade_Out_Local()); }

// The new handle replaces the old one, so zoom_ refers to the latest zoom and the next call knows
// what to stop.
void CameraMovement::Zoom(engine::Routine routine) {
  if (zoom_.IsRunning()) StopCoroutine(zoom_);
  zoom_ = StartCoroutine(std::move(routine));
}

engine::GameObject* CameraMovement::GetWaterObject() { return descent::TakeWaterContainer(fillWaterCounainer); }

engine::Routine CameraMovement::GotoNextPointLocal() {
  engine::GameObject* water = GetWaterObject();
  if (water == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() + ": no water container left for this step; the game stays idle");
    co_return;
  }
  water->SetActive(true);
  SetCharacterBool("Dancing", true);
  // The dance lasts exactly as long as the water animation of this container, so a longer fill
  // also delays the slide.
  co_await engine::WaitForSeconds(descent::WaterAnimationSeconds(*water));
  SetCharacterBool("Dancing", false);
  if (index < static_cast<int>(points.size())) {
    moveCamera = true;
    // Input stays blocked for the whole slide; MoveCameraPos lifts the block on arrival.
    if (BlockContainer* step = engine::Object::FindObjectOfType<BlockContainer>()) step->IgnoreInput(true);
    co_return;
  }
  engine::GameObject* boat = engine::GameObject::FindIncludingInactive("Ghayegh");
  engine::Transform* body = character.Get();
  if (boat == nullptr || body == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() + ": no boat \"Ghayegh\" or no character for the jump");
    co_return;
  }
  const engine::Vector3 boatAt = boat->transform().position();
  // The seat lies one unit above the boat's origin and is read once, so the jump aims at where the
  // boat was when it began.
  const engine::Vector3 seat{boatAt.x, boatAt.y + 1.0f, 0.0f};
  SetCharacterBool("Jump", true);
  co_await engine::WaitForSeconds(0.3f);
  // The distance is measured in x and y only, and the character's own z is written back, so its
  // depth does not change during the jump. At 4 units per second, a start 4.1 units away comes
  // within the 0.1 tolerance after about one second.
  while (true) {
    const engine::Vector3 at = body->position();
    const engine::Vector3 flat{at.x, at.y, 0.0f};
    if ((flat - seat).magnitude() <= 0.1f) break;
    const engine::Vector3 next = engine::Vector3::MoveTowards(flat, seat, 4.0f * engine::Time::deltaTime());
    body->SetPosition({next.x, next.y, at.z});
    co_await nullptr;
  }
  // Parenting comes after the landing, so from here on the character moves along with the boat.
  body->SetParent(&boat->transform(), true);
  SetCharacterBool("Jump", false);
}

engine::Routine CameraMovement::Camera_Fade_In_Local() { co_await descent::ZoomIn(false); }

engine::Routine CameraMovement::Camera_Fade_Out_Local() { co_await descent::ZoomOut(FadeSpeed); }

// The loop has no end of its own: MoveCharacterPos stops it through footsteps_ when the walk is
// over. The audio manager is fetched again after each wait because it may have gone in the
// meantime, which also ends the loop.
engine::Routine CameraMovement::playRunningSound() {
  auto* audio = Game::Asset::AudioManager::Instance();
  if (audio == nullptr) co_return;
  audio->PlayDialogue(RuningSound, false, false);
  while (true) {
    co_await engine::WaitForSeconds(0.3f);
    audio = Game::Asset::AudioManager::Instance();
    if (audio == nullptr) co_return;
    audio->PlayDialogue(RuningSound1, false, false);
    audio->PlayDialogue(RuningSound, false, false);
  }
}

engine::Transform* CameraMovement::WayPoint(int way, int point) const { return descent::WayPoint(ways.Get(), way, point); }

// The camera goes first, so a walk that it triggers takes its first step in the same frame.
void CameraMovement::Update() {
  MoveCameraPos();
  MoveCharacterPos();
}

void CameraMovement::MoveCameraPos() {
  engine::Camera* camera = engine::Camera::main();
  if (!moveCamera || camera == nullptr || index < 0 || index >= static_cast<int>(points.size())) return;
  const engine::Transform* stop = points[static_cast<std::size_t>(index)].Get();
  // A missing stop falls back to the camera's own height, which leaves no vertical distance to
  // slide.
  const float stopY = stop != nullptr ? stop->position().y : camera->transform().position().y;
  const descent::SlideStep step = descent::CameraSlideStep(camera->transform(), stopY, cameraSpeed, character.Get(), yPadding);
  if (step.characterHigh) {
    // The flag keeps the walk and its footsteps from being started again on each frame that the
    // character stays high. Without a next way point nothing starts, and the test is repeated on
    // the next frame.
    if (!moveCharacter) {
      if (const engine::Transform* next = WayPoint(wayIndex, pointIndex)) {
        moveCharacter = true;
        SetCharacterBool("Moving", true);
        footsteps_ = StartCoroutine(playRunningSound());
        targetPos = next->position();
      }
    }
    // The gain is per frame, not per second: with the defaults 5 and 0.1, ten such frames bring
    // the speed to 6.
    characterSpeed += characterSpeedAmountToIncrease;
  }
  if (step.arrived) {
    // Clearing must precede the search below: the old step is destroyed immediately, so the search
    // cannot return a block container that belonged to it.
    if (Instancer* game = pass.Get()) game->Clear_ShapeContainer();
    Zoom(Camera_Fade_In_Local());
    moveCamera = false;
    if (BlockContainer* block = engine::Object::FindObjectOfType<BlockContainer>()) block->ignoreInput = false;
  }
}

void CameraMovement::MoveCharacterPos() {
  engine::Transform* body = character.Get();
  if (!moveCharacter || body == nullptr) return;
  if (!descent::WalkStep(*body, ways.Get(), targetPos, characterSpeed, wayIndex, pointIndex)) return;
  moveCharacter = false;
  SetCharacterBool("Moving", false);
  if (footsteps_.IsRunning()) StopCoroutine(footsteps_);
  // Negating x mirrors the character after each finished walk, so it faces the other way for the
  // next one: 1 becomes -1, then 1 again.
  engine::Vector3 scale = body->localScale();
  scale.x = -scale.x;
  body->SetLocalScale(scale);
}
