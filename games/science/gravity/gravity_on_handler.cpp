/*
 * Runs the ramp lab from set-up to verdict: it steps the plank, swaps balls, follows a roll with
 * the camera and judges where the ball stops. StartGame must come first, since it finds the camera
 * and makes the ball the other methods work on. StartGoingBall releases that ball; from then on
 * Update moves the camera and calls Judge, which ends the roll through Win or Lose, and both start
 * CameraReturn. Ball, ObjectIsGoing and IsGameEnds carry the state between these calls. The number
 * of books is not stored: it is read back from the plank's angle.
 */
#include "games/science/gravity/gravity_on_handler.h"

#include "app/log_facade.h"
#include "engine/instantiate.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "games/science/gravity/gravity_rules.h"

#include <cstddef>
#include <string>

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Width over height at which the ramp keeps its authored scale.
constexpr float kDesignAspect = 1.7777f;
constexpr float kLayoutDelay = 0.01f;
// World distance at which the returning camera counts as home; its easing only ever shrinks the
// gap, so it needs a cut-off.
constexpr float kCameraReturnDone = 0.5f;
constexpr engine::Color32 kGoalGreen{23, 145, 0, 255};

// Accepts a null parent and an index out of range, so lookups can be chained, as in
// Child(RampChild(0), i), with one null check at the end.
Transform* Child(const Transform* parent, int index) {
  return parent != nullptr && index >= 0 && index < parent->childCount() ? parent->GetChild(index) : nullptr;
}

void SetCollidersEnabled(GameObject& ball, bool enabled) {
  for (auto* collider : ball.GetComponents<engine::Collider2D>()) collider->SetEnabled(enabled);
}

void SetSpriteShown(GameObject& ball, bool shown) {
  if (auto* renderer = ball.GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(shown);
}

}  // namespace

// cam, ipartial and Ball are not registered because StartGame fills them. StartGame's Invoke calls
// use two of these method names as strings, so a rename has to be made in both places.
void Gravity_OnHandler::Describe(engine::TypeBuilder<Gravity_OnHandler>& t) {
  t.Field("BackGroundsParent", &Gravity_OnHandler::BackGroundsParent);
  t.Field("ChoobZAxis", &Gravity_OnHandler::ChoobZAxis);
  t.Field("ParticleFlayer", &Gravity_OnHandler::ParticleFlayer);
  t.Field("ballsLists", &Gravity_OnHandler::ballsLists);
  t.Field("BtnsRect", &Gravity_OnHandler::BtnsRect);
  t.Field("BtnStart", &Gravity_OnHandler::BtnStart);
  t.Field("BtnChangeBall", &Gravity_OnHandler::BtnChangeBall);
  t.Field("BallPos", &Gravity_OnHandler::BallPos);
  t.Field("ObjectShib", &Gravity_OnHandler::ObjectShib);
  t.Field("ObjectIsGoing", &Gravity_OnHandler::ObjectIsGoing);
  t.Field("IsGameEnds", &Gravity_OnHandler::IsGameEnds);
  t.Method("StartGame", &Gravity_OnHandler::StartGame);
  t.Method("AddBook", &Gravity_OnHandler::AddBook);
  t.Method("RemoveBook", &Gravity_OnHandler::RemoveBook);
  t.Method("ChangeBall", &Gravity_OnHandler::ChangeBall);
  t.Method("StartGoingBall", &Gravity_OnHandler::StartGoingBall);
  t.Method("SetBackGroundScreenSizesForCamera", &Gravity_OnHandler::SetBackGroundScreenSizesForCamera);
  t.Method("SetGroundColliders", &Gravity_OnHandler::SetGroundColliders);
}

void Gravity_OnHandler::StartGame() {
  // A second run would append the built-in angles again and make a second ball.
  if (started_) return;
  started_ = true;
  cam = engine::Ref<engine::Camera>(engine::Camera::main());
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  // An index into ChoobZAxis is also a book's child index, so the designer's angles have to stay
  // in front of the built-in ones.
  ChoobZAxis.insert(ChoobZAxis.end(), science::gravity::kBuiltInAngles.begin(),
                    science::gravity::kBuiltInAngles.end());
  for (const BallsList& entry : ballsLists) {
    if (!entry.isChecked) continue;
    ShowOnChangeButton(entry.spr);
    // If several entries are marked, each gets a ball and the last one made becomes Ball.
    if (Transform* ball = MakeBall(entry)) Ball = engine::Ref<Transform>(ball);
  }
  Invoke("SetBackGroundScreenSizesForCamera", kLayoutDelay);
  Invoke("SetGroundColliders", kLayoutDelay);
}

