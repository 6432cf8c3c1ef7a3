/*
 * Runs one oar from press to answer. Update times the press, moves the oar with the pointer and,
 * on release, either replays the clip or calls Drop, which judges the place and starts the flight
 * home or the ending. Two static values tie the oars together: one holds the id of the dragged
 * oar, the other shuts out input for the whole set. Mistakes and the end go to the IOarQuizHost
 * found in Start, or to TraceScript3 when there is none.
 */
#include "games/tracing/river/paru.h"

#include "app/log_facade.h"
#include "engine/camera.h"
#include "engine/instantiate.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/physics/physics2d.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "gamekit/audio_manager.h"
#include "gamekit/feed_the_aliens_helpers.h"
#include "games/tracing/records/praise_badge.h"
#include "games/tracing/river/trace_script3.h"

void Paru::Describe(engine::TypeBuilder<Paru>& t) {
  t.Field("isCorrectOne", &Paru::isCorrectOne);
  t.Field("pass", &Paru::pass);
  t.Field("objectCollider", &Paru::objectCollider);
  t.Field("clickTime", &Paru::clickTime);
  t.Field("basePosition", &Paru::basePosition);
  t.Field("finalParoo", &Paru::finalParoo);
  t.Field("clip", &Paru::clip);
  t.Field("moveToFirstPos", &Paru::moveToFirstPos);
  t.Field("ghayegh", &Paru::ghayegh);
  t.Field("animator", &Paru::animator);
  t.Field("tashvigh", &Paru::tashvigh);
  t.Field("wins", &Paru::wins);
}

void Paru::ResetShared() {
  ignoreInputForParoos = false;
  dragedObj = 0;
}

// The vectors are passed by value, so flattening z leaves the caller's positions alone; (0,0,5)
// and (3,4,-1) are 5 apart.
float Paru::DistanceWithoutZ(engine::Vector3 inp, engine::Vector3 inp1) {
  inp.z = 0.0f;
  inp1.z = 0.0f;
  return (inp - inp1).magnitude();
}

void Paru::Start() {
  basePosition = transform().localPosition();
  animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  pass = engine::Ref<IOarQuizHost>(engine::Object::FindObjectOfType<IOarQuizHost>());
  if (const IOarQuizHost* host = pass.Get()) {
    wins = host->OarWins();
  } else if (const TraceScript3* river = engine::Object::FindObjectOfType<TraceScript3>()) {
    wins = river->wins;
  }
}

void Paru::PlayClip() {
  auto* audio = Game::Asset::AudioManager::Instance();
  if (clip != nullptr && audio != nullptr) audio->PlayDialogue(clip, false, false);
}

// Ends when the clip has run its length, so a caller that awaits it plays the oars one after
// another; without a clip or audio manager it ends right after the trigger.
engine::Routine Paru::Play_AudioAndAnimation() {
  if (engine::Animator* own = animator.Get()) own->SetTrigger("Clicked");
  if (clip == nullptr || Game::Asset::AudioManager::Instance() == nullptr) co_return;
  PlayClip();
  co_await engine::WaitForSeconds(clip->length);
}

void Paru::Update() {
  if (moveToFirstPos) {
    transform().SetLocalPosition(engine::Vector3::MoveTowards(transform().localPosition(), basePosition,
                                                              kReturnSpeed * engine::Time::deltaTime()));
    // Set on each frame of the flight, so a drop far from the boat blocks the oars too.
    // MoveTowards does not overshoot, so the oar lands on basePosition and ResetShared opens input
    // again.
    ignoreInputForParoos = true;
    if ((transform().localPosition() - basePosition).magnitude() <= 0.00001f) {
      moveToFirstPos = false;
      ResetShared();
      if (engine::Animator* own = animator.Get()) {
        own->SetEnabled(true);
        own->Rebind();
      }
    }
    return;
  }
  if (ignoreInputForParoos || objectCollider.Get() == nullptr) return;
  if (GetMouseButton()) {
    const engine::Vector2 pointer = GetMousePosition();
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(pointer, {0.0f, 0.0f}, 0.0f);
    if (hit.collider != nullptr && hit.collider == objectCollider.Get()) {
      // Zero means no press, so later frames of the same hold keep the first time. The first oar
      // hit claims dragedObj, and an overlapping oar then cannot drag as well.
      if (clickTime == 0.0f) clickTime = engine::Time::time();
      if (dragedObj == 0) dragedObj = GetInstanceID();
    }
    // Pressed at 10.00, the oar stays put until after 10.15, and a release at 10.10 is a tap. The
    // pointer need not still be over the collider, so a fast move does not lose the oar.
    if (clickTime != 0.0f && engine::Time::time() - clickTime > kTapSeconds && dragedObj == GetInstanceID()) {
      if (engine::Animator* own = animator.Get()) own->SetEnabled(false);
      transform().SetPosition({pointer.x, pointer.y, transform().position().z});
    }
  }
  if (GetMouseButtonUp()) {
    if (clickTime != 0.0f && engine::Time::time() - clickTime <= kTapSeconds) {
      if (engine::Animator* own = animator.Get()) own->SetTrigger("Clicked");
      PlayClip();
    } else {
      Drop();
    }
    clickTime = 0.0f;
  }
}

void Paru::Drop() {
  const engine::GameObject* boatOar = finalParoo.Get();
  if (boatOar == nullptr || DistanceWithoutZ(transform().position(), boatOar->transform().position()) > kDropDistance) {
    moveToFirstPos = true;
    dragedObj = 0;
    return;
  }
  if (!isCorrectOne) {
    moveToFirstPos = true;
    // Set at once rather than in the next Update, so oars updated later in this frame already
    // ignore input.
    ignoreInputForParoos = true;
    dragedObj = 0;
    CountMistake();
    return;
  }
  if (engine::Animator* boat = ghayegh.Get()) boat->SetTrigger("StartAnim");
  for (Paru* oar : engine::Object::FindObjectsOfType<Paru>()) {
    if (auto* box = oar->GetComponent<engine::BoxCollider2D>()) Destroy(box);
  }
  StartCoroutine(GameOver());
  // Only the image is hidden: the GameOver coroutine started above still needs this oar, and
  // destroys it at its end.
  if (auto* image = GetComponent<engine::Image>()) image->SetEnabled(false);
  finalParoo.Get()->SetActive(true);
  if (engine::GameObject* menu = engine::GameObject::Find("UiMenu")) {
    if (auto* menuAnimator = menu->GetComponent<engine::Animator>()) menuAnimator->SetTrigger("Start");
  }
  LOG::Log("GameOver");
}

void Paru::CountMistake() {
  if (IOarQuizHost* host = pass.Get()) {
    host->Make_Mistake();
  } else if (TraceScript3* river = engine::Object::FindObjectOfType<TraceScript3>()) {
    river->MakeMistake();
  }
}

engine::Routine Paru::GameOver() {
  ShowPraiseBadge(tashvigh, transform().parent(), true);
  FeedTheAliensHelpers::PlayFromAudioClipContainer(wins);
  co_await engine::WaitForSeconds(9.0f);
  if (IOarQuizHost* host = pass.Get()) {
    host->GameOver();
  } else if (TraceScript3* river = engine::Object::FindObjectOfType<TraceScript3>()) {
    river->GameOver();
  }
  Destroy(&gameObject());
}
