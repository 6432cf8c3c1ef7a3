/*
 * Lays out a random shadow scene, zooms the camera onto the shadow's receiver and back, and lets
 * an object be dragged sideways. Memorize_ShadowGame_Part1 stores the camera's home view in Start
 * and then places sun, receiver and caster; its two zoom routines steer the camera to the receiver
 * or back to that home view, one at a time. Memorize_ShadowGame_DragObject works on its own,
 * reading the mouse each frame and moving its object within the view.
 */
#include "games/science/shadow/shadow_lab.h"

#include "engine/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics2d.h"
#include "engine/random.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "games/science/common/child_path.h"

#include <cmath>

namespace {

using engine::GameObject;
using engine::Vector3;

// Used both for the camera's size and for its distance from home.
constexpr float kSettled = 0.05f;

// The picture sits on the object's first child, not on the object itself. A missing object, child
// or renderer gives null, which SizeOf turns into a zero size.
engine::SpriteRenderer* ChildSprite(GameObject* object) {
  GameObject* child = object != nullptr ? science::ChildObjectAt(&object->transform(), {0}) : nullptr;
  return child != nullptr ? child->GetComponent<engine::SpriteRenderer>() : nullptr;
}

Vector3 SizeOf(engine::SpriteRenderer* sprite) { return sprite != nullptr ? sprite->bounds().size() : Vector3{}; }

}  // namespace

void Memorize_ShadowGame_Part1::Describe(engine::TypeBuilder<Memorize_ShadowGame_Part1>& t) {
  t.Field("SunPoint", &Memorize_ShadowGame_Part1::SunPoint)
      .Field("ShadowMaster", &Memorize_ShadowGame_Part1::ShadowMaster)
      .Field("ShadowResever", &Memorize_ShadowGame_Part1::ShadowResever)
      .Field("DownSide", &Memorize_ShadowGame_Part1::DownSide)
      .Field("SunScript", &Memorize_ShadowGame_Part1::SunScript);
  t.Method("ZoomInCamera", &Memorize_ShadowGame_Part1::ZoomInCamera);
  t.Method("ZoomOutCamera", &Memorize_ShadowGame_Part1::ZoomOutCamera);
  t.Method("CheckColliderOnTarget", &Memorize_ShadowGame_Part1::CheckColliderOnTarget);
}

void Memorize_ShadowGame_Part1::Start() {
  cam = engine::Ref<engine::Camera>(engine::Camera::main());
  if (cam.Get() == nullptr) return;
  // The home view is taken once, before any zoom, so repeated zooms cannot make it drift.
  FirstCamPos = cam->transform().position();
  FirstCamOrthographicSize = cam->orthographicSize();
  // The canvas renders through the lab's camera from the start, as it does again after a zoom out.
  auto* canvas = GetComponent<engine::Canvas>();
  // A canvas that already has a camera keeps it.
  if (canvas != nullptr && canvas->renderMode() == engine::RenderMode::ScreenSpaceCamera &&
      canvas->worldCamera() == nullptr) {
    canvas->SetWorldCamera(cam.Get());
  }
  RandomizeSun();
  // The receiver goes before the caster, whose position is drawn with regard to the receiver's.
  RandomizeReciver();
  RandomizeShadowMaster();
  // ZoomIn's loop runs only while this is set.
  ZoomOmtarget = true;
  // Comes last so the shadows are worked out from the final positions.
  if (SunScript.Get() != nullptr) SunScript->UpdateShadows();
}

void Memorize_ShadowGame_Part1::RandomizeSun() {
  if (SunPoint.Get() == nullptr) return;
  SunPoint->transform().SetLocalEulerAngles({0, 0, static_cast<float>(engine::Random::Range(-35, 35))});
}

// Returns false, leaving out untouched, without a camera or ground object. The ground's top is its
// position plus half its sprite's height: at y -4 with a half height of 1 it is -3. Without a
// sprite the object's own y is used.
bool Memorize_ShadowGame_Part1::Edges(ViewEdges& out) const {
  if (cam.Get() == nullptr || DownSide.Get() == nullptr) return false;
  const float near = cam->nearClipPlane();
  const Vector3 bottomLeft = cam->ViewportToWorldPoint({0, 0, near});
  const Vector3 right = cam->ViewportToWorldPoint({1, 0, near});
  auto* ground = DownSide->GetComponent<engine::SpriteRenderer>();
  const float halfGround = ground != nullptr ? ground->bounds().extents.y : 0.0f;
  out = {bottomLeft.x, right.x, bottomLeft.y, DownSide->transform().position().y + halfGround};
  return true;
}

void Memorize_ShadowGame_Part1::RandomizeReciver() {
  ViewEdges view{};
  if (ShadowResever.Get() == nullptr || !Edges(view)) return;
  const Vector3 size = SizeOf(ChildSprite(ShadowResever.Get()));
  // The limits lie two receiver widths inside each edge: a view from -8 to 8 and a width of 2 give
  // 4 and -4.
  const float x = engine::Random::Range(view.right - 2.0f * size.x, view.left + 2.0f * size.x);
  // One limit is a receiver height under the ground's top, the other three heights over the view's
  // bottom: with the top at 0, the bottom at -5 and a height of 1 they are -1 and -2.
  const float y = engine::Random::Range(view.groundTop - size.y, view.bottom + 3.0f * size.y);
  ShadowResever->transform().SetPosition({x, y, 0});
}

