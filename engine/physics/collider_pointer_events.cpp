/*
 * Turns pointer samples into mouse messages for collider objects by comparing each sample with
 * what was remembered for its pointer id. The constructor registers the module with the dispatcher
 * and the destructor takes it out again. Process casts a ray per sample, settles press, release or
 * drag first and hover second, then sweeps the states that had no sample. Targets are kept as Refs
 * between frames and resolved just before a message goes out.
 */
#include "engine/physics/collider_pointer_events.h"

#include "engine/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_messages.h"

namespace engine {

using detail::MouseMessage;
using detail::PhysicsMessages;

namespace {
void Send(const Ref<GameObject>& target, MouseMessage message) {
  if (GameObject* go = target.Get()) PhysicsMessages::SendMouse(*go, message);
}
}  // namespace

ColliderPointerEvents::ColliderPointerEvents(World& world) : world_(world) {
  world_.GetService<PointerDispatcher>().AddModule(this);
}

ColliderPointerEvents::~ColliderPointerEvents() {
  if (PointerDispatcher* dispatcher = world_.FindService<PointerDispatcher>()) dispatcher->RemoveModule(this);
}

GameObject* ColliderPointerEvents::ObjectUnder(Vector2 screenPosition) {
  Camera* camera = Camera::main();
  if (camera == nullptr) return nullptr;
  // Clears the Ignore Raycast bit even when the camera draws that layer; a mask of all ones loses
  // just that one bit.
  const std::uint32_t mask =
      static_cast<std::uint32_t>(camera->cullingMask()) & ~(1u << Physics2D::IgnoreRaycastLayer);
  const RaycastHit2D hit =
      Physics2D::GetRayIntersection(camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0.0f}), INFINITY, mask);
  return hit ? &hit.collider->gameObject() : nullptr;
}

// Adding a state may move the vector's storage, so a returned reference holds only until a call
// with a new id.
ColliderPointerEvents::PointerState& ColliderPointerEvents::StateOf(int pointerId) {
  for (PointerState& s : states_) {
    if (s.pointerId == pointerId) return s;
  }
  states_.push_back({});
  states_.back().pointerId = pointerId;
  return states_.back();
}

void ColliderPointerEvents::Process(std::vector<PointerSample>& pointers) {
  for (PointerState& s : states_) s.seen = false;
  for (PointerSample& sample : pointers) {
    PointerState& state = StateOf(sample.pointerId);
    state.seen = true;
    // The UI's claim does not hide the colliders: both paths hear every pointer.
    GameObject* under = ObjectUnder(sample.position);
    const Ref<GameObject> hit(under);
    if (under != nullptr && !sample.claimed()) {
      sample.claimedBy = this;
      sample.claimedObject = hit;
    }

    if (sample.pressed) {
      state.down = true;
      state.pressed = hit;
      Send(hit, MouseMessage::Down);
    } else if (sample.released) {
      // A release with no remembered press sends neither message.
      if (state.down) {
        if (state.pressed && state.pressed == hit) Send(state.pressed, MouseMessage::UpAsButton);
        Send(state.pressed, MouseMessage::Up);
      }
      state.down = false;
      state.pressed.Reset();
    } else if (state.down) {
      Send(state.pressed, MouseMessage::Drag);
    }

    if (state.hover == hit) {
      Send(hit, MouseMessage::Over);
    } else {
      Send(state.hover, MouseMessage::Exit);
      state.hover = hit;
      Send(hit, MouseMessage::Enter);
      Send(hit, MouseMessage::Over);
    }
  }
  // Touches that have gone leave what they were over.
  for (PointerState& s : states_) {
    // Negative ids are exempt, so their hover and press last through frames without a sample.
    if (s.seen || s.pointerId < 0) continue;
    if (s.hover) {
      // The copy lets the state be cleared before the handler runs.
      const Ref<GameObject> left = s.hover;
      s.hover.Reset();
      Send(left, MouseMessage::Exit);
    }
    s.down = false;
    s.pressed.Reset();
  }
}

}  // namespace engine