// Returns null without a prefab or holder; callers then leave Ball as it was.
Transform* Gravity_OnHandler::MakeBall(const BallsList& entry) {
  if (!entry.Perfab || BallPos.Get() == nullptr) return nullptr;
  GameObject* ball = engine::Instantiate(entry.Perfab, BallPos.Get(), false);
  if (ball == nullptr) return nullptr;
  ball->transform().SetLocalPosition({0, 0, 0});
  return &ball->transform();
}

void Gravity_OnHandler::ShowOnChangeButton(const engine::SpriteRef& sprite) {
  Transform* face = Child(BtnChangeBall.Get(), 0);
  if (auto* image = face != nullptr ? face->gameObject().GetComponent<engine::Image>() : nullptr) {
    image->SetSprite(sprite);
  }
}

Transform* Gravity_OnHandler::RampChild(int index) const { return Child(ObjectShib.Get(), index); }

bool Gravity_OnHandler::LayoutCameraPoint(Vector3& out) const {
  if (BackGroundsParent.Get() == nullptr || cam.Get() == nullptr) return false;
  Vector3 corners[4];
  BackGroundsParent->GetWorldCorners(corners);
  // Half the view's width is orthographicSize * aspect. With size 5, aspect 1.6 and the
  // backgrounds' left edge at -8, x is 8 - 8 = 0, which puts the view's left edge at -8.
  out = {cam->orthographicSize() * cam->aspect() + corners[0].x, corners[0].y + (corners[1].y - corners[0].y) * 0.5f,
         0};
  return true;
}

void Gravity_OnHandler::PlaceStartButton() {
  if (BtnStart.Get() == nullptr || cam.Get() == nullptr) return;
  // Viewport (1, 0.5) is the middle of the view's right edge. The result is a world position, so
  // it holds only for where the camera stands now and must be worked out again after a camera
  // move.
  BtnStart->SetPosition(cam->ViewportToWorldPoint({1, 0.5f, cam->nearClipPlane()}));
}

// The camera moves first because the start button is placed from its view. The ramp's scale is
// multiplied, not set, so each further call would scale it again.
void Gravity_OnHandler::SetBackGroundScreenSizesForCamera() {
  Vector3 camAt;
  if (!LayoutCameraPoint(camAt)) return;
  cam->transform().SetPosition(camAt);
  PlaceStartButton();
  Transform* ramp = ObjectShib.Get();
  if (ramp == nullptr) return;
  // An aspect of 1.3333 gives a factor of about 0.75, so a narrower view gets a smaller ramp.
  ramp->SetLocalScale(ramp->localScale() * (cam->aspect() / kDesignAspect));
  Vector3 corners[4];
  BackGroundsParent->GetWorldCorners(corners);
  Transform* firstGround = Child(BackGroundsParent.Get(), 0);
  auto* ground = firstGround != nullptr ? firstGround->gameObject().GetComponent<engine::BoxCollider2D>() : nullptr;
  const float groundHeight = ground != nullptr ? ground->bounds().size().y : 0.0f;
  const float buttonsX = BtnsRect.Get() != nullptr ? BtnsRect->position().x : 0.0f;
  // x mirrors the backgrounds' left edge about the buttons: with the edge at -8 and the buttons at
  // -6, the ramp goes to -4. y lies one and a half ground heights above the bottom edge; without a
  // ground collider it is the bottom edge itself.
  ramp->SetPosition({2.0f * buttonsX - corners[0].x, corners[0].y + 1.5f * groundHeight, 0});
}

void Gravity_OnHandler::SetGroundColliders() {
  Transform* parent = BackGroundsParent.Get();
  if (parent == nullptr) return;
  for (int i = 0; i < parent->childCount(); ++i) {
    GameObject& panel = parent->GetChild(i)->gameObject();
    auto* collider = panel.GetComponent<engine::BoxCollider2D>();
    auto* rect = panel.GetComponent<engine::RectTransform>();
    if (collider == nullptr || rect == nullptr) continue;
    // Lines up the collider's bottom with the panel's, for a panel whose pivot is its centre. A
    // collider 2 high in a panel 10 high gets offset 1 - 5 = -4 and so spans -5 to -3.
    collider->SetOffset({0, collider->size().y * 0.5f - rect->rect().height * 0.5f});
  }
}

