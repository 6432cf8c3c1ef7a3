#pragma once
// Behaviour: a component that can be enabled and disabled and that the frame loop drives. Game components
// derive from it and override the handlers they need (see docs/frame-order.md for the exact order):
// - Start: once, in the pending-Starts phase of the first frame in which the behaviour is active-and-enabled
//   (never in the frame it was created in when that happens after the phase); before its first FixedUpdate,
//   Update or LateUpdate.
// - FixedUpdate: once per fixed step (0..n per frame, Time::fixedDeltaTime apart), before the physics step.
// - Update: once per frame; LateUpdate: once per frame after routines and invokes.
// Only started, active-and-enabled behaviours get FixedUpdate/Update/LateUpdate, in creation order. A behaviour
// created or enabled during a frame joins at the next pending-Starts phase. Handlers must not call the base
// class's empty FixedUpdate/Update/LateUpdate (the engine uses them to learn which handlers a class lacks).
//
// Routines (engine/routine.h) and invokes by name (engine/type_info.h) belong to a Behaviour.
//
// 2D physics messages (engine/physics/, docs/physics.md), empty by default; only active-and-enabled behaviours of
// objects not destroyed or marked for destroy get them, and a throwing handler ends only that call:
// - OnCollisionEnter2D / Stay2D / Exit2D(Collision2D&), OnTriggerEnter2D / Stay2D / Exit2D(Collider2D* other):
//   queued during a physics step and delivered right after it (the fixed-callbacks phase), to the behaviours of
//   both colliders' objects and of each attached rigidbody's object when that is another object. `other` and the
//   collision's colliders are valid for the call only (keep a Ref to hold on to them).
// - OnMouseDown / Up / UpAsButton / Enter / Exit / Drag / Over: the pointer (mouse button 0, or the first touch)
//   over a 2D collider of this object seen through the main camera, in the pointer-events phase (after the UI).
//   Up goes to the object that got Down wherever the release happens; UpAsButton only when released over it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/type_info.h"

namespace engine {

class Collider2D;
class Collision2D;
namespace detail {
struct PhysicsMessages;
}

class Behaviour : public Component {
  ENGINE_COMPONENT(Behaviour, engine::Component)

 public:
  ~Behaviour() override = default;

  bool enabled() const { return enabled_; }
  // OnEnable / OnDisable run inside this call when the active-and-enabled state changes. Running routines and
  // pending invokes go on while disabled.
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Runs the routine up to its first wait now and schedules the rest. On an object that is not active in the
  // hierarchy (or a behaviour being destroyed) the routine is not started: logged, null handle returned.
  Coroutine StartCoroutine(Routine routine);
  // Ends a routine of this behaviour (a null, ended or foreign handle is ignored). Safe from inside the routine.
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();
  // The same by entry-point name (t.Routine in Describe, engine/type_info.h), with the entry point's argument
  // when it takes one: StartCoroutine("ShowSpaceShip"). An unknown name, a plain method or an argument that does
  // not convert is logged and starts nothing (null handle). StopCoroutine(name) ends every routine of this
  // behaviour that was started by that name (StartCoroutine(name) or a call by name) and still runs; routines
  // started from a Routine value are not touched. An unknown name is logged.
  Coroutine StartCoroutine(std::string_view routineName, const InvokeArg& argument = {});
  void StopCoroutine(std::string_view routineName);

  // Calls this behaviour's entry point `method` (declared in Describe, see engine/type_info.h) after `delay`
  // seconds of game time, in the due-invokes phase of the first frame at or after that time (never in the frame
  // of the call). An unknown name, or a method that needs a value argument, is logged once here and nothing is
  // scheduled. Pending invokes go on while the behaviour is disabled or its object inactive, and are dropped
  // when it is destroyed.
  void Invoke(std::string_view method, float delay);
  // The same, then every `rate` seconds (at most once per frame; a rate <= 0 calls once).
  void InvokeRepeating(std::string_view method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

 protected:
  Behaviour() = default;

  virtual void Start() {}
  virtual void FixedUpdate() { missingHandlers_ |= kNoFixedUpdate; }
  virtual void Update() { missingHandlers_ |= kNoUpdate; }
  virtual void LateUpdate() { missingHandlers_ |= kNoLateUpdate; }

  virtual void OnCollisionEnter2D(Collision2D& /*collision*/) { missingMessages_ |= kNoCollisionEnter; }
  virtual void OnCollisionStay2D(Collision2D& /*collision*/) { missingMessages_ |= kNoCollisionStay; }
  virtual void OnCollisionExit2D(Collision2D& /*collision*/) { missingMessages_ |= kNoCollisionExit; }
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) { missingMessages_ |= kNoTriggerEnter; }
  virtual void OnTriggerStay2D(Collider2D* /*other*/) { missingMessages_ |= kNoTriggerStay; }
  virtual void OnTriggerExit2D(Collider2D* /*other*/) { missingMessages_ |= kNoTriggerExit; }
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseOver() {}

 private:
  friend class World;
  friend struct detail::WorldState;
  friend struct detail::PhysicsMessages;

  static constexpr std::uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
  std::uint8_t missingHandlers_ = 0;
  // Contact and trigger messages whose base version ran once (the type does not override them): not called again.
  static constexpr std::uint8_t kNoCollisionEnter = 1, kNoCollisionStay = 2, kNoCollisionExit = 4, kNoTriggerEnter = 8,
                                kNoTriggerStay = 16, kNoTriggerExit = 32;
  std::uint8_t missingMessages_ = 0;
  bool started_ = false;
  bool startQueued_ = false;       // waits in the pending-start queue
  std::uint64_t creationSeq_ = 0;  // creation order among behaviours: the order of Start and the handler lists
  std::vector<std::uint32_t> routines_;  // record indexes of this behaviour's running routines
};

}  // namespace engine
