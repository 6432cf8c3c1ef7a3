#pragma once
// Component: a part of a GameObject (its transform, a behaviour, a renderer, a collider ...). The world makes
// components through GameObject::AddComponent and owns them; a component belongs to one object for its life.
//
// Lifecycle hooks (called by the world; see docs/frame-order.md). They are here, not only on Behaviour, so that
// engine components that cannot be disabled (Rigidbody2D, renderers) follow their object's life too:
// - Awake: once, when the component exists on an object that is active in the hierarchy (inside AddComponent /
//   creation), or at the first activation of its object. Runs even when the Behaviour is disabled.
// - OnEnable / OnDisable: each time the component becomes / stops being active-and-enabled (after Awake).
//   OnDisable also runs before OnDestroy when an active-and-enabled component is destroyed.
// - OnDestroy: once, when a component that had its Awake is destroyed (Destroy at the end of the frame, or
//   DestroyImmediate). Refs to it are still valid inside OnDestroy and read empty after it.
// An exception escaping a hook is logged with the object's path and the hook's name and ends that call only.
//
// Property getters read like the fields of the usual engine (gameObject(), transform(), tag()); setters and
// actions are PascalCase methods.

#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/type_info.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo& GetTypeInfo() const override { return StaticType(); }

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const override;  // the object's name
  void SetName(std::string name) override;   // renames the object
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // The look-ups of the object this component is on (see GameObject).
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Calls the named entry point on every component of this object that has it (see GameObject::SendMessage).
  void SendMessage(std::string_view method, const InvokeArg& argument = {}) const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend struct detail::WorldState;
  friend class Behaviour;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;           // only a Behaviour can change it
  bool awoken_ = false;           // Awake has run (or is running)
  bool enabledDelivered_ = false;  // OnEnable was the last of OnEnable/OnDisable to be delivered
  bool queuedForAwake_ = false;    // waiting for the end of a CreationBatch
};

}  // namespace engine

// GameObject's definition completes the component look-up templates above.
#include "engine/game_object.h"