// The plank's present angle is matched to the nearest entry of ChoobZAxis, and the step goes to
// the one after it. From index 1 this shows book 2 and turns the plank to ChoobZAxis[2]; at the
// last index nothing happens.
void Gravity_OnHandler::AddBook() {
  Transform* plank = Plank();
  if (plank == nullptr) return;
  const int i = science::gravity::NextBookIndex(ChoobZAxis, plank->localEulerAngles().z);
  if (i < 0) return;
  if (Transform* book = Child(RampChild(0), i)) book->gameObject().SetActive(true);
  plank->SetLocalEulerAngles({0, 0, ChoobZAxis[static_cast<std::size_t>(i)]});
}

void Gravity_OnHandler::RemoveBook() {
  Transform* plank = Plank();
  if (plank == nullptr) return;
  const int i = science::gravity::PreviousBookIndex(ChoobZAxis, plank->localEulerAngles().z);
  if (i < 0) return;
  // The book to hide belongs to the index being left, one above the new one: stepping from 2 to 1
  // hides book 2. At index 0 the method has already returned.
  if (Transform* book = Child(RampChild(0), i + 1)) book->gameObject().SetActive(false);
  plank->SetLocalEulerAngles({0, 0, ChoobZAxis[static_cast<std::size_t>(i)]});
}

// Moves the mark to the next entry, wrapping from the last to the first. Balls made earlier stay
// under the holder, inactive, and are reused when their turn comes again.
void Gravity_OnHandler::ChangeBall() {
  std::size_t k = 0;
  while (k < ballsLists.size() && !ballsLists[k].isChecked) ++k;
  if (k == ballsLists.size()) return;
  const std::size_t next = k + 1 < ballsLists.size() ? k + 1 : 0;
  ShowOnChangeButton(ballsLists[next].spr);
  // Cleared before the next is set: in a list of one, next equals k and the mark must survive.
  ballsLists[k].isChecked = false;
  ballsLists[next].isChecked = true;

  const std::string& name = ballsLists[next].Perfab.name();
  bool found = false;
  if (Transform* holder = BallPos.Get()) {
    for (int i = 0; i < holder->childCount(); ++i) {
      Transform* child = holder->GetChild(i);
      // The prefab's name only has to occur somewhere in the child's name. Names should therefore
      // not contain one another, or several balls show at once and the last match becomes Ball. An
      // empty name matches no child.
      if (!name.empty() && child->gameObject().name().find(name) != std::string::npos) {
        // The ball a child picks waits on the plank, seen: at the holder (the world origin lies mid-screen or
        // off it once books tilt the plank), its picture shown even when a lost roll had hidden it.
        child->SetLocalPosition({0, 0, 0});
        child->gameObject().SetActive(true);
        SetSpriteShown(child->gameObject(), true);
        Ball = engine::Ref<Transform>(child);
        found = true;
      } else {
        child->gameObject().SetActive(false);
      }
    }
  }
  if (!found) {
    if (Transform* ball = MakeBall(ballsLists[next])) Ball = engine::Ref<Transform>(ball);
  }
}

void Gravity_OnHandler::StartGoingBall() {
  if (Transform* holder = BallPos.Get()) {
    for (int i = 0; i < holder->childCount(); ++i) {
      Transform* child = holder->GetChild(i);
      // Placed before the body turns dynamic, so the roll starts from the holder.
      if (child->gameObject().activeSelf()) child->SetLocalPosition({0, 0, 0});
    }
  }
  if (Transform* ball = Ball.Get()) {
    SetSpriteShown(ball->gameObject(), true);
    // Undoes what Lose did: it switched the colliders off and made the body static.
    SetCollidersEnabled(ball->gameObject(), true);
    if (auto* body = ball->gameObject().GetComponent<engine::Rigidbody2D>()) {
      body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
  }
  if (BtnStart.Get() != nullptr) BtnStart->gameObject().SetActive(false);
  // The book and ball buttons stand in the world the camera leaves to follow the ball: they go with the start
  // button, and come back with it once the camera is back (after a win it stays on the goal, and so do they).
  if (BtnsRect.Get() != nullptr) BtnsRect->gameObject().SetActive(false);
}

void Gravity_OnHandler::Update() {
  Transform* ball = Ball.Get();
  if (BallPos.Get() == nullptr || BallPos->childCount() == 0 || ball == nullptr || cam.Get() == nullptr) return;
  // World point at the middle of the screen, taken before the camera moves in this frame; Judge
  // and Win get this same point.
  const Vector3 centre = cam->ScreenToWorldPoint(
      {static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height() / 2),
       cam->nearClipPlane()});
  const float ballX = ball->position().x;
  // The camera only ever follows to the right: a ball at 3 with the centre at 2 moves it by 1.
  // Passing the centre is also what sets ObjectIsGoing, so a ball still waiting on the plank left
  // of the centre is not judged as stopped.
  if (ballX > centre.x && !IsGameEnds) {
    const Vector3 camAt = cam->transform().position();
    cam->transform().SetPosition({camAt.x + (ballX - centre.x), camAt.y, camAt.z});
    ObjectIsGoing = true;
  }
  Judge(centre);
}