void Memorize_ShadowGame_Part1::RandomizeShadowMaster() {
  ViewEdges view{};
  if (ShadowMaster.Get() == nullptr || ShadowResever.Get() == nullptr || !Edges(view)) return;
  const float a = SizeOf(ChildSprite(ShadowMaster.Get())).x;
  const float b = SizeOf(ChildSprite(ShadowResever.Get())).x;
  // Each draw keeps the caster one of its own widths from both view edges. The receiver's width is
  // passed before the caster's; both are floats, so a swap would still compile.
  const float x = science::shadow::DrawCasterX([&] { return engine::Random::Range(view.left + a, view.right - a); },
                                               ShadowResever->transform().position().x, b, a);
  ShadowMaster->transform().SetPosition({x, view.groundTop, 0});
}

// Both zooms write the camera's size and position, so the running one is stopped first; otherwise
// the two would pull against each other.
void Memorize_ShadowGame_Part1::ZoomInCamera() {
  StopAllCoroutines();
  StartCoroutine(ZoomIn());
}

void Memorize_ShadowGame_Part1::ZoomOutCamera() {
  StopAllCoroutines();
  StartCoroutine(ZoomOut());
}

// Has no arrival test: it keeps easing towards the receiver, reading its position anew each frame,
// until ZoomOutCamera stops it or something it needs is gone.
engine::Routine Memorize_ShadowGame_Part1::ZoomIn() {
  if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  while (ZoomOmtarget && cam.Get() != nullptr) {
    co_await engine::WaitForEndOfFrame{};
    engine::SpriteRenderer* target = ChildSprite(ShadowResever.Get());
    // Checked again after the wait, since objects can disappear between frames.
    if (target == nullptr || cam.Get() == nullptr) co_return;
    const float t = engine::Time::deltaTime() * 0.5f;
    const engine::Bounds bounds = target->bounds();
    const Vector3 to = target->transform().position();
    // The orthographic size is half the view's height, so a receiver 2 wide gives 3 and a view 6
    // high. With a delta of 0.02, t is 0.01, one percent of the remaining way per frame.
    cam->SetOrthographicSize(engine::Mathf::Lerp(cam->orthographicSize(), 3.0f * 0.5f * bounds.size().x, t));
    const Vector3 at = cam->transform().position();
    cam->transform().SetPosition(
        {engine::Mathf::Lerp(at.x, to.x, t), engine::Mathf::Lerp(at.y, to.y + bounds.extents.y, t), at.z});
  }
}

engine::Routine Memorize_ShadowGame_Part1::ZoomOut() {
  while (cam.Get() != nullptr) {
    const Vector3 at = cam->transform().position();
    const float distance = engine::Vector2::Distance({at.x, at.y}, {FirstCamPos.x, FirstCamPos.y});
    // Size and position must both be close, as easing alone never quite arrives. The canvas is
    // tied to the camera again only here, because in that mode it is fitted to the camera's view,
    // which is still changing until then.
    if (std::fabs(cam->orthographicSize() - FirstCamOrthographicSize) < kSettled && distance < kSettled) {
      if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(cam.Get());
      }
      co_return;
    }
    // Twice the rate of ZoomIn, which halves the delta.
    const float t = engine::Time::deltaTime();
    cam->SetOrthographicSize(engine::Mathf::Lerp(cam->orthographicSize(), FirstCamOrthographicSize, t));
    cam->transform().SetPosition(
        {engine::Mathf::Lerp(at.x, FirstCamPos.x, t), engine::Mathf::Lerp(at.y, FirstCamPos.y, t), at.z});
    co_await engine::WaitForEndOfFrame{};
  }
}

void Memorize_ShadowGame_DragObject::Describe(engine::TypeBuilder<Memorize_ShadowGame_DragObject>& t) {
  t.Field("CanDrag", &Memorize_ShadowGame_DragObject::CanDrag)
      .Field("DragStart", &Memorize_ShadowGame_DragObject::DragStart);
}

void Memorize_ShadowGame_DragObject::Start() {
  GameObject* child = science::ChildObjectAt(&transform(), {0});
  grabBox = engine::Ref<engine::BoxCollider2D>(child != nullptr ? child->GetComponent<engine::BoxCollider2D>()
                                                                : nullptr);
}

void Memorize_ShadowGame_DragObject::Update() {
  engine::Camera* cam = engine::Camera::main();
  if (!CanDrag || cam == nullptr) return;
  mousePos = engine::Input::mousePosition();
  touchPos = cam->ScreenToWorldPoint(mousePos);
  // A drag begins only if the press hits this object's own box; when the point query returns
  // another collider, nothing is picked up.
  if (engine::Input::GetMouseButtonDown(0) && grabBox.Get() != nullptr &&
      engine::Physics2D::OverlapPoint({touchPos.x, touchPos.y}) == grabBox.Get()) {
    DragStart = true;
  }
  if (DragStart) {
    const Vector3 at = transform().position();
    // Moves by the pointer's change since the last frame, not to the pointer, so the object keeps
    // its offset from the grab point: at 2, with the pointer going from 3 to 3.2, it moves to 2.2.
    const float newX = at.x + (touchPos.x - LastDraagPos.x);
    engine::SpriteRenderer* sprite = ChildSprite(&gameObject());
    const float e = sprite != nullptr ? sprite->bounds().extents.x : 0.0f;
    const float left = cam->ViewportToWorldPoint({0, 0.5f, cam->nearClipPlane()}).x;
    const float right = cam->ViewportToWorldPoint({1, 0.5f, cam->nearClipPlane()}).x;
    // A step that would bring the sprite to or past a view edge is dropped, not shortened: with
    // the right edge at 8 and a half width of 1, 6.9 is taken and 7 is not.
    if (newX > left + e && newX < right - e) transform().SetPosition({newX, at.y, 0});
  }
  // Updated even when nothing is dragged, so that the first frame of a drag measures only one
  // frame of movement and the object does not jump.
  LastDraagPos = touchPos;
  // Tested after the move, so the movement of the release frame still counts.
  if (engine::Input::GetMouseButtonUp(0)) DragStart = false;
}