// Relies on Update having checked Ball and BallPos, which this method and Lose use without a test
// of their own.
void Gravity_OnHandler::Judge(Vector3 centre) {
  auto* body = Ball->gameObject().GetComponent<engine::Rigidbody2D>();
  // The limit is on the squared speed, so 0.02 means about 0.14 units per second. The negated
  // comparison also turns away a speed that is not a number.
  if (body == nullptr || !(body->velocity().sqrMagnitude() < science::gravity::kRestSpeedSquared) ||
      !ObjectIsGoing || IsGameEnds) {
    return;
  }
  Transform* goal = RampChild(2);
  Transform* left = Child(goal, 0);
  Transform* right = Child(goal, 1);
  // A missing marker counts as a lost roll.
  if (left != nullptr && right != nullptr &&
      science::gravity::StopsInGoal(Ball->position().x, left->position().x, right->position().x)) {
    Win(centre);
  } else {
    Lose();
  }
}

void Gravity_OnHandler::Win(Vector3 centre) {
  Transform* goal = RampChild(2);
  // Both particle systems are optional; Child gives null for the second when the goal is absent.
  for (Transform* system : {goal, Child(goal, 2)}) {
    if (auto* particles = system != nullptr ? system->gameObject().GetComponent<engine::ParticleSystem>() : nullptr) {
      particles->main().startColor = kGoalGreen;
    }
  }
  if (GameObject* effect = ParticleFlayer.Get()) {
    effect->transform().SetPosition({centre.x, centre.y, 0});
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
  }
  ObjectIsGoing = false;
  // Stops Update from following the ball, which would otherwise pull the camera back to the goal
  // while CameraReturn moves it away.
  IsGameEnds = true;
  // The camera comes back from the goal as after a lost roll, the buttons staying hidden: left on the goal, the
  // view cut the plank and the lowest books at its left edge for good; back, the child sees the whole lab, the
  // stack that won and the ball resting in the goal (at every ratio the layout's view holds the goal).
  StartCoroutine(CameraReturn(false));
  LOG::Log("GameOver -> Win!");
}

void Gravity_OnHandler::Lose() {
  StartCoroutine(CameraReturn(true));
  ObjectIsGoing = false;
  IsGameEnds = false;
  Transform* holder = BallPos.Get();
  for (int i = 0; i < holder->childCount(); ++i) {
    Transform* child = holder->GetChild(i);
    if (auto* body = child->gameObject().GetComponent<engine::Rigidbody2D>()) {
      // A static body stays where it is put, so the ball waits on the plank until StartGoingBall
      // makes it dynamic again.
      body->SetBodyType(engine::RigidbodyType2D::Static);
    }
    child->SetLocalPosition({0, 0, 0});
  }
  // The ball goes back on the plank without its colliders until the next Go, and stays seen there: the child
  // sees which ball the next roll takes.
  GameObject& ball = Ball->gameObject();
  SetCollidersEnabled(ball, false);
  ball.SetActive(true);
  SetSpriteShown(ball, true);
  LOG::Log("GameOver -> Lose!");
}

// The target is worked out once, at the start. If the layout point cannot be found the routine
// ends at once and the buttons stay hidden.
engine::Routine Gravity_OnHandler::CameraReturn(bool thenShowButtons) {
  Vector3 target;
  if (!LayoutCameraPoint(target)) co_return;
  while (cam.Get() != nullptr) {
    const Vector3 at = cam->transform().position();
    const engine::Vector2 here{at.x, at.y};
    const engine::Vector2 there{target.x, target.y};
    if (!((here - there).magnitude() > kCameraReturnDone)) break;
    // Covers a share of the remaining distance per step: at a delta of 0.02 that is 4 percent, so
    // from 10 units away the first step is 0.4 and the loop ends after about 74 steps.
    const engine::Vector2 step = engine::Vector2::Lerp(here, there, 2.0f * engine::Time::deltaTime());
    cam->transform().SetPosition({step.x, step.y, 0});
    co_await engine::WaitForFixedUpdate{};
  }
  if (!thenShowButtons) co_return;
  // Only now is the view back in place, so the button's world position can be taken from it.
  PlaceStartButton();
  if (BtnStart.Get() != nullptr) BtnStart->gameObject().SetActive(true);
  if (BtnsRect.Get() != nullptr) BtnsRect->gameObject().SetActive(true);
}
